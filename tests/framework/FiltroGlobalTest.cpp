/*
 * Drives the filter builder through a browse form on the test database, and checks the SQL left in
 * the list's query as well as the rows it returns. Some tests open the builder with B_Filtro and
 * act on it from a handler queued in the screen seam; others write the kept criterion and ordering
 * into the browse form and call AplicaFiltro, which filters without showing the builder. A handler
 * has to be queued before the click that opens its dialog, since the click comes back only once
 * the dialog is done. The expected ids rest on three rows in teste_lote.
 */
#include "FrameworkTest.h"
#include "fixtures/Screenshot.h"
#include "framework/U_FiltroGlobal.h"
#include "platform/db/Error.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListBox.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// The line break at the end counts: the statement is compared as exact text, so the wrapped form
// has that break just before ") X".
const QString Base =
    "SELECT id_lote, descricao, cabecas, peso_medio, data_abate\n  FROM vorta_pec.teste_lote\n";
// Ends in a line break so that the reason for a refusal follows on a line of its own; tests append
// the reason or compare only this beginning.
const QString ErroNoFiltro = "Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n";

class FiltroGlobalTest : public FrameworkTest {
protected:
    // The base fixture goes first, because the form opens its query on what that fixture prepares.
    void SetUp() override {
        FrameworkTest::SetUp();
        browse = std::make_unique<TF_TesteBrowse2>(runtime::Application());
        browse->show();
    }
    // The form is destroyed before the base fixture is torn down, the reverse of SetUp, so it
    // never outlives what it was built on.
    void TearDown() override {
        browse.reset();
        FrameworkTest::TearDown();
    }
    db::Query& lotes() { return *browse->Q_Lote; }
    // Walks the open query from the first row to the end, so the ids come in the order of the
    // statement and ordering can be checked too. The cursor is left at the end; a test that needs
    // a current row must move it again.
    std::vector<std::int64_t> ids() {
        std::vector<std::int64_t> list;
        for (lotes().first(); !lotes().eof(); lotes().next())
            list.push_back(lotes().field(u"id_lote").asInteger());
        return list;
    }
    // The next input box gets this text and OK.
    void typeInput(const QString& text) {
        // The text is captured by value because the handler runs later, when the box opens. Calls
        // queue up: for a range, the first call answers the lower bound and the second the upper.
        screen.seam->whileModal([text](QDialog& box) {
            box.findChild<QLineEdit*>("Edit")->setText(text);
            return ui::mrOk;
        });
    }
    // Runs the browse form's filter with the builder shown, acting on it.
    void filterWith(std::function<void(TF_FiltroGlobal&)> action) {
        // The action normally clicks B_OK or B_Cancela itself. The mrCancel returned afterwards
        // does not undo an OK: tests that click B_OK still find the list filtered.
        screen.seam->whileModal([action = std::move(action)](QDialog& d) {
            // The cast is unchecked, so the next dialog to open must be the filter builder and not
            // an input box.
            action(static_cast<TF_FiltroGlobal&>(d));
            return ui::mrCancel;
        });
        browse->B_Filtro->click();
    }

    std::unique_ptr<TF_TesteBrowse2> browse;
};

struct ShapeCase {
    const char* name;
    const char* criterio;
    const char* extra;
    const char* ordem;
    QString statement;
    std::vector<std::int64_t> ids;
    // The printed name becomes the suffix of the test's name, so it must be unique in the suite
    // and hold only letters, digits and underscores.
    friend std::ostream& operator<<(std::ostream& o, const ShapeCase& c) { return o << c.name; }
};

class FiltroShapeTest : public FiltroGlobalTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(FiltroShapeTest, TheStatementWrapsTheBaseWithCriterionExtraConditionAndOrdering) {
    const ShapeCase& c = GetParam();
    // Setting the kept values directly stands in for an earlier run of the builder, so the
    // statement is tested apart from the dialog.
    browse->ULTIMO_CRITERIO_Filtro = c.criterio;
    browse->ULTIMO_ORDER_BY_Filtro = c.ordem;
    browse->AplicaFiltro(c.extra);
    EXPECT_EQ(lotes().sql().text(), c.statement);
    EXPECT_EQ(ids(), c.ids);
    EXPECT_EQ(browse->ULTIMA_CONDICAO_EXTRA, c.extra);
    // The main statement must stay unwrapped; otherwise a second filter would be nested inside the
    // first instead of replacing it.
    EXPECT_EQ(browse->GetSQLPrincipal(), Base);
}

const QString X = "SELECT * FROM ( " + Base + ") X";

