/*
 * Checks the reading of payment codes: 44-digit slip bar codes, their 47-digit typeable lines and
 * 44-digit collection codes with their four typed blocks. The functions under test report a
 * refusal as a message, and an empty message means the input was accepted. Most tests are
 * table-driven: a case struct holds input and expected result, a TEST_P body checks one case, and
 * the instantiation lists them. Many faulty inputs are made from a few valid constants by changing
 * one character or the length, so a constant and the cases derived from it must be changed
 * together.
 */
#include "payables/CodigoBarras.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Turns a QString into a std::string, so that results compare directly with plain literals and
// GoogleTest prints them as readable text.
std::string utf8(const QString& s) {
    return s.toStdString();
}

// The text with the character at a position counted from 1 replaced.
QString with(QString text, qsizetype position, QChar c) {
    // The text is a copy, so the shared constants stay intact. Position 5 is index 4; the position
    // must lie between 1 and the length of the text.
    text[position - 1] = c;
    return text;
}

// Vectors worked out by hand from the published rules.
// Slip: bank 237, currency 9, factor 9876, amount 0000012345, free field
// 1234561234567890112345670; the weighted sum leaves 1, so the digit is 1.
const QString kBoleto = QStringLiteral("23791987600000123451234561234567890112345670");
// Its typeable line: fields 237912345 / 6123456789 / 0112345670 with their
// modulo-10 digits 4, 1 and 7, then the general digit, factor and amount.
const QString kLinha = QStringLiteral("23791234546123456789101123456707198760000012345");

// Collection codes: product 8, segment 2 or 6, value identifier 6
// (modulo 10) or 8 (modulo 11), general digit, amount 00000012345.
// Segment 2 carries 2026-12-31 at 20-27; segment 6 carries 2027-01-15 at 24-31.
const QString kSeg2Mod10 = QStringLiteral("82690000001234512342026123112345678901234567");
const QString kSeg6Mod10 = QStringLiteral("86630000001234512345678202701151234567890123");
// Differs from kSeg2Mod10 only in digits 3 and 4: identifier 8 instead of 6, and the general digit
// that modulo 11 gives. Amount and date are therefore the same in both, and the segment 6 pair is
// built likewise.
const QString kSeg2Mod11 = QStringLiteral("82830000001234512342026123112345678901234567");
const QString kSeg6Mod11 = QStringLiteral("86880000001234512345678202701151234567890123");
// Month 13 at 20-27, digits right (modulo 11).
const QString kMes13 = QStringLiteral("82870000009990012342026130112345678901234567");

// The quantity messages also answer a text of the right length that contains a letter. The digit
// messages are expected only when the length is right and every character is a digit.
const QString kQuantidadeCodigo =
    QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
const QString kDigitoCodigo = QStringLiteral(
    "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!");
const QString kQuantidadeLinha =
    QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
const QString kDigitoLinha =
    QStringLiteral("Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!");

// One input for VerificaCodigoBoleto. Layout 0 reads the text as a bar code of 44 digits, layout 1
// as a typeable line of 47. An empty message means that the text is valid.
struct EntradaCase {
    const char* what;
    QString text;
    int leiaute;
    QString message;
    // GoogleTest prints a parameter through this operator, so a failure shows the case's
    // description instead of its raw bytes. The other case structs do the same.
    friend std::ostream& operator<<(std::ostream& o, const EntradaCase& c) { return o << c.what; }
};

class VerificaCodigoBoletoTest : public ::testing::TestWithParam<EntradaCase> {};

TEST_P(VerificaCodigoBoletoTest, GivesTheMessageToShow) {
    EXPECT_EQ(utf8(VerificaCodigoBoleto(GetParam().text, GetParam().leiaute)), utf8(GetParam().message));
}

