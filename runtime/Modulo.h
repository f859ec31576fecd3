#pragma once

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace runtime {

// A module-wide form created at start-up: how to create it into its global
// reference, and how to clear that reference.
struct StartupForm {
    std::function<QObject*(QWidget* owner)> create;
    std::function<void()> clear;
    // Freed by LibExit in its order; otherwise freed first, with the forms that
    // non-modal exports left open.
    bool freedInOrder = true;
};

// Start-up of a library: the lookup dialogs in their order, then the error form
// and the data module; all owned by the library's application object.
void InicializaModulo(std::vector<StartupForm> lookups);
bool moduleInitialized();

// The host's calls.
void DBSync(void* unused1, void* hDb, void* unused3);
void LibExit();
// At unload: frees what the application object still owns.
void finalizeModule();

// The library's application object: owner of the module-wide objects and of
// the forms the exports create.
QWidget* Application();

// Shows a form modally (after the clock check) and frees it, or non-modally.
void ExibeFormulario(QDialog* form, bool modal);

// The workstation's clock, replaceable for tests.
void setLocalClock(std::function<QDateTime()> clock);

// Hand-over rows of the session table, consumed.
QString LeParametrosSessaoBDE();

} // namespace runtime
