#!/usr/bin/env bash
# The money check on small sources: each case must fail or pass as stated.
#   money-cases.sh CHECK_MONEY
set -euo pipefail
. "$(dirname "$0")/expect.sh"

# Floats and the ways into them.
expect fail double_member 'struct T { double valor = 0; };'
expect fail float_local 'void f() { float v = 1; }'
expect fail qreal_local 'void f() { qreal v = 1; }'
expect fail as_float 'QString f(db::Query& q) { return db::formatNumber(F, q.field(u"VALOR").asFloat()); }'
expect fail set_float 'void f(db::Query& q) { q.param(u"VALOR").setFloat(v); }'
expect fail to_double 'void f(const db::Decimal& d) { g(d.toDouble()); }'
expect fail text_to_double 'void f(const QString& t) { g(t.toDouble()); }'
expect fail from_double 'db::Decimal f() { return db::Decimal::fromDouble(v); }'
expect fail strtod 'void f(const char* t) { g(std::strtod(t, nullptr)); }'
expect pass decimal 'db::Decimal f(db::Query& q) { return db::roundMoney(q.field(u"VALOR").asDecimal() * taxa); }'
expect pass in_comment '// a double would hold 1.00499...'
expect pass in_text 'const char* t = "f Codigo double";'
expect pass word_inside 'void f() { doubleClicked(); asFloatText(); }'

# Roundings of their own.
expect fail std_round 'void f() { g(std::round(v * 100) / 100); }'
expect fail std_llround 'void f() { g(std::llround(v)); }'
expect fail qround 'int f() { return qRound(v); }'
expect fail half_even 'db::Decimal f(const db::Decimal& v) { return v.roundHalfEven(2); }'
expect fail to_the_cent 'db::Decimal f(const db::Decimal& v) { return v.roundHalfAwayFromZero(2); }'
expect pass round_money 'db::Decimal f(const db::Decimal& v) { return db::roundMoney(v); }'
expect pass whole_code 'std::int64_t f(const db::Decimal& v) { return v.roundHalfAwayFromZero(0).toInt64(); }'

# platform/ holds the float columns, the geometry and the decimal's own
# conversions.
expect pass platform_float 'double Field::asFloat() const { return std::round(v_); }' platform

# The list: a file on it may what it says, on the lines it says, and no more.
mkdir -p "$dir/purchasing/ordem"
printf '%s\n' 'struct T { double quantidade_inicial = 0; };' >"$dir/purchasing/ordem/AbaLotes.h"
verdict pass heads_listed "$check" "$dir/purchasing/ordem/AbaLotes.h"
printf '%s\n' 'struct T { double funrural = 0; };' >"$dir/purchasing/ordem/AbaLotes.h"
verdict fail heads_file_other_line "$check" "$dir/purchasing/ordem/AbaLotes.h"
mkdir -p "$dir/payables/titulo"
printf '%s\n' 'void f() { double y = 40; }' >"$dir/payables/titulo/PaginaHistoricoPagamento.cpp"
verdict pass layout_listed "$check" "$dir/payables/titulo/PaginaHistoricoPagamento.cpp"
printf '%s\n' 'void f() { double valor = 40; }' >"$dir/payables/titulo/PaginaHistoricoPagamento.cpp"
verdict fail layout_line_not_listed "$check" "$dir/payables/titulo/PaginaHistoricoPagamento.cpp"
mkdir -p "$dir/slaughter"
printf '%s\n' 'void f(db::Query& q) { g(q.field(u"VALOR").asFloat()); }' >"$dir/slaughter/RelatorioLayoutM.cpp"
verdict fail layout_file_float "$check" "$dir/slaughter/RelatorioLayoutM.cpp"
exit $status
