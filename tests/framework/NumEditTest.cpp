/*
 * Tests a numeric line edit from the outside, through its value, its text, its focus behaviour,
 * its event handlers and its painted image. Reading, writing and rounding are checked on a bare
 * control, while typing, pasting, range checks and painting run in a small window with a second
 * control, because they depend on focus moving between the two. Tests of the second kind enter the
 * edit, send keys and usually leave by Tab, then look at the text, the number of refusals and
 * where the focus ended up. The expected strings take the comma as decimal separator and the full
 * stop as thousands separator, except in the test that swaps them.
 */
#include "framework/NumEdit.h"

#include "fixtures/ScriptedSeam.h"
#include "platform/db/Format.h"
#include "platform/ui/ClassIdentity.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

namespace {

// Takes the number with a full stop, whatever separators the control uses. Parsing from text keeps
// every digit, so dec("2.675") is exactly that and not the nearest float.
db::Decimal dec(const char* text) {
    return db::Decimal::parse(QString::fromLatin1(text));
}

// Counts the refusals instead of sounding them.
class NumEdit : public TNumEdit {
public:
    using TNumEdit::TNumEdit;
    // As the drag-and-drop machinery delivers a drop.
    using TNumEdit::dropEvent;
    // Grows over the whole test, so a check compares the running total unless the test sets it
    // back to 0 first.
    int beeps = 0;

protected:
    void beep() override { ++beeps; }
};

// The control the focus goes to; counts what it hears.
class OtherEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // A refused exit must show 0 in both: a focus that arrived and was then taken back would leave
    // 1 in each, although the final focus looks the same.
    int focusIns = 0, focusOuts = 0;

protected:
    void focusInEvent(QFocusEvent* event) override {
        // Counted first and then passed on, so the control still behaves as an ordinary line edit.
        ++focusIns;
        QLineEdit::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        ++focusOuts;
        QLineEdit::focusOutEvent(event);
    }
};

// A form with the numeric edit and another control after it in the tab order,
// the focus starting on the other one.
class NumEditForm : public ::testing::Test {
protected:
    // The creation order sets the tab order: the edit comes first, so Tab in it leads to the other
    // control. The window has to be shown and active before a child can really hold the focus. The
    // counters are cleared last because the setFocus call just before them is itself a focus-in.
    void SetUp() override {
        window.resize(300, 100);
        edit = new NumEdit(&window);
        edit->setObjectName(QStringLiteral("NumEdit1"));
        edit->setGeometry(10, 10, 200, 24);
        other = new OtherEdit(&window);
        other->setGeometry(10, 50, 200, 24);
        window.show();
        QApplication::setActiveWindow(&window);
        other->setFocus(Qt::OtherFocusReason);
        other->focusIns = other->focusOuts = 0;
    }

    // Has no effect while the edit already holds the focus, since Qt then sends no focus event.
    void enter() { edit->setFocus(Qt::TabFocusReason); }
    // Sends a real Tab key, which the edit may refuse, so a caller has to check where the focus is
    // afterwards.
    void leave() { QTest::keyClick(edit, Qt::Key_Tab); }
    // Sends one key click per character, so each passes through the edit's key handling on its
    // own. After enter() the whole text is selected, and the first character typed replaces it.
    void type(const char* keys) {
        for (const char* key = keys; *key; ++key) {
            if (*key == '\b')
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClick(edit, *key);
        }
    }
    // An empty text counts as not selected; without that test, an empty selection would equal an
    // empty text and pass.
    bool wholeTextSelected() const { return !edit->text().isEmpty() && edit->selectedText() == edit->text(); }

    // Parent of both controls, which are destroyed with it; the pointers below own nothing.
    QWidget window;
    NumEdit* edit = nullptr;
    OtherEdit* other = nullptr;
};

