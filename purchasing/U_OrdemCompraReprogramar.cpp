/*
 * Moves one stored order to a new slaughter and shipment date after a chain of checks. The button
 * first tests the typed dates and the order's state, then asks for confirmation, then compares
 * each payment term with the cash of its new day, and only then calls the stored procedure that
 * does the move. A stop at one of these steps leaves the dialog open and the order as it was. The
 * order id kept from the constructor drives each query, and mrOk is the result only when the
 * procedure call raised no error.
 */
#include "U_OrdemCompraReprogramar.h"

#include "ConsultaOrdemCompra.h"
#include "framework/ValorCampo.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA.h"

namespace {

// Returns false so that a check can show its message and refuse in a single return statement.
bool erro(const QString& texto) {
    ui::messageDlg(texto, ui::MsgType::Error, ui::Ok);
    return false;
}

} // namespace

TF_OrdemCompraReprogramar::TF_OrdemCompraReprogramar(QWidget* owner, std::int64_t AID)
    : TCF_OrdemCompraReprogramar(owner), FIDOrdemCompraGado(AID) {
    btnReprogramar->onClick = [this] { btnReprogramarClick(); };
}

bool TF_OrdemCompraReprogramar::ValidaReprogramacao() {
    // Only the date part is kept, so a day equal to today passes both comparisons below.
    const QDate hoje = DataHoraServidor().date();
    const QDate abate = edtDataAbate->date();
    const QDate embarque = edtDataEmbarque->date();
    // The blank test has to come before the comparison: an invalid QDate sorts below each valid
    // one, so an empty edit would otherwise be reported as a day before today.
    if (!abate.isValid())
        return erro(QStringLiteral("É obrigatório informar a Nova Data de Abate!"));
    if (abate < hoje)
        return erro(QStringLiteral("A Nova Data de Abate não pode ser menor que HOJE!"));
    if (!embarque.isValid())
        return erro(QStringLiteral("É obrigatório informar a Data Embarque!"));
    if (embarque < hoje)
        return erro(QStringLiteral("A Data Embarque não pode ser menor que HOJE!"));
    // The left join keeps the order's row when its company has no parameter row; the coalesced 0
    // and 'P' then let the futures check pass. Slaughter records are counted in a subquery, so
    // several lots still give one row.
    auto q = ordemcompra::consulta(
        QStringLiteral("/*PRG# 3356*/"),
        {QStringLiteral("SELECT (SELECT count(*) FROM vorta_pec.registro_abate r"),
         QStringLiteral("          JOIN vorta_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate"),
         QStringLiteral("         WHERE l.id_ordem_compra_gado = c.id_ordem_compra_gado) abates,"),
         QStringLiteral("       coalesce(p.aceite_negociacao_futura, 0) aceite_negociacao_futura,"),
         QStringLiteral("       coalesce(c.negociacao_mercado_futuro, 0) negociacao_mercado_futuro,"),
         QStringLiteral("       coalesce(c.situacao_negociacao_m_futuro, 'P') situacao_negociacao_m_futuro,"),
         QStringLiteral("       c.data_compra, c.codigo_empresa"),
         QStringLiteral("  FROM vorta_pec.ordem_compra_gado c"),
         QStringLiteral(
             "  LEFT JOIN vorta_pec.parametro_ordem_compra_gado p ON p.codigo_empresa = c.codigo_empresa"),
         QStringLiteral(" WHERE c.id_ordem_compra_gado = :id")});
    q->param(u"id").setInteger(FIDOrdemCompraGado);
    q->open();
    if (q->field(u"abates").asInteger() > 0)
        return erro(QStringLiteral("Operação não permitida! O Abate da Ordem de Compra já foi iniciado!"));
    // All three conditions must hold to refuse: with 1, 1 and 'P' the order may still move, with
    // 1, 1 and 'A' it may not.
    if (q->field(u"aceite_negociacao_futura").asInteger() == 1 &&
        q->field(u"negociacao_mercado_futuro").asInteger() == 1 &&
        q->field(u"situacao_negociacao_m_futuro").asText() == QLatin1String("A"))
        return erro(QStringLiteral(
            "Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!"));
    // The order's own windows: the new days must be days the order can be saved with.
    const auto [inicioAbate, fimAbate] = ordemcompra::janelaAbate(q->field(u"codigo_empresa"));
    // Both ends of the window are accepted days. The check is skipped when either end comes back
    // invalid.
    if (inicioAbate.isValid() && fimAbate.isValid() && (abate < inicioAbate || abate > fimAbate))
        return erro(framework::textoDataEntre(QStringLiteral("Nova Data de Abate"), inicioAbate, fimAbate));
    // The shipment window is worked out from the new slaughter day, not the stored one, so this
    // has to follow the checks that accept that day.
    const auto [inicioEmbarque, fimEmbarque] =
        ordemcompra::janelaEmbarque(q->field(u"data_compra").asDateTime().date(), abate);
    if (embarque < inicioEmbarque || embarque > fimEmbarque)
        return erro(framework::textoDataEntre(QStringLiteral("Data Embarque"), inicioEmbarque, fimEmbarque));
    return true;
}

