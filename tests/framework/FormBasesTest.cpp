/*
 * Checks the behaviour that screens inherit from the form bases: buttons that follow rights and
 * rows, ordering by title click, Enter and Escape, language changes, late building of controls and
 * the print dialog. Tests build a form on the stack over the fixture's database, show or activate
 * it, act on it through its handlers or simulated keys, and read back its state. Rights and rows
 * are set before the form is made. Ordering is tested twice: on a plain query, where the whole
 * statement can be compared, and through the forms, where the first row shows the effect.
 */
#include "FrameworkTest.h"
#include "TesteBrowse.h"
#include "fixtures/Screenshot.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/C_Consult_Form5.h"
#include "framework/OrdenaTitulo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Translations.h"
#include "runtime/Modulo.h"
#include "runtime/U_DataModule_Library.h"
#include "runtime/U_VORTA.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using fixtures::exec;

namespace {

using FormBasesTest = FrameworkTest;

struct RightsCase {
    // The value the right function yields, as text. Only "1" takes the right away; "0", "2" and
    // "NULL" leave it in place.
    const char* noInsert;
    const char* noDelete;
    bool rows;
    // Expected state of each button, which its menu item must share.
    bool novo, altera, exclui, print;
    friend std::ostream& operator<<(std::ostream& o, const RightsCase& c) {
        return o << "insert " << c.noInsert << ", delete " << c.noDelete << (c.rows ? ", rows" : ", empty");
    }
};

class RightsTest : public FormBasesTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(RightsTest, ButtonsAndMenuItemsFollowTheRightsAndTheRows) {
    const RightsCase& c = GetParam();
    // Both rights and rows are settled before the constructor runs, so the form sees them from its
    // first look at the database.
    right("get_no_insert", c.noInsert);
    right("get_no_delete", c.noDelete);
    if (!c.rows)
        testDb.sql("DELETE FROM vorta_pec.teste_lote");
    TF_TesteBrowse form(runtime::Application());
    form.show();
    EXPECT_EQ(form.B_Novo->isEnabled(), c.novo);
    EXPECT_EQ(form.Novo1->isEnabled(), c.novo);
    EXPECT_EQ(form.B_Altera->isEnabled(), c.altera);
    EXPECT_EQ(form.Altera1->isEnabled(), c.altera);
    EXPECT_EQ(form.B_Exclui->isEnabled(), c.exclui);
    EXPECT_EQ(form.Exclui1->isEnabled(), c.exclui);
    EXPECT_EQ(form.B_Print->isEnabled(), c.print);
    EXPECT_EQ(form.Imprime1->isEnabled(), c.print);
    EXPECT_TRUE(LogAuditoriaAtivo) << "a browse form switches the audit flag on";
}

// Insert depends on its right alone, alteration and printing on there being a row, and deletion on
// both. So with insert denied and no rows all are off, while the same rights with rows bring back
// all but Novo.
INSTANTIATE_TEST_SUITE_P(Rights, RightsTest,
                         ::testing::Values(RightsCase{"1", "0", false, false, false, false, false},
                                           RightsCase{"1", "0", true, false, true, true, true},
                                           RightsCase{"0", "1", true, true, true, false, true},
                                           RightsCase{"NULL", "NULL", true, true, true, true, true},
                                           RightsCase{"2", "2", true, true, true, true, true}));

TEST_F(FormBasesTest, DeletingTheLastRowDisablesTheButtonsThatNeedOne) {
    testDb.sql("DELETE FROM vorta_pec.teste_lote WHERE id_lote > 1");
    TF_TesteBrowse form(runtime::Application());
    form.show();
    EXPECT_TRUE(form.B_Exclui->isEnabled());
    // Deletes through the form's own dataset, not by SQL behind its back, so the buttons have to
    // follow the change while the form stays open.
    form.MainTable->deleteRecord();
    EXPECT_FALSE(form.B_Exclui->isEnabled());
    EXPECT_FALSE(form.B_Altera->isEnabled());
    EXPECT_FALSE(form.Exclui1->isEnabled());
}

struct OrderCase {
    const char* name;
    QStringList sql;
    // When true, a WHERE marker already in the statement is kept as it is; when false, another is
    // added even if one is there.
    bool keepWhere;
    QString field;
    QString direction;
    // The complete list of lines, so a lost, doubled or misplaced marker fails the case.
    QStringList expected;
    friend std::ostream& operator<<(std::ostream& o, const OrderCase& c) { return o << c.name; }
};

class OrderTest : public FormBasesTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderTest, ATitleClickRewritesTheStatementAtTheMarkers) {
    const OrderCase& c = GetParam();
    db::Query q;
    q.sql().setLines(c.sql);
    framework::ordenaNoMarcador(q, c.field, c.keepWhere, c.direction);
    EXPECT_EQ(q.sql().lines(), c.expected);
    // The query must be open again: the rewritten statement has really been run, so its quoting is
    // valid SQL.
    EXPECT_TRUE(q.isOpen());
}

