/*
 * Exercises the library's database routines against a real server, through the same connection its
 * host would hand over. The fixture opens a session, sets its role and working company, loads the
 * library and attaches it to that connection; teardown unloads it again. Statements sent with exec
 * share the library's session, settings and open transaction, while committed() goes through
 * another session and sees committed rows. The difference between the two is what the transaction
 * tests measure. LogAuditoriaAtivo is a global switch shared by the tests, so it is put back after
 * them.
 */
#include "runtime/U_VORTA.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "runtime/Modulo.h"
#include "runtime/U_DataModule_Library.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

using fixtures::exec;

namespace {

std::string utf8(const QString& s) {
    return s.toStdString();
}

// The value as the tests compare it; null reads as "(null)".
std::string shown(const db::Value& v) {
    // Keeps a null apart from an empty text, which would otherwise both print as nothing.
    return v.isNull() ? "(null)" : v.asText().toStdString();
}

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// The library loaded by a host whose session belongs to the given user, with
// company 1 as the working company.
class U_VORTATest : public ::testing::Test {
protected:
    // The connection is opened here, before SetUp runs, so a derived fixture that needs another
    // login has to pass the user to this constructor.
    explicit U_VORTATest(const fixtures::User& user = fixtures::buyer()) : host(testDb.connect(user)) {}

    void SetUp() override {
        // Changes the rights the session works with, but not its session_user. The permission
        // failure on a sequence and the tests of the user's name rely on that difference.
        exec(host.get(), "SET ROLE vorta_user");
        exec(host.get(), "CALL vorta_pkg_vorta.set_empresa(1)");
        runtime::InicializaModulo({});
        // Gives the library the host's own connection. Settings made through host, such as
        // DateStyle or the working company, therefore apply to the library's statements too.
        runtime::DBSync(nullptr, host.get(), nullptr);
    }
    void TearDown() override {
        // A global variable outlives the fixture object; left on, it would let a later test write
        // audit rows it does not expect.
        LogAuditoriaAtivo = false;
        runtime::finalizeModule();
    }

    // Goes through the library's data module, so it is meant for use after SetUp has loaded the
    // library.
    db::Database& database() { return DataModule_Library->Database1; }
    // What other sessions see: committed rows only.
    std::string committed(const std::string& statement) { return testDb.sql(statement); }

    // Must stay declared before host: the connection is opened from this object, and members are
    // constructed in declaration order and destroyed in reverse.
    fixtures::TestDatabase testDb;
    fixtures::Connection host;
    fixtures::SeamGuard screen;
};

// --- BuscaValor ----------------------------------------------------------------

struct LookupCase {
    const char* what;
    const char* tabela;
    const char* campo;
    const char* chave;
    const char* condicao;
    db::Value valor;
    const char* expected; // "(null)" for null
    friend std::ostream& operator<<(std::ostream& o, const LookupCase& c) { return o << c.what; }
};

class U_VORTABuscaValor : public U_VORTATest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(U_VORTABuscaValor, ReturnsTheFirstRowsColumnOrNull) {
    // Two rows under one key, in insertion order, and a date to look up by.
    InsereClausulaIn(7, QStringLiteral("primeiro"));
    // Shares key 7 with the row before it, so a lookup by that key has two candidates and the
    // order of insertion decides.
    InsereClausulaIn(7, QStringLiteral("segundo"));
    InsereClausulaIn(8, at(2026, 12, 17, 8, 30));
    // A date's text form would not read back under month-first dates.
    exec(host.get(), "SET DateStyle = 'ISO, MDY'");

