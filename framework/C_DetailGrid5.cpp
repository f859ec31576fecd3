/*
 * Runs a modal record dialog over one query, MainTable. NovoRegistro, AlteraRegistro and
 * ConsultaRegistro set that query and show the form; ExcluiRegistro works without showing it.
 * Saving goes through Grava, which posts the row, applies it and commits, while closing goes
 * through FormClose, which asks about unsaved changes. Rights are read before a row is opened for
 * change: without the update right the form still opens, but FormActivate locks its controls and
 * notes their states in SavedObjects, from which restoreSavedObjects puts them back.
 */
#include "C_DetailGrid5.h"

#include "Direitos.h"
#include "OrdenaTitulo.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ClassIdentity.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataTable.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FocusHandling.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translations.h"
#include "runtime/U_VORTA.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QShowEvent>
#include <algorithm>

namespace {

using Texts = ui::Translations::Texts;

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* owner)
    : TF_Global_Form5(owner), B_Novo(addToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                                                   QStringLiteral("Gravar e inserir um registro"))),
      B_Grava(addToolButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                            QStringLiteral("Gravar e fechar a tela"))),
      B_Sair(addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a janela"))),
      PopupMenu1(new ui::PopupMenu(this)), PopupMenu2(new ui::PopupMenu(this)) {
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    setKeyPreview(true);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The menu items click the buttons instead of calling the handlers, so shortcut and mouse take
    // the same path.
    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Insert"),
                                [this] { B_Novo->click(); });
    Grava1 = PopupMenu1->addItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QStringLiteral("Ctrl+S"),
                                 [this] { B_Grava->click(); });
    PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Escape"),
                                [this] { B_Sair->click(); });
    // The detail grids' menu: the descendant attaches it and binds its items.
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = PopupMenu2->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"),
                                    QStringLiteral("Insert"));
    Modifica1 = PopupMenu2->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                                    QStringLiteral("Enter"));
    Exclui1 = PopupMenu2->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                  QStringLiteral("Ctrl+Delete"));
    ui::setPopupMenu(this, PopupMenu1);
    // B_NovoClick and B_GravaClick are virtual: going through the lambdas lets a descendant's
    // override run.
    B_Novo->onClick = [this] { B_NovoClick(); };
    B_Grava->onClick = [this] { B_GravaClick(); };
    B_Sair->onClick = [this] { B_SairClick(); };

    ui::Translations* t = translations();
    t->addString(QStringLiteral("IDS_0"),
                 Texts{QStringLiteral("Deseja excluir registro?"),
                       QStringLiteral("Desea borrar el registro?"), QStringLiteral("Do you delete record?")});
    t->addString(QStringLiteral("IDS_1"),
                 Texts{QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                       QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?")});
    FormCreate();
}

void TF_DetailGrid5::FormCreate() {
    // Empty callbacks let Grava and ExcluiRegistro call OnCommit without testing whether one was
    // assigned. Its argument tells the two apart: 0 after a save, 1 after a deletion.
    OnCommit = [](int) {};
    OnCancel = [] {};
    FirstTabField = focusWidget();
}

// Spontaneous events, such as the window being restored by the window system, do not activate the
// form again. FormActivate comes after the base class's event, so the controls are locked only
// once that has finished. The guard is needed because Qt does not support exceptions leaving an
// event handler.
void TF_DetailGrid5::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && !showHandler_) {
        // View-only mode took the show handler off the form.
        QDialog::showEvent(event);
        ui::guard(this, [this] { FormActivate(); });
        return;
    }
    TF_Global_Form5::showEvent(event);
    if (!event->spontaneous())
        ui::guard(this, [this] { FormActivate(); });
}

void TF_DetailGrid5::FormShow() {
    // A hidden or disabled field cannot take the focus; it then stays where it is.
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible())
        FirstTabField->setFocus();
}

bool TF_DetailGrid5::FormKeyPress(QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // Enter on either part of the keyboard moves on like Tab; the result tells whether the key was
    // used up.
    return framework::enterAsTab(this, true);
}

void TF_DetailGrid5::LeDireitos() {
    framework::LeDireitos(*this);
    // A right the user lacks is not offered.
    B_Novo->setEnabled(!NO_Insert);
    Novo1->setEnabled(!NO_Insert);
}

// Callers go straight on after this check, so it relies on ui::recusa not returning to them.
void TF_DetailGrid5::requireInsert() const {
    if (NO_Insert) {
        ui::recusa(QStringLiteral("Usuário sem permissão para incluir registros."));
    }
}