// Position 5 of the bar code is its check digit. Changing position 19 turns the amount 0000012345
// into 0000012346 while that digit stays 1, so the code is refused as well. In the line, positions
// 10, 21 and 32 are the digits that close the three fields. Each valid text is also tried under
// the other layout, where its length alone must refuse it.
INSTANTIATE_TEST_SUITE_P(
    CodigoBarras, VerificaCodigoBoletoTest,
    ::testing::Values(EntradaCase{"valid bar code", kBoleto, 0, {}},
                      EntradaCase{"wrong fifth digit", with(kBoleto, 5, u'7'), 0, kDigitoCodigo},
                      EntradaCase{"changed amount digit", with(kBoleto, 19, u'6'), 0, kDigitoCodigo},
                      EntradaCase{"43 digits", kBoleto.left(43), 0, kQuantidadeCodigo},
                      EntradaCase{"45 digits", kBoleto + u'0', 0, kQuantidadeCodigo},
                      EntradaCase{"a letter", with(kBoleto, 30, u'A'), 0, kQuantidadeCodigo},
                      EntradaCase{"the line in bar-code layout", kLinha, 0, kQuantidadeCodigo},
                      EntradaCase{"a short text", QStringLiteral("237"), 0, kQuantidadeCodigo},
                      EntradaCase{"valid line", kLinha, 1, {}},
                      EntradaCase{"first field digit wrong", with(kLinha, 10, u'7'), 1, kDigitoLinha},
                      EntradaCase{"second field digit wrong", with(kLinha, 21, u'2'), 1, kDigitoLinha},
                      EntradaCase{"third field digit wrong", with(kLinha, 32, u'1'), 1, kDigitoLinha},
                      EntradaCase{"46 digits", kLinha.left(46), 1, kQuantidadeLinha},
                      EntradaCase{"48 digits", kLinha + u'1', 1, kQuantidadeLinha},
                      EntradaCase{"a letter in the line", with(kLinha, 40, u'x'), 1, kQuantidadeLinha},
                      EntradaCase{"the bar code in line layout", kBoleto, 1, kQuantidadeLinha}));

// Column types of the modality row that the slicing tests use.
std::optional<db::DataType> tipo(const QString& nome) {
    // Some columns have a type here and must still be refused, such as VALOR and
    // MODALIDADE_PAGAMENTO. Keeping them in the table proves that the refusal comes from
    // CortaCodigoBoleto and not from an unknown column. If they were removed, those cases would
    // pass for the wrong reason.
    static const std::map<QString, db::DataType> tipos = {
        {QStringLiteral("VALOR_DOCUMENTO"), db::DataType::Decimal},
        {QStringLiteral("CODIGO_BANCO"), db::DataType::Decimal},
        {QStringLiteral("FATOR_VENCIMENTO"), db::DataType::Text},
        {QStringLiteral("NOSSO_NUMERO"), db::DataType::Text},
        {QStringLiteral("CARTEIRA"), db::DataType::Text},
        {QStringLiteral("DATA_VENCIMENTO_BOLETO"), db::DataType::DateTime},
        {QStringLiteral("VALOR"), db::DataType::Decimal},
        {QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), db::DataType::Decimal},
        {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), db::DataType::Decimal},
        {QStringLiteral("CODIGO_BANCO_MODALIDADE"), db::DataType::Decimal},
        {QStringLiteral("MODALIDADE_PAGAMENTO"), db::DataType::Text},
    };
    // Maps may spell a column in lower case, as "codigo_banco" does, while the keys are in upper
    // case. A name missing from the table gives no type, which is how "XYZ" stands for a column
    // the row lacks.
    const auto i = tipos.find(nome.toUpper());
    if (i == tipos.end())
        return std::nullopt;
    return i->second;
}

// Looks a column up by its exact spelling, case included. The two marker texts keep a null value
// and a missing column apart in a failure, where an empty string would hide the difference.
QString texto(const CorteCodigoBoleto& c, const char* nome) {
    for (const ValorCampoBoleto& v : c.valores)
        if (v.nomeCampo == QLatin1String(nome))
            return v.valor.isNull() ? QStringLiteral("<null>") : v.valor.asText();
    return QStringLiteral("<absent>");
}

