/*
 * Opens the form's query at construction and prints its report on request. The constructor wires
 * the button and the before-print hook, then calls FormCreate, which opens the query and fills the
 * two header strings. RelatorioBeforePrint later copies those strings into the report's labels.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/report/Progress.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA.h"

#include <optional>

ui::FormPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TCF_ProcessarContabilizacaoInconsistencia(owner) {
    B_Imprime->onClick = [this] { B_ImprimeClick(); };
    Relatorio->beforePrint = [this](report::Report&) { RelatorioBeforePrint(); };
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    Q_Inconsistencia->open();
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().asInteger());
    const QString format = db::formatSettings().shortDateFormat;
    // The period shows the server's date twice, read twice.
    sPeriodoContabil = DataHoraServidor().toString(format) + QStringLiteral(" a ");
    // Normally both ends are the same day, such as "05/03/2024 a 05/03/2024" with a day/month/year
    // format; they differ only if the server's date changes between the two reads.
    sPeriodoContabil += DataHoraServidor().toString(format);
}

// Straight to the printer, through the print dialog.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    // An empty result skips the print dialog.
    if (const auto paginas = report::generateWithProgress(*Relatorio, this))
        report::printWithDialog(*paginas, this);
}

// The strings are public, so a value assigned after construction still reaches the header.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    pplbEmpresa->caption = sEmpresaContabil;
    pplbPeriodo->caption = sPeriodoContabil;
}

VORTA_FORM(TF_ProcessarContabilizacaoInconsistencia) {
    return new TF_ProcessarContabilizacaoInconsistencia(owner);
}
