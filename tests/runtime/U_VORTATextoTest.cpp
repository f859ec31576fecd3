/*
 * Checks text helpers that switch marked SQL sections on and off, replace text, find the
 * workstation's name, check e-mail addresses and identifiers, and choose between two values. Most
 * checks are tables: a case struct pairs an input with the expected result, a parameterised
 * fixture runs one test body per case, and the instantiation below it supplies the rows. The SQL
 * checks load lines into a db::Query, let the helper edit it in place, then read back its lines or
 * its parameters. The station cases change the process environment, so their fixture saves the
 * variable before each case and puts it back afterwards.
 */
#include "platform/db/Error.h"
#include "platform/db/Identifier.h"
#include "runtime/U_VORTA.h"

#include <QSysInfo>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Gives GoogleTest a std::string, which it compares with plain literals and prints readably when a
// check fails.
std::string utf8(const QString& s) {
    return s.toStdString();
}

// Each literal becomes one SQL line and is decoded as UTF-8, so line boundaries in the tests are
// exactly the list's elements.
QStringList lines(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// --- AlternaSecoesSQL ----------------------------------------------------------

struct SectionCase {
    const char* what;
    QStringList sql;
    // Bare section names, without the comment marks or the (R), (I) and (F) suffixes.
    QStringList secoes;
    // True asks for the live form of the sections, false for the commented-out form.
    bool ativa;
    QStringList expected;
    // GoogleTest finds this by argument-dependent lookup and shows the label for a failing case
    // instead of a dump of the struct's bytes.
    friend std::ostream& operator<<(std::ostream& o, const SectionCase& c) { return o << c.what; }
};

class U_VORTATextoSecoes : public ::testing::TestWithParam<SectionCase> {};

TEST_P(U_VORTATextoSecoes, SwitchesTheNamedSections) {
    db::Query q;
    q.sql().setLines(GetParam().sql);

    AlternaSecoesSQL(q, GetParam().secoes, GetParam().ativa);

    // The whole list is compared, so a change to a line outside the section, or a different split
    // into lines, fails too.
    EXPECT_EQ(q.sql().lines(), GetParam().expected);
}

const QStringList inativa = lines({"SELECT * FROM t", "WHERE 1 = 1", "/*UF(R)", "AND uf = ::uf", "UF(R)*/"});
// Active form of the same section: each marker is a complete comment of its own, so the condition
// between them is live SQL and its colon is single again.
const QStringList ativa = lines({"SELECT * FROM t", "WHERE 1 = 1", "/*UF(I)*/", "AND uf = :uf", "/*UF(F)*/"});

INSTANTIATE_TEST_SUITE_P(
    Casos, U_VORTATextoSecoes,
    ::testing::Values(
        SectionCase{"activate", inativa, {"UF"}, true, ativa},
        SectionCase{"deactivate", ativa, {"UF"}, false, inativa},
        SectionCase{"already active", ativa, {"UF"}, true, ativa},
        SectionCase{"already inactive", inativa, {"UF"}, false, inativa},
        SectionCase{"name that does not occur", inativa, {"CIDADE"}, true, inativa},
        SectionCase{"every section of the name and every name",
                    lines({"/*A(R) x = ::x A(R)*/ /*B(R) y = ::y B(R)*/ /*A(R) z = '1::2' A(R)*/"}),
                    {"A", "B"},
                    true,
                    lines({"/*A(I)*/ x = :x /*A(F)*/ /*B(I)*/ y = :y /*B(F)*/ /*A(I)*/ z = '1:2' /*A(F)*/"})},
        SectionCase{"deactivating doubles every colon, doubled ones too",
                    lines({"/*A(I)*/ CAST(x AS t) || '12::30' /*A(F)*/"}),
                    {"A"},
                    false,
                    lines({"/*A(R) CAST(x AS t) || '12::::30' A(R)*/"})},
        SectionCase{"reversed markers are left alone",
                    lines({"UF(R)*/ AND uf = ::uf /*UF(R)"}),
                    {"UF"},
                    true,
                    lines({"UF(R)*/ AND uf = ::uf /*UF(R)"})},
        SectionCase{"a stray closing marker before a section",
                    lines({"/*UF(F)*/ a = :a /*UF(I)*/ b = :b /*UF(F)*/"}),
                    {"UF"},
                    false,
                    lines({"/*UF(F)*/ a = :a /*UF(R) b = ::b UF(R)*/"})},
        SectionCase{"opening without closing",
                    lines({"/*UF(R) AND uf = ::uf"}),
                    {"UF"},
                    true,
                    lines({"/*UF(R) AND uf = ::uf"})}));

// Ties the text form to its effect on parameters: the query's parameter list must follow each edit
// of the SQL. The parameter is looked up again after each switch, and the round trip must give
// back the starting lines exactly.
TEST(U_VORTATextoSecoesIdaVolta, AParameterIsLiveOnlyWhileItsSectionIsActive) {
    db::Query q;
    q.sql().setLines(inativa);
    EXPECT_EQ(q.params().find(u"uf"), nullptr);

    AlternaSecoesSQL(q, {"UF"}, true);
    ASSERT_NE(q.params().find(u"uf"), nullptr);

    AlternaSecoesSQL(q, {"UF"}, false);
    EXPECT_EQ(q.params().find(u"uf"), nullptr);
    EXPECT_EQ(q.sql().lines(), inativa);
}

// --- SubstituiTexto ---------------------------------------------------------------

struct ReplaceCase {
    const char* texto;
    const char* antigo;
    const char* novo;
    const char* expected;
    friend std::ostream& operator<<(std::ostream& o, const ReplaceCase& c) {
        return o << '"' << c.texto << "\" \"" << c.antigo << "\" -> \"" << c.novo << '"';
    }
};

class U_VORTATextoSubstitui : public ::testing::TestWithParam<ReplaceCase> {};

// "aaa" with "aa" replaced by "b" gives "ba": the match at index 0 uses up two characters and the
// search resumes at the third, where one "a" is too short to match.
TEST_P(U_VORTATextoSubstitui, ReplacesLeftToRightWithoutOverlap) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(utf8(SubstituiTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.antigo),
                                  QString::fromUtf8(c.novo))),
              c.expected);
}

