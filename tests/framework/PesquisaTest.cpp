/*
 * Drives the search dialogs and the column-ordering helper against a real database table, and
 * checks which rows they list and which value they hand back. A test first gives whileModal an
 * action; the dialog's Open then goes modal, the action fills boxes and clicks buttons, and its
 * findings land in locals that are asserted once Open returns. So the action has to be queued
 * before Open, and the locals must outlive it. The dialogs are global forms, created in SetUp and
 * finalised in TearDown, and the statements run with the rights of the role set on the host
 * session.
 */
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/OrdenaPorColuna.h"
#include "framework/Startup.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/U_PesquisaGlobal5Report.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Menus.h"
#include "runtime/Modulo.h"

#include <QApplication>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

using fixtures::exec;

namespace {

using Codes = std::vector<std::int64_t>;

// Names with quotes and accents, a number with decimals, dates with and
// without a time, an active flag, and a row with nulls.
const char* TestePesquisaSql =
    "CREATE TABLE vorta_pec.teste_pesquisa (codigo numeric PRIMARY KEY, nome varchar(60),"
    " peso numeric(12,3), data timestamp(0), ativo numeric);"
    "GRANT ALL ON vorta_pec.teste_pesquisa TO vorta_user;"
    "INSERT INTO vorta_pec.teste_pesquisa VALUES"
    " (1, 'José da Silva', 512.400, '2026-12-15', 1),"
    " (2, 'D''Avila Pecuária', 498.125, '2026-12-16 10:30:00', 1),"
    " (3, 'Maria Josefa', 530, '2026-12-17', 0),"
    " (4, 'joão pedro', 100, '2025-01-01', 1),"
    " (5, 'Fazenda Jose', NULL, NULL, 1);";

// Columns count from 1 in the calls to Open: 1 codigo, 2 nome, 3 peso, 4 data. There is no ORDER
// BY, so a test that depends on row positions has to add one or pass an order.
const QString Tabela = "SELECT codigo, nome, peso, data FROM vorta_pec.teste_pesquisa";

// Sorts the codes, so a comparison holds whatever order the rows came in. Rows are read by number
// instead of stepping through the query, so a recNo() taken afterwards still tells where the
// dialog left the cursor. The query needs a column named codigo.
Codes codes(db::Query& q) {
    Codes out;
    const int c = q.field(u"codigo").index();
    for (int r = 0; r < q.recordCount(); ++r)
        out.push_back(q.valueAt(r, c).asInteger());
    std::sort(out.begin(), out.end());
    return out;
}

// Keeps the rows in list order, for the tests that check an ORDER BY; use codes() where only the
// set of rows matters.
Codes inOrder(db::Query& q) {
    Codes out;
    const int c = q.field(u"codigo").index();
    for (int r = 0; r < q.recordCount(); ++r)
        out.push_back(q.valueAt(r, c).asInteger());
    return out;
}

// Gives each test its own table, host session and set of forms, so what one test leaves in a
// form's parameters or query does not reach the next.
class PesquisaTest : public ::testing::Test {
protected:
    // The table is created through testDb, while the host session switches to vorta_user before
    // the module receives it. The dialogs therefore read with that role's rights, which is what
    // lets a later test make a search fail by revoking them.
    void SetUp() override {
        testDb.sql(TestePesquisaSql);
        exec(host.get(), "SET ROLE vorta_user");
        exec(host.get(), "CALL vorta_pkg_vorta.set_empresa(1)");
        runtime::InicializaModulo(framework::startupForms(true));
        runtime::DBSync(nullptr, host.get(), nullptr);
    }
    // Runs before the fixture's members are destroyed, so the module is finalised while the host
    // connection and the database still exist.
    void TearDown() override { runtime::finalizeModule(); }

    // Runs the action while the dialog is modal; the dialog's own result
    // (OK from B_OK, or none) is what the modal run returns.
    template <class Dialog> void whileModal(std::function<void(Dialog&)> action) {
        // The action is copied because it runs later, inside Open. The cast to a reference throws
        // if some other dialog goes modal, so a test cannot quietly drive the wrong form. The
        // result is read after the action, so a click on B_OK made inside it already counts.
        screen.seam->whileModal([action](QDialog& d) {
            action(dynamic_cast<Dialog&>(d));
            return d.result();
        });
    }
    // QApplication::focusWidget() reports a widget only in the active window, so the form is
    // activated before the focus is set. Tests that send keys or follow the focus need this first.
    static void activate(QWidget& form, QWidget* focus) {
        QApplication::setActiveWindow(&form);
        focus->setFocus();
    }
    // Only fills in the search panel; nothing runs until the caller clicks the search button or
    // sends a key. The column and operator are picked by the text shown in their boxes.
    static void search(TF_PesquisaCampos& d, const QString& column, const QString& op, QRadioButton* caixa,
                       const QString& value) {
        d.ComboBox1->setCurrentText(column);
        d.ComboBox2->setCurrentText(op);
        caixa->setChecked(true);
        d.Word_Search->setText(value);
    }

