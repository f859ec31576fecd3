// The order detail's money side: the payee accounts of the settlement,
// the advances with their payable titles, and the settlements.
#include "AbaFinanceiro.h"
#include "Montagem.h"

#include "framework/U_Preview.h"
#include "framework/ValorCampo.h"
#include "payables/Modalidade_FormaLancamento.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateParts.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "purchasing/ConsultaOrdemCompra.h"
#include "purchasing/Favorecido.h"
#include "purchasing/U_Acerto.h"
#include "purchasing/U_OrdemCompraAdiantamento.h"
#include "purchasing/U_OrdemCompraContaFavorecido.h"
#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "purchasing/U_RAdiantamentoRecibo.h"
#include "purchasing/ordem/AbaLotes.h"
#include "purchasing/ordem/Montagem.h"
#include "runtime/U_VORTA.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <memory>

using namespace ordem;

namespace {

using ordem::consulta;

using ordemcompra::vazio;

// A new line or advance pays the owner, by default a legal entity's checking account.
void favorecidoPadrao(db::Query& q, db::Query& ordem) {
    // The payee's name is copied from the order's PECUARISTA field, while the document is read
    // from the entity register by the owner's code. Both after-insert handlers, for payee accounts
    // and for advances, start from these defaults.
    q.field(u"Favorecido").setValue(ordem.field(u"PECUARISTA").value());
    q.field(u"CNPJ_CPF_FAVORECIDO")
        .setValue(BuscaValor(QStringLiteral("vorta_ven.entidade"), QStringLiteral("cpf_cnpj"),
                             QStringLiteral("codigo_entidade"), QString(),
                             ordem.field(u"Código Pecuarista").value()));
    // Account type 1 is the one the payee list shows as "Corrente"; other values show as
    // "Poupança".
    q.field(u"TIPO_CONTA").setInteger(1);
    // "J" stays as it is on a payee account line. On an advance, Q_AdiantamentoAfterInsert
    // replaces it with the type worked out from the document.
    q.field(u"TIPO_PESSOA_FAVORECIDO").setText(QStringLiteral("J"));
}

} // namespace

// The tab is a QObject child of the detail window, so it is destroyed with it. The widgets and
// queries are created first because LigaFinanceiro dereferences them to attach its handlers;
// swapping the two calls would use unset pointers. The window's tab sheets and btnAcerto must
// already exist at this point.
TAbaFinanceiro::TAbaFinanceiro(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    setObjectName(QStringLiteral("abaFinanceiro"));
    CriaFinanceiro();
    LigaFinanceiro();
}

// Dataset events carry the rules here: after-insert fills keys and defaults, before-post checks,
// after-post registers the account. They therefore run for a post from whatever place, not just
// for one made through a dialog.
void TAbaFinanceiro::LigaFinanceiro() {
    btn_NovoContaBancaria->onClick = [this] { btn_NovoContaBancariaClick(); };
    btn_ExcluiContaBancaria->onClick = [this] { btn_ExcluiContaBancariaClick(); };
    Q_AcertoContasBancarias->afterInsert = [this](db::Query&) { Q_AcertoContasBancariasAfterInsert(); };
    Q_AcertoContasBancarias->beforePost = [this](db::Query&) { Q_AcertoContasBancariasBeforePost(); };
    // Include, change and delete share one handler that tells them apart by the sender. The button
    // pointer is captured by value because the loop variable is gone by the time a click arrives.
    for (ui::SpeedButton* b : {SpeedButton18, SpeedButton19, SpeedButton20})
        b->onClick = [this, b] { SpeedButton18Click(b); };
    // A double click on the list passes the change button as sender, so it goes through the same
    // checks as a click on "Alterar".
    DBGrid15->onDblClick = [this] { SpeedButton18Click(SpeedButton19); };
    // DBGrid15TitleClick: the advances ordered by the column clicked.
    DBGrid15->onTitleClick = [this](ui::GridColumn& coluna) {
        d_.CliqueTitulo(*Q_Adiantamento, coluna.fieldName);
    };
    SpeedButton7->onClick = [this] { SpeedButton7Click(); };
    SpeedButton8->onClick = [this] { SpeedButton8Click(); };
    Q_Adiantamento->afterInsert = [this](db::Query&) { Q_AdiantamentoAfterInsert(); };
    Q_Adiantamento->beforePost = [this](db::Query&) { Q_AdiantamentoBeforePost(); };
    Q_Adiantamento->afterPost = [this](db::Query&) { Q_AdiantamentoAfterPost(); };
    Q_Adiantamento->beforeDelete = [this](db::Query&) { Q_AdiantamentoBeforeDelete(); };
    Q_Adiantamento->afterScroll = [this](db::Query&) { Q_AdiantamentoAfterScroll(); };
    d_.btnAcerto->onClick = [this] { btnAcertoClick(); };
}

// SpeedButton18Click dereferences this dialog without testing it, so this has to run before the
// advance buttons can be used. The before-post checks accept a dialog that is null or hidden.
void TAbaFinanceiro::CriaDialogoAdiantamento() {
    F_OrdemCompraAdiantamento = new TF_OrdemCompraAdiantamento(d_);
}

// Asked before an advance is added, changed or deleted and before a title is generated or
// modified. A false answer ends the action before anything is touched.
bool TAbaFinanceiro::situacaoPermite() {
    return d_.VerificaSituacao(false);
}

// --- payee accounts ----------------------------------------------------------------

bool TAbaFinanceiro::ValidaContaFavorecido(const db::Value& CodEntidade, const db::Value& Banco,
                                           const QString& Agencia, const QString& Conta) {
    return favorecido::ContaAtiva(CodEntidade, Banco, Agencia, Conta);
}

// Closing, setting the parameter and opening again runs the query for the order now in MainTable.
// The reread also brings in the bank, account and payee columns, which come from the account
// register and not from the line itself.
void TAbaFinanceiro::AbreContasBancarias() {
    Q_AcertoContasBancarias->close();
    Q_AcertoContasBancarias->param(u"id_ordem_compra_gado")
        .setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    Q_AcertoContasBancarias->open();
}

// Loads the accounts before enabling the buttons, so they act on the current order's list.
void TAbaFinanceiro::HabilitaContasBancarias() {
    AbreContasBancarias();
    btn_NovoContaBancaria->setEnabled(true);
    btn_ExcluiContaBancaria->setEnabled(true);
}

// The line's key is drawn from the sequence at insert time, not at post. The duplicate test in the
// before-post handler needs it to leave the line itself out of the search.
void TAbaFinanceiro::Q_AcertoContasBancariasAfterInsert() {
    db::Query& q = *Q_AcertoContasBancarias;
    db::Query& o = *d_.MainTable;
    q.field(u"id_acerto_conta_bancaria")
        .setInteger(ProximoSequencial(QStringLiteral("VORTA_PEC.SQ_acerto_conta_bancaria")));
    q.field(u"id_ordem_compra_gado").setValue(o.field(u"Número Ordem Compra").value());
    favorecidoPadrao(q, o);
}

