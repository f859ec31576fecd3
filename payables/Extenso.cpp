/*
 * Spells an amount of money in Portuguese. The value becomes a whole number of cents, which is
 * split into reais and centavos. The reais are broken into scales from quatrilhão down to mil, and
 * each group under a thousand is worded by the same routine that words the centavos.
 */
#include "Extenso.h"

#include "platform/db/Money.h"

#include <QStringList>
#include <cstdint>

namespace payables {
namespace {

// Indexed by the number itself up to 19, as those have words of their own; from 20 on, tens and
// units are joined.
const char* const unidades[] = {"",         "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                                "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                                "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const dezenas[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                               "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const centenas[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
QString grupo(int n) {
    // "cem" is for exactly 100; 101 to 199 use "cento", as in "cento e um".
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(centenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(dezenas[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf8(unidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(unidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// Takes a positive number, since zero would give an empty text. For 2001200 the parts are "dois
// milhões", "mil" and "duzentos", which join as "dois milhões mil e duzentos".
QString inteiro(std::int64_t n) {
    struct Escala {
        std::int64_t valor;
        const char* singular;
        const char* plural;
    };
    // Up to what an amount in cents of 64 bits reaches: each group stays under
    // a thousand.
    const Escala escalas[] = {{1000000000000000, "quatrilhão", "quatrilhões"},
                              {1000000000000, "trilhão", "trilhões"},
                              {1000000000, "bilhão", "bilhões"},
                              {1000000, "milhão", "milhões"},
                              {1000, "mil", "mil"}};
    QStringList partes;
    std::int64_t resto = n;
    for (const Escala& e : escalas) {
        const auto q = static_cast<int>(resto / e.valor);
        resto %= e.valor;
        if (q == 0)
            continue;
        // One thousand is plain "mil", without "um" before it.
        if (e.valor == 1000 && q == 1)
            partes << QStringLiteral("mil");
        else
            partes << grupo(q) + QLatin1Char(' ') + QString::fromUtf8(q == 1 ? e.singular : e.plural);
    }
    if (resto > 0)
        partes << grupo(static_cast<int>(resto));
    // "e" before a last group under a hundred or of whole hundreds.
    QString texto;
    // 1200 reads "mil e duzentos" and 1050 "mil e cinquenta", but 1234 reads "mil duzentos e
    // trinta e quatro". When resto is 0 the last part is a scale, and it is joined by a space.
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0)
            texto += i == partes.size() - 1 && resto > 0 && (resto < 100 || resto % 100 == 0)
                         ? QStringLiteral(" e ")
                         : QStringLiteral(" ");
        texto += partes[i];
    }
    return texto;
}

} // namespace

QString Extenso(const db::Decimal& valor) {
    // Rounding comes before the multiplication by 100, so the conversion to an integer has no
    // fraction left to lose.
    const std::int64_t centavosTotal =
        (db::roundMoney(valor.isNegative() ? -valor : valor) * db::Decimal(100)).toInt64();
    const std::int64_t reais = centavosTotal / 100;
    const auto centavos = static_cast<int>(centavosTotal % 100);
    QString texto;
    if (reais > 0) {
        texto = inteiro(reais);
        // Whole millions take "de": "um milhão de reais", but "um milhão mil reais".
        if (reais % 1000000 == 0)
            texto += QStringLiteral(" de");
        texto += reais == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
    }
    if (centavos > 0) {
        if (!texto.isEmpty())
            texto += QStringLiteral(" e ");
        texto += grupo(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    // Both parts are empty only when the amount rounds to zero cents.
    return texto.isEmpty() ? QStringLiteral("zero reais") : texto;
}

} // namespace payables