    // Declared before host, which is connected from it and, as members are destroyed in reverse
    // order, goes away before it.
    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    // Plays the queued actions and records the messages and the modal forms, which is how a test
    // proves that no message or error form appeared.
    fixtures::SeamGuard screen;
};

// --- TF_PesquisaGlobal5: the word search ------------------------------------------

enum Case { Maiusculas, Minusculas, Identico };

// One search and the rows it must leave. The codes in found are listed ascending, because the test
// compares them with the sorted result of codes().
struct SearchCase {
    const char* name;
    const char* column;
    const char* op;
    Case caixa;
    const char* value;
    Codes found;
    // Lets GoogleTest print the case by its name when it fails, not as raw bytes.
    friend std::ostream& operator<<(std::ostream& o, const SearchCase& c) { return o << c.name; }
};

class SearchTest : public PesquisaTest, public ::testing::WithParamInterface<SearchCase> {};

// The rows and the visibility are captured inside the action, since Open closes the query before
// it returns. With a lone match the search click itself accepts the dialog, and Open returns that
// row's first column. With none or several nobody clicks OK, so the value is null.
TEST_P(SearchTest, FindsTheRowsOfTheConditionAndChoosesALoneOne) {
    const SearchCase& c = GetParam();
    Codes found;
    bool open = false;
    whileModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        // Indexed by Case, so the order of the buttons here must stay the order of the enum.
        QRadioButton* caixa[] = {d.RadioMaiuscula, d.RadioMinuscula, d.RadioIdentico};
        search(d, c.column, c.op, caixa[c.caixa], c.value);
        d.B_Localiza->click();
        found = codes(*d.Query);
        open = d.isVisible();
    });
    // The numbers are the result column, the column preselected in the panel and the operator
    // preselected there, counted from 1. Here search() replaces both preselections.
    const db::Value chosen = F_PesquisaGlobal5->Open(Tabela, 1, 2, 3, pgWordSearch, {});
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(open, c.found.size() != 1) << "a lone match closes the dialog with OK";
    if (c.found.size() == 1)
        EXPECT_EQ(chosen.asInteger(), c.found.front());
    else
        EXPECT_TRUE(chosen.isNull());
    EXPECT_FALSE(F_PesquisaGlobal5->Query->isOpen());
}

// Upper-cased "josé" fits only row 1, while "jos" fits José, Josefa and Jose: 1, 3, 5. " jose "
// loses its blanks before it is matched at the end. Text below "J" leaves D'Avila and Fazenda. The
// 512.4 bound keeps 512.400 and 530, and the null weight of row 5 fits no comparison. Contains and
// ends work on the number as shown: 498,125 holds "498,12", and 530 ends in "30". A day without a
// time covers 10:30 of that day. Blanks alone set no condition, so even the null row is listed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTest,
    ::testing::Values(
        SearchCase{"ContainsInUpperCaseWithAnAccent", "nome", "Contendo", Maiusculas, "josé", {1}},
        SearchCase{"ContainsWithoutTheAccent", "nome", "Contendo", Maiusculas, "jos", {1, 3, 5}},
        SearchCase{"StartsInLowerCase", "nome", "Iniciado", Minusculas, "JOÃO", {4}},
        SearchCase{"StartsIdentical", "nome", "Iniciado", Identico, "joão", {4}},
        SearchCase{"IdenticalMissesTheOtherCase", "nome", "Iniciado", Identico, "JOÃO", {}},
        SearchCase{"EndsWith", "nome", "Finalizado", Maiusculas, " jose ", {5}},
        SearchCase{"EqualsWithAQuote", "nome", "=", Maiusculas, "d'avila pecuária", {2}},
        SearchCase{"ContainsAQuote", "nome", "Contendo", Identico, "'", {2}},
        SearchCase{"ComparesText", "nome", "<", Maiusculas, "J", {2, 5}},
        SearchCase{"NumberEqualsWithADecimalComma", "peso", "=", Maiusculas, "512,4", {1}},
        SearchCase{"NumberAtLeastWithADecimalPoint", "peso", ">=", Maiusculas, "512.4", {1, 3}},
        SearchCase{"NumberContainsAsShown", "peso", "Contendo", Maiusculas, "498,12", {2}},
        SearchCase{"NumberEndsAsShown", "peso", "Finalizado", Maiusculas, "30", {3}},
        SearchCase{"NumberDiffers", "codigo", "<>", Maiusculas, "3", {1, 2, 4, 5}},
        SearchCase{"DateEqualsTheWholeDay", "data", "=", Maiusculas, "16/12/2026", {2}},
        SearchCase{"DateUpToADayIncludesItsTimes", "data", "<=", Maiusculas, "16/12/2026", {1, 2, 4}},
        SearchCase{"DateAfterATime", "data", ">", Maiusculas, "16/12/2026 10:30:00", {3}},
        SearchCase{"DateStartsAsShown", "data", "Iniciado", Maiusculas, "1", {1, 2, 3}},
        SearchCase{"DateContainsItsTime", "data", "Contendo", Maiusculas, "10:30", {2}},
        SearchCase{"NothingTypedFindsEveryRow", "peso", "=", Maiusculas, "  ", {1, 2, 3, 4, 5}}));

// A column and a text that cannot be turned into that column's type.
struct BadValueCase {
    const char* column;
    const char* value;
};

class BadValueTest : public PesquisaTest, public ::testing::WithParamInterface<BadValueCase> {};

// The value is refused before a statement is run: the five rows stay listed, a single warning
// names the value and the column, and the dialog is the only modal form, so the refusal did not
// pass through the error form.
TEST_P(BadValueTest, AValueThatIsNoNumberOrDateIsRefusedAndTheListStays) {
    const BadValueCase& c = GetParam();
    Codes found;
    whileModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        // A comparison operator needs a real number or date. Contendo and the other text operators
        // match the value as shown, so they would not exercise this refusal.
        search(d, c.column, ">", d.RadioMaiuscula, c.value);
        d.B_Localiza->click();
        found = codes(*d.Query);
    });
    EXPECT_TRUE(F_PesquisaGlobal5->Open(Tabela, 1, 2, 3, pgWordSearch, {}).isNull());
    EXPECT_EQ(found, (Codes{1, 2, 3, 4, 5}));
    // An ASSERT, because the lines below index the first message.
    ASSERT_EQ(screen.seam->messages().size(), 1u);
    EXPECT_EQ(screen.seam->messages()[0].text,
              QString("O valor \"%1\" não é válido para o campo \"%2\".").arg(c.value, c.column));
    EXPECT_EQ(screen.seam->messages()[0].type, ui::MsgType::Warning);
    EXPECT_EQ(screen.seam->modalForms(), std::vector<QString>{"F_PesquisaGlobal5"}) << "no error form";
}

// "1,2,3" has one decimal comma too many, and 31/02/2026 has the shape of a date but names a day
// that does not exist.
INSTANTIATE_TEST_SUITE_P(Cases, BadValueTest,
                         ::testing::Values(BadValueCase{"peso", "abc"}, BadValueCase{"codigo", "1,2,3"},
                                           BadValueCase{"data", "31/02/2026"},
                                           BadValueCase{"data", "ontem"}));

