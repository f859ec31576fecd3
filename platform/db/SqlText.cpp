/*
 * Reads SQL text by scanning characters, without a full grammar. parseSql turns named parameters
 * into numbered ones through parse and keeps the results in a process-wide cache behind a mutex.
 * splitUpdate works on the text with its names still in place: tokens cuts it up, and the words
 * and signs outside parentheses show where the assignments and the condition lie. parse and tokens
 * each have their own scanning loop, so a change to the parameter, quote or comment syntax has to
 * be made in both.
 */
#include "SqlText.h"
#include "UpdateParts.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace db {

namespace {

// Letters and digits are Unicode ones, so an accented letter is part of a name.
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A statement's words, parameters and signs outside quotes and comments,
// with how deep in parentheses each stands.
struct Token {
    enum Kind { Word, Param, Sign } kind;
    // Offsets into the scanned text, the end exclusive; a token is valid only together with that
    // text.
    qsizetype from, to;
    int depth;
    QString name; // a parameter's name
};

std::vector<Token> tokens(QStringView sql) {
    std::vector<Token> out;
    const qsizetype n = sql.size();
    int depth = 0;
    qsizetype i = 0;
    // Returns the position just past the closing quote. A doubled quote is stepped over as a pair:
    // in 'a''b' the scan goes from 2 to 4, stops at 5 and returns 6. Without a closing quote it
    // returns n.
    const auto closing = [&](qsizetype at, QChar quote) {
        qsizetype j = at + 1;
        while (j < n && !(sql[j] == quote && (j + 1 >= n || sql[j + 1] != quote)))
            j += sql[j] == quote ? 2 : 1;
        return std::min(j + 1, n);
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'')) {
            i = closing(i, c);
        } else if (c == QLatin1Char('"')) {
            const qsizetype j = closing(i, c);
            // A quoted identifier keeps its quotes in the token's range, so "where" in quotes
            // never matches the keyword WHERE.
            out.push_back({Token::Word, i, j, depth, {}});
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? n : j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
            // Both colons are passed at once; otherwise the second could start a parameter.
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char('"')) {
            const qsizetype close = sql.indexOf(QLatin1Char('"'), i + 2);
            const qsizetype j = close < 0 ? n : close + 1;
            // The 3 takes off the colon and the two quotes: :"Data Abate" spans 13 characters and
            // its name is the 10 between the quotes.
            out.push_back({Token::Param, i, j, depth, sql.mid(i + 2, j - i - 3).toString()});
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            out.push_back({Token::Param, i, j, depth, sql.mid(i + 1, j - i - 1).toString()});
            i = j;
        } else if (isNameChar(c) || c == QLatin1Char('$')) {
            qsizetype j = i + 1;
            while (j < n && (isNameChar(sql[j]) || sql[j] == QLatin1Char('$')))
                ++j;
            out.push_back({Token::Word, i, j, depth, {}});
            i = j;
        } else {
            // The depth drops before a closing parenthesis is stored and rises after an opening
            // one, so both carry the depth outside them. In f(x) only x has depth 1.
            if (c == QLatin1Char(')'))
                --depth;
            out.push_back({Token::Sign, i, i + 1, depth, {}});
            if (c == QLatin1Char('('))
                ++depth;
            ++i;
        }
    }
    return out;
}

ParsedSql parse(QStringView sql) {
    ParsedSql out;
    out.text.reserve(sql.size() + 16);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Copies from the current position up to end unchanged and moves there, so quotes and comments
    // reach the server as written.
    auto copyUntil = [&](qsizetype end) {
        out.text += sql.mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text or identifier; a doubled quote stays inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            copyUntil(std::min(j + 1, n));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            copyUntil(j < 0 ? n : j + 2);
        } else if (c == QLatin1Char(':')) {
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                // Two colons become one, so a cast is written with four: a::::int is sent as
                // a::int.
                out.text += QLatin1Char(':');
                i += 2;
                continue;
            }
            QString name;
            qsizetype j = i + 1;
            if (j < n && sql[j] == QLatin1Char('"')) {
                // A quoted name: fields named with blanks, as the queries give them.
                const qsizetype close = sql.indexOf(QLatin1Char('"'), j + 1);
                // Refuses both a missing closing quote (-1) and an empty pair; the name then stays
                // empty and the colon is copied as it is.
                if (close > j + 1) {
                    name = sql.mid(j + 1, close - j - 1).toString();
                    j = close + 1;
                }
            } else {
                while (j < n && isNameChar(sql[j]))
                    ++j;
                name = sql.mid(i + 1, j - i - 1).toString();
            }
            if (name.isEmpty()) { // a lone colon
                out.text += c;
                // Only the colon is consumed, so the character after it is read afresh, a quote
                // included.
                ++i;
                continue;
            }
            // A repeated name gets its first number again, whatever its case: ":ID, :NOME, :id"
            // becomes "$1, $2, $1" with the names ID and NOME. Values must be bound in the order
            // of names.
            qsizetype index = -1;
            for (qsizetype k = 0; k < out.names.size(); ++k) {
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                    index = k;
                    break;
                }
            }
            if (index < 0) {
                out.names << name;
                index = out.names.size() - 1;
            }
            out.text += QLatin1Char('$') + QString::number(index + 1);
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

} // namespace

