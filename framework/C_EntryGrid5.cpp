/*
 * Runs a browse list that brings its own query, data source and update object, with captions in
 * three languages. FormShow opens the kept filter criteria, reads the rights, opens MainTable and
 * only then sets the buttons, whose state depends on both rights and rows. Menu items click the
 * toolbar buttons, and those call the handlers. Filtering works on a copy of the criteria in a
 * dialog and copies them back only when the filter was accepted.
 */
#include "C_EntryGrid5.h"

#include "C_FiltroGlobal2.h"
#include "Direitos.h"
#include "OrdenaTitulo.h"
#include "U_FiltroGlobal2.h"
#include "U_Listagem5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translations.h"
#include "runtime/U_VORTA.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <memory>
#include <utility>

namespace {
using Texts = ui::Translations::Texts;
}

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner)
    : TF_Global_Form5(owner), B_Novo(addToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                                                   QStringLiteral("Cria um novo registro"))),
      B_Altera(addToolButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                             QStringLiteral("Altera o registro corrente"))),
      B_Exclui(addToolButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                             QStringLiteral("Exclui o registro corrente"))),
      B_Localiza(addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                               QStringLiteral("Localiza um registro"))),
      B_Pesquisa_Principal(
          addToolButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"), {})),
      B_Filtro(addToolButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"),
                             QStringLiteral("Filtra os dados"))),
      B_Print(addToolButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprime relatório de conferência"))),
      B_Sair(addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a janela"))),
      PopupMenu1(new ui::PopupMenu(this)), MainTable(new db::Query(this)),
      DS_MainTable(new db::DataSource(this)), UPD_MainTable(new db::UpdateSql(this)),
      Q_Criterio_Filtro2(new db::Query(this)), Upd_Criterio(new db::UpdateSql(this)) {
    B_Pesquisa_Principal->hide();
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The item goes through the button, so both run the same handler. Its enabled state is kept
    // equal to the button's by Ativa_Desativa_Botoes.
    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Insert"),
                                [this] { B_Novo->click(); });
    Altera1 = PopupMenu1->addItem(QStringLiteral("Altera1"), QStringLiteral("&Altera"),
                                  QStringLiteral("Alt+Enter"), [this] { B_Altera->click(); });
    Exclui1 = PopupMenu1->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                  QStringLiteral("Ctrl+Delete"), [this] { B_Exclui->click(); });
    PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    Filtro1 = PopupMenu1->addItem(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"),
                                  QStringLiteral("Ctrl+F"), [this] { B_Filtro->click(); });
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                                   QStringLiteral("Ctrl+P"), [this] { B_Print->click(); });
    PopupMenu1->addSeparatorItem(QStringLiteral("N2"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Alt+F4"),
                                [this] { B_Sair->click(); });

    B_Novo->onClick = [this] { B_NovoClick(); };
    B_Altera->onClick = [this] { B_AlteraClick(); };
    B_Exclui->onClick = [this] { B_ExcluiClick(); };
    B_Localiza->onClick = [this] { B_LocalizaClick(); };
    B_Filtro->onClick = [this] { B_FiltroClick(); };
    B_Print->onClick = [this] { B_PrintClick(); };
    B_Sair->onClick = [this] { B_SairClick(); };

    MainTable->setObjectName(QStringLiteral("MainTable"));
    // Posted changes stay in the query until they are applied, so a dialog can edit the current
    // row in place and still give it up.
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(UPD_MainTable);
    // The hooks are set before FormShow opens the query, so the first open already reaches them,
    // as does each later one.
    MainTable->afterOpen = [this](db::Query&) { MainTableAfterOpen(); };
    MainTable->afterPost = [this](db::Query&) { MainTableAfterPost(); };
    MainTable->afterDelete = [this](db::Query&) { MainTableAfterDelete(); };
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    DS_MainTable->setDataSet(MainTable);
    UPD_MainTable->setObjectName(QStringLiteral("UPD_MainTable"));

    // The filter criteria kept between filter runs: rows that live only in
    // this query, never in the database.
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    framework::preparaCriterios(*Q_Criterio_Filtro2, *Upd_Criterio);

    ui::Translations* t = translations();
    // B_PrintClick puts this text before the window title, hence the space at the end: a form
    // titled Clientes prints as "Listagem Clientes" in Portuguese.
    t->addString(QStringLiteral("IDS_0"),
                 {QStringLiteral("Listagem "), QStringLiteral("Listado "), QStringLiteral("Report ")});
    // Buttons and their menu items in the three languages.
    const struct {
        const char* button;
        // Null where the button has no menu item, as with B_Localiza; the loop below tests for it.
        const char* item;
        // The order is Portuguese, Spanish, English, the same as in IDS_0 above.
        Texts texts;
    } captions[] = {
        {"B_Novo", "Novo1", {QStringLiteral("&Novo"), QStringLiteral("&Nuevo"), QStringLiteral("&New")}},
        {"B_Altera",
         "Altera1",
         {QStringLiteral("&Altera"), QStringLiteral("&Edita"), QStringLiteral("&Edit")}},
        {"B_Exclui",
         "Exclui1",
         {QStringLiteral("&Exclui"), QStringLiteral("&Borra"), QStringLiteral("&Delete")}},
        {"B_Localiza",
         nullptr,
         {QStringLiteral("&Localiza"), QStringLiteral("En&contra"), QStringLiteral("&Find")}},
        {"B_Filtro",
         "Filtro1",
         {QStringLiteral("&Filtro"), QStringLiteral("&Filtro"), QStringLiteral("F&ilter")}},
        {"B_Print",
         "Imprime1",
         {QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print")}},
        {"B_Sair", "Sair1", {QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit")}},
    };
    for (const auto& c : captions) {
        // Button and item get the same texts under their own names, so the two always read alike
        // in the chosen language. A new button needs its row in the table to be translated.
        t->addCaption(QString::fromLatin1(c.button), c.texts);
        if (c.item)
            t->addCaption(QString::fromLatin1(c.item), c.texts);
    }
    // Called from the constructor, so this class's FormCreate runs, before any descendant's
    // constructor body.
    FormCreate();
}

TF_EntryGrid5::~TF_EntryGrid5() {
    // MainTable is a child of the form, and Qt deletes children only after this body has run, so
    // it can still be closed here.
    FormDestroy();
}

void TF_EntryGrid5::FormCreate() {
    LogAuditoriaAtivo = true;
}

void TF_EntryGrid5::FormShow() {
    // Opened before the list and left open while the form is in use, because B_FiltroClick copies
    // its rows into the dialog.
    Q_Criterio_Filtro2->open();
    QCoreApplication::processEvents();
    // Has to come before Ativa_Desativa_Botoes, which reads NO_Insert and NO_Delete.
    framework::LeDireitos(*this);
    MainTable->open();
    // Runs after the open, since it asks whether the list has rows.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(bool& /*accept*/) {
    // The criteria rows live only in this query, so closing the form forgets them and the next
    // show starts without kept criteria.
    Q_Criterio_Filtro2->close();
}

void TF_EntryGrid5::FormDestroy() {
    MainTable->close();
}

bool TF_EntryGrid5::FormKeyPress(QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // The result of enterAsTab decides whether the key counts as handled, so a control may still
    // receive its Enter.
    return framework::enterAsTab(this, false);
}

// Inserting depends on the right alone, the other actions on there being a row. On an empty list
// with all rights, only Novo is on; with rows but NO_Delete set, Exclui stays off.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    const bool temLinhas = MainTable->isOpen() && !MainTable->isEmpty();
    // Hidden buttons keep whatever state they have.
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(temLinhas);
    // isHidden tells of an explicit hide only, so a button whose form is not on screen yet still
    // gets its state; isVisible would leave it out.
    if (!B_Print->isHidden())
        B_Print->setEnabled(temLinhas);
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(temLinhas && !NO_Delete);
    // The items are set after the buttons because they copy them. Short cuts go by the item's
    // state, so an item left out here could run an action its button refuses.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

// Losing the focus runs the control's exit handling before this returns, so code that goes on from
// here reads the text already written.
void TF_EntryGrid5::B_LocalizaClick() {
    // The focused control writes its pending text before the list reopens.
    if (QWidget* w = focusWidget())
        w->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick() {
    // The criteria go back to the kept ones only when the list was filtered
    // with them.
    const auto libera = qScopeGuard([this] { delete std::exchange(F_FiltroGlobal2, nullptr); });
    // The dialog is held in a member while it runs. The guard above frees it on each way out,
    // exceptions included, and empties the member before the delete, so nothing can reach a dialog
    // that is being destroyed.
    F_FiltroGlobal2 = new TF_FiltroGlobal2(this);
    // The dialog edits a copy, so leaving it without OK does not touch the kept rows.
    CopiaRegistros(*Q_Criterio_Filtro2, *F_FiltroGlobal2->Q_Criterio);
    F_FiltroGlobal2->Filtro(*MainTable);
    if (F_FiltroGlobal2->OK)
        CopiaRegistros(*F_FiltroGlobal2->Q_Criterio, *Q_Criterio_Filtro2);
}

// Makes destino hold the rows of origem. Fields are paired by position, not by name, so both
// queries must list them in the same order; with six fields against four, only the first four are
// copied.
void TF_EntryGrid5::CopiaRegistros(db::Query& origem, db::Query& destino) {
    // Closing and opening again empties destino, so old criteria do not mix with the new. If
    // origem is not open, destino stays open and empty.
    destino.close();
    destino.open();
    if (!origem.isOpen())
        return;
    // The loop moves the cursor of origem and leaves it at the end; its former position is not
    // restored.
    for (origem.first(); !origem.eof(); origem.next()) {
        destino.append();
        for (int i = 0; i < origem.fieldCount() && i < destino.fieldCount(); ++i)
            destino.fieldAt(i).setValue(origem.fieldAt(i).value());
        destino.post();
    }
}

// The listing of the grid's rows, from the first grid or view the screen set.
void TF_EntryGrid5::B_PrintClick() {
    // Leaves before a listing is created when the screen has set nothing to print.
    if (!Grid && !cxGridTV && !cxGridBandTV)
        return;
    // The unique_ptr frees the listing when Preview returns and also when building it raises an
    // error.
    const auto listagem = std::make_unique<TF_Listagem5>(qApp);
    if (Grid)
        listagem->CriaRelatorio(Grid);
    else if (cxGridTV)
        listagem->CriaRelatorio(cxGridTV);
    else
        listagem->CriaRelatorio(cxGridBandTV);
    listagem->QRLabel1->caption = translations()->text(QStringLiteral("IDS_0")) + windowTitle();
    listagem->Preview();
}

void TF_EntryGrid5::B_SairClick() {
    close();
}

void TF_EntryGrid5::CliqueTitulo(const ui::GridColumn& Column) {
    // Without a Grid, or with one that has no data set, MainTable is ordered instead.
    db::Query* query = Grid ? Grid->dataSet() : MainTable;
    framework::ordenaNoMarcador(query ? *query : *MainTable, Column.fieldName, true);
}

// Orders by the focused column and does nothing without a view, a focused column or a data set.
void TF_EntryGrid5::CliqueTituloCxGrid(ui::CxCustomGridTableView* pGrid) {
    const ui::CxGridColumn* current = pGrid ? pGrid->focusedItem() : nullptr;
    db::Query* query = pGrid ? pGrid->dataSet() : nullptr;
    if (!current || !query)
        return;
    // The direction comes from the column's present mark: ascending turns to DESC, while
    // descending or unsorted gives ASC. A first click on an unsorted column therefore sorts it
    // upwards.
    framework::ordenaNoMarcador(*query, current->fieldName, true,
                                current->sortOrder == ui::SortOrder::Ascending ? QStringLiteral("DESC")
                                                                               : QStringLiteral("ASC"));
}