TEST_F(PesquisaTest, TwoMatchesKeepTheDialogOnTheFirstAndNoneKeepsItOpen) {
    Codes two;
    int current = -1;
    bool openWithNone = false;
    whileModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        // Leaves the first row on purpose, so a position of 0 after the searches cannot be a
        // cursor that simply stayed where the list opened.
        d.Query->last();
        search(d, "nome", "Iniciado", d.RadioMaiuscula, "xyz");
        d.B_Localiza->click();
        EXPECT_TRUE(d.Query->isEmpty());
        openWithNone = d.isVisible();
        // The second search starts from an empty list and still finds rows 1 and 2, so a search
        // replaces the condition of the one before instead of adding to it.
        search(d, "codigo", "<", d.RadioMaiuscula, "3");
        d.B_Localiza->click();
        two = codes(*d.Query);
        current = d.Query->recNo();
        // Moves from code 1 to code 2, the order being codigo, so the value returned shows that OK
        // takes the current row and not the first.
        d.Query->next();
        d.B_OK->click();
    });
    const db::Value chosen = F_PesquisaGlobal5->Open(Tabela, 2, 2, 3, pgWordSearch, "codigo");
    EXPECT_TRUE(openWithNone);
    EXPECT_EQ(two, (Codes{1, 2}));
    EXPECT_EQ(current, 0);
    EXPECT_EQ(chosen.asText(), "D'Avila Pecuária") << "column ResultField of the row chosen with OK";
}

// A search changes the statement, so the caller's parameter has to be bound again with its value.
// With LIMITE = 3 the rows are 1 and 2 at opening and must be the same after the search.
TEST_F(PesquisaTest, TheCallersBoundParametersHoldThroughEverySearch) {
    Codes first, searched;
    whileModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        first = codes(*d.Query);
        // An empty text adds no condition of its own, so the caller's condition alone decides the
        // rows while the statement still runs again.
        search(d, "nome", "Iniciado", d.RadioMaiuscula, "");
        d.B_Localiza->click();
        searched = codes(*d.Query);
        d.B_Cancela->click();
    });
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT codigo, nome FROM vorta_pec.teste_pesquisa WHERE codigo < :LIMITE"), 1, 2, 3,
        pgWordSearch, "codigo", {{QStringLiteral("LIMITE"), db::Value(3)}});
    EXPECT_EQ(first, (Codes{1, 2}));
    EXPECT_EQ(searched, (Codes{1, 2})) << "the statement's own condition stays bound after a search";
}

TEST_F(PesquisaTest, CancelReturnsNullAndTheSearchPanelStartsFocused) {
    QWidget* focus = nullptr;
    QString campo, operador;
    int tag = -1;
    bool panel = false, button = false, item = false;
    whileModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        // The form's own focusWidget() is known even when its window is not active, so no
        // activate() is needed here.
        focus = d.focusWidget();
        campo = d.ComboBox1->text();
        operador = d.ComboBox2->text();
        tag = d.Tag;
        panel = d.Panel_Pesquisa->isVisible();
        button = d.B_Localiza->isVisible();
        item = d.Localizar1->isEnabled();
        d.B_Cancela->click();
    });
    // Column 2 is nome and operator 5 is "<", which the two boxes must show at opening.
    EXPECT_TRUE(F_PesquisaGlobal5->Open(Tabela, 1, 2, 5, pgWordSearch, {}).isNull());
    EXPECT_EQ(focus, F_PesquisaGlobal5->Word_Search);
    EXPECT_EQ(campo, "nome");
    EXPECT_EQ(operador, "<");
    EXPECT_EQ(tag, 1);
    EXPECT_TRUE(panel && button && item);
    EXPECT_EQ(F_PesquisaGlobal5->windowTitle(), "Pesquisa") << "no trailing blank";
}

TEST_F(PesquisaTest, TheSingleStyleHidesTheSearchPanelAndFocusesTheGrid) {
    QWidget* focus = nullptr;
    // These start as the opposite of what is expected, so the test fails if the dialog never goes
    // modal and the action never runs.
    bool panel = true, button = true, item = true;
    int tag = -1;
    whileModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        focus = d.focusWidget();
        panel = d.Panel_Pesquisa->isVisible();
        button = d.B_Localiza->isVisible();
        item = d.Localizar1->isEnabled();
        tag = d.Tag;
        // The statement is ordered by codigo, so the last row is code 5; a double click that chose
        // the first row would give 1.
        d.Query->last();
        d.DBGrid1->onDblClick();
    });
    const db::Value chosen = F_PesquisaGlobal5->Open(Tabela + " ORDER BY codigo", 1, 2, 3, pgSingle, {});
    EXPECT_EQ(focus, F_PesquisaGlobal5->DBGrid1);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(button);
    EXPECT_FALSE(item);
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(chosen.asInteger(), 5) << "a double click is OK";
}

// The column is hidden by its name in the grid and in the field list, but the result column still
// counts it: column 1 is the hidden "ROWID", and Open returns its AAAB. The statement yields a
// single row and the dialog still opens, since here only a search accepts a lone row by itself.
TEST_F(PesquisaTest, ARowidColumnShowsNeitherInTheGridNorInTheFieldList) {
    QStringList fields, shown;
    whileModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        fields = d.ComboBox1->items();
        for (const ui::GridColumn& c : d.DBGrid1->columns())
            shown << c.fieldName;
        d.B_OK->click();
    });
    const db::Value chosen = F_PesquisaGlobal5->Open(
        "SELECT 'AAAB' AS \"ROWID\", codigo, nome FROM vorta_pec.teste_pesquisa WHERE codigo = 4", 1, 2, 3,
        pgWordSearch, {});
    EXPECT_EQ(fields, (QStringList{"codigo", "nome"}));
    EXPECT_EQ(shown, (QStringList{"codigo", "nome"}));
    EXPECT_EQ(chosen.asText(), "AAAB") << "still a column of the query";
}

