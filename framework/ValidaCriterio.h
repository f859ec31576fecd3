#pragma once

#include <QStringList>
#include <QStringView>

namespace framework {

// Checks a selection criterion that a user typed before it becomes part of a
// statement. It may hold only: the given field names (bare, or in double
// quotes), text literals in single quotes, numbers, the comparisons = <> !=
// < > <= >=, AND, OR, NOT, LIKE, BETWEEN, IN, IS [NOT] NULL, a sign before a
// number, commas inside parentheses, balanced parentheses and calls of a few
// scalar functions (upper, lower, trim, ltrim, rtrim, substr, nvl, coalesce,
// to_date, to_char, to_number, trunc, round, abs, length). Anything else (a
// semicolon, a comment, another word such as SELECT or UNION, another
// function, a parameter or cast) is refused with db::Error saying why.
void ValidaCriterio(QStringView criterio, const QStringList& campos);

} // namespace framework