TEST(CortaCodigoBoleto, SlicesEveryColumnOfTheMap) {
    // Each entry is a column, a start counted from 1 and a length: 6 and 4 take positions 6 to 9,
    // "9876". CARTEIRA appears twice on purpose.
    const std::vector<FatiaCodigoBoleto> mapa = {{QStringLiteral("codigo_banco"), 1, 3},
                                                 {QStringLiteral("FATOR_VENCIMENTO"), 6, 4},
                                                 {QStringLiteral("VALOR_DOCUMENTO"), 10, 10},
                                                 {QStringLiteral("CARTEIRA"), 20, 4},
                                                 {QStringLiteral("CARTEIRA"), 30, 3}};
    const CorteCodigoBoleto c = CortaCodigoBoleto(mapa, kBoleto, tipo);
    ASSERT_TRUE(c.erro.isEmpty()) << utf8(c.erro);
    // Five slices give four values, because the two for CARTEIRA are joined into one. This must
    // stop the test on failure, since an element is read by index below.
    ASSERT_EQ(c.valores.size(), 4U);
    // The map wrote this name in lower case and the lookup is case-sensitive, so the result must
    // carry the column name in upper case.
    EXPECT_EQ(utf8(texto(c, "CODIGO_BANCO")), "237");
    EXPECT_EQ(utf8(texto(c, "FATOR_VENCIMENTO")), "9876");
    // Values keep the order in which their columns first appear in the map, so the amount is at
    // index 2. Its slice "0000012345" is a count of cents and becomes 123.45.
    EXPECT_EQ(c.valores[2].valor.asDecimal(), db::Decimal::parse(u"123.45"));
    // Two slices of a text column: 4 characters at 20, then 3 at 30.
    EXPECT_EQ(utf8(texto(c, "CARTEIRA")), "1234"
                                          "567");
}

// A map that fills only VALOR_DOCUMENTO, the code to cut and the amount expected, written with a
// decimal point.
struct ValorCase {
    const char* what;
    std::vector<FatiaCodigoBoleto> mapa;
    QString code;
    const char* expected;
    friend std::ostream& operator<<(std::ostream& o, const ValorCase& c) { return o << c.what; }
};

class CortaValorDocumento : public ::testing::TestWithParam<ValorCase> {};

TEST_P(CortaValorDocumento, ReadsTheSliceAsCents) {
    const CorteCodigoBoleto c = CortaCodigoBoleto(GetParam().mapa, GetParam().code, tipo);
    ASSERT_TRUE(c.erro.isEmpty()) << utf8(c.erro);
    ASSERT_EQ(c.valores.size(), 1U);
    // Compared as decimals and not as text, so the number of decimal places does not matter: the
    // all-zero slice only has to equal 0.
    EXPECT_EQ(c.valores[0].valor.asDecimal(), db::Decimal::parse(QString::fromLatin1(GetParam().expected)));
}

// In the joined case, positions 1 to 5 of "1234500670" give "12345" and positions 8 to 9 give
// "67". Joined they are "1234567" cents, or 12345.67. Setting the cents on each slice before
// joining would give another amount.
INSTANTIATE_TEST_SUITE_P(
    CodigoBarras, CortaValorDocumento,
    ::testing::Values(
        ValorCase{"ten digits, five leading zeros",
                  {{QStringLiteral("VALOR_DOCUMENTO"), 1, 10}},
                  QStringLiteral("0000012345"),
                  "123.45"},
        ValorCase{"joined before the cents are set",
                  {{QStringLiteral("VALOR_DOCUMENTO"), 1, 5}, {QStringLiteral("VALOR_DOCUMENTO"), 8, 2}},
                  QStringLiteral("1234500670"),
                  "12345.67"},
        ValorCase{
            "a single digit", {{QStringLiteral("VALOR_DOCUMENTO"), 2, 1}}, QStringLiteral("07"), "0.07"},
        ValorCase{"all zeros", {{QStringLiteral("VALOR_DOCUMENTO"), 1, 4}}, QStringLiteral("0000"), "0"}));

