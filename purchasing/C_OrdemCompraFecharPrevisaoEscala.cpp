/*
 * Builds a small form with one slaughter date to fill in and one tool button. The constructor
 * creates, names and lays out the controls; it connects no signal and sets no date, so the
 * button's action and the starting day are not decided in it.
 */
#include "C_OrdemCompraFecharPrevisaoEscala.h"

#include "platform/ui/Controls.h"

#include <QHBoxLayout>

TCF_OrdemCompraFecharPrevisaoEscala::TCF_OrdemCompraFecharPrevisaoEscala(QWidget* owner)
    : TF_Single_Form5(owner),
      btnFechar(addToolButton(QStringLiteral("btnFechar"), QStringLiteral("&Fechar Previsão Abate"),
                              QStringLiteral("Fechar Previsão Escala Abate"))),
      Label1(new ui::Label(QStringLiteral("Data Abate"), ClientArea)),
      edtDataAbate(new ui::DateEdit(ClientArea)) {
    setObjectName(QStringLiteral("F_OrdemCompraFecharPrevisaoEscala"));
    setWindowTitle(QStringLiteral("Fechar Previsão de Abate"));
    Label1->setObjectName(QStringLiteral("Label1"));
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    edtDataAbate->setFixedWidth(120);
    auto* linha = new QHBoxLayout;
    linha->addWidget(Label1);
    linha->addWidget(edtDataAbate);
    linha->addStretch(1);
    ClientLayout->addLayout(linha);
    // Takes the spare height, so the date row stays at the top.
    ClientLayout->addStretch(1);
    resize(420, 130);
}
