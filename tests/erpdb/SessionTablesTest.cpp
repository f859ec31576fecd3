/*
 * Runs one check against three work tables: a row inserted by one login can be neither counted nor
 * deleted by a second login of the same user under the same role. The table name is the test
 * parameter; it selects the insert and is spliced into the count and delete statements.
 */
#include "fixtures/TestDatabase.h"

#include <gtest/gtest.h>

using fixtures::exec;

namespace {

// The per-session work tables keep each session's rows to itself, even
// between two logins of the same user.
class SessionTablesTest : public ::testing::TestWithParam<const char*> {
protected:
    fixtures::Connection login() {
        fixtures::Connection c = testDb.connect(fixtures::buyer());
        exec(c.get(), "SET ROLE vorta_user");
        return c;
    }
    fixtures::TestDatabase testDb;
};

TEST_P(SessionTablesTest, AnotherSessionNeitherSeesNorDeletesTheRows) {
    const std::string table = GetParam();
    fixtures::Connection first = login();
    fixtures::Connection second = login();
    // The last branch takes every name not matched above, so a table added to the suite needs its
    // own insert here or the final count finds no row.
    const std::string insert =
        table == "vorta.vorta_session" ? "INSERT INTO vorta.vorta_session (name, n_value, c_value) "
                                         "VALUES ('*BDE*PASSWORD', 1, 'secret')"
        : table == "vorta.clausula_in" ? "INSERT INTO vorta.clausula_in (chave, numero) VALUES (1, 10)"
                                       : "INSERT INTO vorta_fis.inconsistencia_contabilizacao "
                                         "(codigo_empresa, descricao_erro) VALUES (1, 'x')";
    exec(first.get(), insert);

    EXPECT_EQ(exec(second.get(), "SELECT count(*) FROM " + table), "0");
    // PQexec is called directly because the affected-row count is read from the result: "0" for a
    // delete that matched nothing, an empty string for one that failed.
    PGresult* deleted = PQexec(second.get(), ("DELETE FROM " + table).c_str());
    EXPECT_STREQ(PQcmdTuples(deleted), "0");
    PQclear(deleted);
    // Also proves the insert took effect, so the zeros above do not come from an empty table.
    EXPECT_EQ(exec(first.get(), "SELECT count(*) FROM " + table), "1");
}

INSTANTIATE_TEST_SUITE_P(WorkTables, SessionTablesTest,
                         ::testing::Values("vorta.vorta_session", "vorta.clausula_in",
                                           "vorta_fis.inconsistencia_contabilizacao"),
                         [](const auto& p) {
                             // Test names cannot contain a dot, so the schema is cut:
                             // vorta.clausula_in becomes clausula_in.
                             std::string n = p.param;
                             return n.substr(n.find('.') + 1);
                         });

} // namespace