// A map and a code that must be refused, with the complete message expected. The code need not
// have 44 characters: the map only requires that its furthest position exists.
struct RecusaCase {
    const char* what;
    std::vector<FatiaCodigoBoleto> mapa;
    QString code;
    QString message;
    friend std::ostream& operator<<(std::ostream& o, const RecusaCase& c) { return o << c.what; }
};

class CortaCodigoRecusado : public ::testing::TestWithParam<RecusaCase> {};

// A refused code gives no value at all: nothing is half-written.
TEST_P(CortaCodigoRecusado, GivesTheMessageAndNoValue) {
    const CorteCodigoBoleto c = CortaCodigoBoleto(GetParam().mapa, GetParam().code, tipo);
    EXPECT_EQ(utf8(c.erro), utf8(GetParam().message));
    EXPECT_TRUE(c.valores.empty());
}

// The name goes into the message as the map spells it, so "valor" stays in lower case here
// although accepted columns come back in upper case.
QString campoRecusado(const char* nome) {
    return QStringLiteral(
               "Nome de Campo Inválido!\nO campo \"%1\" da parametrização do banco não pode receber "
               "partes do código de barras.")
        .arg(QLatin1String(nome));
}

// The first case ends at 38 + 10 - 1 = 47, beyond the 44 positions of the code, and the message
// quotes both numbers. Several cases put a good slice before the bad one, to show that a value
// already cut is dropped too. In "12AB567890" the factor slice "6789" is fine, but the amount
// slice holds letters and the result must be empty.
INSTANTIATE_TEST_SUITE_P(
    CodigoBarras, CortaCodigoRecusado,
    ::testing::Values(
        RecusaCase{"a map reaching 47 on 44 digits",
                   {{QStringLiteral("CODIGO_BANCO"), 1, 3}, {QStringLiteral("VALOR_DOCUMENTO"), 38, 10}},
                   kBoleto,
                   QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                                  "parametrização desse banco!\nExistem campos parametrizados que vão até a "
                                  "posição 47 e o código de barras informado possui apenas 44 posições.")},
        RecusaCase{"the amount of the modality",
                   {{QStringLiteral("CODIGO_BANCO"), 1, 3}, {QStringLiteral("valor"), 10, 10}},
                   kBoleto,
                   campoRecusado("valor")},
        RecusaCase{"the key",
                   {{QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 1, 3}},
                   kBoleto,
                   campoRecusado("ID_TITULO_PAGAR_MODALIDADE")},
        RecusaCase{"the title",
                   {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 1, 3}},
                   kBoleto,
                   campoRecusado("SEQUENCIAL_TITULO_PAGAR")},
        RecusaCase{"the paying bank",
                   {{QStringLiteral("CODIGO_BANCO_MODALIDADE"), 1, 3}},
                   kBoleto,
                   campoRecusado("CODIGO_BANCO_MODALIDADE")},
        RecusaCase{"the form of payment",
                   {{QStringLiteral("MODALIDADE_PAGAMENTO"), 1, 2}},
                   kBoleto,
                   campoRecusado("MODALIDADE_PAGAMENTO")},
        RecusaCase{"a column the row lacks",
                   {{QStringLiteral("CODIGO_BANCO"), 1, 3}, {QStringLiteral("XYZ"), 4, 1}},
                   kBoleto,
                   campoRecusado("XYZ")},
        RecusaCase{
            "letters for a number, after a good slice",
            {{QStringLiteral("FATOR_VENCIMENTO"), 6, 4}, {QStringLiteral("VALOR_DOCUMENTO"), 1, 10}},
            QStringLiteral("12AB567890"),
            QStringLiteral("Atenção! O campo \"VALOR_DOCUMENTO\" recebe um número e o código de barras "
                           "traz \"12AB567890\" nas posições parametrizadas.")},
        RecusaCase{"a date that is none",
                   {{QStringLiteral("DATA_VENCIMENTO_BOLETO"), 1, 10}},
                   QStringLiteral("31/13/2026"),
                   QStringLiteral("Atenção! O campo \"DATA_VENCIMENTO_BOLETO\" recebe uma data e o código de "
                                  "barras traz \"31/13/2026\" nas posições parametrizadas.")}));

