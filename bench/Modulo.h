#pragma once

#include "framework/Startup.h"
#include "runtime/Modulo.h"

#include "Conexao.h"

namespace bench {

// The library started on the benchmarks' connection as the ERP hands it a
// session: the application's role, company 1 working.
inline void abreModulo() {
    run("SET ROLE vorta_user");
    run("CALL vorta_pkg_vorta.set_empresa(1)");
    runtime::InicializaModulo(framework::startupForms(false));
    runtime::DBSync(nullptr, conn(), nullptr);
}

} // namespace bench
