/*
 * Checks that input beyond a column's limits is refused with a message and kept out of the field,
 * whether it is typed, pasted, checked by a save or set through a grid cell. The fixture opens an
 * in-memory query of one row, binds a control to each of its four fields and adds an unbound one
 * to take the focus, because leaving a control is what makes it check its text. Messages land in
 * the scripted dialogs, where tests count and read them. Separate tests cover the plain functions
 * below the controls: decoding limits from a type modifier, quoting the input and wording the
 * message.
 */
#include "platform/db/FieldLimits.h"
#include "ControlTestSupport.h"
#include "platform/db/Error.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataTable.h"
#include "platform/ui/FieldFit.h"

#include <QClipboard>
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using controltest::addRow;
using controltest::Form;
using controltest::press;
using controltest::type;
using db::DataType;

// A row whose fields carry their columns' limits, as an order's would: a
// currency code of numeric(4), an average weight of numeric(12, 3), a name
// of varchar(10) and a note of varchar(60).
class LimitedForm : public ::testing::Test {
protected:
    // The fields are defined before open and labelled after it. Messages name a field by its
    // label, so a refusal on PESO speaks of Média de Peso. The row is added before the source gets
    // the query, and the form is shown last, with its controls already bound.
    LimitedForm() {
        orders = std::make_unique<db::Query>();
        orders->setInMemory(true);
        orders->setCachedUpdates(true);
        orders->addFieldDef(QStringLiteral("MOEDA"), DataType::Decimal, {.precision = 4});
        orders->addFieldDef(QStringLiteral("PESO"), DataType::Decimal, {.precision = 12, .scale = 3});
        orders->addFieldDef(QStringLiteral("NOME"), DataType::Text, {.length = 10});
        orders->addFieldDef(QStringLiteral("OBS"), DataType::Text, {.length = 60});
        orders->open();
        orders->fieldOptions(u"MOEDA").displayLabel = QStringLiteral("Moeda");
        orders->fieldOptions(u"PESO").displayLabel = QStringLiteral("Média de Peso");
        orders->fieldOptions(u"NOME").displayLabel = QStringLiteral("Nome");
        orders->fieldOptions(u"OBS").displayLabel = QStringLiteral("Observação");
        addRow(*orders, {1, db::Decimal::parse(u"450.5"), "ANA", "CURTA"});
        orders->first();
        source.setDataSet(orders.get());
        moeda = bind(new ui::DBEdit, "MOEDA");
        peso = bind(new ui::CxDBCalcEdit, "PESO");
        nome = bind(new ui::DBEdit, "NOME");
        obs = bind(new ui::DBMemo, "OBS");
        // Bound to no field: it only takes the focus away from the control under test.
        outro = form.add(new ui::DBEdit);
        form.showActive();
    }

    template <class Control> Control* bind(Control* control, const char* field) {
        return controltest::bound(form, source, control, field);
    }
    // The whole row as one text, its fields joined by bars, so that comparing it before and after
    // shows a change in any field.
    std::string gravado() {
        QStringList values;
        for (int c = 0; c < orders->fieldCount(); ++c)
            values << orders->fieldAt(c).asText();
        return values.join(u'|').toStdString();
    }

    // Members are destroyed from the last to the first: the form goes before the source, and the
    // source before the query it points to. The scripted dialogs are made first and go last, so
    // they cover the others' whole life.
    fixtures::SeamGuard dialogs;
    std::unique_ptr<db::Query> orders;
    db::DataSource source;
    Form form;
    ui::DBEdit* moeda;
    ui::CxDBCalcEdit* peso;
    ui::DBEdit* nome;
    ui::DBMemo* obs;
    ui::DBEdit* outro;
};

// Letters, not digits: a to z over and over. Index 39 gives 39 % 26 = 13, an n, which is the last
// letter left when a message quotes the first forty characters.
QString digits200() {
    QString s;
    for (int i = 0; i < 200; ++i)
        s += QChar(u'a' + i % 26);
    return s;
}

// What the user does to a control: types or pastes a text over its value.
struct Hostile {
    const char* name;
    const char* control; // moeda, peso, nome, obs
    bool paste;
    QString text;
    // The message; empty when the value fits and is stored.
    const char* message;
    // Read only when the message is empty; the refused cases leave it blank.
    const char* stored; // the field afterwards, when it fits
};
// GoogleTest prints a parameter through this operator, so a failing case shows its name and not
// the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Hostile& c) {
    return os << c.name;
}

