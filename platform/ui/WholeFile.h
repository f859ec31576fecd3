#pragma once

#include <QByteArray>
#include <QString>

namespace ui {

// Writes a file the user asked for (an export, a report as text) whole or not
// at all: the bytes go to a temporary file beside it, which takes the file's
// place only once every byte is on disk. A full or read-only folder raises
// std::runtime_error ("Não foi possível gravar o arquivo ...") and leaves the
// previous file as it was and no temporary file behind.
void writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace ui