namespace {

// A long kept text is found by its length and a sample of its characters,
// and then compared whole: hashing every character of a 30 kB statement at
// each save costs more than its lookup needs. Short ones, which may differ
// only in a value written into them, are hashed whole.
struct SampledHash {
    using is_transparent = void;
    std::size_t operator()(QStringView s) const noexcept {
        const qsizetype n = s.size();
        // The length goes into the hash too, so long texts that agree in the sampled characters
        // but differ in length still tend to part.
        std::size_t h = 14695981039346656037ULL ^ static_cast<std::size_t>(n);
        const auto mix = [&h](QChar c) { h = (h ^ c.unicode()) * 1099511628211ULL; };
        if (n <= 2048) {
            for (QChar c : s)
                mix(c);
            return h;
        }
        const qsizetype ends = 64;
        // For 30000 characters this mixes 64 from each end, then every 468th, 65 more: 193 steps
        // in place of 30000. The 2048 limit above also keeps these indices in range.
        for (qsizetype i = 0; i < ends; ++i) {
            mix(s[i]);
            mix(s[n - 1 - i]);
        }
        for (qsizetype i = 0, step = std::max<qsizetype>(1, n / 64); i < n; i += step)
            mix(s[i]);
        return h;
    }
};

struct SameText {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
};

} // namespace

// A form's queries are made again each time it opens, and a cached update
// writes the same statements at every save: each text is read once. (Not
// thread_local: that would keep a loaded library from being unloaded.)
ParsedSql parseSql(QStringView sql) {
    constexpr std::size_t Kept = 1024;
    static std::mutex guard;
    static std::unordered_map<QString, ParsedSql, SampledHash, SameText> parsed;
    {
        // The lock covers the copy made by the return, so another thread's clear() cannot destroy
        // the entry meanwhile.
        const std::lock_guard lock(guard);
        if (const auto p = parsed.find(sql); p != parsed.end())
            return p->second;
    }
    // Parsed without the lock, so other threads can go on using the cache. Two threads may parse
    // the same text at once; emplace then keeps the entry already there, and both results are
    // equal.
    ParsedSql out = parse(sql);
    const std::lock_guard lock(guard);
    // A full cache is emptied whole rather than entry by entry. Callers hold copies, so none of
    // them is affected.
    if (parsed.size() >= Kept)
        parsed.clear();
    parsed.emplace(sql.toString(), out);
    return out;
}

// Walks the tokens once to find SET, WHERE and the end, then cuts the assignments at commas. Just
// words and signs at depth 0 count as structure, so a subquery's WHERE or a function's commas are
// passed over.
std::optional<UpdateParts> splitUpdate(QStringView sql) {
    const std::vector<Token> all = tokens(sql);
    const auto text = [&](const Token& t) { return sql.mid(t.from, t.to - t.from); };
    const auto isWord = [&](const Token& t, const char* word) {
        return t.kind == Token::Word && t.depth == 0 &&
               text(t).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    const auto isSign = [&](const Token& t, char sign) {
        return t.kind == Token::Sign && t.depth == 0 && sql[t.from] == QLatin1Char(sign);
    };
    if (all.empty() || !isWord(all.front(), "UPDATE"))
        return std::nullopt;
    // 0 means not found for set and where: index 0 is the UPDATE word itself, so neither can stand
    // there.
    std::size_t set = 0, where = 0, end = all.size();
    for (std::size_t k = 1; k < all.size(); ++k) {
        const Token& t = all[k];
        if (isWord(t, "SET") && !set)
            set = k;
        else if (set && !where && isWord(t, "FROM") && !isWord(all[k - 1], "DISTINCT"))
            return std::nullopt; // UPDATE ... FROM: reads other tables
        else if (set && isWord(t, "WHERE") && !where)
            where = k;
        else if (isWord(t, "RETURNING") || isSign(t, ';')) {
            end = k;
            break;
        }
    }
    // A semicolon that ends the text is accepted; one followed by another token is not.
    for (std::size_t k = end; k < all.size(); ++k)
        if (isSign(all[k], ';') && k + 1 < all.size())
            return std::nullopt; // more than one statement
    if (!set || !where || where + 1 >= end)
        return std::nullopt;

    UpdateParts parts;
    // The same case-blind comparison as in parse, so :Id and :ID are one parameter in both.
    const auto addName = [](QStringList& names, const QString& name) {
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    };
    // Each turn takes the tokens up to the next top-level comma. "a = coalesce(:A, 0), b = :B"
    // gives two assignments, since the comma inside the call has depth 1.
    for (std::size_t from = set + 1; from < where;) {
        std::size_t to = from;
        while (to < where && !isSign(all[to], ','))
            ++to;
        // The first top-level = separates column from expression; a later one belongs to the
        // expression.
        std::size_t eq = from;
        while (eq < to && !isSign(all[eq], '='))
            ++eq;
        if (eq < to && eq + 1 < to) {
            UpdateParts::Assignment a;
            // Only a single word before the = is a plain column. For (a, b) = (...) five tokens
            // stand there, so column stays empty while the parameters are still collected.
            if (eq == from + 1 && all[from].kind == Token::Word)
                a.column = text(all[from]).toString();
            a.expression = sql.mid(all[eq + 1].from, all[to - 1].to - all[eq + 1].from).toString();
            for (std::size_t k = eq + 1; k < to; ++k)
                if (all[k].kind == Token::Param)
                    addName(a.names, all[k].name);
            parts.assignments.push_back(std::move(a));
        }
        from = to + 1;
    }
    // Kept apart from the assignments' names: a parameter used on both sides appears in both
    // lists.
    for (std::size_t k = where + 1; k < end; ++k)
        if (all[k].kind == Token::Param)
            addName(parts.keyNames, all[k].name);
    // Starts right after the word WHERE, so the condition's text includes the blank that follows
    // it.
    parts.conditionFrom = all[where].to;
    parts.conditionTo = all[end - 1].to;
    return parts;
}

} // namespace db
