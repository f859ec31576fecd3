/*
 * Drives the criteria dialog opened from a browse screen and follows its rows into the WHERE
 * section of the list's statement. The fixture shows the screen over five lots; filtra registers
 * what to do inside the modal dialog and only then clicks the button, because the click returns
 * when the dialog has closed. Afterwards ids reads the list and kept reads the criteria held by
 * the browse screen. Tables of cases cover accepted, refused and badly dated criteria, and single
 * tests cover the section markers, Cancel, the dialog's controls and the bare dialog.
 */
#include "FrameworkTest.h"
#include "fixtures/Screenshot.h"
#include "framework/C_Filter5.h"
#include "framework/U_FiltroGlobal2.h"
#include "platform/db/Params.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataControls.h"

#include <QApplication>
#include <QTest>
#include <ostream>
#include <vector>

namespace {

// One criteria row as the user leaves it in the dialog.
struct Criterio {
    // "E" or "OU", joining the row to the one before it. The first row's connector does not appear
    // in the statement.
    const char* conector;
    const char* campo;
    const char* operador;
    // A null pointer becomes a null value in the row, not an empty text, so cases can leave a
    // value or even the operator unset.
    const char* valor1 = nullptr;
    const char* valor2 = nullptr;
};

// The markers that separate the sections the program writes from the list's own statement. A new
// filter or order finds its place by them.
const QString W = "/* Clausula WHERE */", O = "/* Clausula ORDER BY */";

// The test browse screen with more lots: a name with a quote, accents, a lot
// without slaughter date.
class FiltroTest : public FrameworkTest {
protected:
    // The lots go in before the screen is shown, so the list reads all five. By head count, lot 1
    // has 42, lot 2 has 18, lot 4 has 30 and lot 5 has 25, with lot 3 above them all; the expected
    // ids below follow from these.
    void SetUp() override {
        FrameworkTest::SetUp();
        testDb.sql("INSERT INTO vorta_pec.teste_lote VALUES"
                   " (4, 'Lote D''Avila - Nelore', 30, 505.500, '2026-12-18'),"
                   " (5, 'Lote São João - Angus', 25, 470.000, NULL)");
        browse = std::make_unique<TF_TesteBrowse>(runtime::Application());
        browse->show();
    }
    void TearDown() override {
        // The screen holds open queries, so it goes before the base takes down what they run on.
        browse.reset();
        FrameworkTest::TearDown();
    }