    const LookupCase& c = GetParam();
    // The expected text "(null)" covers three situations alike: no matching row, a null key, and a
    // condition that filters the row out.
    EXPECT_EQ(shown(BuscaValor(c.tabela, c.campo, c.chave, c.condicao, c.valor)), c.expected);
}

// Company 1 is in MT and company 2 in MS, which is why the condition uf = 'MT' excludes the row
// found by key 2. The capitals and surrounding blanks in some names show that identifiers are
// trimmed and not case-sensitive, while the numeric column accepts its key as text.
INSTANTIATE_TEST_SUITE_P(
    Casos, U_VORTABuscaValor,
    ::testing::Values(
        LookupCase{"integer key", "vorta_fis.empresa", "razao_social", "codigo_empresa", "", 1,
                   "Frigorífico Vale do Araguaia Ltda"},
        LookupCase{"text key on a numeric column", "VORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                   "2", "Frigorífico Serra Azul Alimentos Ltda"},
        LookupCase{"key on a text column", "vorta_fis.empresa", "codigo_empresa", "uf", "", "MS", "2"},
        LookupCase{"no row", "vorta_fis.empresa", "razao_social", "codigo_empresa", "", 99, "(null)"},
        LookupCase{"null key", "vorta_fis.empresa", "razao_social", "codigo_empresa", "", db::Value(),
                   "(null)"},
        LookupCase{"condition excludes the row", "vorta_fis.empresa", "razao_social", "codigo_empresa",
                   "uf = 'MT'", 2, "(null)"},
        // Without the parentheses the OR would select every company.
        LookupCase{"condition in parentheses", "vorta_fis.empresa", "razao_social", "codigo_empresa",
                   "uf = 'MT' or 1 = 1", 2, "Frigorífico Serra Azul Alimentos Ltda"},
        LookupCase{"two rows give the first", "vorta.clausula_in", "caracter", "chave", "", 7, "primeiro"},
        LookupCase{"date-time key", "vorta.clausula_in", "chave", "data", "", at(2026, 12, 17, 8, 30), "8"},
        LookupCase{"surrounding blanks", " vorta_fis.empresa ", " uf ", " codigo_empresa ", "", 1, "MT"}));

// --- Identifiers -----------------------------------------------------------------

struct RefusalCase {
    const char* what;
    // Wraps the complete call, so cases for BuscaValor, BuscaRegistro and LeConfiguracao can share
    // one table in spite of their different parameters.
    std::function<void()> call;
    // Looked for as a part of the message, so the rest of its wording may change without breaking
    // the test.
    const char* argument;
    friend std::ostream& operator<<(std::ostream& o, const RefusalCase& c) { return o << c.what; }
};

class U_VORTAIdentificador : public U_VORTATest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(U_VORTAIdentificador, RefusesWhatIsNotAnIdentifierBeforeAnyStatement) {
    try {
        GetParam().call();
        // FAIL leaves the test function at once, so a call that wrongly succeeds does not reach
        // the row count below.
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().argument), std::string::npos) << e.what();
    }
    // Two of the cases carry a delete on this table inside a name. The single configuration row
    // must still be there afterwards.
    EXPECT_EQ(committed("SELECT count(*) FROM vorta.config_vorta"), "1");
}

// One qualifier is a valid name, as in vorta_fis.empresa, but two are refused. A column list is
// checked name by name: an empty entry between two commas or a sub-select makes the call fail,
// even though the first column is good.
INSTANTIATE_TEST_SUITE_P(
    Casos, U_VORTAIdentificador,
    ::testing::Values(
        RefusalCase{"statement after the table",
                    [] {
                        BuscaValor("vorta_fis.empresa; delete from vorta.config_vorta", "uf",
                                   "codigo_empresa", "", 1);
                    },
                    "Tabela"},
        RefusalCase{"comment in the column",
                    [] { BuscaValor("vorta_fis.empresa", "uf --", "codigo_empresa", "", 1); }, "Campo"},
        RefusalCase{"expression as key column",
                    [] { BuscaValor("vorta_fis.empresa", "uf", "1 = 1 or codigo_empresa", "", 1); }, "Chave"},
        RefusalCase{"dollar quote", [] { BuscaValor("vorta_fis.empresa", "$a$", "codigo_empresa", "", 1); },
                    "Campo"},
        RefusalCase{"sub-select in the column list",
                    [] { BuscaRegistro("vorta_fis.empresa", "uf, (select 1)", "codigo_empresa", "", 1); },
                    "Campos"},
        RefusalCase{"empty name in the column list",
                    [] { BuscaRegistro("vorta_fis.empresa", "uf,,cidade", "codigo_empresa", "", 1); },
                    "Campos"},
        RefusalCase{"two qualifiers",
                    [] { BuscaRegistro("public.vorta_fis.empresa", "uf", "codigo_empresa", "", 1); },
                    "Tabela"},
        RefusalCase{"configuration column with a statement",
                    [] { LeConfiguracao("1 from dual; delete from vorta.config_vorta; select 1"); },
                    "Coluna"}));

// --- BuscaRegistro ---------------------------------------------------------------