// By nome the lower-case joão comes after the capitals: 2, 5, 1, 3, 4. By peso the order is 100,
// 498.125, 512.4, 530 and the null last: 4, 2, 1, 3, 5. A second click on the same title keeps it
// ascending, where OrdenaPorColuna would turn it round.
TEST_F(PesquisaTest, TheCallersOrderAndTitleClicksOrderTheListAscending) {
    Codes given, clicked, again;
    QString last;
    whileModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        given = inOrder(*d.Query);
        ui::GridColumn peso{.fieldName = "peso"};
        d.DBGrid1->onTitleClick(peso);
        clicked = inOrder(*d.Query);
        d.DBGrid1->onTitleClick(peso);
        again = inOrder(*d.Query);
        // The order stands on a line of its own at the end of the statement, so a title click
        // replaces it and leaves the rest as it was.
        last = d.Query->sql().lines().last();
    });
    F_PesquisaGlobal5->Open(Tabela, 1, 2, 3, pgWordSearch, " nome ");
    EXPECT_EQ(given, (Codes{2, 5, 1, 3, 4}));
    EXPECT_EQ(clicked, (Codes{4, 2, 1, 3, 5}));
    EXPECT_EQ(again, clicked);
    EXPECT_EQ(last, "ORDER BY \"peso\"");
}

// The column nada does not exist, so opening the query fails before the dialog goes modal. The
// error goes to the caller instead of the error form, and the query must be left closed.
TEST_F(PesquisaTest, AFailingStatementReachesTheCallerWithTheQueryClosed) {
    EXPECT_THROW(
        F_PesquisaGlobal5->Open("SELECT nada FROM vorta_pec.teste_pesquisa", 1, 2, 3, pgWordSearch, {}),
        db::Error);
    EXPECT_FALSE(F_PesquisaGlobal5->Query->isOpen());
    EXPECT_TRUE(screen.seam->modalForms().empty());
}

// Three runs of the dialog, one for each way out by keyboard: Enter in the grid, F3 with a lone
// match, and Escape. The window is activated each time, as the keys and the focus depend on it.
TEST_F(PesquisaTest, KeysSearchChooseAndCancel) {
    Codes afterEnter;
    QWidget* focusAfterEnter = nullptr;
    whileModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        activate(d, d.Word_Search);
        search(d, "nome", "Contendo", d.RadioMaiuscula, "jos");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        afterEnter = codes(*d.Query);
        focusAfterEnter = QApplication::focusWidget();
        // The list is now 1, 3, 5 in that order, so Enter in the grid has to return 5.
        d.Query->last();
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    const db::Value chosen = F_PesquisaGlobal5->Open(Tabela + " ORDER BY codigo", 1, 2, 3, pgWordSearch, {});
    EXPECT_EQ(afterEnter, (Codes{1, 3, 5}));
    EXPECT_EQ(focusAfterEnter, F_PesquisaGlobal5->DBGrid1)
        << "Enter in the panel searches, then goes to the grid";
    EXPECT_EQ(chosen.asInteger(), 5) << "Enter in the grid is OK";

    bool f3 = false;
    whileModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        activate(d, d.DBGrid1);
        // search() only fills the panel, so F3 is what runs it, here with the focus in the grid.
        // Code 4 is a lone match and closes the dialog.
        search(d, "codigo", "=", d.RadioMaiuscula, "4");
        QTest::keyClick(d.DBGrid1, Qt::Key_F3);
        f3 = !d.isVisible();
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(Tabela, 1, 2, 3, pgWordSearch, {}).asInteger(), 4);
    EXPECT_TRUE(f3) << "F3 searches; the lone match is chosen";

    whileModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        activate(d, d.DBGrid1);
        QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(F_PesquisaGlobal5->Open(Tabela, 1, 2, 3, pgWordSearch, {}).isNull());
}

// --- TF_PesquisaGlobal2 -----------------------------------------------------------