    // The rows of the dialog become these; then the dialog closes with the answer.
    static void fill(db::Query& q, const std::vector<Criterio>& rows) {
        // The dialog may open with the criteria kept from an earlier run, so these go first.
        while (!q.isEmpty())
            q.deleteRecord();
        for (const Criterio& c : rows) {
            q.append();
            // The values are written by position, so this order must match the field order of
            // Q_Criterio.
            const char* values[] = {c.conector, c.campo, c.operador, c.valor1, c.valor2};
            for (int i = 0; i < 5; ++i)
                q.fieldAt(i).setValue(values[i] ? db::Value(QString::fromUtf8(values[i])) : db::Value());
            q.post();
        }
    }
    // Clicks "&Filtro"; while the dialog is modal, inspect runs, the rows are
    // set and the dialog closes with OK or Cancel.
    void filtra(const std::vector<Criterio>& rows, bool ok = true,
                std::function<void(TF_FiltroGlobal2&)> inspect = {}) {
        // Must be registered before the click below, which does not return while the dialog is
        // open.
        screen.seam->whileModal([&](QDialog& d) {
            // A cast to a reference throws if some other dialog came up, so the test cannot go on
            // with the wrong one.
            auto& dialog = dynamic_cast<TF_FiltroGlobal2&>(d);
            EXPECT_EQ(browse->F_FiltroGlobal2, &dialog);
            // Runs before the rows are replaced, so it sees what the dialog opened with.
            if (inspect)
                inspect(dialog);
            fill(*dialog.Q_Criterio, rows);
            (ok ? dialog.B_OK : dialog.B_Cancela)->click();
            return d.result();
        });
        browse->B_Filtro->click();
        EXPECT_EQ(browse->F_FiltroGlobal2, nullptr) << "the dialog is released";
    }
    // Sorted, so that a case compares which lots are shown and not their order. A test about the
    // order has to walk the list itself. The walk leaves the cursor at the end.
    std::vector<std::int64_t> ids() {
        std::vector<std::int64_t> out;
        db::Query& t = *browse->MainTable;
        for (t.first(); !t.eof(); t.next())
            out.push_back(t.field(u"id_lote").asInteger());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Gives field, operator and first value only: a row with ENTRE 20 and 40 reads "cabecas ENTRE
    // 20".
    std::vector<QString> kept() {
        std::vector<QString> out;
        db::Query& k = *browse->Q_Criterio_Filtro2;
        for (k.first(); !k.eof(); k.next())
            out.push_back(k.field(u"campo").asText() + " " + k.field(u"operador").asText() + " " +
                          k.field(u"valor1").asText());
        return out;
    }

    std::unique_ptr<TF_TesteBrowse> browse;
};

struct FilterCase {
    const char* name;
    std::vector<Criterio> rows;
    // In ascending order, as ids returns them.
    std::vector<std::int64_t> ids;
    friend std::ostream& operator<<(std::ostream& o, const FilterCase& c) { return o << c.name; }
};

class FilterCases : public FiltroTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterCases, TheListShowsTheRowsTheCriteriaSelect) {
    const FilterCase& c = GetParam();
    filtra(c.rows);
    // The text after << is evaluated only when the check fails, so front is never called on an
    // empty list.
    EXPECT_TRUE(messageTexts().empty()) << messageTexts().front().toStdString();
    EXPECT_EQ(ids(), c.ids);
    // This also holds for the case without criteria, where nothing may be kept.
    EXPECT_EQ(kept().size(), c.rows.size()) << "applied criteria are kept";
}

// AND binds tighter than OR: "id 1 OR cabecas over 20 AND Angus" gives lots 1 and 5, whereas
// reading from left to right would give only 5. A DENTRO list is split at its commas and loses the
// quotes around an item, but the one inside D'Avila stays. A pattern on a number works on its
// digits, so "2" finds 42 and 25. Lot 5 has no date, so only NULO finds it by data_abate. "505,5"
// equals the stored 505.500, which is why lot 4 appears with MAIOR IGUAL but not with MAIOR.
INSTANTIATE_TEST_SUITE_P(
    Operators, FilterCases,
    ::testing::Values(
        FilterCase{"QuoteFoundLiterally", {{"E", "descricao", "IGUAL", "Lote D'Avila - Nelore"}}, {4}},
        FilterCase{"ContainingAQuote", {{"E", "descricao", "CONTENDO", "D'Avila"}}, {4}},
        FilterCase{"AccentedText", {{"E", "descricao", "CONTENDO", "São João"}}, {5}},
        FilterCase{"StartingWith", {{"E", "descricao", "INICIADO", "Lote Fazenda"}}, {1, 2, 3}},
        FilterCase{"EndingWith", {{"E", "descricao", "FINALIZADO", "Angus"}}, {2, 5}},
        FilterCase{"ValuesAreTrimmed", {{"E", " descricao ", "IGUAL", "  Lote São João - Angus "}}, {5}},
        FilterCase{"Different", {{"E", "cabecas", "DIFERENTE", "42"}}, {2, 3, 4, 5}},
        FilterCase{"GreaterInTheWorkstationsNotation", {{"E", "peso_medio", "MAIOR", "505,5"}}, {1, 3}},
        FilterCase{"GreaterOrEqual", {{"E", "peso_medio", "MAIOR IGUAL", "505,5"}}, {1, 3, 4}},
        FilterCase{"Less", {{"E", "cabecas", "MENOR", "30"}}, {2, 5}},
        FilterCase{"LessOrEqual", {{"E", "cabecas", "MENOR IGUAL", "30"}}, {2, 4, 5}},
        FilterCase{"NumbersBetween", {{"E", "cabecas", "ENTRE", "18", "30"}}, {2, 4, 5}},
        FilterCase{
            "DatesBetweenInclusive", {{"E", "data_abate", "ENTRE", "16/12/2026", "18/12/2026"}}, {2, 3, 4}},
        FilterCase{"DateEqual", {{"E", "data_abate", "IGUAL", "17/12/2026"}}, {3}},
        FilterCase{"DateWithoutLeadingZeros", {{"E", "data_abate", "MENOR", "1/1/2027"}}, {1, 2, 3, 4}},
        FilterCase{"Null", {{"E", "data_abate", "NULO"}}, {5}},
        FilterCase{"NumbersIn", {{"E", "id_lote", "DENTRO", "1, 3,5"}}, {1, 3, 5}},
        FilterCase{
            "TextsInEachBoundAlone",
            {{"E", "descricao", "DENTRO", "'Lote D'Avila - Nelore', Lote Fazenda Três Barras - Cruzado"}},
            {3, 4}},
        FilterCase{"DatesIn", {{"E", "data_abate", "DENTRO", "15/12/2026,18/12/2026"}}, {1, 4}},
        FilterCase{"PatternOnANumber", {{"E", "cabecas", "CONTENDO", "2"}}, {1, 5}},
        FilterCase{"AndBindsTighterThanOr",
                   {{"E", "id_lote", "IGUAL", "1"},
                    {"OU", "cabecas", "MAIOR", "20"},
                    {"E", "descricao", "CONTENDO", "Angus"}},
                   {1, 5}},
        FilterCase{
            "AllRowsAnd", {{"E", "descricao", "CONTENDO", "Nelore"}, {"E", "cabecas", "MENOR", "40"}}, {4}},
        FilterCase{"NoCriteriaShowsEverything", {}, {1, 2, 3, 4, 5}}));

TEST_F(FiltroTest, TheWhereSectionNamesTheQuotedFieldAndBindsTheValue) {
    // Taken before filtering, since the section must be added behind these lines without changing
    // them.
    const QStringList base = browse->MainTable->sql().lines();
    filtra({{"E", "descricao", "CONTENDO", "D'Avila"}, {"OU", "data_abate", "NULO"}});
    QStringList expected = base;
    // Two spaces stand where the first row's connector would be. NULO compares with nothing and so
    // takes no parameter.
    expected << W << "WHERE "
             << "  \"descricao\" LIKE :filtro_1"
             << "OR  \"data_abate\" IS NULL ";
    EXPECT_EQ(browse->MainTable->sql().lines(), expected);
    // CONTENDO puts the percent signs into the bound value. The quote needs no doubling, because
    // the value never becomes part of the statement's text.
    EXPECT_EQ(browse->MainTable->param(u"filtro_1").value().asText(), "%D'Avila%");
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{4, 5}));
}

