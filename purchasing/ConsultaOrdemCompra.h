#pragma once

#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>

class QWidget;

namespace db {
class Database;
class Field;
class Query;
} // namespace db

// Helpers the order screens' rules share.
namespace ordemcompra {

// A statement of its own on the shared connection, its first line the
// program's mark.
std::unique_ptr<db::Query> consulta(const QString& programa, std::initializer_list<QString> linhas);
// A key or number that is not given.
bool zeroOuNulo(const db::Field& campo);
// Writes the query's cached changes at once, as one db::Transaction.
void gravaJa(db::Query& q);
// Runs the statement as one db::Transaction.
void executaEConfirma(db::Query& q);
// Shows the refusal and ends the operation silently.
using ui::recusa;
// Null or only blanks.
bool vazio(const db::Field& campo);

// The days an order's dates may take, both ends included. The cattle board
// on or before the slaughter day, from the order's opening or from the month
// before the slaughter, whichever is earlier.
std::pair<QDate, QDate> janelaEmbarque(const QDate& abertura, const QDate& abate);
// An advance is paid from a year before the order's opening to a year after
// its slaughter.
std::pair<QDate, QDate> janelaAdiantamento(const QDate& abertura, const QDate& abate);
// Refuses an advance's payment day outside that window, at the control, when
// the advance is new or its day changed: one stored as it is still saves.
void exigePagamentoNaJanela(const db::Field& data, db::Query& ordem, QWidget* controle);
// The slaughter day lies within the company's days around today (the server's
// date); both ends invalid when the company sets no limit.
std::pair<QDate, QDate> janelaAbate(const db::Field& empresa);

} // namespace ordemcompra
