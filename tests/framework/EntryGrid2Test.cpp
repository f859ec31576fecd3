/*
 * Checks a grid browse form over the lots table: which buttons the rights leave usable, how title
 * clicks reorder the list, how one row is read again and where Enter sends the focus. The rights
 * test prepares the database before the form is built, while the re-read tests change it through
 * testDb afterwards, so that the form's copy and the table disagree. Two smaller forms are checked
 * alongside, for their own Enter handling and for closing.
 */
#include "FrameworkTest.h"
#include "framework/C_Form.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

#include <QTest>

namespace {

using EntryGrid2Test = FrameworkTest;

// The three strings are the stored rights, where "1" takes the right away and both "0" and "NULL"
// leave it. The fields from novo on are the expected state of the form.
struct RightsCase {
    const char* noInsert;
    const char* noUpdate;
    const char* noDelete;
    bool rows;
    bool novo;
    const char* altera;
    bool exclui;
    friend std::ostream& operator<<(std::ostream& o, const RightsCase& c) {
        return o << "insert " << c.noInsert << ", update " << c.noUpdate << ", delete " << c.noDelete
                 << (c.rows ? ", rows" : ", empty");
    }
};

class EntryGrid2RightsTest : public EntryGrid2Test, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(EntryGrid2RightsTest, ButtonsFollowTheRightsWhetherOrNotTheListHasRows) {
    const RightsCase& c = GetParam();
    // Rights and rows are settled before the form is built, so it cannot have read an earlier
    // state.
    right("get_no_insert", c.noInsert);
    right("get_no_update", c.noUpdate);
    right("get_no_delete", c.noDelete);
    if (!c.rows)
        testDb.sql("DELETE FROM vorta_pec.teste_lote");
    TF_TesteBrowse2 form(runtime::Application());
    form.show();
    EXPECT_EQ(form.B_Novo->isEnabled(), c.novo);
    EXPECT_EQ(form.Novo1->isEnabled(), c.novo);
    EXPECT_EQ(form.B_Altera->caption(), c.altera);
    // Losing the update right does not disable this entry. The button only changes its caption
    // from "&Altera" to "&Visualiza", so the row can still be opened for viewing.
    EXPECT_TRUE(form.Altera1->isEnabled());
    EXPECT_EQ(form.B_Exclui->isEnabled(), c.exclui);
    EXPECT_EQ(form.Exclui1->isEnabled(), c.exclui);
    EXPECT_FALSE(form.B_Print->isEnabled()) << "until a descendant enables printing";
    EXPECT_TRUE(form.Q_Lote->isOpen());
    EXPECT_TRUE(LogAuditoriaAtivo);
}

// Each right is withdrawn alone, so a button reacting to the wrong right shows up. The two cases
// without rows expect the remaining buttons to stay enabled although there is nothing to change or
// delete.
INSTANTIATE_TEST_SUITE_P(Rights, EntryGrid2RightsTest,
                         ::testing::Values(RightsCase{"0", "0", "0", true, true, "&Altera", true},
                                           RightsCase{"1", "0", "0", false, false, "&Altera", true},
                                           RightsCase{"0", "1", "0", true, true, "&Visualiza", true},
                                           RightsCase{"0", "0", "1", false, true, "&Altera", false},
                                           RightsCase{"NULL", "NULL", "NULL", true, true, "&Altera", true}));

TEST_F(EntryGrid2Test, TitleClicksToggleTheDirectionAndWrapTheStatementOnce) {
    TF_TesteBrowse2 form(runtime::Application());
    form.show();
    db::Query& q = *form.Q_Lote;
    // Reads the order from the rows themselves, not from the statement. It moves the cursor to the
    // first row.
    const auto firstId = [&] {
        q.first();
        return q.field(u"id_lote").asInteger();
    };
    // The clicks run on one form and build on each other: the same field again flips ASC to DESC
    // and back, while another field starts at ASC. Lot 2 has the fewest head, 18, so it leads the
    // ascending order by cabecas.
    const struct {
        const char* field;
        const char* orderLine;
        std::int64_t first;
    } clicks[] = {{"descricao", "ORDER BY \"descricao\" ASC /* ORDER ASC */", 2},
                  {"descricao", "ORDER BY \"descricao\" DESC /* ORDER DESC */", 3},
                  {"descricao", "ORDER BY \"descricao\" ASC /* ORDER ASC */", 2},
                  {"cabecas", "ORDER BY \"cabecas\" ASC /* ORDER ASC */", 2},
                  {"cabecas", "ORDER BY \"cabecas\" DESC /* ORDER DESC */", 3}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.orderLine);
        ui::GridColumn column{c.field};
        form.DBGrid1->onTitleClick(column);
        const QStringList lines = q.sql().lines();
        EXPECT_EQ(lines.last(), c.orderLine);
        EXPECT_EQ(lines[lines.size() - 2], "/* Clausula ORDER BY */");
        // Later clicks must replace only the ORDER BY section. If a click wrapped the statement
        // again, the second one would already give a count of 2.
        EXPECT_EQ(q.sql().text().count("SELECT * FROM ("), 1);
        EXPECT_EQ(firstId(), c.first);
        EXPECT_EQ(form.ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"%1\"").arg(c.field));
    }
    EXPECT_EQ(q.sql().lines().first(),
              "SELECT * FROM (SELECT id_lote, descricao, cabecas, peso_medio, data_abate");
}