// Turns the typed bank data into a link to the account register. The data is checked, the account
// is found or recorded there, its id is put on the line, and with that id the order is searched
// for the same account. The order matters: the duplicate test compares ids, which are known only
// after GravaRegistro.
void TAbaFinanceiro::Q_AcertoContasBancariasBeforePost() {
    db::Query& q = *Q_AcertoContasBancarias;
    const db::Value dono = d_.MainTable->field(u"ID_ENTIDADE_PROPRIETARIO").value();
    const favorecido::Conta c{.banco = q.field(u"CODIGO_BANCO").value(),
                              .agencia = q.field(u"agencia").asText(),
                              .digitoAgencia = q.field(u"digito_agencia").asText(),
                              .conta = q.field(u"conta").asText(),
                              .digitoConta = q.field(u"digito_conta").asText(),
                              .tipoConta = q.field(u"TIPO_CONTA").value(),
                              .nome = q.field(u"Favorecido").asText(),
                              .cnpjCpf = q.field(u"CNPJ_CPF_FAVORECIDO").asText(),
                              .tipoPessoa = q.field(u"TIPO_PESSOA_FAVORECIDO").asText(),
                              .tipo = {}};
    favorecido::ExigeConta(c);
    // A payee line registers its account without asking.
    const std::int64_t conta = favorecido::GravaRegistro(dono, c, [] { return true; });
    // This id is what the line stores of the account. The insert and update statements write the
    // line's key, the order and this id; bank, branch and number stay in the register and come
    // back through the query's join.
    q.field(u"id_conta_corrente_entidade").setInteger(conta);

    // One account once per order.
    auto dup = consulta(
        {QStringLiteral("SELECT 1 FROM vorta_pec.acerto_conta_bancaria"),
         QStringLiteral(" WHERE id_ordem_compra_gado = :ordem AND id_conta_corrente_entidade = :conta"),
         QStringLiteral("   AND id_acerto_conta_bancaria <> :linha")});
    dup->param(u"ordem").setValue(q.field(u"id_ordem_compra_gado").value());
    dup->param(u"conta").setInteger(conta);
    dup->param(u"linha").setValue(q.field(u"id_acerto_conta_bancaria").value());
    dup->open();
    if (!dup->isEmpty())
        ui::recusa(QStringLiteral("ATENÇÃO: Esta Conta Corrente já está vinculada a esta Ordem de Compra! "));

    // The supplier and the account's person type are updated last, after the completeness and
    // duplicate tests.
    favorecido::AtualizaFornecedor(dono, c);
    favorecido::GravaTipoPessoa(conta, c.tipoPessoa);
}

// Adds a payee account through a modal dialog that works on the row opened here. However the
// dialog ends, a row still being edited is cancelled and the list is read again, so the grid shows
// what the database holds. The enabled state is tested here too, so a direct call does nothing
// while the button is off.
void TAbaFinanceiro::btn_NovoContaBancariaClick() {
    if (!btn_NovoContaBancaria->isEnabled())
        return;
    db::Query& q = *Q_AcertoContasBancarias;
    if (!q.isOpen())
        AbreContasBancarias();
    // A row already being edited is kept for the dialog instead of starting another. A fresh
    // insert fires the after-insert handler, which gives the row its key, order number and default
    // payee.
    if (!q.isEditing())
        q.insert();
    try {
        F_OrdemCompraContaFavorecido = new TF_OrdemCompraContaFavorecido(d_);
        // The unique_ptr destroys the dialog at the end of the try block, on success and on error
        // alike, so it is gone before the row is cancelled and the query reopened.
        std::unique_ptr<TF_OrdemCompraContaFavorecido> dialogo(F_OrdemCompraContaFavorecido);
        ui::execModal(*dialogo);
    } catch (...) {
        // An error leaves the same state as a normal close: no half-entered row and a fresh list.
        // The error is then rethrown so that the caller still sees it.
        if (q.isEditing())
            q.cancel();
        AbreContasBancarias();
        throw;
    }
    // A row still in edit state here was not posted by the dialog, so it is discarded.
    if (q.isEditing())
        q.cancel();
    AbreContasBancarias();
}

// Removes the account from this order only. The delete statement touches the link table, so the
// account stays in the register for other uses.
void TAbaFinanceiro::btn_ExcluiContaBancariaClick() {
    db::Query& q = *Q_AcertoContasBancarias;
    if (!q.isOpen() || q.isEmpty())
        return;
    if (ui::messageDlg(
            QStringLiteral("Deseja reamlmente excluir a conta bancária do favorecido selecionada?"),
            ui::MsgType::Confirmation, ui::Yes | ui::No) != ui::mrYes)
        return;
    // The query caches its updates, so deleting the record does not by itself reach the database;
    // applyUpdates sends the delete, and commitUpdates then closes the cached change.
    q.deleteRecord();
    q.applyUpdates();
    q.commitUpdates();
}

// --- advances ----------------------------------------------------------------------

void TAbaFinanceiro::Ativa_Adiantamento() {
    // Refreshes the whole advances tab for the current order: list, totals, enabled buttons and
    // the title button's hint. The add, change and delete handler and the title button both finish
    // with it, since their changes may have been written behind the open query.
    const db::Value ordem = d_.MainTable->field(u"Número Ordem Compra").value();
    // The pattern keeps at least one digit before the decimal separator and two after it, so a
    // zero amount still shows as a number and not as blank.
    Q_Adiantamento->fieldOptions(u"Valor").displayFormat = QStringLiteral("##,###,##0.00");
    for (const char16_t* total : {u"Valor Total", u"TOTAL SIM"})
        Q_Total_Adiantamento->fieldOptions(total).displayFormat = QStringLiteral("##,###,##0.00");
    // List and totals take the same order number and are reopened together, so the sums under the
    // grid match its rows.
    for (db::Query* q : {Q_Adiantamento, Q_Total_Adiantamento}) {
        q->close();
        q->param(u"ID_ORDEM_COMPRA_GADO").setValue(ordem);
        q->open();
    }
    // "RE" and "CA" lock the advances whatever the configuration; "AP" locks them only when the
    // approval parameter is 1. An order in "AP" with the parameter at 0 can still be edited, while
    // one in "RE" with the same parameter cannot.
    const QString situacao = d_.MainTable->field(u"Situação").asText();
    const bool bloqueada =
        (d_.parametro(u"APROVACAO_ORDEM_COMPRA") == 1 && situacao == QLatin1String("AP")) ||
        situacao == QLatin1String("RE") || situacao == QLatin1String("CA");
    for (ui::SpeedButton* b : {SpeedButton18, SpeedButton19, SpeedButton20})
        b->setEnabled(!bloqueada);
    // The title and receipt buttons depend on there being an advance, not on the lock above.
    // SpeedButton7Click asks situacaoPermite itself, and the receipt changes no advance.
    const bool temLinha = !Q_Adiantamento->isEmpty();
    SpeedButton7->setEnabled(temLinha);
    SpeedButton8->setEnabled(temLinha);
    // The emptiness test comes first so that the title key is read only when there is a current
    // row. The after-scroll handler repeats this choice as the user moves through the list.
    SpeedButton7->setToolTip(temLinha && !Q_Adiantamento->field(u"SEQUENCIAL_TITULO_PAGAR").isNull()
                                 ? QStringLiteral("Modifica Título")
                                 : QStringLiteral("Gera Título"));
}