TEST_F(FiltroTest, ASecondRunReplacesTheWhereSectionAndKeepsTheTitleClickOrder) {
    // Writes the ORDER BY section first, so both filters have to insert their WHERE section in
    // front of it and leave it standing.
    browse->CliqueTitulo({"peso_medio"});
    filtra({{"E", "descricao", "CONTENDO", "Angus"}});
    filtra({{"E", "cabecas", "MAIOR", "20"}}, true, [](TF_FiltroGlobal2& d) {
        EXPECT_EQ(d.Q_Criterio->recordCount(), 1) << "the kept criteria come back";
        EXPECT_EQ(d.Q_Criterio->field(u"valor1").asText(), "Angus");
    });
    const QStringList lines = browse->MainTable->sql().lines();
    // The second filter takes the place of the first. An appended section would give two markers
    // and a statement with two WHERE clauses.
    EXPECT_EQ(lines.count(W), 1);
    EXPECT_EQ(lines.mid(lines.size() - 5),
              (QStringList{W, "WHERE ", "  \"cabecas\" > :filtro_1", O, "ORDER BY \"peso_medio\""}));
    // Walks the list directly because ids would sort away the order under test. Lot 2 with 18 head
    // is filtered out, and the rest come by weight, starting with lot 5 at 470 and lot 4 at 505.5.
    std::vector<std::int64_t> inOrder;
    db::Query& t = *browse->MainTable;
    for (t.first(); !t.eof(); t.next())
        inOrder.push_back(t.field(u"id_lote").asInteger());
    EXPECT_EQ(inOrder, (std::vector<std::int64_t>{5, 4, 1, 3}));
    EXPECT_EQ(kept(), std::vector<QString>{"cabecas MAIOR 20"});
}

