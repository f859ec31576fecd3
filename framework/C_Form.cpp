/*
 * Adjusts the current form bases in size, texts and handling of Enter. FormKeyPress passes Enter
 * to framework::enterAsTab and leaves other keys unused.
 */
#include "C_Form.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

#include <QKeyEvent>

namespace {

bool isEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace

TF_Global_Form::TF_Global_Form(QWidget* owner) : TF_Global_Form5(owner) {
    resize(400, 212);
}

void TF_Global_Form::B_SairClick() {
    close();
}

TF_Single_Form::TF_Single_Form(QWidget* owner) : TF_Single_Form5(owner) {
    resize(400, 212);
    B_Sair->setHint(QStringLiteral("Cerra la pantalla"));
    Sair1->setCaption(QStringLiteral("&Salir"));
}

bool TF_Single_Form::FormKeyPress(QKeyEvent& event) {
    // The key is tested first because enterAsTab moves the focus as soon as it is called.
    return isEnter(event) && framework::enterAsTab(this, false);
}

TFilter::TFilter(QWidget* owner)
    : TF_Global_Form5(owner), B_OK(addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {})),
      B_Cancela(addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {})) {
    setWindowTitle(QStringLiteral("Filter"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    // The lambdas call virtual methods, so a click reaches a descendant's override although the
    // binding is made in this constructor.
    B_OK->onClick = [this] { B_OKClick(); };
    B_Cancela->onClick = [this] { B_CancelaClick(); };
}

void TFilter::B_OKClick() {
    close();
}

void TFilter::B_CancelaClick() {
    close();
}

bool TFilter::FormKeyPress(QKeyEvent& event) {
    // With true, Enter inside a memo comes back unused and goes on to the memo.
    return isEnter(event) && framework::enterAsTab(this, true);
}
