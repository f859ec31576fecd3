#include "platform/ui/FormPointer.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>

namespace {

ui::FormPointer<QDialog> F_Teste;

// Nothing to run at the library's unload: the variable outlives every order
// of static destruction.
static_assert(std::is_trivially_destructible_v<ui::FormPointer<QDialog>>);

TEST(FormPointer, IsNullOnceTheFormDiesWhoeverDeletesIt) {
    // The caller deletes it.
    F_Teste = new QDialog;
    ASSERT_NE(F_Teste, nullptr);
    delete F_Teste.data();
    EXPECT_EQ(F_Teste, nullptr);

    // Its owner does.
    auto owner = std::make_unique<QWidget>();
    F_Teste = new QDialog(owner.get());
    owner.reset();
    EXPECT_EQ(F_Teste, nullptr);

    // A form replaced in the variable no longer clears it when it dies.
    auto* first = new QDialog;
    F_Teste = first;
    auto* second = new QDialog;
    F_Teste = second;
    delete first;
    EXPECT_EQ(F_Teste.data(), second);
    F_Teste->setObjectName("F_Teste");
    delete second;
    EXPECT_EQ(F_Teste, nullptr);
}

} // namespace