TEST(NumEdit, ClassIdentityAndDefaults) {
    TNumEdit edit;
    EXPECT_EQ(ui::className(&edit), "TNumEdit");
    EXPECT_TRUE(ui::inheritsClass(&edit, "TCustomEdit"));
    // The value is 0 and the text is already written with the two default decimals. Limits of 0
    // and 0 mean no range at all, as the range cases show with -99.
    EXPECT_EQ(edit.Value(), 0);
    EXPECT_EQ(edit.Decimals(), 2);
    EXPECT_TRUE(edit.ShowSeparator());
    EXPECT_EQ(edit.Alignment(), TNumEdit::taRightJustify);
    EXPECT_EQ(edit.MinValue(), 0);
    EXPECT_EQ(edit.MaxValue(), 0);
    EXPECT_EQ(edit.text(), "0,00");
}

// The object name is part of the case because a text equal to the control's own name reads as 0,
// not as the digits in it.
struct ReadCase {
    const char* text;
    const char* name;
    const char* value;
};
std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << '"' << c.text << "\" in " << c.name;
}

class ValueFromText : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ValueFromText, Reads) {
    TNumEdit edit;
    // Named before the text is read, since the name decides how a text such as "NumEdit1" is
    // taken.
    edit.setObjectName(QString::fromUtf8(GetParam().name));
    edit.setText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(edit.Value(), dec(GetParam().value));
}

// Characters that don't belong to a number are skipped, not refused. A minus counts only in the
// first position: "12-3" gives 123 and " -5" gives 5, because a blank comes first. After the first
// decimal separator later ones are dropped, so "1,2,3" gives 1.23. "NumEdit1" is 0 in the control
// of that name, but in NumEdit2 its letters are skipped and 1 is left.
INSTANTIATE_TEST_SUITE_P(
    NumEdit, ValueFromText,
    ::testing::Values(ReadCase{"1.234,56", "NumEdit1", "1234.56"}, ReadCase{"-12", "NumEdit1", "-12"},
                      ReadCase{"-", "NumEdit1", "0"}, ReadCase{"", "NumEdit1", "0"},
                      ReadCase{"12-3", "NumEdit1", "123"}, ReadCase{" -5", "NumEdit1", "5"},
                      ReadCase{"1,2,3", "NumEdit1", "1.23"}, ReadCase{"R$ 7,5", "NumEdit1", "7.5"},
                      ReadCase{"-,5", "NumEdit1", "-0.5"}, ReadCase{"NumEdit1", "NumEdit1", "0"},
                      ReadCase{"NumEdit1", "NumEdit2", "1"},
                      // Every digit typed, past what a float holds.
                      ReadCase{"12345678901234567,89", "NumEdit1", "12345678901234567.89"},
                      ReadCase{"0,1", "NumEdit1", "0.1"}));

// The value is written with a full stop, for dec(); the two expected texts use the control's own
// separators.
struct WriteCase {
    const char* value;
    int decimals;
    const char* fixed;
    const char* grouped;
};
std::ostream& operator<<(std::ostream& out, const WriteCase& c) {
    return out << c.value << " with " << c.decimals << " decimals";
}

class WrittenValue : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WrittenValue, ShowsFixedWhileEditingAndFormattedOtherwise) {
    TNumEdit edit;
    // Set before the value, so that the value is written with the places of the case and not with
    // the default two.
    edit.setDecimals(GetParam().decimals);
    edit.setValue(dec(GetParam().value));
    // text() holds the plain form even without the focus; the grouped form comes from
    // formattedText() alone and never replaces it.
    EXPECT_EQ(edit.text(), GetParam().fixed);
    EXPECT_EQ(edit.formattedText(), GetParam().grouped);
    // With grouping off both forms must agree, so the fixed text serves as the expectation again.
    edit.setShowSeparator(false);
    EXPECT_EQ(edit.formattedText(), GetParam().fixed);
}

