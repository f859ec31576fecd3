#pragma once

#include "platform/ui/Dialogs.h"

#include <QString>
#include <initializer_list>
#include <memory>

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

} // namespace ordemcompra
