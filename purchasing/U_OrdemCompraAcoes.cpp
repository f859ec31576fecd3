// TF_OrdemCompraDetalhe: the order's state actions and the form's state buttons.
#include "U_OrdemCompraDetalhe.h"
#include "ordem/AbaLotes.h"

#include "ConsultaOrdemCompra.h"
#include "U_JustificativaOrdemCompraGado.h"
#include "U_OrdemCompra.h"
#include "U_OrdemCompraEstados.h"
#include "U_OrdemCompraRegistro.h"
#include "U_OrdemCompraRegras.h"
#include "U_SituacaoOrdemCompra.h"
#include "connectors/Webhooks.API.OrdemCompraAnimais.h"
#include "framework/U_LoginOrdemCompra.h"
#include "ordem/AbaFormaPagamento.h"
#include "ordem/AbaItens.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/ordem/Montagem.h"
#include "runtime/Modulo.h"
#include "runtime/U_VORTA.h"

#include <QScopeGuard>
#include <memory>
#include <stdexcept>

using Acao = TOrdemCompraRegistro::Acao;

namespace {

using ordem::consulta;

// Only an explicit Yes gives true; every other result of the dialog counts as a refusal, so the
// callers change nothing.
bool pergunta(const QString& texto) {
    return ui::messageDlg(texto, ui::MsgType::Confirmation, ui::Yes | ui::No) == ui::mrYes;
}

// The order number column serves as the key: the same value is bound to id_ordem_compra_gado in
// the queries below and handed to ExecutaAcao.
std::int64_t chaveDe(db::Query& ordem) {
    return ordem.field(u"Número Ordem Compra").asInteger();
}

} // namespace

// The lambdas capture the form itself, so these handlers are good only while the form lives.
void TF_OrdemCompraDetalhe::ligaEstados() {
    SpeedButton25->onClick = [this] { SpeedButton25Click(); };
    SpeedButton28->onClick = [this] { SpeedButton28Click(); };
    SpeedButton38->onClick = [this] { SpeedButton38Click(); };
    btnModificar->onClick = [this] { btnModificarClick(); };
    ckbNegociacaoMercadoFuturo->onClick = [this] { ckbNegociacaoMercadoFuturoClick(); };
}

// Compares the state held in the row with the one situacao_ordem_compra gives for the key, and
// rereads only on a difference. The four actions call it right after ExecutaAcao, so their callers
// can read the row's state afterwards to learn where the order ended up.
void TF_OrdemCompraDetalhe::AtualizaSituacaoOrdem() {
    db::Query& ordem = *Calendario.Registro.MainTable;
    // The procedure stored the state and the row was read again with it:
    // nothing of the row is written here, so what the save rules have not
    // passed (a refused day, a header being typed) stays out of the database.
    if (ordem.field(u"Situação").asText() != Calendario.situacao_ordem_compra(chaveDe(ordem)))
        Calendario.Registro.ReleRegistro();
}

