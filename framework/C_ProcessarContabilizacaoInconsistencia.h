#pragma once

#include "C_Form5.h"

#include <memory>

namespace db {
class DataSource;
class Query;
} // namespace db

namespace report {
class Label;
class Report;
} // namespace report

namespace ui {
class CxGrid;
class CxGridTableView;
} // namespace ui

// Components of the list of accounting inconsistencies.
class TCF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_ProcessarContabilizacaoInconsistencia(QWidget* owner);
    ~TCF_ProcessarContabilizacaoInconsistencia() override;

    ui::SpeedButton* B_Imprime;
    db::Query* Q_Inconsistencia;
    db::DataSource* DS_Inconsistencia;
    ui::CxGrid* cxGrid1;
    ui::CxGridTableView* cxGrid1DBTableView1;
    // The printed list: A4, the rows with their whole error text.
    report::Report* Relatorio;
    report::Label* pplbEmpresa;
    report::Label* pplbPeriodo;

private:
    std::unique_ptr<report::Report> relatorio_;
    void montaRelatorio();
};