// An empty map is not an error: the result has neither a message nor values.
TEST(CortaCodigoBoleto, NoMapChangesNothing) {
    const CorteCodigoBoleto c = CortaCodigoBoleto({}, kBoleto, tipo);
    EXPECT_TRUE(c.erro.isEmpty());
    EXPECT_TRUE(c.valores.empty());
}

// The exact length the map reaches is enough.
TEST(CortaCodigoBoleto, TheMapMayReachTheLastCharacter) {
    // The slice ends at 40 + 5 - 1 = 44, the last position of the code. Together with the refused
    // map that reaches 47, this guards the length comparison against being off by one.
    const CorteCodigoBoleto c = CortaCodigoBoleto({{QStringLiteral("NOSSO_NUMERO"), 40, 5}}, kBoleto, tipo);
    ASSERT_TRUE(c.erro.isEmpty()) << utf8(c.erro);
    EXPECT_EQ(utf8(texto(c, "NOSSO_NUMERO")), "45670");
}

// A valid collection code with its four typed blocks and its due date. Each block has 12 digits:
// 11 taken from the code in order, then a check digit of its own. The amount is not a field
// because each code carries 123.45.
struct ArrecadacaoCase {
    const char* what;
    QString code;
    const char* blocks[4];
    QDate due;
    friend std::ostream& operator<<(std::ostream& o, const ArrecadacaoCase& c) { return o << c.what; }
};

class DecodificaArrecadacao : public ::testing::TestWithParam<ArrecadacaoCase> {};

TEST_P(DecodificaArrecadacao, FillsBlocksAmountAndDueDate) {
    TCodBarFEBRABAN r;
    // The emission date lies before both due dates used in the cases, 2026-12-31 and 2027-01-15. A
    // later one would make the decoder leave the due date out.
    const QString erro = DecodificaCodBarArrecadacao(GetParam().code, QDate(2026, 12, 1), r);
    ASSERT_TRUE(erro.isEmpty()) << utf8(erro);
    EXPECT_EQ(utf8(r.codigoBarra), utf8(GetParam().code));
    EXPECT_EQ(utf8(r.linhaDigitavelBloco1), GetParam().blocks[0]);
    EXPECT_EQ(utf8(r.linhaDigitavelBloco2), GetParam().blocks[1]);
    EXPECT_EQ(utf8(r.linhaDigitavelBloco3), GetParam().blocks[2]);
    EXPECT_EQ(utf8(r.linhaDigitavelBloco4), GetParam().blocks[3]);
    EXPECT_EQ(r.Valor, db::Decimal::parse(u"123.45"));
    EXPECT_EQ(r.DataVencimento, GetParam().due);
    // The blocks read back to the code.
    EXPECT_EQ(utf8(CodigoDosBlocos(r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                                   r.linhaDigitavelBloco4)),
              utf8(GetParam().code));
}

