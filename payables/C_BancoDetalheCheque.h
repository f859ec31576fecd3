#pragma once

#include "framework/C_Form5.h"

class QGroupBox;

namespace db {
class DataSource;
}

namespace ui {
class DBEdit;
class Label;
class PushButton;
class SpeedButton;
} // namespace ui

// The bank's cheque form: its size, and a picture of a cheque whose parts
// open the dialogs that place them.
class TCF_BancoDetalheCheque : public TF_Single_Form5 {
    Q_OBJECT
public:
    // source: the register's data source, whose row the layout edits.
    TCF_BancoDetalheCheque(QWidget* owner, db::DataSource* source);

    db::DataSource* DS_Banco;
    ui::Label* Label1;
    ui::DBEdit* DBEdit1;
    ui::Label* Label2;
    ui::DBEdit* DBEdit2;
    QGroupBox* GroupBox1;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SpeedButton5;
    ui::PushButton* Button1;
};
