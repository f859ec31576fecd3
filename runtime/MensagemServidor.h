#pragma once

#include "platform/db/Error.h"

#include <QString>
#include <optional>

namespace runtime {

// The user's words for a failure the server reported with a SQLSTATE this
// library knows, naming the field (its caption, else the column) where the
// server named one; nothing for other failures.
std::optional<QString> mensagemServidor(const db::Error& error);

// The server's own text of a failure, for the technical view.
QString mensagemTecnica(const db::Error& error);

} // namespace runtime
