/*
 * Runs a modeless search window whose search itself is left to the descendant. F9 or the pop-up
 * menu reaches Localizar1Click, which calls the virtual Localiza; other keys pass through
 * FormKeyPress, which depends on the key preview set in the constructor. A search can call
 * terminaEdicao first, to have the pending edit checked.
 */
#include "C_Pesquisa5.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translations.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TF_Pesquisa5::TF_Pesquisa5(QWidget* owner)
    : TF_Global_Form5(owner), PopupMenu1(new ui::PopupMenu(this)), Localizar1(nullptr) {
    setObjectName(QStringLiteral("F_Pesquisa5"));
    // This replaces the whole set of flags the base chose, and is done before the first show
    // because changing flags hides a visible window.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    setKeyPreview(true);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Localizar1 = PopupMenu1->addItem(QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
                                     QStringLiteral("F9"), [this] { Localizar1Click(); });
    ui::setPopupMenu(this, PopupMenu1);
    translations()->addCaption(
        QStringLiteral("Localizar1"),
        {QStringLiteral("&Localizar"), QStringLiteral("&Localizar"), QStringLiteral("&Find")});
}

void TF_Pesquisa5::Localizar1Click() {
    Localiza();
}

// The window is placed only when going from hidden to shown, so showing it again while open leaves
// it where the user moved it.
void TF_Pesquisa5::setVisible(bool visible) {
    if (visible && !isVisible()) {
        // Over the window it searches for, on its screen.
        QWidget* dono = parentWidget();
        ui::placeOver(*this, dono && dono->isVisible() ? dono : ui::activeWindow());
    }
    TF_Global_Form5::setVisible(visible);
}

bool TF_Pesquisa5::terminaEdicao() {
    QWidget* ativo = focusWidget();
    if (!ativo)
        return true;
    // Losing the focus runs the control's exit handler; if that handler takes the focus back, the
    // value was refused.
    ativo->clearFocus();
    if (focusWidget() == ativo)
        return false;
    ativo->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TF_Pesquisa5::FormKeyPress(QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // The true lets a multi-line text box keep Enter for its own line breaks.
    return framework::enterAsTab(this, true);
}
