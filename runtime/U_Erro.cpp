#include "U_Erro.h"

#include "platform/ui/Dialogs.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget* owner)
    : QDialog(owner, Qt::FramelessWindowHint), Memo1(new QPlainTextEdit(this)),
      SpeedButton1(new QPushButton(QStringLiteral("&OK"), this)) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addWidget(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
}

void TF_Erro::Translate(QObject* /*Sender*/, std::exception_ptr E) {
    try {
        std::rethrow_exception(E);
    } catch (const std::exception& e) {
        sMensagemTecnica = QString::fromUtf8(e.what());
    } catch (...) {
        sMensagemTecnica = QStringLiteral("Erro desconhecido");
    }
    Memo1->setPlainText(sMensagemTecnica);
    ui::execModal(*this);
}
