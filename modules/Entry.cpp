// The entry points every library exports. Compiled into each library with
// VORTA_WITH_PESQUISA_REPORT telling whether it has the multi-selection lookup.
#include "Entry.h"

#include "framework/Startup.h"
#include "runtime/Modulo.h"

#include <QApplication>

namespace {

void startUp() {
    if (!runtime::moduleInitialized())
        runtime::InicializaModulo(framework::startupForms(VORTA_WITH_PESQUISA_REPORT != 0));
}

// The library's main block: start-up as soon as the host loads it (the host
// has its application object by then; if not, the first call starts up).
struct Load {
    Load() {
        if (QApplication::instance())
            startUp();
    }
} load;

} // namespace

VORTA_EXPORT void DBSync(void* unused1, void* hDb, void* unused3) {
    startUp();
    runtime::DBSync(unused1, hDb, unused3);
}

VORTA_EXPORT void LibExit() {
    runtime::LibExit();
}