INSTANTIATE_TEST_SUITE_P(
    NumEdit, WrittenValue,
    ::testing::Values(WriteCase{"1234.5", 2, "1234,50", "1.234,50"},
                      WriteCase{"-1234567", 0, "-1234567", "-1.234.567"}, WriteCase{"999", 0, "999", "999"},
                      WriteCase{"123456.789", 3, "123456,789", "123.456,789"},
                      WriteCase{"0.25", 1, "0,3", "0,3"}, WriteCase{"-0.001", 2, "0,00", "0,00"},
                      WriteCase{"-123", 2, "-123,00", "-123,00"},
                      // Money's rule: a half away from zero, on the decimal digits, not
                      // on a float's 1,00499...
                      WriteCase{"1.005", 2, "1,01", "1,01"}, WriteCase{"2.675", 2, "2,68", "2,68"},
                      WriteCase{"-2.675", 2, "-2,68", "-2,68"}, WriteCase{"-0.005", 2, "-0,01", "-0,01"},
                      WriteCase{"0.0049", 2, "0,00", "0,00"}, WriteCase{"7", 4, "7,0000", "7,0000"}));

// The text follows at once, without a new value being set: 1.25 becomes "1,250" with three places
// and then "1" with none.
TEST(NumEdit, ChangingDecimalsRewritesTheText) {
    TNumEdit edit;
    edit.setValue(dec("1.25"));
    edit.setDecimals(3);
    EXPECT_EQ(edit.text(), "1,250");
    edit.setDecimals(0);
    EXPECT_EQ(edit.text(), "1");
}

TEST_F(NumEditForm, TypedValueShowsFormattedWhenLeftAndFixedWhenEnteredAgain) {
    QString textOnEnter;
    int enters = 0, exits = 0;
    edit->OnEnter = [&](QObject* sender) {
        EXPECT_EQ(sender, edit);
        // Read inside the handler to prove the order: the text must already be in its fixed form
        // when OnEnter runs, not rewritten after it.
        textOnEnter = edit->text();
        ++enters;
    };
    edit->OnExit = [&](QObject*) { ++exits; };

    enter();
    EXPECT_TRUE(wholeTextSelected());
    type("1234,5");
    leave();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits, 1);
    // Leaving doesn't touch the typed text; only what formattedText() gives is rounded and
    // grouped. The missing zero appears on the next enter, when the text is rewritten as
    // "1234,50".
    EXPECT_EQ(edit->text(), "1234,5");
    EXPECT_EQ(edit->formattedText(), "1.234,50");
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->formattedText(), "1234,50");

    enter();
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(textOnEnter, "1234,50");
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_TRUE(wholeTextSelected());
    EXPECT_EQ(edit->Value(), dec("1234.5"));
}

TEST_F(NumEditForm, FullStopTypesTheDecimalComma) {
    enter();
    type("12.5");
    EXPECT_EQ(edit->text(), "12,5");
    EXPECT_EQ(edit->beeps, 0);
}

// Both the comma and the full stop are refused, with one beep each, and the digits around them are
// still taken: "12,3." leaves "123".
TEST_F(NumEditForm, NoDecimalsRefusesTheSeparator) {
    edit->setDecimals(0);
    enter();
    type("12,");
    type("3.");
    EXPECT_EQ(edit->text(), "123");
    EXPECT_EQ(edit->beeps, 2);
}

// The caret is given before the key; -1 selects the whole text.
struct KeyCase {
    const char* name;
    int decimals;
    // Put in as it stands, so a case can start from a text that typing would not give, such as
    // "12345" with the caret in the middle.
    const char* text;
    int caret;
    char key;
    const char* result;
    int caretAfter;
    // A key that changes nothing is not necessarily refused: minus on "0,00" leaves the text alone
    // without a beep, while a letter beeps.
    int beeps;
};
std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << c.name;
}

