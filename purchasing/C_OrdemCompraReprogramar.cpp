/*
 * Builds the dialog in which a user picks a new slaughter date and shipment date for a purchase
 * order, with its button and both date fields as public members for the code that opens it.
 */
#include "C_OrdemCompraReprogramar.h"

#include "platform/ui/Controls.h"

#include <QGridLayout>

// The base class is built first because addToolButton and ClientArea come from it; the other
// members follow in their declaration order.
TCF_OrdemCompraReprogramar::TCF_OrdemCompraReprogramar(QWidget* owner)
    : TF_Single_Form5(owner),
      btnReprogramar(addToolButton(QStringLiteral("btnReprogramar"), QStringLiteral("&Reprogramar"),
                                   QStringLiteral("Reprogramar ordem de compra para outra data de abate"))),
      Label1(new ui::Label(QStringLiteral("Nova Data de Abate"), ClientArea)),
      edtDataAbate(new ui::DateEdit(ClientArea)),
      Label2(new ui::Label(QStringLiteral("Data Embarque"), ClientArea)),
      edtDataEmbarque(new ui::DateEdit(ClientArea)) {
    setObjectName(QStringLiteral("F_OrdemCompraReprogramar"));
    setWindowTitle(QStringLiteral("Reprogramar para Nova Data de Abate"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    edtDataEmbarque->setObjectName(QStringLiteral("edtDataEmbarque"));
    auto* grade = new QGridLayout;
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(edtDataAbate, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(edtDataEmbarque, 1, 1);
    // Column 2 stays empty and takes the spare width, so the 120-pixel date fields remain beside
    // their captions.
    grade->setColumnStretch(2, 1);
    for (ui::DateEdit* d : {edtDataAbate, edtDataEmbarque})
        d->setFixedWidth(120);
    ClientLayout->addLayout(grade);
    ClientLayout->addStretch(1);
    setTabOrder(edtDataAbate, edtDataEmbarque);
    resize(440, 150);
}
