/*
 * Closes or reopens the slaughter forecast of one production line and day. The click handler
 * checks the date and then takes one of two paths by the button's caption. Each path asks the
 * user, queries the day's orders with a check of its own, and hands over to executa, which calls
 * the stored procedure. The dialog closes only when executa returns true; a refusal, a "no" or a
 * database error leaves it open. The caller must set vDataAbate and vIdLinhaProducao before the
 * form is shown.
 */
#include "U_OrdemCompraFecharPrevisaoEscala.h"

#include "ConsultaOrdemCompra.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

#include <QSet>

namespace {

// Only mrYes counts as consent; with any other result the caller returns before it queries
// anything.
bool pergunta(const QString& texto) {
    return ui::messageDlg(texto, ui::MsgType::Confirmation, ui::Yes | ui::No) == ui::mrYes;
}

void aviso(const QString& texto) {
    ui::messageDlg(texto, ui::MsgType::Warning, ui::Ok);
}

} // namespace

TF_OrdemCompraFecharPrevisaoEscala::TF_OrdemCompraFecharPrevisaoEscala(QWidget* owner)
    : TCF_OrdemCompraFecharPrevisaoEscala(owner) {
    btnFechar->onClick = [this] { btnFecharClick(); };
}

void TF_OrdemCompraFecharPrevisaoEscala::FormShow() {
    TCF_OrdemCompraFecharPrevisaoEscala::FormShow();
    // Runs on each show, so the day comes from vDataAbate again and replaces what was typed in the
    // field before.
    edtDataAbate->setDate(vDataAbate);
}

void TF_OrdemCompraFecharPrevisaoEscala::btnFecharClick() {
    const QDate dia = edtDataAbate->date();
    if (!dia.isValid()) {
        aviso(QStringLiteral("É Necessário informar a Data do Abate!"));
        return;
    }
    // The comparison takes in the ampersand and the accents. Any other caption leads to reabrir,
    // so a changed text must be changed here too.
    if (btnFechar->caption() == QStringLiteral("&Fechar Previsão Abate"))
        fechar(dia);
    else
        reabrir(dia);
}

void TF_OrdemCompraFecharPrevisaoEscala::fechar(const QDate& dia) {
    if (!pergunta(QStringLiteral("Deseja Fechar a Previsão da Escala de Abate?")))
        return;
    // DISTINCT gives one row per state found on that day, however many orders share it. date_trunc
    // drops the time of data_abate, so it can equal the start of the day bound below.
    auto q = ordemcompra::consulta(QStringLiteral("/*PRG# 3356*/"),
                                   {QStringLiteral("SELECT DISTINCT c.situacao"),
                                    QStringLiteral("  FROM vorta_pec.ordem_compra_gado c"),
                                    QStringLiteral(" WHERE c.id_linha_producao = :linha"),
                                    QStringLiteral("   AND date_trunc('day', c.data_abate) = :dia")});
    q->param(u"linha").setInteger(vIdLinhaProducao);
    q->param(u"dia").setDateTime(dia.startOfDay());
    q->open();
    if (q->isEmpty()) {
        aviso(QStringLiteral("Não possui ordem de compra para esta data informada!"));
        return;
    }
    static const QSet<QString> fechadas{QStringLiteral("AP"), QStringLiteral("FE"), QStringLiteral("RE"),
                                        QStringLiteral("CA")};
    // One state outside the set is enough to refuse: a day with FE and AP passes, a day with FE
    // and any fifth code does not. CA passes too, though the message does not name it.
    for (; !q->eof(); q->next())
        if (!fechadas.contains(q->field(u"situacao").asText())) {
            aviso(QStringLiteral(
                "É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas! "));
            return;
        }
    if (executa(QStringLiteral("fechar_previsao_escala"), dia))
        close();
}

void TF_OrdemCompraFecharPrevisaoEscala::reabrir(const QDate& dia) {
    if (!pergunta(QStringLiteral("Deseja Reabrir a Previsão da Escala de Abate?")))
        return;
    // The aggregates return one row even for a day without orders, so the fields can be read
    // without an isEmpty test. The LEFT JOIN keeps orders that have no lot, and
    // count(l.data_fechamento) skips nulls. One order with two lots, one of them closed, gives
    // ordens 2 and fechados 1, which is refused.
    auto q = ordemcompra::consulta(
        QStringLiteral("/*PRG# 3356*/"),
        {QStringLiteral("SELECT count(*) ordens, count(l.data_fechamento) fechados"),
         QStringLiteral("  FROM vorta_pec.ordem_compra_gado c"),
         QStringLiteral(
             "  LEFT JOIN vorta_pec.lote_abate l ON l.id_ordem_compra_gado = c.id_ordem_compra_gado"),
         QStringLiteral(" WHERE c.id_linha_producao = :linha"),
         QStringLiteral("   AND date_trunc('day', c.data_abate) = :dia")});
    q->param(u"linha").setInteger(vIdLinhaProducao);
    q->param(u"dia").setDateTime(dia.startOfDay());
    q->open();
    if (q->field(u"fechados").asInteger() > 0) {
        aviso(QStringLiteral("Não é permitido reabrir a previsão de abate, pois a escala já está fechada! "));
        return;
    }
    if (q->field(u"ordens").asInteger() == 0) {
        aviso(QStringLiteral("Não possui ordem de compra para esta data informada!"));
        return;
    }
    if (executa(QStringLiteral("reabrir_previsao_escala"), dia))
        close();
}

bool TF_OrdemCompraFecharPrevisaoEscala::executa(const QString& procedimento, const QDate& dia) {
    // A procedure name cannot be a bound parameter, so it is put into the text; the callers pass
    // only their two fixed names. The line and the day are bound.
    auto q =
        ordemcompra::consulta(QStringLiteral("/*PRG# 3356*/"),
                              {QStringLiteral("CALL vorta_pec_pkg_escala_ordem_compra.%1(:id_linha_producao, "
                                              ":data_abate)")
                                   .arg(procedimento)});
    q->param(u"id_linha_producao").setInteger(vIdLinhaProducao);
    q->param(u"data_abate").setDateTime(dia.startOfDay());
    // The first matching handler wins, so the one for a lost connection has to stand before the
    // general one.
    try {
        ordemcompra::executaEConfirma(*q);
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of this step
    } catch (const db::Error& e) {
        aviso(QStringLiteral("Erro ao Fechar Escala: ") + QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

VORTA_FORM(TF_OrdemCompraFecharPrevisaoEscala) {
    return new TF_OrdemCompraFecharPrevisaoEscala(owner);
}
