/*
 * Checks that button captions follow the active language, both in the framework's message boxes
 * and in Qt's own button boxes. Each test activates a language through a local dispatcher, whose
 * destruction puts the former state back, so no test leaks its language into the next. The last
 * one looks at that release itself, the default locale included.
 */
#include "platform/ui/InterfaceLanguage.h"
#include "fixtures/Screenshot.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// In a fixed order: the box lays its buttons out by the platform's rules.
QStringList buttonTexts(QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* b : box.buttons())
        texts << b->text();
    texts.sort();
    return texts;
}

// One language with the captions expected in it. The framework's captions carry an ampersand for
// the shortcut; Qt's translated Cancel has none.
struct LanguageCase {
    int language;
    QStringList question; // sorted
    QString ok;
    QString qtCancel; // Qt's own button boxes, through Qt's translations
};

class MessageButtons : public ::testing::TestWithParam<LanguageCase> {};

// The standard buttons of the framework's messages and of Qt's own dialogs
// speak the library's language, not Qt's English.
TEST_P(MessageButtons, SpeakTheLibrarysLanguage) {
    const LanguageCase& c = GetParam();
    ui::LanguageDispatcher dispatcher;
    dispatcher.setActiveLanguage(c.language);

    auto question = ui::createMessageBox({QStringLiteral("Deseja gravar o registro?"),
                                          ui::MsgType::Confirmation,
                                          ui::Yes | ui::No | ui::Cancel,
                                          {}});
    EXPECT_EQ(buttonTexts(*question), c.question);
    auto notice =
        ui::createMessageBox({QStringLiteral("Registro gravado."), ui::MsgType::Information, ui::Ok, {}});
    EXPECT_EQ(buttonTexts(*notice), QStringList{c.ok});

    // Created after the language is set, because a button box takes its captions when it makes its
    // buttons.
    QDialogButtonBox qtBox(QDialogButtonBox::Cancel);
    EXPECT_EQ(qtBox.button(QDialogButtonBox::Cancel)->text(), c.qtCancel);

    EXPECT_TRUE(fixtures::screenshot(*question, QStringLiteral("mensagem-idioma-%1").arg(c.language)));
}

// The language number names the case, so the Spanish one ends in /2.
INSTANTIATE_TEST_SUITE_P(Languages, MessageButtons,
                         ::testing::Values(LanguageCase{1, {"&Cancelar", "&Não", "&Sim"}, "OK", "Cancelar"},
                                           LanguageCase{2, {"&Cancelar", "&No", "&Sí"}, "OK", "Cancelar"},
                                           LanguageCase{3, {"&Cancel", "&No", "&Yes"}, "OK", "Cancel"}),
                         [](const auto& c) { return std::to_string(c.param.language); });

TEST(InterfaceLanguage, ReleasingItTakesQtsTranslationsOffAndSpeaksPortugueseAgain) {
    // Read before a dispatcher exists, to be compared once it is gone. If the host already used
    // pt_BR, the comparison would prove nothing.
    const QLocale host = QLocale();
    ASSERT_NE(host.name(), "pt_BR") << "the host's own locale, here C";
    {
        // The inner block ends the dispatcher's life before the checks that follow it.
        ui::LanguageDispatcher dispatcher;
        dispatcher.setActiveLanguage(2);
        EXPECT_EQ(ui::buttonCaption(ui::Yes), "&Sí");
        EXPECT_EQ(QLocale().name(), "pt_BR") << "Brazilian formats whatever the language";
        EXPECT_EQ(QLocale().toString(1.5), "1,5");
    }
    EXPECT_EQ(QLocale(), host) << "the host's default locale given back";
    EXPECT_EQ(ui::interfaceLanguage(), 1);
    EXPECT_EQ(ui::buttonCaption(ui::Yes), "&Sim");
    QDialogButtonBox qtBox(QDialogButtonBox::Cancel);
    // The framework falls back to Portuguese, but Qt without its translations falls back to its
    // built-in English.
    EXPECT_EQ(qtBox.button(QDialogButtonBox::Cancel)->text(), "Cancel");
}

} // namespace