const QString W = "/* Clausula WHERE */", O = "/* Clausula ORDER BY */";
// The first column's name contains a quote, a"b, written doubled inside a quoted name. Ordering by
// it shows that the field name is quoted again the same way.
const QString Select = "SELECT 1 AS \"a\"\"b\", 2 AS x FROM dual";

// Without markers, both are added and the ORDER BY line follows its own marker. With them, the
// text after the ORDER BY marker is replaced and the WHERE part stays: ordering by a"b turns the
// old "x" line into the new one and leaves "WHERE 1 = 1" alone. The direction, when given, goes
// after the quoted name.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderTest,
    ::testing::Values(
        OrderCase{"NoMarkers", {Select}, true, "x", {}, {Select, W, O, "ORDER BY \"x\""}},
        OrderCase{"Markers",
                  {Select, W, "WHERE 1 = 1", O, "ORDER BY \"x\""},
                  true,
                  "a\"b",
                  {},
                  {Select, W, "WHERE 1 = 1", O, "ORDER BY \"a\"\"b\""}},
        OrderCase{"WhereOnlyKept", {Select, W}, true, "x", {}, {Select, W, O, "ORDER BY \"x\""}},
        OrderCase{"ConsultAddsWhereAnyway", {Select, W}, false, "x", {}, {Select, W, W, O, "ORDER BY \"x\""}},
        OrderCase{"Direction",
                  {Select, W, O, "ORDER BY \"x\""},
                  true,
                  "x",
                  "DESC",
                  {Select, W, O, "ORDER BY \"x\" DESC"}}));

TEST_F(FormBasesTest, TitleClicksOrderTheBrowseListAndASecondClickReplacesTheOrder) {
    TF_TesteBrowse form(runtime::Application());
    form.show();
    form.CliqueTitulo({"peso_medio"});
    const QStringList once = form.MainTable->sql().lines();
    form.CliqueTitulo({"descricao"});
    QStringList twice = form.MainTable->sql().lines();
    // The same number of lines after the second click means the old ordering was replaced and not
    // added to.
    EXPECT_EQ(twice.size(), once.size());
    EXPECT_EQ(twice.last(), "ORDER BY \"descricao\"");
    EXPECT_EQ(form.MainTable->field(u"id_lote").asInteger(), 2) << "Boa Esperança comes first";
}

TEST_F(FormBasesTest, ATitleClickFindsTheColumnWhateverCaseTheGridNamesIt) {
    TF_TesteBrowse form(runtime::Application());
    form.show();
    // The grid's spelling is in capitals, but the statement must use the column's own name: a
    // quoted name is case-sensitive in the database, and "DESCRICAO" would not be found.
    form.CliqueTitulo({"DESCRICAO"});
    EXPECT_EQ(form.MainTable->sql().lines().last(), "ORDER BY \"descricao\"");
    EXPECT_EQ(form.MainTable->field(u"id_lote").asInteger(), 2);
}

TEST_F(FormBasesTest, ACxGridTitleClickOrdersTheOtherWayRoundFromTheColumnsSortOrder) {
    TF_TesteBrowse form(runtime::Application());
    form.show();
    ui::CxGrid grid(&form);
    ui::CxGridTableView* view = grid.createTableView("cxGridDBTableView1");
    view->setDataSource(form.DS_MainTable);
    ui::CxGridColumn peso;
    peso.fieldName = "peso_medio";
    // The column says it is sorted ascending, so the click has to ask for the opposite; the row
    // with the greatest peso_medio, id 3, then comes first.
    peso.sortOrder = ui::SortOrder::Ascending;
    view->setColumns({peso});
    // The handler receives only the view, so the focused column is what tells it which field to
    // order by.
    view->setFocusedColumn(0);
    form.CliqueTituloCxGrid(view);
    EXPECT_EQ(form.MainTable->sql().lines().last(), "ORDER BY \"peso_medio\" DESC");
    EXPECT_EQ(form.MainTable->field(u"id_lote").asInteger(), 3);
}

