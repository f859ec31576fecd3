#pragma once

#include <QString>

class QObject;

namespace runtime {

// The session the host handed over ended under the library. It is not
// opened again from here: it is the host's, with the host's transaction,
// roles and company in it, so a session re-opened by the library would be
// another one, and the host's own later work would pass for saved on it.
// The user is told once what became of the typing and what to do, and every
// form of the library closes; later failures of the same loss say nothing.
// True when this call told the user.
bool AvisaSessaoPerdida(QObject* sender, const QString& causa);
// Whether the loss was told already.
bool SessaoPerdidaAvisada();
// A session handed over anew, or a form opened again: the next loss is told.
void EsqueceSessaoPerdida();

} // namespace runtime