TEST_F(U_VORTATest, BuscaRegistroGivesOneTextParameterPerColumnNamedAsTheColumn) {
    // The list mixes a qualified name, a blank after a comma and a column that is null for company
    // 2. The parameters keep the order of the list, and the qualifier is dropped:
    // empresa.razao_social is found as razao_social.
    const std::unique_ptr<db::Params> registro =
        BuscaRegistro("vorta_fis.empresa", "empresa.razao_social, uf,logotipo", "codigo_empresa", "", 2);

    // An ASSERT is needed here because the lines below dereference the pointer and index the
    // parameters.
    ASSERT_NE(registro, nullptr);
    ASSERT_EQ(registro->size(), 3);
    EXPECT_EQ(utf8((*registro)[0].name()), "razao_social");
    EXPECT_EQ(utf8((*registro)[0].value().asText()), "Frigorífico Serra Azul Alimentos Ltda");
    // The column was requested in lower case, so this also shows that byName ignores case.
    EXPECT_EQ(utf8(registro->byName(u"UF").value().asText()), "MS");
    EXPECT_EQ((*registro)[2].value().type(), db::DataType::Text) << "a null column reads as the empty text";
    EXPECT_EQ(utf8((*registro)[2].value().asText()), "");
}

// A caller has to test the pointer before use: without a row there is no parameter list at all,
// not one with empty values. Company 2 exists, but its state does not meet the extra condition.
TEST_F(U_VORTATest, BuscaRegistroWithoutRowGivesNothing) {
    EXPECT_EQ(BuscaRegistro("vorta_fis.empresa", "uf", "codigo_empresa", "uf = 'MT'", 2), nullptr);
}

// --- Configuration, company, user --------------------------------------------------

TEST_F(U_VORTATest, LeConfiguracaoReadsTheColumnOrNullWithoutRow) {
    const db::Value ativa = LeConfiguracao("ATIVA_LOG_AUDITORIA");
    EXPECT_EQ(shown(ativa), "0");
    EXPECT_FALSE(ativa.isNull());

    // The deletion is made and committed by another session, so the next read gives null only if
    // the library asks the server again instead of keeping the earlier value.
    committed("DELETE FROM vorta.config_vorta");
    EXPECT_TRUE(LeConfiguracao("ativa_log_auditoria").isNull());
}

// The second check fails if the library remembers the company: it changes on the server between
// the two calls, without the library being told.
TEST_F(U_VORTATest, EmpresaAtualIsTheSessionsWorkingCompany) {
    EXPECT_EQ(EmpresaAtual(), db::Value(std::int64_t{1}));
    exec(host.get(), "CALL vorta_pkg_vorta.set_empresa(2)");
    EXPECT_EQ(EmpresaAtual(), db::Value(std::int64_t{2}));
}

// The accented letter matters: Í must come out as a capital too, which a conversion limited to
// ASCII would miss. An unknown company gives an empty name, not an error.
TEST_F(U_VORTATest, NomeEmpresaIsTheLegalNameInUpperCase) {
    EXPECT_EQ(utf8(NomeEmpresa(1)), "FRIGORÍFICO VALE DO ARAGUAIA LTDA");
    EXPECT_EQ(utf8(NomeEmpresa(99)), "");
}

// Codes 0 and below are answered before any query, which is why the connection is detached first.
// The last check proves the detachment by asking for a real company.
TEST_F(U_VORTATest, NomeEmpresaOfNoCompanyIsTodasWithoutTheDatabase) {
    database().detach();
    EXPECT_EQ(utf8(NomeEmpresa(0)), "<Todas>");
    EXPECT_EQ(utf8(NomeEmpresa(-1)), "<Todas>");
    EXPECT_THROW(NomeEmpresa(1), db::Error) << "the database is really out of reach";
}

// The name and code belong to session_user, the login, and not to vorta_user, whose role the
// session took in SetUp. The code is the oid of that login in pg_roles.
TEST_F(U_VORTATest, UsuarioAtualAndItsCodeAreTheSessionUsers) {
    EXPECT_EQ(utf8(UsuarioAtual()), QString::fromStdString(fixtures::buyer().name).toUpper().toStdString());
    EXPECT_EQ(std::to_string(CodigoUsuarioAtual()),
              exec(host.get(), "SELECT oid FROM pg_roles WHERE rolname = session_user"));
}

// --- LogotipoEmpresa --------------------------------------------------------------

enum class Logo { Null, Png, NotAnImage, NoWorkingCompany };

