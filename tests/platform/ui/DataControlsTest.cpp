/*
 * Tests data-bound controls (edits, check boxes, lookups, radio groups, date and number edits)
 * against in-memory queries. A row's value reaches a control through a data source, and what the
 * user enters goes back into the field: the edits write on leaving or on post, while boxes, lists
 * and radio buttons write as soon as a choice is made. User input puts the query into edit state,
 * and a refused value keeps the focus where it is. Message boxes are recorded by a guard object,
 * so tests can check their text without a user. Expected texts use Portuguese number and date
 * formats.
 */
#include "platform/ui/DataControls.h"
#include "ControlTestSupport.h"
#include "platform/db/Error.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/Menus.h"

#include <QHelpEvent>
#include <QToolTip>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using controltest::addRow;
using controltest::Form;
using controltest::memoryQuery;
using controltest::press;
using controltest::type;
using db::DataType;
using State = db::Query::State;

// A purchase order row with an amount shown with two decimals.
class OrderForm : public ::testing::Test {
protected:
    OrderForm() {
        orders = memoryQuery(
            {{"ID", DataType::Integer}, {"PRODUTOR", DataType::Text}, {"VALOR", DataType::Decimal}});
        // The format is for display only and is written with English separators, while the output
        // is Portuguese: 1234.5 shows as 1.234,50.
        orders->fieldOptions(u"VALOR").displayFormat = QStringLiteral("##,###,##0.00");
        addRow(*orders, {1, "ANA", db::Decimal::parse(u"1234.5")});
        addRow(*orders, {2, "BRUNO", db::Decimal::parse(u"20")});
        // Back to ANA's row before the controls are bound, as the tests expect to start there.
        orders->first();
        source.setDataSet(orders.get());
        produtor = bind(new ui::DBEdit, "PRODUTOR");
        valor = bind(new ui::DBEdit, "VALOR");
        form.showActive();
    }

    // Adds a control to the form and binds it to the orders. Tests also use it for controls they
    // need beyond the two made here.
    template <class Control> Control* bind(Control* control, const char* field) {
        return controltest::bound(form, source, control, field);
    }

    // Records message boxes. As the first member it is in place before the query and the form are
    // made, and it is destroyed after them.
    fixtures::SeamGuard dialogs;
    std::unique_ptr<db::Query> orders;
    db::DataSource source;
    Form form;
    ui::DBEdit* produtor;
    ui::DBEdit* valor;
};

TEST_F(OrderForm, EditFollowsTheRowAndShowsTheDisplayFormatUntilFocused) {
    EXPECT_EQ(produtor->text(), "ANA");
    EXPECT_EQ(valor->text(), "1.234,50");
    // Row numbers start at 0, so this is the second row.
    orders->moveTo(1);
    EXPECT_EQ(produtor->text(), "BRUNO");
    EXPECT_EQ(valor->text(), "20,00");

    press(produtor, Qt::Key_Tab);
    // With the focus, the control shows the plain value for editing. The fixed decimals come back
    // when the focus leaves.
    EXPECT_EQ(valor->text(), "20");
    EXPECT_EQ(valor->selectedText(), "20") << "Tab selects the whole edit text";
    produtor->setFocus();
    EXPECT_EQ(valor->text(), "20,00");
}

TEST_F(OrderForm, TypingEditsTheRowAndLeavingWritesTheField) {
    valor->setFocus();
    valor->selectAll();
    type(QStringLiteral("99,5"));
    // The first keystroke is enough to start the edit, although the field keeps its old value
    // until the control is left.
    EXPECT_EQ(orders->state(), State::Edit);
    EXPECT_EQ(orders->field(u"VALOR").asDecimal(), db::Decimal::parse(u"1234.5")) << "written only on exit";

    press(valor, Qt::Key_Tab);
    EXPECT_FALSE(valor->hasFocus());
    EXPECT_EQ(orders->field(u"VALOR").asDecimal(), db::Decimal::parse(u"99.5"));
    EXPECT_EQ(valor->text(), "99,50");
}