// Inserted text is not searched again, or "." to ".." would never end. Matching is case-sensitive,
// and an empty search text leaves the input as it is.
INSTANTIATE_TEST_SUITE_P(Casos, U_VORTATextoSubstitui,
                         ::testing::Values(ReplaceCase{"aaa", "aa", "b", "ba"},
                                           ReplaceCase{"a.b.c", ".", "..", "a..b..c"},
                                           ReplaceCase{"ABC abc", "b", "x", "ABC axc"},
                                           ReplaceCase{"abc", "", "x", "abc"}, ReplaceCase{"", "a", "b", ""},
                                           ReplaceCase{"ação", "ç", "c", "acão"}));

// "WHERE" ends one line and "a" starts the next, so "WHERE a" would match only if the lines were
// joined with a blank. The second call also shows that parameter names are ordinary text here:
// ":a" turns into ":x", and the query then knows a parameter x.
TEST(U_VORTATextoSubstituiSQL, ReplacesWithinEachLineOnly) {
    db::Query q;
    q.sql().setLines(lines({"SELECT a FROM t WHERE", "a = :a"}));

    SubstituiTextoSQL(q, "WHERE a", "WHERE b");
    EXPECT_EQ(q.sql().lines(), lines({"SELECT a FROM t WHERE", "a = :a"}));

    SubstituiTextoSQL(q, "a", "x");
    EXPECT_EQ(q.sql().lines(), lines({"SELECT x FROM t WHERE", "x = :x"}));
    EXPECT_NE(q.params().find(u"x"), nullptr);
}

// --- NomeEstacao ------------------------------------------------------------------

struct StationCase {
    std::optional<const char*> clientName; // unset when empty
    const char* expected;                  // null: the computer's name
    friend std::ostream& operator<<(std::ostream& o, const StationCase& c) {
        return o << (c.clientName ? '"' + std::string(*c.clientName) + '"' : std::string("(unset)"));
    }
};

class U_VORTATextoEstacao : public ::testing::TestWithParam<StationCase> {
protected:
    void SetUp() override {
        // An empty optional records that the variable was not set, which qgetenv alone can't tell
        // from a variable set to an empty value.
        saved_ =
            qEnvironmentVariableIsSet("ClientName") ? std::optional(qgetenv("ClientName")) : std::nullopt;
    }
    // Runs even when the test body fails, so one case's ClientName doesn't leak into later tests.
    void TearDown() override {
        if (saved_)
            qputenv("ClientName", *saved_);
        else
            qunsetenv("ClientName");
    }

private:
    std::optional<QByteArray> saved_;
};

