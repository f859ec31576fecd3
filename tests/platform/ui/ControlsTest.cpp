/*
 * Checks the controls as the screens use them: the class names they go by, their focus and click
 * behaviour, and how numbers and field values are turned into text and back. Tests that need focus
 * or keys put their controls into an active Form, where moving the focus counts as leaving an
 * edit. Field values come from a query held in memory, and a message that would open a box is
 * collected by the scripted seam. Class names and typed numbers are checked from tables, the other
 * behaviour in one scenario per test.
 */
#include "ControlTestSupport.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/ClassIdentity.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QFont>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using controltest::Form;
using controltest::press;

// The class names the screens' rules match, and how the rules see each control.
struct IdentityCase {
    // Serves both as the class name expected and as the name of the generated test, so it must be
    // unique in the table and made of letters, digits or underscores.
    const char* name;
    // A factory and not a widget: a QWidget can only be built once the QApplication exists, so the
    // control is created inside the running test.
    std::function<QWidget*()> make;
    const char* ancestor; // one class it must count as
    bool windowed;
};
// GoogleTest finds this operator when it prints a parameter; without it a failing case would be
// shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const IdentityCase& c) {
    return os << c.name;
}

class Identity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(Identity, NameAncestorAndKind) {
    const IdentityCase& c = GetParam();
    std::unique_ptr<QWidget> control(c.make());
    EXPECT_EQ(ui::className(control.get()), QString::fromLatin1(c.name));
    EXPECT_TRUE(ui::inheritsClass(control.get(), c.ancestor));
    EXPECT_EQ(ui::isWindowedControl(control.get()), c.windowed);
    // Editors made of several Qt widgets, such as a combo box with its inner parts, must still
    // look like a single control to the rules that walk over a screen.
    EXPECT_TRUE(ui::childControls(control.get()).isEmpty()) << "an editor's Qt parts are not controls";
}

// T needs a default constructor. The caller owns the new widget, which has no parent to delete it.
template <class T> std::function<QWidget*()> make() {
    return [] { return new T; };
}

// To cover another control, add a row with its class name, its factory, one ancestor and whether
// it has a window. The speed button and the label are the two without one, and both count as
// TGraphicControl.
INSTANTIATE_TEST_SUITE_P(
    Controls, Identity,
    ::testing::Values(
        IdentityCase{"TEdit", make<ui::Edit>(), "TCustomEdit", true},
        IdentityCase{"TMemo", make<ui::Memo>(), "TCustomEdit", true},
        IdentityCase{"TButton", make<ui::PushButton>(), "TButtonControl", true},
        IdentityCase{"TSpeedButton", make<ui::SpeedButton>(), "TGraphicControl", false},
        IdentityCase{"TCheckBox", make<ui::CheckBox>(), "TCustomCheckBox", true},
        IdentityCase{"TRadioGroup", make<ui::RadioGroup>(), "TCustomRadioGroup", true},
        IdentityCase{"TcxRadioGroup", make<ui::CxRadioGroup>(), "TcxCustomRadioGroup", true},
        IdentityCase{"TComboBox", make<ui::ComboBox>(), "TCustomComboBox", true},
        IdentityCase{"TLabel", make<ui::Label>(), "TGraphicControl", false},
        IdentityCase{"TPanel", make<ui::Panel>(), "TCustomPanel", true},
        IdentityCase{"TToolBar", make<ui::ToolBar>(), "TWinControl", true},
        IdentityCase{"TcxDateEdit", make<ui::DateEdit>(), "TcxCustomEdit", true},
        IdentityCase{"TDBEdit", make<ui::DBEdit>(), "TCustomEdit", true},
        IdentityCase{"TDBMemo", make<ui::DBMemo>(), "TCustomMemo", true},
        IdentityCase{"TcxDBMemo", make<ui::CxDBMemo>(), "TcxCustomMemo", true},
        IdentityCase{"TDBCheckBox", make<ui::DBCheckBox>(), "TCustomCheckBox", true},
        IdentityCase{"TcxDBCheckBox", make<ui::CxDBCheckBox>(), "TcxCustomCheckBox", true},
        IdentityCase{"TDBComboBox", make<ui::DBComboBox>(), "TCustomComboBox", true},
        IdentityCase{"TDBLookupComboBox", make<ui::DBLookupComboBox>(), "TDBLookupControl", true},
        IdentityCase{"TDBDateEdit", make<ui::DBDateEdit>(), "TCustomEdit", true},
        IdentityCase{"TcxDBDateEdit", make<ui::CxDBDateEdit>(), "TcxCustomDateEdit", true},
        IdentityCase{"TcxDBCalcEdit", make<ui::CxDBCalcEdit>(), "TcxCustomEdit", true},
        IdentityCase{"TDBRadioGroup", make<ui::DBRadioGroup>(), "TCustomRadioGroup", true},
        IdentityCase{"TcxDBRadioGroup", make<ui::CxDBRadioGroup>(), "TcxCustomRadioGroup", true}),
    controltest::caseName);