TEST_F(FiltroTest, TheListsOwnParametersKeepTheirValuesAndNeverClashWithTheFilters) {
    // The replacement statement already uses the name filtro_1, in two places, for a parameter of
    // its own. A filter using the same name would overwrite the 25.
    browse->MainTable->close();
    browse->MainTable->sql().setLines({"SELECT * FROM (SELECT l.*, CAST(:filtro_1 AS numeric) AS minimo",
                                       "  FROM vorta_pec.teste_lote l WHERE l.cabecas >= :filtro_1) t", W, O,
                                       "ORDER BY \"id_lote\""});
    // Set after the lines, since the parameter belongs to the new statement.
    browse->MainTable->param(u"filtro_1").setInteger(25);
    browse->MainTable->open();
    filtra({{"E", "descricao", "CONTENDO", "Nelore"}});
    // The list's own condition, at least 25 head, leaves lots 1, 3, 4 and 5. The filter then keeps
    // the two Nelore lots, so both conditions are in force.
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 4}));
    EXPECT_EQ(browse->MainTable->param(u"filtro_1").value().asInteger(), 25);
    // With filtro_1 taken, the filter's parameter moves to another prefix and keeps its number at
    // the end.
    EXPECT_TRUE(browse->MainTable->sql().text().contains(":filtro1_1"));
}

// A marker that shares its line with the statement, even the first line:
// the section starts at the marker.
TEST_F(FiltroTest, AWhereMarkerOnTheFirstLineCountsAsFound) {
    browse->MainTable->sql().setLines(
        {"SELECT * FROM vorta_pec.teste_lote /* Clausula WHERE */ WHERE id_lote < 3"});
    browse->MainTable->open();
    // Shows that the old condition works before it is replaced; without that the last check would
    // prove little.
    ASSERT_EQ(ids(), (std::vector<std::int64_t>{1, 2}));
    filtra({{"E", "cabecas", "MAIOR", "40"}});
    EXPECT_TRUE(messageTexts().empty());
    // Everything from the marker on is replaced, the condition on the same line included. The text
    // before it stays as it was, down to the trailing space.
    EXPECT_EQ(browse->MainTable->sql().lines(),
              (QStringList{"SELECT * FROM vorta_pec.teste_lote ", W, "WHERE ", "  \"cabecas\" > :filtro_1"}));
    // Lot 3 is listed, so "id_lote < 3" is gone and not merely joined with the new condition.
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3}));
}

struct RefusedCase {
    const char* name;
    Criterio row;
    friend std::ostream& operator<<(std::ostream& o, const RefusedCase& c) { return o << c.name; }
};

class RefusedCases : public FiltroTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCases, ARefusedStatementLeavesTheListAndTheKeptCriteriaAsTheyWere) {
    // A working filter comes first, so there is a statement, a result and a kept row that the
    // refused one could damage.
    filtra({{"E", "cabecas", "MAIOR", "20"}});
    const QStringList before = browse->MainTable->sql().lines();
    filtra({GetParam().row});
    // Comparing the whole list also shows that the first filter gave no message and the refused
    // one gave exactly one.
    EXPECT_EQ(messageTexts(), std::vector<QString>{"Erro no Critério de Seleção!"});
    EXPECT_EQ(screen.seam->messages().front().type, ui::MsgType::Error);
    // The old statement has to be put back and the list opened again, or the user would be left
    // with an empty screen.
    EXPECT_EQ(browse->MainTable->sql().lines(), before);
    EXPECT_TRUE(browse->MainTable->isOpen());
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 4, 5}));
    EXPECT_EQ(kept(), std::vector<QString>{"cabecas MAIOR 20"});
}