TEST_P(U_VORTATextoEstacao, TheClientsNameOrTheComputers) {
    if (GetParam().clientName)
        qputenv("ClientName", *GetParam().clientName);
    else
        qunsetenv("ClientName");
    // The fallback is worked out from the machine running the test, cut to 15 characters and in
    // upper case, so the cases hold on any host.
    const QString computador = QSysInfo::machineHostName().left(15).toUpper();

    // The null check must come first, because building a std::string from a null pointer is
    // undefined behaviour.
    EXPECT_EQ(utf8(NomeEstacao()), GetParam().expected ? GetParam().expected : utf8(computador));
}

// Length is judged without the outer blanks: "  ab  " has six characters but falls back, while
// "abcd" is just long enough. An accepted name keeps its blanks, as " TERM01 " shows, and isn't
// cut to 15 as the computer's name is: the balance station's name has 18. The "\xC3\xBF" literal
// is split because a hex escape would otherwise swallow the digits "01" after it.
INSTANTIATE_TEST_SUITE_P(Casos, U_VORTATextoEstacao,
                         ::testing::Values(StationCase{std::nullopt, nullptr}, StationCase{"", nullptr},
                                           StationCase{"   ", nullptr}, StationCase{"Console", nullptr},
                                           StationCase{"MS Sans Serif", nullptr}, StationCase{"abc", nullptr},
                                           StationCase{"  ab  ", nullptr}, StationCase{"pc?01", nullptr},
                                           StationCase{"pc\xC3\xBF"
                                                       "01",
                                                       nullptr},
                                           StationCase{"abcd", "ABCD"},
                                           StationCase{"estacao-balanca-07", "ESTACAO-BALANCA-07"},
                                           StationCase{" term01 ", " TERM01 "}));

// --- E-mail -----------------------------------------------------------------------

struct EmailCase {
    const char* email;
    bool valid;
    friend std::ostream& operator<<(std::ostream& o, const EmailCase& c) {
        return o << '"' << c.email << '"';
    }
};

class U_VORTATextoEmail : public ::testing::TestWithParam<EmailCase> {};

TEST_P(U_VORTATextoEmail, ChecksTheAddress) {
    EXPECT_EQ(ValidaEmail(QString::fromUtf8(GetParam().email)), GetParam().valid);
}

// An empty or all-blank address passes, so a caller that needs one must check for that itself.
// Blanks around a real address are not trimmed away and make it invalid. The domain needs five
// characters: "a.bcd" has five and passes, "a.cd" has four and fails.
INSTANTIATE_TEST_SUITE_P(
    Casos, U_VORTATextoEmail,
    ::testing::Values(EmailCase{"", true}, EmailCase{"   ", true},
                      EmailCase{"compras.gado@frigovale.example.com.br", true},
                      EmailCase{"a_b-c@ab.cd", true},
                      EmailCase{"joao@abcd.c", false},         // first dot one character before the end
                      EmailCase{"joao@a.bcd", true},           // two and more after the first dot
                      EmailCase{"joao@a.cd", false},           // domain shorter than five
                      EmailCase{"joao@abcde", false},          // no dot
                      EmailCase{"@frigovale.com", false},      // no local part
                      EmailCase{"joao.frigovale.com", false},  // no "@"
                      EmailCase{"jo ao@frigovale.com", false}, // a blank
                      EmailCase{" joao@frigovale.com", false}, EmailCase{"joao@frigo@vale.com", false},
                      EmailCase{"joão@frigovale.com", false}, EmailCase{"joao+x@frigovale.com", false}));

struct CharactersCase {
    const char* texto;
    bool valid;
    friend std::ostream& operator<<(std::ostream& o, const CharactersCase& c) {
        return o << '"' << c.texto << '"';
    }
};

class U_VORTATextoCaracteres : public ::testing::TestWithParam<CharactersCase> {};

TEST_P(U_VORTATextoCaracteres, OnlyLettersDigitsDashDotUnderscore) {
    EXPECT_EQ(CaracteresValidosEmail(QString::fromUtf8(GetParam().texto)), GetParam().valid);
}

