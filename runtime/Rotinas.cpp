/*
 * Lays out text for fixed columns and computes or verifies the check digits of bank documents, CPF
 * and CNPJ. Digits reach the sums by three routes: toDigits throws on anything else,
 * DigitoVerificador skips it, and digitosDocumento lets only the usual separators through. The
 * sums then run either from the right with weights that cycle, or from the left over a fixed table
 * of weights. No state is kept between calls.
 */
#include "Rotinas.h"

#include "platform/db/Error.h"

#include <array>
#include <cstddef>
#include <span>

namespace {

constexpr QChar kBlank = u' ';

// Narrower than QChar::isDigit, which also accepts the digits of other scripts; digitValue would
// turn those into wrong numbers.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int digitValue(QChar c) {
    return c.unicode() - u'0';
}

// Strict conversion: only 0 to 9 count, as the check digits of bank documents
// must not silently accept a misread character.
int toDigit(QChar c) {
    if (!isDigit(c))
        throw db::conversionError(db::Conversion::Integer, QString(c).toStdString());
    return digitValue(c);
}

// The caller checks the length first: the text is indexed up to N - 1 without a test here.
template <std::size_t N> std::array<int, N> toDigits(const QString& text) {
    std::array<int, N> digits{};
    for (std::size_t i = 0; i < N; ++i)
        digits[i] = toDigit(text[static_cast<qsizetype>(i)]);
    return digits;
}

// Products of two digits count by the sum of their digits.
int digitSum(int product) {
    // Enough for two-digit products; the largest here is 9 * 2 = 18, which counts as 1 + 8 = 9.
    return product / 10 + product % 10;
}

// Modulo 10 with weights 2, 1, 2, ... from the rightmost digit.
int modulo10(std::span<const int> digits) {
    int total = 0;
    int weight = 2;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
        total += digitSum(*d * weight);
        // Swaps 2 and 1. For the digits 1 8, the sum is 16 -> 7 plus 1 * 1, so 8, and the check
        // digit is 10 - 8 = 2.
        weight = 3 - weight;
    }
    const int r = total % 10;
    return r == 0 ? 0 : 10 - r;
}

int fill(const QString& texto, int n) {
    // Negative when the text is longer than n; Replica then adds nothing.
    return n - static_cast<int>(texto.size());
}

} // namespace

QString SomenteNumeros(const QString& texto) {
    QString result;
    for (const QChar c : texto)
        if (isDigit(c))
            result += c;
    return result;
}

QString TiraEspacosEsquerda(const QString& texto) {
    qsizetype start = 0;
    while (start < texto.size() && texto[start] == kBlank)
        ++start;
    return texto.mid(start);
}

QString TiraEspacosDireita(const QString& texto) {
    qsizetype end = texto.size();
    while (end > 0 && texto[end - 1] == kBlank)
        --end;
    return texto.left(end);
}

QString TiraEspacos(const QString& texto) {
    return TiraEspacosEsquerda(TiraEspacosDireita(texto));
}

QString Replica(QChar caractere, int n) {
    return n <= 0 ? QString() : QString(n, caractere);
}

QString AlinhaDireita(const QString& texto, int n) {
    const QString t = TiraEspacos(texto);
    if (t.size() > n)
        return t.left(n);
    // The text " ab" in 5 columns gets 5 - 3 = 2 blanks before "ab", so 4 characters come out.
    return Replica(kBlank, fill(texto, n)) + t;
}

QString AlinhaEsquerda(const QString& texto, int n) {
    const QString t = TiraEspacos(texto);
    if (t.size() > n)
        return t.left(n);
    return t + Replica(kBlank, fill(texto, n));
}

// Unlike AlinhaEsquerda, a text longer than n is kept whole.
QString CompletaDireita(const QString& texto, int n) {
    return TiraEspacos(texto) + Replica(kBlank, fill(texto, n));
}

QString Centraliza(const QString& texto, int n) {
    // Pads on the left only, and an odd fill rounds down: "abc" in 8 columns gets 5 / 2 = 2 blanks
    // before it and none after.
    return Replica(kBlank, fill(texto, n) / 2) + TiraEspacos(texto);
}

QString ZerosEsquerda(const QString& texto, int n) {
    // Zeros go before a sign too: "-5" in 4 positions gives "00-5". A longer text is not cut.
    return Replica(u'0', fill(texto, n)) + TiraEspacos(texto);
}

