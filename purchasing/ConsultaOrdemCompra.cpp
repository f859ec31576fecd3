/*
 * Builds and runs small statements for the order screens and works out the date windows their
 * rules check. The window functions return a first and last day, where an invalid date means no
 * limit could be worked out. The writing helpers each open and commit their own transaction.
 */
#include "ConsultaOrdemCompra.h"

#include "framework/ValorCampo.h"
#include "platform/db/ApplyNow.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace ordemcompra {

std::unique_ptr<db::Query> consulta(const QString& programa, std::initializer_list<QString> linhas) {
    auto q = std::make_unique<db::Query>();
    q->sql().add(programa);
    for (const QString& l : linhas)
        q->sql().add(l);
    return q;
}

// The cached changes are marked as applied only after the commit, so if an earlier step throws
// they stay pending in the query.
void gravaJa(db::Query& q) {
    db::Transaction transacao(q.database());
    db::applyNow(q);
    transacao.commit();
    q.commitUpdates();
}

void executaEConfirma(db::Query& q) {
    db::Transaction transacao(q.database());
    q.exec();
    transacao.commit();
}

bool zeroOuNulo(const db::Field& campo) {
    return campo.isNull() || campo.asDecimal().isZero();
}

bool vazio(const db::Field& campo) {
    return campo.isNull() || campo.asText().trimmed().isEmpty();
}

// With a slaughter on 31 March the month before starts on 1 March: an opening on 20 February
// starts the window there, one on 10 March leaves it at 1 March.
std::pair<QDate, QDate> janelaEmbarque(const QDate& abertura, const QDate& abate) {
    const QDate mesAntes = abate.addDays(-30);
    return {abertura.isValid() && abertura < mesAntes ? abertura : mesAntes, abate};
}

// When one date is invalid the other serves as both ends before the year is added on each side.
std::pair<QDate, QDate> janelaAdiantamento(const QDate& abertura, const QDate& abate) {
    const QDate inicio = abertura.isValid() && (!abate.isValid() || abertura < abate) ? abertura : abate;
    const QDate fim = abate.isValid() && (!abertura.isValid() || abate > abertura) ? abate : abertura;
    return {inicio.addYears(-1), fim.addYears(1)};
}

void exigePagamentoNaJanela(const db::Field& data, db::Query& ordem, QWidget* controle) {
    const db::Value antes = data.oldValue();
    // Only the day counts, so a changed time alone is no change.
    const bool mudou =
        antes.isNull() || data.isNull() || antes.asDateTime().date() != data.asDateTime().date();
    if (data.isNull() || (data.dataSet().state() != db::Query::State::Insert && !mudou))
        return;
    const auto [inicio, fim] = janelaAdiantamento(ordem.field(u"Data").asDateTime().date(),
                                                  ordem.field(u"Data Abate").asDateTime().date());
    framework::exigeDataEntre(data, QStringLiteral("Data Pagamento"), controle, inicio, fim);
}

std::pair<QDate, QDate> janelaAbate(const db::Field& empresa) {
    auto q =
        consulta(QStringLiteral("/*PRG# 3356*/"),
                 {QStringLiteral("SELECT CAST(current_date - CAST(dias_limite_abate AS integer) AS timestamp)"
                                 " inicio,"),
                  QStringLiteral("       CAST(current_date + CAST(dias_limite_abate AS integer) AS timestamp)"
                                 " fim"),
                  QStringLiteral("  FROM vorta_pec.parametros WHERE codigo_empresa = :empresa")});
    q->param(u"empresa").setValue(empresa.value());
    q->open();
    // No parameter row and a null limit both become an invalid date.
    const auto dia = [&](const char16_t* nome) {
        return q->isEmpty() || q->field(nome).isNull() ? QDate() : q->field(nome).asDateTime().date();
    };
    return {dia(u"inicio"), dia(u"fim")};
}

} // namespace ordemcompra
