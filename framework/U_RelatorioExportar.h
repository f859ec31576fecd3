#pragma once

#include "C_RelatorioExportar.h"
#include "platform/ui/FormPointer.h"

#include <QPointer>

class TF_Print_Form5;

namespace db {
class Query;
}

namespace report {
class Report;
}

// Asks for the format and the file of an export, and runs it on a hidden
// report form of its own.
class TF_RelatorioExportar : public TCF_RelatorioExportar {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* owner);
    ~TF_RelatorioExportar() override;

    // Set by the caller.
    db::Query* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    // Carried for the caller; the dialog does not use it.
    int NumeroTotalColunas = 0;

    void b_arquivoClick();
    void B_LocalizaClick() override;

protected:
    void FormCreate();
    void FormShow() override;
    void FormDestroy();

private:
    QPointer<TF_Print_Form5> relatorio_;
    TF_Print_Form5* anterior_ = nullptr;
};

extern ui::FormPointer<TF_RelatorioExportar> F_RelatorioExportar;
