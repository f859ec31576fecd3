/*
 * Previews a report in a modal, maximized window with paging, zoom and printing. Execute stores
 * the report and runs the window; each showing generates the pages once and gives them to
 * ppViewer1, which holds the current page and zoom. Buttons and keys act on the viewer, and its
 * signals bring the page number and status text back to the form. NumEdit1 is both the page box
 * and the place where the scrolling keys are handled, so the form keeps returning the focus to it.
 */
#include "U_Preview.h"

#include "NumEdit.h"
#include "platform/report/PageViewer.h"
#include "platform/report/Progress.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Menus.h"

#include <QScrollBar>
#include <QShowEvent>

ui::FormPointer<TF_Preview> F_Preview;

TF_Preview::TF_Preview(QWidget* owner) : TCF_Preview(owner) {
    B_Sair->onClick = [this] { B_SairClick(); };
    B_Imprime->onClick = [this] { B_ImprimeClick(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
    SpeedButton5->onClick = [this] { SpeedButton5Click(); };
    SpeedButton6->onClick = [this] { SpeedButton6Click(); };
    NumEdit1->OnEnter = [this](QObject*) { NumEdit1Enter(); };
    NumEdit1->OnExit = [this](QObject*) { NumEdit1Exit(); };
    NumEdit1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) {
        NumEdit1KeyDown(key, shift);
    };
    VuviveComboBox1->onChange = [this] { VuviveComboBox1Change(); };
    Imprime1->onClick = [this] { Imprime1Click(); };
    Irparapgina1->onClick = [this] { Irparapgina1Click(); };
    Zoom1->onClick = [this] { Zoom1Click(); };
    Sair1->onClick = [this] { Sair1Click(); };
    ui::on(ppViewer1, &report::PageViewer::pageChanged, this, [this] { ppViewer1PageChange(); });
    ui::on(ppViewer1, &report::PageViewer::statusChanged, this, [this] { ppViewer1StatusChange(); });
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::Execute(report::Report& Report) {
    // Only the address is kept, so the report must stay alive while the window runs.
    report_ = &Report;
    // Drops the pages of an earlier run, which would otherwise show until the new ones are ready.
    ppViewer1->clear();
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::execModal(*this);
}

void TF_Preview::showEvent(QShowEvent* event) {
    TCF_Preview::showEvent(event);
    // A spontaneous event, such as a restore from minimized, must not generate the report again.
    if (!event->spontaneous())
        ui::guard(this, [this] { FormShow(); });
}

// The pages are generated as the window shows, whether or not the page box
// gets the focus, and once per showing.
void TF_Preview::FormShow() {
    // Must come before setFocus: entering NumEdit1 calls Generate too, and whichever call comes
    // first does the work while the other returns at once.
    Executed = false;
    VuviveComboBox1->setItemIndex(0);
    NumEdit1->setFocus();
    Generate();
}

void TF_Preview::Generate() {
    if (Executed || !report_)
        return;
    // Set before the pages are made, so a focus change during the progress display cannot start a
    // second run. After a failure or a cancel it stays set until the next showing.
    Executed = true;
    std::optional<report::Document> pages = report::generateWithProgress(*report_, this);
    if (!pages) {
        // Cancelled: nothing to show; the window goes once it is up.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // The document is moved, not copied, into the shared pointer given to the viewer.
    ppViewer1->setDocument(std::make_shared<report::Document>(std::move(*pages)));
}

void TF_Preview::NumEdit1Enter() {
    Generate();
}

// A page number out of the report shows the nearest page, and the box says
// which one.
void TF_Preview::NumEdit1Exit() {
    // A fraction is rounded first, halves away from zero: 2.5 asks for page 3.
    ppViewer1->gotoPage(static_cast<int>(NumEdit1->Value().roundHalfAwayFromZero(0).toInt64()));
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

// Scrolls within the page and turns it at its edges. Page Up and Page Down move ten single steps;
// a turn backwards lands at the bottom of the page and a turn forwards at the top, so reading
// continues without a gap.
void TF_Preview::NumEdit1KeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    // Other modifier bits, such as the keypad's, are masked out. Ctrl+End goes to the last page,
    // while Ctrl+Shift+End only scrolls to the bottom.
    const bool ctrlAlone =
        (Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        if (v->value() != 0) {
            // The scroll bar limits the value to its range: from 30 with a step of 20 it stops at
            // 0, and only the next press turns the page.
            v->setValue(v->value() - 10 * v->singleStep());
        } else {
            ppViewer1->priorPage();
            v->setValue(v->maximum());
        }
        break;
    case Qt::Key_PageDown:
        if (v->value() == v->maximum()) {
            ppViewer1->nextPage();
            v->setValue(0);
        } else {
            v->setValue(v->value() + 10 * v->singleStep());
        }
        break;
    case Qt::Key_End:
        if (ctrlAlone)
            ppViewer1->lastPage();
        else
            v->setValue(v->maximum());
        break;
    case Qt::Key_Home:
        if (ctrlAlone)
            ppViewer1->firstPage();
        else
            v->setValue(0);
        break;
    case Qt::Key_Left:
        h->setValue(h->value() - h->singleStep());
        break;
    case Qt::Key_Right:
        h->setValue(h->value() + h->singleStep());
        break;
    case Qt::Key_Up:
        v->setValue(v->value() - v->singleStep());
        break;
    case Qt::Key_Down:
        v->setValue(v->value() + v->singleStep());
        break;
    default:
        break;
    }
}

// Keeps the box in step when the page changes by a button or key instead of by typing.
void TF_Preview::ppViewer1PageChange() {
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange() {
    L_Status->setCaption(ppViewer1->statusText());
}

// The fixed entries are matched by their exact text; otherwise a trailing percent sign is cut off
// and the rest read as a number, so "150%" gives 150. Any other text leaves the zoom as it is.
void TF_Preview::VuviveComboBox1Change() {
    const QString entry = VuviveComboBox1->text();
    if (entry == QStringLiteral("Largura da Página"))
        ppViewer1->setZoomMode(report::PageViewer::ZoomMode::PageWidth);
    else if (entry == QStringLiteral("Página Inteira"))
        ppViewer1->setZoomMode(report::PageViewer::ZoomMode::WholePage);
    else if (entry == QStringLiteral("Tamanho Normal"))
        ppViewer1->setZoomPercentage(100);
    else if (entry.endsWith(QLatin1Char('%')))
        ppViewer1->setZoomPercentage(entry.chopped(1).toInt());
    // Hands the focus back to the page box, where the scrolling keys work.
    NumEdit1->setFocus();
}

void TF_Preview::SpeedButton3Click() {
    ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click() {
    ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click() {
    ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click() {
    ppViewer1->lastPage();
}

void TF_Preview::B_ImprimeClick() {
    ppViewer1->print();
}

void TF_Preview::B_SairClick() {
    close();
}

// The menu entries press the matching buttons, so both ways share one handler.
void TF_Preview::Imprime1Click() {
    B_Imprime->click();
}

void TF_Preview::Sair1Click() {
    B_Sair->click();
}

// Only moves to the page box; the jump happens on Enter or when the box is left.
void TF_Preview::Irparapgina1Click() {
    NumEdit1->setFocus();
}

void TF_Preview::Zoom1Click() {
    VuviveComboBox1->setFocus();
}

VORTA_FORM(TF_Preview) {
    return new TF_Preview(owner);
}
