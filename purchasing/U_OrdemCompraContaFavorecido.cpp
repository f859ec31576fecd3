/*
 * Edits one bank account line of an order, working directly on the row of the dataset behind the
 * detail's fonteContasBancarias. Picking a bank or a registered account puts that row into edit
 * and copies the choice into it. Saving first refuses an inactive account, then posts the row,
 * applies it and calls OnCommit inside one transaction. Closing cancels a row still in edit, so a
 * save has to end the edit before it closes the dialog.
 */
#include "U_OrdemCompraContaFavorecido.h"

#include "ConsultaOrdemCompra.h"
#include "Favorecido.h"
#include "ordem/OrdemCompraAtual.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA_Controles.h"

#include <QKeyEvent>

ui::FormPointer<TF_OrdemCompraContaFavorecido> F_OrdemCompraContaFavorecido;

namespace {} // namespace

TF_OrdemCompraContaFavorecido::TF_OrdemCompraContaFavorecido(OrdemCompraAtual& detalhe)
    : TCF_OrdemCompraContaFavorecido(detalhe.janela(), &detalhe.fonteContasBancarias()), detalhe_(detalhe) {
    setKeyPreview(true);
    // Calling an empty std::function throws, so both callbacks start as no-ops and are called
    // without a test. Whoever replaces them must assign something callable.
    OnCommit = [](int) {};
    OnCancel = [] {};
    FirstTabField = DBEdit1;
    B_Grava->onClick = [this] { B_GravaClick(); };
    B_Sair->onClick = [this] { B_SairClick(); };
    SpeedButton12->onClick = [this] { SpeedButton12Click(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    DBEdit3->onExit = [this] { DBEdit3Exit(); };
    DBEdit3->onSearch = [this] { SpeedButton12Click(); };
    rdgTipoFavorecido->onClick = [this] { rdgTipoFavorecidoClick(); };
}

// Looked up at each call instead of being kept, so it follows the data source. The source must
// have a dataset attached, because the pointer is dereferenced untested.
db::Query& TF_OrdemCompraContaFavorecido::linha() const {
    return *detalhe_.fonteContasBancarias().dataSet();
}

void TF_OrdemCompraContaFavorecido::FormShow() {
    ReorganizaBarraFerramentas(ToolBar1);
    rdgTipoFavorecidoClick();
    if (FirstTabField && FirstTabField->isEnabled())
        FirstTabField->setFocus();
}

void TF_OrdemCompraContaFavorecido::rdgTipoFavorecidoClick() {
    // A closed dataset has no person type to read, so the mask is then asked for with an empty
    // one.
    db::Query& q = linha();
    favorecido::AplicaMascara(lblCnpjCpf, DBEdit8,
                              q.isOpen() ? q.field(u"TIPO_PESSOA_FAVORECIDO").asText() : QString());
}

void TF_OrdemCompraContaFavorecido::DBEdit3Exit() {
    favorecido::SaiBanco(linha(), QStringLiteral("CODIGO_BANCO"), QStringLiteral("DESCRICAO"));
}

void TF_OrdemCompraContaFavorecido::SpeedButton12Click() {
    const db::Value banco = detalhe_.Pesquisa(pedidoLista(favorecido::SqlBancos()));
    // Null means nothing was picked; leaving here keeps the row out of edit state.
    if (banco.isNull())
        return;
    db::Query& q = linha();
    if (!q.isEditing())
        q.edit();
    q.field(u"CODIGO_BANCO").setValue(banco);
    // Setting the field from code does not leave the control, so the exit step that works on the
    // bank code and DESCRICAO is run by hand.
    DBEdit3Exit();
}

void TF_OrdemCompraContaFavorecido::SpeedButton3Click() {
    const db::Value dono = detalhe_.ordem().field(u"ID_ENTIDADE_PROPRIETARIO").value();
    // The same SQL serves twice: as the pick list, then wrapped as a subquery to fetch the picked
    // row. Picking 3 runs SELECT x.* FROM (...) x WHERE x."Seq" = 3, so SqlContas must give a
    // "Seq" column that numbers the rows alike in both runs.
    const QString sql = favorecido::SqlContas(dono, true);
    const db::Value seq = detalhe_.Pesquisa(pedidoLista(sql));
    if (!seq.isNull()) {
        auto contas = ordemcompra::consulta(
            QStringLiteral("/*PRG# 3362*/"),
            {QStringLiteral("SELECT x.* FROM (") + sql + QStringLiteral(") x WHERE x.\"Seq\" = :seq")});
        contas->param(u"seq").setValue(seq);
        contas->open();
        if (!contas->isEmpty()) {
            db::Query& q = linha();
            if (!q.isEditing())
                q.edit();
            db::Query& c = *contas;
            q.field(u"Favorecido").setValue(c.field(u"Favorecido").value());
            q.field(u"CNPJ_CPF_FAVORECIDO").setValue(c.field(u"CNPJ/CPF").value());
            q.field(u"CODIGO_BANCO").setValue(c.field(u"Banco").value());
            q.field(u"id_conta_corrente_entidade").setValue(c.field(u"ID Conta Corrente").value());
            // Has to follow the bank code, because the exit step works from the row's
            // CODIGO_BANCO.
            DBEdit3Exit();
            q.field(u"agencia").setValue(c.field(u"Agência").value());
            q.field(u"digito_agencia").setValue(c.field(u"Dígito Agência").value());
            q.field(u"conta").setValue(c.field(u"Conta").value());
            q.field(u"digito_conta").setValue(c.field(u"Dígito Conta").value());
            q.field(u"tipo_conta").setValue(c.field(u"Tipo Conta").value());
            favorecido::AplicaMascara(lblCnpjCpf, DBEdit8,
                                      favorecido::TipoEntidade(c.field(u"Código Favorecido").value()));
            q.field(u"TIPO_PESSOA_FAVORECIDO").setValue(c.field(u"Tipo Pessoa").value());
        }
    }
    // Sets the final mask from the row's TIPO_PESSOA_FAVORECIDO, which was stored after the mask
    // above was applied. It also runs when nothing was picked.
    rdgTipoFavorecidoClick();
}

void TF_OrdemCompraContaFavorecido::B_GravaClick() {
    // Saving by shortcut does not move the focus, so the focused control's exit step is run here
    // before its value is checked and stored.
    if (QWidget* w = focusWidget())
        ui::runExit(w);
    db::Query& q = linha();
    // Checked before any transaction begins, so a refusal leaves the row in edit exactly as typed.
    if (!favorecido::ContaAtiva(detalhe_.ordem().field(u"ID_ENTIDADE_PROPRIETARIO").value(),
                                q.field(u"CODIGO_BANCO").value(), q.field(u"agencia").asText(),
                                q.field(u"conta").asText())) {
        ui::messageBox(QStringLiteral("Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de "
                                      "Fornecedor! Não pode ser utilizada, por favor verifique."),
                       QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
        if (DBEdit3->isEnabled() && DBEdit3->isVisible())
            DBEdit3->setFocus();
        return;
    }
    if (q.isEditing()) {
        // The line, its register account and the supplier's account are
        // written together or not at all; the line's checks keep no
        // transaction open, and what is told after the first write waits
        // for the unit's end.
        ui::NoticesAfterTransaction avisos(q.database());
        try {
            db::Transaction transacao(q.database(), db::Database::Begin::AtFirstWrite);
            q.post();
            q.applyUpdates();
            // Called before the commit, so an exception from the callback also keeps the line from
            // being stored.
            OnCommit(0);
            transacao.commit();
        } catch (...) {
            // Back to the line as typed, to correct it.
            if (q.state() == db::Query::State::Browse && q.updatesPending())
                q.edit();
            avisos.release();
            throw;
        }
        // The pending updates are dropped only after the database has committed. Dropped earlier,
        // a failure would leave the handler above no pending row to put back into edit.
        q.commitUpdates();
        avisos.release();
    }
    close();
}

void TF_OrdemCompraContaFavorecido::B_SairClick() {
    close();
}

void TF_OrdemCompraContaFavorecido::FormClose(bool& /*accept*/) {
    db::Query& q = linha();
    // After a successful save the row is no longer in edit, so this cancels nothing and OnCancel
    // stays silent. Leaving by any other way discards what was typed.
    if (q.isOpen() && q.isEditing()) {
        q.cancel();
        OnCancel();
    }
}

VORTA_FORM(TF_OrdemCompraContaFavorecido) {
    return new TF_OrdemCompraContaFavorecido(OrdemCompraParaDialogos(owner));
}