// Undoes the view-only lock. Each entry holds either a read-only or an enabled state, so the cases
// here must match those in saveAndLock; a mismatch would restore a value that was never saved.
void TF_DetailGrid5::restoreSavedObjects() {
    for (const TSavedObject& s : SavedObjects) {
        if (!s.SavedObject) {
            if (s.OnShow)
                showHandler_ = true;
            continue;
        }
        if (auto* w = qobject_cast<QWidget*>(s.SavedObject.data())) {
            if (auto* grid = qobject_cast<ui::DataTable*>(w))
                grid->setReadOnly(s.ReadOnly);
            else if (w->metaObject()->indexOfProperty("readOnly") >= 0)
                ui::setReadOnly(w, s.ReadOnly);
            else
                w->setEnabled(s.Enabled);
        } else if (auto* a = qobject_cast<QAction*>(s.SavedObject.data())) {
            a->setEnabled(s.Enabled);
        }
    }
    SavedObjects.clear();
    SaveObjectsNow = false;
}

void TF_DetailGrid5::NovoRegistro(db::Query& MTable) {
    MainTable = &MTable;
    LeDireitos();
    restoreSavedObjects();
    // restoreSavedObjects may just have put back the states of an earlier opening, so the insert
    // right is applied to the button and the menu item once more.
    B_Novo->setEnabled(!NO_Insert);
    Novo1->setEnabled(!NO_Insert);
    requireInsert();
    Novo();
    ui::execModal(*this);
    // Whatever is still being edited once the dialog has ended was not saved; cancelling it hands
    // the query back to the list without an open row.
    if (MainTable && MainTable->isEditing())
        MainTable->cancel();
}

void TF_DetailGrid5::AlteraRegistro(db::Query& MTable) {
    // A list without a row has none to change: no blank record opens.
    if (!MTable.isOpen() || (MTable.isEmpty() && !MTable.isEditing()))
        return;
    MainTable = &MTable;
    LeDireitos();
    // FormActivate stores the show handler's state as the first entry and switches the handler
    // off. It is switched on again here so that this opening starts like the first one.
    if (!showHandler_ && !SavedObjects.empty() && SavedObjects.front().OnShow)
        showHandler_ = true;
    // Without the update right the dialog is not refused; this flag makes FormActivate lock it
    // when it appears.
    SaveObjectsNow = NO_Update;
    Altera();
    ui::execModal(*this);
    if (MainTable && MainTable->isEditing())
        MainTable->cancel();
}

// Records one object's state and locks it in the mildest way it allows. Grids and editors with a
// readOnly property become read-only; anything else is disabled. A text box that was editable is
// stored with ReadOnly false, a button that was usable with Enabled true.
void TF_DetailGrid5::saveAndLock(QObject* object) {
    TSavedObject s;
    s.SavedObject = object;
    s.SavedClass = ui::className(object);
    if (auto* grid = qobject_cast<ui::DataTable*>(object)) {
        s.ReadOnly = grid->isReadOnly();
        grid->setReadOnly(true);
    } else if (auto* w = qobject_cast<QWidget*>(object);
               w && w->metaObject()->indexOfProperty("readOnly") >= 0) {
        s.ReadOnly = ui::isReadOnly(w);
        ui::setReadOnly(w, true);
    } else if (auto* a = qobject_cast<QAction*>(object)) {
        s.Enabled = a->isEnabled();
        a->setEnabled(false);
    } else if (auto* control = qobject_cast<QWidget*>(object)) {
        s.Enabled = control->isEnabled();
        control->setEnabled(false);
    }
    SavedObjects.push_back(s);
}

// Extends the lock to a control that appears after FormActivate has run. An empty SavedObjects
// means the form is not locked, and then nothing happens. The control is tested by itself first
// because findChildren returns only what lies below it.
void TF_DetailGrid5::travaComoOsOutros(QObject* controle) {
    if (!controle || SavedObjects.empty())
        return;
    if (travavel(controle))
        saveAndLock(controle);
    for (QObject* o : controle->findChildren<QObject*>())
        if (travavel(o))
            saveAndLock(o);
}

void TF_DetailGrid5::FormActivate() {
    if (!SaveObjectsNow)
        return;
    show();
    TSavedObject showHandler;
    showHandler.OnShow = showHandler_;
    // This entry must be the first one, since AlteraRegistro looks for the show handler's state at
    // the front.
    SavedObjects.push_back(showHandler);
    showHandler_ = false;
    // Nothing typed in a view-only dialog may reach the database: every
    // action button and menu item but leaving, every grid and every editor,
    // of whatever class, is locked.
    for (QObject* o : findChildren<QObject*>())
        if (travavel(o))
            saveAndLock(o);
    SaveObjectsNow = false;
}

