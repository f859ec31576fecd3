/*
 * Shows two spin edits, a line and a column, bound to two columns of the bank row that the caller
 * names, so one class can serve different items of the cheque. Ok ends with ui::mrOk, while
 * Cancela and reject end with ui::mrCancel. The dialog neither posts nor cancels the row itself;
 * its result tells the caller how it was closed.
 */
#include "C_BancoDetalheChequeValores.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DBSpinEdit.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {
// Lines and columns of a text-mode cheque form.
constexpr int MaiorPosicao = 999;
} // namespace

// CustomizeWindowHint drops the default window decorations, so the frame has just what is listed:
// title, system menu and close button.
TCF_BancoDetalheChequeValores::TCF_BancoDetalheChequeValores(QWidget* owner, db::DataSource* source,
                                                             const QString& nome, const QString& titulo,
                                                             const QString& campoLinha,
                                                             const QString& campoColuna)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      Label1(new ui::Label(QStringLiteral("Linha"), this)), VuviveDBSpinEdit1(new ui::DBSpinEdit(this)),
      Label2(new ui::Label(QStringLiteral("Coluna"), this)), VuviveDBSpinEdit2(new ui::DBSpinEdit(this)),
      B_Ok(new ui::PushButton(this)), B_Cancel(new ui::PushButton(this)) {
    setObjectName(nome);
    setWindowTitle(titulo);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    VuviveDBSpinEdit1->setObjectName(QStringLiteral("VuviveDBSpinEdit1"));
    VuviveDBSpinEdit2->setObjectName(QStringLiteral("VuviveDBSpinEdit2"));
    // Both edits share the row and the range, 0 to 999 inclusive; just the column differs, and it
    // is set after the loop.
    for (ui::DBSpinEdit* e : {VuviveDBSpinEdit1, VuviveDBSpinEdit2}) {
        e->setDataSource(source);
        e->setLimits(0, MaiorPosicao);
    }
    VuviveDBSpinEdit1->setDataField(campoLinha);
    VuviveDBSpinEdit2->setDataField(campoColuna);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Ok->setText(QStringLiteral("&Ok"));
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    B_Cancel->setText(QStringLiteral("&Cancela"));
    B_Ok->onClick = [this] { done(ui::mrOk); };
    B_Cancel->onClick = [this] { done(ui::mrCancel); };

    auto* campos = new QGridLayout(this);
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(VuviveDBSpinEdit1, 0, 1);
    campos->addWidget(Label2, 1, 0);
    campos->addWidget(VuviveDBSpinEdit2, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(B_Ok);
    botoes->addWidget(B_Cancel);
    campos->addLayout(botoes, 2, 0, 1, 2);
    // This has to come after the last widget is in the layout, since the size is taken once and
    // the window cannot grow later.
    setFixedSize(sizeHint());
}

// Focus is set at each show, so a dialog that is shown again starts at the line and not where the
// user left it.
void TCF_BancoDetalheChequeValores::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    VuviveDBSpinEdit1->setFocus();
}

// QDialog also sends Escape here. The base version would end with QDialog::Rejected, whereas
// callers compare against the ui:: results.
void TCF_BancoDetalheChequeValores::reject() {
    done(ui::mrCancel);
}
