#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// The error form's components and layout.
class TCF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Erro(QWidget* owner);

    QLabel* Image1; // the background picture
    QLabel* Image2; // the icon
    QPlainTextEdit* Memo1;
    QPushButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;
};
