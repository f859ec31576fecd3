// The order detail form's money side: the payee accounts of the settlement,
// the advances with their payable titles, and the settlements.
#include "U_OrdemCompraDetalhe.h"

#include "ConsultaOrdemCompra.h"
#include "Favorecido.h"
#include "U_OrdemCompraContaFavorecido.h"
#include "U_OrdemCompraRegistro.h"
#include "U_OrdemCompraRegras.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "runtime/U_VORTA.h"

#include <memory>

namespace {

// Binds the program tag once, so the statements built in this file carry the same one and the
// callers pass SQL text alone.
std::unique_ptr<db::Query> consulta(std::initializer_list<QString> linhas) {
    return ordemcompra::consulta(QStringLiteral("/*PRG# 3362*/"), linhas);
}

// True for an edited row as well as for a new one, so a caller can ask whether a row is still
// waiting to be posted or cancelled.
bool editando(const db::Query& q) {
    return q.state() == db::Query::State::Edit || q.state() == db::Query::State::Insert;
}

// Text made of blanks counts as empty: "   " is refused in the same way as null.
bool vazio(const db::Field& f) {
    return f.isNull() || f.asText().trimmed().isEmpty();
}

} // namespace

// Must run before the first insert: the after-insert handler gives a new row its key and order
// number, and the before-post handler ties it to a registered account. Rows posted without these
// handlers would miss both.
void TF_OrdemCompraDetalhe::LigaFinanceiro() {
    btn_NovoContaBancaria->onClick = [this] { btn_NovoContaBancariaClick(); };
    btn_ExcluiContaBancaria->onClick = [this] { btn_ExcluiContaBancariaClick(); };
    Q_AcertoContasBancarias->afterInsert = [this](db::Query&) { Q_AcertoContasBancariasAfterInsert(); };
    Q_AcertoContasBancarias->beforePost = [this](db::Query&) { Q_AcertoContasBancariasBeforePost(); };
}

// The check is optional: while none is set, the change is allowed. When one is set it is asked
// with false, so that a receipt alone does not block the change.
bool TF_OrdemCompraDetalhe::situacaoPermite() {
    return !VerificaSituacao || VerificaSituacao(false);
}

// --- payee accounts ----------------------------------------------------------------

bool TF_OrdemCompraDetalhe::ValidaContaFavorecido(const db::Value& CodEntidade, const db::Value& Banco,
                                                  const QString& Agencia, const QString& Conta) {
    return favorecido::ContaAtiva(CodEntidade, Banco, Agencia, Conta);
}

// Closes before setting the parameter, so the reopened rows belong to the order now current and
// show what is stored, not what was left in memory.
void TF_OrdemCompraDetalhe::AbreContasBancarias() {
    Q_AcertoContasBancarias->close();
    Q_AcertoContasBancarias->param(u"id_ordem_compra_gado")
        .setValue(MainTable->field(u"Número Ordem Compra").value());
    Q_AcertoContasBancarias->open();
}

// Loads the accounts before switching the buttons on, so the delete button acts on rows of the
// current order.
void TF_OrdemCompraDetalhe::HabilitaContasBancarias() {
    AbreContasBancarias();
    btn_NovoContaBancaria->setEnabled(true);
    btn_ExcluiContaBancaria->setEnabled(true);
}

void TF_OrdemCompraDetalhe::Q_AcertoContasBancariasAfterInsert() {
    db::Query& q = *Q_AcertoContasBancarias;
    db::Query& o = *MainTable;
    // The key is drawn at insert and not at post, because the duplicate check before the post
    // needs it to leave this very row out.
    q.field(u"id_acerto_conta_bancaria")
        .setInteger(ProximoSequencial(QStringLiteral("VORTA_PEC.SQ_acerto_conta_bancaria")));
    q.field(u"id_ordem_compra_gado").setValue(o.field(u"Número Ordem Compra").value());
    q.field(u"Favorecido").setValue(o.field(u"PECUARISTA").value());
    // The tax number is looked up by the code of the order's cattle supplier, while the name above
    // comes straight from the order row.
    q.field(u"CNPJ_CPF_FAVORECIDO")
        .setValue(BuscaValor(QStringLiteral("vorta_ven.entidade"), QStringLiteral("cpf_cnpj"),
                             QStringLiteral("codigo_entidade"), QString(),
                             o.field(u"Código Pecuarista").value()));
    // Starting values only: the before-post handler copies whatever the row holds by then to the
    // account register.
    q.field(u"TIPO_CONTA").setInteger(1);
    q.field(u"TIPO_PESSOA_FAVORECIDO").setText(QStringLiteral("J"));
}

