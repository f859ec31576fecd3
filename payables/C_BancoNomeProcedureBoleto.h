#pragma once

#include <QDialog>

namespace db {
class DataSource;
}

namespace ui {
class DBEdit;
class Label;
class PushButton;
} // namespace ui

// The name of the database procedure that prints the bank's slips.
class TCF_BancoNomeProcedureBoleto : public QDialog {
    Q_OBJECT
public:
    TCF_BancoNomeProcedureBoleto(QWidget* owner, db::DataSource* source);

    ui::Label* Label1;
    ui::DBEdit* DBEdit1;
    ui::PushButton* B_Ok;
    ui::PushButton* B_Cancel;
};