// Gives true when the parameter is not 1, since the number is then not required. Otherwise it
// warns the user itself and returns false, so a caller only has to stop.
bool TF_OrdemCompraDetalhe::ValidaNumeroMonitoramentoTAC() {
    if (Calendario.ParametroCompra(u"UTILIZA_INTEGRACAO_NICEPLANET") != 1)
        return true;
    // On a visible form the edit holds what the user has typed, perhaps not yet in the row. The
    // calendar runs the actions on a hidden form, where the row is the source.
    const QString numero = isVisible()
                               ? DBEdtNumeroTAC->text()
                               : Calendario.Registro.MainTable->field(u"NUMERO_MONITORAMENTO_TAC").asText();
    // A number made only of blanks counts as missing.
    if (!numero.trimmed().isEmpty())
        return true;
    ui::messageDlg(QStringLiteral("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" "),
                   ui::MsgType::Warning, ui::Ok);
    // On a hidden form, or with the field disabled, there is nowhere to send the user, and the
    // warning alone has to do.
    if (DBEdtNumeroTAC->isVisible() && DBEdtNumeroTAC->isEnabled())
        DBEdtNumeroTAC->setFocus();
    return false;
}

// One method closes and undoes: the state on entry picks the direction. False means that the user
// declined; a failed TAC check leaves by exception instead, so callers must not take false for a
// failed rule.
bool TF_OrdemCompraDetalhe::Fechar(db::Query& ordem) {
    const bool desfazer = ordem.field(u"Situação").asText() == SituacaoFechada;
    if (!pergunta(desfazer ? QStringLiteral("Deseja desfazer o fechamento?")
                           : QStringLiteral("Deseja fechar a ordem selecionada?")))
        return false;
    const std::int64_t id = chaveDe(ordem);
    if (!desfazer) {
        // The window sum puts the total of all the terms on each row, so reading the first row is
        // enough: terms of 30 and 70 give two rows, both with 100.
        auto termos = consulta({QStringLiteral("select /*PRG# 3362*/ f.*,"),
                                QStringLiteral("       sum(f.porcentagem) over () SOMA_PORCENTAGEM"),
                                QStringLiteral("  from vorta_pec.forma_pagamento_ordem_compra f"),
                                QStringLiteral(" where f.id_ordem_compra_gado = :id")});
        termos->param(u"id").setInteger(id);
        termos->open();
        if (termos->isEmpty())
            ui::recusa(QStringLiteral("É necessário cadastrar as Formas de Pagamento! "), ui::MsgType::Error);
        const db::Decimal soma = termos->field(u"SOMA_PORCENTAGEM").asDecimal();
        // The total must be exactly 100, with no tolerance. Three terms of 33.33 add up to 99.99
        // and are refused here; one of them has to be 33.34. Terms of 60 and 50 give 110 and fall
        // to the next check.
        if (soma < db::Decimal(100))
            ui::recusa(QStringLiteral("A soma dos Percentuais das Formas de Pagamento não atingiu 100%! "),
                       ui::MsgType::Error);
        if (soma > db::Decimal(100))
            ui::recusa(QStringLiteral("A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! "),
                       ui::MsgType::Error);
        // The check has already shown its warning, so an Abort without text ends the closing
        // before anything is stored.
        if (!ValidaNumeroMonitoramentoTAC())
            throw db::Abort();
    }
    // The direction was fixed on entry and must not be read again from the row, whose state
    // changes with the refresh that follows.
    Calendario.Registro.ExecutaAcao(desfazer ? Acao::DesfazerFechar : Acao::Fechar, id);
    AtualizaSituacaoOrdem();
    return true;
}

// Cancels or undoes by the state on entry. The receipt and invoice check and the reason apply to
// cancelling only; undoing needs just the confirmation.
bool TF_OrdemCompraDetalhe::Cancelar(db::Query& ordem) {
    const bool desfazer = ordem.field(u"Situação").asText() == SituacaoCancelada;
    const std::int64_t id = chaveDe(ordem);
    if (!desfazer) {
        // Only existence matters: a single row from either table blocks the cancellation. Both
        // halves of the union use the same parameter name, set once below.
        auto q = consulta({QStringLiteral("select 1 from vorta_pec.recebimento_gado"),
                           QStringLiteral(" where id_ordem_compra_gado = :id"), QStringLiteral("union all"),
                           QStringLiteral("select 1 from vorta_pec.nota_fiscal_produtor"),
                           QStringLiteral(" where id_ordem_compra_gado = :id")});
        q->param(u"id").setInteger(id);
        q->open();
        if (!q->isEmpty())
            ui::recusa(QStringLiteral(
                           "Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor lançados para esta "
                           "Ordem de Compra,antes de Cancelar a Ordem de Compra é necessário que o "
                           "Recebimento e/ou Notas Fiscais sejam excluídos!"),
                       ui::MsgType::Information);
    }
    // Asked after the check for receipts and invoices, so the user does not confirm something that
    // would then be refused.
    if (!pergunta(desfazer ? QStringLiteral("Deseja desfazer o cancelamento?")
                           : QStringLiteral("Deseja cancelar a ordem selecionada?")))
        return false;
    if (!desfazer) {
        // The reason is all a cancellation writes of the row: the rules of a
        // sale (an active producer, say) must not stop calling it off.
        std::unique_ptr<TF_JustificativaOrdemCompraGado> dialogo(
            new TF_JustificativaOrdemCompraGado(runtime::Application(), Calendario.Registro));
        F_JustificativaOrdemCompraGado = dialogo.get();
        ui::execModal(*dialogo);
        // Closed without a stored reason: nothing is cancelled.
        if (!dialogo->Gravou())
            return false;
    }
    Calendario.Registro.ExecutaAcao(desfazer ? Acao::DesfazerCancelar : Acao::Cancelar, id);
    AtualizaSituacaoOrdem();
    return true;
}

// Calculates the settlement or undoes it, by the state on entry. This is the only action here that
// also hands the order's company to ExecutaAcao.
bool TF_OrdemCompraDetalhe::Calcular(db::Query& ordem) {
    const bool desfazer = ordem.field(u"Situação").asText() == SituacaoCalculada;
    if (!pergunta(desfazer ? QStringLiteral("Deseja desfazer o calculo de acerto?")
                           : QStringLiteral("Deseja calcular a ordem selecionada?")))
        return false;
    Calendario.Registro.ExecutaAcao(desfazer ? Acao::DesfazerCalcular : Acao::Calcular, chaveDe(ordem),
                                    ordem.field(u"Empresa").asInteger());
    AtualizaSituacaoOrdem();
    return true;
}

bool TF_OrdemCompraDetalhe::Aprovar(db::Query& ordem) {
    // A transaction that is already open is joined, not nested, and the commit or rollback below
    // ends it whoever began it. Callers must not count on their own transaction still being open
    // afterwards.
    db::Database& base = ordem.database();
    // The approval and its publication are one unit of work, begun by its
    // first write: the question keeps no transaction open while it waits.
    if (!base.inTransaction())
        base.startTransaction(db::Database::Begin::AtFirstWrite);
    try {
        const bool desfazer = ordem.field(u"Situação").asText() == SituacaoAprovada;
        bool feito = false;
        if (pergunta(desfazer ? QStringLiteral("Deseja desfazer aprovação?")
                              : QStringLiteral("Deseja aprovar a ordem selecionada?"))) {
            const std::int64_t id = chaveDe(ordem);
            Calendario.Registro.ExecutaAcao(desfazer ? Acao::DesfazerAprovar : Acao::Aprovar, id);
            AtualizaSituacaoOrdem();
            // Published before the commit on purpose of order: when the service refuses, the
            // exception reaches the handler below and the stored approval is rolled back with it.
            // An approval goes out as "I", an undone one as "D".
            PublicaOrdemCompraWebhook(QString::number(id),
                                      desfazer ? QStringLiteral("D") : QStringLiteral("I"));
            feito = true;
        }
        // Also reached when the user declined, so no transaction stays open behind the dialog.
        if (base.inTransaction())
            base.commit();
        return feito;
    } catch (...) {
        if (base.inTransaction())
            base.rollback();
        // The row took the refreshed state in memory: it goes back to what
        // the database kept, so no later save writes the undone approval.
        if (ordem.isEditing())
            ordem.cancel();
        Calendario.Registro.AtualizaRegistro();
        // Passed on after the clean-up, so the calling button skips its history row and its state
        // changes.
        throw;
    }
}

void TF_OrdemCompraDetalhe::PublicaOrdemCompraWebhook(const QString& chave, const QString& operacao) {
    // Without this integration resource there is nothing to publish, and the approval goes on as
    // usual.
    if (!ExisteRecursoIntegracao(QStringLiteral("DorvalisWebhooks"), QStringLiteral("OrdemCompraAnimais")))
        return;
    try {
        // The publisher lives for one call, also when it fails.
        OrdemCompraAnimais = new TOrdemCompraAnimais();
        // The guard takes the publisher over from the global pointer and clears it, so it is freed
        // on the normal return and on an exception alike.
        const auto publicador = qScopeGuard([] {
            std::unique_ptr<TOrdemCompraAnimais> p(OrdemCompraAnimais);
            OrdemCompraAnimais = nullptr;
        });
        const QString resultado =
            OrdemCompraAnimais->Post_OrdemCompraAnimais(chave, operacao, QStringLiteral("N"));
        // Any answer other than "OK" is a failure. Its text becomes the exception caught at the
        // end of this method, where the service prefix is added.
        if (resultado != QLatin1String("OK"))
            throw std::runtime_error(resultado.toStdString());
    } catch (const db::Abort&) {
        // This handler and the next must stand before the general one, so that both exceptions
        // keep their type and are not reported as a failure of the service.
        throw;
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of the service
    } catch (const std::exception& e) {
        throw std::runtime_error("Erro ao comunicar com o WebHooks \r" + std::string(e.what()));
    }
}

void TF_OrdemCompraDetalhe::HabilitaCamposNegociacao(bool habilita) {
    // Without the approval workflow the fields are left exactly as they are, even when the caller
    // asks to enable them.
    if (parametro(u"APROVACAO_ORDEM_COMPRA") != 1)
        return;
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBEdit1, DBEdit2, DBEdit3, SpeedButton12, SpeedButton9,
                                         SpeedButton10, DBEDT_ResponsavelAbate, BTN_ResponsavelAbate})
        w->setEnabled(habilita);
}

