#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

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

// Fields of the order and the values an action stores in them.
using Campos = std::vector<std::pair<QString, db::Value>>;
// The closing stamps: server's day and session user.
Campos CarimboFechamento();
// No closing stamps: a reopened or cancelled order is closed by nobody.
Campos SemFechamento();
// The future-market answer goes back to pending when an order is reopened
// (stored at once, nothing else of the row with it).
void ReiniciaMercadoFuturo(TOrdemCompraRegras& calendario, db::Query& ordem);

} // namespace estadoordem