// An empty criterion or extra condition adds neither "where" nor "AND". With both, each gets its
// own parentheses, so an OR inside one cannot spread into the other: rows 1 and 3 have more than
// 20 cabecas, and "id_lote <> 3" leaves row 1. In an ordering, a direction is kept inside the
// quotes of its item: "descricao desc" in quotes becomes the quoted column followed by desc, while
// a bare id_lote is merely quoted.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FiltroShapeTest,
    ::testing::Values(
        ShapeCase{"Nothing", "", "", "", X, {1, 2, 3}},
        ShapeCase{"CriterionOnly", "cabecas > 20", "", "", X + " where (cabecas > 20)", {1, 3}},
        ShapeCase{"ExtraOnly", "", "id_lote <> 3", "", X + " where (id_lote <> 3)", {1, 2}},
        ShapeCase{
            "Both", "cabecas > 20", "id_lote <> 3", "", X + " where (cabecas > 20) AND (id_lote <> 3)", {1}},
        ShapeCase{"Ordering",
                  "",
                  "",
                  "\"descricao desc\",id_lote",
                  X + "/* Clausula ORDER BY */ order by \"descricao\" desc,\"id_lote\"",
                  {3, 1, 2}},
        ShapeCase{"All",
                  " \"descricao\" like 'Lote%'",
                  "cabecas < 60",
                  "cabecas",
                  X + " where ( \"descricao\" like 'Lote%') AND (cabecas < 60)/* Clausula ORDER BY */ order "
                      "by \"cabecas\"",
                  {2, 1}}),
    ::testing::PrintToStringParamName());

TEST_F(FiltroGlobalTest, TheUsersFilterReopensTheListAndCancelLeavesItAlone) {
    filterWith([](TF_FiltroGlobal& f) {
        f.setCriterio("\"cabecas\" > 20");
        f.B_OK->click();
    });
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(browse->GetCriterioFiltro(), "\"cabecas\" > 20");
    // Taken after the first filter so that the cancelled run can be compared with the filtered
    // statement, not with the unfiltered one.
    const QString filtered = lotes().sql().text();

    filterWith([](TF_FiltroGlobal& f) {
        EXPECT_EQ(f.Criterio(), "\"cabecas\" > 20") << "the kept criterion comes back";
        // A criterion that would empty the list, so applying it by mistake would show up.
        f.setCriterio("cabecas < 0");
        f.B_Cancela->click();
    });
    EXPECT_EQ(lotes().sql().text(), filtered);
    EXPECT_EQ(browse->GetCriterioFiltro(), "\"cabecas\" > 20");
    EXPECT_TRUE(screen.seam->messages().empty());
}

TEST_F(FiltroGlobalTest, TheLastTitleClickIsTheBuildersChosenOrdering) {
    ui::GridColumn column{"descricao"};
    // Calls the handler directly, as a click on the title would, so that the ordering exists
    // before the builder opens.
    browse->DBGrid1->onTitleClick(column);
    filterWith([](TF_FiltroGlobal& f) {
        EXPECT_EQ(f.ListFieldOrderSelect->items(), QStringList{"descricao"});
        // The column already chosen is gone from the available list, and the rest is sorted by
        // name; index 0 below is therefore cabecas.
        EXPECT_EQ(f.ListFieldOrder->items(), (QStringList{"cabecas", "data_abate", "id_lote", "peso_medio"}));
        f.ListFieldOrder->setItemIndex(0);
        f.ckDesc->setChecked(true);
        f.B_adiciona->click();
        f.B_OK->click();
    });
    EXPECT_TRUE(lotes().sql().text().endsWith("order by \"descricao\",\"cabecas\" desc"));
    // The kept form differs from the SQL: the direction sits inside the quotes here, "cabecas
    // desc", and outside them in the statement. It is the form the ordering cases above feed back
    // in.
    EXPECT_EQ(browse->ULTIMO_ORDER_BY_Filtro, "descricao,\"cabecas desc\"");
}

struct InjectionCase {
    const char* criterio;
    const char* motivo;
    friend std::ostream& operator<<(std::ostream& o, const InjectionCase& c) { return o << c.criterio; }
};

class FiltroInjectionTest : public FiltroGlobalTest, public ::testing::WithParamInterface<InjectionCase> {};