TEST_F(OrderForm, PostWritesWhatIsTypedWithoutLeavingTheControl) {
    produtor->setFocus();
    produtor->selectAll();
    type(QStringLiteral("CARLA"));
    // The focus has not moved, so the new name can reach the field only because post makes the
    // control hand over its pending text.
    orders->post();
    EXPECT_EQ(orders->state(), State::Browse);
    EXPECT_EQ(orders->field(u"PRODUTOR").asText(), "CARLA");
    EXPECT_TRUE(produtor->hasFocus());
}

TEST_F(OrderForm, EscapeTakesBackWhatWasTyped) {
    produtor->setFocus();
    type(QStringLiteral("XYZ"));
    press(produtor, Qt::Key_Escape);
    EXPECT_EQ(produtor->text(), "ANA");
    // Leaving after Escape must not write the abandoned text, so the field is checked once more
    // after the exit.
    press(produtor, Qt::Key_Tab);
    EXPECT_EQ(orders->field(u"PRODUTOR").asText(), "ANA");
}

TEST_F(OrderForm, ARefusingExitHandlerKeepsTheFocusAndTheRowInEdit) {
    produtor->onExit = [this] {
        if (produtor->text().isEmpty()) {
            ui::messageDlg(QStringLiteral("Informe o produtor!"), ui::MsgType::Warning, ui::Ok);
            // Abort stops the exit silently. The handler has shown its own message, and the test
            // expects exactly that one.
            throw db::Abort();
        }
    };
    produtor->setFocus();
    produtor->selectAll();
    press(produtor, Qt::Key_Backspace);

    // This asks for the focus to move, but the handler refuses, so the focus ends up on produtor
    // again.
    valor->setFocus();
    ASSERT_EQ(dialogs.seam->messages().size(), 1U);
    EXPECT_EQ(dialogs.seam->messages()[0].text, "Informe o produtor!");
    EXPECT_TRUE(produtor->hasFocus());
    EXPECT_EQ(orders->state(), State::Edit);
    // Text that has been emptied is stored as null.
    EXPECT_TRUE(orders->field(u"PRODUTOR").isNull()) << "the text is written before the handler runs";

    // The focus stays until the handler is satisfied, with no second enter.
    int enters = 0;
    // Set only now, so that it counts just the enters after the refusal. The focus being held must
    // not look like a new entry to the control.
    produtor->onEnter = [&] { ++enters; };
    // No setFocus or selectAll is needed: the control still has the focus and is empty.
    type(QStringLiteral("DIEGO"));
    valor->setFocus();
    EXPECT_TRUE(valor->hasFocus());
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(orders->field(u"PRODUTOR").asText(), "DIEGO");
}

// The refusal speaks the library's language.
struct RefusedValue {
    // Number passed to setActiveLanguage. The messages below show 1 giving Portuguese, 2 Spanish
    // and 3 English.
    int language;
    const char* message;
};

// Combines the order fixture with a parameter, so each language runs against a fresh form and
// fresh rows.
class OrderFormRefusal : public OrderForm, public ::testing::WithParamInterface<RefusedValue> {};