// Uses WithParamInterface and not TestWithParam, because the fixture already derives from Test and
// a second copy of that base would clash.
class KeyFilter : public NumEditForm, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyFilter, Types) {
    const KeyCase& c = GetParam();
    // The order matters. Setting the decimals and entering both rewrite the text, so they come
    // before setText, and the caret is placed last because setText moves it.
    edit->setDecimals(c.decimals);
    enter();
    edit->setText(QString::fromUtf8(c.text));
    if (c.caret < 0)
        edit->selectAll();
    else
        edit->setCursorPosition(c.caret);
    // Made into a terminated string because type() reads up to the zero; a '\b' in the case
    // becomes a Backspace there.
    const char key[] = {c.key, 0};
    type(key);
    EXPECT_EQ(edit->text(), c.result);
    EXPECT_EQ(edit->cursorPosition(), c.caretAfter);
    EXPECT_EQ(edit->beeps, c.beeps);
}

// With two decimals, 9 typed at caret 3 of "1,25" gives "1,295", which is cut to "1,29" with the
// caret at 4. A separator at caret 1 of "12345" gives "1,2345", cut to "1,23". Backspace at caret
// 3 of "1,25" leaves "1,", so the digit after the caret goes as well. A minus moves the caret with
// the text, but not below 0.
INSTANTIATE_TEST_SUITE_P(
    NumEdit, KeyFilter,
    ::testing::Values(
        KeyCase{"minus on zero does nothing", 2, "0,00", 2, '-', "0,00", 2, 0},
        KeyCase{"minus negates", 0, "5", 1, '-', "-5", 2, 0},
        KeyCase{"minus turns negative to positive", 0, "-5", 2, '-', "5", 1, 0},
        KeyCase{"minus replaces the whole selection", 0, "5", -1, '-', "-", 1, 0},
        KeyCase{"minus before the sign", 0, "-5", 0, '-', "5", 0, 0},
        KeyCase{"digit before the sign", 0, "-5", 0, '7', "-5", 0, 1},
        KeyCase{"digit at the end of full decimals", 2, "1,25", 4, '7', "1,25", 4, 1},
        KeyCase{"digit inside full decimals pushes the last out", 2, "1,25", 3, '9', "1,29", 4, 0},
        KeyCase{"backspace inside full decimals", 2, "1,25", 3, '\b', "1,", 2, 0},
        KeyCase{"backspace at the end of full decimals", 2, "1,25", 4, '\b', "1,2", 3, 0},
        KeyCase{"digit into the decimals", 2, "1,2", 3, '5', "1,25", 4, 0},
        KeyCase{"digit before the separator of full decimals", 2, "1,25", 1, '0', "10,25", 2, 0},
        KeyCase{"separator jumps past the existing one", 2, "12,34", 1, ',', "12,34", 3, 0},
        KeyCase{"separator cuts digits beyond the decimals", 2, "12345", 1, ',', "1,23", 2, 0},
        KeyCase{"separator replaces the whole selection", 2, "12,34", -1, ',', ",", 1, 0},
        KeyCase{"letter", 2, "12", 2, 'a', "12", 2, 1}, KeyCase{"plus", 2, "12", 2, '+', "12", 2, 1},
        KeyCase{"blank", 2, "12", 1, ' ', "12", 1, 1}));

TEST_F(NumEditForm, ClipboardKeysAndSelectAllPassOthersBeep) {
    enter();
    type("12,5");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "12,5");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "12,5");
    EXPECT_EQ(edit->beeps, 0);

    // Drops any selection and moves the caret off the end, so the checks after Ctrl+Z can tell
    // that it neither changed nor selected anything.
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "12,5");
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->beeps, 1);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(wholeTextSelected());
    EXPECT_EQ(edit->beeps, 1);
}

// A click in the focused edit puts the caret in the text; Ctrl+A then takes
// the whole value, and what is typed replaces it.
TEST_F(NumEditForm, ClickThenSelectAllThenTypingReplacesTheValue) {
    // No decimals, so the four digits typed later are the whole text and the old value has the
    // same length.
    edit->setDecimals(0);
    edit->setValue(9999);
    const QPoint inside(8, edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, {}, inside);
    // The first click gives the focus and selects everything; it takes a second one to put the
    // caret in the text.
    QTest::mouseClick(edit, Qt::LeftButton, {}, inside);
    // Stops the test here if the text is still selected, since Ctrl+A would then prove nothing.
    ASSERT_FALSE(edit->hasSelectedText());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    type("6010");
    EXPECT_EQ(edit->text(), "6010");
    EXPECT_EQ(edit->Value(), 6010);
    EXPECT_EQ(edit->beeps, 0);
}