class HostileInput : public LimitedForm, public ::testing::WithParamInterface<Hostile> {
protected:
    // The casts give the branches of the conditional one common type. A name other than the first
    // three yields the memo, so a misspelt one does too.
    QWidget* control(const char* name) {
        const std::string n = name;
        return n == "moeda"  ? static_cast<QWidget*>(moeda)
               : n == "peso" ? static_cast<QWidget*>(peso)
               : n == "nome" ? static_cast<QWidget*>(nome)
                             : static_cast<QWidget*>(obs);
    }
};

// Each case replaces the control's value, moves the focus away and then takes one of three ways:
// the value fits and is stored, a paste is refused on the spot, or the check on leaving refuses it
// and holds the focus.
TEST_P(HostileInput, IsRefusedAtTheFieldNamingItAndItsLimitOrStoredWhole) {
    const Hostile& c = GetParam();
    const std::string antes = gravado();
    QWidget* w = control(c.control);
    w->setFocus();
    // Selecting everything makes the input replace the old value instead of adding to it. A
    // control that is no QLineEdit is cast to QPlainTextEdit without a check, so another kind of
    // control needs its own branch here and below.
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->selectAll();
    else
        static_cast<QPlainTextEdit*>(w)->selectAll();
    if (c.paste) {
        QApplication::clipboard()->setText(c.text);
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->paste();
        else
            static_cast<QPlainTextEdit*>(w)->paste();
        // Lets whatever the paste has queued run before the focus moves.
        QCoreApplication::processEvents();
    } else {
        type(c.text);
    }
    outro->setFocus();
    QCoreApplication::processEvents();
    if (*c.message == '\0') {
        EXPECT_EQ(dialogs.seam->messageTexts(), std::vector<QString>{});
        EXPECT_TRUE(outro->hasFocus());
        // The control's name in capitals is its field's name: peso becomes PESO.
        EXPECT_EQ(orders->field(QString::fromLatin1(c.control).toUpper()).asText(),
                  QString::fromUtf8(c.stored));
        return;
    }
    ASSERT_EQ(dialogs.seam->messages().size(), 1U);
    EXPECT_EQ(dialogs.seam->messages()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(gravado(), antes) << "nothing of it reached the field";
    // A paste refused whole left nothing to judge; anything else keeps the
    // focus until it is corrected.
    if (QString::fromUtf8(c.message).startsWith(u"O campo"))
        return;
    EXPECT_TRUE(w->hasFocus()) << "the focus stays on the field";
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->selectAll();
    else
        static_cast<QPlainTextEdit*>(w)->selectAll();
    // A single 1 fits all four columns, as a number or as text, so the focus can now leave and the
    // count of messages stays at one.
    type(QStringLiteral("1"));
    outro->setFocus();
    EXPECT_TRUE(outro->hasFocus());
    EXPECT_EQ(dialogs.seam->messages().size(), 1U);
}

// Must stay above the cases that use it: objects of one source file are initialised in the order
// of their definitions.
const QString Longo = digits200();

// Numeric(12, 3) leaves 12 - 3 = 9 whole digits, so the ten of -1234567890 are refused, as are the
// five decimals of 1,23456. Numeric(4) has no decimals, which refuses 12,5 although it has only
// three digits. Text is counted in characters, not UTF-16 units: the ox, a space, D'Ávila and the
// quote make exactly 10, though the ox takes two units, and one more x makes 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInput,
    ::testing::Values(
        Hostile{
            "FifteenDigitCode", "moeda", false, QStringLiteral("123456789012345"),
            "Valor numérico fora do limite permitido para o campo \"Moeda\": \"123456789012345\". Limite: 4 "
            "dígitos inteiros.",
            ""},
        Hostile{"DecimalsInACode", "moeda", false, QStringLiteral("12,5"),
                "Valor numérico fora do limite permitido para o campo \"Moeda\": \"12,5\". Limite: 4 dígitos "
                "inteiros.",
                ""},
        Hostile{
            "TooManyDecimals", "peso", false, QStringLiteral("1,23456"),
            "Valor numérico fora do limite permitido para o campo \"Média de Peso\": \"1,23456\". Limite: 9 "
            "dígitos inteiros e 3 decimais.",
            ""},
        Hostile{"TooManyWholeDigits", "peso", false, QStringLiteral("-1234567890"),
                "Valor numérico fora do limite permitido para o campo \"Média de Peso\": \"-1234567890\". "
                "Limite: 9 dígitos inteiros e 3 decimais.",
                ""},
        Hostile{"GroupedDigitsThatFit", "peso", false, QStringLiteral("123.456.789,1230"), "",
                "123456789.1230"},
        Hostile{"TooLongText", "nome", false, QStringLiteral("ABCDEFGHIJK"),
                "Texto maior que o tamanho permitido para o campo \"Nome\" (máximo de 10 caracteres): "
                "\"ABCDEFGHIJK\".",
                ""},
        Hostile{"EmojiAndQuotesThatFit", "nome", true, QStringLiteral("🐂 D'Ávila\""), "", "🐂 D'Ávila\""},
        Hostile{"EmojiOneCharacterTooMany", "nome", true, QStringLiteral("🐂 D'Ávila\"x"),
                "Texto maior que o tamanho permitido para o campo \"Nome\" (máximo de 10 caracteres): \"🐂 "
                "D'Ávila\"x\".",
                ""},
        Hostile{"PastedLettersInACode", "moeda", true, QStringLiteral("12abc"),
                "O campo \"Moeda\" aceita somente números: \"12abc\".", ""},
        Hostile{"PastedCurrencyInAWeight", "peso", true, QStringLiteral("R$ 1.500,00"),
                "O campo \"Média de Peso\" aceita somente números: \"R$ 1.500,00\".", ""},
        // A sign is taken once, in front: the other keys of a number go in.
        Hostile{"TypedSignsAfterTheFirstAreNotTaken", "peso", false, QStringLiteral("--1-2,5-"), "", "-12.5"},
        Hostile{"PastedSignsTwice", "moeda", true, QStringLiteral("---5"),
                "O campo \"Moeda\" aceita somente números: \"---5\".", ""},
        Hostile{"PastedSignBehindTheDigits", "peso", true, QStringLiteral("1.500,00-"),
                "O campo \"Média de Peso\" aceita somente números: \"1.500,00-\".", ""},
        Hostile{"PastedTwoHundredCharactersQuotedAtForty", "obs", true, Longo,
                "Texto maior que o tamanho permitido para o campo \"Observação\" (máximo de 60 caracteres): "
                "\"abcdefghijklmnopqrstuvwxyzabcdefghijklmn…\".",
                ""},
        Hostile{"PastedTwoHundredDigitsInACode", "moeda", true, QString(200, u'9'),
                "Valor numérico fora do limite permitido para o campo \"Moeda\": "
                "\"9999999999999999999999999999999999999999…\". Limite: 4 dígitos inteiros.",
                ""}),
    controltest::caseName);

