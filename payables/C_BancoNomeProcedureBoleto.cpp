/*
 * Builds a dialog with one edit bound to PROCEDURE_IMPRIME_BOLETO in the data source's current
 * row, above a row with the Ok and Cancela buttons.
 */
#include "C_BancoNomeProcedureBoleto.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TCF_BancoNomeProcedureBoleto::TCF_BancoNomeProcedureBoleto(QWidget* owner, db::DataSource* source)
    : QDialog(owner),
      Label1(new ui::Label(QStringLiteral("Nome do procedimento que imprimirá os Boletos"), this)),
      DBEdit1(new ui::DBEdit(this)), B_Ok(new ui::PushButton(this)), B_Cancel(new ui::PushButton(this)) {
    setObjectName(QStringLiteral("F_BancoNomeProcedureBoleto"));
    setWindowTitle(QStringLiteral("Impressão de Boletos"));
    Label1->setObjectName(QStringLiteral("Label1"));
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataSource(source);
    DBEdit1->setDataField(QStringLiteral("PROCEDURE_IMPRIME_BOLETO"));
    // This is a lower limit and not a fixed width: the edit widens with the dialog but keeps at
    // least 360 pixels for a long procedure name.
    DBEdit1->setMinimumWidth(360);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Ok->setText(QStringLiteral("&Ok"));
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    B_Cancel->setText(QStringLiteral("&Cancela"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DBEdit1);
    // No label is in the list, so the caption is passed as text. A message about this field then
    // uses the short name and not the whole sentence shown in Label1.
    ui::captionFields(QStringLiteral("Procedimento de Impressão de Boletos"), {DBEdit1});
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(B_Ok);
    botoes->addWidget(B_Cancel);
    layout->addLayout(botoes);
}
