#pragma once

#include "C_Form5.h"

class QGroupBox;

namespace db {
class Query;
}

namespace ui {
class CheckBox;
class Label;
class ListBox;
class Memo;
class PushButton;
class PageControl;
class TabSheet;
} // namespace ui

// Components of the filter builder of the previous-generation browse lists:
// the criterion tab with its helper buttons and the ordering tab.
class TCF_FiltroGlobal : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TCF_FiltroGlobal(QWidget* owner);

    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;
    ui::TabSheet* TabSheet2;

    // "Critério de Seleção"
    ui::Label* Label1;
    ui::ListBox* ListFieldWhere;
    ui::Label* Label2;
    ui::Memo* MemoWhere;
    ui::SpeedButton* SpeedButton1;  // &Limpar
    ui::SpeedButton* SpeedButton2;  // &Restaurar
    QGroupBox* GroupBox1;           // Operadores
    ui::SpeedButton* SpeedButton3;  // =
    ui::SpeedButton* SpeedButton6;  // <>
    ui::SpeedButton* SpeedButton14; // <
    ui::SpeedButton* SpeedButton16; // >
    ui::SpeedButton* SpeedButton13; // <=
    ui::SpeedButton* SpeedButton15; // >=
    ui::SpeedButton* SpeedButton7;  // Iniciado por
    ui::SpeedButton* SpeedButton11; // Contendo
    ui::SpeedButton* SpeedButton10; // Finalizado por
    ui::SpeedButton* SpeedButton12; // Período
    ui::SpeedButton* SpeedButton9;  // E
    ui::SpeedButton* SpeedButton8;  // OU
    ui::SpeedButton* SpeedButton4;  // (
    ui::SpeedButton* SpeedButton5;  // )

    // "Classificação"
    ui::Label* Label3;
    ui::ListBox* ListFieldOrder;
    ui::Label* Label4;
    ui::ListBox* ListFieldOrderSelect;
    ui::PushButton* B_adiciona;
    ui::PushButton* B_Remove;
    ui::CheckBox* ckDesc;

    // The test query.
    db::Query* Query1;
};