TEST_F(FormBasesTest, EnterMovesToTheNextColumnOfAGridWrappingToTheFirst) {
    TF_TesteBrowse form(runtime::Application());
    activate(form, form.DBGrid1);
    // Starts one before the last of five columns, so two presses cover both the plain step from 3
    // to 4 and the wrap from 4 to 0.
    form.DBGrid1->setSelectedColumn(3);
    QTest::keyClick(form.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(form.DBGrid1->selectedColumn(), 4);
    QTest::keyClick(form.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(form.DBGrid1->selectedColumn(), 0);
}

// A single form with two controls: a memo and an edit after it.
struct MemoScreen {
    // The memo is made before the edit, which also puts it first in the tab order; the Enter tests
    // rely on that. Both controls belong to the form's client area, so this struct must not be
    // used after the form is gone.
    explicit MemoScreen(TF_Global_Form5& form)
        : memo(new ui::Memo(form.ClientArea)), edit(new ui::Edit(form.ClientArea)) {
        form.ClientLayout->addWidget(memo);
        form.ClientLayout->addWidget(edit);
    }
    ui::Memo* memo;
    ui::Edit* edit;
};

TEST_F(FormBasesTest, EnterStaysInAMemoOfASingleFormAndMovesOnFromAnEdit) {
    TF_Single_Form5 form(runtime::Application());
    MemoScreen s(form);
    // Gives Enter somewhere to go from the edit, which would otherwise be the last control added.
    auto* last = new ui::Edit(form.ClientArea);
    form.ClientLayout->addWidget(last);
    activate(form, s.memo);
    QTest::keyClicks(s.memo, "a");
    QTest::keyClick(s.memo, Qt::Key_Return);
    EXPECT_EQ(s.memo->toPlainText(), "a\n");
    EXPECT_TRUE(s.memo->hasFocus());
    s.edit->setFocus();
    QTest::keyClick(s.edit, Qt::Key_Return);
    EXPECT_TRUE(last->hasFocus());
}

TEST_F(FormBasesTest, EnterLeavesAMemoOfABrowseFormThatSeesTheKeys) {
    TF_TesteBrowse form(runtime::Application());
    form.setKeyPreview(true); // as a descendant may
    MemoScreen s(form);
    activate(form, s.memo);
    QTest::keyClick(s.memo, Qt::Key_Return);
    // The memo stays empty because the form takes the key first: Enter moves the focus and adds no
    // line.
    EXPECT_EQ(s.memo->toPlainText(), "");
    EXPECT_TRUE(s.edit->hasFocus());
}

TEST_F(FormBasesTest, EscapeClosesASingleFormThroughItsSairButton) {
    TF_Single_Form5 form(runtime::Application());
    MemoScreen s(form);
    int clicks = 0;
    // Replaces the button's own handler, so it has to close the form itself. Counting the clicks
    // shows that Escape went through the button and did not close the window directly.
    form.B_Sair->onClick = [&] {
        ++clicks;
        form.close();
    };
    activate(form, s.edit);
    QTest::keyClick(s.edit, Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(form.isVisible());
}

// Alt+Enter is both the browse form's key preview (Enter moves on) and its
// menu's short cut (Altera). Which of the two a form heard first was settled
// by which came first, the form or the menus' filter on the application, and
// stays so though a hidden form takes its own filter off.
TEST_F(FormBasesTest, AFormHearsKeysBeforeOrAfterTheMenusShortCutsAsWhenItWasMade) {
    // A menu left over from another test would already have its filter on the application, and the
    // first case would then not be "before any menu".
    ASSERT_EQ(ui::shortCutFilterGeneration(), 0) << "no menu lives between tests";
    struct Caso {
        const char* nome;
        bool menuAntes;
        int alteras;
        bool ficaNaGrade;
    };
    // Qt asks the filter installed last first. Made before any menu, the form is asked after the
    // menus, so the short cut wins: one Altera, and the focus stays in the grid. Made while a menu
    // lives, the form is asked first: Enter moves on and Altera is not clicked.
    const Caso casos[] = {{"made before any menu", false, 1, true},
                          {"made while a menu lives", true, 0, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Declared before the form so that it is destroyed after it; the menu must live for as
        // long as the form does.
        std::unique_ptr<ui::PopupMenu> menu;
        if (c.menuAntes)
            menu = std::make_unique<ui::PopupMenu>(nullptr);
        TF_TesteBrowse2 form(runtime::Application());
        // The control that receives the focus when Enter moves on, which makes the two outcomes
        // distinguishable.
        auto* depois = new ui::Edit(form.ClientArea);
        form.ClientLayout->addWidget(depois);
        int alteras = 0;
        form.B_Altera->onClick = [&] { ++alteras; };
        // Hidden and shown again: its filter went off and came back.
        activate(form, form.DBGrid1);
        form.hide();
        activate(form, form.DBGrid1);
        // A disabled item would not answer its short cut, and the second case would then pass for
        // the wrong reason.
        ASSERT_TRUE(form.Altera1->isEnabled());
        QTest::keyClick(form.DBGrid1, Qt::Key_Return, Qt::AltModifier);
        EXPECT_EQ(alteras, c.alteras);
        EXPECT_EQ(form.DBGrid1->hasFocus(), c.ficaNaGrade);
        EXPECT_EQ(depois->hasFocus(), !c.ficaNaGrade);
    }
}

namespace {

// A form whose edit is made the first time it shows.
class TF_EditTardio : public TF_Single_Form5 {
public:
    TF_EditTardio() : TF_Single_Form5(runtime::Application()) {
        // Only registers the work; the edit is made at the first showing, so the pointer stays
        // null until then.
        ui::buildOnFirstOpen(*this, [this] {
            edit = new ui::Edit(ClientArea);
            ClientLayout->addWidget(edit);
        });
    }
    ui::Edit* edit = nullptr;
    bool vistoAoMostrar = false;

protected:
    // Records what the show handler finds at that moment, since checking after show() could not
    // tell whether the edit came before or after the handler.
    void FormShow() override { vistoAoMostrar = edit && edit->isVisible(); }
};

} // namespace

TEST_F(FormBasesTest, AFormShownOtherwiseThanModallyMakesItsLeftControlsBeforeItsShowHandler) {
    TF_EditTardio form;
    EXPECT_EQ(form.edit, nullptr);
    form.show();
    ASSERT_NE(form.edit, nullptr);
    EXPECT_TRUE(form.vistoAoMostrar);
    ui::Edit* primeiro = form.edit;
    form.hide();
    form.show();
    // Hiding and showing again must not build a second time: the pointer is the same and the
    // client area still holds one edit.
    EXPECT_EQ(form.edit, primeiro);
    EXPECT_EQ(form.ClientArea->findChildren<ui::Edit*>().size(), 1);
}

TEST_F(FormBasesTest, TheBrowseFormSpeaksTheLibrarysLanguage) {
    TF_TesteBrowse form(runtime::Application());
    form.show();
    EXPECT_EQ(form.translations()->text("IDS_0"), "Listagem ");
    // The form is already open when the language changes, so its messages, buttons and menu items
    // must all be replaced in place. The texts show Spanish for 2 and English for 3.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
    EXPECT_EQ(form.translations()->text("IDS_0"), "Listado ");
    EXPECT_EQ(form.B_Novo->text(), "&Nuevo");
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(3);
    EXPECT_EQ(form.Exclui1->text(), "&Delete");
    EXPECT_EQ(form.translations()->text("IDS_0"), "Report ");
}

TEST_F(FormBasesTest, ClosingTheBrowseFormDropsTheKeptCriteria) {
    TF_TesteBrowse form(runtime::Application());
    form.show();
    // Showing the form has opened this query, so a row can be added to it; the posted row is what
    // closing has to drop.
    form.Q_Criterio_Filtro2->append();
    form.Q_Criterio_Filtro2->field(u"campo").setText("descricao");
    form.Q_Criterio_Filtro2->post();
    form.close();
    EXPECT_FALSE(form.Q_Criterio_Filtro2->isOpen());
    form.show();
    // Showing the form again opens the query afresh, without the row posted before.
    EXPECT_TRUE(form.Q_Criterio_Filtro2->isEmpty());
}

} // namespace

namespace {

// A picture of the test browse form:
// how a business screen built on the framework looks.
TEST_F(FormBasesTest, ScreenshotOfTheBrowseForm) {
    VORTA_SCREENSHOT_TEST();
    TF_TesteBrowse form(runtime::Application());
    form.show();
    // Moves off the first row, so that the picture shows the current-row mark on another one.
    form.MainTable->moveTo(1);
    QApplication::processEvents();
    EXPECT_TRUE(fixtures::screenshot(form, QStringLiteral("browse-teste")));
}

// The consultation base carries its print dialog, shown through the screens'
// seam like every other dialog.
TEST_F(FormBasesTest, TheConsultationBaseHasItsPrintDialog) {
    TF_Consult_Form5 form(runtime::Application());
    ASSERT_NE(form.PrintDialog1, nullptr);
    // The dialog must also be found by its object name, as a child of the form; the seam reports
    // the same name below.
    EXPECT_EQ(form.findChild<ui::PrintDialog*>(QStringLiteral("PrintDialog1")), form.PrintDialog1);
    // Answers the dialog in place of a user; accepting it is what makes execute() return true.
    screen.seam->whileModal([](QDialog&) { return int(QDialog::Accepted); });
    EXPECT_TRUE(form.PrintDialog1->execute());
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"PrintDialog1"});
}

} // namespace
