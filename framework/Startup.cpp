/*
 * Builds the list of lookup dialogs created at start-up and installs the callback through which
 * TF_Erro reaches the inconsistency dialog. Every entry pairs a creator, which stores the new
 * dialog in its global pointer, with a reset that puts the pointer back to null.
 */
#include "Startup.h"

#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal2.h"
#include "U_PesquisaGlobal5.h"
#include "U_PesquisaGlobal5Report.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "runtime/U_Erro.h"

ui::FormPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
ui::FormPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
ui::FormPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
ui::FormPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

namespace framework {

namespace {

// Both lambdas hold the global by reference, so it must outlive the entry; the pointers above do,
// being at namespace scope.
template <class Form> runtime::StartupForm form(ui::FormPointer<Form>& global, bool freedInOrder = true) {
    return {[&global](QWidget* owner) -> QWidget* {
                global = new Form(owner);
                return global;
            },
            [&global] { global = nullptr; }, freedInOrder};
}

} // namespace

std::vector<runtime::StartupForm> startupForms(bool withPesquisaGlobal5Report) {
    // The dialog is created when the callback runs, not here.
    TF_Erro::ListaInconsistencias = [](QWidget* owner) -> QDialog* {
        F_ProcessarContabilizacaoInconsistencia = new TF_ProcessarContabilizacaoInconsistencia(owner);
        return F_ProcessarContabilizacaoInconsistencia;
    };
    std::vector<runtime::StartupForm> forms{form(F_PesquisaGlobal), form(F_PesquisaGlobal2),
                                            form(F_PesquisaGlobal5)};
    // Not freed by LibExit itself: it belongs to the application object.
    if (withPesquisaGlobal5Report)
        forms.push_back(form(F_PesquisaGlobal5Report, false));
    return forms;
}

} // namespace framework