// Block 1 of the first case holds 82690000001. Doubling every other digit from the right and
// adding up the digits of the products gives 23, so 7 completes it to 30 and the block is
// "826900000017". With identifier 8 the block digits follow modulo 11 instead, which is why the
// last block ends in 2 in one segment 2 case and in 5 in the other, over the same eleven digits.
INSTANTIATE_TEST_SUITE_P(
    CodigoBarras, DecodificaArrecadacao,
    ::testing::Values(ArrecadacaoCase{"modulo 10, segment 2",
                                      kSeg2Mod10,
                                      {"826900000017", "234512342028", "612311234563", "789012345672"},
                                      QDate(2026, 12, 31)},
                      ArrecadacaoCase{"modulo 10, segment 6",
                                      kSeg6Mod10,
                                      {"866300000019", "234512345674", "820270115125", "345678901231"},
                                      QDate(2027, 1, 15)},
                      ArrecadacaoCase{"modulo 11, segment 2",
                                      kSeg2Mod11,
                                      {"828300000015", "234512342021", "612311234560", "789012345675"},
                                      QDate(2026, 12, 31)},
                      ArrecadacaoCase{"modulo 11, segment 6",
                                      kSeg6Mod11,
                                      {"868800000013", "234512345675", "820270115124", "345678901235"},
                                      QDate(2027, 1, 15)}));

struct ArrecadacaoRecusaCase {
    const char* what;
    QString code;
    QString message;
    friend std::ostream& operator<<(std::ostream& o, const ArrecadacaoRecusaCase& c) { return o << c.what; }
};

class DecodificaArrecadacaoRecusa : public ::testing::TestWithParam<ArrecadacaoRecusaCase> {};

TEST_P(DecodificaArrecadacaoRecusa, GivesTheMessageAndAnEmptyRecord) {
    TCodBarFEBRABAN r;
    // The record starts with an amount, so the check for zero proves that a refusal clears what
    // the caller passed in and does not merely leave it untouched.
    r.Valor = db::Decimal(7);
    EXPECT_EQ(utf8(DecodificaCodBarArrecadacao(GetParam().code, QDate(), r)), utf8(GetParam().message));
    EXPECT_TRUE(r.codigoBarra.isEmpty());
    EXPECT_TRUE(r.linhaDigitavelBloco1.isEmpty());
    EXPECT_TRUE(r.Valor.isZero());
    EXPECT_FALSE(r.DataVencimento.isValid());
}

const QString kDigitoArrecadacao = QStringLiteral("Atenção! Dígito Verificador não confere!");

// Position 4 is the general digit and position 3 the identifier that selects the modulus. Position
// 15 is the last digit of the amount, so changing it breaks the general digit. A wrong length, a
// letter or an empty text gets the quantity message instead.
INSTANTIATE_TEST_SUITE_P(
    CodigoBarras, DecodificaArrecadacaoRecusa,
    ::testing::Values(ArrecadacaoRecusaCase{"wrong general digit, modulo 10", with(kSeg2Mod10, 4, u'8'),
                                            kDigitoArrecadacao},
                      ArrecadacaoRecusaCase{"wrong general digit, modulo 11", with(kSeg2Mod11, 4, u'4'),
                                            kDigitoArrecadacao},
                      // The same digits under the other modulus do not hold.
                      ArrecadacaoRecusaCase{"identifier 6 read as 8", with(kSeg2Mod10, 3, u'8'),
                                            kDigitoArrecadacao},
                      ArrecadacaoRecusaCase{"changed amount", with(kSeg6Mod11, 15, u'6'), kDigitoArrecadacao},
                      ArrecadacaoRecusaCase{"43 digits", kSeg2Mod10.left(43), kQuantidadeCodigo},
                      ArrecadacaoRecusaCase{"45 digits", kSeg2Mod10 + u'1', kQuantidadeCodigo},
                      ArrecadacaoRecusaCase{"a letter", with(kSeg2Mod10, 30, u'Z'), kQuantidadeCodigo},
                      ArrecadacaoRecusaCase{"empty", QString(), kQuantidadeCodigo}));