// Settlements marked as cancelled do not count, so the box opens again once the last valid one is
// cancelled. A null key matches no row and leaves it enabled.
void TF_OrdemCompraDetalhe::HabilitaDesconsideraDespesaAcessoria(const db::Value& idOrdemCompraGado) {
    auto q = consulta({QStringLiteral("select 1 from vorta_pec.acerto"),
                       QStringLiteral(" where id_ordem_compra_gado = :id and cancelado = 0")});
    q->param(u"id").setValue(idOrdemCompraGado);
    q->open();
    DBCheckDesconsideraDespesaAcessoria->setEnabled(q->isEmpty());
}

// --- the detail's state buttons ---------------------------------------------------

void TF_OrdemCompraDetalhe::SpeedButton25Click() {
    db::Query& ordem = *Calendario.Registro.MainTable;
    // Fechar adds up the terms with a query on the database, so a term still being typed has to be
    // stored first or it would be missing from the total.
    if (formaPagamento().Q_Forma_Pagamento->isEditing()) {
        formaPagamento().Q_Forma_Pagamento->post();
        formaPagamento().Q_Forma_Pagamento->applyUpdates();
    }
    // Grava stores the header under the form's save rules; the row then goes back to editing so
    // the user can carry on. A row that is not being edited is not saved at all.
    if (ordem.isEditing()) {
        Grava();
        ordem.edit();
    }
    const std::int64_t id = chaveDe(ordem);
    // Applies only to undoing: a closed order whose plannings do not pass stays closed.
    if (ordem.field(u"Situação").asText() == SituacaoFechada && !estadoordem::ValidaPlanejamentos(id))
        return;
    estadoordem::validaFormaPagamento(Calendario, id);
    if (lotes().Q_LoteAbate->isEditing()) {
        lotes().Q_LoteAbate->post();
        lotes().Q_LoteAbate->applyUpdates();
    }
    // The user declined: the state is unchanged, and only the editing of the payment terms is set
    // again.
    if (!Fechar(ordem)) {
        formaPagamento().HabilitaEdicaoAlcadaCompra();
        return;
    }
    // The refreshed state tells the direction taken. Pending means that the closing was undone, so
    // the negotiation fields are released and the steps of a closing are skipped.
    if (ordem.field(u"Situação").asText() == SituacaoPendente) {
        Calendario.Registro.GravaCampos(estadoordem::SemFechamento());
        estadoordem::ReiniciaMercadoFuturo(Calendario, ordem);
        if (!ordem.isEditing())
            ordem.edit();
        AtivaBotoes(ordem);
        HabilitaCamposNegociacao(true);
        formaPagamento().HabilitaEdicaoAlcadaCompra();
        return;
    }
    // The calendar's selected company applies when that callback is set; otherwise the order's own
    // company does.
    const std::int64_t empresa =
        Calendario.EmpresaSelecionada ? Calendario.EmpresaSelecionada() : ordem.field(u"Empresa").asInteger();
    if (!estadoordem::validarParametrizacaoAprovacaoPrecoAcimaTabela(empresa))
        return;
    estadoordem::fecharOrdemCompraGado(Calendario);
    // The pointer is null once the calendar is gone; the documents are then skipped while the
    // closing stands.
    if (F_OrdemCompra) {
        F_OrdemCompra->gerarAnexoParaAprovacao();
        // The acceptance PDF needs both the company parameter and the order's own future-market
        // flag at 1.
        if (Calendario.ParametroCompra(u"ACEITE_NEGOCIACAO_FUTURA") == 1 &&
            ordem.field(u"NEGOCIACAO_MERCADO_FUTURO").asInteger() == 1)
            F_OrdemCompra->gravaPDFOrdemCompra(ordem.field(u"ID_ORDEM_COMPRA_GADO").asInteger());
    }
    AtivaBotoes(ordem);
    HabilitaCamposNegociacao(false);
    formaPagamento().HabilitaEdicaoAlcadaCompra();
}

