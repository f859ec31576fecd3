#pragma once

#include "platform/db/Database.h"

#include <QDialog>

class QLabel;

namespace ui {
class Edit;
class Label;
class SpeedButton;
class ToolBar;
} // namespace ui

// Components of the login re-check dialogs: user name, password, OK and
// Cancel, and the connection of their own on which the typed user logs in.
class TCF_Login : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Login(QWidget* owner);

    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Edit* Edit1;
    ui::Edit* Edit2;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Ok;
    ui::SpeedButton* B_Cancel;
    QLabel* Image1;
    db::Database Database_Login{QStringLiteral("Database_Login")};

protected:
    void showEvent(QShowEvent* event) override;
};
