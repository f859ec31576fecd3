#pragma once

#include <QString>
#include <cstdint>

class TOrdemCompraRegras;
class TOrdemCompraRegistro;

namespace db {
class Query;
}

// The calendar's routines around the state actions, shared by the calendar's
// and the detail form's state buttons. Each works on the calendar's order row.
namespace estadoordem {

// The follow-up of a close: the justification of prices above the table, the
// closing stamps, or the automatic approval of prices within the tolerance.
void fecharOrdemCompraGado(TOrdemCompraRegras& calendario);
// Refuses (silently after its message) an order whose terms do not reach 100%
// or exceed the day's purchase cash.
void validaFormaPagamento(TOrdemCompraRegras& calendario, std::int64_t idOrdemCompraGado);
// False (after its warning) when a transport plan of the order is finalized.
bool ValidaPlanejamentos(std::int64_t idOrdemCompraGado);
// False (after its warning) when automatic approval is configured without the
// approval of orders.
bool validarParametrizacaoAprovacaoPrecoAcimaTabela(std::int64_t empresa);
// The user holds an approval permission of the company.
bool PermissaoAprovacao(const QString& usuario, std::int64_t empresa);

// Writes the row's pending change and keeps it in edit.
void GravaLinha(db::Query& ordem);
// The closing stamps: server's day and session user.
void CarimbaFechamento(db::Query& ordem);
// The future-market answer goes back to pending when an order is reopened.
void ReiniciaMercadoFuturo(TOrdemCompraRegras& calendario, db::Query& ordem);

} // namespace estadoordem
