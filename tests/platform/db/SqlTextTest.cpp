#include "platform/db/SqlText.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct Case {
    const char* sql;
    const char* text;
    QStringList names;
    friend std::ostream& operator<<(std::ostream& o, const Case& c) { return o << c.sql; }
};

class SqlTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(SqlTextTest, TurnsNamedParametersIntoPositionalOnes) {
    const Case& c = GetParam();
    const db::ParsedSql parsed = db::parseSql(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.text.toStdString(), c.text);
    EXPECT_EQ(parsed.names, c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlTextTest,
    ::testing::Values(
        Case{
            "select * from t where a = :a and b = :B", "select * from t where a = $1 and b = $2", {"a", "B"}},
        Case{"where a = :id or b = :ID", "where a = $1 or b = $1", {"id"}},
        Case{"select ':x', \"a:b\" from t where c = :c", "select ':x', \"a:b\" from t where c = $1", {"c"}},
        Case{"select 'it''s :x' from t", "select 'it''s :x' from t", {}},
        Case{"select 1 -- :x\nfrom t where a = :a", "select 1 -- :x\nfrom t where a = $1", {"a"}},
        Case{"/* :x */ select a::text", "/* :x */ select a:text", {}},
        Case{"select :1 from dual", "select $1 from dual", {"1"}},
        Case{"update t set a = :OLD_a", "update t set a = $1", {"OLD_a"}},
        Case{"select a : b", "select a : b", {}},
        Case{"update t set a = :\"Data Abate\" where k = :\"OLD_Número Ordem\" and b = :\"data abate\"",
             "update t set a = $1 where k = $2 and b = $1",
             {"Data Abate", "OLD_Número Ordem"}},
        Case{"select :\"\" from t", "select :\"\" from t", {}},
        Case{"select 'unterminated :x", "select 'unterminated :x", {}}));

} // namespace
