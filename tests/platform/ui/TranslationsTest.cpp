/*
 * Checks that switching the language on the dispatcher changes the caption, title and hint of a
 * form already open, with texts registered by object name in the order Portuguese, Spanish,
 * English.
 */
#include "platform/ui/Translations.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(Translations, SwitchingTheLanguageTranslatesOpenForms) {
    ui::LanguageDispatcher dispatcher;
    QDialog form;
    form.setObjectName("F_Teste");
    auto* button = new QPushButton(&form);
    button->setObjectName("B_Novo");
    auto* t = new ui::Translations(&form, &dispatcher);
    t->addCaption("F_Teste", {"Cadastro", "Registro", "Register"});
    t->addCaption("B_Novo", {"&Novo", "&Nuevo", "&New"});
    t->addHint("B_Novo", {"Cria um novo registro", "", "Creates a new record"});
    t->addString("IDS_0", {"Listagem ", "Listado ", "Report "});
    t->apply();
    EXPECT_EQ(button->text(), "&Novo");
    EXPECT_EQ(form.windowTitle(), "Cadastro");

    // Numbers start at 1, so 3 picks the third text. No second apply is needed after a switch.
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(button->text(), "&New");
    EXPECT_EQ(button->toolTip(), "Creates a new record");
    EXPECT_EQ(t->text("IDS_0"), "Report ");

    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(form.windowTitle(), "Registro");
    EXPECT_EQ(button->toolTip(), "Cria um novo registro") << "no Spanish hint: the Portuguese one";
    // An id that was never added returns the given default.
    EXPECT_EQ(t->text("IDS_9", "x"), "x");
}

} // namespace
