#pragma once

#include <QString>
#include <memory>

namespace db {
class Field;
class Query;
} // namespace db

// Small routines the payable-title screens share.
namespace payables {

// Null or only blanks.
bool vazio(const db::Field& f);
// A one-shot statement on the shared connection.
std::unique_ptr<db::Query> consulta(const QString& sql);

} // namespace payables
