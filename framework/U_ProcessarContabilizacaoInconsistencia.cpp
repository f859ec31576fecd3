#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "runtime/U_VORTA.h"

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TCF_ProcessarContabilizacaoInconsistencia(owner) {
    B_Imprime->onClick = [this] { B_ImprimeClick(); };
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    if (F_ProcessarContabilizacaoInconsistencia == this)
        F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    Q_Inconsistencia->open();
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().asInteger());
    const QString format = db::formatSettings().shortDateFormat;
    // The period shows the server's date twice, read twice.
    sPeriodoContabil = DataHoraServidor().toString(format) + QStringLiteral(" a ");
    sPeriodoContabil += DataHoraServidor().toString(format);
}

// The printed list comes with the report engine.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {}
