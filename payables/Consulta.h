#pragma once

#include "platform/ui/Dialogs.h"

#include <QString>
#include <memory>

namespace db {
class Field;
class Query;
} // namespace db

// Small routines the payable-title screens share.
namespace payables {

// The query is editing or inserting a row.
bool emEdicao(const db::Query& q);
// Null or only blanks.
bool vazio(const db::Field& f);
// Shows the message and ends the operation silently.
[[noreturn]] void falha(const QString& texto, ui::MsgType tipo);
// A one-shot statement on the shared connection.
std::unique_ptr<db::Query> consulta(const QString& sql);

} // namespace payables
