#pragma once

#include "C_Titulo_Pagar_Detalhe_Modalidade.h"
#include "Modalidade_CodBarras.h"
#include "Modalidade_FormaLancamento.h"
#include "framework/Pesquisa.h"
#include "modalidade/ModalidadeAtual.h"
#include "platform/db/Decimal.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <QHash>
#include <QPointer>
#include <QString>

namespace db {
class Field;
}
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class TF_Titulo_Pagar;
class TTitulo_Modalidades;
namespace serial {
class Port;
}

// The payment-modality dialog: edits one row of a title's modality list, in
// place, through the record-dialog protocol (NovoRegistro, AlteraRegistro,
// ExcluiRegistro over the list's Q_Titulo_Modalidade). Created once by the
// title detail form and reused for every modality of every title.
class TF_Titulo_Pagar_Detalhe_Modalidade : public TCF_Titulo_Pagar_Detalhe_Modalidade,
                                           public ModalidadeAtual {
    Q_OBJECT
public:
    // titulos: the title browser, whose current row is the title; lista: the
    // title's modality list, whose current row the dialog edits.
    TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner, TF_Titulo_Pagar* titulos, TTitulo_Modalidades* lista);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    // The paying bank's payment-file layout ("CNAB 240": Bradesco's CNAB 240 page).
    QString leiaute_pagfor;
    // The payee bank for which the default bar-code type was last applied.
    std::int64_t NovoCodBanco = 0;

    // The title comes from a closed entry invoice: the dialog only shows.
    // By default, a title of an entry invoice ('M') whose invoice is closed.
    std::function<bool()> NotaEntradaFechado;
    // The paying-bank lookup (the shared lookup dialog); null when nothing was chosen.
    FuncaoPesquisa PesquisaBanco;

    // What the bank pages ask of the dialog.
    db::Query& modalidade() const override { return *MainTable; }
    bool editando() const override;
    db::Query& titulo() const override;
    db::Value pesquisa(const QString& sql, int resultado, bool palavra,
                       const ParametrosPesquisa& parametros = {}) override;
    bool escolheBanco(ui::DBEdit* edit) override;
    void saidaCodigoBoleto(const MembroBoleto& m) override;
    void saidaTipoCodBar(const MembroBoleto& m) override;
    void pesquisaTipoCodBar(const MembroBoleto& m) override;
    void pesquisaBancoBoleto(const MembroBoleto& m) override;
    void SlipBankCheck(ui::DBEdit* edit) override;
    void CarregaGridCamposBoleto() override;
    void saidaArrecadacao(const MembroArrecadacao& m) override;
    void saidaBloco(const MembroArrecadacao& m, int bloco) override;
    // Collection codes: "B" the bar code is typed, else the four blocks.
    void HabilitaCamposCodBar(const QString& leiaute) override;
    void bancoCredito(ui::DBEdit* edit, RegraBancoCredito regra) override;
    void pesquisaBancoCredito(ui::DBEdit* edit, RegraBancoCredito regra) override;
    void checaCodigoPagamento(bool hsbc) override;
    void pesquisaCodigoPagamento(ui::DBEdit* codigo, bool hsbc) override;
    // "Pagamento de FGTS" checked or unchecked.
    void PagamentoFGTSAlterado() override;
    void mudaCombo(formalancamento::Combo combo, QComboBox* caixa) override;
    void modalidadeNovoBanco(ui::DBLookupComboBox* combo) override;
    void AjustaCamposModalidade() override;
    void MostraFormaLancamento() override;
    // The key check of a selector and its memo (refuses a bad e-mail or
    // CPF/CNPJ key, else writes the key in upper case).
    void ChecaChavePix(ui::DBButtonGroupBox* tipo, ui::DBMemoBase* chave) override;
    void tamanhoChave(ui::DBButtonGroupBox* tipo, ui::DBMemoBase* chave) override;
    // The bank register, shown modally and released whatever happens.
    void SpeedButton5Click() override;
    void TravaFavorecido() override;

    void Grava() override;
    void B_GravaClick() override;

    void DBEdit2Exit();
    void SpeedButton6Click();

    void MostraTabBanco();
    // Copies the slip field grid into the modality row: every row, or the current one.
    void SetaValorCampoBoleto(bool todos);

    // The 44-digit bar code of a 47-digit typeable line (no check made).
    static QString ConverteLinhaDigitavelCodBarra(const QString& linha);
    // The slip grid's number format: at most two decimals, comma separated,
    // no trailing zeros; null is "0". LeCampoBoleto reads such a text back.
    static QString FormataCampoBoleto(const db::Value& valor);
    static db::Decimal LeCampoBoleto(const QString& texto);
    // What the slip field grid shows for a column of the modality row.
    static QString TextoCampoBoleto(const db::Field& coluna);

    // PIX: the key memo's greatest length for the selector's item.
    static int TamanhoChavePix(int item);
    int TamanhoMaximo(const QWidget* memo) const;

    // Bank slips: slices the bar code or typeable line of the paying bank's
    // slip page into the row by the field map of its bar-code type.
    void SetarCodBarraBoleto();
    // Refuses a slip modality that holds nothing of its bar code or line.
    void BoletoInformado();
    // The bank's default bar-code type; 0 when it has none.
    std::int64_t BuscaTipoCodBarPadrao(std::int64_t banco);
    // The serial bar-code reader.
    serial::Port* ComPortLeitor = nullptr;
    void ConfiguraLeitor();
    void ComDataPacketLeitorPacket(const QString& pacote);
    void B_LeitorClick();
    // The payee's bank data (or PIX key) written back to the supplier.
    void B_AtualizaCadFornClick();
    void AtualizaContaFornecedor();
    // The lookups of the bar-code, tax-code and payee-bank fields (the shared
    // lookup dialog); null when nothing was chosen.
    FuncaoPesquisa Pesquisa;

    // Small field handlers.
    void FavorecidoExit();
    // The payee's branch, account and check digits as digits, and a document
    // of the person type chosen: each refused at its control.
    void ChecaFavorecido();

