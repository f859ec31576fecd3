// The form exports of the purchase-order library.
#include "modules/Entry.h"
#include "purchasing/U_OrdemCompra.h"
#include "purchasing/U_Parametro.h"
#include "runtime/Modulo.h"

VORTA_EXPORT void Ex_F_OrdemCompra(void* /*unused*/, bool modal) {
    // The new form is stored in its global before it is shown, so the global already points to
    // this form while ExibeFormulario runs.
    F_OrdemCompra = new TF_OrdemCompra(runtime::Application());
    runtime::ExibeFormulario(F_OrdemCompra, modal);
}

VORTA_EXPORT void Ex_F_Parametro(void* /*unused*/, bool modal) {
    F_Parametro = new TF_Parametro(runtime::Application());
    runtime::ExibeFormulario(F_Parametro, modal);
}
