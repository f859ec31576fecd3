#pragma once

#include "runtime/Modulo.h"

namespace framework {

// The lookup dialogs every library creates at start-up, in their order; the
// multi-selection lookup only where the library has it.
std::vector<runtime::StartupForm> startupForms(bool withPesquisaGlobal5Report);

} // namespace framework