// In FieldNameInjection the field name itself contains quotes. Pasted in unchanged, it would read
// "descricao" IS NOT NULL OR "id_lote" IS NULL, a valid condition that selects every lot, so the
// case expects a refusal instead. The last two leave the operator or the field null, from which no
// complete condition can be built.
INSTANTIATE_TEST_SUITE_P(Statements, RefusedCases,
                         ::testing::Values(RefusedCase{"UnknownField", {"E", "nao_existe", "IGUAL", "1"}},
                                           RefusedCase{"FieldNameInjection",
                                                       {"E", "descricao\" IS NOT NULL OR \"id_lote", "NULO"}},
                                           RefusedCase{"NoOperator", {"E", "descricao", nullptr, "x"}},
                                           RefusedCase{"NoField", {"E", nullptr, "IGUAL", "x"}}));

struct DateCase {
    const char* name;
    const char* operador;
    const char* valor1;
    const char* valor2;
    friend std::ostream& operator<<(std::ostream& o, const DateCase& c) { return o << c.name; }
};

class InvalidDates : public FiltroTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(InvalidDates, AnInvalidDateAbandonsTheFilterAfterItsMessage) {
    const DateCase& c = GetParam();
    const QStringList before = browse->MainTable->sql().lines();
    // The first row is good on its own, so an unchanged list shows that one bad date abandons the
    // whole filter and not just its row.
    filtra({{"E", "descricao", "CONTENDO", "Lote"}, {"E", "data_abate", c.operador, c.valor1, c.valor2}});
    // An ASSERT, because front below needs at least one message.
    ASSERT_EQ(screen.seam->messages().size(), 1u);
    EXPECT_EQ(messageTexts().front(), "Data Inválida!\nFormato válido : DD/MM/AAAA");
    EXPECT_EQ(screen.seam->messages().front().type, ui::MsgType::Error);
    EXPECT_EQ(browse->MainTable->sql().lines(), before);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(kept().empty()) << "the edited criteria are not kept";
}

// Day and month may lack a leading zero, as an earlier case shows with 1/1/2027, but the year
// needs four digits. With ENTRE the second value is checked too: 01/12/2026 passes and 32/12/2026
// does not. The pattern operators are refused on a date field even when a full date such as
// 17/12/2026 is given, and a missing value gets the same message.
INSTANTIATE_TEST_SUITE_P(Dates, InvalidDates,
                         ::testing::Values(DateCase{"NoSuchDay", "IGUAL", "31/02/2026", nullptr},
                                           DateCase{"IsoForm", "MAIOR", "2026-12-17", nullptr},
                                           DateCase{"TwoDigitYear", "MENOR", "17/12/26", nullptr},
                                           DateCase{"Empty", "IGUAL", nullptr, nullptr},
                                           DateCase{"SecondValue", "ENTRE", "01/12/2026", "32/12/2026"},
                                           DateCase{"Containing", "CONTENDO", "12", nullptr},
                                           DateCase{"StartingWith", "INICIADO", "17/12/2026", nullptr},
                                           DateCase{"EndingWith", "FINALIZADO", "2026", nullptr}));

TEST_F(FiltroTest, CancelLeavesTheListAndTheKeptCriteria) {
    filtra({{"E", "cabecas", "MAIOR", "20"}});
    const QStringList before = browse->MainTable->sql().lines();
    // The new row is still written into the dialog before Cancel, so the kept criteria must not
    // change along with the dialog's rows.
    filtra({{"E", "descricao", "CONTENDO", "Angus"}}, false);
    EXPECT_EQ(browse->MainTable->sql().lines(), before);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 3, 4, 5}));
    EXPECT_EQ(kept(), std::vector<QString>{"cabecas MAIOR 20"});
    EXPECT_TRUE(screen.seam->messages().empty());
}