TEST_F(PesquisaTest, TheMiddleGenerationNeverChoosesARowByItself) {
    QStringList operadores;
    bool open = false;
    // The same kind of lone match that closes TF_PesquisaGlobal5 must leave this dialog open; the
    // value comes from the explicit click on OK, with nome as result column 2.
    whileModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        operadores = d.ComboBox2->items();
        search(d, "codigo", "=", d.RadioMaiuscula, "3");
        d.B_Pesquisa->click();
        open = d.isVisible();
        d.B_OK->click();
    });
    const db::Value chosen = F_PesquisaGlobal2->Open(Tabela, 2, 1, 1, pgWordSearch);
    EXPECT_EQ(operadores,
              (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_TRUE(open);
    EXPECT_EQ(chosen.asText(), "Maria Josefa");
}

// --- OrdenaPorColuna ----------------------------------------------------------------

// A grid over a query of its own, as any screen has one.
struct Listing {
    // The data source is attached before the query opens, and the constructor opens it at once. A
    // statement with parameters therefore has to be closed, given its values and opened again by
    // the test.
    explicit Listing(const QString& sql) : source(&query) {
        query.sql().setText(sql);
        grid.setDataSource(&source);
        query.open();
    }
    // Calls the helper as a title click would; only the field name of the column is filled in.
    void click(const QString& field) { OrdenaPorColuna(grid, ui::GridColumn{.fieldName = field}); }
    // Must stay the first member: source takes its address in the constructor and grid points to
    // source, so both have to go away before it.
    db::Query query;
    db::DataSource source;
    ui::DBGrid grid;
};

// A statement, the column clicked once on it, and the resulting rows in list order, not sorted.
struct OrderCase {
    const char* name;
    QString sql;
    const char* field;
    Codes rows;
    friend std::ostream& operator<<(std::ostream& o, const OrderCase& c) { return o << c.name; }
};

class OrdenaTest : public PesquisaTest, public ::testing::WithParamInterface<OrderCase> {};

// The clicked order must land on the outermost statement. The statement's text is printed on
// failure, because the rows alone do not show where the order was put.
TEST_P(OrdenaTest, TheClickedColumnOrdersTheStatementAtItsOwnLevel) {
    const OrderCase& c = GetParam();
    Listing l(c.sql);
    l.click(c.field);
    EXPECT_EQ(inOrder(l.query), c.rows) << l.query.sql().text().toStdString();
}

const QString Base = "SELECT codigo, nome, ativo FROM vorta_pec.teste_pesquisa";

// The ORDER BY in the subquery and the one inside the quoted text must be left alone. A column
// that already orders the statement is turned round, quoted or not and whatever its case. After a
// trailing line comment the order needs a new line, or it would be part of the comment. With LIMIT
// 2 the order applies first: the active rows by nome are 2, 5, 1, 4, which leaves 2 and 5, where
// cutting by codigo first would leave 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrdenaTest,
    ::testing::Values(
        OrderCase{"NoOrderYet", Base, "nome", {2, 5, 1, 3, 4}},
        OrderCase{"WhereInASubqueryAndALiteral",
                  Base + " t WHERE codigo IN (SELECT codigo FROM vorta_pec.teste_pesquisa WHERE ativo = 1"
                         " ORDER BY codigo) AND nome <> 'where x order by y' ORDER BY codigo DESC",
                  "nome",
                  {2, 5, 1, 4}},
        OrderCase{"AlreadyOrderedByTheQuotedColumnTurnsRound",
                  Base + " ORDER BY \"nome\"",
                  "nome",
                  {4, 3, 1, 5, 2}},
        OrderCase{"AlreadyDescendingTurnsAscending", Base + " order by Nome desc", "nome", {2, 5, 1, 3, 4}},
        OrderCase{"AnotherColumnStartsAscending", Base + " ORDER BY nome DESC", "codigo", {1, 2, 3, 4, 5}},
        OrderCase{"ALineCommentAtTheEnd", Base + " WHERE ativo = 1 -- ativos\n", "nome", {2, 5, 1, 4}},
        OrderCase{"TheLimitStaysLast", Base + " WHERE ativo = 1 ORDER BY codigo LIMIT 2", "nome", {2, 5}}));

TEST_F(PesquisaTest, ClicksOnTheSameColumnTurnTheOrderRoundAndAnotherStartsAscending) {
    Listing l(Base + " WHERE ativo = :ativo");
    // Listing has already opened the query without a value for the parameter, so it is closed,
    // given the value 1 and opened again. The clicks that follow must keep that value, which
    // leaves out the inactive row 3.
    l.query.close();
    l.query.param(u"ativo").setInteger(1);
    l.query.open();
    l.click("nome");
    EXPECT_EQ(inOrder(l.query), (Codes{2, 5, 1, 4}));
    // The direction is written twice, as the keyword and in a closing comment, and both have to
    // change together on the next click.
    EXPECT_TRUE(l.query.sql().text().endsWith("order by \"nome\" ASC /* ORDER ASC */"));
    l.click("nome");
    EXPECT_EQ(inOrder(l.query), (Codes{4, 1, 5, 2}));
    EXPECT_TRUE(l.query.sql().text().endsWith("order by \"nome\" DESC /* ORDER DESC */"));
    l.click("nome");
    EXPECT_EQ(inOrder(l.query), (Codes{2, 5, 1, 4}));
    l.click("codigo");
    EXPECT_EQ(inOrder(l.query), (Codes{1, 2, 4, 5})) << "the parameter's value is kept";
    EXPECT_TRUE(screen.seam->messages().empty());
}

// The helper shows the message, puts the former statement back, reopens it and only then aborts.
// The caller thus keeps a working list: codes 5, 4, 2, 1, still descending.
TEST_F(PesquisaTest, AnOrderThatFailsIsReportedAndThePreviousStatementRunsAgain) {
    Listing l(Base + " WHERE ativo = 1\nORDER BY codigo DESC");
    // Taken as lines, so the line break before ORDER BY has to be restored as well.
    const QStringList before = l.query.sql().lines();
    EXPECT_THROW(l.click("inexistente"), db::Abort);
    ASSERT_EQ(screen.seam->messages().size(), 1u);
    EXPECT_EQ(screen.seam->messages()[0].text, "Erro no filtro!");
    EXPECT_EQ(screen.seam->messages()[0].type, ui::MsgType::Error);
    EXPECT_EQ(l.query.sql().lines(), before);
    EXPECT_TRUE(l.query.isOpen());
    EXPECT_EQ(inOrder(l.query), (Codes{5, 4, 2, 1}));
}

// With no data source there is no statement to order; the helper returns without a message or an
// exception.
TEST_F(PesquisaTest, AGridWithoutAQueryIsLeftAlone) {
    ui::DBGrid grid;
    OrdenaPorColuna(grid, ui::GridColumn{.fieldName = "nome"});
    EXPECT_TRUE(screen.seam->messages().empty());
}

// --- TF_PesquisaGlobal ----------------------------------------------------------------

struct ModeCase {
    const char* name;
    int radio; // 1 Conteúdo, 2 Iniciado por, 3 Finalizado por
    const char* typed;
    Codes found;
    friend std::ostream& operator<<(std::ostream& o, const ModeCase& c) { return o << c.name; }
};

class ModeTest : public PesquisaTest, public ::testing::WithParamInterface<ModeCase> {};

// The caller's statement compares Upper(nome) with :WordSearch, and the dialog supplies only the
// parameter's value. The typed text therefore has to reach it upper-cased, without outer blanks,
// and with wildcards on both sides, at the end or at the start according to the button.
TEST_P(ModeTest, TheCallersParameterFollowsTheSearchMode) {
    const ModeCase& c = GetParam();
    Codes before, found;
    whileModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        before = codes(*d.Query);
        QRadioButton* radios[] = {d.RadioButton1, d.RadioButton2, d.RadioButton3};
        // The cases count the buttons from 1 and the array from 0.
        radios[c.radio - 1]->setChecked(true);
        d.Word_Search->setText(c.typed);
        d.B_Pesquisa->click();
        found = codes(*d.Query);
    });
    // This dialog takes its statement in its own Query, filled by the caller before Open, and not
    // as an argument.
    F_PesquisaGlobal->Query->sql().clear();
    F_PesquisaGlobal->Query->sql().add(Tabela + " WHERE Upper(nome) LIKE :WordSearch");
    F_PesquisaGlobal->WordSearch = true;
    EXPECT_TRUE(F_PesquisaGlobal->Open().isNull());
    EXPECT_EQ(before, (Codes{1, 2, 3, 4, 5})) << "opens with the empty text";
    EXPECT_EQ(found, c.found);
}