// Runs in a fixed order: the four refusals come before the first write, then the account is found
// or created, linked to the row and checked for a duplicate, and last the supplier and the person
// type are updated. The checks rely on recusa not returning.
void TF_OrdemCompraDetalhe::Q_AcertoContasBancariasBeforePost() {
    db::Query& q = *Q_AcertoContasBancarias;
    const db::Value dono = MainTable->field(u"ID_ENTIDADE_PROPRIETARIO").value();
    // Testing the bank's name instead of its code catches a missing code and an unknown one with
    // the same check.
    if (favorecido::NomeBanco(q.field(u"CODIGO_BANCO").value()).isNull())
        ordemcompra::recusa(QStringLiteral("ATENÇÃO: Banco Inexistente ou não informado! "));
    if (vazio(q.field(u"Favorecido")))
        ordemcompra::recusa(QStringLiteral("ATENÇÃO: Nome do Favorecido não informado! "));
    if (vazio(q.field(u"agencia")))
        ordemcompra::recusa(QStringLiteral("ATENÇÃO: Agência do Favorecido não informada! "));
    if (vazio(q.field(u"conta")))
        ordemcompra::recusa(QStringLiteral("ATENÇÃO: Conta Corrente do Favorecido não informada! "));

    // The account is searched by owner, bank, account and branch; the check digits take no part. A
    // result above zero is the id of a registered account, anything else leads to a new one.
    std::int64_t conta = favorecido::ContaRegistro(dono, q.field(u"CODIGO_BANCO").value(),
                                                   q.field(u"conta").value(), q.field(u"agencia").value());
    if (conta > 0) {
        // A registered account takes over the tax number only when the row has one, so a blank
        // here does not erase the stored number.
        if (!vazio(q.field(u"CNPJ_CPF_FAVORECIDO"))) {
            auto u = consulta({QStringLiteral("UPDATE vorta_fin.conta_corrente_entidade"),
                               QStringLiteral("   SET cnpj_cpf_favorecido = :cnpj"),
                               QStringLiteral(" WHERE id_conta_corrente_entidade = :conta")});
            u->param(u"cnpj").setValue(q.field(u"CNPJ_CPF_FAVORECIDO").value());
            u->param(u"conta").setInteger(conta);
            u->exec();
        }
    } else {
        // The id is drawn first because it is needed twice: as the key of the new account and as
        // the link written into the order's row below.
        conta = ProximoSequencial(QStringLiteral("VORTA_FIN.SQ_CONTA_CORRENTE_ENTIDADE"));
        auto i = consulta(
            {QStringLiteral(
                 "INSERT INTO vorta_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco,"),
             QStringLiteral(
                 "  id_entidade, conta, agencia, nome, ativa, cnpj_cpf_favorecido, tipo_pessoa_favorecido,"),
             QStringLiteral("  digito_agencia, digito_conta, tipo_conta)"),
             QStringLiteral(
                 "VALUES (:id, :banco, :entidade, :conta, :agencia, :nome, 1, :cnpj, :tipo_pessoa,"),
             QStringLiteral("  :digito_agencia, :digito_conta, :tipo_conta)")});
        i->param(u"id").setInteger(conta);
        i->param(u"banco").setValue(q.field(u"CODIGO_BANCO").value());
        i->param(u"entidade").setValue(dono);
        i->param(u"conta").setText(q.field(u"conta").asText());
        i->param(u"agencia").setText(q.field(u"agencia").asText());
        i->param(u"nome").setText(q.field(u"Favorecido").asText());
        i->param(u"cnpj").setText(q.field(u"CNPJ_CPF_FAVORECIDO").asText());
        i->param(u"tipo_pessoa").setText(q.field(u"TIPO_PESSOA_FAVORECIDO").asText());
        i->param(u"digito_agencia").setText(q.field(u"digito_agencia").asText());
        i->param(u"digito_conta").setText(q.field(u"digito_conta").asText());
        i->param(u"tipo_conta").setValue(q.field(u"TIPO_CONTA").value());
        i->exec();
    }
    // Set while the row is still being posted, so the link is stored together with it.
    q.field(u"id_conta_corrente_entidade").setInteger(conta);

    // One account once per order.
    auto dup = consulta(
        {QStringLiteral("SELECT 1 FROM vorta_pec.acerto_conta_bancaria"),
         QStringLiteral(" WHERE id_ordem_compra_gado = :ordem AND id_conta_corrente_entidade = :conta"),
         QStringLiteral("   AND id_acerto_conta_bancaria <> :linha")});
    dup->param(u"ordem").setValue(q.field(u"id_ordem_compra_gado").value());
    dup->param(u"conta").setInteger(conta);
    // The row's own key is left out so that posting it again is no duplicate. With row 12 on
    // account 40, posting row 12 finds nothing, while a new row 13 with account 40 finds row 12
    // and is refused.
    dup->param(u"linha").setValue(q.field(u"id_acerto_conta_bancaria").value());
    dup->open();
    if (!dup->isEmpty())
        ordemcompra::recusa(
            QStringLiteral("ATENÇÃO: Esta Conta Corrente já está vinculada a esta Ordem de Compra! "));

    // The account becomes the supplier's own, when the owner is a supplier.
    auto f = consulta(
        {QStringLiteral("UPDATE vorta_mat.fornecedor"),
         QStringLiteral("   SET codigo_banco = :banco, conta_corrente_fornecedor = :conta,"),
         QStringLiteral(
             "       codigo_agencia = CAST(:agencia AS numeric), digito_conta_corrente = :digito_conta,"),
         QStringLiteral("       digito_agencia = :digito_agencia, tipo_conta = :tipo_conta"),
         QStringLiteral(" WHERE id_entidade = :entidade")});
    f->param(u"banco").setValue(q.field(u"CODIGO_BANCO").value());
    f->param(u"conta").setText(q.field(u"conta").asText());
    // The branch goes in as text and the statement casts it to numeric, so a value such as "12A"
    // makes the database raise an error and the post fails.
    f->param(u"agencia").setText(q.field(u"agencia").asText());
    f->param(u"digito_conta").setText(q.field(u"digito_conta").asText());
    f->param(u"digito_agencia").setText(q.field(u"digito_agencia").asText());
    f->param(u"tipo_conta").setText(q.field(u"TIPO_CONTA").asText());
    f->param(u"entidade").setValue(dono);
    f->exec();

    // Runs for a found account as well as for a new one: the update of a found account above sets
    // the tax number only, so its person type is brought up to date here.
    favorecido::GravaTipoPessoa(conta, q.field(u"TIPO_PESSOA_FAVORECIDO").asText());
}

