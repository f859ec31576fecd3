/*
 * Scans a typed criterion once, left to right, and throws db::Error at the first token that is not
 * on its fixed lists. Each pass of the loop consumes one blank or token and moves i beyond it. Two
 * pieces of state link the passes: esperaOperando tells the sign of a number from a binary
 * operator, and profundidade counts the open parentheses. Tokens and parentheses are checked, not
 * the grammar of the whole expression.
 */
#include "ValidaCriterio.h"

#include "platform/db/Error.h"

#include <QSet>
#include <QString>

namespace framework {

namespace {

// Since this does not return, the code after each call may assume that the refused condition does
// not hold.
[[noreturn]] void recusa(const QString& motivo) {
    throw db::Error(motivo.toStdString());
}

// Plain ASCII ranges, so an accented letter cannot be part of an unquoted name; such a field has
// to be written in double quotes.
bool isWordStart(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isWordChar(QChar c) {
    return isWordStart(c) || isDigit(c);
}

// The characters the server reads as one operator when they stand together.
bool isOperatorChar(QChar c) {
    // Holds characters that are never accepted, such as % and |, so that a run containing them is
    // taken whole and refused under its full text.
    return QStringView(u"+-*/<>=~!@#%^&|`?").contains(c);
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

// Entries here and in funcoes must be lower case, because the scan lowers each word before looking
// it up.
const QSet<QString>& palavras() {
    static const QSet<QString> set{QStringLiteral("and"),     QStringLiteral("or"),  QStringLiteral("not"),
                                   QStringLiteral("like"),    QStringLiteral("in"),  QStringLiteral("is"),
                                   QStringLiteral("between"), QStringLiteral("null")};
    return set;
}

const QSet<QString>& funcoes() {
    static const QSet<QString> set{
        QStringLiteral("upper"),   QStringLiteral("lower"),     QStringLiteral("trim"),
        QStringLiteral("ltrim"),   QStringLiteral("rtrim"),     QStringLiteral("substr"),
        QStringLiteral("nvl"),     QStringLiteral("coalesce"),  QStringLiteral("to_date"),
        QStringLiteral("to_char"), QStringLiteral("to_number"), QStringLiteral("trunc"),
        QStringLiteral("round"),   QStringLiteral("abs"),       QStringLiteral("length")};
    return set;
}

} // namespace

void ValidaCriterio(QStringView criterio, const QStringList& campos) {
    QSet<QString> conhecidos;
    // Names are compared in lower case, also when quoted: a field given as Nome matches NOME and
    // "nome".
    for (const QString& campo : campos)
        conhecidos.insert(campo.toLower());
    const qsizetype n = criterio.size();
    int profundidade = 0;
    // A sign may stand only where an operand is expected, right before a number.
    bool esperaOperando = true;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = criterio[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        // A quote glued to a word would be a prefixed literal (E'...', U&"...")
        // that the server reads differently.
        const bool colado = i > 0 && isWordChar(criterio[i - 1]);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            if (colado)
                recusa(QStringLiteral("Símbolo não permitido no critério: ") + c);
            QString conteudo;
            qsizetype j = i + 1;
            bool fechado = false;
            while (j < n) {
                if (criterio[j] == c) {
                    // A doubled quote stands for one quote inside the text. In 'a''b' the pair at
                    // positions 2 and 3 adds a single quote and the scan resumes at 4; the quote
                    // at 5 closes, leaving a'b as the content.
                    if (j + 1 < n && criterio[j + 1] == c) {
                        conteudo += c;
                        j += 2;
                        continue;
                    }
                    fechado = true;
                    break;
                }
                conteudo += criterio[j++];
            }
            if (!fechado)
                recusa(c == QLatin1Char('\'') ? QStringLiteral("Texto sem aspas de fechamento no critério.")
                                              : QStringLiteral("Nome sem aspas de fechamento no critério."));
            // Only double quotes name a field and need a match; the content of a single-quoted
            // literal is free.
            if (c == QLatin1Char('"') && !conhecidos.contains(conteudo.toLower()))
                recusa(QStringLiteral("Campo desconhecido no critério: ") + conteudo);
            i = j + 1;
            esperaOperando = false;
            continue;
        }
        // A point starts a number only when a digit follows, so .5 is read here while a lone point
        // reaches the refusal at the end of the loop.
        if (isDigit(c) || (c == QLatin1Char('.') && i + 1 < n && isDigit(criterio[i + 1]))) {
            qsizetype j = i;
            while (j < n && isDigit(criterio[j]))
                ++j;
            if (j < n && criterio[j] == QLatin1Char('.')) {
                ++j;
                while (j < n && isDigit(criterio[j]))
                    ++j;
            }
            if (j < n && (criterio[j] == QLatin1Char('e') || criterio[j] == QLatin1Char('E'))) {
                qsizetype k = j + 1;
                if (k < n && (criterio[k] == QLatin1Char('+') || criterio[k] == QLatin1Char('-')))
                    ++k;
                // The exponent is consumed only if it has a digit: 2E-3 is taken whole, but for 1e
                // the position stays on the e and the next test refuses it.
                if (k < n && isDigit(criterio[k])) {
                    j = k;
                    while (j < n && isDigit(criterio[j]))
                        ++j;
                }
            }
            // A number must not run into a word or a second point. For 12abc the message shows
            // 12a, up to and including the character that broke it.
            if (j < n && (isWordChar(criterio[j]) || criterio[j] == QLatin1Char('.') ||
                          criterio[j] == QLatin1Char('$')))
                recusa(QStringLiteral("Número inválido no critério: ") +
                       criterio.mid(i, j - i + 1).toString());
            i = j;
            esperaOperando = false;
            continue;
        }
        if (isWordStart(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(criterio[j]))
                ++j;
            const QString palavra = criterio.mid(i, j - i).toString();
            if (j < n && criterio[j] == QLatin1Char('$'))
                recusa(QStringLiteral("Símbolo não permitido no critério: $"));
            // Looks past blanks only to see whether a parenthesis follows, so upper (x) is also a
            // call. The position still moves just to the end of the word, leaving the parenthesis
            // to its own branch, which counts it.
            qsizetype k = j;
            while (k < n && isBlank(criterio[k]))
                ++k;
            const bool chamada = k < n && criterio[k] == QLatin1Char('(');
            const QString minuscula = palavra.toLower();
            // A function name is accepted here only as a call; without the parenthesis, a field
            // named length is still found among the fields below.
            if (chamada && funcoes().contains(minuscula)) {
                esperaOperando = true;
            } else if (palavras().contains(minuscula)) {
                // After null, as after a field, a sign would be a binary operator. After the other
                // words a value may follow, so BETWEEN -5 AND 10 passes.
                esperaOperando = minuscula != QLatin1String("null");
            } else if (conhecidos.contains(minuscula)) {
                esperaOperando = false;
            } else if (chamada) {
                recusa(QStringLiteral("Função não permitida no critério: ") + palavra);
            } else {
                recusa(QStringLiteral("Palavra não permitida no critério: ") + palavra);
            }
            i = j;
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++profundidade;
            ++i;
            esperaOperando = true;
            continue;
        }
        if (c == QLatin1Char(')')) {
            // Tested at each closing parenthesis, because )( would end with a count of zero.
            if (--profundidade < 0)
                recusa(QStringLiteral("Parênteses não balanceados no critério."));
            ++i;
            esperaOperando = false;
            continue;
        }
        if (c == QLatin1Char(',')) {
            if (profundidade == 0)
                recusa(QStringLiteral("Símbolo não permitido no critério: ,"));
            ++i;
            // A new list item or argument begins, which lets IN (1, -2) pass.
            esperaOperando = true;
            continue;
        }
        if (isOperatorChar(c)) {
            qsizetype j = i;
            // The whole run is judged as one operator: x = -5 passes, but x=-5 is refused because
            // its run is =-.
            while (j < n && isOperatorChar(criterio[j]))
                ++j;
            const QString op = criterio.mid(i, j - i).toString();
            if (op.contains(QLatin1String("--")) || op.contains(QLatin1String("/*")))
                recusa(QStringLiteral("Comentário não permitido no critério."));
            static const QSet<QString> comparacoes{
                QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<"),
                QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
            // A sign needs its number right after it and an operand expected: in x -5 the field
            // has cleared esperaOperando, so the minus is refused.
            if (comparacoes.contains(op)) {
                esperaOperando = true;
            } else if ((op == QLatin1String("-") || op == QLatin1String("+")) && esperaOperando && j < n &&
                       (isDigit(criterio[j]) || criterio[j] == QLatin1Char('.'))) {
                // The sign of the number that follows.
            } else {
                recusa(QStringLiteral("Operador não permitido no critério: ") + op);
            }
            i = j;
            continue;
        }
        recusa(QStringLiteral("Símbolo não permitido no critério: ") + c);
    }
    // Only unclosed parentheses can remain here, as a negative count was refused inside the loop.
    if (profundidade != 0)
        recusa(QStringLiteral("Parênteses não balanceados no critério."));
}

} // namespace framework