// "jose" at the end fits only Fazenda Jose, as row 1 has the name at its start and with an accent.
// "pecuária" shows that the accented letter is upper-cased too.
INSTANTIATE_TEST_SUITE_P(Cases, ModeTest,
                         ::testing::Values(ModeCase{"Conteudo", 1, " jos ", {1, 3, 5}},
                                           ModeCase{"IniciadoPor", 2, "maria", {3}},
                                           ModeCase{"FinalizadoPor", 3, "jose", {5}},
                                           ModeCase{"FinalizadoPorWithAnAccent", 3, "pecuária", {2}}));

// Open returns column ResultField of the chosen row, and Results keeps the whole row, so it can be
// read although the query is closed by then. GetResults counts from 1: 1 is codigo, 3 peso, 4
// data, and 5 is past the four columns and throws.
TEST_F(PesquisaTest, ThePreviousGenerationReturnsTheResultColumnAndEveryColumnOfTheRow) {
    QWidget* focus = nullptr;
    whileModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        focus = d.focusWidget();
        d.Query->locate("codigo", {db::Value(3)});
        d.B_OK->click();
    });
    F_PesquisaGlobal->Query->sql().clear();
    F_PesquisaGlobal->Query->sql().add(Tabela);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const db::Value chosen = F_PesquisaGlobal->Open();
    EXPECT_EQ(chosen.asText(), "Maria Josefa");
    ASSERT_EQ(F_PesquisaGlobal->Results.size(), 4u);
    EXPECT_EQ(F_PesquisaGlobal->GetResults(1).asInteger(), 3);
    EXPECT_EQ(F_PesquisaGlobal->GetResults(3).asDecimal(), db::Decimal(530));
    EXPECT_EQ(F_PesquisaGlobal->GetResults(4).asDateTime().date(), QDate(2026, 12, 17));
    EXPECT_THROW(F_PesquisaGlobal->GetResults(5), db::Error);
    EXPECT_EQ(focus, F_PesquisaGlobal->DBGrid1);
    // isVisibleTo asks whether the panel would show along with the form. The dialog is closed
    // here, so isVisible() would be false whatever the panel's own state.
    EXPECT_FALSE(F_PesquisaGlobal->Panel_Pesquisa->isVisibleTo(F_PesquisaGlobal));
    EXPECT_FALSE(F_PesquisaGlobal->Pesquisar1->isEnabled());
    EXPECT_FALSE(F_PesquisaGlobal->Query->isOpen());

    // A second Open on the same statement: cancelling must also empty the Results left by the row
    // chosen before.
    whileModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& d) { d.B_Cancela->click(); });
    EXPECT_TRUE(F_PesquisaGlobal->Open().isNull());
    EXPECT_TRUE(F_PesquisaGlobal->Results.empty());
}

// Here a second click on the same title turns the order round, and the order works together with
// the :WordSearch parameter, which stays bound through both clicks.
TEST_F(PesquisaTest, ATitleClickOfThePreviousGenerationOrdersByTheColumn) {
    Codes once, twice;
    whileModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        ui::GridColumn nome{.fieldName = "nome"};
        d.DBGrid1->onTitleClick(nome);
        once = inOrder(*d.Query);
        d.DBGrid1->onTitleClick(nome);
        twice = inOrder(*d.Query);
    });
    F_PesquisaGlobal->Query->sql().setText(Tabela + " WHERE Upper(nome) LIKE :WordSearch");
    F_PesquisaGlobal->WordSearch = true;
    F_PesquisaGlobal->Open();
    EXPECT_EQ(once, (Codes{2, 5, 1, 3, 4}));
    EXPECT_EQ(twice, (Codes{4, 3, 1, 5, 2}));
}

// --- TF_PesquisaGlobal5Report -------------------------------------------------------

const QString Selecao = "SELECT 0 AS sel, codigo, nome, ativo FROM vorta_pec.teste_pesquisa";

// Reads by position: column 0 is the flag and column 1 the code, as Selecao lists them. The codes
// are sorted, so the order of the list does not matter.
Codes selected(db::Query& q) {
    Codes out;
    for (int r = 0; r < q.recordCount(); ++r)
        if (q.valueAt(r, 0).asInteger() == 1)
            out.push_back(q.valueAt(r, 1).asInteger());
    std::sort(out.begin(), out.end());
    return out;
}