// Decides what the view-only lock covers. Leaving must stay possible, so B_Sair and its menu item
// are exempt. Labels and panels fall through to false, having neither a readOnly property nor an
// input class.
bool TF_DetailGrid5::travavel(QObject* o) const {
    if (o == B_Sair || o == Sair1)
        return false;
    if (qobject_cast<ui::SpeedButton*>(o) || ui::inheritsClass(o, "TSpeedButton") ||
        qobject_cast<ui::MenuItem*>(o) || qobject_cast<ui::DataTable*>(o))
        return true;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return false;
    const bool editor = w->metaObject()->indexOfProperty("readOnly") >= 0;
    const bool input = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QAbstractSpinBox*>(w);
    // Parts of a grid or of another control come with it.
    for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget())
        if (qobject_cast<ui::DataTable*>(p) || qobject_cast<QComboBox*>(p) ||
            qobject_cast<QAbstractSpinBox*>(p))
            return false;
    return editor || input;
}

// With Pergunta false, Retorno stands in for the user's answer and only mrYes deletes; with
// Pergunta true it is overwritten by the real answer. An empty query passes the first test while a
// new row is being typed in it.
void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
    // Nor one to delete: no question about it.
    if (!MTable.isOpen() || (MTable.isEmpty() && !MTable.isEditing()))
        return;
    if (Pergunta)
        Retorno = ui::messageDlg(translations()->text(QStringLiteral("IDS_0")), ui::MsgType::Confirmation,
                                 ui::Yes | ui::No);
    if (Retorno != ui::mrYes)
        return;
    MainTable = &MTable;
    LeDireitos();
    if (NO_Delete) {
        ui::recusa(QStringLiteral("Usuário sem permissão para excluir registros."));
    }
    db::Database& database = MainTable->database();
    // Read before the transaction object exists, to know whether the session already had work
    // open. That work is then committed together with the deletion.
    const bool pendente = database.inTransaction();
    // As in Grava: the row's checks ahead of the deletion keep no
    // transaction open, and what is told after it waits for its end.
    ui::NoticesAfterTransaction avisos(database);
    try {
        db::Transaction transacao(database, db::Database::Begin::AtFirstWrite);
        MainTable->deleteRecord();
        MainTable->applyUpdates();
        // Called before the commit, so an exception from the callback undoes the deletion as well.
        OnCommit(1);
        transacao.commit();
        if (pendente)
            database.commit();
    } catch (...) {
        // Drops the cached deletion, so the row is back in the list after a failure.
        Cancela();
        avisos.release();
        throw;
    }
    // Only now, with the database committed, are the cached changes marked as done; until here the
    // handler above still needs them to go back.
    MainTable->commitUpdates();
    avisos.release();
}

// Shows the record without reading rights or opening the row for change. Only the save and new
// actions are disabled, as buttons and as menu items; the other controls keep their state.
void TF_DetailGrid5::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    QObject* const controls[] = {B_Grava, B_Novo, Grava1, Novo1};
    bool states[4];
    for (int i = 0; i < 4; ++i) {
        QObject* c = controls[i];
        auto* w = qobject_cast<QWidget*>(c);
        states[i] = w ? w->isEnabled() : qobject_cast<QAction*>(c)->isEnabled();
        w ? w->setEnabled(false) : qobject_cast<QAction*>(c)->setEnabled(false);
    }
    const auto restore = [&] {
        for (int i = 0; i < 4; ++i)
            if (auto* w = qobject_cast<QWidget*>(controls[i]))
                w->setEnabled(states[i]);
            else
                qobject_cast<QAction*>(controls[i])->setEnabled(states[i]);
    };
    try {
        ui::execModal(*this);
    } catch (...) {
        // The form object can be shown again, so the four states go back on failure too; otherwise
        // the next opening could find B_Grava still disabled.
        restore();
        throw;
    }
    restore();
}

void TF_DetailGrid5::Grava() {
    if (!MainTable)
        return;
    // A changed existing row needs the update right.
    if (NO_Update && MainTable->state() == db::Query::State::Edit && RegistroAlterado(MainTable)) {
        ui::recusa(QStringLiteral("Usuário sem permissão para alterar registros."));
    }
    if (NO_Insert && MainTable->state() == db::Query::State::Insert) {
        requireInsert();
    }
    db::Database& database = MainTable->database();
    // Work the session already had pending is committed with the save.
    const bool pendente = database.inTransaction();
    // The row's checks run before the first write begins the save's
    // transaction, and what is told after it waits for its end: no message
    // waits for the user with the transaction open.
    ui::NoticesAfterTransaction avisos(database);
    try {
        db::Transaction transacao(database, db::Database::Begin::AtFirstWrite);
        // post closes the row's editing and applyUpdates sends it to the database; OnCommit then
        // runs in the same transaction, so its failure takes the save back.
        MainTable->post();
        MainTable->applyUpdates();
        OnCommit(0);
        transacao.commit();
        if (pendente)
            database.commit();
    } catch (...) {
        // Puts the row back into editing, so the user can correct what was typed and save again. A
        // failed deletion cancels instead.
        Altera();
        avisos.release();
        throw;
    }
    MainTable->commitUpdates();
    avisos.release();
}