bool ValidaCodigoBarras(const QString& codigo) {
    constexpr std::size_t length = 44;
    constexpr std::size_t checkDigit = 4;
    if (codigo.size() != static_cast<qsizetype>(length))
        return false;
    const auto digits = toDigits<length>(codigo);

    // Weights 2 to 9 from the right, over every position but the check digit.
    int total = 0;
    int weight = 2;
    // The test comes before the decrement, so the unsigned index reaches 0 without wrapping round.
    for (std::size_t i = length; i-- > 0;) {
        // The skipped position uses up no weight: index 5 has weight 8 and index 3 has weight 9.
        if (i == checkDigit)
            continue;
        total += digits[i] * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = total % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so they become 1. The
    // result is never 0, and a code with 0 as its check digit fails. A remainder of 4 expects 7.
    const int expected = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    return expected == digits[checkDigit];
}

bool ValidaLinhaDigitavel(const QString& linha) {
    constexpr std::size_t length = 47;
    if (linha.size() != static_cast<qsizetype>(length))
        return false;
    const auto digits = toDigits<length>(linha);

    // Each field runs up to its check digit (positions 10, 21 and 32).
    struct Field {
        // Indexes from 0. The span runs from first up to, but without, check, so the fields hold
        // 9, 10 and 10 digits. The last 15 positions of the line only have to be digits.
        std::size_t first;
        std::size_t check;
    };
    constexpr std::array<Field, 3> fields{{{0, 9}, {10, 20}, {21, 31}}};
    for (const Field& f : fields)
        if (modulo10(std::span(digits).subspan(f.first, f.check - f.first)) != digits[f.check])
            return false;
    return true;
}

QString DigitoModulo11Peso7(const QString& texto) {
    constexpr std::size_t length = 7;
    const QString filled = ZerosEsquerda(texto, static_cast<int>(length));
    // Longer texts are not cut, and blanks around a short one leave it short.
    if (filled.size() != static_cast<qsizetype>(length))
        throw db::ConversionError("'" + texto.toStdString() + "' is not a number of at most 7 digits");
    const auto digits = toDigits<length>(filled);

    // For "1234567" the sum is 2 + 14 + 18 + 20 + 20 + 18 + 14 = 106, the remainder 7 and the
    // digit 4. An empty text fills up to seven zeros and gives "0".
    constexpr std::array<int, length> weights{2, 7, 6, 5, 4, 3, 2};
    int total = 0;
    for (std::size_t i = 0; i < length; ++i)
        total += digits[i] * weights[i];
    const int r = total % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

int DigitoVerificador(const QString& texto, int modulo) {
    if (modulo != 10 && modulo != 11)
        return 0;
    int total = 0;
    int weight = 2;
    for (qsizetype i = texto.size(); i-- > 0;) {
        // A skipped character does not move the weight on, so "12-3" gives the same digit as
        // "123".
        if (!isDigit(texto[i]))
            continue;
        const int product = digitValue(texto[i]) * weight;
        if (modulo == 10) {
            total += digitSum(product);
            weight = 3 - weight;
        } else {
            total += product;
            weight = weight == 9 ? 2 : weight + 1;
        }
    }
    // With modulus 11, "123" sums to 3 * 2 + 2 * 3 + 1 * 4 = 16, leaving 5 and the digit 6. A text
    // without digits sums to 0 and gives 0.
    const int r = total % modulo;
    if (r == 0)
        return 0;
    if (modulo == 10)
        return 10 - r;
    return r == 1 ? 0 : 11 - r;
}

namespace {

// The document's digits when it holds only digits and the usual separators
// and has exactly n digits, not all the same; else empty.
QString digitosDocumento(const QString& documento, int n) {
    QString digits;
    for (const QChar c : documento) {
        if (isDigit(c))
            digits += c;
        else if (c != u'.' && c != u'-' && c != u'/' && c != kBlank)
            return {};
    }
    // The size test comes first, so digits[0] is not read from an empty string. Repeated digits
    // need their own test because they can satisfy the sums: eleven ones give 54 and 65, both
    // leaving 10, hence the check digits 1 and 1.
    if (digits.size() != n || digits.count(digits[0]) == n)
        return {};
    return digits;
}

// Modulo 11 over the first n digits with the weights given, from the left;
// a remainder below 2 gives 0.
int digitoDocumento(const QString& digits, std::span<const int> weights) {
    int total = 0;
    // The number of weights decides how many digits are read, so it must not exceed the length of
    // the text.
    for (std::size_t i = 0; i < weights.size(); ++i)
        total += digitValue(digits[static_cast<qsizetype>(i)]) * weights[i];
    const int r = total % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

bool ValidaCPF(const QString& documento) {
    const QString d = digitosDocumento(documento, 11);
    if (d.isEmpty())
        return false;
    constexpr std::array<int, 10> pesos{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    // Without its first weight the table covers the nine base digits and gives the first check
    // digit; the whole table also takes in that digit and gives the second.
    return digitoDocumento(d, std::span(pesos).subspan(1)) == digitValue(d[9]) &&
           digitoDocumento(d, pesos) == digitValue(d[10]);
}

bool ValidaCNPJ(const QString& documento) {
    const QString d = digitosDocumento(documento, 14);
    if (d.isEmpty())
        return false;
    // Used as in ValidaCPF: from the second weight on over 12 digits, then whole over 13.
    constexpr std::array<int, 13> pesos{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoDocumento(d, std::span(pesos).subspan(1)) == digitValue(d[12]) &&
           digitoDocumento(d, pesos) == digitValue(d[13]);
}
