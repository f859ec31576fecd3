// The form export of the price monitoring library.
#include "modules/Entry.h"
#include "pricing/U_RMonitoramentoPrecoOriginacao.h"
#include "runtime/Modulo.h"

VORTA_EXPORT void Ex_F_RMonitoramentoPrecoOriginacao(void* /*unused*/, bool modal) {
    F_RMonitoramentoPrecoOriginacao = new TF_RMonitoramentoPrecoOriginacao(runtime::Application());
    runtime::ExibeFormulario(F_RMonitoramentoPrecoOriginacao, modal);
}