// Only the active rows are listed at opening, so code 3 is in none of the results. Rows 0 to 3 are
// codes 1, 2, 4, 5. OK returns one text for each marked row, not just the current one.
TEST_F(PesquisaTest, TheSelectionButtonsMarkTheCachedRowsAndOKReturnsTheMarkedOnes) {
    Codes listed, all, none, inverted;
    int current = -1;
    bool panels = false, pending = false;
    QStringList fields;
    whileModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& d) {
        panels = d.Panel_Selecao->isVisible() && d.Panel_Situacao->isVisible();
        fields = d.ComboBox1->items();
        listed = codes(*d.Query);
        // Row 2, code 4, is made current so the test can see that marking the whole list comes
        // back to it.
        d.Query->moveTo(2);
        d.b_SelecionarTodos->click();
        all = selected(*d.Query);
        current = d.Query->recNo();
        d.b_DesmarcarTodos->click();
        none = selected(*d.Query);
        d.Query->moveTo(0);
        // Marks code 1 by hand after the flags were cleared, so inverting has both kinds of row to
        // turn: 1 loses its mark and 2, 4, 5 gain one.
        d.Query->edit();
        d.Query->fieldAt(0).setInteger(1);
        d.Query->post();
        d.b_InverterSelecao->click();
        inverted = selected(*d.Query);
        pending = d.Query->updatesPending();
        d.B_OK->click();
    });
    // The parameters are filled on the form before Open, which resets them after OK, Cancel or a
    // failure. They have to be set anew for another Open.
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql = Selecao + " ORDER BY codigo";
    F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::unique_ptr<QStringList> chosen = F_PesquisaGlobal5Report->Open();
    EXPECT_TRUE(panels);
    EXPECT_EQ(fields, (QStringList{"codigo", "nome"})) << "without the flag and the active column";
    EXPECT_EQ(listed, (Codes{1, 2, 4, 5})) << "the active rows";
    EXPECT_EQ(all, (Codes{1, 2, 4, 5}));
    EXPECT_EQ(current, 2) << "back on the row that was current";
    EXPECT_EQ(none, Codes{});
    EXPECT_EQ(inverted, (Codes{2, 4, 5}));
    EXPECT_TRUE(pending) << "the flags live in the query's cache";
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, (QStringList{"2", "4", "5"}));
    EXPECT_EQ(F_PesquisaGlobal5Report->parametrosPesquisa.Sql, "") << "reset after OK";
    EXPECT_EQ(F_PesquisaGlobal5Report->parametrosPesquisa.ResultField, 1);
    EXPECT_FALSE(F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao);
}

TEST_F(PesquisaTest, ADoubleClickMarksTheRowAndChoosesIt) {
    whileModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& d) {
        d.Query->locate("codigo", {db::Value(4)});
        d.DBGrid1->onDblClick();
    });
    TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = Selecao;
    // With multiple selection the flag column is not counted: 2 means nome, although nome is the
    // third column of Selecao. Without the flag column, 2 is simply the statement's second column.
    p.ResultField = 2;
    p.utilizaMultiplasSelecao = true;
    const std::unique_ptr<QStringList> chosen = F_PesquisaGlobal5Report->Open();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, QStringList{"joão pedro"});
}

struct SituacaoCase {
    const char* name;
    bool ativos, inativos;
    Codes found;
    bool message;
    friend std::ostream& operator<<(std::ostream& o, const SituacaoCase& c) { return o << c.name; }
};

class SituacaoTest : public PesquisaTest, public ::testing::WithParamInterface<SituacaoCase> {};

// The boxes act as soon as they change, so the rows are read without a search click. The dialog
// opens with the active rows only.
TEST_P(SituacaoTest, TheActiveAndInactiveBoxesFilterTheRows) {
    const SituacaoCase& c = GetParam();
    Codes found;
    whileModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& d) {
        // The inactive box is set first. In the OnlyInactive case the dialog then goes from active
        // through both to inactive; the other way round both boxes would be off for a moment and
        // the message would appear.
        d.chkInativos->setChecked(c.inativos);
        d.chkAtivos->setChecked(c.ativos);
        found = codes(*d.Query);
    });
    TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = Selecao;
    p.utilizaMultiplasSelecao = true;
    F_PesquisaGlobal5Report->Open();
    EXPECT_EQ(found, c.found);
    ASSERT_EQ(screen.seam->messages().size(), c.message ? 1u : 0u);
    if (c.message) {
        EXPECT_EQ(screen.seam->messages()[0].text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        EXPECT_EQ(screen.seam->messages()[0].type, ui::MsgType::Information);
    }
}

// With both boxes off the dialog asks for one of them and leaves the former list, the active rows
// 1, 2, 4, 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SituacaoTest,
    ::testing::Values(SituacaoCase{"Both", true, true, {1, 2, 3, 4, 5}, false},
                      SituacaoCase{"OnlyInactive", false, true, {3}, false},
                      SituacaoCase{"NeitherAsksAndKeepsTheRows", false, false, {1, 2, 4, 5}, true}));

TEST_F(PesquisaTest, ALoneInactiveRowIsChosenAtOnce) {
    bool open = true;
    whileModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& d) {
        d.chkInativos->setChecked(true);
        // Both boxes are on until this line, which gives five rows; switching off the active ones
        // leaves only row 3, and the filter accepts it like a search with a lone match.
        d.chkAtivos->setChecked(false);
        open = d.isVisible();
    });
    TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = "SELECT codigo, nome, ativo FROM vorta_pec.teste_pesquisa";
    p.ResultField = 2;
    const std::unique_ptr<QStringList> chosen = F_PesquisaGlobal5Report->Open();
    EXPECT_FALSE(open);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, QStringList{"Maria Josefa"});
}

// No action is queued, because the dialog must not go modal at all: the single row is returned
// straight from opening, as column 1, the default ResultField.
TEST_F(PesquisaTest, ALoneMatchAtOpeningIsChosenWithoutShowingTheDialog) {
    TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = "SELECT codigo, nome FROM vorta_pec.teste_pesquisa WHERE codigo = 2";
    const std::unique_ptr<QStringList> chosen = F_PesquisaGlobal5Report->Open();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, QStringList{"2"});
    EXPECT_TRUE(screen.seam->modalForms().empty());
}

TEST_F(PesquisaTest, OnlyAColumnNamedAtivoBringsTheFilter) {
    bool panel = true;
    Codes found;
    QStringList fields;
    whileModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& d) {
        panel = d.Panel_Situacao->isVisible();
        found = codes(*d.Query);
        fields = d.ComboBox1->items();
    });
    TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    // The word ativo occurs here as a source column, within an alias and in a quoted text, but no
    // column of the result has that name. The filter must stay off, so the inactive row 3 is
    // listed too.
    p.Sql = "SELECT codigo, nome, ativo AS inativo FROM vorta_pec.teste_pesquisa WHERE nome <> 'ATIVO'";
    EXPECT_FALSE(F_PesquisaGlobal5Report->Open()) << "cancelled";
    EXPECT_FALSE(panel);
    EXPECT_EQ(found, (Codes{1, 2, 3, 4, 5}));
    EXPECT_EQ(fields, (QStringList{"codigo", "nome", "inativo"}));
    EXPECT_EQ(F_PesquisaGlobal5Report->parametrosPesquisa.Sql, "") << "reset after Cancel";
}

