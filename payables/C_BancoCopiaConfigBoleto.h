#pragma once

#include <QDialog>

class TNumEdit;

namespace db {
class Query;
}

namespace ui {
class CheckBox;
class Label;
class PushButton;
class SpeedButton;
} // namespace ui

// Copies a bank's slip field map, bar code and/or typeable line, to another bank.
class TCF_BancoCopiaConfigBoleto : public QDialog {
    Q_OBJECT
public:
    explicit TCF_BancoCopiaConfigBoleto(QWidget* owner);

    ui::Label* L_BancoOrigem;
    ui::Label* L_NomeBancoOrigem;
    ui::CheckBox* CheckBox1;
    ui::CheckBox* CheckBox2;
    TNumEdit* NumEdit1;
    ui::SpeedButton* b_banco;
    ui::Label* Label36;
    ui::PushButton* B_Ok;
    ui::PushButton* B_Cancel;
    db::Query* Q_Config;
};