// A code, the emission date of the title and whether a due date must be found. An invalid QDate
// stands for a title without an emission date.
struct VencimentoCase {
    const char* what;
    QString code;
    QDate emissao;
    bool has;
    friend std::ostream& operator<<(std::ostream& o, const VencimentoCase& c) { return o << c.what; }
};

class VencimentoCodBarTest : public ::testing::TestWithParam<VencimentoCase> {};

TEST_P(VencimentoCodBarTest, ADueDateOnlyFromTheEmissionOn) {
    EXPECT_EQ(VerificaVencimentoCodBar(GetParam().code, GetParam().emissao), GetParam().has);
    // The decoder must agree with VerificaVencimentoCodBar on whether there is a due date. The
    // comparison is skipped when the decoder refuses the code, as with 43 digits, because then
    // only the first function has an answer to check.
    TCodBarFEBRABAN r;
    if (DecodificaCodBarArrecadacao(GetParam().code, GetParam().emissao, r).isEmpty()) {
        EXPECT_EQ(r.DataVencimento.isValid(), GetParam().has);
    }
}

// The limit is inclusive: a code due on 2026-12-31 keeps its date for a title emitted that day and
// loses it for one emitted on 2027-01-01. Without an emission date there is no lower limit. Digits
// that form no calendar date, as in month 13, count as no due date.
INSTANTIATE_TEST_SUITE_P(
    CodigoBarras, VencimentoCodBarTest,
    ::testing::Values(VencimentoCase{"emitted before", kSeg2Mod10, QDate(2026, 12, 30), true},
                      VencimentoCase{"emitted that day", kSeg2Mod10, QDate(2026, 12, 31), true},
                      VencimentoCase{"emitted after", kSeg2Mod10, QDate(2027, 1, 1), false},
                      VencimentoCase{"segment 6 emitted after", kSeg6Mod10, QDate(2027, 1, 16), false},
                      VencimentoCase{"no emission date", kSeg6Mod11, QDate(), true},
                      VencimentoCase{"month 13", kMes13, QDate(2026, 1, 1), false},
                      VencimentoCase{"43 digits", kSeg2Mod10.left(43), QDate(), false}));

// An impossible date does not make the code invalid: the check digits hold, so the amount
// 00000099900 is still read as 999.00 and only the due date stays unset.
TEST(DecodificaArrecadacao, AnAmountWithoutADueDate) {
    TCodBarFEBRABAN r;
    ASSERT_TRUE(DecodificaCodBarArrecadacao(kMes13, QDate(), r).isEmpty());
    EXPECT_EQ(r.Valor, db::Decimal::parse(u"999.00"));
    EXPECT_FALSE(r.DataVencimento.isValid());
}

// A typed block, the block 1 it belongs to and the step expected to refuse it. Block 1 is passed
// along because its third digit, the value identifier, tells which modulus applies; the other
// blocks do not carry it.
struct BlocoCase {
    const char* what;
    QString block;
    QString block1;
    ChecagemBloco::Falha falha;
    friend std::ostream& operator<<(std::ostream& o, const BlocoCase& c) { return o << c.what; }
};

class VerificaBloco : public ::testing::TestWithParam<BlocoCase> {};

