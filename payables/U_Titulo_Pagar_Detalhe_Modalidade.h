#pragma once

#include "C_Titulo_Pagar_Detalhe_Modalidade.h"
#include "Modalidade_CodBarras.h"
#include "Modalidade_FormaLancamento.h"
#include "framework/Pesquisa.h"
#include "platform/db/Decimal.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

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
class TF_Titulo_Pagar;
class TTitulo_Modalidades;
namespace serial {
class Port;
}

// The payment-modality dialog: edits one row of a title's modality list, in
// place, through the record-dialog protocol (NovoRegistro, AlteraRegistro,
// ExcluiRegistro over the list's Q_Titulo_Modalidade). Created once by the
// title detail form and reused for every modality of every title.
class TF_Titulo_Pagar_Detalhe_Modalidade : public TCF_Titulo_Pagar_Detalhe_Modalidade {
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

    void Grava() override;
    void B_GravaClick() override;

    void DBEdit2Exit();
    void SpeedButton6Click();
    // The bank register, shown modally and released whatever happens.
    void SpeedButton5Click();

    void MostraTabBanco();
    // Copies the slip field grid into the modality row: every row, or the current one.
    void SetaValorCampoBoleto(bool todos);
    void CarregaGridCamposBoleto();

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
    // The key check of a selector and its memo (refuses a bad e-mail or
    // CPF/CNPJ key, else writes the key in upper case).
    void ChecaChavePix(ui::DBButtonGroupBox* tipo, ui::DBMemoBase* chave);
    void ckb_Banrisul_tipo_chave_pixClick();
    // PIX on Banrisul's clearing house only for the PIX form of payment.
    void rgpBanrisulCamaraCompensacaoClick();

    // Bank slips: slices the bar code or typeable line of the paying bank's
    // slip page into the row by the field map of its bar-code type.
    void SetarCodBarraBoleto();
    // The bank's default bar-code type; 0 when it has none.
    std::int64_t BuscaTipoCodBarPadrao(std::int64_t banco);
    // Collection codes: "B" the bar code is typed, else the four blocks.
    void HabilitaCamposCodBar(const QString& leiaute);
    // The serial bar-code reader.
    serial::Port* ComPortLeitor = nullptr;
    void ConfiguraLeitor();
    void ComDataPacketLeitorPacket(const QString& pacote);
    // "Pagamento de FGTS" checked or unchecked.
    void PagamentoFGTSAlterado();
    void B_LeitorClick();
    // The payee's bank data (or PIX key) written back to the supplier.
    void B_AtualizaCadFornClick();
    void AtualizaContaFornecedor();
    // The lookups of the bar-code, tax-code and payee-bank fields (the shared
    // lookup dialog); null when nothing was chosen.
    FuncaoPesquisa Pesquisa;

    // Small field handlers.
    void VuviveRadioGroup2Click();
    void VuviveRadioGroup2Exit();
    void VuviveRadioGroup3Exit();
    void VuviveDBDateTimeEdit4Exit();
    void FinalidadeHSBCExit();
    void FavorecidoExit();
    void cxDBRadioGroup10Exit();

    // The forms-of-payment combos.
    void dbFormaLancamentoChange();
    void dbFormaLancamentoRealChange();
    void dbFormaLancamentoUnbChange();
    void dbFormaLancamentoCtbChange();
    void dbFormaLancamentoItauChange();
    void dbFormaLancamentoSantanderChange();
    void DBCBFormaLancamentoBradescoChange();
    void DBComboBox1Change();
    void DBComboBox2Change();
    bool dbFormaLancamentoKeyDown(QKeyEvent& tecla);
    bool DBComboBox1KeyDown(QKeyEvent& tecla);
    bool DBComboBox2KeyDown(QKeyEvent& tecla);
    void cmbBanrisulModalidadeChange();
    void cmbSafraModalidadeChange();
    void cmbSofisaModalidadeChange();
    void DBLkC_ModalidadeSicoobChange();

