/*
 * Checks typed text and parsed values against a column's limits and words the refusals.
 * limitMessage only builds a refusal; requireFits and typedNumber hand theirs to recusa, which
 * does not return, so code after them runs only for accepted input. While the user is still
 * typing, NumberCharsValidator applies just the looser canFormNumber test; the real parse is
 * parseNumber's, reached through typedNumber.
 */
#include "FieldFit.h"

#include "Dialogs.h"
#include "FieldText.h"
#include "platform/db/Error.h"
#include "platform/db/FieldLimits.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace ui {

namespace {

constexpr qsizetype QuotedCharacters = 40;

QString plural(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

// The refusal of what was typed, by the kind of limit the field has.
QString refusal(const QString& caption, const db::FieldLimits& limits, const QString& typed) {
    // A positive length selects the text wording; otherwise the limit is told in digits. The texts
    // go into one arg() call because chained calls would also replace a "%2" that the user typed.
    if (limits.length > 0)
        return QStringLiteral("Texto maior que o tamanho permitido para o campo \"%1\" (máximo de %2): %3.")
            .arg(caption, plural(limits.length, "caractere", "caracteres"), quotedInput(typed));
    // A negative count is told as "0 dígitos inteiros".
    const int whole = std::max(limits.integerDigits(), 0);
    const QString limite =
        limits.scale > 0 ? QStringLiteral("%1 e %2").arg(plural(whole, "dígito inteiro", "dígitos inteiros"),
                                                         plural(limits.scale, "decimal", "decimais"))
                         : plural(whole, "dígito inteiro", "dígitos inteiros");
    return QStringLiteral("Valor numérico fora do limite permitido para o campo \"%1\": %2. Limite: %3.")
        .arg(caption, quotedInput(typed), limite);
}

} // namespace

QString quotedInput(const QString& typed) {
    QString out;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        // A surrogate pair counts once, at its first half, so the cut cannot split it. The count
        // is tested before it grows: 40 characters pass whole, and the 41st brings the return with
        // the ellipsis.
        if (!c.isLowSurrogate() && characters++ == QuotedCharacters)
            return QStringLiteral("\"%1…\"").arg(out);
        out += c == u'\n' || c == u'\r' || c == u'\t' ? QChar(u' ') : c;
    }
    return QStringLiteral("\"%1\"").arg(out);
}

std::optional<QString> limitMessage(const QString& caption, const db::FieldLimits& limits,
                                    const db::Value& value, const QString& typed) {
    if (db::fits(limits, value))
        return std::nullopt;
    return refusal(caption, limits, typed);
}

void requireFits(const db::Field& field, const db::Value& value, const QString& typed,
                 const QString& caption) {
    if (const auto message =
            limitMessage(caption.isEmpty() ? field.displayLabel() : caption, field.limits(), value, typed)) {
        recusa(*message);
    }
}

db::Value typedNumber(const db::Field& field, const QString& typed) {
    try {
        return parseNumber(typed);
    } catch (const db::ConversionError&) {
        const qsizetype digits =
            std::count_if(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); });
        // Leading zeros and decimals count as digits here. Text with a letter, such as "12a",
        // keeps the original conversion error however long it is.
        if (field.limits().precision <= 0 || digits <= field.limits().precision ||
            !std::all_of(typed.begin(), typed.end(), [](QChar c) { return isNumberChar(c) || c == u' '; }))
            throw;
        // Past what even the column could hold: its limit says why.
        recusa(refusal(field.displayLabel(), field.limits(), typed));
    }
}

QString onlyNumbersMessage(const QString& caption, const QString& typed) {
    return QStringLiteral("O campo \"%1\" aceita somente números: %2.").arg(caption, quotedInput(typed));
}

bool isNumberChar(QChar c) {
    return c.isDigit() || c == u'-' || c == u'+' || c == u',' || c == u'.';
}

bool canFormNumber(const QString& text) {
    // Separators may repeat and an empty text passes, so "-" and "1.234," can be typed on the way
    // to a number; "1-" or a blank is refused.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!isNumberChar(text[i]) || (i > 0 && (text[i] == u'-' || text[i] == u'+')))
            return false;
    return true;
}

QValidator::State NumberCharsValidator::validate(QString& input, int& /*position*/) const {
    // Without an active callback, or while it returns false, any text passes. Unfinished text is
    // Acceptable rather than Intermediate, so a QLineEdit does not hold back editingFinished for
    // it.
    if (!active || !active() || canFormNumber(input))
        return Acceptable;
    if (refused)
        refused(input);
    return Invalid;
}

} // namespace ui