TEST_F(LimitedForm, ASaveRunsTheSameCheckAndKeepsTheFocusOnTheField) {
    moeda->setFocus();
    moeda->selectAll();
    type(QStringLiteral("99999"));
    // Runs the check of leaving the control without moving the focus. A refusal shows its message
    // and then throws Abort, which stops the save that called it.
    EXPECT_THROW(ui::runExit(moeda), db::Abort);
    ASSERT_EQ(dialogs.seam->messages().size(), 1U);
    EXPECT_TRUE(dialogs.seam->messages()[0].text.contains(u"\"Moeda\""));
    EXPECT_TRUE(moeda->hasFocus());
    EXPECT_EQ(moeda->text(), "99999") << "what was typed stays to be corrected";
    // The refused text is still in the control, so a post runs into it as well and the field keeps
    // its 1.
    EXPECT_THROW(orders->post(), db::Abort) << "nor does a post take it";
    EXPECT_EQ(orders->field(u"MOEDA").asInteger(), 1);
}

TEST(FieldLimits, ComeFromTheColumnsTypeModifier) {
    // numeric(6) and numeric(12, 3) as the server describes them.
    EXPECT_EQ(db::limitsOf(1700, (6 << 16) + 4), (db::FieldLimits{.precision = 6}));
    // The precision sits above bit 16, the scale below it, and 4 is added to the whole: 12 * 65536
    // + 3 + 4 = 786439 gives back 12 and 3.
    EXPECT_EQ(db::limitsOf(1700, (12 << 16 | 3) + 4), (db::FieldLimits{.precision = 12, .scale = 3}));
    // The same 4 is added to a length, so 64 means 60 characters and the 5 of the next line means
    // 1.
    EXPECT_EQ(db::limitsOf(1043, 64), (db::FieldLimits{.length = 60}));
    EXPECT_EQ(db::limitsOf(1042, 5), (db::FieldLimits{.length = 1, .padded = true}));
    // Zero is a limit of its own, no decimals of a second, while -1 means that the column sets
    // none.
    EXPECT_EQ(db::limitsOf(1114, 0), (db::FieldLimits{.timeDecimals = 0}));
    EXPECT_EQ(db::limitsOf(1114, -1), db::FieldLimits{}) << "timestamp";
    EXPECT_EQ(db::limitsOf(1700, -1), db::FieldLimits{}) << "plain numeric";
    EXPECT_EQ(db::limitsOf(25, -1), db::FieldLimits{}) << "text";
}