void TF_OrdemCompraDetalhe::btn_NovoContaBancariaClick() {
    if (!btn_NovoContaBancaria->isEnabled())
        return;
    db::Query& q = *Q_AcertoContasBancarias;
    if (!q.isOpen())
        AbreContasBancarias();
    // A row already being edited is reused; otherwise the insert fires the handler that fills in
    // the defaults before the dialog shows them.
    if (!editando(q))
        q.insert();
    try {
        // The global pointer is valid only while the dialog runs. The unique_ptr owns the form,
        // and the pointer is cleared before the form is destroyed on the normal path, or in the
        // handler after an exception.
        F_OrdemCompraContaFavorecido = new TF_OrdemCompraContaFavorecido(*this);
        std::unique_ptr<TF_OrdemCompraContaFavorecido> dialogo(F_OrdemCompraContaFavorecido);
        ui::execModal(*dialogo);
        F_OrdemCompraContaFavorecido = nullptr;
    } catch (...) {
        F_OrdemCompraContaFavorecido = nullptr;
        // The same clean-up as on the normal path, done before rethrowing, so an error leaves no
        // half-filled row behind in the grid.
        if (editando(q))
            q.cancel();
        AbreContasBancarias();
        throw;
    }
    // A row still in edit here was not posted by the dialog, so it is dropped; the reload then
    // shows the stored accounts.
    if (editando(q))
        q.cancel();
    AbreContasBancarias();
}

void TF_OrdemCompraDetalhe::btn_ExcluiContaBancariaClick() {
    db::Query& q = *Q_AcertoContasBancarias;
    if (!q.isOpen() || q.isEmpty())
        return;
    if (ui::messageDlg(
            QStringLiteral("Deseja reamlmente excluir a conta bancária do favorecido selecionada?"),
            ui::MsgType::Confirmation, ui::Yes | ui::No) != ui::mrYes)
        return;
    // The deletion is first made in the local rows, then sent to the database, and last cleared
    // from the pending changes; the order of the three calls matters.
    q.deleteRecord();
    q.applyUpdates();
    q.commitUpdates();
}

// --- advances ----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::Ativa_Adiantamento() {
    // Read once and given to both queries, so that the list and its totals speak of the same
    // order.
    const db::Value ordem = MainTable->field(u"Número Ordem Compra").value();
    for (db::Query* q : {Q_Adiantamento, Q_Total_Adiantamento}) {
        q->close();
        q->param(u"ID_ORDEM_COMPRA_GADO").setValue(ordem);
        q->open();
    }
    Q_Adiantamento->fieldOptions(u"Valor").displayFormat = QStringLiteral("##,###,##0.00");
    for (const char16_t* total : {u"Valor Total", u"TOTAL SIM"})
        Q_Total_Adiantamento->fieldOptions(total).displayFormat = QStringLiteral("##,###,##0.00");
    const QString situacao = MainTable->field(u"Situação").asText();
    // An approved order ("AP") locks the advances only when the parameter is 1, while "RE" and
    // "CA" lock them whatever it says. With the parameter at 0, "AP" leaves the three buttons on
    // and "RE" turns them off.
    const bool bloqueada = (parametro(u"APROVACAO_ORDEM_COMPRA") == 1 && situacao == QLatin1String("AP")) ||
                           situacao == QLatin1String("RE") || situacao == QLatin1String("CA");
    for (ui::SpeedButton* b : {SpeedButton18, SpeedButton19, SpeedButton20})
        b->setEnabled(!bloqueada);
    const bool temLinha = !Q_Adiantamento->isEmpty();
    SpeedButton7->setEnabled(temLinha);
    SpeedButton8->setEnabled(temLinha);
    // The row test comes first so the title field is not read from an empty set. The hint
    // describes the row current at this opening: one with a title number offers to modify it, one
    // without offers to create it.
    SpeedButton7->setToolTip(temLinha && !Q_Adiantamento->field(u"SEQUENCIAL_TITULO_PAGAR").isNull()
                                 ? QStringLiteral("Modifica Título")
                                 : QStringLiteral("Gera Título"));
}