// 9 is past the four columns and 0 is below the first operator, as both count from 1. The boxes
// fall back to their first item instead of failing.
TEST_F(PesquisaTest, DefaultsOutOfRangeStartAtTheFirstItem) {
    QString campo, operador;
    whileModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& d) {
        campo = d.ComboBox1->text();
        operador = d.ComboBox2->text();
    });
    TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = Tabela;
    p.DefaultField = 9;
    p.DefaultOperator = 0;
    F_PesquisaGlobal5Report->Open();
    EXPECT_EQ(campo, "codigo");
    EXPECT_EQ(operador, "Iniciado");
}

TEST_F(PesquisaTest, InactiveRowsAreRedAndTheFlagIsACheckBox) {
    std::vector<QColor> colours;
    std::vector<Qt::CheckState> checks;
    QColor highlight;
    whileModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& d) {
        d.chkInativos->setChecked(true); // every row
        // Row 1, code 2, stays current through marking the whole list, so the edit below clears
        // the flag of exactly that row.
        d.Query->moveTo(1);
        d.b_SelecionarTodos->click();
        d.Query->edit();
        d.Query->fieldAt(0).setInteger(0);
        d.Query->post();
        for (int row = 0; row < d.Query->recordCount(); ++row) {
            QStyleOptionViewItem option;
            // Calls the drawing handler directly and reads what it put into the option. It gets
            // the row by number, so the result does not depend on the current row; column 0 is the
            // flag.
            d.DBGrid1DrawColumnCell(option, row, 0);
            colours.push_back(option.palette.color(QPalette::Text));
            checks.push_back(option.checkState);
            highlight = option.palette.color(QPalette::Highlight);
        }
    });
    TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    // The order fixes the row numbers: row 2 is code 3, the one inactive row and the only one in
    // red, and row 1 is the one unchecked.
    p.Sql = Selecao + " ORDER BY codigo";
    p.utilizaMultiplasSelecao = true;
    F_PesquisaGlobal5Report->Open();
    const QColor red(Qt::red), black(Qt::black);
    EXPECT_EQ(colours, (std::vector<QColor>{black, black, red, black, black}));
    EXPECT_EQ(checks, (std::vector<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked,
                                                   Qt::Checked}));
    EXPECT_EQ(highlight, QColor(10, 36, 106));
}

// OK after a search that failed (the statement's error was shown, the query
// is closed) or that found no row chooses nothing, in every generation.
TEST_F(PesquisaTest, OKAfterAFailedOrEmptySearchChoosesNothing) {
    const struct {
        const char* name;
        bool falha;
    } casos[] = {{"failed", true}, {"empty", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        // The search itself fails once the user may no longer read the table.
        const auto busca = [&](TF_PesquisaCampos* campos, ui::Edit* palavra, ui::SpeedButton* botao) {
            if (c.falha)
                testDb.sql("REVOKE ALL ON vorta_pec.teste_pesquisa FROM vorta_user");
            if (campos)
                search(*campos, "nome", "Contendo", campos->RadioMaiuscula, "zzz");
            else
                palavra->setText(QStringLiteral("zzz"));
            botao->click();
        };
        // The recorded forms add up over both rounds, so the count of error forms below starts
        // from this position.
        const std::size_t erros = screen.seam->modalForms().size();

        whileModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
            busca(nullptr, d.Word_Search, d.B_Pesquisa);
            d.B_OK->click();
        });
        F_PesquisaGlobal->Query->sql().setText(Tabela + " WHERE Upper(nome) LIKE :WordSearch");
        F_PesquisaGlobal->WordSearch = true;
        EXPECT_TRUE(F_PesquisaGlobal->Open().isNull());
        EXPECT_TRUE(F_PesquisaGlobal->Results.empty());
        // Gives the right back before the next dialog, whose Open would otherwise fail before its
        // action could run.
        testDb.sql("GRANT ALL ON vorta_pec.teste_pesquisa TO vorta_user");

        whileModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
            busca(&d, nullptr, d.B_Localiza);
            d.B_OK->click();
        });
        EXPECT_TRUE(F_PesquisaGlobal5->Open(Tabela, 1, 2, 3, pgWordSearch, {}).isNull());
        testDb.sql("GRANT ALL ON vorta_pec.teste_pesquisa TO vorta_user");

        whileModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& d) {
            busca(&d, nullptr, d.B_Localiza);
            d.B_OK->click();
        });
        TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
        p.Sql = Selecao;
        p.utilizaMultiplasSelecao = true;
        EXPECT_FALSE(F_PesquisaGlobal5Report->Open());
        testDb.sql("GRANT ALL ON vorta_pec.teste_pesquisa TO vorta_user");

        // Each failure reached the error form; an empty search is no error.
        const std::vector<QString>& formas = screen.seam->modalForms();
        // Three failing searches, one for each dialog, give three error forms; the three empty
        // ones give none.
        EXPECT_EQ(std::count(formas.begin() + static_cast<std::ptrdiff_t>(erros), formas.end(), "F_Erro"),
                  c.falha ? 3 : 0);
    }
}

// Tabela has no flag column to mark, so Open throws before the dialog goes modal. The parameters
// are reset on this path too, so a later Open does not inherit them.
TEST_F(PesquisaTest, MultipleSelectionWithoutTheFlagColumnIsRefused) {
    TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = Tabela;
    p.utilizaMultiplasSelecao = true;
    EXPECT_THROW(F_PesquisaGlobal5Report->Open(), db::Error);
    EXPECT_TRUE(F_PesquisaGlobal5Report->parametrosPesquisa.Sql.isEmpty()) << "reset after a failure";
    EXPECT_TRUE(screen.seam->modalForms().empty());
}

} // namespace