TEST_F(FiltroTest, DeletingEveryRowShowsAllRowsAgainAndClosingTheListDropsTheCriteria) {
    filtra({{"E", "cabecas", "MAIOR", "40"}});
    ASSERT_EQ(ids(), (std::vector<std::int64_t>{1, 3}));
    // OK without rows is a valid answer: it removes the section with its marker, not only the
    // conditions.
    filtra({});
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(browse->MainTable->sql().text().contains(W));
    // Filters once more, so that there is something for closing to drop.
    filtra({{"E", "cabecas", "MAIOR", "40"}});
    browse->close();
    browse->show();
    // The same screen object is shown again, so the rows are gone because it was closed, not
    // because it was rebuilt. The check runs before the dialog's rows are touched.
    filtra({}, false, [](TF_FiltroGlobal2& d) { EXPECT_TRUE(d.Q_Criterio->isEmpty()); });
}

// The dialog as the user works it: the navigator adds a row with the
// defaults, the boxes choose, the edits take the values.
TEST_F(FiltroTest, TheUserBuildsARowWithTheNavigatorBoxesAndEdits) {
    screen.seam->whileModal([&](QDialog& d) {
        auto& f = dynamic_cast<TF_FiltroGlobal2&>(d);
        EXPECT_EQ(f.windowTitle(), "Filtro");
        // The choices are the list's own fields, in the order of its columns, and the first one is
        // the default for a new row.
        EXPECT_EQ(f.DBComboBox1->items(),
                  (QStringList{"id_lote", "descricao", "cabecas", "peso_medio", "data_abate"}));
        EXPECT_EQ(f.CampoDefault, "id_lote");
        EXPECT_FALSE(f.DBNavigator1->button(ui::DBNavigator::Action::Next)->isVisibleTo(&f));
        f.DBNavigator1->button(ui::DBNavigator::Action::Insert)->click();
        db::Query& q = *f.Q_Criterio;
        EXPECT_EQ(q.field(u"conector").asText(), "E");
        EXPECT_EQ(q.field(u"operador").asText(), "IGUAL");
        EXPECT_EQ(q.field(u"campo").asText(), "id_lote");
        // Qt emits activated only for a choice made by the user, so the test emits it itself.
        f.DBComboBox1->activated(f.DBComboBox1->findText("cabecas"));
        // Set before the operator is chosen, since choosing one may clear this value.
        q.field(u"valor2").setText("99");
        f.DBComboBox2->setCurrentIndex(f.DBComboBox2->findText("ENTRE"));
        f.DBComboBox2->activated(f.DBComboBox2->currentIndex());
        EXPECT_EQ(q.field(u"valor2").asText(), "99") << "ENTRE keeps the second value";
        f.DBEdit1->setFocus();
        QTest::keyClicks(f.DBEdit1, "20");
        // The click handler decides, from the operator, whether the second value can be typed.
        f.DBEdit2Click();
        EXPECT_FALSE(f.DBEdit2->isReadOnly());
        EXPECT_EQ(f.DBEdit2->cursor().shape(), Qt::IBeamCursor);
        f.DBEdit2->setFocus();
        // The edit still shows 99, so it is selected first and the typing replaces it instead of
        // adding to it.
        f.DBEdit2->selectAll();
        QTest::keyClicks(f.DBEdit2, "40");
        f.B_OK->click();
        return d.result();
    });
    browse->B_Filtro->click();
    // Between 20 and 40 lie lots 4 and 5 with 30 and 25 head. Had the 99 survived, lot 1 with 42
    // would be here too, so the typed 40 reached the filter on OK.
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{4, 5}));
    EXPECT_EQ(kept(), std::vector<QString>{"cabecas ENTRE 20"});
}