void TF_OrdemCompraDetalhe::SpeedButton28Click() {
    db::Query& ordem = *Calendario.Registro.MainTable;
    // Only a stored order can be called off: a new one is saved first. An
    // opened one is cancelled as the calendar cancels it, whatever its
    // header holds; what was typed there stays for the form's own save.
    if (ordem.state() == db::Query::State::Insert) {
        Grava();
        ordem.edit();
    }
    // False covers a declined question and a reason dialog closed without storing. The fields
    // below are written after a cancellation and after its undoing alike.
    if (Cancelar(ordem)) {
        Calendario.Registro.GravaCampos(estadoordem::SemFechamento());
        if (!ordem.isEditing())
            ordem.edit();
        AtivaBotoes(ordem);
    }
    formaPagamento().HabilitaEdicaoAlcadaCompra();
}

void TF_OrdemCompraDetalhe::SpeedButton38Click() {
    db::Query& ordem = *Calendario.Registro.MainTable;
    // What was typed passes the save rules first: the approval stores its
    // state only. An order nobody changed is approved as the calendar
    // approves it, whatever its header fails now (an inactive producer).
    if (ordem.state() == db::Query::State::Insert ||
        (ordem.isEditing() &&
         (RegistroAlterado(&ordem) || formaPagamento().Q_Forma_Pagamento->isEditing()))) {
        Grava();
        ordem.edit();
    }
    // Approving asks for a user and password each time, and the permission is checked for the user
    // given here, not for the one who opened the session.
    std::unique_ptr<TF_LoginOrdemCompra> login(new TF_LoginOrdemCompra(this));
    if (!login->Confere()) {
        ui::messageDlg(QStringLiteral("Usuário e Senha não conferem!"), ui::MsgType::Warning, ui::Ok);
        return;
    }
    // The permission belongs to a user and a company together, so the company is taken from the
    // order itself.
    if (!estadoordem::PermissaoAprovacao(login->current_user, ordem.field(u"Empresa").asInteger())) {
        ui::messageDlg(QStringLiteral("Usuário sem permissão para esta operação!"), ui::MsgType::Warning,
                       ui::Ok);
        return;
    }
    if (Aprovar(ordem)) {
        const std::int64_t id = chaveDe(ordem);
        // Undoing an approval brings the order back to closed, so that state means an undo: the
        // closing stamp is written again and the history gets "CA". Any other state is logged as
        // an approval, "AP".
        if (ordem.field(u"Situação").asText() != SituacaoFechada) {
            Calendario.Registro.InsereLog(QStringLiteral("AP"), id);
        } else {
            Calendario.Registro.GravaCampos(estadoordem::CarimboFechamento());
            Calendario.Registro.InsereLog(QStringLiteral("CA"), id);
        }
        if (!ordem.isEditing())
            ordem.edit();
        AtivaBotoes(ordem);
    }
    // Runs also when the user declined the question, so the locks match the state in either case;
    // a failed login or permission has already returned.
    if (parametro(u"APROVACAO_ORDEM_COMPRA") == 1)
        AplicaTravaNegociacao();
}