TEST_P(OrderFormRefusal, AValueTheFieldRefusesKeepsTheFocus) {
    ui::LanguageDispatcher language;
    language.setActiveLanguage(GetParam().language);
    auto* id = bind(new ui::DBEdit, "ID");
    // The form is already visible at this point. Qt keeps a child added to a visible parent hidden
    // until it is shown, and a hidden widget cannot take the focus.
    id->show();
    id->setFocus();
    id->selectAll();
    // The comma is accepted while typing, so the value is refused as a whole when the control is
    // left, not key by key.
    type(QStringLiteral("7,5"));
    produtor->setFocus();
    EXPECT_TRUE(id->hasFocus());
    ASSERT_EQ(dialogs.seam->messages().size(), 1U);
    EXPECT_EQ(dialogs.seam->messages()[0].text, QString::fromUtf8(GetParam().message));
    // The refused text never reaches the field, which keeps the 1 from its row.
    EXPECT_EQ(orders->field(u"ID").asInteger(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, OrderFormRefusal,
    ::testing::Values(RefusedValue{1, "'7,5' não é um valor inteiro válido para o campo \"ID\"."},
                      RefusedValue{2, "'7,5' no es un valor entero válido para el campo \"ID\"."},
                      RefusedValue{3, "'7,5' is not a valid integer for the field \"ID\"."}),
    [](const auto& c) { return std::to_string(c.param.language); });

TEST_F(OrderForm, ARefusedCharacterIsNotTyped) {
    valor->setFocus();
    valor->selectAll();
    // The letter is dropped on its own and typing goes on after it, so the text becomes 12.
    type(QStringLiteral("1a2"));
    EXPECT_EQ(valor->text(), "12");
}

// runExit does the work of leaving a control without moving the focus. Unlike a real exit, it
// passes the handler's exception to its caller and shows no message.
TEST_F(OrderForm, RunExitWritesRunsTheHandlerAndPassesItsFailure) {
    int exits = 0;
    produtor->onExit = [&] {
        ++exits;
        // The handler reads the field, not the control, so this works only because the typed text
        // is written before the handler runs.
        if (orders->field(u"PRODUTOR").asText() == u"X")
            throw db::Error("produtor inválido");
    };
    produtor->setFocus();
    produtor->selectAll();
    type(QStringLiteral("X"));
    EXPECT_THROW(ui::runExit(produtor), db::Error);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(produtor->hasFocus());
    EXPECT_TRUE(dialogs.seam->messages().empty()) << "the caller decides what the user sees";

    produtor->selectAll();
    type(QStringLiteral("Y"));
    ui::runExit(produtor);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(orders->field(u"PRODUTOR").asText(), "Y");
    EXPECT_TRUE(produtor->hasFocus());
    // The call must leave onExit in place after both the failing and the successful run, or later
    // exits would go unchecked.
    EXPECT_TRUE(produtor->onExit) << "the handler is back on the control";
}

TEST_F(OrderForm, SearchKeyRunsTheSearchBeforeAMenuShortCut) {
    int searches = 0, menuClicks = 0;
    auto* menu = new ui::PopupMenu(&form);
    menu->addItem(QStringLiteral("Pesquisa1"), QStringLiteral("&Pesquisa"), QStringLiteral("F3"),
                  [&] { ++menuClicks; });
    produtor->onSearch = [&] { ++searches; };
    produtor->setFocus();
    press(produtor, Qt::Key_F3);
    EXPECT_EQ(searches, 1);
    valor->setFocus();
    press(valor, Qt::Key_F3);
    // The total covers both key presses. A count of 1 shows that the first F3 went to the search
    // alone and the second reached the menu.
    EXPECT_EQ(menuClicks, 1) << "an edit without search leaves F3 to the menu";
}

// Auto-edit, by the state of the query when the user starts typing.
struct AutoEditCase {
    const char* name;
    bool empty;         // the query has no rows
    bool fieldReadOnly; // the field refuses changes
    State expected;
    const char* shown; // the control's text afterwards
};
// GoogleTest prints a parameter with this operator when a case fails. Without it a struct like
// this is shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const AutoEditCase& c) {
    return os << c.name;
}

class AutoEdit : public ::testing::TestWithParam<AutoEditCase> {};

TEST_P(AutoEdit, TypingPutsTheQueryIntoEditWhenItCan) {
    const AutoEditCase& c = GetParam();
    fixtures::SeamGuard dialogs;
    auto q = memoryQuery({{"NOME", DataType::Text}});
    if (!c.empty)
        addRow(*q, {"ANA"});
    q->fieldOptions(u"NOME").readOnly = c.fieldReadOnly;
    db::DataSource source(q.get());
    Form form;
    auto* edit = form.add(new ui::DBEdit);
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("NOME"));
    form.showActive();
    edit->setFocus();
    // Puts the caret at the end with nothing selected, so Z is appended and gives ANAZ. With the
    // text selected, Z would replace it.
    edit->end(false);
    type(QStringLiteral("Z"));
    // An empty query has no row to edit, so typing starts a new one and the state is Insert
    // instead of Edit.
    EXPECT_EQ(q->state(), c.expected);
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
    // The read-only field turns the key away without a message.
    EXPECT_TRUE(dialogs.seam->messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AutoEdit,
    ::testing::Values(AutoEditCase{"BrowsedRowGoesIntoEdit", false, false, State::Edit, "ANAZ"},
                      AutoEditCase{"EmptyQueryGetsANewRow", true, false, State::Insert, "Z"},
                      AutoEditCase{"ReadOnlyFieldRefusesTheKey", false, true, State::Browse, "ANA"}),
    controltest::caseName);

// Check boxes, by the texts that stand for ticked and unticked.
struct CheckCase {
    const char* name;
    // Either text may be a list separated by semicolons. Any entry is recognised when reading, and
    // the first one is used when writing.
    const char* checked;
    const char* unchecked;
    // A null, or a value found in neither list, shows as unticked.
    db::Value value;
    Qt::CheckState shown;
    const char* afterClick; // the field after one click
};
std::ostream& operator<<(std::ostream& os, const CheckCase& c) {
    return os << c.name;
}

class CheckBoxValues : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckBoxValues, ShowsTheFieldAndAClickWritesTheOtherValue) {
    const CheckCase& c = GetParam();
    fixtures::SeamGuard dialogs;
    auto q = memoryQuery({{"FLAG", DataType::Text}});
    addRow(*q, {c.value});
    db::DataSource source(q.get());
    ui::DBCheckBox box;
    box.setValueChecked(QString::fromLatin1(c.checked));
    box.setValueUnchecked(QString::fromLatin1(c.unchecked));
    box.setDataSource(&source);
    box.setDataField(QStringLiteral("FLAG"));
    int clicks = 0;
    box.onClick = [&] { ++clicks; };
    EXPECT_EQ(box.checkState(), c.shown);
    EXPECT_EQ(clicks, 0) << "showing a row is not a click";
    EXPECT_EQ(q->state(), State::Browse) << "showing a row edits nothing";