// Checks the refusal on both routes: in the open builder, where the user can correct the text, and
// in a hidden run, where an exception must tell the caller.
TEST_P(FiltroInjectionTest, ACriterionThatIsNotAPlainConditionIsRefusedAndTheListStays) {
    const InjectionCase& c = GetParam();
    const QString before = lotes().sql().text();
    screen.seam->whileModal([&](QDialog& d) {
        auto& f = static_cast<TF_FiltroGlobal&>(d);
        // The criterion goes in through the same field and OK button a user has, so the check is
        // met before anything reaches the list.
        f.setCriterio(QString::fromUtf8(c.criterio));
        f.B_OK->click();
        EXPECT_TRUE(f.isVisible()) << "the builder stays open";
        return ui::mrCancel;
    });
    browse->B_Filtro->click();
    ASSERT_EQ(screen.seam->messages().size(), 1u);
    EXPECT_EQ(screen.seam->messages().front().text, ErroNoFiltro + QString::fromUtf8(c.motivo));
    EXPECT_EQ(screen.seam->messages().front().type, ui::MsgType::Error);
    EXPECT_EQ(lotes().sql().text(), before);
    // The three rows are still there, so no part of the refused text was run as a statement.
    EXPECT_EQ(testDb.sql("SELECT count(*) FROM vorta_pec.teste_lote"), "3");

    // Run hidden with an extra condition, the refusal reaches the caller.
    browse->ULTIMO_CRITERIO_Filtro = QString::fromUtf8(c.criterio);
    EXPECT_THROW(browse->AplicaFiltro("id_lote > 0"), db::Abort);
    EXPECT_EQ(lotes().sql().text(), before);
    // The extra condition is recorded only for a filter that was applied; after a refusal it keeps
    // its former, empty value.
    EXPECT_EQ(browse->ULTIMA_CONDICAO_EXTRA, "");
}

// Where a text breaks several rules, the expected reason names the leftmost one. "1 = 1) X; DELETE
// ..." is reported for its closing parenthesis, which has no opening one, and not for the
// semicolon or the comment after it; "UNION SELECT" is reported for UNION.
INSTANTIATE_TEST_SUITE_P(
    Attempts, FiltroInjectionTest,
    ::testing::Values(
        InjectionCase{"1 = 1; DELETE FROM vorta_pec.teste_lote", "Símbolo não permitido no critério: ;"},
        InjectionCase{"1 = 1) X; DELETE FROM vorta_pec.teste_lote --",
                      "Parênteses não balanceados no critério."},
        InjectionCase{"1 = 1 -- ", "Comentário não permitido no critério."},
        InjectionCase{"cabecas > 0 /* */", "Comentário não permitido no critério."},
        InjectionCase{"id_lote IN (SELECT 1 FROM vorta.dual)", "Palavra não permitida no critério: SELECT"},
        InjectionCase{"1 = 1 UNION SELECT * FROM vorta_pec.teste_lote",
                      "Palavra não permitida no critério: UNION"},
        InjectionCase{"usename = 'postgres'", "Palavra não permitida no critério: usename"},
        InjectionCase{"pg_sleep(5) IS NULL", "Função não permitida no critério: pg_sleep"},
        InjectionCase{"cabecas::text = '42'", "Símbolo não permitido no critério: :"}));

TEST_F(FiltroGlobalTest, AnErrorOfTheTestQueryIsShownWithTheDatabasesWords) {
    // The words and symbols here are permitted, but the dangling "and" is not valid SQL, so the
    // error comes from running the query.
    browse->ULTIMO_CRITERIO_Filtro = "descricao > 1 and";
    EXPECT_THROW(browse->AplicaFiltro({}), db::Abort);
    ASSERT_EQ(screen.seam->messages().size(), 1u);
    EXPECT_TRUE(screen.seam->messages().front().text.startsWith(ErroNoFiltro));
    // Only the length is compared, since the database's wording can change with its language and
    // version.
    EXPECT_GT(screen.seam->messages().front().text.size(), ErroNoFiltro.size());
}

struct HelperCase {
    const char* name;
    const char* field;
    const char* button;
    std::vector<QString> inputs;
    // Starts with a space, because the criterion it is added to ends in "AND" without one.
    QString piece;       // appended to the criterion
    const char* message; // shown instead, if any
    friend std::ostream& operator<<(std::ostream& o, const HelperCase& c) { return o << c.name; }
};

class FiltroHelperTest : public FiltroGlobalTest, public ::testing::WithParamInterface<HelperCase> {};

TEST_P(FiltroHelperTest, TheHelperButtonsAppendComparisonsThatRun) {
    const HelperCase& c = GetParam();
    // Gives row 2 an apostrophe, so the text cases prove that quotes are doubled in the SQL and
    // still match the stored value. The cases without a message all have to find row 2 alone.
    testDb.sql("UPDATE vorta_pec.teste_lote SET descricao = 'Lote D''Avila' WHERE id_lote = 2");
    filterWith([&](TF_FiltroGlobal& f) {
        f.setCriterio("id_lote > 0 AND");
        // An empty field name matches no entry, which leaves nothing selected for the NoField
        // case.
        f.ListFieldWhere->setItemIndex(f.ListFieldWhere->indexOf(c.field));
        for (const QString& input : c.inputs)
            typeInput(input);
        f.findChild<ui::SpeedButton*>(c.button)->click();
        // A refused input must leave the criterion untouched. The handler cancels and returns
        // here; the message itself is checked after the builder has closed.
        if (c.message) {
            EXPECT_EQ(f.Criterio(), "id_lote > 0 AND");
            f.B_Cancela->click();
            return;
        }
        EXPECT_EQ(f.Criterio(), "id_lote > 0 AND" + c.piece);
        f.B_OK->click();
    });
    if (c.message) {
        ASSERT_EQ(screen.seam->messages().size(), 1u);
        EXPECT_EQ(screen.seam->messages().front().text, c.message);
    } else {
        EXPECT_TRUE(screen.seam->messages().empty());
        EXPECT_EQ(ids(), std::vector<std::int64_t>{2});
    }
}