TEST_F(FiltroTest, TheOperatorDecidesWhichValuesCanBeTyped) {
    screen.seam->whileModal([&](QDialog& d) {
        auto& f = dynamic_cast<TF_FiltroGlobal2&>(d);
        db::Query& q = *f.Q_Criterio;
        f.DBNavigator1->button(ui::DBNavigator::Action::Insert)->click();
        q.field(u"valor1").setText("a");
        q.field(u"valor2").setText("b");
        // Changing the index in code does not emit activated, so both steps are needed to act like
        // a user's choice.
        const auto choose = [&](const char* word) {
            f.DBComboBox2->setCurrentIndex(f.DBComboBox2->findText(word));
            f.DBComboBox2->activated(f.DBComboBox2->currentIndex());
        };
        // An operator with one value clears the second and keeps the first, so no leftover value
        // stays in the row unseen.
        choose("MAIOR");
        EXPECT_EQ(q.field(u"valor1").asText(), "a");
        EXPECT_TRUE(q.field(u"valor2").isNull());
        // Choosing the operator clears the values, but the lock on the edit is checked here only
        // after a click on it.
        f.DBEdit2Click();
        EXPECT_TRUE(f.DBEdit2->isReadOnly());
        EXPECT_EQ(f.DBEdit2->cursor().shape(), Qt::ForbiddenCursor);
        QTest::mouseClick(f.DBEdit1, Qt::LeftButton);
        EXPECT_FALSE(f.DBEdit1->isReadOnly());
        // NULO needs no value at all, so the first one is cleared and locked as well.
        choose("NULO");
        EXPECT_TRUE(q.field(u"valor1").isNull());
        QTest::mouseClick(f.DBEdit1, Qt::LeftButton);
        EXPECT_TRUE(f.DBEdit1->isReadOnly());
        EXPECT_EQ(f.DBEdit1->cursor().shape(), Qt::ForbiddenCursor);
        f.DBNavigator1->button(ui::DBNavigator::Action::Delete)->click();
        EXPECT_TRUE(q.isEmpty()) << "deleted without a question";
        f.B_Cancela->click();
        return d.result();
    });
    browse->B_Filtro->click();
    EXPECT_TRUE(screen.seam->messages().empty());
}

// A prompt built on the bare OK/cancel dialog, with one edit bound to a row.
class Prompt : public TFilter5 {
public:
    // ClientArea belongs to the base class and exists before these members are built. As children
    // of it, the two edits are released with the dialog.
    Prompt()
        : TFilter5(runtime::Application()), edit(new ui::DBEdit(ClientArea)), next(new ui::Edit(ClientArea)) {
        ClientLayout->addWidget(edit);
        ClientLayout->addWidget(next);
    }
    ui::DBEdit* edit;
    ui::Edit* next;
};

TEST_F(FiltroTest, TheBareDialogEndsWithOkOrCancelAfterFinishingThePendingEdit) {
    for (const bool ok : {true, false}) {
        // Each answer gets a new dialog, bound to the live list of the screen.
        Prompt prompt;
        db::Query& t = *browse->MainTable;
        t.first();
        prompt.edit->setDataSource(browse->DS_MainTable);
        prompt.edit->setDataField("descricao");
        EXPECT_EQ(prompt.SpeedButton2->text(), "&OK");
        EXPECT_EQ(prompt.SpeedButton1->text(), "&Cancela");
        screen.seam->whileModal([&](QDialog& d) {
            // A widget receives the keyboard focus only in the active window, and the typing below
            // depends on it.
            QApplication::setActiveWindow(&d);
            prompt.edit->setFocus();
            prompt.edit->selectAll();
            QTest::keyClicks(prompt.edit, "Lote novo");
            // While the user types, the text lives only in the edit, and the field still has its
            // old value. The button has to hand it over.
            EXPECT_EQ(t.field(u"descricao").asText(), "Lote Fazenda Santa Luzia - Nelore");
            (ok ? prompt.SpeedButton2 : prompt.SpeedButton1)->click();
            // Cancel hands the text over as well, so undoing it is left to whoever opened the
            // dialog.
            EXPECT_EQ(t.field(u"descricao").asText(), "Lote novo") << "the pending edit was finished";
            return d.result();
        });
        EXPECT_EQ(ui::execModal(prompt), ok ? ui::mrOk : ui::mrCancel);
        // Undoes the edit on the row, so the second pass finds the original description and
        // nothing is written to the table.
        t.cancel();
    }
}

TEST_F(FiltroTest, EnterInTheBareDialogMovesToTheNextControl) {
    Prompt prompt;
    // The edit is not bound to any data here, since only the focus matters.
    activate(prompt, prompt.edit);
    QTest::keyClick(prompt.edit, Qt::Key_Return);
    EXPECT_TRUE(prompt.next->hasFocus());
}

} // namespace

