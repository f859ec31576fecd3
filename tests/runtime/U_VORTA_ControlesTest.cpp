/*
 * Checks how controls are switched between editing and reading, singly or over a whole panel, and
 * how a tool bar's buttons are moved together. A second argument of false asks for the read-only
 * or disabled state, true for the editable one. The parameterised tests create one control from a
 * table row and switch it; the Screen tests build one panel and walk it with HabilitaControles and
 * HabilitaEdicaoControles, which treat the same controls differently.
 */
#include "runtime/U_VORTA_Controles.h"
#include "platform/ui/ClassIdentity.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QColor>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace {

// A screen's own edit class: a subclass of TEdit under another name.
class CodigoEdit : public ui::Edit {
    Q_OBJECT
public:
    using ui::Edit::Edit;
};

QColor white() {
    return QColor::fromRgb(ui::clWhite);
}
QColor menuColour() {
    return QColor::fromRgb(ui::clMenu);
}

TEST(DefineSomenteLeitura, ASubclassOfTEditIsLeftAloneButHabilitaControlesReachesIt) {
    ui::Panel panel;
    auto* codigo = new CodigoEdit(&panel);
    // Both assertions fix the premise: the name differs from "TEdit" while the ancestry does not.
    // Without them the test could not tell a match by exact name from a match by inheritance.
    ASSERT_NE(ui::className(codigo), "TEdit");
    ASSERT_TRUE(ui::inheritsClass(codigo, "TEdit"));

    DefineSomenteLeitura(codigo, false);
    EXPECT_FALSE(codigo->isReadOnly());
    EXPECT_TRUE(ui::tabStop(codigo));

    HabilitaControles(&panel, false);
    EXPECT_TRUE(codigo->isReadOnly());
    EXPECT_TRUE(codigo->isEnabled());
}

// DefineSomenteLeitura for each class it knows.
struct ReadOnlyCase {
    const char* name;
    std::function<QWidget*()> make;
    // True for the memo classes, which stay in the tab order while read-only. It is not looked at
    // where touchesEnabledAndTabStop is false.
    bool tabStopWhenReadOnly;
    bool touchesEnabledAndTabStop; // false: colour and read-only only
};
std::ostream& operator<<(std::ostream& os, const ReadOnlyCase& c) {
    return os << c.name;
}

class ReadOnlyByClass : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyByClass, SwitchesReadOnlyColourAndTabStop) {
    const ReadOnlyCase& c = GetParam();
    std::unique_ptr<QWidget> control(c.make());
    ASSERT_EQ(ui::className(control.get()), QString::fromLatin1(c.name));
    // Starting disabled makes both directions visible: the read-only call must leave the control
    // disabled, and the editable call must enable it. TcxDBMemo stays disabled after both, because
    // its row says that this state is not touched.
    control->setEnabled(false);

    DefineSomenteLeitura(control.get(), false);
    EXPECT_TRUE(ui::isReadOnly(control.get()));
    EXPECT_EQ(ui::color(control.get()), menuColour());
    EXPECT_FALSE(control->isEnabled()) << "read-only never changes the enabled state";
    if (c.touchesEnabledAndTabStop) {
        EXPECT_EQ(ui::tabStop(control.get()), c.tabStopWhenReadOnly);
    }

    DefineSomenteLeitura(control.get(), true);
    EXPECT_FALSE(ui::isReadOnly(control.get()));
    EXPECT_EQ(ui::color(control.get()), white());
    EXPECT_EQ(control->isEnabled(), c.touchesEnabledAndTabStop);
    EXPECT_TRUE(ui::tabStop(control.get()));
}

// The table's values are built before the test bodies run, and a Qt widget may only be created
// once a QApplication exists. Handing out a factory puts the creation off until the test needs the
// control.
template <class T> std::function<QWidget*()> make() {
    return [] { return new T; };
}