    // The bar-code pages' handlers, each running the shared rule of its page.
    void edtCodBarBBExit();
    void dbtTipoCodBarBBExit();
    void rgTipoLayoutBBClick();
    void edtCodBarSantanderExit();
    void dbtTipoCodBarSantanderExit();
    void rgTipoLayoutSantanderClick();
    void edtBanrisulCodBarraTTExit();
    void edtBanrisulTipoCodBarraTTExit();
    void rgpBanrisulTipoLayoutClick();
    void ed_Codigo_BarraExit();
    void dbtTipoCodBarExit();
    void rg_Linha_BarraClick();
    void edtCodBarBradescoExit();
    void dbtTipoCodBarBradescoExit();
    void rgTipoLayoutBradescoClick();
    void edtCodBarItauExit();
    void dbtTipoCodBarItauExit();
    void rgTipoLayoutItauClick();
    void edtCodBarRealExit();
    void dbtTipoCodBarRealExit();
    void rgTipoLayoutRealClick();
    void edtCodBarHSBCExit();
    void dbtTipoCodBarHSBCExit();
    void rgTipoLayoutHSBCClick();
    void edtCodBarUnbExit();
    void dbtTipoCodBarUnbExit();
    void rgTipoLayoutUnbClick();
    void edtSafraCodBarraTTExit();
    void edtSafraTipoCodBarraTTExit();
    void rgpSafraTipoLayoutClick();
    void edtSofisaCodBarraTTExit();
    void edtSofisaTipoCodBarraTTExit();
    void rgpSofisaTipoLayoutClick();
    void edtCodBarCtbExit();
    void dbtTipoCodBarCtbExit();
    void rgTipoLayoutCtbClick();
    void EdtCodBarraSicoobExit();
    void DBEdTipoCodBarSicoobExit();
    void RdGTipoLayoutSicoobClick();
    void edtCodBarraBradescoCtaTriComCodigoBarraExit();
    void edtLinDig1BradescoCtaTriComCodigoBarraExit();
    void rgTipoLayoutBradescoCtaTriComCodigoBarraClick();
    void edtCodBarraSantanderCtaTriComCodigoBarraExit();
    void edtLinDig1SantanderCtaTriComCodigoBarraExit();
    void rgTipoLayoutSantanderCtaTriComCodigoBarraClick();
    void EdtCodBarraBanrisulCtaTriComCodigoBarraExit();
    void EdtLinDig1BanrisulCtaTriComCodigoBarraExit();
    void RdGTipoLayoutTributosBanrisulClick();
    void EdtCodBarraSofisaCtaTriComCodigoBarraExit();
    void EdtLinDig1SofisaCtaTriComCodigoBarraExit();
    void RdGTipoLayoutTributosSofisaClick();
    void EdtCodBarraSicoobCtaTriComCodigoBarraExit();
    void EdtLinDig1SicoobCtaTriComCodigoBarraExit();
    void RdGTipoLayoutTributosSicoobClick();

    // The tax pages' handlers.
    void DBEdit11Exit();
    void DBEdit11KeyDown();
    void SpeedButton9Click();
    void dbtCodigoPagamentoItauExit();
    void dbtCodigoPagamentoItauKeyDown();
    void psqCodigoPagamentoItauClick();
    void dbtCodigoPagamentoBradescoExit();
    void dbtCodigoPagamentoBradescoKeyDown();
    void psqCodigoPagamentoBradescoClick();
    void Edt_CodigoPagamentoSicoobExit();
    void Edt_CodigoPagamentoSicoobKeyDown();
    void SpBCodigoPagamentoSicoobClick();
    void edtSofisaTributoCodPagamentoExit();
    void edtSofisaTributoCodPagamentoKeyDown();
    void btnSofisaTributoCodPagamentoClick();
    void edtBanrisulTributoCodPagamentoExit();
    void edtBanrisulTributoCodPagamentoKeyDown();
    void btnBanrisulTributoCodPagamentoClick();
    void psqCodPagGPSUnbClick();
    void psqTipoDocUnbClick();
    void dbeCodReceitaUnbKeyDown();
    void dbeTipoDocUnbKeyDown();
    // "Pagamento de FGTS": Banco do Brasil, Real, and the newer banks' boxes.
    void cxDBCheckBox1PropertiesChange();
    void ckPagFGTSRealPropertiesChange();
    void CkBPgtoFGTSSicoobPropertiesChange();

    // The payee's and the slip's bank (Real's pages), the bank register and
    // Citibank's branch.
    void cadBancoClick();
    void dbeCodBancoFornRealExit();
    void dbtCodBancoFornRealExit();
    void psqBancoRealClick();
    void dbeFilialCitiBankKeyDown();
    void DBM_chave_pixExit();

    // The reader lights' changes: each tells its page's status text.
    void ComLed1Change(bool aceso);
    void ComLed2Change(bool aceso);
    void ComLed3Change(bool aceso);
    void ComLed4Change(bool aceso);
    void ComLed5Change(bool aceso);
    void ComLed6Change(bool aceso);
    void ComLed7Change(bool aceso);
    void ComLed8Change(bool aceso);
    void ComLedSicoobChange(bool aceso);
    void ComLedCtoSicoobChange(bool aceso);

protected:
    void FormShow() override;

