/*
 * Tests a grid column that stores an integer key but shows and edits it as text taken from a
 * second query. The fixture fills a server table, opens the list query and the row query, binds
 * the rows to a table through a data source and attaches the lookup to column 1. The tests then
 * either read the shown text with mostra or open the cell's combo box with edita, act on it and
 * look at the row being edited.
 */
#include "platform/ui/LookupColumn.h"
#include "GridTestSupport.h"
#include "platform/db/Error.h"
#include "platform/ui/DataTable.h"

#include <QComboBox>
#include <QKeyEvent>

namespace {

// Carcasses whose species column is a key of the species list; species 9 is
// not in the list.
class LookupColumnTest : public dbtest::ServerTest {
protected:
    LookupColumnTest() {
        sql("CREATE TABLE carcaca (id int PRIMARY KEY, especie int)");
        sql("INSERT INTO carcaca VALUES (1, 1), (2, 9), (3, NULL)");
        especies = open(QStringLiteral(
            "SELECT * FROM (VALUES (1, 'Boi Gordo'), (2, 'Vaca Gorda'), (3, 'Novilha')) e(id, descricao) "
            "ORDER BY id"));
        carcacas = query(QStringLiteral("SELECT id, especie FROM carcaca ORDER BY id"));
        carcacas->setCachedUpdates(true);
        carcacas->open();
        source.setDataSet(carcacas.get());
        table.setDataSource(&source);
        table.dataModel().setColumns({{.fieldName = QStringLiteral("id"), .readOnly = true},
                                      {.fieldName = QStringLiteral("especie")}});
        table.setReadOnly(false);
        // The field names are given in upper case while the list query names them id and
        // descricao, so the tests also rely on a match that ignores case.
        lista = ui::setLookupColumn(table, 1, *especies, QStringLiteral("ID"), QStringLiteral("DESCRICAO"));
        table.resize(400, 200);
        table.show();
    }
    QString mostra(int row) { return lista->textOf(carcacas->valueAt(row, 1)); }
    // Opens the cell's editor through the view.
    QComboBox* edita(int row) {
        // An editor closed before is gone first.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QModelIndex i = table.model()->index(row, 1);
        table.setCurrentIndex(i);
        table.edit(i);
        // findChild returns a combo box found below the viewport, so an older editor still waiting
        // for deletion could be returned instead of the new one. The result is null if no editor
        // was opened.
        return table.viewport()->findChild<QComboBox*>();
    }

    // Members are destroyed in reverse order, so the table goes before the data source and the
    // queries it shows.
    fixtures::SeamGuard dialogs;
    std::unique_ptr<db::Query> especies;
    std::unique_ptr<db::Query> carcacas;
    db::DataSource source;
    ui::DataTable table;
    ui::LookupColumnDelegate* lista = nullptr;
};

TEST_F(LookupColumnTest, ACellShowsTheListsTextForItsKey) {
    EXPECT_EQ(mostra(0), "Boi Gordo");
    EXPECT_EQ(mostra(1), "") << "a key the list does not hold";
    EXPECT_EQ(mostra(2), "");
}

TEST_F(LookupColumnTest, PickingARowOfTheListWritesItsKeyIntoTheRowInEdit) {
    QComboBox* combo = edita(1);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    // Row 1 holds key 9, which matches no entry, so nothing is preselected.
    EXPECT_EQ(combo->currentIndex(), -1);
    // Qt emits activated only for a choice made by the user, so a change made by code needs the
    // signal sent by hand. Index 1 is the second entry, key 2.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(carcacas->recNo(), 1);
    EXPECT_EQ(carcacas->state(), db::Query::State::Edit);
    EXPECT_EQ(carcacas->field(u"especie").asInteger(), 2);
    EXPECT_EQ(mostra(1), "Vaca Gorda");
}

TEST_F(LookupColumnTest, DeleteClearsTheKeyThroughTheFieldsValidation) {
    int recusas = 0;
    // The handler refuses only a null key, by throwing Abort, and counts each refusal.
    carcacas->fieldOptions(u"especie").onValidate = [&](db::Field&, const db::Value& v) {
        if (v.isNull()) {
            ++recusas;
            throw db::Abort();
        }
    };
    QComboBox* combo = edita(0);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "Boi Gordo");
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(combo, &del);
    EXPECT_EQ(recusas, 1);
    EXPECT_EQ(carcacas->field(u"especie").asInteger(), 1) << "a refused key keeps the old one";

    // Without the handler the same key event must now clear the field, which shows that the
    // refusal came from the validation.
    carcacas->fieldOptions(u"especie").onValidate = nullptr;
    combo = edita(0);
    ASSERT_NE(combo, nullptr);
    QApplication::sendEvent(combo, &del);
    EXPECT_TRUE(carcacas->field(u"especie").isNull());
}

} // namespace
