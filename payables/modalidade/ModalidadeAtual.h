#pragma once

#include "framework/Pesquisa.h"

#include <QString>

class QComboBox;
class QWidget;
struct MembroArrecadacao;
struct MembroBoleto;
namespace db {
class Query;
class Value;
} // namespace db
namespace formalancamento {
enum class Combo;
}
namespace ui {
class DBButtonGroupBox;
class DBEdit;
class DBLookupComboBox;
class DBMemoBase;
} // namespace ui

// How a credit page checks the payee's bank.
enum class RegraBancoCredito { Estrita, BancoDoBrasil, Branda, Bradesco240, HSBC };

// What a bank page of the payment-modality dialog asks of the dialog: the
// row it edits and the rules the pages share, each run with the page's own
// controls. The pages never see the dialog's other pages.
class ModalidadeAtual {
public:
    virtual ~ModalidadeAtual() = default;

    // The modality row, whether it is being edited, and the title it belongs to.
    virtual db::Query& modalidade() const = 0;
    virtual bool editando() const = 0;
    virtual db::Query& titulo() const = 0;
    // The shared lookup with the previous generation's dialog: word search or the whole list.
    virtual db::Value pesquisa(const QString& sql, int resultado, bool palavra,
                               const ParametrosPesquisa& parametros = {}) = 0;
    // The bank lookup of a payee-bank edit: the bank chosen is written to the
    // row; false when nothing was chosen or the row is not being edited.
    virtual bool escolheBanco(ui::DBEdit* edit) = 0;

    // Slip sub-pages.
    virtual void saidaCodigoBoleto(const MembroBoleto& m) = 0;
    virtual void saidaTipoCodBar(const MembroBoleto& m) = 0;
    virtual void pesquisaTipoCodBar(const MembroBoleto& m) = 0;
    virtual void pesquisaBancoBoleto(const MembroBoleto& m) = 0;
    virtual void SlipBankCheck(ui::DBEdit* edit) = 0;
    virtual void CarregaGridCamposBoleto() = 0;
    // Collection sub-pages.
    virtual void saidaArrecadacao(const MembroArrecadacao& m) = 0;
    virtual void saidaBloco(const MembroArrecadacao& m, int bloco) = 0;
    virtual void HabilitaCamposCodBar(const QString& leiaute) = 0;
    // Credit sub-pages: the payee's bank, checked by the page's rule.
    virtual void bancoCredito(ui::DBEdit* edit, RegraBancoCredito regra) = 0;
    virtual void pesquisaBancoCredito(ui::DBEdit* edit, RegraBancoCredito regra) = 0;
    // Tax sub-pages.
    virtual void checaCodigoPagamento(bool hsbc) = 0;
    virtual void pesquisaCodigoPagamento(ui::DBEdit* codigo, bool hsbc) = 0;
    virtual void PagamentoFGTSAlterado() = 0;
    // Forms of payment.
    virtual void mudaCombo(formalancamento::Combo combo, QComboBox* caixa) = 0;
    virtual void modalidadeNovoBanco(ui::DBLookupComboBox* combo) = 0;
    virtual void AjustaCamposModalidade() = 0;
    virtual void MostraFormaLancamento() = 0;
    // PIX: the key check of a selector and its memo.
    virtual void ChecaChavePix(ui::DBButtonGroupBox* tipo, ui::DBMemoBase* chave) = 0;
    // The key memo's greatest length follows the key type chosen.
    virtual void tamanhoChave(ui::DBButtonGroupBox* tipo, ui::DBMemoBase* chave) = 0;
    // The bank register, shown modally.
    virtual void SpeedButton5Click() = 0;
    // A payee fixed on the title stays locked after a page rule enabled its
    // controls.
    virtual void TravaFavorecido() = 0;
};