TEST_P(VerificaBloco, RefusesWithTheStepsMessage) {
    const ChecagemBloco c = VerificaBlocoArrecadacao(GetParam().block, GetParam().block1);
    // A mismatch here does not end the test. The switch then follows the failure actually returned
    // and still checks that its message and its erro flag fit together: the flag is set for a
    // wrong digit only.
    EXPECT_EQ(c.falha, GetParam().falha);
    switch (c.falha) {
    case ChecagemBloco::Falha::Nenhuma:
        EXPECT_TRUE(c.mensagem.isEmpty());
        break;
    case ChecagemBloco::Falha::Tamanho:
        EXPECT_EQ(utf8(c.mensagem),
                  "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
        EXPECT_FALSE(c.erro);
        break;
    case ChecagemBloco::Falha::Bloco1:
        EXPECT_EQ(utf8(c.mensagem), "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais "
                                    "blocos. Por favor verifique.");
        EXPECT_FALSE(c.erro);
        break;
    case ChecagemBloco::Falha::Digito:
        EXPECT_EQ(utf8(c.mensagem), "Atenção! Dígito Verificardo não confere!");
        EXPECT_TRUE(c.erro);
        break;
    }
}

// Valid first blocks for each modulus: the third digit is 6 in one and 8 in the other.
const QString kB1Mod10 = QStringLiteral("826900000017");
const QString kB1Mod11 = QStringLiteral("828300000015");

// When block 1 itself is checked, it is passed as both arguments. In the wrong digit case,
// 23451234202 gives a modulo-10 sum of 42, so the block must end in 8 and the 9 is refused. A
// letter in a block of 12 characters counts as a wrong size, not as a wrong digit.
INSTANTIATE_TEST_SUITE_P(
    CodigoBarras, VerificaBloco,
    ::testing::Values(
        BlocoCase{"block 1, modulo 10", kB1Mod10, kB1Mod10, ChecagemBloco::Falha::Nenhuma},
        BlocoCase{"block 3, modulo 10", QStringLiteral("612311234563"), kB1Mod10,
                  ChecagemBloco::Falha::Nenhuma},
        BlocoCase{"block 4, modulo 11", QStringLiteral("789012345675"), kB1Mod11,
                  ChecagemBloco::Falha::Nenhuma},
        // Block 4's modulo-10 digit (2) is wrong under modulo 11 (5).
        BlocoCase{"the other modulus's digit", QStringLiteral("789012345672"), kB1Mod11,
                  ChecagemBloco::Falha::Digito},
        BlocoCase{"wrong digit", QStringLiteral("234512342029"), kB1Mod10, ChecagemBloco::Falha::Digito},
        BlocoCase{"11 characters", QStringLiteral("23451234202"), kB1Mod10, ChecagemBloco::Falha::Tamanho},
        BlocoCase{"13 characters", QStringLiteral("2345123420281"), kB1Mod10, ChecagemBloco::Falha::Tamanho},
        BlocoCase{"a letter", QStringLiteral("23451234202X"), kB1Mod10, ChecagemBloco::Falha::Tamanho},
        BlocoCase{"block 2 before block 1", QStringLiteral("234512342028"), QString(),
                  ChecagemBloco::Falha::Bloco1}));

// The first call passes a fourth block of 11 characters, without its check digit, and must give an
// empty text instead of a partial code. With four full blocks, dropping each twelfth digit leaves
// 4 x 11 = 44 digits, the original code.
TEST(CodigoDosBlocos, OnlyFourCompleteBlocks) {
    EXPECT_TRUE(CodigoDosBlocos(kB1Mod10, QStringLiteral("234512342028"), QStringLiteral("612311234563"),
                                QStringLiteral("78901234567"))
                    .isEmpty());
    EXPECT_EQ(utf8(CodigoDosBlocos(kB1Mod10, QStringLiteral("234512342028"), QStringLiteral("612311234563"),
                                   QStringLiteral("789012345672"))),
              utf8(kSeg2Mod10));
}

// The typeable line's fields go back into the bar code without their digits.
TEST(ConverteLinhaDigitavelCodBarra, GivesTheSlipsBarCode) {
    // Dropping the digits at positions 10, 21 and 32 leaves 44 of the 47. The order changes too:
    // the general digit, factor and amount end the line but follow the leading "2379" in the bar
    // code, and the 25 digits of the free field come last. The function is called through the
    // class, so no form is created.
    EXPECT_EQ(utf8(TF_Titulo_Pagar_Detalhe_Modalidade::ConverteLinhaDigitavelCodBarra(kLinha)),
              utf8(kBoleto));
}

} // namespace