// The negotiation locks while the order is closed, approved or received.
void TF_OrdemCompraDetalhe::AplicaTravaNegociacao() {
    const QString situacao = Calendario.Registro.MainTable->field(u"Situação").asText();
    const bool travada =
        situacao == SituacaoAprovada || situacao == SituacaoRecebida || situacao == SituacaoFechada;
    // While locked, this button follows habilitaBotaoInclui instead of being simply disabled;
    // unlocked, it is always enabled.
    itens().SpeedButton6->setEnabled(travada ? habilitaBotaoInclui() : true);
    setValorNegociadoEditavel(!travada);
    for (QWidget* w :
         std::initializer_list<QWidget*>{itens().cxButtonAlteraPrecoNegociado, itens().SpeedButton11,
                                         itens().SpeedButton13, VuviveDBDateTimeEdit1, VuviveDBDateTimeEdit2})
        w->setEnabled(!travada);
    HabilitaCamposNegociacao(!travada);
    // Looks at the lot query's current row only. A closed or empty query counts as not settled,
    // which also avoids reading a field where there is no row.
    const bool acertado = lotes().Q_LoteAbate->isOpen() && !lotes().Q_LoteAbate->isEmpty() &&
                          lotes().Q_LoteAbate->field(u"existe_acerto").asInteger() == 1;
    // Being received is not enough here: the order must also be settled, while an approved one
    // qualifies by itself. The buttons are only ever disabled at this point, so enabling them
    // again is left to other code.
    if ((acertado && situacao == SituacaoRecebida) || situacao == SituacaoAprovada) {
        formaPagamento().SpeedButton15->setEnabled(false);
        formaPagamento().SpeedButton16->setEnabled(false);
    }
    // Off in every state, also when the negotiation is unlocked.
    setPagamentoEditavel(false);
}

bool TF_OrdemCompraDetalhe::VerificaSituacao(bool recebimentoBloqueia) {
    return Calendario.VerificaSituacao(recebimentoBloqueia);
}