    // Parts of the forms-of-payment rules, bar-code reader and payee-bank
    // checks; called where they belong and completed with those rules.
    void MostraFormaLancamento();
    void AjustaCamposModalidade();
    void AbreConsultasBanco();
    void DBEdit19Exit();
    void SlipBankCheck(ui::DBEdit* edit);

    bool FormKeyPress(QKeyEvent& event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Forms of payment per bank: the display state of the row, applied to the
    // widgets by name, then the payee, payer and drawer defaults.
    formalancamento::Entrada entradaForma() const;
    void aplicaForma(const formalancamento::Estado& estado);
    void padroesFavorecido();
    void consultaBancoSantander();
    void mudaCombo(formalancamento::Combo combo, QComboBox* caixa);
    void modalidadeNovoBanco(ui::DBLookupComboBox* combo);
    void ligaFormaLancamento();
    void PageControl1Change();
    void TabBrasilShow();
    void TabRealShow();
    void TabCreditoCCBBShow();
    bool mostrandoForma_ = false;
    // The paying bank and form of payment the page was last shown for.
    std::optional<std::pair<std::int64_t, QString>> formaMostrada_;
    bool formaMudou(std::int64_t banco, const QString& codigo) const;
    std::optional<db::Value> bancoFornecedorPadrao();

    void ligaCodigoBarras();
    void saidaCodigoBoleto(const MembroBoleto& m);
    void enterCodigoBoleto(const MembroBoleto& m);
    void saidaTipoCodBar(const MembroBoleto& m);
    void pesquisaTipoCodBar(const MembroBoleto& m);
    void pesquisaBancoBoleto(const MembroBoleto& m);
    void saidaArrecadacao(const MembroArrecadacao& m);
    void saidaBloco(const MembroArrecadacao& m, int bloco);
    void leiauteBoleto(const char* seletor);
    void leiauteArrecadacao(const MembroArrecadacao& m);
    void luzes(bool acesas);
    void legendaLeitor(const char* rotulo, bool aceso);
    // How a credit page checks the payee's bank.
    enum class Regra { Estrita, BancoDoBrasil, Branda, Bradesco240, HSBC };
    db::Value pesquisaBanco();
    // Asks Pesquisa with the previous generation's dialog: word search or the whole list.
    db::Value pesquisa(const QString& sql, int resultado, bool palavra,
                       const ParametrosPesquisa& parametros = {});
    void bancoCredito(ui::DBEdit* edit, Regra regra);
    void pesquisaBancoCredito(ui::DBEdit* edit, Regra regra);
    void dbeFilialCitiBankExit();
    void DBEdit115Exit();
    void ligaTributos();
    void checaCodigoPagamento(bool hsbc);
    void teclaCodigoPagamento(ui::SpeedButton* botao, bool hsbc);
    void pesquisaCodigoPagamento(ui::DBEdit* codigo, bool hsbc);
    void psqFilialCitiBankClick();
    // Gives the focus to another control once a refused exit has kept it.
    void focaDepois(QWidget* controle);
    bool focoDesviado_ = false;

    db::Query& modalidade() const { return *MainTable; }
    db::Query& titulo() const;
    bool editando() const;
    void FormCreate();
    void subpaginasBradescoHSBC();
    void somenteLeituraFavorecido(bool fixo);
    void filtroChave(ui::DBButtonGroupBox* tipo, ui::DBMemoBase* chave, QKeyEvent& tecla, bool& engolida);
    void tamanhoChave(ui::DBButtonGroupBox* tipo, ui::DBMemoBase* chave);
    void escreve(const char* campo, const db::Value& valor);

    TF_Titulo_Pagar* titulos_;
    TTitulo_Modalidades* lista_;
    QString V_ModalidadePagamento;
    QString SQL_TipoDocUnb;
    QString SQL_FilialCitiBank;
    QString SQL_Boleto;
    // The payee-bank lookups a fixed payee disables.
    std::vector<ui::SpeedButton*> pesquisasFavorecido_;
    // Each PIX key memo's key-type selector.
    std::map<const QWidget*, const ui::DBButtonGroupBox*> tiposChave_;
    bool carregandoGrid_ = false;
    bool fechado_ = false;
    bool favorecidoFixo_ = false;
};

extern ui::FormPointer<TF_Titulo_Pagar_Detalhe_Modalidade> F_Titulo_Pagar_Detalhe_Modalidade;
