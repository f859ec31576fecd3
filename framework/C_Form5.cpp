/*
 * Gives the screens their common window: a tool bar above a client area, plus the handling of
 * showing, closing and keys. Showing installs an application-wide event filter, and while key
 * preview is on that filter offers key presses to FormKeyPress before the focused control gets
 * them. Closing asks FormClose, unless the database connection is lost, in which case the form
 * closes regardless. The framework functions supply the connection test and the rule that turns
 * Enter into a move to the next control; TF_Single_Form5 adds an exit button and Escape on top.
 */
#include "C_Form5.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/ClassIdentity.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataTable.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translations.h"
#include "runtime/SessaoPerdida.h"
#include "runtime/U_DataModule_Library.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace framework {

namespace {

// The test goes by class name, so a multi-line control outside these three families is treated as
// a single-line one.
bool isMultiLine(const QWidget* w) {
    return ui::inheritsClass(w, "TCustomMemo") || ui::inheritsClass(w, "TcxDBMemo") ||
           ui::inheritsClass(w, "TcxMemo");
}

} // namespace

// A database that is not found counts as not lost, so closing then takes its normal course.
bool conexaoPerdida() {
    const db::Database* base = db::Database::find(QStringLiteral("Data_Base"));
    return base && base->connectionLost();
}

// Returns true when the check ran through and false when its error has been shown to the user. A
// lost connection is neither: it is thrown on so that closeEvent can catch it and let the form
// close.
bool checked(QObject* sender, const std::function<void()>& check) {
    try {
        check();
        return true;
    } catch (const db::ConnectionLost&) {
        throw;
    } catch (...) {
        ui::handleException(sender, std::current_exception());
        return false;
    }
}

// The focus chain is a ring, so the search wraps past the last control and stops on coming back to
// the start. If no other control qualifies, the focus stays where it was.
void focusNextControl(QWidget* form, QWidget* from) {
    QWidget* start = from ? from : form;
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain())
        if (w->window() == form->window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

// Returns true when Enter has been used up. The grid is looked for before the memo, so an editor
// inside a grid moves to the next column even if it is multi-line.
bool enterAsTab(QWidget* form, bool memoKeepsEnter) {
    QWidget* active = QApplication::focusWidget();
    // The application's focus may be nowhere or in another window; the form's own focus widget
    // then serves as the starting point.
    if (!active || active->window() != form->window())
        active = form->focusWidget();
    // The focus often sits on an inner child, so the search climbs through the parents up to the
    // form.
    for (QWidget* w = active; w && w != form; w = w->parentWidget())
        if (auto* grid = qobject_cast<ui::DataTable*>(w)) {
            grid->selectNextColumn();
            return true;
        }
    for (QWidget* w = active; w && w != form; w = w->parentWidget())
        if (isMultiLine(w)) {
            if (memoKeepsEnter)
                return false;
            // Only the search ends here; the memo is then left like a plain control.
            break;
        }
    focusNextControl(form, active);
    return true;
}

} // namespace framework