namespace {

// A settlement of the order that holds advances; none may be added or changed then.
bool acertoComAdiantamento(const db::Value& ordem) {
    // A cancelled settlement does not count, nor does one whose advance amount is zero or null. A
    // settlement with 500 of advances blocks while cancelado is 0 and stops blocking once it is
    // cancelled.
    auto q = consulta({QStringLiteral("SELECT 1 FROM vorta_pec.acerto WHERE id_ordem_compra_gado = :ordem"),
                       QStringLiteral("   AND valor_adiantamento > 0 AND cancelado = 0")});
    q->param(u"ordem").setValue(ordem);
    q->open();
    return !q->isEmpty();
}

// Collects the payee columns of the current advance under the names the register functions use.
// The completeness check, the question to the user and the registration all go through it, so they
// see the same account. Unlike a payee account line, an advance also passes its kind in tipo.
favorecido::Conta contaAdiantamento(db::Query& q) {
    return {.banco = q.field(u"Banco").value(),
            .agencia = q.field(u"Agência").asText(),
            .digitoAgencia = q.field(u"digito_agencia").asText(),
            .conta = q.field(u"Conta Corrente").asText(),
            .digitoConta = q.field(u"digito_conta_corrente").asText(),
            .tipoConta = q.field(u"tipo_conta").value(),
            .nome = q.field(u"Favorecido").asText(),
            .cnpjCpf = q.field(u"cnpj_cpf_favorecido").asText(),
            .tipoPessoa = q.field(u"tipo_pessoa_favorecido").asText(),
            .tipo = q.field(u"Tipo").asText()};
}

const QString MensagemAcerto = QStringLiteral(
    "ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para incluir ou modificar "
    "Adiantamento(s)! ");

} // namespace

void TAbaFinanceiro::Q_AdiantamentoAfterScroll() {
    // The hint follows the selected advance: one with a title key offers to modify the title, one
    // without offers to generate it. The open and empty tests guard the field read, as the event
    // may come without a current row.
    const bool titulo = Q_Adiantamento->isOpen() && !Q_Adiantamento->isEmpty() &&
                        !Q_Adiantamento->field(u"SEQUENCIAL_TITULO_PAGAR").isNull();
    SpeedButton7->setToolTip(titulo ? QStringLiteral("Modifica Título") : QStringLiteral("Gera Título"));
}

// Common entry for adding, changing and deleting an advance. It checks the order's situation,
// makes sure the order is saved and the list is open, and then hands the query to the dialog,
// which does the work.
void TAbaFinanceiro::SpeedButton18Click(QObject* Sender) {
    if (!situacaoPermite())
        return;
    // One button stands for all three because Ativa_Adiantamento enables and disables them
    // together. The test matters most for the double click, which reaches this point even when the
    // buttons are off.
    if (!SpeedButton18->isEnabled())
        return;
    // Declared after the two early returns, so a refused click leaves the list alone. From here on
    // the tab is refreshed on every way out, including an exception from the dialog.
    const auto recarrega = qScopeGuard([this] {
        try {
            Ativa_Adiantamento();
        } catch (...) {
            // Also runs while an error unwinds: a failed reopen must not
            // replace the error the user is about to see.
        }
    });
    // An advance carries the order's number, so an order still being inserted is taken through
    // Grava first, and Altera then follows before the advance is handled.
    if (d_.MainTable->state() == db::Query::State::Insert) {
        d_.Grava();
        d_.Altera();
    }
    if (!Q_Adiantamento->isOpen())
        Ativa_Adiantamento();
    TF_OrdemCompraAdiantamento& d = *F_OrdemCompraAdiantamento;
    // Whatever is neither the include nor the delete button is treated as a change. That covers
    // "Alterar" and the double click, and it needs a selected row, so on an empty list nothing
    // happens.
    if (Sender == SpeedButton18)
        d.NovoRegistro(*Q_Adiantamento);
    else if (Sender == SpeedButton20)
        d.ExcluiRegistro(*Q_Adiantamento, true, 0);
    else if (!Q_Adiantamento->isEmpty())
        d.AlteraRegistro(*Q_Adiantamento);
}

void TAbaFinanceiro::Q_AdiantamentoAfterInsert() {
    db::Query& q = *Q_Adiantamento;
    db::Query& o = *d_.MainTable;
    // The key is drawn when the row is created, so the advance can be identified from the start;
    // GeraTitulo later uses it to write the title's key to the right row.
    q.field(u"id_adiantamento_compra_gado")
        .setInteger(ProximoSequencial(QStringLiteral("VORTA_PEC.SQ_ADIANTAMENTO_COMPRA_GADO")));
    q.field(u"id_ordem_compra_gado").setValue(o.field(u"Número Ordem Compra").value());
    // Midnight of the current day, so the field holds a date without a time part.
    q.field(u"Data Pagamento").setDateTime(QDate::currentDate().startOfDay());
    // The number is what the table stores and the text is what the grid shows; the two are set
    // together. The before-post handler derives the text again in case the flag was changed.
    q.field(u"deduz_acerto_final").setInteger(1);
    q.field(u"Deduzir").setText(QStringLiteral("Sim"));
    q.field(u"codigo_empresa_local").setValue(o.field(u"Empresa").value());
    // The company name is a joined column that the insert statement does not write. It is looked
    // up here so that the new row already shows it, without waiting for the query to be read
    // again.
    q.field(u"razao_social_empresa")
        .setValue(BuscaValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("razao_social"),
                             QStringLiteral("codigo_empresa"), QString(), o.field(u"Empresa").value()));
    // Has to run before the person type is set below: it supplies the document that the type is
    // worked out from, and it sets its own "J", which would otherwise overwrite the result.
    favorecidoPadrao(q, o);
    // The producer's own document tells whether the payee is a person or a
    // company, so the default agrees with the document it comes with.
    q.field(u"TIPO_PESSOA_FAVORECIDO")
        .setText(formalancamento::tipoPessoaDocumento(q.field(u"CNPJ_CPF_FAVORECIDO").asText(),
                                                      QStringLiteral("J")));
}

void TAbaFinanceiro::Q_AdiantamentoBeforePost() {
    // Last gate for an advance, whichever code posts it. The dialog may be null or hidden, so its
    // controls are used only when it is visible, and the checks themselves read the row's fields.
    db::Query& q = *Q_Adiantamento;
    TF_OrdemCompraAdiantamento* d = F_OrdemCompraAdiantamento;
    // The title kind comes from the dialog only when the dialog is editing
    // the advance; the title key's write-back keeps the advance's own.
    if (d && d->Q_Especie_Titulo->isOpen() && d->isVisible()) {
        // An empty choice in the lookup does not erase the title kind already on the row; a row
        // left without one is refused further down.
        const db::Value especie = d->DBLookupComboBox1->keyValue();
        if (!especie.isNull())
            q.field(u"SEQUENCIAL_ESPECIE_TITULO").setValue(especie);
    }
    // Keeps the text in step with the flag: 0 gives "Não" and 1 gives "Sim", the same mapping the
    // list's query applies when it reads the rows.
    q.field(u"Deduzir")
        .setText(q.field(u"deduz_acerto_final").asInteger() == 0 ? QStringLiteral("Não")
                                                                 : QStringLiteral("Sim"));
    // Asked of the database at each post, so a settlement made while the advance was being typed
    // is also taken into account.
    if (acertoComAdiantamento(d_.MainTable->field(u"Número Ordem Compra").value()))
        ui::recusa(MensagemAcerto);
    // For this kind the payee's name, bank, branch and account must all be filled; the check
    // digits are not part of this test.
    if (q.field(u"Tipo").asText() == QLatin1String("ICMS COMPRA") &&
        (vazio(q.field(u"Favorecido")) || vazio(q.field(u"Banco")) || vazio(q.field(u"Agência")) ||
         vazio(q.field(u"Conta Corrente"))))
        ui::recusa(QStringLiteral("Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam "
                                  "preenchidos corretamente! "),
                   ui::MsgType::Error);
    // The ledger account is checked against the order's company only when the dialog reports a
    // unified chart of accounts and the advance names an account. A blank one passes here.
    if (d && d->plano_contas_unificado == 1 && !vazio(q.field(u"codigo_empenho")) &&
        !ContaContabilValida(q.field(u"codigo_empenho").value(), d_.MainTable->field(u"Empresa").value()))
        ui::recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no "
                                  "Módulo Financeiro! É necessário configurá-la no cadastro de Plano de "
                                  "Contas! "),
                   ui::MsgType::Error);
    favorecido::ExigeConta(contaAdiantamento(q));
    // An advance has its payment date (its title's due date), its kind and
    // its title kind, and never a negative amount.
    const bool noDialogo = d && d->isVisible();
    // With the dialog hidden, null goes in place of each control, so the same checks serve a post
    // made without the dialog.
    checaContaDigitada(q, noDialogo ? d : nullptr);
    if (q.field(u"Data Pagamento").isNull())
        framework::recusaCampo(noDialogo ? d->cxDBDateEdit1 : nullptr,
                               QStringLiteral("Atenção! O campo \"Data Pagamento\" não foi informado."));
    // Comes after the null test, so the payment window is compared with a date that is present.
    ordemcompra::exigePagamentoNaJanela(q.field(u"Data Pagamento"), *d_.MainTable,
                                        noDialogo ? d->cxDBDateEdit1 : nullptr);
    if (vazio(q.field(u"Tipo")))
        framework::recusaCampo(noDialogo ? d->DBComboBox1 : nullptr,
                               QStringLiteral("Atenção! O campo \"Tipo\" não foi informado."));
    if (q.field(u"SEQUENCIAL_ESPECIE_TITULO").isNull())
        framework::recusaCampo(noDialogo ? d->DBLookupComboBox1 : nullptr,
                               QStringLiteral("Atenção! O campo \"Espécie do Título\" não foi informado."));
    framework::exigeNaoNegativo(q.field(u"Valor"), QStringLiteral("Valor"), noDialogo ? d->DBEdit1 : nullptr);
    ValorDoTitulo(noDialogo ? d->DBEdit1 : nullptr);
}