// "@" is refused, so this suits the parts of an address and not a whole one. Letters and digits
// mean ASCII only; a Unicode-aware test would let "é" and the Arabic-Indic digit through.
INSTANTIATE_TEST_SUITE_P(Casos, U_VORTATextoCaracteres,
                         ::testing::Values(CharactersCase{"", true}, CharactersCase{"AZaz09-._", true},
                                           CharactersCase{"a@b", false}, CharactersCase{"a b", false},
                                           CharactersCase{"é", false},
                                           CharactersCase{"\xD9\xA1", false})); // an Arabic-Indic digit

// --- IIf --------------------------------------------------------------------------

struct ChoiceCase {
    const char* what;
    db::Value condicao;
    bool first;
    friend std::ostream& operator<<(std::ostream& o, const ChoiceCase& c) { return o << c.what; }
};

class U_VORTATextoIIf : public ::testing::TestWithParam<ChoiceCase> {};

// The two candidates differ in type as well as content, a decimal and a text, so a wrong pick
// can't compare equal.
TEST_P(U_VORTATextoIIf, ChoosesByTheConditionAsABoolean) {
    const db::Value a = db::Decimal::parse(u"1.50");
    const db::Value b = QStringLiteral("b");
    EXPECT_TRUE(IIf(GetParam().condicao, a, b) == (GetParam().first ? a : b));
}

// A null condition picks the second value instead of failing. 0.5 counts as true, so the condition
// must not be truncated to an integer first.
INSTANTIATE_TEST_SUITE_P(Casos, U_VORTATextoIIf,
                         ::testing::Values(ChoiceCase{"1", 1, true}, ChoiceCase{"-2", -2, true},
                                           ChoiceCase{"0", 0, false}, ChoiceCase{"null", db::Value(), false},
                                           ChoiceCase{"0.5", 0.5, true}, ChoiceCase{"\"True\"", "True", true},
                                           ChoiceCase{"\"F\"", "F", false}));

// Text that can't be read as a boolean throws and doesn't quietly count as false, unlike null.
TEST(U_VORTATextoIIfErro, AConditionThatIsNoBooleanFails) {
    EXPECT_THROW(IIf("talvez", 1, 2), db::ConversionError);
}

// --- Identifiers ------------------------------------------------------------------

struct IdentifierCase {
    const char* text;
    bool valid;
    friend std::ostream& operator<<(std::ostream& o, const IdentifierCase& c) {
        return o << '"' << c.text << '"';
    }
};

class U_VORTATextoIdentificador : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(U_VORTATextoIdentificador, NamesWithAtMostOneSchema) {
    EXPECT_EQ(db::isIdentifier(QString::fromUtf8(GetParam().text)), GetParam().valid);
}

// Both parts of "schema.name" follow the same rule: a letter or underscore first, with digits and
// "$" allowed only later. So "a.b$" passes and "a.$b" fails. An empty part, a second dot, a blank,
// a quote or an accented letter makes the whole text invalid.
INSTANTIATE_TEST_SUITE_P(
    Casos, U_VORTATextoIdentificador,
    ::testing::Values(IdentifierCase{"empresa", true}, IdentifierCase{"VORTA_FIS.EMPRESA", true},
                      IdentifierCase{"_x1", true}, IdentifierCase{"v$sessao", true},
                      IdentifierCase{"a.b$", true}, IdentifierCase{"", false}, IdentifierCase{"1abc", false},
                      IdentifierCase{"$1", false}, IdentifierCase{"a.$b", false},
                      IdentifierCase{"a.b.c", false}, IdentifierCase{".a", false},
                      IdentifierCase{"a.", false}, IdentifierCase{"a b", false}, IdentifierCase{" a", false},
                      IdentifierCase{"\"a\"", false}, IdentifierCase{"a--", false},
                      IdentifierCase{"a/**/", false}, IdentifierCase{"empresa; drop table x", false},
                      IdentifierCase{"razão", false}, IdentifierCase{"a(1)", false}));

// Uses try and catch because the message itself is checked, which EXPECT_THROW doesn't offer. FAIL
// covers the case where nothing is thrown; without it the test would pass silently.
TEST(U_VORTATextoIdentificadorErro, TheErrorNamesTheArgumentAndTheText) {
    try {
        db::requireIdentifier(u"empresa; drop table x", "Tabela");
        FAIL() << "no error";
    } catch (const db::Error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Tabela"), std::string::npos) << message;
        EXPECT_NE(message.find("empresa; drop table x"), std::string::npos) << message;
    }
    EXPECT_NO_THROW(db::requireIdentifier(u"vorta.config_vorta", "Tabela"));
}

} // namespace
