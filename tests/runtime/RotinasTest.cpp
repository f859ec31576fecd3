/*
 * Runs text, layout and check-digit routines against tables of cases: a struct pairs an input with
 * its expected answer, and a parameterised test compares the two. The bar code and payment line
 * tables start from correct constants and replace single characters, so a failing case points at
 * one position. For those two checks a wrong length answers false, while a non-digit in a text of
 * full length raises db::ConversionError. The CPF and CNPJ checks answer false for both.
 */
#include "runtime/Rotinas.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// Compared as UTF-8 so that a failure prints readable text.
std::string utf8(const QString& s) {
    return s.toStdString();
}

// The text with the character at a position counted from 1 replaced.
QString with(QString text, qsizetype position, QChar c) {
    // The text is this function's own copy, so the shared constants keep their value. The position
    // must lie from 1 to the length.
    text[position - 1] = c;
    return text;
}

struct DigitsCase {
    const char* text;
    const char* expected;
    // GoogleTest prints a case through this operator; without it a failure would show the struct
    // as raw bytes.
    friend std::ostream& operator<<(std::ostream& o, const DigitsCase& c) {
        return o << '"' << c.text << "\" -> \"" << c.expected << '"';
    }
};

class RotinasSomenteNumeros : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(RotinasSomenteNumeros, KeepsOnlyTheDigitsInOrder) {
    EXPECT_EQ(utf8(SomenteNumeros(QString::fromUtf8(GetParam().text))), GetParam().expected);
}

// Text without digits and empty text give the same empty answer, so a caller cannot tell them
// apart.
INSTANTIATE_TEST_SUITE_P(Rotinas, RotinasSomenteNumeros,
                         ::testing::Values(DigitsCase{"12.345.678/0001-95", "12345678000195"},
                                           DigitsCase{" 0 a9 ", "09"}, DigitsCase{"abc", ""},
                                           DigitsCase{"", ""},
                                           // Only 0 to 9: other scripts' digits are dropped.
                                           DigitsCase{"1\u0662\uFF13", "1"}));

struct TrimCase {
    const char* text;
    const char* both;
    const char* left;
    const char* right;
    friend std::ostream& operator<<(std::ostream& o, const TrimCase& c) { return o << '"' << c.text << '"'; }
};

class RotinasTiraEspacos : public ::testing::TestWithParam<TrimCase> {};