    // A click writes the opposite of what is shown, not of what is stored: a null shows as
    // unticked, so one click stores S.
    box.click();
    EXPECT_EQ(q->state(), State::Edit);
    EXPECT_EQ(q->field(u"FLAG").asText(), QString::fromLatin1(c.afterClick));
    EXPECT_EQ(clicks, 1);
}

// With S;1 and N;0, a stored 1 matches the second ticked text and shows as ticked. The click then
// writes N, the first unticked text. A stored x matches neither text, so the click writes True.
INSTANTIATE_TEST_SUITE_P(
    Texts, CheckBoxValues,
    ::testing::Values(CheckCase{"SimTicks", "S", "N", "S", Qt::Checked, "N"},
                      CheckCase{"NaoUnticks", "S", "N", "N", Qt::Unchecked, "S"},
                      CheckCase{"CaseIsIgnored", "S", "N", "s", Qt::Checked, "N"},
                      CheckCase{"OneAndZero", "1", "0", "0", Qt::Unchecked, "1"},
                      CheckCase{"SeveralTextsWriteTheFirst", "S;1", "N;0", "1", Qt::Checked, "N"},
                      CheckCase{"NullIsUntickedAndGoesToTicked", "S", "N", db::Value(), Qt::Unchecked, "S"},
                      CheckCase{"DefaultsTrueFalse", "True", "False", "x", Qt::Unchecked, "True"}),
    controltest::caseName);

TEST(DBCheckBox, ReadOnlyIgnoresClicks) {
    auto q = memoryQuery({{"FLAG", DataType::Text}});
    addRow(*q, {"N"});
    db::DataSource source(q.get());
    ui::CxDBCheckBox box;
    box.setValueChecked(QStringLiteral("S"));
    box.setValueUnchecked(QStringLiteral("N"));
    box.setDataSource(&source);
    box.setDataField(QStringLiteral("FLAG"));
    ui::setReadOnly(&box, true);
    box.click();
    // The tick and the query state are both checked, because a refused click must neither change
    // the box nor start an edit.
    EXPECT_EQ(box.checkState(), Qt::Unchecked);
    EXPECT_EQ(q->state(), State::Browse);
}