struct LogoCase {
    Logo logo;
    bool image;
    friend std::ostream& operator<<(std::ostream& o, const LogoCase& c) {
        // Indexed by the enumerator's value, so the order must match the declaration of Logo.
        const char* names[] = {"null logo", "png", "not an image", "no working company"};
        return o << names[static_cast<int>(c.logo)];
    }
};

class U_VORTALogotipo : public U_VORTATest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(U_VORTALogotipo, TheWorkingCompanysLogoOrNothingWithoutError) {
    // Width and height differ so that swapped dimensions would show. PNG loses nothing, so the
    // colour can be compared exactly after the round trip.
    QImage original(3, 2, QImage::Format_RGB32);
    original.fill(Qt::red);
    QByteArray bytes;
    // The case without a working company still stores a good PNG, so its empty result can only
    // come from the company and not from the image.
    if (GetParam().logo == Logo::NotAnImage) {
        bytes = "not an image";
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        original.save(&buffer, "PNG");
    }
    db::Query update;
    update.sql().add("UPDATE vorta_fis.empresa SET logotipo = :logo WHERE codigo_empresa = 1");
    if (GetParam().logo == Logo::Null)
        update.param(u"logo").clear();
    else
        update.param(u"logo").setBlob(bytes);
    update.exec();
    // The third argument, false, makes the setting last for the session instead of ending with the
    // current transaction.
    if (GetParam().logo == Logo::NoWorkingCompany)
        exec(host.get(), "SELECT set_config('vorta_pkg_vorta.empresa', '', false)");

    const std::unique_ptr<QImage> logo = LogotipoEmpresa();

