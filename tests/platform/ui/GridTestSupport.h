/*
 * Gives grid tests a small server table with an open cached-update query over it, and helpers that
 * click on a view as a user would. The fixture creates and fills the table, sets the update
 * statements and display options, opens the query and only then hands it to the data source, so a
 * derived fixture starts with rows in place. The click helpers show the view and let pending
 * events run first, because the points they aim at come from its layout.
 */
#pragma once

#include "fixtures/ScriptedSeam.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbTestSupport.h"
#include "platform/db/UpdateSql.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

namespace gridtest {

// Three animals in a cached-update query, as the grids of the screens see
// their rows: "nota" is a hidden field.
class AnimalsTest : public dbtest::ServerTest {
protected:
    AnimalsTest() {
        sql("CREATE TABLE animal (id int PRIMARY KEY, brinco varchar(20), peso numeric(15,3),"
            " valor numeric(15,2), abate timestamp(0), nota varchar(10))");
        // The nulls are there for the empty cells: animal 2 has no valor and animal 3 no abate.
        sql("INSERT INTO animal VALUES (1, 'A-01', 450.5, 1234.5, '2026-03-01 08:30', 'x'),"
            " (2, 'A-02', 512.25, NULL, '2026-03-02 00:00', NULL), (3, 'A-03', 1480.125, 100, NULL, 'z')");
        upd.insertSql() << "INSERT INTO animal (id, brinco, peso, valor, abate)"
                        << "VALUES (:id, :brinco, :peso, :valor, :abate)";
        // The row is found by OLD_id, its key before the edit. Neither id nor nota is among the
        // columns set, so a change to them is not written by this statement.
        upd.modifySql() << "UPDATE animal SET brinco = :brinco, peso = :peso, valor = :valor, abate = :abate"
                        << "WHERE id = :OLD_id";
        upd.deleteSql() << "DELETE FROM animal WHERE id = :OLD_id";
        animals = query("SELECT id, brinco, peso, valor, abate, nota FROM animal ORDER BY id");
        animals->setCachedUpdates(true);
        animals->setUpdateObject(&upd);
        animals->fieldOptions(u"brinco").displayLabel = QStringLiteral("Brinco");
        animals->fieldOptions(u"peso").displayFormat = QStringLiteral("#,##0.000");
        animals->fieldOptions(u"valor").displayFormat = QStringLiteral("#,##0.00");
        // Here mm is the month and nn the minutes: 2026-03-01 08:30 shows as 01/03/2026 08:30.
        animals->fieldOptions(u"abate").displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
        animals->fieldOptions(u"nota").visible = false;
        animals->open();
        source.setDataSet(animals.get());
    }

    // Appends and posts an animal.
    void append(int id, const char* brinco, const char* valor) {
        // Peso and abate are left null, and the post stays in the query's cache until the updates
        // are applied.
        animals->append();
        animals->field(u"id").setInteger(id);
        animals->field(u"brinco").setText(QString::fromLatin1(brinco));
        animals->field(u"valor").setText(QString::fromLatin1(valor));
        animals->post();
    }

    // Destroyed in reverse order, so the source goes before the query, and the query before the
    // update object it points to.
    fixtures::SeamGuard dialogs;
    db::UpdateSql upd;
    std::unique_ptr<db::Query> animals;
    db::DataSource source;
};

inline void mouse(QWidget* target, QEvent::Type type, QPoint at) {
    // Qt reports the buttons still down after the event, so a release carries none while the
    // button that caused it is still the left one.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A click on the middle of a column's title.
inline void clickTitle(QAbstractItemView& view, QHeaderView& header, int column) {
    view.show();
    QApplication::processEvents();
    // In the header's viewport coordinates: a section that starts at 100 and is 80 wide is clicked
    // at x = 140.
    const QPoint at(header.sectionViewportPosition(column) + header.sectionSize(column) / 2,
                    header.height() / 2);
    mouse(header.viewport(), QEvent::MouseButtonPress, at);
    mouse(header.viewport(), QEvent::MouseButtonRelease, at);
}

// A double click on the middle of a cell.
inline void doubleClickCell(QAbstractItemView& view, int row, int column) {
    view.show();
    QApplication::processEvents();
    const QPoint at = view.visualRect(view.model()->index(row, column)).center();
    // Qt delivers a double click as press, release, double click, release: the third event stands
    // in place of a second press.
    mouse(view.viewport(), QEvent::MouseButtonPress, at);
    mouse(view.viewport(), QEvent::MouseButtonRelease, at);
    mouse(view.viewport(), QEvent::MouseButtonDblClick, at);
    mouse(view.viewport(), QEvent::MouseButtonRelease, at);
}

} // namespace gridtest