TEST_F(NumEditForm, KeyPressHandlerChangesOrCancelsTheCharacter) {
    // The character comes by reference: changing it changes what is typed, and a null one cancels
    // the key without a beep. So "1x2q" becomes 1, 7, 2 and nothing.
    edit->OnKeyPress = [](QObject*, QChar& key) {
        if (key == u'x')
            key = u'7';
        else if (key == u'q')
            key = QChar();
    };
    enter();
    type("1x2q");
    EXPECT_EQ(edit->text(), "172");
    EXPECT_EQ(edit->beeps, 0);
}

TEST_F(NumEditForm, KeyDownHandlerSwallowsKeys) {
    int searches = 0;
    // A key set to 0 is swallowed before it can become a character, which is why "456" leaves
    // "46".
    edit->OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            ++searches;
            key = 0;
        } else if (key == Qt::Key_5) {
            key = 0;
        }
    };
    enter();
    type("456");
    QTest::keyClick(edit, Qt::Key_F3);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(edit->text(), "46");
}

TEST_F(NumEditForm, NarrowEditTakesOnlyWhatFits) {
    edit->resize(60, 24);
    edit->setDecimals(0);
    enter();
    type("11111111111111111111111111111111111111");
    EXPECT_GT(edit->text().size(), 0);
    EXPECT_LT(edit->text().size(), 38);
    EXPECT_LT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());
    // One beep for each of the 38 digits that was not taken, so none is dropped silently.
    EXPECT_EQ(edit->beeps, 38 - edit->text().size());
}

