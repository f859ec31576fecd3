#pragma once

#include "C_ProcessarContabilizacaoInconsistencia.h"
#include "platform/ui/FormPointer.h"

// The documents the online accounting refused, listed after such a failure.
class TF_ProcessarContabilizacaoInconsistencia : public TCF_ProcessarContabilizacaoInconsistencia {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // The company and period printed in the report's header.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void B_ImprimeClick();
    void RelatorioBeforePrint();

protected:
    void FormCreate();
};

extern ui::FormPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;
