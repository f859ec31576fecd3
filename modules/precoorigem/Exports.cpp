// The form export of the price table library.
#include "modules/Entry.h"
#include "pricing/U_PrecoOriginacao.h"
#include "runtime/Modulo.h"

VORTA_EXPORT void Ex_F_PrecoOriginacao(void* /*unused*/, bool modal) {
    F_PrecoOriginacao = new TF_PrecoOriginacao(runtime::Application());
    runtime::ExibeFormulario(F_PrecoOriginacao, modal);
}