void TF_OrdemCompraReprogramar::btnReprogramarClick() {
    if (!ValidaReprogramacao())
        return;
    if (ui::messageDlg(QStringLiteral("Deseja mover a ordem de compra para nova data informada?"),
                       ui::MsgType::Confirmation, ui::Yes | ui::No) != ui::mrYes)
        return;
    const QDateTime abate = edtDataAbate->date().startOfDay();
    const QDateTime embarque = edtDataEmbarque->date().startOfDay();

    // A company without a parameter row yields 0 here, which leaves the daily limit off and makes
    // the cash loop below pass each term.
    auto empresa = ordemcompra::consulta(
        QStringLiteral("/*PRG# 3356*/"),
        {QStringLiteral("SELECT c.codigo_empresa, coalesce(p.ativa_alcada_compra, 0) ativa_alcada_compra"),
         QStringLiteral("  FROM vorta_pec.ordem_compra_gado c"),
         QStringLiteral("  LEFT JOIN vorta_pec.parametros p ON p.codigo_empresa = c.codigo_empresa"),
         QStringLiteral(" WHERE c.id_ordem_compra_gado = :id")});
    empresa->param(u"id").setInteger(FIDOrdemCompraGado);
    empresa->open();
    const std::int64_t codigoEmpresa = empresa->field(u"codigo_empresa").asInteger();
    const bool alcada = empresa->field(u"ativa_alcada_compra").asInteger() == 1;

    // Each term's new business day and the cash left on it.
    auto termos = ordemcompra::consulta(
        QStringLiteral("/*PRG# 3356*/"),
        {QStringLiteral("SELECT t.data_antiga, t.data_nova, t.valor_parcela, a.caixa_disponivel"),
         QStringLiteral("  FROM (SELECT f.data data_antiga, coalesce(f.valor_parcela, 0) valor_parcela,"),
         QStringLiteral("               vorta_fin_pkg_financeiro.dia_util(:empresa,"),
         QStringLiteral(
             "                 cast(:abate as timestamp) + make_interval(days => cast(coalesce(fp.dias, "
             "0) as int))) data_nova"),
         QStringLiteral("          FROM vorta_pec.forma_pagamento_ordem_compra f"),
         QStringLiteral("          LEFT JOIN vorta_mat.forma_pagamento fp"),
         QStringLiteral("            ON fp.codigo_forma_pagamento = f.codigo_forma_pagamento"),
         QStringLiteral("         WHERE f.id_ordem_compra_gado = :id) t"),
         QStringLiteral("  LEFT JOIN vorta_pec.alcada_compra_diaria a"),
         QStringLiteral("    ON a.codigo_empresa = :empresa AND a.data = t.data_nova"),
         QStringLiteral(" ORDER BY t.data_antiga")});
    // The SQL adds the payment form's days to the new slaughter day and passes the result to
    // dia_util: 10 March with 30 days gives 9 April before that call. A term without a payment
    // form counts as 0 days.
    termos->param(u"empresa").setInteger(codigoEmpresa);
    termos->param(u"abate").setDateTime(abate);
    termos->param(u"id").setInteger(FIDOrdemCompraGado);
    termos->open();
    for (; !termos->eof(); termos->next()) {
        // A null balance, as when the day has no row in the daily limit table, refuses just like
        // too little cash. An equal amount is enough: an instalment of 500 passes with 500
        // available and stops at 499.
        if (alcada &&
            (termos->field(u"caixa_disponivel").isNull() ||
             termos->field(u"caixa_disponivel").asDecimal() < termos->field(u"valor_parcela").asDecimal())) {
            ui::messageDlg(
                QStringLiteral("Não foi possível realizar a repromagração porque não há \"Caixa "
                               "Disponível\" em %1!")
                    .arg(termos->field(u"data_nova").asDateTime().toString(QStringLiteral("dd/MM/yyyy"))),
                ui::MsgType::Warning, ui::Ok);
            // Nothing has been written yet, so leaving at the first term that does not fit needs
            // no undo.
            return;
        }
    }

    // The dates and every balance move together or not at all.
    auto move = ordemcompra::consulta(
        QStringLiteral("/*PRG# 3356*/"),
        {QStringLiteral(
            "CALL vorta_pec_pkg_alcada_compra_diaria.reprograma_ordem_compra(:id, :abate, :embarque)")});
    // The procedure gets only the order and the two dates; the new payment days computed above
    // serve the check and are not passed on.
    move->param(u"id").setInteger(FIDOrdemCompraGado);
    move->param(u"abate").setDateTime(abate);
    move->param(u"embarque").setDateTime(embarque);
    try {
        ordemcompra::executaEConfirma(*move);
    } catch (const db::ConnectionLost&) {
        // Handlers are tried in order, so this one must stay ahead of the db::Error handler, which
        // could otherwise turn a lost connection into a plain message.
        throw; // the session is gone: no failure of this step
    } catch (const db::Error& e) {
        ui::messageDlg(QStringLiteral("Falha ao Reprogramar a Ordem de Compra!\rErro: ") +
                           QString::fromStdString(e.what()),
                       ui::MsgType::Error, ui::Ok);
        // Returning without done() keeps the dialog and its dates on screen after the failure.
        return;
    }
    done(ui::mrOk);
}

// The registry passes no order, so the form is built with id 0; working on a real order takes the
// constructor with that order's id.
VORTA_FORM(TF_OrdemCompraReprogramar) {
    return new TF_OrdemCompraReprogramar(owner, 0);
}
