#pragma once

#include <QDialog>
#include <exception>

class QPlainTextEdit;
class QPushButton;

// The error form: the library's exception handler shows every failure that
// leaves an event handler here.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner);

    QPlainTextEdit* Memo1;
    QPushButton* SpeedButton1;
    QString sMensagemTecnica;

    void Translate(QObject* Sender, std::exception_ptr E);
};

extern TF_Erro* F_Erro;