namespace {

// A picture of the filter dialog with three criteria.
TEST_F(FiltroTest, ScreenshotOfTheFilterDialog) {
    VORTA_SCREENSHOT_TEST();
    screen.seam->whileModal([&](QDialog& d) {
        auto& f = dynamic_cast<TF_FiltroGlobal2&>(d);
        // Fills the rows directly instead of using filtra, which would close the dialog before the
        // picture could be taken.
        fill(*f.Q_Criterio, {{"E", "descricao", "CONTENDO", "Nelore"},
                             {"OU", "data_abate", "ENTRE", "01/12/2026", "31/12/2026"},
                             {"E", "cabecas", "DENTRO", "18, 42"}});
        // Stops on the ENTRE row, the one that has both values.
        f.Q_Criterio->moveTo(1);
        // Lets the pending repaints finish, so the picture shows the rows just set.
        QApplication::processEvents();
        EXPECT_TRUE(fixtures::screenshot(f, QStringLiteral("filtro-global2")));
        return ui::mrCancel;
    });
    browse->B_Filtro->click();
}

} // namespace

// A text typed as the value of a numeric field is refused at its edit with
// the field's name and what it expects, the dialog staying open on that row;
// a pattern on a number may hold anything. The dialog still closes and the
// list is as it was.
TEST_F(FiltroTest, AWordInANumericFieldIsRefusedAtItsValue) {
    const struct {
        const char* nome;
        std::vector<Criterio> linhas;
        // The part of the value that is refused, followed by the object name of the edit that must
        // receive the focus.
        const char* valor;
        const char* edit;
    } casos[] = {
        {"equal", {{"E", "cabecas", "IGUAL", "abc"}}, "abc", "DBEdit1"},
        {"second row", {{"E", "cabecas", "MAIOR", "20"}, {"E", "cabecas", "MENOR", "dez"}}, "dez", "DBEdit1"},
        {"list", {{"E", "cabecas", "DENTRO", "10, x1"}}, "x1", "DBEdit1"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QStringList antes = browse->MainTable->sql().lines();
        // Messages add up over the loop, so each case is measured against the count before it.
        const std::size_t vistas = messageTexts().size();
        screen.seam->whileModal([&](QDialog& d) {
            auto& dialogo = dynamic_cast<TF_FiltroGlobal2&>(d);
            QApplication::setActiveWindow(&dialogo);
            fill(*dialogo.Q_Criterio, caso.linhas);
            dialogo.B_OK->click();
            // OK must leave the dialog open here, which is why this test does not use filtra.
            EXPECT_TRUE(dialogo.isVisible());
            // Without a focused widget the name becomes empty and the check fails, instead of
            // reading through a null pointer.
            EXPECT_EQ(dialogo.focusWidget() ? dialogo.focusWidget()->objectName().toStdString() : "",
                      caso.edit);
            // The dialog must stand on the refused row: in the second case that is the one with
            // "dez", not the valid one with 20.
            EXPECT_EQ(dialogo.Q_Criterio->field(u"valor1").asText().contains(QString::fromLatin1(caso.valor)),
                      true);
            // OK did not close the dialog, so Cancel has to, or the click on the filter button
            // would never return.
            dialogo.B_Cancela->click();
            return d.result();
        });
        browse->B_Filtro->click();
        const std::vector<QString> todas = messageTexts();
        ASSERT_EQ(todas.size(), vistas + 1);
        // For a list the message names only the bad item: "10, x1" reports "x1", not the whole
        // value.
        EXPECT_EQ(todas.back(),
                  QStringLiteral("Atenção! O campo \"cabecas\" é numérico: \"%1\" não é um número. "
                                 "Informe só algarismos, com vírgula nos decimais.")
                      .arg(QString::fromLatin1(caso.valor)));
        // The check comes before anything is changed, so the list keeps its statement and stays
        // open.
        EXPECT_EQ(browse->MainTable->sql().lines(), antes);
        EXPECT_TRUE(browse->MainTable->isOpen());
    }
    // A pattern on the number is a text.
    filtra({{"E", "cabecas", "CONTENDO", "2"}});
    EXPECT_TRUE(browse->MainTable->isOpen());
}