// A value wider than the label is drawn elided and shown whole in the tool
// tip; one that fits has no tip.
TEST(DBText, TheTipShowsTheWholeValueOnlyWhenItIsElided) {
    auto q = memoryQuery({{"PRODUTOR", DataType::Text}});
    addRow(*q, {"FAZENDA SANTA MARIA DO RIO DAS MORTES LTDA"});
    addRow(*q, {"ANA"});
    q->first();
    db::DataSource source(q.get());
    ui::DBText label;
    // Too narrow for the farm's full name, yet wide enough for ANA.
    label.setFixedWidth(60);
    label.setDataSource(&source);
    label.setDataField(QStringLiteral("PRODUTOR"));
    label.show();
    // The tip the label shows when asked, empty when it shows none.
    const auto tip = [&] {
        // The help event is sent directly, so the test does not have to wait for the mouse to
        // hover.
        QHelpEvent ask(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&label, &ask);
        // Both conditions are needed. An event starts out accepted, so that alone does not show
        // that a tip appeared, and a visible tip may be left from the previous request.
        return ask.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tip(), "FAZENDA SANTA MARIA DO RIO DAS MORTES LTDA");
    q->next();
    EXPECT_EQ(label.text(), "ANA");
    EXPECT_EQ(tip(), "");
    // The tool tip is shared by the whole application, so it is hidden before other tests run.
    QToolTip::hideText();
}

// A species list and an order whose species is a key of it.
class Lookup : public ::testing::Test {
protected:
    Lookup() {
        species = memoryQuery({{"ID", DataType::Integer}, {"DESCRICAO", DataType::Text}});
        addRow(*species, {1, "Bovino"});
        addRow(*species, {2, "Bubalino"});
        addRow(*species, {3, "Ovino"});
        species->first();
        // The order stores the key as a decimal while the list has it as an integer, so the lookup
        // must match 2 by value and not by type.
        orders = memoryQuery({{"ID_ESPECIE", DataType::Decimal}});
        addRow(*orders, {db::Decimal(2)});
        speciesSource.setDataSet(species.get());
        orderSource.setDataSet(orders.get());
        combo = form.add(new ui::DBLookupComboBox);
        // Only the list side is set up here. Each test decides whether to bind the combo to the
        // order, since it must also work without a data field.
        combo->setListSource(&speciesSource);
        combo->setKeyField(QStringLiteral("ID"));
        combo->setListField(QStringLiteral("DESCRICAO"));
        form.showActive();
    }

    fixtures::SeamGuard dialogs;
    std::unique_ptr<db::Query> species, orders;
    db::DataSource speciesSource, orderSource;
    Form form;
    ui::DBLookupComboBox* combo;
};

TEST_F(Lookup, ShowsTheListFieldAndWritesTheKey) {
    combo->setDataSource(&orderSource);
    combo->setDataField(QStringLiteral("ID_ESPECIE"));
    EXPECT_EQ(combo->currentText(), "Bubalino");
    // Row numbers start at 0, so Bubalino, the second species, is row 1. The list was on row 0
    // until the key 2 was shown.
    EXPECT_EQ(species->recNo(), 1) << "the list follows the key shown";

    combo->setFocus();
    // One step down goes from Bubalino to Ovino. Unlike an edit, the combo writes the key at once,
    // while it still has the focus.
    press(combo, Qt::Key_Down);
    EXPECT_EQ(orders->state(), State::Edit);
    EXPECT_EQ(orders->field(u"ID_ESPECIE").asInteger(), 3);
    EXPECT_EQ(combo->currentText(), "Ovino");
    EXPECT_EQ(species->recNo(), 2);
}

TEST_F(Lookup, WithoutADataFieldChoosingMovesTheList) {
    // With no field to follow, the combo shows the list's own current row.
    EXPECT_EQ(combo->currentText(), "Bovino");
    combo->setFocus();
    press(combo, Qt::Key_Down);
    EXPECT_EQ(species->recNo(), 1);
    EXPECT_EQ(combo->keyValue().asInteger(), 2);
    // The order is not attached to the combo here, so choosing a species must leave it alone.
    EXPECT_EQ(orders->state(), State::Browse);
}

TEST_F(Lookup, ReadOnlyKeepsTheKey) {
    combo->setDataSource(&orderSource);
    combo->setDataField(QStringLiteral("ID_ESPECIE"));
    // The same key press that changed the species in the writable case must now change neither the
    // key nor the query's state.
    combo->setReadOnly(true);
    combo->setFocus();
    press(combo, Qt::Key_Down);
    EXPECT_EQ(orders->field(u"ID_ESPECIE").asInteger(), 2);
    EXPECT_EQ(orders->state(), State::Browse);
}