    ASSERT_EQ(logo != nullptr, GetParam().image);
    if (logo) {
        EXPECT_EQ(logo->size(), original.size());
        // Counted from 0, this is the last pixel of the 3 by 2 image, so it is right only if the
        // picture was decoded to its end.
        EXPECT_EQ(logo->pixelColor(2, 1), QColor(Qt::red));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, U_VORTALogotipo,
                         ::testing::Values(LogoCase{Logo::Null, false}, LogoCase{Logo::Png, true},
                                           LogoCase{Logo::NotAnImage, false},
                                           LogoCase{Logo::NoWorkingCompany, false}));

// Unlike NomeEmpresa, which throws when it needs a detached database, this routine turns the
// failure into an empty result.
TEST_F(U_VORTATest, LogotipoEmpresaWithoutConnectionGivesNothing) {
    database().detach();
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
}

// --- ProximoSequencial ------------------------------------------------------------

TEST_F(U_VORTATest, ProximoSequencialDrawsTheSequencesNextValue) {
    // setval marks 41 as already used, so the next draw is 42. The second call, with capitals and
    // blanks around the name, must continue the same sequence and give 43.
    committed("SELECT setval('vorta_ven.sq_entidade', 41)");
    EXPECT_EQ(ProximoSequencial("vorta_ven.sq_entidade"), 42);
    EXPECT_EQ(ProximoSequencial("  VORTA_VEN.SQ_ENTIDADE "), 43);
}

struct SequenceFailureCase {
    const char* nome;
    const char* message;
    // Keeps the real cause testable: the main message is the same for different failures, and the
    // server's reason is found in the detail.
    const char* detail; // part of the underlying message
    friend std::ostream& operator<<(std::ostream& o, const SequenceFailureCase& c) {
        return o << '"' << c.nome << '"';
    }
};

class U_VORTASequencial : public U_VORTATest, public ::testing::WithParamInterface<SequenceFailureCase> {};

TEST_P(U_VORTASequencial, AnyFailureSaysTheSequenceDoesNotExist) {
    // Created by another session without a grant, so the sequence exists but the library's role
    // may not use it.
    committed("CREATE SEQUENCE public.sq_privada");
    try {
        ProximoSequencial(GetParam().nome);
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
        EXPECT_NE(e.detail().find(GetParam().detail), std::string::npos) << e.detail();
    }
}

// The message quotes the name after trimming but otherwise as given. A name of blanks trims to
// nothing, which leaves two blanks in a row in the last message. Existing objects of the wrong
// kind and sequences without permission are reported as not existing too.
INSTANTIATE_TEST_SUITE_P(
    Casos, U_VORTASequencial,
    ::testing::Values(SequenceFailureCase{" vorta_ven.sq_nao_existe ",
                                          "Sequence vorta_ven.sq_nao_existe não existe!", "does not exist"},
                      SequenceFailureCase{"vorta_ven.entidade", "Sequence vorta_ven.entidade não existe!",
                                          "not a sequence"},
                      SequenceFailureCase{"public.sq_privada", "Sequence public.sq_privada não existe!",
                                          "permission denied"},
                      SequenceFailureCase{"sq_entidade; drop table x",
                                          "Sequence sq_entidade; drop table x não existe!",
                                          "not an identifier"},
                      SequenceFailureCase{"  ", "Sequence  não existe!", "not an identifier"}));

// --- IN-list work table -----------------------------------------------------------

struct InListCase {
    const char* what;
    db::Value valor;
    const char* row; // numero|data|caracter as the server prints them
    friend std::ostream& operator<<(std::ostream& o, const InListCase& c) { return o << c.what; }
};

class U_VORTAClausulaIn : public U_VORTATest, public ::testing::WithParamInterface<InListCase> {};

TEST_P(U_VORTAClausulaIn, EachKindOfValueGoesToItsColumnWithItsType) {
    // Month-first dates: a date sent as its screen text would be refused.
    exec(host.get(), "SET DateStyle = 'ISO, MDY'");

    InsereClausulaIn(5, GetParam().valor);

    // concat_ws skips nulls, so an unset column is turned into a dash first. Otherwise "2.5" alone
    // would not tell which of the three columns holds it.
    EXPECT_EQ(exec(host.get(), "SELECT concat_ws('|', coalesce(CAST(numero AS text), '-'), "
                               "coalesce(CAST(data AS text), '-'), coalesce(caracter, '-')) "
                               "FROM vorta.clausula_in WHERE chave = 5"),
              GetParam().row);
}

// The integer is beyond 32 bits, so a narrowing on the way would change it. The text "007" must
// land in the text column with its zeros, although it could be read as a number.
INSTANTIATE_TEST_SUITE_P(
    Casos, U_VORTAClausulaIn,
    ::testing::Values(InListCase{"integer", std::int64_t{1234567890123}, "1234567890123|-|-"},
                      InListCase{"decimal", db::Decimal::parse(u"12.345"), "12.345|-|-"},
                      InListCase{"float", 2.5, "2.5|-|-"},
                      InListCase{"date-time", at(2026, 12, 17, 8, 30, 5), "-|2026-12-17 08:30:05|-"},
                      InListCase{"text", "007", "-|-|007"}));

TEST_F(U_VORTATest, InsereClausulaInRefusesOtherKindsBeforeAnyStatement) {
    // Without a connection any statement would fail with another message.
    database().detach();
    // A Boolean is not a number here, true or false.
    for (const db::Value& valor :
         {db::Value(), db::Value(QByteArray("\x01\x02", 2)), db::Value(true), db::Value(false)}) {
        try {
            InsereClausulaIn(5, valor);
            // ADD_FAILURE lets the loop go on, so one accepted value does not hide the results for
            // the others.
            ADD_FAILURE() << "no error";
        } catch (const db::Error& e) {
            EXPECT_EQ(std::string(e.what()), "Tipo de dado inválido!");
        }
    }
    database().attach(host.get());
    EXPECT_EQ(exec(host.get(), "SELECT count(*) FROM vorta.clausula_in"), "0");
}

TEST_F(U_VORTATest, LimpaClausulaInClearsOnlyItsKey) {
    InsereClausulaIn(1, 10);
    InsereClausulaIn(1, 11);
    InsereClausulaIn(2, 20);

    LimpaClausulaIn(1);

    // Aggregating the whole table checks both sides at once: a surviving row of key 1 would
    // lengthen the list, and a lost row of key 2 would leave it empty.
    EXPECT_EQ(exec(host.get(), "SELECT string_agg(CAST(numero AS text), ',') FROM vorta.clausula_in"), "20");
}

// --- GravaLogAuditoria -------------------------------------------------------------

enum class Config { Zero, One, NullValue, NoRow };

// A row is expected only when three conditions meet: the configuration column holds 0, the flag is
// on, and the login is not the owner. Note the direction of the column: 1 suppresses the row, and
// so do a null value and an absent configuration row.
struct AuditCase {
    Config config;
    bool owner; // the session belongs to the schema owner
    bool flag;
    bool written;
    friend std::ostream& operator<<(std::ostream& o, const AuditCase& c) {
        const char* names[] = {"0", "1", "null", "no row"};
        return o << "ativa_log_auditoria " << names[static_cast<int>(c.config)] << (c.owner ? ", owner" : "")
                 << (c.flag ? ", flag on" : ", flag off");
    }
};

class U_VORTAAuditoria : public U_VORTATest, public ::testing::WithParamInterface<AuditCase> {
protected:
    // The user has to be chosen before the base opens the connection. GetParam is static, so it
    // can be read at this point.
    U_VORTAAuditoria() : U_VORTATest(GetParam().owner ? fixtures::owner() : fixtures::buyer()) {}
};

TEST_P(U_VORTAAuditoria, WritesOnlyWhenSwitchedOnForAnOrdinaryUser) {
    switch (GetParam().config) {
    case Config::Zero:
        // The configuration row holds 0 from the start, as the LeConfiguracao test shows, so
        // nothing has to change.
        break;
    case Config::One:
        committed("UPDATE vorta.config_vorta SET ativa_log_auditoria = 1");
        break;
    case Config::NullValue:
        // The column refuses nulls by default, so the constraint has to go before the update below
        // can work.
        committed("ALTER TABLE vorta.config_vorta ALTER ativa_log_auditoria DROP NOT NULL");
        committed("UPDATE vorta.config_vorta SET ativa_log_auditoria = NULL");
        break;
    case Config::NoRow:
        committed("DELETE FROM vorta.config_vorta");
        break;
    }
    LogAuditoriaAtivo = GetParam().flag;

    GravaLogAuditoria("item 3 alterado", "update", "F_OrdemCompraItens");

    if (GetParam().written) {
        // The date is compared with a tolerance of 600 seconds, since the row's time and the time
        // of this query differ. Joining the columns into one text checks them in a single
        // comparison.
        EXPECT_EQ(committed("SELECT concat_ws('|', usuario, form, action, observacao, "
                            "CAST(abs(extract(epoch from data - localtimestamp)) < 600 AS text)) "
                            "FROM vorta.log_vorta"),
                  QString::fromStdString(fixtures::buyer().name).toUpper().toStdString() +
                      "|F_OrdemCompraItens|update|item 3 alterado|true");
    } else {
        EXPECT_EQ(committed("SELECT count(*) FROM vorta.log_vorta"), "0");
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, U_VORTAAuditoria,
                         ::testing::Values(AuditCase{Config::Zero, false, true, true},
                                           AuditCase{Config::One, false, true, false},
                                           AuditCase{Config::NullValue, false, true, false},
                                           AuditCase{Config::NoRow, false, true, false},
                                           AuditCase{Config::Zero, true, true, false},
                                           AuditCase{Config::Zero, false, false, false}));

class U_VORTAAuditoriaTransacao : public U_VORTATest {
protected:
    // The base SetUp must come first, because it attaches the database used here. With the
    // ordinary user, the configuration at 0 and the flag on, the audit would write; the row under
    // key 9 stands for a caller's unfinished work.
    void SetUp() override {
        U_VORTATest::SetUp();
        LogAuditoriaAtivo = true;
        database().startTransaction();
        InsereClausulaIn(9, QStringLiteral("pendente"));
    }
    // Seen by the superuser, who reads every session's work rows once committed.
    std::string pending() { return committed("SELECT count(*) FROM vorta.clausula_in WHERE chave = 9"); }
    std::string logRows() { return committed("SELECT count(*) FROM vorta.log_vorta"); }
};

// A successful audit ends the caller's transaction and commits its pending work. Code that calls
// the routine in the middle of a transaction can no longer roll back what it did before.
TEST_F(U_VORTAAuditoriaTransacao, CommitsWhatTheSessionHoldsWithTheAuditRow) {
    GravaLogAuditoria("texto", "insert", "F_Teste");

    EXPECT_FALSE(database().inTransaction());
    EXPECT_EQ(pending(), "1");
    EXPECT_EQ(logRows(), "1");
}

// On this server an error normally blocks a transaction until a rollback. The routine must
// therefore undo its failed insert alone: the row from SetUp survives, another can be added, and
// the commit brings both, hence the count of 2.
TEST_F(U_VORTAAuditoriaTransacao, AFailedInsertIsIgnoredAndCommitsNothing) {
    GravaLogAuditoria(QString(5000, QLatin1Char('x')), "insert", "F_Teste"); // longer than the column

    ASSERT_TRUE(database().inTransaction());
    EXPECT_EQ(pending(), "0");
    InsereClausulaIn(9, QStringLiteral("depois")); // the transaction goes on
    database().commit();
    EXPECT_EQ(pending(), "2");
    EXPECT_EQ(logRows(), "0");
}

TEST_F(U_VORTAAuditoriaTransacao, AFailedCommitIsIgnored) {
    committed("CREATE TABLE public.adiado (id integer CONSTRAINT adiado_unico UNIQUE DEFERRABLE INITIALLY "
              "DEFERRED)");
    // The insert below runs as vorta_user, which has no rights on a table created by another
    // session until they are granted.
    committed("GRANT ALL ON public.adiado TO vorta_user");
    // The constraint is deferred, so the duplicate is accepted now and makes the commit inside
    // GravaLogAuditoria fail.
    exec(host.get(), "INSERT INTO public.adiado VALUES (1), (1)"); // refused only at commit

    EXPECT_NO_THROW(GravaLogAuditoria("texto", "insert", "F_Teste"));

    // A refused commit rolls everything back: the transaction is over, and the caller's pending
    // row is lost with the audit row. No exception tells the caller, who can notice it only by
    // looking at the data.
    EXPECT_FALSE(database().inTransaction());
    EXPECT_EQ(pending(), "0");
    EXPECT_EQ(logRows(), "0");
}

// --- Failures inside a transaction --------------------------------------------------

TEST_F(U_VORTATest, AFailingRoutineLeavesTheTransactionUsable) {
    database().startTransaction();
    InsereClausulaIn(3, 1);

    try {
        // The column name is a well-formed identifier, so it passes the name check and the error
        // really comes from the server, inside the transaction.
        BuscaValor("vorta_fis.empresa", "nao_existe", "codigo_empresa", "", 1);
        ADD_FAILURE() << "no error";
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("nao_existe"), std::string::npos) << "the server's message";
    }
    EXPECT_THROW(ProximoSequencial("vorta_ven.sq_nao_existe"), db::Error);

    ASSERT_TRUE(database().inTransaction());
    InsereClausulaIn(3, 2);
    database().commit();
    // Rows 1 and 2 were inserted on either side of two failures. Had either failure undone the
    // whole transaction, the first row would not be counted.
    EXPECT_EQ(committed("SELECT count(*) FROM vorta.clausula_in WHERE chave = 3"), "2");
}

// --- AbreConsulta -------------------------------------------------------------------

TEST_F(U_VORTATest, AbreConsultaHandsAnOpenQueryToTheCaller) {
    // The caller owns the returned query. It is already open and stands on the first row, so
    // fields can be read without a further call.
    const std::unique_ptr<db::Query> q =
        AbreConsulta("SELECT codigo_empresa FROM vorta_fis.empresa ORDER BY codigo_empresa");

    ASSERT_TRUE(q->isOpen());
    EXPECT_EQ(q->recordCount(), 2);
    EXPECT_EQ(q->field(u"codigo_empresa").asInteger(), 1);
    EXPECT_EQ(&q->database(), &database());
}

TEST_F(U_VORTATest, AbreConsultaPassesTheServersError) {
    EXPECT_THROW(AbreConsulta("SELECT * FROM vorta.nao_existe"), db::Error);
}

// --- Business questions ---------------------------------------------------------------

TEST_F(U_VORTATest, EntidadeAtivaIsTheEntitysFlagOrZero) {
    exec(host.get(), "INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, ativa) "
                     "VALUES (501, 501, 'Ativa', 1), (502, 502, 'Inativa', 0)");
    EXPECT_EQ(EntidadeAtiva(501), 1);
    EXPECT_EQ(EntidadeAtiva(502), 0);
    // An unknown entity answers 0 just like an inactive one, so the result cannot be used to test
    // whether it exists.
    EXPECT_EQ(EntidadeAtiva(503), 0);
}

struct ResourceCase {
    const char* api;
    const char* recurso;
    bool exists;
    friend std::ostream& operator<<(std::ostream& o, const ResourceCase& c) {
        return o << '"' << c.api << "\", \"" << c.recurso << '"';
    }
};

class U_VORTARecurso : public U_VORTATest, public ::testing::WithParamInterface<ResourceCase> {};

TEST_P(U_VORTARecurso, ARowOfAnApiWithUrlWhoseNameContainsTheGivenOne) {
    exec(host.get(), "INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome, url) VALUES "
                     "(1, 'Webhook Ordens', 'http://127.0.0.1:1/'), (2, 'Sem Endereco', NULL)");
    exec(host.get(), "INSERT INTO vorta_mat.integracao_recurso (id_integracao_api, nome_recurso) VALUES "
                     "(1, 'ordem_compra'), (2, 'cadastro')");

    EXPECT_EQ(ExisteRecursoIntegracao(GetParam().api, GetParam().recurso), GetParam().exists);
}

// Both names match regardless of case, and a part of the API's name is enough: "ORDENS" finds
// "Webhook Ordens". The resource must belong to that same API, and an API with a null url does not
// count. An empty API name is refused, although every name contains the empty text.
INSTANTIATE_TEST_SUITE_P(Casos, U_VORTARecurso,
                         ::testing::Values(ResourceCase{"webhook", "ORDEM_COMPRA", true},
                                           ResourceCase{"ORDENS", "ordem_compra", true},
                                           ResourceCase{"Webhook Ordens", "cadastro", false},
                                           ResourceCase{"sem endereco", "cadastro", false},
                                           ResourceCase{"", "ordem_compra", false},
                                           ResourceCase{"outra", "ordem_compra", false}));

struct ReleaseCase {
    std::int64_t fornecedor;
    const char* usuario;
    QDateTime vencimento;
    int expected;
    friend std::ostream& operator<<(std::ostream& o, const ReleaseCase& c) {
        return o << c.fornecedor << ", " << c.usuario << ", " << utf8(c.vencimento.toString(Qt::ISODate));
    }
};

class U_VORTALiberacao : public U_VORTATest, public ::testing::WithParamInterface<ReleaseCase> {};

// With these two rows, the user named on one of them gets 2, another user gets 1, and a different
// due date or supplier gets 0. The user is given in lower case and the first date carries a time
// of 15:00, so neither the case nor the time of day may affect the match.
TEST_P(U_VORTALiberacao, ThePackagesAnswerForTheTitle) {
    exec(host.get(),
         "INSERT INTO vorta_fin.liberacao_vencimento "
         "(codigo_empresa, codigo_fornecedor, numero_titulo, data_vencimento, usuario_liberado) VALUES "
         "(1, 100, 'T-1', '2026-03-10', NULL), (1, 100, 'T-1', '2026-03-10', 'COMPRADOR')");

    EXPECT_EQ(VerificaLiberacaoVencimento(1, GetParam().fornecedor, "T-1", GetParam().usuario,
                                          GetParam().vencimento),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Casos, U_VORTALiberacao,
                         ::testing::Values(ReleaseCase{100, "comprador", at(2026, 3, 10, 15, 0), 2},
                                           ReleaseCase{100, "outro", at(2026, 3, 10), 1},
                                           ReleaseCase{100, "comprador", at(2026, 3, 11), 0},
                                           ReleaseCase{200, "comprador", at(2026, 3, 10), 0}));

// --- RegistroAlterado -------------------------------------------------------------

TEST_F(U_VORTATest, RegistroAlteradoSeesChangesOfTheRowBeingEditedOrInserted) {
    // A null query, a closed one and one that is merely browsing answer false, so a caller need
    // not check the state first.
    EXPECT_FALSE(RegistroAlterado(nullptr));
    db::Query q;
    // The three casts give a number, a text and a binary column, because a change is judged
    // differently for each.
    q.sql().add("SELECT CAST(1 AS numeric) AS id, CAST('boi' AS varchar) AS nome,");
    q.sql().add("       CAST(NULL AS bytea) AS foto FROM dual");
    q.setCachedUpdates(true);
    EXPECT_FALSE(RegistroAlterado(&q)) << "closed";
    q.open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "browsing";

    q.edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    // Numbers are compared by value: 1.00 equals the original 1, although the text differs.
    q.field(u"id").setText("1.00");
    EXPECT_FALSE(RegistroAlterado(&q)) << "the same number";
    q.field(u"id").setText("2");
    EXPECT_TRUE(RegistroAlterado(&q));
    // Drops the changed number, so the checks after the next edit start from the original row
    // again.
    q.cancel();
    q.edit();
    q.field(u"nome").setText("boi");
    EXPECT_FALSE(RegistroAlterado(&q)) << "the same text again";
    q.field(u"foto").setBlob("x");
    EXPECT_TRUE(RegistroAlterado(&q)) << "a blob set in this edit";
    q.cancel();

    // A new row has no stored original, so it counts as unchanged until a field is filled.
    q.append();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.field(u"nome").setText("vaca");
    EXPECT_TRUE(RegistroAlterado(&q));
}

} // namespace