// A pasted or dropped number is taken only whole and only when it fits, as
// typing is: the edit does not scroll, and a number wider than the edit (past
// the digits a decimal keeps, read as 0, or not) is not the number seen.
TEST_F(NumEditForm, APasteThatDoesNotFitIsRefusedWholeByEveryWayIn) {
    edit->resize(90, 24);
    const QString longo = QStringLiteral("1234567890123456789012345678901234567890,55");
    // Brings the text in by one of four ways: 0 is Ctrl+V, 1 is Shift+Insert, 2 is the Paste entry
    // of the context menu and 3 is a drop. A failed ASSERT in here leaves only the lambda, and the
    // caller's loop goes on.
    const auto cola = [&](int caminho, const QString& texto) {
        QApplication::clipboard()->setText(texto);
        // With everything selected a paste replaces the old value; if it is refused, that value
        // must still be there.
        edit->selectAll();
        if (caminho == 0) {
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (caminho == 1) {
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (caminho == 2) {
            const QPoint ponto(5, 5);
            QContextMenuEvent pedido(QContextMenuEvent::Mouse, ponto, edit->mapToGlobal(ponto));
            QApplication::sendEvent(edit, &pedido);
            QMenu* menu = nullptr;
            // The edit doesn't hand out its menu, so it is looked for among the application's
            // visible top-level windows.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
                    menu = m;
            ASSERT_TRUE(menu);
            QAction* colar = nullptr;
            // Compared by its beginning, since Qt may add the shortcut to the entry's text.
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QLineEdit::tr("&Paste")))
                    colar = a;
            ASSERT_TRUE(colar);
            colar->trigger();
            menu->close();
            // The edit needs the focus back after the menu, because the caller goes on to leave it
            // by Tab.
            edit->setFocus();
        } else {
            // Emptied first because a drop inserts at a position and does not replace the
            // selection. That is why a refused drop reads as 0 and not as 7.5.
            edit->clear();
            QMimeData dados;
            dados.setText(texto);
            QDropEvent soltar(QPointF(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
            edit->dropEvent(&soltar);
        }
    };
    for (int caminho = 0; caminho < 4; ++caminho) {
        SCOPED_TRACE(caminho);
        enter();
        edit->setValue(dec("7.5"));
        edit->beeps = 0;
        cola(caminho, longo);
        EXPECT_EQ(edit->Value(), caminho == 3 ? dec("0") : dec("7.5")) << edit->text().toStdString();
        EXPECT_EQ(edit->beeps, 1);
        // What fits is taken, a negative amount and its decimals as they stand.
        cola(caminho, QStringLiteral("-1,005"));
        // A paste keeps its three decimals although the control has two. Rounding shows only in
        // the formatted text, where -1,005 becomes "-1,01".
        EXPECT_EQ(edit->text(), "-1,005");
        EXPECT_EQ(edit->Value(), dec("-1.005"));
        // Still the one beep of the refused number: the paste that fits adds none.
        EXPECT_EQ(edit->beeps, 1);
        leave();
        EXPECT_EQ(edit->formattedText(), "-1,01");
    }
}

struct RangeCase {
    // The limits are whole numbers, but the value is compared with its decimals: 0,5 is below a
    // minimum of 1.
    std::int64_t minValue, maxValue;
    const char* typed;
    bool accepted;
};
std::ostream& operator<<(std::ostream& out, const RangeCase& c) {
    return out << c.typed << " in [" << c.minValue << ", " << c.maxValue << "]";
}

class Range : public NumEditForm, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(Range, IsCheckedOnLeaving) {
    const RangeCase& c = GetParam();
    int exits = 0, enters = 0;
    edit->OnExit = [&](QObject*) { ++exits; };
    edit->OnEnter = [&](QObject*) { ++enters; };
    edit->setMinValue(c.minValue);
    edit->setMaxValue(c.maxValue);
    enter();
    type(c.typed);
    // Cleared after enter(), which took the focus from the other control and so counted a
    // focus-out.
    other->focusIns = other->focusOuts = 0;
    leave();
    if (c.accepted) {
        EXPECT_TRUE(other->hasFocus());
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(edit->beeps, 0);
        EXPECT_EQ(other->focusIns, 1);
    } else {
        EXPECT_TRUE(edit->hasFocus());
        // Checks both the application's focus and the window's own remembered focus child, as the
        // two can differ after a focus change is undone.
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(window.focusWidget(), edit);
        EXPECT_EQ(exits, 0);
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(edit->beeps, 1);
        // A refused value stays exactly as typed, not rewritten with two decimals, and is selected
        // so that the next key replaces it.
        EXPECT_EQ(edit->text(), c.typed);
        EXPECT_TRUE(wholeTextSelected());
        // The other control never had the focus.
        EXPECT_EQ(other->focusIns, 0);
        EXPECT_EQ(other->focusOuts, 0);
    }
}

// Both limits belong to the range. It is ignored only when both are 0: with 1 and 0 the maximum of
// 0 still counts, and 5 is refused.
INSTANTIATE_TEST_SUITE_P(NumEdit, Range,
                         ::testing::Values(RangeCase{1, 10, "11", false}, RangeCase{1, 10, "0,5", false},
                                           RangeCase{1, 10, "1", true}, RangeCase{1, 10, "10", true},
                                           RangeCase{1, 0, "5", false}, RangeCase{0, 0, "-99", true},
                                           RangeCase{-5, 5, "-5", true}));

TEST_F(NumEditForm, OutOfRangeHandlerReplacesTheBeepUntilTheValueIsRight) {
    std::vector<QObject*> senders;
    int exits = 0;
    edit->OnOutOfRange = [&](QObject* sender) { senders.push_back(sender); };
    edit->OnExit = [&](QObject*) { ++exits; };
    edit->setMinValue(1);
    edit->setMaxValue(10);
    enter();
    type("20");
    leave();
    leave();
    // Called once for each attempt to leave, with the edit as sender, and no beep is added.
    EXPECT_EQ(senders, (std::vector<QObject*>{edit, edit}));
    EXPECT_EQ(edit->beeps, 0);
    EXPECT_TRUE(edit->hasFocus());

    // Replaces the 20, which the refusal left selected; typed behind it, the 5 would make 205 and
    // be refused again.
    type("5");
    leave();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(senders.size(), 2u);
}

TEST_F(NumEditForm, ClickOnAnotherControlIsRefusedToo) {
    edit->setMinValue(1);
    edit->setMaxValue(10);
    enter();
    type("0");
    other->focusIns = other->focusOuts = 0;
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(20, other->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->beeps, 1);
    EXPECT_EQ(other->focusIns, 0);
    EXPECT_EQ(other->focusOuts, 0);
}

// Another window in front is neither an exit nor, coming back, an enter; the
// range still holds: an out-of-range value beeps, and the control is still
// the form's active one when the window comes back.
TEST_F(NumEditForm, AnotherWindowInFrontIsNeitherExitNorEnter) {
    // One value inside the range and one outside, on the same edit, so the beeps are set back on
    // each lap.
    for (const char* typed : {"5", "12"}) {
        int enters = 0, exits = 0;
        edit->beeps = 0;
        // Set anew on each lap because the counters they write to are locals of that lap.
        edit->OnEnter = [&](QObject*) { ++enters; };
        edit->OnExit = [&](QObject*) { ++exits; };
        edit->setMinValue(1);
        edit->setMaxValue(10);
        enter();
        edit->selectAll();
        type(typed);

        QWidget front;
        front.show();
        QApplication::setActiveWindow(&front);
        EXPECT_FALSE(edit->hasFocus());
        QApplication::setActiveWindow(&window);

        EXPECT_TRUE(edit->hasFocus()) << typed;
        EXPECT_EQ(edit->text(), typed);
        EXPECT_EQ(enters, 1) << typed;
        EXPECT_EQ(exits, 0) << typed;
        // The range is checked once when the other window comes to the front, and not again on the
        // way back.
        EXPECT_EQ(edit->beeps, QByteArray(typed) == "12" ? 1 : 0) << typed;
        // Comes after the checks because leaving with the valid 5 is a real exit and would be
        // counted.
        other->setFocus(Qt::TabFocusReason);
    }
}

// The framework finishes an edit by clearing the focus: the range holds there
// too, and an in-range value leaves as by Tab.
TEST_F(NumEditForm, ClearingTheFocusChecksTheRange) {
    int exits = 0;
    edit->OnExit = [&](QObject*) { ++exits; };
    edit->setMinValue(1);
    edit->setMaxValue(10);
    enter();
    type("11");
    // No other control takes the focus here, so a refusal has to bring it back to the edit itself.
    edit->clearFocus();
    EXPECT_EQ(edit->beeps, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "11");
    EXPECT_TRUE(wholeTextSelected());
    EXPECT_EQ(exits, 0);

    type("7");
    edit->clearFocus();
    EXPECT_FALSE(edit->hasFocus());
    // Still the beep of the first attempt; the 7 typed over the selected 11 passes without one.
    EXPECT_EQ(edit->beeps, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(edit->Value(), 7);
}

// The separators are the regional settings' ones, read as the control works.
TEST_F(NumEditForm, SeparatorsFollowTheRegionalSettings) {
    // A reference to settings shared by the whole program, so the copy kept below is put back at
    // the end; otherwise later tests would see the swapped separators.
    db::FormatSettings& settings = db::formatSettings();
    const db::FormatSettings kept = settings;
    settings.decimalSeparator = u'.';
    settings.thousandSeparator = u',';
    enter();
    // The comma is now the thousands separator, yet typing it still gives the decimal separator,
    // here a full stop.
    type("1234,5");
    EXPECT_EQ(edit->text(), "1234.5");
    EXPECT_EQ(edit->Value(), dec("1234.5"));
    leave();
    EXPECT_EQ(edit->formattedText(), "1,234.50");
    edit->setValue(dec("-98765.4"));
    EXPECT_EQ(edit->text(), "-98765.40");
    EXPECT_EQ(edit->formattedText(), "-98,765.40");
    settings = kept;
}

TEST_F(NumEditForm, ReadOnlyIgnoresTyping) {
    edit->setValue(5);
    edit->setReadOnly(true);
    enter();
    // A digit, a minus and a separator, one for each kind of key the edit treats in its own way;
    // all are ignored without a beep.
    type("7-,");
    EXPECT_EQ(edit->text(), "5,00");
    EXPECT_EQ(edit->beeps, 0);
}

TEST_F(NumEditForm, ClickSelectsAllOnlyWhenItGivesTheFocus) {
    edit->setValue(dec("1234.5"));
    const QPoint inside(20, edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_TRUE(wholeTextSelected());

    QTest::mouseClick(edit, Qt::LeftButton, {}, inside);
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(NumEditForm, WritingValueOrAlignmentWhileFocusedSelectsAll) {
    enter();
    // Undoes the selection made by entering, so the one checked below can only come from writing
    // the value. The same is done again before the alignment.
    edit->setCursorPosition(1);
    edit->setValue(42);
    EXPECT_EQ(edit->text(), "42,00");
    EXPECT_TRUE(wholeTextSelected());
    edit->setCursorPosition(1);
    edit->setAlignment(TNumEdit::taCenter);
    EXPECT_TRUE(wholeTextSelected());
}

TEST_F(NumEditForm, HandlerErrorsReachTheUserAndTheFocusStillMoves) {
    // Gives access to the messages shown to the user, so the handler's error can be read instead
    // of waiting on a dialog.
    fixtures::SeamGuard guard;
    edit->OnExit = [](QObject*) { throw std::runtime_error("Código inválido"); };
    enter();
    type("3");
    leave();
    // Must stop the test on failure, because the next check reads the first message.
    ASSERT_EQ(guard.seam->messages().size(), 1u);
    EXPECT_EQ(guard.seam->messages()[0].text, QStringLiteral("Código inválido"));
    EXPECT_TRUE(other->hasFocus());
}

// Without the focus the control paints its formatted value where an edit box
// holding that text would show it.
struct PaintCase {
    TNumEdit::TAlignment alignment;
    bool showSeparator;
    bool enabled;
};
std::ostream& operator<<(std::ostream& out, const PaintCase& c) {
    return out << "alignment " << c.alignment << (c.showSeparator ? " with" : " without") << " separator"
               << (c.enabled ? "" : ", disabled");
}

class Display : public NumEditForm, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(Display, LooksLikeAnEditHoldingTheFormattedValue) {
    edit->setAlignment(GetParam().alignment);
    edit->setShowSeparator(GetParam().showSeparator);
    enter();
    type("1234,5");
    // The formatted value is painted only without the focus, so the edit has to be left before its
    // image is taken.
    leave();

    // A plain line edit in the same window with the same geometry, so that font, palette and frame
    // match and only the text painting can differ.
    QLineEdit reference(&window);
    reference.setGeometry(edit->geometry());
    // Read through QLineEdit to get the alignment Qt really works with, not the control's own
    // property.
    reference.setAlignment(edit->QLineEdit::alignment());
    reference.setText(GetParam().showSeparator ? "1.234,50" : "1234,50");
    reference.show();
    // Disabled only now, since a disabled control could not have been entered and typed in.
    edit->setEnabled(GetParam().enabled);
    reference.setEnabled(GetParam().enabled);
    // Compares whole images, so a shift of the text by a single pixel fails.
    EXPECT_EQ(edit->grab().toImage(), reference.grab().toImage());
}

INSTANTIATE_TEST_SUITE_P(NumEdit, Display,
                         ::testing::Values(PaintCase{TNumEdit::taLeftJustify, true, true},
                                           PaintCase{TNumEdit::taRightJustify, true, true},
                                           PaintCase{TNumEdit::taCenter, false, true},
                                           PaintCase{TNumEdit::taRightJustify, true, false}));

} // namespace