TEST(DBComboBox, WritesTheChosenText) {
    auto q = memoryQuery({{"TIPO", DataType::Text}});
    addRow(*q, {"$"});
    db::DataSource source(q.get());
    Form form;
    auto* combo = form.add(new ui::DBComboBox);
    // The stored $ is the second item, so index 1 is shown and one step up chooses %.
    combo->setItems({QStringLiteral("%"), QStringLiteral("$")});
    combo->setDataSource(&source);
    combo->setDataField(QStringLiteral("TIPO"));
    form.showActive();
    EXPECT_EQ(combo->currentIndex(), 1);
    combo->setFocus();
    press(combo, Qt::Key_Up);
    // Written while the combo still has the focus; there is no exit or post in between.
    EXPECT_EQ(q->field(u"TIPO").asText(), "%");
}

// Radio groups: items that stand for values of the field.
struct RadioCase {
    const char* name;
    // Matched to the items by position: with P and T, the first item stands for P and the second
    // for T.
    QStringList values; // empty: the items' texts
    db::Value value;
    // Index of the chosen item, or -1 when the value belongs to none of them.
    int shown;
    const char* afterChoosingFirst;
};
std::ostream& operator<<(std::ostream& os, const RadioCase& c) {
    return os << c.name;
}

class RadioValues : public ::testing::TestWithParam<RadioCase> {};