TEST_F(EntryGrid2Test, AtualizaValueFieldsReadsOnlyTheCurrentRowAgainAndKeepsOtherPendingChanges) {
    TF_TesteBrowse2 form(runtime::Application());
    form.show();
    db::Query& q = *form.Q_Lote;
    // Leaves a pending change on the second row, lot 2: the query holds 99 while the table still
    // holds 18.
    q.moveTo(1);
    q.edit();
    q.field(u"cabecas").setInteger(99);
    q.post();
    // Changes lot 1 behind the form, so its loaded row is out of date.
    testDb.sql(
        "UPDATE vorta_pec.teste_lote SET descricao = 'Lote renomeado', cabecas = 44 WHERE id_lote = 1");
    q.first();
    q.edit();
    q.field(u"peso_medio").setFloat(1.5); // typed, then read again over it

    form.AtualizaValueFields("id_lote");

    EXPECT_EQ(q.state(), db::Query::State::Browse);
    EXPECT_EQ(q.field(u"descricao").asText(), "Lote renomeado");
    EXPECT_EQ(q.field(u"cabecas").asInteger(), 44);
    // Values read again must not count as the user's edit, or applying the updates would write lot
    // 1 too.
    EXPECT_EQ(q.updateStatus(), db::Query::UpdateStatus::Unmodified);
    EXPECT_TRUE(q.updatesPending()) << "the other row's change is still to be saved";
    q.moveTo(1);
    EXPECT_EQ(q.field(u"cabecas").asInteger(), 99);
    EXPECT_EQ(testDb.sql("SELECT cabecas FROM vorta_pec.teste_lote WHERE id_lote = 2"), "18");

    // Only lot 2 is still pending, so 99 reaches the table and lot 1 keeps the 44 written from
    // outside.
    q.database().startTransaction();
    q.applyUpdates();
    q.database().commit();
    q.commitUpdates();
    EXPECT_EQ(testDb.sql("SELECT cabecas FROM vorta_pec.teste_lote WHERE id_lote = 2"), "99");
    EXPECT_EQ(testDb.sql("SELECT cabecas FROM vorta_pec.teste_lote WHERE id_lote = 1"), "44");
}

// With no row to read back, the list keeps its old copy: the description stays and the count
// remains 3, although the table now has two lots.
TEST_F(EntryGrid2Test, AtualizaValueFieldsLeavesARowThatIsGoneAsItWas) {
    TF_TesteBrowse2 form(runtime::Application());
    form.show();
    testDb.sql("DELETE FROM vorta_pec.teste_lote WHERE id_lote = 1");
    form.AtualizaValueFields("id_lote");
    EXPECT_EQ(form.Q_Lote->field(u"descricao").asText(), "Lote Fazenda Santa Luzia - Nelore");
    EXPECT_EQ(form.Q_Lote->recordCount(), 3);
}

TEST_F(EntryGrid2Test, EnterMovesOnFromAGridAndFromAMemo) {
    TF_TesteBrowse2 form(runtime::Application());
    auto* memo = new ui::Memo(form.ClientArea);
    auto* edit = new ui::Edit(form.ClientArea);
    form.ClientLayout->addWidget(memo);
    form.ClientLayout->addWidget(edit);
    activate(form, form.DBGrid1);
    // A column other than the first makes it visible that Enter leaves the grid without moving the
    // selection.
    form.DBGrid1->setSelectedColumn(1);
    QTest::keyClick(form.DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(form.DBGrid1->selectedColumn(), 1);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(edit->hasFocus());
    // Enter in the memo is used up by the focus move and adds no line break.
    EXPECT_EQ(memo->toPlainText(), "");
}

TEST_F(EntryGrid2Test, TheSingleFormMovesToTheNextColumnInAGridAndOnFromAMemo) {
    TF_Single_Form form(runtime::Application());
    auto* grid = new ui::DBGrid(form.ClientArea);
    auto* memo = new ui::Memo(form.ClientArea);
    auto* edit = new ui::Edit(form.ClientArea);
    for (QWidget* w : std::initializer_list<QWidget*>{grid, memo, edit})
        form.ClientLayout->addWidget(w);
    db::Query lotes;
    lotes.sql().add("SELECT id_lote, descricao FROM vorta_pec.teste_lote");
    db::DataSource source(&lotes);
    grid->setDataSource(&source);
    lotes.open();
    activate(form, grid);
    // The query has two columns, so 1 is the last one and the next column wraps round to 0.
    grid->setSelectedColumn(1);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedColumn(), 0);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(form.B_Sair->hint(), "Cerra la pantalla");
    EXPECT_EQ(form.Sair1->caption(), "&Salir");
}

TEST_F(EntryGrid2Test, TFiltersOkAndCancelCloseTheWindowAlike) {
    // The window is shown without a modal loop, so there is no answer to compare, only that either
    // button hides it.
    for (const bool ok : {true, false}) {
        TFilter form(runtime::Application());
        form.show();
        (ok ? form.B_OK : form.B_Cancela)->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.windowTitle(), "Filter");
    }
}

} // namespace