std::string caseName(const ::testing::TestParamInfo<ReadOnlyCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ReadOnlyByClass,
    ::testing::Values(ReadOnlyCase{"TEdit", make<ui::Edit>(), false, true},
                      ReadOnlyCase{"TDBEdit", make<ui::DBEdit>(), false, true},
                      ReadOnlyCase{"TMemo", make<ui::Memo>(), true, true},
                      ReadOnlyCase{"TDBMemo", make<ui::DBMemo>(), true, true},
                      ReadOnlyCase{"TDBLookupComboBox", make<ui::DBLookupComboBox>(), false, true},
                      ReadOnlyCase{"TDBDateEdit", make<ui::DBDateEdit>(), false, true},
                      ReadOnlyCase{"TDBComboBox", make<ui::DBComboBox>(), false, true},
                      ReadOnlyCase{"TcxDateEdit", make<ui::DateEdit>(), false, true},
                      ReadOnlyCase{"TcxDBDateEdit", make<ui::CxDBDateEdit>(), false, true},
                      ReadOnlyCase{"TcxDBCalcEdit", make<ui::CxDBCalcEdit>(), false, true},
                      ReadOnlyCase{"TcxDBMemo", make<ui::CxDBMemo>(), true, false}),
    caseName);

TEST(DefineSomenteLeitura, OtherClassesAreLeftAlone) {
    ui::DBCheckBox box;
    ui::CxDBRadioGroup group;
    DefineSomenteLeitura(&box, false);
    DefineSomenteLeitura(&group, false);
    EXPECT_FALSE(box.isReadOnly());
    EXPECT_FALSE(group.isReadOnly());
}

// The second entry: a small number whose lowest seven bits are the flag.
struct SevenBitCase {
    int flag;
    bool readOnly;
};
std::ostream& operator<<(std::ostream& os, const SevenBitCase& c) {
    return os << c.flag;
}

class SevenBits : public ::testing::TestWithParam<SevenBitCase> {};

TEST_P(SevenBits, OnlyTheLowestSevenBitsCount) {
    ui::Edit edit;
    DefineSomenteLeitura(&edit, !GetParam().readOnly); // start from the other state
    DefineSomenteLeitura(&edit, GetParam().flag);
    EXPECT_EQ(edit.isReadOnly(), GetParam().readOnly);
}

// 0x80 has its lowest seven bits clear and so counts as 0, read-only; 0x81 leaves 1, and 0x100
// leaves 0 again. 0x7F shows that a value other than 1 also means editable.
INSTANTIATE_TEST_SUITE_P(Flags, SevenBits,
                         ::testing::Values(SevenBitCase{0, true}, SevenBitCase{1, false},
                                           SevenBitCase{0x7F, false}, SevenBitCase{0x80, true},
                                           SevenBitCase{0x81, false}, SevenBitCase{0x100, true}));

// A record dialog's panel: a header with edits and buttons, a nested panel,
// a radio group with two items.
class Screen : public ::testing::Test {
protected:
    // Each control gets its parent here, and the parent deletes it, so the pointers below own
    // nothing. The numbers of children matter to the walk tests: inner holds two controls, single
    // exactly one, and frete gets a button for each of its two items.
    Screen() {
        codigo = new ui::Edit(&top);
        nome = new ui::DBEdit(&top);
        observacao = new ui::DBMemo(&top);
        tipo = new ui::DBComboBox(&top);
        label = new ui::Label(QStringLiteral("Código"), &top);
        busca = new ui::SpeedButton(QStringLiteral("..."), {}, &top);
        inner = new ui::Panel(&top);
        ativo = new ui::DBCheckBox(inner);
        abate = new ui::CxDBDateEdit(inner);
        frete = new ui::RadioGroup(&top);
        frete->setItems({QStringLiteral("Comprador"), QStringLiteral("Produtor")});
        negociacao = new ui::CxDBRadioGroup(&top);
        single = new ui::Panel(&top);
        lonely = new ui::Edit(single);
    }

    ui::Panel top;
    ui::Edit* codigo;
    ui::DBEdit* nome;
    ui::DBMemo* observacao;
    ui::DBComboBox* tipo;
    ui::Label* label;
    ui::SpeedButton* busca;
    ui::Panel* inner;
    ui::DBCheckBox* ativo;
    ui::CxDBDateEdit* abate;
    ui::RadioGroup* frete;
    ui::CxDBRadioGroup* negociacao;
    ui::Panel* single;
    ui::Edit* lonely;
};