TEST(ChildControls, ContainersShowTheirControlsInCreationOrder) {
    ui::Panel panel;
    auto* edit = new ui::Edit(&panel);
    auto* plain = new QWidget(&panel);
    auto* group = new ui::RadioGroup(&panel);
    group->setItems({QStringLiteral("A"), QStringLiteral("B")});
    // A plain QWidget without class info is listed too. The group's two buttons are not, as they
    // are children of the group and not of the panel.
    EXPECT_EQ(ui::childControls(&panel), QList<QWidget*>({edit, plain, group}));
    EXPECT_EQ(ui::childControls(group).size(), 2) << "a radio group holds a button per item";
}

TEST(SpeedButton, NeverTakesTheFocusAndClicksFromCodeAlsoWhenDisabled) {
    Form form;
    auto* edit = form.add(new ui::Edit);
    auto* button = form.add(
        new ui::SpeedButton(QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"), nullptr));
    int clicks = 0, exits = 0;
    button->onClick = [&] { ++clicks; };
    edit->onExit = [&] { ++exits; };
    form.showActive();
    edit->setFocus();

    QMouseEvent down(QEvent::MouseButtonPress, QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A tool button clicks on release, provided the pointer is still inside it. The buttons
    // argument is NoButton here because it describes the state after the event.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &down);
    QApplication::sendEvent(button, &up);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(exits, 0) << "the edit was not left";

    button->setEnabled(false);
    // Qt's own click() does nothing on a disabled button. This one must still run onClick, so the
    // count goes from 1 to 2.
    button->click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->hint(), "Gravar e fechar a tela");
}

// A button's size is kept per look: a button measures as a plain tool
// button with the same history, and a new button of each look as a new
// plain one.
TEST(SpeedButton, MeasuresAsAPlainToolButtonAfterEveryChangeOfItsLook) {
    using Change = std::function<void(QToolButton&)>;
    // The changes add up: after the third one a button has the second caption in the bold font.
    // Each touches something that can alter the measured size, so a size kept for an earlier look
    // would show as a difference.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"a caption", [](QToolButton& b) { b.setText(QStringLiteral("&Grava")); }},
        {"another caption", [](QToolButton& b) { b.setText(QStringLiteral("Gravar e &fechar")); }},
        {"a bold font",
         [](QToolButton& b) {
             QFont f = b.font();
             f.setBold(true);
             f.setPointSize(f.pointSize() + 4);
             b.setFont(f);
         }},
        {"a raised frame", [](QToolButton& b) { b.setAutoRaise(false); }},
        {"room for a menu's arrow", [](QToolButton& b) { b.setPopupMode(QToolButton::MenuButtonPopup); }},
        {"an arrow", [](QToolButton& b) { b.setArrowType(Qt::DownArrow); }},
        {"text beside the icon", [](QToolButton& b) { b.setToolButtonStyle(Qt::ToolButtonTextBesideIcon); }},
        {"a larger icon size", [](QToolButton& b) { b.setIconSize(QSize(40, 40)); }},
    };
    // The reference starts with the look the speed button has when new, flat and with text only;
    // otherwise the two would already differ before the first change.
    const auto plainButton = [] {
        auto b = std::make_unique<QToolButton>();
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    // Every look met by a button before, and a second button going the
    // same way after it.
    for (const char* turn : {"first", "second"}) {
        ui::SpeedButton button;
        const auto plain = plainButton();
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const auto& [what, change] = changes[i];
            change(button);
            change(*plain);
            EXPECT_EQ(button.sizeHint(), plain->sizeHint()) << turn << ", " << what;
            // Measured only after all changes up to i, while button was measured after each one.
            // Both ways must lead to the same size, whatever was kept in between.
            ui::SpeedButton fresh;
            const auto freshPlain = plainButton();
            for (std::size_t j = 0; j <= i; ++j) {
                changes[j].second(fresh);
                changes[j].second(*freshPlain);
            }
            EXPECT_EQ(fresh.sizeHint(), freshPlain->sizeHint()) << turn << ", new, " << what;
            EXPECT_EQ(fresh.minimumSizeHint(), freshPlain->minimumSizeHint()) << turn << ", new, " << what;
        }
    }
}

// F3 in a code edit clicks its lookup only while the lookup is enabled: a
// locked field has no shortcut around its lock. From code the click still runs.
TEST(SpeedButton, TheSearchKeyOfADisabledLookupDoesNothing) {
    Form form;
    auto* codigo = form.add(new ui::Edit);
    auto* dado = form.add(new ui::DBEdit);
    auto* pesquisa =
        form.add(new ui::SpeedButton(QStringLiteral("..."), QStringLiteral("Pesquisa"), nullptr));
    int pesquisas = 0;
    pesquisa->onClick = [&] { ++pesquisas; };
    codigo->onSearch = [&] { pesquisa->click(); };
    dado->onSearch = [&] { pesquisa->click(); };
    // A read-only edit still passes F3 on to onSearch; what stops the search is the state of the
    // lookup button.
    dado->setReadOnly(true);
    form.showActive();
    // The casts give both entries the same type, which the braced list needs. The counts are taken
    // relative to antes, since the second edit starts from where the first one left off.
    for (QWidget* edit : {static_cast<QWidget*>(codigo), static_cast<QWidget*>(dado)}) {
        const int antes = pesquisas;
        pesquisa->setEnabled(true);
        press(edit, Qt::Key_F3);
        EXPECT_EQ(pesquisas, antes + 1);
        pesquisa->setEnabled(false);
        // The handler calls the same click() as the code below, yet nothing may run. A click made
        // while F3 is being handled is thus treated differently from one made by other code.
        press(edit, Qt::Key_F3);
        EXPECT_EQ(pesquisas, antes + 1) << "the disabled lookup did not run";
        pesquisa->click();
        EXPECT_EQ(pesquisas, antes + 2) << "a click from code still runs";
    }
}

TEST(RadioGroup, ItemIndexFromCodeOrUserRunsOnClick) {
    ui::RadioGroup group;
    group.setColumns(2);
    group.setItems({QStringLiteral("Comprador"), QStringLiteral("Produtor"), QStringLiteral("Outro")});
    std::vector<int> seen;
    group.onClick = [&] { seen.push_back(group.itemIndex()); };
    EXPECT_EQ(group.itemIndex(), -1);
    group.setItemIndex(1);
    group.button(0)->click();
    // Clicking the item already chosen is no change, so onClick stays silent and seen holds a
    // single 0.
    group.button(0)->click();
    // Clearing the choice counts as a change: onClick runs and reads -1, and the button that was
    // checked is released.
    group.setItemIndex(-1);
    EXPECT_EQ(seen, std::vector<int>({1, 0, -1}));
    EXPECT_FALSE(group.button(0)->isChecked());
}

TEST(ToolBar, PlacesControlsLeftToRight) {
    ui::ToolBar bar;
    auto* a = new ui::SpeedButton(QStringLiteral("&Novo"), {}, nullptr);
    // The fixed width makes the expected place known: with no gap between controls, the second
    // button starts at x = 50. The bar is not shown, so the controls must be placed as soon as
    // they are added.
    a->setFixedWidth(50);
    bar.add(a);
    auto* b = bar.add(new ui::SpeedButton(QStringLiteral("&Sair"), {}, nullptr));
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(b->x(), 50);
    EXPECT_EQ(bar.sizeHint().width(), 50 + b->width());
}

TEST(WaitCursor, RestoredAlsoWhenTheWorkFails) {
    // Must hold at the start, because override cursors are stacked: one left by an earlier test
    // would make the last check fail for no fault of WaitCursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        ui::WaitCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // The exception destroys wait on its way out of the block, before the handler is entered,
        // and that puts the cursor back.
        throw db::Abort();
    } catch (const db::Abort&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(DateEdit, LeavingWithoutADateKeepsTheFocus) {
    fixtures::SeamGuard dialogs;
    Form form;
    auto* date = form.add(new ui::DateEdit);
    auto* other = form.add(new ui::Edit);
    form.showActive();
    date->setFocus();
    controltest::type(QStringLiteral("01/02/2026"));
    other->setFocus();
    // The text is read as day, month, year: 01/02/2026 is the first of February.
    EXPECT_EQ(date->date(), QDate(2026, 2, 1));
    EXPECT_EQ(date->text(), "01/02/2026");
    date->setFocus();
    date->setText(QStringLiteral("99/99/2026"));
    other->setFocus();
    // The text is no date, so the focus comes back from the other edit. Exactly one message may
    // appear; getting the focus back must not raise a second one.
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(dialogs.seam->messages().size(), 1U);
}

// What the user types in a numeric field, in the workstation's notation.
struct NumberCase {
    const char* typed;
    const char* value; // empty: null; "error": refused
};
// Printed in quotes, so that the empty text and the one with blanks around it can be recognised in
// a failure report.
std::ostream& operator<<(std::ostream& os, const NumberCase& c) {
    return os << '"' << c.typed << '"';
}

class TypedNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TypedNumbers, Read) {
    const NumberCase& c = GetParam();
    const QString typed = QString::fromLatin1(c.typed);
    if (QLatin1String(c.value) == QLatin1String("error")) {
        EXPECT_THROW(ui::parseNumber(typed), db::ConversionError);
        return;
    }
    const db::Value v = ui::parseNumber(typed);
    // An empty text must give null, not zero: a field left blank has no value.
    if (*c.value == '\0')
        EXPECT_TRUE(v.isNull());
    else
        EXPECT_EQ(v.asDecimal(), db::Decimal::parse(QString::fromLatin1(c.value)));
}

// When both signs occur, the last one is the decimal sign: 1.234,56 and 1,234.56 both give
// 1234.56. A single point is a decimal sign as well, but repeated points as in 1.234.567 separate
// thousands. Blanks around the number are ignored. Letters, or signs that fit neither notation,
// are refused.
INSTANTIATE_TEST_SUITE_P(Texts, TypedNumbers,
                         ::testing::Values(NumberCase{"1.234,56", "1234.56"},
                                           NumberCase{"1234,56", "1234.56"}, NumberCase{"1234.56", "1234.56"},
                                           NumberCase{"1,234.56", "1234.56"},
                                           NumberCase{"1.234.567", "1234567"}, NumberCase{" -7 ", "-7"},
                                           NumberCase{"", ""}, NumberCase{"12a", "error"},
                                           NumberCase{"1.2.3,4,5", "error"}));

TEST(FieldText, DisplayThroughTheFormatEditPlain) {
    auto q = controltest::memoryQuery({{"VALOR", db::DataType::Decimal}, {"QTD", db::DataType::Integer}});
    // The format is written with a comma for thousands and a point for decimals, whatever the
    // output uses: -1234.5 is displayed as -1.234,50. The text for editing ignores the format and
    // gives -1234,5, without grouping or padding.
    q->fieldOptions(u"VALOR").displayFormat = QStringLiteral("##,###,##0.00");
    controltest::addRow(*q, {db::Decimal::parse(u"-1234.5"), 3});
    EXPECT_EQ(ui::fieldDisplayText(q->field(u"VALOR")), "-1.234,50");
    EXPECT_EQ(ui::fieldEditText(q->field(u"VALOR")), "-1234,5");
    // addRow() has posted the row, so it must be put into edit mode again before a field can be
    // set.
    q->edit();
    // An integer field refuses a fraction instead of rounding it. The text 2,0 is accepted,
    // because its value is whole.
    EXPECT_THROW(ui::setFieldText(q->field(u"QTD"), QStringLiteral("2,5")), db::ConversionError);
    ui::setFieldText(q->field(u"QTD"), QStringLiteral("2,0"));
    EXPECT_EQ(q->field(u"QTD").asInteger(), 2);
}

} // namespace
