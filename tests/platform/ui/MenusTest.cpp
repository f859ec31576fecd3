/*
 * Checks when a menu item's shortcut runs its callback: which key events match the written text,
 * which of two menus answers a shared key, and what stops an item from answering. The shortcut
 * tests build a form, give an edit the focus, send a key with press and read the counter or list
 * that the callbacks fill. The last test calls an item directly, with no menu or form around it.
 */
#include "platform/ui/Menus.h"
#include "ControlTestSupport.h"
#include "platform/ui/Controls.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

namespace {

using controltest::Form;
using controltest::press;

// The written shortcut and the sent key are separate fields because one text can stand for more
// than one key, as Alt+Enter does.
struct ShortCutCase {
    const char* name;
    const char* shortCut; // as the screens write it
    int key;              // what the keyboard sends
    Qt::KeyboardModifiers modifiers;
};
// GoogleTest uses this operator to print the parameter, so a failure shows the shortcut text
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const ShortCutCase& c) {
    return os << c.shortCut;
}

class ShortCuts : public ::testing::TestWithParam<ShortCutCase> {};

// The menu is never shown: its items answer the keys while the form is active.
TEST_P(ShortCuts, KeyClicksTheItemWhileTheFormIsActive) {
    const ShortCutCase& c = GetParam();
    Form form;
    auto* edit = form.add(new ui::Edit);
    auto* menu = new ui::PopupMenu(&form);
    int clicks = 0;
    ui::MenuItem* item = menu->addItem(QStringLiteral("Item1"), QStringLiteral("&Item"),
                                       QString::fromLatin1(c.shortCut), [&] { ++clicks; });
    form.showActive();
    edit->setFocus();

    press(edit, c.key, c.modifiers);
    EXPECT_EQ(clicks, 1);

    // The item is disabled only after it has answered once, so an unchanged count is due to its
    // state and not to a key that never matched.
    item->setEnabled(false);
    press(edit, c.key, c.modifiers);
    EXPECT_EQ(clicks, 1) << "a disabled item does not answer";
}

// The main Enter key arrives as Key_Return, the keypad's as Key_Enter with KeypadModifier added.
// Both rows expect the text Alt+Enter to answer.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShortCuts,
    ::testing::Values(ShortCutCase{"Insert", "Insert", Qt::Key_Insert, Qt::NoModifier},
                      ShortCutCase{"AltEnter", "Alt+Enter", Qt::Key_Return, Qt::AltModifier},
                      ShortCutCase{"AltKeypadEnter", "Alt+Enter", Qt::Key_Enter,
                                   Qt::AltModifier | Qt::KeypadModifier},
                      ShortCutCase{"CtrlDelete", "Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier},
                      ShortCutCase{"CtrlF", "Ctrl+F", Qt::Key_F, Qt::ControlModifier},
                      ShortCutCase{"CtrlP", "Ctrl+P", Qt::Key_P, Qt::ControlModifier},
                      ShortCutCase{"AltF4", "Alt+F4", Qt::Key_F4, Qt::AltModifier},
                      ShortCutCase{"Escape", "Escape", Qt::Key_Escape, Qt::NoModifier},
                      ShortCutCase{"F3", "F3", Qt::Key_F3, Qt::NoModifier},
                      ShortCutCase{"CtrlS", "Ctrl+S", Qt::Key_S, Qt::ControlModifier}),
    controltest::caseName);

// The record dialog's two menus share Insert: the detail grid's menu answers
// while the grid has the focus, the form's menu everywhere else.
TEST(PopupMenu, TheNearestMenuWinsASharedKey) {
    Form form;
    auto* header = form.add(new ui::Edit);
    auto* grid = form.add(new ui::Panel);
    // The cell is a child of the grid panel, so a key pressed in it meets the grid's menu before
    // the form's.
    auto* cell = new ui::Edit(grid);
    auto* formMenu = new ui::PopupMenu(&form);
    // Both menus have the form as parent. What ties this one to the grid is the setPopupMenu call
    // below.
    auto* gridMenu = new ui::PopupMenu(&form);
    QStringList clicked;
    formMenu->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Insert"),
                      [&] { clicked << QStringLiteral("Novo1"); });
    ui::MenuItem* adiciona =
        gridMenu->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("Insert"),
                          [&] { clicked << QStringLiteral("Adiciona1"); });
    ui::setPopupMenu(grid, gridMenu);
    form.showActive();

    cell->setFocus();
    press(cell, Qt::Key_Insert);
    header->setFocus();
    press(header, Qt::Key_Insert);
    // With the nearer item disabled, the key must go on to the form's menu and not be swallowed.
    adiciona->setEnabled(false);
    cell->setFocus();
    press(cell, Qt::Key_Insert);
    // In order: the cell reaches Adiciona1, the header reaches Novo1, and the cell reaches Novo1
    // once Adiciona1 is disabled.
    EXPECT_EQ(clicked, QStringList({"Adiciona1", "Novo1", "Novo1"}));
}

TEST(PopupMenu, ShortCutsStopWithTheMenuAndNeedTheActiveForm) {
    Form form, other;
    auto* edit = form.add(new ui::Edit);
    auto* otherEdit = other.add(new ui::Edit);
    int clicks = 0;
    auto* menu = new ui::PopupMenu(&form);
    menu->addItem(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QStringLiteral("Ctrl+F"),
                  [&] { ++clicks; });
    other.showActive();
    otherEdit->setFocus();
    press(otherEdit, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(clicks, 0) << "another window has the focus";

    form.showActive();
    edit->setFocus();
    // Deleting a child QObject also removes it from its parent, so the form will not delete the
    // menu again. The form is active here, so only the missing menu can keep the count at 0.
    delete menu;
    press(edit, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(clicks, 0);
}

TEST(MenuItem, ClickRunsOnlyWhenEnabledAndUnknownKeysAreRefused) {
    ui::MenuItem item(QStringLiteral("&Sair"), QStringLiteral("Escape"), nullptr);
    int clicks = 0;
    item.onClick = [&] { ++clicks; };
    item.click();
    item.setEnabled(false);
    item.click();
    EXPECT_EQ(clicks, 1);
    // A key name that cannot be read raises an exception, so a misspelt shortcut does not silently
    // become an item without a key.
    EXPECT_THROW(item.setShortCut(QStringLiteral("Ctrl+Nada")), std::invalid_argument);
    EXPECT_TRUE(ui::MenuItem(QStringLiteral("-"), {}, nullptr).isSeparator());
}

} // namespace