// The data memo and the date edit are disabled here, although DefineSomenteLeitura can make their
// classes read-only, and the data combo is passed over. The choice of classes therefore belongs to
// each function and is not shared.
TEST_F(Screen, HabilitaControlesMakesEditsReadOnlyAndDisablesTheRest) {
    HabilitaControles(&top, false);
    EXPECT_TRUE(codigo->isReadOnly());
    EXPECT_TRUE(nome->isReadOnly());
    EXPECT_TRUE(codigo->isEnabled() && nome->isEnabled()) << "plain and data edits stay enabled";
    EXPECT_FALSE(observacao->isEnabled());
    EXPECT_FALSE(busca->isEnabled());
    EXPECT_FALSE(ativo->isEnabled()) << "inside the nested panel";
    EXPECT_FALSE(abate->isEnabled());
    EXPECT_FALSE(frete->isEnabled());
    EXPECT_FALSE(negociacao->isEnabled());
    EXPECT_TRUE(lonely->isReadOnly()) << "a panel with one control is walked too";
    EXPECT_TRUE(tipo->isEnabled()) << "a data-aware combo is not in the list";
    EXPECT_TRUE(inner->isEnabled() && label->isEnabled());

    HabilitaControles(&top, true);
    EXPECT_FALSE(codigo->isReadOnly());
    EXPECT_TRUE(observacao->isEnabled());
    EXPECT_TRUE(ativo->isEnabled());
    EXPECT_TRUE(negociacao->isEnabled());
}

// The memo, the data combo, the date edit and the data radio group become read-only here, where
// HabilitaControles disables them or passes them by. The walk enters inner and frete, with two
// children each, but not single with its one, so lonely keeps its state.
TEST_F(Screen, HabilitaEdicaoControlesSwitchesEditingAndTreatsOneChildAsALeaf) {
    HabilitaEdicaoControles(&top, false);
    EXPECT_TRUE(codigo->isReadOnly());
    EXPECT_EQ(ui::color(codigo), menuColour());
    EXPECT_TRUE(observacao->isReadOnly());
    EXPECT_TRUE(ui::tabStop(observacao));
    EXPECT_TRUE(tipo->isReadOnly());
    EXPECT_FALSE(busca->isEnabled());
    EXPECT_FALSE(ativo->isEnabled()) << "the nested panel holds two controls";
    EXPECT_TRUE(abate->isReadOnly());
    EXPECT_TRUE(negociacao->isReadOnly());
    EXPECT_TRUE(negociacao->isEnabled());
    EXPECT_TRUE(frete->isEnabled()) << "a group with two buttons is walked, not switched";
    EXPECT_FALSE(lonely->isReadOnly()) << "a panel with one control is a leaf";

    HabilitaEdicaoControles(&top, true);
    EXPECT_FALSE(codigo->isReadOnly());
    EXPECT_EQ(ui::color(codigo), white());
    EXPECT_FALSE(negociacao->isReadOnly());
    EXPECT_TRUE(ativo->isEnabled());
}

// The widths are 40, 50, 60 and 70. Once the first and last tags are swapped, the order is
// buttons[3], buttons[1], buttons[2], buttons[0]. The hidden buttons[1] takes no room, so
// buttons[3] sits at 0, buttons[2] at 70 and buttons[0] at 130.
TEST(ReorganizaBarraFerramentas, ClosesTheGapsOfHiddenButtons) {
    ui::ToolBar bar;
    QList<ui::SpeedButton*> buttons;
    for (int i = 0; i < 4; ++i) {
        auto* b = new ui::SpeedButton;
        b->setFixedSize(40 + 10 * i, 30);
        ui::setTag(b, i);
        buttons.append(bar.add(b));
    }
    // Despite the variable's name it carries tag 9. No button has the tags 4 to 8, and this one
    // must stay where the bar first put it.
    auto* untagged = bar.add(new ui::SpeedButton);
    ui::setTag(untagged, 9);
    const int untaggedLeft = untagged->x();
    // Screens lay out in reverse of creation too: tag order rules.
    ui::setTag(buttons[0], 3);
    ui::setTag(buttons[3], 0);
    buttons[1]->hide();
    const int hiddenLeft = buttons[1]->x();

    ReorganizaBarraFerramentas(&bar);
    EXPECT_EQ(buttons[3]->x(), 0);
    EXPECT_EQ(buttons[2]->x(), 70);
    EXPECT_EQ(buttons[0]->x(), 70 + 60);
    EXPECT_EQ(buttons[1]->x(), hiddenLeft);
    EXPECT_EQ(untagged->x(), untaggedLeft);
}

} // namespace

#include "U_VORTA_ControlesTest.moc"