void TF_DetailGrid5::Novo() {
    requireInsert();
    MainTable->insert();
}

void TF_DetailGrid5::Altera() {
    MainTable->edit();
}

void TF_DetailGrid5::Cancela() {
    MainTable->cancelUpdates();
}

void TF_DetailGrid5::ExecutaOnExit() {
    if (QWidget* w = focusWidget())
        ui::runExit(w);
}

void TF_DetailGrid5::CliqueTitulo(db::Query& query, const QString& fieldName) {
    framework::ordenaNoMarcador(query, fieldName, false);
}

void TF_DetailGrid5::B_NovoClick() {
    // Checked first, so a user who may not insert does not get the current record saved as a side
    // effect.
    requireInsert();
    ExecutaOnExit();
    // A failed save leaves by an exception, so Novo is not reached and the refused record stays on
    // the screen.
    Grava();
    Novo();
    runShowHandler();
}

// Going on to the next record brings no show event, so FormShow is called directly to return to
// the first field. In view-only mode the handler is off and nothing happens.
void TF_DetailGrid5::runShowHandler() {
    if (showHandler_)
        FormShow();
}

void TF_DetailGrid5::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    // Reached only after a successful save; an exception above leaves the form open.
    close();
}

void TF_DetailGrid5::beforeCloseQuestion() {
    ExecutaOnExit();
}

void TF_DetailGrid5::B_SairClick() {
    close();
}

// Collects the changed rows still being edited in the form's writable grids. MainTable is left out
// because FormClose judges it separately, and two grids showing one query yield a single entry, so
// its row is not posted twice.
std::vector<db::Query*> TF_DetailGrid5::linhasPendentes() const {
    std::vector<db::Query*> linhas;
    for (const ui::DataTable* grade : findChildren<ui::DataTable*>()) {
        db::Query* q = grade->dataSet();
        if (grade->isReadOnly() || !q || q == MainTable || !q->isEditing() || !RegistroAlterado(q) ||
            std::find(linhas.begin(), linhas.end(), q) != linhas.end())
            continue;
        linhas.push_back(q);
    }
    return linhas;
}

void TF_DetailGrid5::FormClose(bool& accept) {
    if (!MainTable || !MainTable->isOpen())
        return;
    // A user without the update right is not asked about an existing row; a
    // new row typed here is never dropped without asking.
    const bool inserting = MainTable->state() == db::Query::State::Insert;
    if (NO_Update && !inserting)
        return;
    // What was typed and refused is told here, and still counts as a change:
    // the question below lets the user drop it and leave.
    const bool recusado =
        MainTable->isEditing() && !framework::checked(this, [this] { beforeCloseQuestion(); });
    // A row typed in a grid is a change as well: Esc never stores nor drops
    // it unasked.
    const std::vector<db::Query*> linhas = linhasPendentes();
    // Comes after beforeCloseQuestion, so text just typed into a field is already part of the
    // comparison. If MainTable does not cache its updates, its own changes raise no question; only
    // a refused entry or a pending grid row does.
    if (!recusado && linhas.empty() &&
        (!MainTable->cachedUpdates() || !(MainTable->updatesPending() || RegistroAlterado(MainTable))))
        return;
    switch (ui::messageDlg(translations()->text(QStringLiteral("IDS_1")), ui::MsgType::Confirmation,
                           ui::Yes | ui::No | ui::Cancel)) {
    case ui::mrYes:
        try {
            if (recusado)
                throw db::Abort(); // it cannot be saved as it is; the user was told why
            // Each row passes its own checks first; one refused keeps the
            // form open on it.
            for (db::Query* linha : linhas)
                if (linha->isEditing())
                    linha->post();
            Grava();
        } catch (...) {
            // Keeps the form open, and the rethrow lets the reason reach the user.
            accept = false;
            throw;
        }
        break;
    case ui::mrNo:
        // The grids' rows belong to other queries, which Cancela does not touch, so they are
        // cancelled one by one.
        for (db::Query* linha : linhas)
            if (linha->isEditing())
                linha->cancel();
        Cancela();
        break;
    default:
        // Any answer other than Yes or No keeps the form open with everything as typed.
        accept = false;
        break;
    }
}