TF_Global_Form5::TF_Global_Form5(QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Panel_ToolBar(new ui::Panel(this)), Panel_TopToolBar(new ui::Panel(Panel_ToolBar)),
      ToolBar1(new ui::ToolBar(Panel_ToolBar)), Bevel_Panel(new QFrame(Panel_ToolBar)),
      ClientArea(new QWidget(this)), ClientLayout(new QVBoxLayout(ClientArea)),
      translations_(new ui::Translations(this, DataModule_Library ? DataModule_Library->siLangDispatcher_Main
                                                                  : nullptr)) {
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientLayout->setContentsMargins(4, 4, 4, 4);

    auto* bar = new QVBoxLayout(Panel_ToolBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    Panel_TopToolBar->setFixedHeight(2);
    bar->addWidget(Panel_TopToolBar);
    bar->addWidget(ToolBar1);
    bar->addWidget(Bevel_Panel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(ClientArea, 1);
    // Remembers which installation of the menus' filter was current at construction; eventFilter
    // compares it to choose who sees a key first.
    atalhosAntes_ = ui::shortCutFilterGeneration();
}

// Descendants can call this in their member initialisers, because the base and its ToolBar1 are
// complete by then.
ui::SpeedButton* TF_Global_Form5::addToolButton(const QString& name, const QString& caption,
                                                const QString& hint) {
    auto* b = ToolBar1->add(new ui::SpeedButton(caption, hint, ToolBar1));
    b->setObjectName(name);
    return b;
}

void TF_Global_Form5::setVisible(bool visible) {
    // Controls left for the first opening are made before it shows. Only a
    // shown form can take keys: the application's every event passes the
    // filters of the forms that could.
    if (visible) {
        ui::buildForOpening(*this);
        // Showing the form again does not make it receive keys twice: Qt moves a filter that is
        // already installed instead of adding a second one.
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
    QDialog::setVisible(visible);
}

void TF_Global_Form5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and must not run FormShow again.
    if (!event->spontaneous()) {
        // The tool bar shows its visible buttons side by side, as the
        // original's did; buttons hidden later keep their gap until the
        // screen lays the bar out again.
        alinhaBarra();
        translations_->apply();
        ui::guard(this, [this] { FormShow(); });
    }
}

void TF_Global_Form5::alinhaBarra() {
    int left = 0;
    for (QObject* child : ToolBar1->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden()) {
            w->move(left, w->y());
            left += w->width();
        }
}

void TF_Global_Form5::closeEvent(QCloseEvent* event) {
    bool accept = true;
    // Without the session nothing here can be saved nor checked any more:
    // the form closes when asked instead of failing the same way on every
    // try; the loss is told once, and the library's other forms close too.
    bool perdida = framework::conexaoPerdida();
    if (!perdida) {
        ui::guard(this, [&] {
            // The loss is caught inside the guard, which would otherwise report it as an ordinary
            // error before the message below.
            try {
                FormClose(accept);
            } catch (const db::ConnectionLost&) {
                perdida = true;
            }
        });
        // FormClose may have dealt with the error itself, so the connection is asked again after
        // it returns.
        perdida = perdida || framework::conexaoPerdida();
    }
    if (perdida) {
        accept = true;
        ui::guard(this, [this] { runtime::AvisaSessaoPerdida(this, {}); });
    }
    if (accept)
        event->accept();
    else
        event->ignore();
}

bool TF_Global_Form5::FormKeyPress(QKeyEvent& /*event*/) {
    return false;
}

void TF_Global_Form5::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the form itself; a dialog's own Enter (default button)
    // and Escape (close without asking) do not apply to these screens.
    bool used = false;
    ui::guard(this, [&] { used = FormKeyPress(*event); });
    if (used || event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TF_Global_Form5::eventFilter(QObject* watched, QEvent* event) {
    // Keys sent to the form itself are left to keyPressEvent, which calls FormKeyPress too;
    // without this test it would run twice for one key.
    if (!keyPreview_ || event->type() != QEvent::KeyPress || watched == this)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || !isActiveWindow())
        return false;
    // A form made before the menus' filter was last put on the application
    // has seen keys after the menus' short cuts: that order holds.
    if (atalhosAntes_ == 0 || atalhosAntes_ != ui::shortCutFilterGeneration()) {
        if (ui::takeShortCut(watched, event))
            return true;
    }
    bool used = false;
    ui::guard(this, [&] { used = FormKeyPress(*static_cast<QKeyEvent*>(event)); });
    // True stops the key here, so the focused control never receives it.
    return used;
}

TF_Single_Form5::TF_Single_Form5(QWidget* owner)
    : TF_Global_Form5(owner), B_Sair(addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                                   QStringLiteral("Fechar a tela"))),
      PopupMenu3(new ui::PopupMenu(this)), Sair1(nullptr) {
    // Adds the minimise button to the flags already set, instead of replacing them.
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);
    setKeyPreview(true);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    // Escape runs Sair1Click, which clicks B_Sair, whose handler calls B_SairClick and so close();
    // closeEvent then asks FormClose. Menu, key and button thus share one path.
    Sair1 = PopupMenu3->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Escape"),
                                [this] { Sair1Click(); });
    B_Sair->onClick = [this] { B_SairClick(); };
    // Called during construction, so this class's FormCreate runs here even if a descendant has
    // its own.
    FormCreate();
}

void TF_Single_Form5::FormCreate() {
    QCoreApplication::processEvents();
}

void TF_Single_Form5::B_SairClick() {
    close();
}

void TF_Single_Form5::Sair1Click() {
    B_Sair->click();
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // With true, a memo keeps Enter for its line breaks.
    return framework::enterAsTab(this, true);
}