TEST_P(RadioValues, ShowsTheItemOfTheValueAndWritesTheChosenOne) {
    const RadioCase& c = GetParam();
    auto q = memoryQuery({{"TIPO", DataType::Text}});
    addRow(*q, {c.value});
    db::DataSource source(q.get());
    ui::DBRadioGroup group;
    group.setItems({QStringLiteral("Próprio"), QStringLiteral("Terceiros")});
    group.setValues(c.values);
    group.setDataSource(&source);
    group.setDataField(QStringLiteral("TIPO"));
    int clicks = 0;
    group.onClick = [&] { ++clicks; };
    EXPECT_EQ(group.itemIndex(), c.shown);
    EXPECT_EQ(clicks, 0);

    // Clicking the first button works from every starting state, including the one where no item
    // is chosen.
    group.button(0)->click();
    EXPECT_EQ(group.itemIndex(), 0);
    EXPECT_EQ(q->field(u"TIPO").asText(), QString::fromUtf8(c.afterChoosingFirst));
    // Choosing the item that is already chosen is no change, so onClick is not called for the case
    // that starts on index 0.
    EXPECT_EQ(clicks, c.shown == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Values, RadioValues,
                         ::testing::Values(RadioCase{"ValueOfSecond", {"P", "T"}, "T", 1, "P"},
                                           RadioCase{"ValueOfFirst", {"P", "T"}, "P", 0, "P"},
                                           RadioCase{"UnknownValueChoosesNone", {"P", "T"}, "X", -1, "P"},
                                           RadioCase{"NullChoosesNone", {"P", "T"}, db::Value(), -1, "P"},
                                           RadioCase{"ItemTextsAsValues", {}, "Terceiros", 1, "Próprio"}),
                         controltest::caseName);

TEST(CxDBRadioGroup, NumericValuesAndReadOnly) {
    auto q = memoryQuery({{"PESO_MORTO", DataType::Decimal}});
    addRow(*q, {db::Decimal(0)});
    db::DataSource source(q.get());
    ui::CxDBRadioGroup group;
    group.setItems({QStringLiteral("Peso de Carcaça (Morto)"), QStringLiteral("Peso Vivo")});
    // The values are texts even for a numeric field: the decimal 0 matches "0" and selects the
    // second item.
    group.setValues({QStringLiteral("1"), QStringLiteral("0")});
    group.setDataSource(&source);
    group.setDataField(QStringLiteral("PESO_MORTO"));
    EXPECT_EQ(group.itemIndex(), 1);

    ui::setReadOnly(&group, true);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(group.button(0), &press);
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(q->state(), State::Browse);

    // The group must work again once read-only is lifted. The click then stores the text "1" as
    // the number 1.
    ui::setReadOnly(&group, false);
    group.button(0)->click();
    EXPECT_EQ(q->field(u"PESO_MORTO").asInteger(), 1);
}

TEST(DBDateEdit, ReadsAndWritesDates) {
    fixtures::SeamGuard dialogs;
    auto q = memoryQuery({{"DATA", DataType::DateTime}});
    // The time of day is there on purpose: the control shows just the date, and the stored time
    // must not survive a new date.
    addRow(*q, {QDateTime(QDate(2026, 3, 1), QTime(8, 30))});
    db::DataSource source(q.get());
    Form form;
    auto* date = form.add(new ui::CxDBDateEdit);
    auto* other = form.add(new ui::Edit);
    date->setDataSource(&source);
    date->setDataField(QStringLiteral("DATA"));
    form.showActive();
    EXPECT_EQ(date->text(), "01/03/2026");

    date->setFocus();
    date->selectAll();
    // The text has the right shape, but February has no 31st day, so it is refused when the
    // control is left.
    type(QStringLiteral("31/02/2026"));
    other->setFocus();
    EXPECT_TRUE(date->hasFocus()) << "not a date";
    ASSERT_EQ(dialogs.seam->messages().size(), 1U);

    date->selectAll();
    type(QStringLiteral("15/04/2026"));
    other->setFocus();
    // A typed date is stored at midnight, which replaces the earlier 8:30.
    EXPECT_EQ(q->field(u"DATA").asDateTime(), QDateTime(QDate(2026, 4, 15), QTime(0, 0)));
}

// Every date edit types through the "##/##/####" mask: digits type over
// their places from where the caret stands, the separators stay; a
// half-typed date is refused in the interface language and keeps the focus;
// an edit emptied is an empty date.
struct MaskedDateCase {
    const char* name;
    int caret;         // -1: everything selected
    const char* typed; // "\b" is Backspace
    // Taken from displayText, so empty places of the mask appear as underscores.
    const char* shown; // the edit's text after typing
    // Null when the date is accepted. Otherwise it is the exact message, which quotes the text
    // without the mask's blanks, as in '01/01/'.
    const char* refusal;
    // Left null in the emptied case, where the field must be null too. It is not looked at when
    // the date is refused.
    QDate stored;
};

class MaskedDate : public ::testing::TestWithParam<MaskedDateCase> {};

TEST_P(MaskedDate, TypesOverThePositions) {
    const MaskedDateCase& c = GetParam();
    fixtures::SeamGuard dialogs;
    auto q = memoryQuery({{"DATA", DataType::DateTime}});
    addRow(*q, {QDateTime(QDate(2026, 12, 14), QTime(0, 0))});
    db::DataSource source(q.get());
    Form form;
    auto* date = form.add(new ui::DBDateEdit);
    auto* other = form.add(new ui::Edit);
    date->setDataSource(&source);
    date->setDataField(QStringLiteral("DATA"));
    form.showActive();
    date->setFocus();
    // Selecting everything makes the first key start a new date. A caret position keeps the old
    // digits and types over them from that place.
    if (c.caret < 0)
        date->selectAll();
    else
        date->setCursorPosition(c.caret);
    // Keys go in one by one, because the mask decides the next position after each of them.
    for (const char* k = c.typed; *k; ++k)
        if (*k == '\b')
            press(date, Qt::Key_Backspace);
        else
            type(QString(QLatin1Char(*k)));
    EXPECT_EQ(date->displayText(), QString::fromLatin1(c.shown));

    press(date, Qt::Key_Tab);
    if (c.refusal) {
        EXPECT_TRUE(date->hasFocus());
        ASSERT_EQ(dialogs.seam->messages().size(), 1U);
        EXPECT_EQ(dialogs.seam->messages()[0].text, QString::fromUtf8(c.refusal));
        // A refusal leaves the date from the row in the field, even though the control goes on
        // showing the rejected text.
        EXPECT_EQ(q->field(u"DATA").asDateTime().date(), QDate(2026, 12, 14));
    } else {
        EXPECT_TRUE(other->hasFocus());
        EXPECT_TRUE(dialogs.seam->messages().empty());
        EXPECT_EQ(q->field(u"DATA").asDateTime().date(), c.stored);
        // Tells a cleared field from one that holds some other date, which matters for the emptied
        // case.
        EXPECT_EQ(q->field(u"DATA").isNull(), c.stored.isNull());
    }
}

// With the caret at 6 in 14/12/2026, typing 2030 replaces only the year. In 01/012027 the typed
// slash is taken as the separator already there and the missing one is skipped, so both ways of
// typing give 01/01/2027.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskedDate,
    ::testing::Values(
        MaskedDateCase{"OverTheOldDateFromTheStart", 0, "01012027", "01/01/2027", nullptr, QDate(2027, 1, 1)},
        MaskedDateCase{"SeparatorsTypedOrNot", -1, "01/012027", "01/01/2027", nullptr, QDate(2027, 1, 1)},
        MaskedDateCase{"OnlyTheYear", 6, "2030", "14/12/2030", nullptr, QDate(2030, 12, 14)},
        MaskedDateCase{"HalfTyped",
                       -1,
                       "0101",
                       "01/01/____",
                       "'01/01/' não é uma data válida para o campo \"DATA\".",
                       {}},
        MaskedDateCase{"NoSuchDay",
                       -1,
                       "31022027",
                       "31/02/2027",
                       "'31/02/2027' não é uma data válida para o campo \"DATA\".",
                       {}},
        MaskedDateCase{"Emptied", -1, "\b", "__/__/____", nullptr, {}}),
    controltest::caseName);