// The title of an advance pays what the advance says: a titled advance's
// amount changes only back to its title's.
void TAbaFinanceiro::ValorDoTitulo(QWidget* controle) {
    // An advance without a title, without an amount or with an unchanged amount passes without a
    // query. Suppose the title is 500 and the stored advance 450: saving other fields passes
    // because 450 equals the old value, changing it to 500 passes because it equals the title, and
    // changing it to 480 is refused.
    db::Query& q = *Q_Adiantamento;
    const db::Field& valor = q.field(u"Valor");
    if (q.field(u"SEQUENCIAL_TITULO_PAGAR").isNull() || valor.isNull() ||
        (!valor.oldValue().isNull() && valor.asDecimal() == valor.oldValue().asDecimal()))
        return;
    auto t = consulta({QStringLiteral("SELECT valor FROM vorta_fin.titulo_pagar"),
                       QStringLiteral(" WHERE sequencial_titulo_pagar = :chave")});
    t->param(u"chave").setValue(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    t->open();
    // With the title row gone or its amount null there is nothing to compare with, so the new
    // amount is accepted.
    if (t->isEmpty() || t->field(u"valor").isNull() || t->field(u"valor").asDecimal() == valor.asDecimal())
        return;
    framework::recusaCampo(
        controle,
        QStringLiteral("Atenção! O adiantamento já tem o Título a Pagar %1: o campo \"Valor\" deve "
                       "continuar R$ %2, o valor do título.")
            .arg(q.field(u"SEQUENCIAL_TITULO_PAGAR").asText(),
                 db::formatNumber(QStringLiteral("##,###,##0.00"), t->field(u"valor").asDecimal())));
}

// The payee's branch, account and check digits as banks take them, and a
// document of the person type chosen, as a payment modality's payee takes
// them: what was typed or changed is refused at its field; a stored value
// saves as it is.
void TAbaFinanceiro::checaContaDigitada(db::Query& q, TF_OrdemCompraAdiantamento* d) {
    // On an insert every field counts as typed, since there is no stored value to respect. On an
    // edit, a field counts only when it differs from the value that was read.
    const auto mudou = [&q](const char16_t* campo) {
        const db::Field& f = q.field(campo);
        return q.state() == db::Query::State::Insert || !(f.value() == f.oldValue());
    };
    // Ties each column of the advance to the rule that judges it and to the dialog control where a
    // refusal is shown. A new column to be checked needs one line here.
    const struct {
        const char16_t* campo;
        const char* tipo; // the kind of value, named as the modality's columns
        QWidget* controle;
    } contas[] = {
        {u"Agência", "CODIGO_AGENCIA_FORNECEDOR", d ? d->DBEdit5 : nullptr},
        {u"digito_agencia", "DIGITO_AGENCIA_FORNECEDOR", d ? d->DBEdit6 : nullptr},
        {u"Conta Corrente", "CONTA_CORRENTE_FORNECEDOR", d ? d->DBEdit7 : nullptr},
        {u"digito_conta_corrente", "DIGITO_CONTA_FORNECEDOR", d ? d->DBEdit8 : nullptr},
    };
    for (const auto& c : contas) {
        if (!mudou(c.campo))
            continue;
        // An empty text means the value is accepted; otherwise the text is the message for the
        // user.
        const QString recusa =
            formalancamento::recusaContaFavorecido(QString::fromLatin1(c.tipo), q.field(c.campo).asText());
        if (!recusa.isEmpty())
            framework::recusaCampo(c.controle, recusa);
    }
    // Document and person type are judged as a pair, because a document may fit one type and not
    // the other. Changing only the type therefore checks the stored document again; leaving both
    // alone skips the test.
    if (!mudou(u"cnpj_cpf_favorecido") && !mudou(u"tipo_pessoa_favorecido"))
        return;
    const QString recusa = formalancamento::recusaDocumentoFavorecido(
        q.field(u"tipo_pessoa_favorecido").asText(), q.field(u"cnpj_cpf_favorecido").asText(),
        QStringLiteral("Tipo Favorecido"));
    if (!recusa.isEmpty())
        framework::recusaCampo(d ? d->DBEdit10 : nullptr, recusa);
}

// Does not ask anything itself. The callback returns the answer PerguntaRegistroConta left in
// vRegistraContaAdiantamento, so that method has to run before the post for the answer to belong
// to this advance.
void TAbaFinanceiro::Q_AdiantamentoAfterPost() {
    // An account the register lacks is registered when the user agrees.
    favorecido::GravaRegistro(d_.MainTable->field(u"ID_ENTIDADE_PROPRIETARIO").value(),
                              contaAdiantamento(*Q_Adiantamento),
                              [this] { return vRegistraContaAdiantamento; });
}

// Separates the question from the post: the answer is kept in a member for the after-post handler.
// It is reset to false first, so a "yes" given for an earlier advance does not register the
// account of this one.
void TAbaFinanceiro::PerguntaRegistroConta() {
    vRegistraContaAdiantamento = false;
    const favorecido::Conta c = contaAdiantamento(*Q_Adiantamento);
    // A result above zero means the register already has the account for this owner, and no
    // question is needed. The search uses bank, account and branch; the check digits are not
    // passed.
    if (favorecido::ContaRegistro(d_.MainTable->field(u"ID_ENTIDADE_PROPRIETARIO").value(), c.banco,
                                  db::Value(c.conta), db::Value(c.agencia)) > 0)
        return;
    vRegistraContaAdiantamento =
        ui::messageDlg(QStringLiteral("Deseja incluir no cadastro de contas correntes?"),
                       ui::MsgType::Confirmation, ui::Yes | ui::No) == ui::mrYes;
}

// An advance without a title can be deleted freely. With a title, the settlement date decides: if
// data_baixa is filled the deletion is refused, and if it is null, or the title row no longer
// exists, the deletion goes on.
void TAbaFinanceiro::Q_AdiantamentoBeforeDelete() {
    db::Query& q = *Q_Adiantamento;
    if (q.field(u"SEQUENCIAL_TITULO_PAGAR").isNull())
        return;
    auto t = consulta({QStringLiteral("SELECT data_baixa FROM vorta_fin.titulo_pagar"),
                       QStringLiteral(" WHERE sequencial_titulo_pagar = :chave")});
    t->param(u"chave").setValue(q.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    t->open();
    if (!t->isEmpty() && !t->field(u"data_baixa").isNull()) {
        ui::recusa(
            QStringLiteral("Este adiantamento não pode ser excluído, pois está vinculado a um Título a "
                           "Pagar Baixado(Liquidado).\rTitulo a Pagar Chave: ") +
                q.field(u"SEQUENCIAL_TITULO_PAGAR").asText(),
            ui::MsgType::Warning, QStringLiteral("Atenção"));
    }
}

// One button with two jobs, chosen by whether the selected advance has a title key, which is also
// what its hint shows.
void TAbaFinanceiro::SpeedButton7Click() {
    db::Query& a = *Q_Adiantamento;
    if (!a.isOpen() || a.isEmpty())
        return;
    if (!situacaoPermite())
        return;
    if (a.field(u"SEQUENCIAL_TITULO_PAGAR").isNull())
        GeraTitulo();
    else
        ModificaTitulo();
    // GeraTitulo writes the key straight to the table, so the open list does not know about it.
    // Reading it again shows the key and switches the hint.
    Ativa_Adiantamento();
}

void TAbaFinanceiro::GeraTitulo() {
    // Creates the payable title of the selected advance. It checks the user's right to the title
    // kind and the absence of a blocking settlement, fills a new title from the order and the
    // advance, lets the user finish it in the title window, and links it to the advance only if it
    // was really saved.
    db::Query& a = *Q_Adiantamento;
    db::Query& o = *d_.MainTable;
    const db::Value dono = o.field(u"ID_ENTIDADE_PROPRIETARIO").value();
    // An owner may have several supplier records; the lowest code is taken, so codes 40 and 12
    // give 12. With none, the 0 means the title starts without a supplier set from here.
    auto f = consulta({QStringLiteral("SELECT codigo_fornecedor, razao_social FROM vorta_mat.fornecedor"),
                       QStringLiteral(" WHERE id_entidade = :entidade ORDER BY codigo_fornecedor")});
    f->param(u"entidade").setValue(dono);
    f->open();
    const std::int64_t fornecedor = f->isEmpty() ? 0 : f->field(u"codigo_fornecedor").asInteger();

    auto permitida = consulta({QStringLiteral("SELECT 1 FROM vorta_fin.especie_titulo_usuario"),
                               QStringLiteral(" WHERE usuario = :usuario AND id_especie_titulo = :especie")});
    // The user name is trimmed and put in upper case before the comparison, so the permission rows
    // are matched by the upper-case name.
    permitida->param(u"usuario").setText(UsuarioAtual().trimmed().toUpper());
    permitida->param(u"especie").setValue(a.field(u"SEQUENCIAL_ESPECIE_TITULO").value());
    permitida->open();
    if (permitida->isEmpty()) {
        ui::messageDlg(
            QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"),
            ui::MsgType::Warning, ui::Ok);
        return;
    }
    // What would refuse linking the title is refused before the title exists.
    if (acertoComAdiantamento(o.field(u"Número Ordem Compra").value()))
        ui::recusa(MensagemAcerto);

    // A list that holds no title: the new one is the only row.
    const auto browser = AbreTituloChave(&d_, db::Value(std::int64_t{-1}));
    db::Query& t = *browser->Q_TituloPagar;
    browser->titulo = true;
    t.insert();
    // The key is already on the row right after the insert. It is copied now because it is what
    // identifies the title once the window has closed.
    const db::Value chave = t.field(u"SEQUENCIAL_TITULO_PAGAR").value();
    t.field(u"CODIGO_EMPRESA").setValue(o.field(u"Empresa").value());
    t.field(u"CODIGO_EMPRESA_LOCAL").setValue(a.field(u"codigo_empresa_local").value());
    if (fornecedor != 0) {
        t.field(u"CODIGO_FORNECEDOR").setInteger(fornecedor);
        t.field(u"Razao_Social_Fornecedor").setValue(f->field(u"razao_social").value());
    }
    t.field(u"DATA_EMISSAO").setDateTime(DataHoraServidor());
    // Original and current due dates both start at the advance's payment date.
    t.field(u"DATA_VENCIMENTO_ORIGINAL").setValue(a.field(u"Data Pagamento").value());
    t.field(u"DATA_VENCIMENTO").setValue(a.field(u"Data Pagamento").value());
    t.field(u"CODIGO_INDICE").setInteger(1);
    t.field(u"ORIGEM").setText(QStringLiteral("A"));
    t.field(u"VALOR").setValue(a.field(u"Valor").value());
    t.field(u"NUMERO_TITULO").setText(o.field(u"Número Ordem Compra").asText());
    t.field(u"NUMERO_TITULO_BANCO").setText(QStringLiteral("."));
    t.field(u"Codigo_Empenho").setValue(a.field(u"codigo_empenho").value());
    t.field(u"SEQUENCIAL_ESPECIE_TITULO").setValue(a.field(u"SEQUENCIAL_ESPECIE_TITULO").value());
    // With the approval parameter at 1 the title starts as 0, not approved; with another value it
    // starts as 1. The same parameter decides in Ativa_Adiantamento whether "AP" locks the
    // advances.
    t.field(u"COMPRA_GADO_APROVADA").setInteger(d_.parametro(u"APROVACAO_ORDEM_COMPRA") == 1 ? 0 : 1);
    // Description and code of the title kind are filled by hand for the new row; if the kind is
    // not found, both become null.
    auto e = consulta({QStringLiteral("SELECT descricao, codigo_especie FROM vorta_fin.especie_titulo"),
                       QStringLiteral(" WHERE sequencial_especie_titulo = :especie")});
    e->param(u"especie").setValue(a.field(u"SEQUENCIAL_ESPECIE_TITULO").value());
    e->open();
    t.field(u"Descricao_Especie_Titulo")
        .setValue(e->isEmpty() ? db::Value() : e->field(u"descricao").value());
    t.field(u"codigo_especie").setValue(e->isEmpty() ? db::Value() : e->field(u"codigo_especie").value());
    // The name is taken from the supplier code the title now holds, so the two agree, and a title
    // without a code has no name.
    t.field(u"Razao_Social_Fornecedor")
        .setValue(t.field(u"CODIGO_FORNECEDOR").isNull()
                      ? db::Value()
                      : BuscaValor(QStringLiteral("vorta_mat.fornecedor"), QStringLiteral("razao_social"),
                                   QStringLiteral("codigo_fornecedor"), QString(),
                                   t.field(u"CODIGO_FORNECEDOR").value()));

    // Only a title saved under the key drawn here belongs to the advance.
    auto salvo = consulta({QStringLiteral("SELECT 1 FROM vorta_fin.titulo_pagar"),
                           QStringLiteral(" WHERE sequencial_titulo_pagar = :chave")});
    // Run once before the window opens, to learn whether the key was already in the table. Without
    // this, an older row with the same key would look like a title the user had just saved.
    salvo->param(u"chave").setValue(chave);
    salvo->open();
    const bool existia = !salvo->isEmpty();

    browser->AbreNovoTituloAdiantamento();

    // Closing and opening runs the same query again with the key still set, now seeing what the
    // window saved.
    salvo->close();
    salvo->open();
    // The link is made only when the key was absent before and is present now. If the user gives
    // up, it is absent both times and the advance stays without a title; if it was there before,
    // the row is not this one.
    if (existia || salvo->isEmpty())
        return;
    // Writing the key back is not a change of the advance: no checks, no question.
    auto liga = consulta({QStringLiteral("UPDATE vorta_pec.adiantamento_compra_gado"),
                          QStringLiteral("   SET sequencial_titulo_pagar = :chave"),
                          QStringLiteral(" WHERE id_adiantamento_compra_gado = :id")});
    // The statement goes around Q_Adiantamento, so neither its before-post checks nor its
    // after-post registration run.
    liga->param(u"chave").setValue(chave);
    liga->param(u"id").setValue(a.field(u"id_adiantamento_compra_gado").value());
    liga->exec();
    auto af =
        consulta({QStringLiteral("SELECT id_adiantamento_fornecedor FROM vorta_fin.adiantamento_fornecedor"),
                  QStringLiteral(" WHERE sequencial_titulo_pagar = :chave")});
    af->param(u"chave").setValue(chave);
    af->open();
    // If a supplier advance refers to the new title, its id is written back to the title, so the
    // two rows point at each other. If there is none, the title is left as it is.
    if (!af->isEmpty()) {
        auto u = consulta({QStringLiteral("UPDATE vorta_fin.titulo_pagar "),
                           QStringLiteral("   SET id_adiantamento_fornecedor = :id_adiantamento_fornecedor "),
                           QStringLiteral(" WHERE sequencial_titulo_pagar = :sequencial_titulo_pagar ")});
        u->param(u"id_adiantamento_fornecedor").setValue(af->field(u"id_adiantamento_fornecedor").value());
        u->param(u"sequencial_titulo_pagar").setValue(chave);
        u->exec();
    }
}

void TAbaFinanceiro::ModificaTitulo() {
    // Opens the title window on the one title of the advance. A false result is reported to the
    // user as lacking the right to change it; no field of the advance is altered here.
    db::Query& a = *Q_Adiantamento;
    const auto browser = AbreTituloChave(&d_, a.field(u"SEQUENCIAL_TITULO_PAGAR").value());
    if (!browser->AbreTituloAdiantamento())
        ui::messageDlg(QStringLiteral("Usuário não possui direitos para alterar este vencimento !"),
                       ui::MsgType::Information, ui::Ok);
}

// Prints the receipt in a preview. The company is loaded both in the window's own query and in the
// report's, each for the order's company, before Prepara runs.
void TAbaFinanceiro::SpeedButton8Click() {
    d_.Q_Empresa->close();
    d_.Q_Empresa->param(u"CODIGO_EMPRESA").setValue(d_.MainTable->field(u"Empresa").value());
    d_.Q_Empresa->open();
    TF_RAdiantamentoRecibo recibo(d_);
    recibo.Q_Empresa->param(u"CODIGO_EMPRESA").setValue(d_.MainTable->field(u"Empresa").value());
    recibo.Q_Empresa->open();
    recibo.Prepara();
    // The preview lives on the stack and F_Preview points to it only during Execute. The guard
    // clears the pointer before the preview is destroyed, on an error too, so it does not dangle.
    // The receipt is declared earlier and thus outlives the preview that shows its report.
    TF_Preview preview(&d_);
    F_Preview = &preview;
    const auto libera = qScopeGuard([] { F_Preview = nullptr; });
    preview.Execute(*recibo.ppReport1);
}

// --- settlements -------------------------------------------------------------------

void TAbaFinanceiro::btnAcertoClick() {
    // Lot and price rows still being edited are posted and applied before the settlement opens, so
    // that it does not start while those changes exist only in this window. Queries that are
    // closed or not being edited are left alone.
    for (db::Query* q : {d_.lotes().Q_LoteAbate, d_.lotes().Q_LoteAbatePreco})
        if (q->isOpen() && q->isEditing()) {
            q->post();
            q->applyUpdates();
        }
    F_Acerto = new TF_Acerto(nullptr);
    // The settlement window has no parent, so this pointer is its owner and destroys it when the
    // method ends. The order number must be set before the window runs, as it tells it which order
    // to settle.
    std::unique_ptr<TF_Acerto> acerto(F_Acerto);
    acerto->FIdOrdemCompraGado = d_.MainTable->field(u"Número Ordem Compra").asInteger();
    ui::execModal(*acerto);
}

// --- layout -------------------------------------------------------------------------

// The advances' and payee accounts' tabs: their lists, buttons and totals.
void TAbaFinanceiro::CriaFinanceiro() {
    CriaAdiantamentos();
    CriaContasBancarias();
}

// "Adiantamentos"
void TAbaFinanceiro::CriaAdiantamentos() {
    // Queries come before the layout because the grid and the totals are bound to data sources
    // that criaConsultasAdiantamento creates. The grid and the receipt button are made first and
    // are placed by montaAdiantamentos.
    ui::TabSheet* TabSheet5 = d_.TabSheet5;
    DBGrid15 = nome(new ui::DBGrid(TabSheet5), "DBGrid15");
    SpeedButton8 = botao(TabSheet5, "SpeedButton8", QStringLiteral("Imprimir Recibo"),
                         QStringLiteral("Imprimir Recibo"));
    criaConsultasAdiantamento();
    montaAdiantamentos();
}

// The order's advances, written through their own statements, and their totals.
void TAbaFinanceiro::criaConsultasAdiantamento() {
    // The quoted aliases are the field names used throughout this class and in the update
    // statements, so renaming one means changing both. The outer joins keep an advance in the list
    // when its bank, ledger account or company has no match, and the key breaks ties between equal
    // payment dates.
    Q_Adiantamento = consulta(
        this, "Q_Adiantamento",
        {"SELECT a.data_pagamento \"Data Pagamento\", a.valor \"Valor\", a.tipo \"Tipo\",",
         "       a.favorecido \"Favorecido\", a.codigo_banco \"Banco\", a.agencia \"Agência\",",
         "       a.conta_corrente \"Conta Corrente\", b.nome \"Nome Banco\",",
         "       CASE WHEN a.deduz_acerto_final = 0 THEN 'Não' ELSE 'Sim' END \"Deduzir\",",
         "       a.deduz_acerto_final, a.id_adiantamento_compra_gado, a.id_ordem_compra_gado,",
         "       a.sequencial_especie_titulo, a.codigo_empenho, a.codigo_empresa_local, a.digito_agencia,",
         "       a.digito_conta_corrente, a.tipo_conta, a.cnpj_cpf_favorecido, a.tipo_pessoa_favorecido,",
         "       a.sequencial_titulo_pagar, e.descricao descricao_empenho, emp.razao_social "
         "razao_social_empresa",
         "  FROM vorta_pec.adiantamento_compra_gado a",
         "  LEFT JOIN vorta_fin.banco b ON b.codigo_banco = a.codigo_banco",
         "  LEFT JOIN vorta_ger.empenho e ON e.codigo_empenho = a.codigo_empenho",
         "  LEFT JOIN vorta_fis.empresa emp ON emp.codigo_empresa = a.codigo_empresa_local",
         " WHERE a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
         " ORDER BY a.data_pagamento, a.id_adiantamento_compra_gado"});
    // The list joins several tables, so the statements that write it are given explicitly and
    // touch only the advance's own table. Joined names such as the bank's are left out.
    UpdateAdiantamento = new db::UpdateSql(this);
    db::checkRowChanges(*UpdateAdiantamento);
    UpdateAdiantamento->setObjectName(QStringLiteral("UpdateAdiantamento"));
    // The title key is not among the inserted columns, so a new advance starts without one.
    // GeraTitulo writes it later, and the modify statement carries it along on later changes.
    linhas(
        UpdateAdiantamento->insertSql(),
        {"INSERT INTO vorta_pec.adiantamento_compra_gado (data_pagamento, valor, tipo, favorecido, "
         "codigo_banco,",
         "  agencia, conta_corrente, deduz_acerto_final, id_adiantamento_compra_gado, id_ordem_compra_gado,",
         "  sequencial_especie_titulo, codigo_empenho, codigo_empresa_local, digito_agencia,",
         "  digito_conta_corrente, tipo_conta, cnpj_cpf_favorecido, tipo_pessoa_favorecido)",
         "VALUES (:\"Data Pagamento\", :\"Valor\", :\"Tipo\", :\"Favorecido\", :\"Banco\", :\"Agência\",",
         "  :\"Conta Corrente\", :deduz_acerto_final, :id_adiantamento_compra_gado, :id_ordem_compra_gado,",
         "  :sequencial_especie_titulo, :codigo_empenho, :codigo_empresa_local, :digito_agencia,",
         "  :digito_conta_corrente, :tipo_conta, :cnpj_cpf_favorecido, :tipo_pessoa_favorecido)"});
    // The account type is stored on a change as well.
    linhas(
        UpdateAdiantamento->modifySql(),
        {"UPDATE vorta_pec.adiantamento_compra_gado",
         "   SET data_pagamento = :\"Data Pagamento\", valor = :\"Valor\", tipo = :\"Tipo\",",
         "       favorecido = :\"Favorecido\", codigo_banco = :\"Banco\", agencia = :\"Agência\",",
         "       digito_agencia = :digito_agencia, conta_corrente = :\"Conta Corrente\",",
         "       digito_conta_corrente = :digito_conta_corrente, deduz_acerto_final = :deduz_acerto_final,",
         "       sequencial_especie_titulo = :sequencial_especie_titulo, codigo_empenho = :codigo_empenho,",
         "       sequencial_titulo_pagar = :sequencial_titulo_pagar,",
         "       codigo_empresa_local = :codigo_empresa_local, cnpj_cpf_favorecido = :cnpj_cpf_favorecido,",
         "       tipo_pessoa_favorecido = :tipo_pessoa_favorecido, tipo_conta = :tipo_conta",
         " WHERE id_adiantamento_compra_gado = :OLD_id_adiantamento_compra_gado"});
    // The OLD_ prefix stands for the key as it was read, so the row is found by its stored key.
    linhas(UpdateAdiantamento->deleteSql(),
           {"DELETE FROM vorta_pec.adiantamento_compra_gado",
            " WHERE id_adiantamento_compra_gado = :OLD_id_adiantamento_compra_gado"});
    // With cached updates a post changes only the rows in memory; the statements above run when
    // the updates are applied.
    Q_Adiantamento->setCachedUpdates(true);
    Q_Adiantamento->setUpdateObject(UpdateAdiantamento);
    DS_Adiantamento = new db::DataSource(Q_Adiantamento, this);
    DS_Adiantamento->setObjectName(QStringLiteral("DS_Adiantamento"));

    // The CASE has no ELSE, so an advance that is not deducted yields null, which sum ignores.
    // Advances of 1000 deducted and 300 not deducted give 1300 and 1000. For an order without
    // advances both sums are null, not zero.
    Q_Total_Adiantamento = consulta(
        this, "Q_Total_Adiantamento",
        {"SELECT sum(valor) \"Valor Total\",",
         "       sum(CASE WHEN deduz_acerto_final = 1 THEN valor END) \"TOTAL SIM\"",
         "  FROM vorta_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"});
    DS_Total_Adiantamento = new db::DataSource(Q_Total_Adiantamento, this);
}

// The advances' list, its buttons and the totals under it.
void TAbaFinanceiro::montaAdiantamentos() {
    ui::TabSheet* TabSheet5 = d_.TabSheet5;
    // The grid is read-only: rows are added, changed and removed through the buttons and their
    // dialog, where the checks can point at a field.
    DBGrid15->setDataSource(DS_Adiantamento);
    DBGrid15->setReadOnly(true);
    DBGrid15->setColumns(
        {{.fieldName = QStringLiteral("Data Pagamento"),
          .caption = QStringLiteral("Data"),
          .width = larguraComTitulo(QStringLiteral("Data"), 80)},
         {.fieldName = QStringLiteral("Tipo"), .width = larguraComTitulo(QStringLiteral("Tipo"), 100)},
         {.fieldName = QStringLiteral("Favorecido"),
          .width = larguraComTitulo(QStringLiteral("Favorecido"), 180)},
         {.fieldName = QStringLiteral("Banco"), .width = larguraComTitulo(QStringLiteral("Banco"), 50)},
         {.fieldName = QStringLiteral("Agência"), .width = larguraComTitulo(QStringLiteral("Agência"), 60)},
         {.fieldName = QStringLiteral("Conta Corrente"),
          .width = larguraComTitulo(QStringLiteral("Conta Corrente"), 90)},
         {.fieldName = QStringLiteral("Valor"), .width = larguraComTitulo(QStringLiteral("Valor"), 90)},
         {.fieldName = QStringLiteral("Deduzir"), .width = larguraComTitulo(QStringLiteral("Deduzir"), 60)},
         {.fieldName = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = QStringLiteral("Chave")}});
    SpeedButton18 = botao(TabSheet5, "SpeedButton18", QStringLiteral("Incluir"),
                          QStringLiteral("Inclui Adiantamento na Ordem de Compra"));
    SpeedButton19 = botao(TabSheet5, "SpeedButton19", QStringLiteral("Alterar"),
                          QStringLiteral("Altera Adiantamento da Ordem de Compra"));
    SpeedButton20 = botao(TabSheet5, "SpeedButton20", QStringLiteral("Excluir"),
                          QStringLiteral("Exclui Adiantamento da Ordem de Compra"));
    // The hint given here is only the starting one; it changes with the selected advance.
    SpeedButton7 = botao(TabSheet5, "SpeedButton7", QStringLiteral("Título"), QStringLiteral("Gera Título"));
    auto* valorTotal = new ui::Label(QStringLiteral("Valor Total"), TabSheet5);
    valorTotal->setObjectName(QStringLiteral("lblValorTotal"));
    DBTextValorTotal = new ui::DBText(TabSheet5);
    DBTextValorTotal->setObjectName(QStringLiteral("DBTextValorTotal"));
    // Both totals read the single row of the sums query, so reopening that query is enough to
    // update them.
    DBTextValorTotal->setDataSource(DS_Total_Adiantamento);
    DBTextValorTotal->setDataField(QStringLiteral("Valor Total"));
    auto* deducao = new ui::Label(QStringLiteral("Dedução no Acerto"), TabSheet5);
    deducao->setObjectName(QStringLiteral("lblDeducao"));
    DBTextDeducao = new ui::DBText(TabSheet5);
    DBTextDeducao->setObjectName(QStringLiteral("DBTextDeducao"));
    DBTextDeducao->setDataSource(DS_Total_Adiantamento);
    DBTextDeducao->setDataField(QStringLiteral("TOTAL SIM"));
    // The list orders the buttons as they are placed: receipt first, then include, change, delete
    // and title.
    QGridLayout* adiantamentos = gradeEBotoes(
        TabSheet5, DBGrid15,
        colunaDeBotoes({SpeedButton8, SpeedButton18, SpeedButton19, SpeedButton20, SpeedButton7}));
    auto* totais = new QHBoxLayout;
    // The casts give all the elements one type; a braced list of different pointer types would not
    // compile in a range for.
    for (QWidget* w : {static_cast<QWidget*>(valorTotal), static_cast<QWidget*>(DBTextValorTotal),
                       static_cast<QWidget*>(deducao), static_cast<QWidget*>(DBTextDeducao)}) {
        totais->addWidget(w);
        // The wider gap after the first amount separates the two label and value pairs.
        if (w == DBTextValorTotal)
            totais->addSpacing(24);
    }
    DBTextValorTotal->setMinimumWidth(120);
    DBTextDeducao->setMinimumWidth(120);
    totais->addStretch(1);
    // Row 1, column 0 puts the totals under the grid, beside the lower end of the button column's
    // side.
    adiantamentos->addLayout(totais, 1, 0);
}

// "Contas Bancárias"
void TAbaFinanceiro::CriaContasBancarias() {
    ui::TabSheet* tabContaBancaria = d_.tabContaBancaria;
    // A line holds just a link, so what the grid shows comes from the account register, and the
    // payee's name from the entity that owns the account. Those joins are inner: a line needs its
    // account and entity to appear. The bank is an outer join, so an account with an unknown bank
    // is still listed. Lines appear in the order of their keys.
    Q_AcertoContasBancarias = consulta(
        this, "Q_AcertoContasBancarias",
        {"SELECT a.id_acerto_conta_bancaria, a.id_ordem_compra_gado, a.id_conta_corrente_entidade,",
         "       c.codigo_banco, b.nome descricao, c.agencia, c.digito_agencia, c.conta, c.digito_conta,",
         "       CASE WHEN c.tipo_conta = 1 THEN 'Corrente' ELSE 'Poupança' END desc_tipo_conta,",
         "       c.tipo_conta, c.tipo, c.tipo_pessoa_favorecido, c.cnpj_cpf_favorecido, e.nome favorecido",
         "  FROM vorta_pec.acerto_conta_bancaria a",
         "  JOIN vorta_fin.conta_corrente_entidade c ON c.id_conta_corrente_entidade = "
         "a.id_conta_corrente_entidade",
         "  LEFT JOIN vorta_fin.banco b ON b.codigo_banco = c.codigo_banco",
         "  JOIN vorta_ven.entidade e ON e.id_entidade = c.id_entidade",
         " WHERE a.id_ordem_compra_gado = :id_ordem_compra_gado", " ORDER BY a.id_acerto_conta_bancaria"});
    UpdateAcertoContasBancarias = new db::UpdateSql(this);
    db::checkRowChanges(*UpdateAcertoContasBancarias);
    // Only the link is written. Bank, branch, account and payee typed on the row go to the
    // register in the before-post handler, which also supplies the account id used here.
    linhas(UpdateAcertoContasBancarias->insertSql(),
           {"INSERT INTO vorta_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado,",
            "  id_conta_corrente_entidade)",
            "VALUES (:id_acerto_conta_bancaria, :id_ordem_compra_gado, :id_conta_corrente_entidade)"});
    linhas(UpdateAcertoContasBancarias->modifySql(),
           {"UPDATE vorta_pec.acerto_conta_bancaria",
            "   SET id_acerto_conta_bancaria = :id_acerto_conta_bancaria,",
            "       id_ordem_compra_gado = :id_ordem_compra_gado,",
            "       id_conta_corrente_entidade = :id_conta_corrente_entidade",
            " WHERE id_acerto_conta_bancaria = :OLD_id_acerto_conta_bancaria"});
    linhas(UpdateAcertoContasBancarias->deleteSql(),
           {"DELETE FROM vorta_pec.acerto_conta_bancaria",
            " WHERE id_acerto_conta_bancaria = :OLD_id_acerto_conta_bancaria"});
    // As with the advances, a change reaches the table only when the updates are applied;
    // btn_ExcluiContaBancariaClick does this itself for a deletion.
    Q_AcertoContasBancarias->setCachedUpdates(true);
    Q_AcertoContasBancarias->setUpdateObject(UpdateAcertoContasBancarias);
    DS_AcertoContasBancarias = new db::DataSource(Q_AcertoContasBancarias, this);
    DS_AcertoContasBancarias->setObjectName(QStringLiteral("DS_AcertoContasBancarias"));
    btn_NovoContaBancaria = botao(tabContaBancaria, "btn_NovoContaBancaria", QStringLiteral("Incluir"),
                                  QStringLiteral("Inclui Conta Bancária na Ordem de Compra"));
    btn_ExcluiContaBancaria = botao(tabContaBancaria, "btn_ExcluiContaBancaria", QStringLiteral("Excluir"),
                                    QStringLiteral("Exclui Conta Bancária da Ordem de Compra"));
    grdContaBancaria = new ui::DBGrid(tabContaBancaria);
    grdContaBancaria->setObjectName(QStringLiteral("grdContaBancaria"));
    gradeEBotoes(tabContaBancaria, grdContaBancaria,
                 colunaDeBotoes({btn_NovoContaBancaria, btn_ExcluiContaBancaria}));
    grdContaBancaria->setDataSource(DS_AcertoContasBancarias);
    // Accounts enter through the dialog and leave through the delete button, so the grid itself
    // takes no typing.
    grdContaBancaria->setReadOnly(true);
    // The account type is shown by its text column, not by the number the row stores, and the
    // bank's name appears under the alias descricao.
    grdContaBancaria->setColumns({{.fieldName = QStringLiteral("codigo_banco"),
                                   .caption = QStringLiteral("Banco"),
                                   .width = larguraComTitulo(QStringLiteral("Banco"), 50)},
                                  {.fieldName = QStringLiteral("descricao"),
                                   .caption = QStringLiteral("Descrição"),
                                   .width = larguraComTitulo(QStringLiteral("Descrição"), 180)},
                                  {.fieldName = QStringLiteral("agencia"),
                                   .caption = QStringLiteral("Agência"),
                                   .width = larguraComTitulo(QStringLiteral("Agência"), 60)},
                                  {.fieldName = QStringLiteral("digito_agencia"),
                                   .caption = QStringLiteral("DV"),
                                   .width = larguraComTitulo(QStringLiteral("DV"), 30)},
                                  {.fieldName = QStringLiteral("conta"),
                                   .caption = QStringLiteral("Conta"),
                                   .width = larguraComTitulo(QStringLiteral("Conta"), 90)},
                                  {.fieldName = QStringLiteral("desc_tipo_conta"),
                                   .caption = QStringLiteral("Tipo"),
                                   .width = larguraComTitulo(QStringLiteral("Tipo"), 80)},
                                  {.fieldName = QStringLiteral("favorecido"),
                                   .caption = QStringLiteral("Favorecido"),
                                   .width = larguraComTitulo(QStringLiteral("Favorecido"), 200)},
                                  {.fieldName = QStringLiteral("cnpj_cpf_favorecido"),
                                   .caption = QStringLiteral("CNPJ/CPF"),
                                   .width = larguraComTitulo(QStringLiteral("CNPJ/CPF"), 130)}});
}