TEST_P(RotinasTiraEspacos, RemovesBlanksAtTheirEnds) {
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(utf8(TiraEspacos(text)), GetParam().both);
    EXPECT_EQ(utf8(TiraEspacosEsquerda(text)), GetParam().left);
    EXPECT_EQ(utf8(TiraEspacosDireita(text)), GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Rotinas, RotinasTiraEspacos,
                         ::testing::Values(TrimCase{"  abc  ", "abc", "abc  ", "  abc"},
                                           TrimCase{" a b ", "a b", "a b ", " a b"},
                                           TrimCase{"   ", "", "", ""}, TrimCase{"", "", "", ""},
                                           // Only the space character counts as a blank.
                                           TrimCase{"\tabc\n", "\tabc\n", "\tabc\n", "\tabc\n"},
                                           TrimCase{" \t ", "\t", "\t ", " \t"}));

// A negative count is accepted like zero, so a caller may pass a width minus a length without
// checking its sign.
TEST(RotinasReplica, RepeatsTheCharacterAndIsEmptyForNoCount) {
    EXPECT_EQ(utf8(Replica(u'*', 3)), "***");
    EXPECT_EQ(utf8(Replica(u'*', 0)), "");
    EXPECT_EQ(utf8(Replica(u'*', -2)), "");
}

struct LayoutCase {
    const char* routine;
    // Holding the routine itself lets one test body serve five of them; a new one needs exactly
    // this signature to join.
    QString (*layout)(const QString&, int);
    const char* text;
    int width;
    const char* expected;
    friend std::ostream& operator<<(std::ostream& o, const LayoutCase& c) {
        return o << c.routine << "(\"" << c.text << "\", " << c.width << ") -> \"" << c.expected << '"';
    }
};

// One argument becomes both the printed name and the function pointer, so they cannot disagree.
// The values are positional and must follow LayoutCase's field order.
#define LAYOUT(routine, text, width, expected)                                                               \
    LayoutCase {                                                                                             \
#routine, routine, text, width, expected                                                             \
    }

class RotinasLayout : public ::testing::TestWithParam<LayoutCase> {};

// Centraliza halves the spare width and pads on the left alone: "abcd" in 9 gets (9 - 4) / 2 = 2
// blanks. With " ab " in 6, AlinhaDireita counts 6 - 4 = 2 blanks and returns four characters.
// Overlong text is cut by AlinhaDireita and AlinhaEsquerda, but kept whole by CompletaDireita,
// Centraliza and ZerosEsquerda.
TEST_P(RotinasLayout, PlacesTheTrimmedTextInTheWidth) {
    EXPECT_EQ(utf8(GetParam().layout(QString::fromUtf8(GetParam().text), GetParam().width)),
              GetParam().expected);
}

// The fill is counted from the untrimmed text, so surrounding blanks make the
// result shorter than the width.
INSTANTIATE_TEST_SUITE_P(
    Rotinas, RotinasLayout,
    ::testing::Values(LAYOUT(AlinhaDireita, "abcde", 3, "abc"), LAYOUT(AlinhaDireita, "abcde", 8, "   abcde"),
                      LAYOUT(AlinhaDireita, "abc", 3, "abc"), LAYOUT(AlinhaDireita, " ab ", 6, "  ab"),
                      LAYOUT(AlinhaDireita, "  abcde", 3, "abc"), LAYOUT(AlinhaDireita, " ab ", 3, "ab"),
                      LAYOUT(AlinhaEsquerda, "abcde", 3, "abc"), LAYOUT(AlinhaEsquerda, "ab", 5, "ab   "),
                      LAYOUT(AlinhaEsquerda, " ab", 5, "ab  "), LAYOUT(AlinhaEsquerda, "ab", 0, ""),
                      LAYOUT(CompletaDireita, "abcde", 3, "abcde"), LAYOUT(CompletaDireita, "ab", 5, "ab   "),
                      LAYOUT(CompletaDireita, "  ab  ", 4, "ab"), LAYOUT(Centraliza, "abcd", 9, "  abcd"),
                      LAYOUT(Centraliza, "abcd", 10, "   abcd"), LAYOUT(Centraliza, "abcdef", 3, "abcdef"),
                      LAYOUT(Centraliza, " ab ", 8, "  ab"), LAYOUT(ZerosEsquerda, "123", 6, "000123"),
                      LAYOUT(ZerosEsquerda, "1234567", 3, "1234567"), LAYOUT(ZerosEsquerda, " 12", 5, "0012"),
                      LAYOUT(ZerosEsquerda, "", 3, "000")));

#undef LAYOUT

// Bar codes built for these tests, with the weighted sum's remainder r.
const QString kCodigo = QStringLiteral("00197100000000123451234567890123456789012345"); // r = 4: 7
// r = 1: 11 - 1 = 10 is not one digit, so position 5 holds 1.
const QString kCodigoResto1 = QStringLiteral("23791987600001500753982597919074833788762328");
// r = 10: 11 - 10 = 1 is the plain result, not a substitute.
const QString kCodigoResto10 = QStringLiteral("23791987600001500755667033849163620558417186");
// r = 0: 11 - 0 = 11 is not one digit, so 1 stands here too.
const QString kCodigoResto0 = QStringLiteral("23791987600001500757754289670220711539090775");

struct BarCodeCase {
    const char* what;
    QString code;
    bool valid;
    friend std::ostream& operator<<(std::ostream& o, const BarCodeCase& c) {
        return o << c.what << " -> " << (c.valid ? "valid" : "invalid");
    }
};

class RotinasValidaCodigoBarras : public ::testing::TestWithParam<BarCodeCase> {};

// The sum skips position 5 and weighs the other 43 digits from the right with 2 to 9, starting
// again at 2. For kCodigo it is 664 = 60 * 11 + 4, and 11 - 4 = 7 is the digit at position 5.
TEST_P(RotinasValidaCodigoBarras, ChecksTheGeneralDigitAtPosition5) {
    EXPECT_EQ(ValidaCodigoBarras(GetParam().code), GetParam().valid);
}

// Changing the first digit from 0 to 1 adds its weight 4, so r becomes 8 and the digit would have
// to be 3. This shows that the weighing reaches the far end.
INSTANTIATE_TEST_SUITE_P(
    Rotinas, RotinasValidaCodigoBarras,
    ::testing::Values(BarCodeCase{"digit 11 - r", kCodigo, true},
                      BarCodeCase{"wrong digit", with(kCodigo, 5, u'8'), false},
                      BarCodeCase{"digit 1 for remainder 10", kCodigoResto10, true},
                      BarCodeCase{"0 for remainder 10", with(kCodigoResto10, 5, u'0'), false},
                      BarCodeCase{"digit 1 for remainder 1", kCodigoResto1, true},
                      BarCodeCase{"0 for remainder 1", with(kCodigoResto1, 5, u'0'), false},
                      BarCodeCase{"digit 1 for remainder 0", kCodigoResto0, true},
                      BarCodeCase{"0 for remainder 0", with(kCodigoResto0, 5, u'0'), false},
                      BarCodeCase{"first digit changed", with(kCodigo, 1, u'1'), false},
                      BarCodeCase{"last digit changed", with(kCodigo, 44, u'6'), false},
                      BarCodeCase{"43 digits", kCodigo.left(43), false},
                      BarCodeCase{"45 digits", kCodigo + u'0', false},
                      BarCodeCase{"empty", QString(), false}));

struct BadCharacterCase {
    const char* what;
    QString text;
    friend std::ostream& operator<<(std::ostream& o, const BadCharacterCase& c) { return o << c.what; }
};

class RotinasCodigoBarrasNaoNumerico : public ::testing::TestWithParam<BadCharacterCase> {};

// These texts keep all 44 characters, so the length check does not settle the answer first. A
// caller has to handle an exception here as well as a false result.
TEST_P(RotinasCodigoBarrasNaoNumerico, RaisesTheConversionError) {
    EXPECT_THROW(ValidaCodigoBarras(GetParam().text), db::ConversionError);
}

INSTANTIATE_TEST_SUITE_P(Rotinas, RotinasCodigoBarrasNaoNumerico,
                         ::testing::Values(BadCharacterCase{"letter as check digit", with(kCodigo, 5, u'X')},
                                           BadCharacterCase{"blank inside", with(kCodigo, 20, u' ')},
                                           BadCharacterCase{"letter at the end", with(kCodigo, 44, u'a')},
                                           BadCharacterCase{"full-width digit",
                                                            with(kCodigo, 10, u'\uFF11')}));

// Fields 341952601 / 8159083016 / 6131860913 with check digits 1, 2 and 0,
// general digit 7, then due factor and amount.
const QString kLinha = QStringLiteral("34195260118159083016261318609130781230000098760");

class RotinasValidaLinhaDigitavel : public ::testing::TestWithParam<BarCodeCase> {};

// Weights 2 and 1 alternate from the right of a field, and a two-digit product counts as the sum
// of its digits. The fields of kLinha add up to 29, 38 and 40, and the distances to the next ten
// are 1, 2 and 0.
TEST_P(RotinasValidaLinhaDigitavel, ChecksTheDigitsOfTheThreeFields) {
    EXPECT_EQ(ValidaLinhaDigitavel(GetParam().code), GetParam().valid);
}

// Swapping the first two digits of the second field lowers its sum from 38 to 36, which asks for 4
// instead of 2. The formatted line has 54 characters, so its length gives false before any point
// or blank could raise the conversion error.
INSTANTIATE_TEST_SUITE_P(
    Rotinas, RotinasValidaLinhaDigitavel,
    ::testing::Values(BarCodeCase{"correct line", kLinha, true},
                      BarCodeCase{"line of another bar code",
                                  QStringLiteral("23795667023384916362205584171861198760000150075"), true},
                      BarCodeCase{"first field digit wrong", with(kLinha, 10, u'2'), false},
                      BarCodeCase{"second field digit wrong", with(kLinha, 21, u'3'), false},
                      BarCodeCase{"third field digit wrong", with(kLinha, 32, u'9'), false},
                      BarCodeCase{"first field changed", with(kLinha, 1, u'4'), false},
                      BarCodeCase{"second field transposed", with(with(kLinha, 11, u'1'), 12, u'8'), false},
                      BarCodeCase{"general digit not checked", with(kLinha, 33, u'1'), true},
                      BarCodeCase{"amount not checked", with(kLinha, 47, u'9'), true},
                      BarCodeCase{"46 digits", kLinha.left(46), false},
                      BarCodeCase{"48 digits", kLinha + u'0', false},
                      BarCodeCase{"formatted",
                                  QStringLiteral("34195.26011 81590.830162 61318.609130 7 "
                                                 "81230000098760"),
                                  false}));

class RotinasLinhaDigitavelNaoNumerica : public ::testing::TestWithParam<BadCharacterCase> {};

TEST_P(RotinasLinhaDigitavelNaoNumerica, RaisesTheConversionError) {
    EXPECT_THROW(ValidaLinhaDigitavel(GetParam().text), db::ConversionError);
}

// Every position is converted, also those whose digits are not checked.
INSTANTIATE_TEST_SUITE_P(Rotinas, RotinasLinhaDigitavelNaoNumerica,
                         ::testing::Values(BadCharacterCase{"blank first", with(kLinha, 1, u' ')},
                                           BadCharacterCase{"letter as field digit", with(kLinha, 21, u'B')},
                                           BadCharacterCase{"letter in the amount", with(kLinha, 40, u'x')}));

struct Modulo11Case {
    const char* text;
    const char* expected;
    friend std::ostream& operator<<(std::ostream& o, const Modulo11Case& c) {
        return o << '"' << c.text << "\" -> " << c.expected;
    }
};

class RotinasDigitoModulo11Peso7 : public ::testing::TestWithParam<Modulo11Case> {};

// Weights run from 2 to 7 from the right and the seventh digit gets 2 again. "1234567" gives 106 =
// 9 * 11 + 7, so the digit is 11 - 7 = 4.
TEST_P(RotinasDigitoModulo11Peso7, WeighsTheZeroFilledSevenDigits) {
    EXPECT_EQ(utf8(DigitoModulo11Peso7(QString::fromUtf8(GetParam().text))), GetParam().expected);
}

// " 1234567" works because its eight characters get no zeros and trim to seven. In the table of
// failures below, " 12" gets 7 - 3 = 4 zeros and ends with six characters once trimmed.
INSTANTIATE_TEST_SUITE_P(Rotinas, RotinasDigitoModulo11Peso7,
                         ::testing::Values(Modulo11Case{"1234567", "4"}, Modulo11Case{"7654321", "6"},
                                           Modulo11Case{"12", "4"}, Modulo11Case{"0000012", "4"},
                                           Modulo11Case{"", "0"}, Modulo11Case{"0100002", "0"}, // r = 0
                                           Modulo11Case{"6", "0"},                              // r = 1
                                           Modulo11Case{"1000004", "1"},                        // r = 10
                                           Modulo11Case{" 1234567", "4"}));

class RotinasDigitoModulo11Peso7Invalido : public ::testing::TestWithParam<const char*> {};

TEST_P(RotinasDigitoModulo11Peso7Invalido, RaisesTheConversionError) {
    EXPECT_THROW(DigitoModulo11Peso7(QString::fromUtf8(GetParam())), db::ConversionError);
}

// More than seven digits, a non-digit, and blanks that leave the filled text
// short of seven positions.
INSTANTIATE_TEST_SUITE_P(Rotinas, RotinasDigitoModulo11Peso7Invalido,
                         ::testing::Values("12345678", "12a", "1.2", "12 34", " 12"));

struct CheckDigitCase {
    const char* text;
    int modulus;
    int expected;
    friend std::ostream& operator<<(std::ostream& o, const CheckDigitCase& c) {
        return o << '"' << c.text << "\" mod " << c.modulus << " -> " << c.expected;
    }
};

class RotinasDigitoVerificador : public ::testing::TestWithParam<CheckDigitCase> {};

// Modulus 10 alternates weights 2 and 1 from the right: "261533" gives 6 + 3 + 1 + 1 + 3 + 2 = 16,
// and 20 - 16 = 4. Modulus 11 uses weights from 2 upwards: "123" gives 16, r = 5 and 11 - 5 = 6.
TEST_P(RotinasDigitoVerificador, ComputesTheDigitOverTheDigitsOnly) {
    EXPECT_EQ(DigitoVerificador(QString::fromUtf8(GetParam().text), GetParam().modulus), GetParam().expected);
}

// For remainders 0 and 1 the modulus 11 digit is 0, whereas the bar code's general digit is 1, so
// the two rules cannot replace one another. Nine ones weigh 44 + 2 = 46, which leaves 2 and gives
// 9.
INSTANTIATE_TEST_SUITE_P(
    Rotinas, RotinasDigitoVerificador,
    ::testing::Values(CheckDigitCase{"261533", 10, 4}, CheckDigitCase{"9", 10, 1}, // 18 counts as 1 + 8
                      CheckDigitCase{"0019", 10, 0},                               // r = 0
                      CheckDigitCase{"12", 10, 5},
                      CheckDigitCase{"1-2", 10, 5}, // a skipped character uses no weight
                      CheckDigitCase{"123", 11, 6}, CheckDigitCase{"23", 11, 0}, // r = 1
                      CheckDigitCase{"14", 11, 0},                               // r = 0
                      CheckDigitCase{"5", 11, 1},                                // r = 10
                      CheckDigitCase{"111111111", 11, 9}, // the weight goes back to 2 after 9
                      CheckDigitCase{"4.4", 11, 2}, CheckDigitCase{"", 10, 0}, CheckDigitCase{"", 11, 0},
                      CheckDigitCase{"abc", 11, 0}, CheckDigitCase{"12", 7, 0}, CheckDigitCase{"12", 0, 0}));

} // namespace