protected:
    void FormShow() override;

    void AbreConsultasBanco();

    bool FormKeyPress(QKeyEvent& event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Forms of payment per bank: the display state of the row, applied to the
    // widgets by name, then the payee, payer and drawer defaults.
    formalancamento::Entrada entradaForma() const;
    void aplicaForma(const formalancamento::Estado& estado);
    // The dialog's named controls, found once when it is made: the rules above
    // address them by computed names.
    QHash<QString, QPointer<QWidget>> nomeados_;
    void indexaNomeados();
    template <class T> T* nomeado(const QString& nome) const;
    // The payee, payer and drawer a row starts from; mudou: its bank or form
    // of payment was just chosen.
    void padroesFavorecido(bool mudou);
    void consultaBancoSantander();
    void ligaFormaLancamento();
    void PageControl1Change();
    bool mostrandoForma_ = false;
    // The paying bank and form of payment the page was last shown for.
    std::optional<std::pair<std::int64_t, QString>> formaMostrada_;
    bool formaMudou(std::int64_t banco, const QString& codigo) const;
    std::optional<db::Value> bancoFornecedorPadrao();

    void ligaCodigoBarras();
    void enterCodigoBoleto(const MembroBoleto& m);
    const MembroBoleto* membroDaLinha() const;
    void tipoDoBancoDoCodigo(const MembroBoleto& membro, const QString& texto);
    void mostraBancoETipo(const MembroBoleto& membro);
    static QString nomeBanco(const db::Value& banco);
    static QString descricaoTipoCodBar(const db::Value& tipo, const db::Value& banco);
    void mostraCodigoGuardado();
    void luzes(bool acesas);
    // Gives the focus to another control once a refused exit has kept it.
    void focaDepois(QWidget* controle);
    bool focoDesviado_ = false;

    void FormCreate();
    void subpaginasBradescoHSBC();
    void destravaFavorecido();
    static bool colunaFavorecido(const QString& campo);
    static bool bancoDoBoleto(const QWidget* edit);
    void pintaSomenteLeitura(QLineEdit* e) const;
    void filtroChave(ui::DBButtonGroupBox* tipo, ui::DBMemoBase* chave, QKeyEvent& tecla, bool& engolida);
    void escreve(const char* campo, const db::Value& valor);

    TF_Titulo_Pagar* titulos_;
    TTitulo_Modalidades* lista_;
    QString V_ModalidadePagamento;
    QString SQL_Boleto;
    // The payee-bank lookups a fixed payee disables.
    std::vector<ui::SpeedButton*> pesquisasFavorecido_;
    // Each PIX key memo's key-type selector.
    std::map<const QWidget*, const ui::DBButtonGroupBox*> tiposChave_;
    bool carregandoGrid_ = false;
    bool fechado_ = false;
    // The controls the fixed payee's lock made read-only or disabled.
    std::vector<QPointer<QWidget>> travados_;
};

extern ui::FormPointer<TF_Titulo_Pagar_Detalhe_Modalidade> F_Titulo_Pagar_Detalhe_Modalidade;