// The same mask on an edit with no field behind it, so the message names no field and the value is
// read through date().
TEST(DateEdit, TypesThroughTheMaskAndRefusesAHalfDate) {
    fixtures::SeamGuard dialogs;
    Form form;
    auto* date = form.add(new ui::DateEdit);
    auto* other = form.add(new ui::Edit);
    date->setDate(QDate(2026, 12, 14));
    form.showActive();
    date->setFocus();
    date->setCursorPosition(0);
    type(QStringLiteral("01012027"));
    // The date follows the typing at once, while the edit still has the focus.
    EXPECT_EQ(date->date(), QDate(2027, 1, 1));
    date->selectAll();
    // Typed over the whole selection, so no digits of the old year remain to complete the date.
    type(QStringLiteral("3112"));
    other->setFocus();
    EXPECT_TRUE(date->hasFocus());
    ASSERT_EQ(dialogs.seam->messages().size(), 1U);
    EXPECT_EQ(dialogs.seam->messages()[0].text, "'31/12/' não é uma data válida");
    date->selectAll();
    press(date, Qt::Key_Backspace);
    other->setFocus();
    EXPECT_TRUE(other->hasFocus());
    // An emptied edit can be left, and its date is then an invalid QDate.
    EXPECT_FALSE(date->date().isValid());
}

TEST(CxDBCalcEdit, TakesOnlyNumbers) {
    auto q = memoryQuery({{"PESO", DataType::Decimal}});
    q->fieldOptions(u"PESO").displayFormat = QStringLiteral("#,##0.000");
    addRow(*q, {db::Decimal::parse(u"1480.125")});
    db::DataSource source(q.get());
    Form form;
    auto* calc = form.add(new ui::CxDBCalcEdit);
    auto* other = form.add(new ui::Edit);
    calc->setDataSource(&source);
    calc->setDataField(QStringLiteral("PESO"));
    // Checked before the form is shown, when the control has no focus and so uses the display
    // format.
    EXPECT_EQ(calc->text(), "1.480,125");
    form.showActive();
    calc->setFocus();
    // Editing drops the thousands separator and keeps the decimal comma.
    EXPECT_EQ(calc->text(), "1480,125");
    calc->selectAll();
    // The letters are dropped and the point counts as the decimal separator, so 2.5 is stored and
    // not 25.
    type(QStringLiteral("x2.5kg"));
    other->setFocus();
    EXPECT_EQ(q->field(u"PESO").asDecimal(), db::Decimal::parse(u"2.5"));
    // Leaving the control brings back the display format with its three decimals.
    EXPECT_EQ(calc->text(), "2,500");
}

} // namespace
