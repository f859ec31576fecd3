/*
 * Checks how SQL text is taken apart: parseSql turns named parameters into numbered ones and lists
 * their names, and splitUpdate finds the assignments and the condition of an UPDATE. Tables drive
 * both, with one test body comparing a row's statement with the result expected for it. Two
 * further tests call parseSql repeatedly, in turn and from several threads, since a result kept
 * for one statement must not be handed out for another.
 */
#include "platform/db/SqlText.h"
#include "platform/db/UpdateParts.h"

#include "DbTestSupport.h"

#include <atomic>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <thread>
#include <tuple>
#include <vector>

namespace {

struct Case {
    const char* sql;
    const char* text;
    // In the order of the positions, so the name at index 0 belongs to $1; a name used again is
    // listed once, in its first spelling.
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

// A name seen before takes its old number whatever its case: "Data Abate", "OLD_Número Ordem" and
// "data abate" become $1, $2 and $1, with two names listed. Colons inside literals, quoted
// identifiers and comments stay, and an unterminated literal reaches to the end of the text. The
// doubled colon of a cast shrinks to one.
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

// Two long statements of the same length that differ only where the kept
// statements' sample of characters does not look are each read as itself.
TEST(SqlTextMemoTest, StatementsAlikeButForTheMiddleAreEachReadAsThemselves) {
    // The padding puts the colon at offset 5026 of 10031 characters, so the differing letters sit
    // far from both ends.
    const QString espaco(5000, u' ');
    const QString a =
        QStringLiteral("SELECT 1 FROM t WHERE ") + espaco + QStringLiteral("x = :alfa") + espaco;
    QString b = a;
    b.replace(QStringLiteral(":alfa"), QStringLiteral(":beta"));
    ASSERT_EQ(a.size(), b.size());
    // In the second round both statements have been read before, so a kept result mistaken for the
    // other's would show as the wrong name.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(db::parseSql(a).names, QStringList{QStringLiteral("alfa")});
        EXPECT_EQ(db::parseSql(b).names, QStringList{QStringLiteral("beta")});
    }
}

// Threads reading statements at once, more than are kept, each get their own.
TEST(SqlTextMemoTest, ThreadsReadingAtOnceEachGetTheirOwnStatement) {
    std::atomic<int> errados{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &errados] {
            // Each thread reads its 700 names four times and the first 200 a fifth time, so it
            // returns to statements read before; with t in the name, the eight threads make 5600
            // different statements.
            for (int i = 0; i < 3000; ++i) {
                const QString nome = QStringLiteral("p%1_%2").arg(t).arg(i % 700);
                if (db::parseSql(QStringLiteral("SELECT :") + nome + QStringLiteral(" FROM dual")).names !=
                    QStringList{nome})
                    ++errados;
            }
        });
    // Joining comes first because the threads hold a reference to errados, and destroying a thread
    // that is still joinable ends the program.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(errados.load(), 0);
}

// What an update statement writes: column, expression, its parameters; then
// the condition and its parameters. Empty: a statement the guard leaves alone.
struct UpdateCase {
    const char* name;
    const char* sql;
    std::vector<std::tuple<const char*, const char*, QStringList>> assignments;
    const char* condition = "";
    QStringList keyNames;
    friend std::ostream& operator<<(std::ostream& o, const UpdateCase& c) { return o << c.sql; }
};

class SplitUpdateTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(SplitUpdateTest, FindsTheColumnsAnUpdateWritesAndItsCondition) {
    const UpdateCase& c = GetParam();
    const QString sql = QString::fromUtf8(c.sql);
    const std::optional<db::UpdateParts> parts = db::splitUpdate(sql);
    // A row without assignments expects no result; returning here keeps the checks below from
    // reading an empty optional.
    if (c.assignments.empty()) {
        EXPECT_FALSE(parts.has_value());
        return;
    }
    ASSERT_TRUE(parts.has_value());
    ASSERT_EQ(parts->assignments.size(), c.assignments.size());
    for (std::size_t i = 0; i < c.assignments.size(); ++i) {
        const auto& [column, expression, names] = c.assignments[i];
        EXPECT_EQ(parts->assignments[i].column.toStdString(), column);
        EXPECT_EQ(parts->assignments[i].expression.toStdString(), expression);
        EXPECT_EQ(parts->assignments[i].names, names);
    }
    // The condition is given as offsets into the original text, the end exclusive. In the
    // RowAssignment row they are 36 and 43: the seven characters from just after WHERE up to the
    // semicolon.
    EXPECT_EQ(sql.mid(parts->conditionFrom, parts->conditionTo - parts->conditionFrom).toStdString(),
              c.condition);
    EXPECT_EQ(parts->keyNames, c.keyNames);
}

// Commas inside parentheses and literals do not split assignments, and a row assignment gives one
// entry with an empty column. Expressions stay as written, so :b::int keeps its doubled colon. The
// condition stops before a trailing comment, RETURNING or a final semicolon. A missing WHERE, a
// FROM clause or a second statement gives no result.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitUpdateTest,
    ::testing::Values(
        UpdateCase{"Plain",
                   "/*PRG*/ UPDATE t\n   SET a = :a, \"B\" = :\"Data B\"\n WHERE id = :OLD_id -- key\n",
                   {{"a", ":a", {"a"}}, {"\"B\"", ":\"Data B\"", {"Data B"}}},
                   " id = :OLD_id",
                   {"OLD_id"}},
        UpdateCase{"ExpressionsWithCommasAndCasts",
                   "update t set a = coalesce(CAST(:a AS numeric), 0), b = CASE WHEN x = 'a,b' THEN b "
                   "ELSE :b::int END, c = now() where k = :OLD_k and (j = 1 or j = :j) returning a",
                   {{"a", "coalesce(CAST(:a AS numeric), 0)", {"a"}},
                    {"b", "CASE WHEN x = 'a,b' THEN b ELSE :b::int END", {"b"}},
                    {"c", "now()", {}}},
                   " k = :OLD_k and (j = 1 or j = :j)",
                   {"OLD_k", "j"}},
        UpdateCase{
            "WrittenOnlyWhenChanged",
            "update t set a = CASE WHEN :a IS NOT DISTINCT FROM :OLD_a THEN a ELSE :a END where k = :OLD_k",
            {{"a", "CASE WHEN :a IS NOT DISTINCT FROM :OLD_a THEN a ELSE :a END", {"a", "OLD_a"}}},
            " k = :OLD_k",
            {"OLD_k"}},
        UpdateCase{"RowAssignment",
                   "update t set (a, b) = (:a, :b) where k = :k;",
                   {{"", "(:a, :b)", {"a", "b"}}},
                   " k = :k",
                   {"k"}},
        UpdateCase{"NoCondition", "update t set a = :a", {}, "", {}},
        UpdateCase{
            "ReadsOtherTables", "update t set a = s.a from s where s.k = t.k and t.k = :k", {}, "", {}},
        UpdateCase{"SeveralStatements", "update t set a = :a where k = :k; delete from s", {}, "", {}},
        UpdateCase{"NotAnUpdate", "insert into t (a) values (:a)", {}, "", {}},
        UpdateCase{"OnlyAComment", "/* inserido para permitir alterar */", {}, "", {}}),
    dbtest::CaseName());

} // namespace