// Input is turned into a literal according to the field's type. For a number, " 498,125 " is
// trimmed and its comma becomes a point, giving 498.125; "1 or 1=1" is no number and is refused. A
// date must be typed as DD/MM/AAAA, so "2026-12-16" is refused. In the like cases the percent
// signs go outside the typed text, and its apostrophes are doubled.
INSTANTIATE_TEST_SUITE_P(
    Buttons, FiltroHelperTest,
    ::testing::Values(
        HelperCase{"TextEqual",
                   "descricao",
                   "SpeedButton3",
                   {"Lote D'Avila"},
                   " \"descricao\" = 'Lote D''Avila'",
                   nullptr},
        HelperCase{"NumberLess", "cabecas", "SpeedButton14", {"20"}, " \"cabecas\" < 20", nullptr},
        HelperCase{"NumberComma",
                   "peso_medio",
                   "SpeedButton13",
                   {" 498,125 "},
                   " \"peso_medio\" <= 498.125",
                   nullptr},
        HelperCase{"Date",
                   "data_abate",
                   "SpeedButton3",
                   {"16/12/2026"},
                   " \"data_abate\" = TO_DATE('16/12/2026', 'DD-MM-YYYY')",
                   nullptr},
        HelperCase{"Containing",
                   "descricao",
                   "SpeedButton11",
                   {" D'Avila "},
                   " \"descricao\" like '%D''Avila%'",
                   nullptr},
        HelperCase{"StartingWith",
                   "descricao",
                   "SpeedButton7",
                   {"Lote D'"},
                   " \"descricao\" like 'Lote D''%'",
                   nullptr},
        HelperCase{
            "Range", "cabecas", "SpeedButton12", {"10", "20"}, " \"cabecas\" BETWEEN 10 AND 20", nullptr},
        HelperCase{"NotANumber", "cabecas", "SpeedButton3", {"1 or 1=1"}, {}, "Valor numérico inválido!"},
        HelperCase{"NotADate",
                   "data_abate",
                   "SpeedButton16",
                   {"2026-12-16"},
                   {},
                   "Data Inválida!\nEstilo válido : DD/MM/AAAA"},
        HelperCase{"NoField", "", "SpeedButton6", {"1"}, {}, "Selecione um campo disponível!"}),
    ::testing::PrintToStringParamName());

TEST_F(FiltroGlobalTest, ConnectorsParenthesesClearAndRestore) {
    filterWith([](TF_FiltroGlobal& f) {
        f.setCriterio("cabecas > 1");
        // StrWhere is what SpeedButton2 puts back, so it has to be set before the other buttons
        // change the text.
        f.StrWhere = f.Criterio();
        for (const char* b : {"SpeedButton9", "SpeedButton4", "SpeedButton8", "SpeedButton5"})
            f.findChild<ui::SpeedButton*>(b)->click();
        // The pieces bring their own spaces: " AND ", " ( ", " OR " and " ) " placed end to end
        // give the double spaces seen here.
        EXPECT_EQ(f.Criterio(), "cabecas > 1 AND  (  OR  ) ");
        f.SpeedButton1->click();
        EXPECT_EQ(f.Criterio(), "");
        f.SpeedButton2->click();
        EXPECT_EQ(f.Criterio(), "cabecas > 1");
    });
}

// A picture of the filter builder.
TEST_F(FiltroGlobalTest, ScreenshotOfTheFilterBuilder) {
    VORTA_SCREENSHOT_TEST();
    filterWith([&](TF_FiltroGlobal& f) {
        f.setCriterio(" \"descricao\" like 'Lote%' AND  \"cabecas\" > 20");
        f.ListFieldWhere->setItemIndex(1);
        // Lets pending layout and paint events run, so the picture shows the criterion and the
        // selected field.
        QApplication::processEvents();
        EXPECT_TRUE(fixtures::screenshot(f, QStringLiteral("filtro-global")));
    });
}

} // namespace
