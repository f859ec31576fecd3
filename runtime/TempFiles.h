#pragma once

#include <QString>

namespace runtime {

// The process's own temporary directory (mode 0700, created on first use and
// removed when the process ends). Files that other programs' users must not
// read or replace, such as a document's PDF on its way into the database, go
// here under their usual names.
QString privateTempDir();

} // namespace runtime