TEST(FieldLimits, QuoteAtMostFortyCharactersAndKeepAnEmojiWhole) {
    EXPECT_EQ(ui::quotedInput(QStringLiteral("curto")), "\"curto\"");
    EXPECT_EQ(ui::quotedInput(QString(40, u'x')), "\"" + QString(40, u'x') + "\"");
    // These are 41 characters, so the cut falls after the fortieth, the first ox. Cutting at 40
    // UTF-16 units would split its pair in half.
    EXPECT_EQ(ui::quotedInput(QString(39, u'x') + QStringLiteral("🐂🐂")),
              "\"" + QString(39, u'x') + QStringLiteral("🐂…\""));
    // A line break turns into a space, which keeps the quoted text on one line of the message.
    EXPECT_EQ(ui::quotedInput(QStringLiteral("a\nb")), "\"a b\"");
}

TEST(FieldLimits, SingularLimitsReadAsPortuguese) {
    // With a precision of 1 and no scale the limit is one whole digit, so 12 is over it, and the
    // wording drops both the plural and the part about decimals.
    EXPECT_EQ(
        ui::limitMessage(QStringLiteral("Rastreado"), {.precision = 1}, db::Value(12), QStringLiteral("12")),
        QStringLiteral(
            "Valor numérico fora do limite permitido para o campo \"Rastreado\": \"12\". Limite: 1 "
            "dígito inteiro."));
    EXPECT_EQ(ui::limitMessage(QStringLiteral("Tipo"), {.length = 1}, db::Value("AB"), QStringLiteral("AB")),
              QStringLiteral("Texto maior que o tamanho permitido para o campo \"Tipo\" (máximo de 1 "
                             "caractere): \"AB\"."));
    // A null has no length to exceed, so there is no message and the result tests as false.
    EXPECT_FALSE(ui::limitMessage(QStringLiteral("Tipo"), {.length = 1}, db::Value(), QString()));
}

// A grid over the same row: a cell takes the same limits, named by its
// column's title, and a number cell lets no letter in.
TEST_F(LimitedForm, AGridCellIsRefusedByItsColumnsTitle) {
    auto* grid = form.add(new ui::DataTable);
    grid->setDataSource(&source);
    grid->setReadOnly(false);
    ui::DataSetModel& model = grid->dataModel();
    // Column 0 is MOEDA, the first field defined.
    const QModelIndex cell = model.index(0, 0);
    // A cell is checked as it is written, with no focus to leave: six digits against four are
    // refused at once and the field keeps its 1.
    EXPECT_FALSE(model.setData(cell, QStringLiteral("123456"), Qt::EditRole));
    ASSERT_EQ(dialogs.seam->messages().size(), 1U);
    EXPECT_EQ(dialogs.seam->messages()[0].text,
              "Valor numérico fora do limite permitido para o campo \"Moeda\": \"123456\". Limite: 4 dígitos "
              "inteiros.");
    EXPECT_EQ(orders->field(u"MOEDA").asInteger(), 1);
    // Four digits are the most the column takes, and the refusal before does not stand in the way
    // of a good value.
    EXPECT_TRUE(model.setData(cell, QStringLiteral("1234"), Qt::EditRole));
    EXPECT_EQ(orders->field(u"MOEDA").asInteger(), 1234);
}

} // namespace