namespace {

struct DocumentoCase {
    const char* documento;
    bool cpf;
    bool cnpj;
    friend std::ostream& operator<<(std::ostream& o, const DocumentoCase& c) {
        return o << '"' << c.documento << '"';
    }
};

class RotinasDocumento : public ::testing::TestWithParam<DocumentoCase> {};

// Both routines get the same text, so a valid number of one kind must fail as the other. For
// 529982247, weights 10 to 2 give 295, r = 9, digit 2; with that digit appended, weights 11 to 2
// give 347, r = 6, digit 5.
TEST_P(RotinasDocumento, ChecksBothCheckDigits) {
    const DocumentoCase c = GetParam();
    EXPECT_EQ(ValidaCPF(QString::fromLatin1(c.documento)), c.cpf);
    EXPECT_EQ(ValidaCNPJ(QString::fromLatin1(c.documento)), c.cnpj);
}

// Repeated digits need a rule of their own: nine ones weigh 54, r = 10, digit 1, and the second
// digit is 1 as well. The arithmetic would therefore accept 111.111.111-11, which must still be
// refused.
INSTANTIATE_TEST_SUITE_P(Rotinas, RotinasDocumento,
                         ::testing::Values(DocumentoCase{"529.982.247-25", true, false},
                                           DocumentoCase{"52998224725", true, false},
                                           DocumentoCase{"529.982.247-24", false, false}, // second digit
                                           DocumentoCase{"529.982.247-15", false, false}, // first digit
                                           DocumentoCase{"111.111.111-11", false, false},
                                           DocumentoCase{"11.444.777/0001-61", false, true},
                                           DocumentoCase{"11444777000161", false, true},
                                           DocumentoCase{"11.444.777/0001-62", false, false},
                                           DocumentoCase{"11.444.777/0001-71", false, false},
                                           DocumentoCase{"00000000000000", false, false},
                                           DocumentoCase{"5299822472a", false, false},
                                           DocumentoCase{"5299822472", false, false},
                                           DocumentoCase{"", false, false}));

} // namespace
