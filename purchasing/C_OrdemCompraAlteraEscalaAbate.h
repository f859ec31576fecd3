/*
 * Declares the screen of one day's slaughter lots, with its filter controls, its grid, the labels
 * for the totals and the queries behind them.
 */
#pragma once

#include "framework/C_EntryGrid5.h"

namespace ui {
class DateEdit;
class DBGrid;
class DBLookupComboBox;
class Label;
} // namespace ui

// A day's slaughter lots of a production line, with the day's heads.
class TCF_AlteraEscalaAbate : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_AlteraEscalaAbate(QWidget* owner);

    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton1;
    ui::Label* Label1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::Label* Label2;
    ui::DateEdit* VuviveDateTimeEdit1;
    ui::DBGrid* DBGrid1;
    ui::Label* LabelBois;
    ui::Label* LabelVacas;
    ui::Label* LabelTotal;
    ui::Label* LabelPrevisto;
    db::Query* Q_Linha;
    // Declared after Q_Linha because it is constructed from it, and members are initialised in
    // declaration order.
    db::DataSource* DS_Linha;
    db::Query* Q_Total;
    db::Query* Q_Parametros;

private:
    void criaConsultas();
    void montaGrade();
};
