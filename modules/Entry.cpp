// The entry points every library exports. Compiled into each library with
// VORTA_WITH_PESQUISA_REPORT telling whether it has the multi-selection lookup.
#include "Entry.h"

#include "framework/Startup.h"
#include "runtime/Modulo.h"

namespace {

// The library's main block, which must run after every unit's initialization:
// run from a static initializer it would build the forms before the globals of
// the units linked after it (operator lists, hooks) exist. The host's first
// call, DBSync, runs it instead.
void startUp() {
    if (!runtime::moduleInitialized())
        runtime::InicializaModulo(framework::startupForms(VORTA_WITH_PESQUISA_REPORT != 0));
}

} // namespace

VORTA_EXPORT void DBSync(void* unused1, void* hDb, void* unused3) {
    startUp();
    runtime::DBSync(unused1, hDb, unused3);
}

VORTA_EXPORT void LibExit() {
    runtime::LibExit();
}
