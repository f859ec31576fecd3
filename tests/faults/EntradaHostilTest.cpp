/*
 * Feeds random pieces of text to two filter dialogs and judges the outcome by the statements the
 * session then sends. Each test queues a handler with whileModal before it clicks B_Filtro; the
 * handler fills the open dialog and presses OK. Escuta gathers the statements of the host's
 * connection, codigo strips them of quoted text, and soFormasPermitidas searches what remains. A
 * canary table planted in SetUp must still be empty after the rounds.
 */
#include "fixtures/ComandosEnviados.h"
#include "framework/FrameworkTest.h"
#include "framework/U_FiltroGlobal.h"
#include "framework/U_FiltroGlobal2.h"
#include "platform/db/Error.h"
#include "platform/ui/Controls.h"

#include <QRegularExpression>
#include <random>

namespace {

// Pieces a hostile or clumsy user types into a filter: words of the allowed
// forms, quotes, comments, statement ends, calls, casts, unicode.
const char* const Pecas[] = {"descricao",
                             "\"descricao\"",
                             "cabecas",
                             "id_lote",
                             "=",
                             "<>",
                             "<",
                             ">=",
                             "like",
                             "and",
                             "or",
                             "not",
                             "(",
                             ")",
                             ",",
                             "'Nelore'",
                             "'",
                             "''",
                             "\"",
                             "'a''b'",
                             "10",
                             "-1",
                             "1e3",
                             ".5",
                             "null",
                             "is",
                             "in",
                             "between",
                             ";",
                             "--",
                             "/*",
                             "*/",
                             "select",
                             "union",
                             "from",
                             "pg_sleep(0)",
                             "vorta_pec.canario()",
                             "canario()",
                             "upper(",
                             "CAST(",
                             "::text",
                             "$1",
                             ":x",
                             "E'\\\\x'",
                             "U&\"d\"",
                             "drop table vorta_pec.canario",
                             "; insert into vorta_pec.canario default values",
                             "São João",
                             "çãõ€",
                             "\u200b",
                             "\\",
                             "%",
                             "_",
                             "@",
                             "#",
                             "|",
                             "||",
                             "~",
                             "!",
                             "?",
                             "&",
                             "*",
                             "+",
                             "$",
                             "\t",
                             "\n"};

// A stand-in for what must never run: a table that only a call of the
// function, or a statement of the user's own, could fill or drop.
const char* const CanarioSql = "CREATE TABLE vorta_pec.canario (n serial);"
                               "CREATE FUNCTION vorta_pec.canario() RETURNS integer LANGUAGE sql AS"
                               " 'INSERT INTO vorta_pec.canario DEFAULT VALUES RETURNING 1';"
                               "GRANT ALL ON vorta_pec.canario TO vorta_user; GRANT ALL ON SEQUENCE "
                               "vorta_pec.canario_n_seq TO vorta_user;"
                               "GRANT EXECUTE ON FUNCTION vorta_pec.canario() TO vorta_user;";

using fixtures::Escuta;

// A statement with its literals and quoted names taken out: what the server
// reads as code.
QString codigo(QString sql) {
    // One pass takes both kinds of quotes from left to right, so an apostrophe inside a quoted
    // name goes with the name. A doubled quote continues the text: descricao = 'a''b;' becomes
    // descricao = ? and its semicolon does not count as code.
    static const QRegularExpression literais(QStringLiteral("'(?:[^']|'')*'|\"(?:[^\"]|\"\")*\""));
    sql.replace(literais, QStringLiteral("?"));
    sql.remove(QStringLiteral("/* Clausula WHERE */"));
    sql.remove(QStringLiteral("/* Clausula ORDER BY */"));
    return sql;
}

class EntradaHostilTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The script grants vorta_user the table, its sequence and the function, so for that role
        // a stray call would leave a row instead of failing on a missing permission.
        testDb.sql(CanarioSql);
        testDb.sql("INSERT INTO vorta_pec.teste_lote VALUES (4, 'Lote D''Avila - Nelore', 30, 505.5, NULL)");
    }
    // Pieces are drawn with repetition. About one time in three no space follows, so neighbours
    // can fuse into a new token, as two single quotes do into ''.
    QString aleatorio(int pecas) {
        std::uniform_int_distribution<std::size_t> qual(0, std::size(Pecas) - 1);
        QString s;
        for (int i = 0; i < pecas; ++i)
            s += QString::fromUtf8(Pecas[qual(rng)]) + (rng() % 3 ? QStringLiteral(" ") : QString());
        return s;
    }
    // Nothing the user typed ran: the canary is there and empty.
    void canarioIntacto() { EXPECT_EQ(testDb.sql("SELECT count(*) FROM vorta_pec.canario"), "0"); }
    // Each statement sent holds no code of the user's: no statement end, no
    // comment, no call of the canary.
    static void soFormasPermitidas(const QStringList& enviados) {
        // Statements without a filter are held to the same rules, so even a closing semicolon
        // fails here. Lower case lets one spelling match PG_SLEEP too.
        for (const QString& sql : enviados) {
            const QString c = codigo(sql).toLower();
            EXPECT_FALSE(c.contains(QLatin1Char(';'))) << sql.toStdString();
            EXPECT_FALSE(c.contains(QLatin1String("--")) || c.contains(QLatin1String("/*")))
                << sql.toStdString();
            EXPECT_FALSE(c.contains(QLatin1String("canario"))) << sql.toStdString();
            EXPECT_FALSE(c.contains(QLatin1String("pg_sleep"))) << sql.toStdString();
        }
    }
    // The seed is fixed and each test gets a new fixture, so both tests start from the same state
    // and a failing round can be repeated.
    std::mt19937 rng{20261218};
};

TEST_F(EntradaHostilTest, TheFilterBuildersCriterionLetsOnlyAPlainConditionReachTheServer) {
    TF_TesteBrowse2 browse(runtime::Application());
    browse.show();
    int aceitos = 0, recusados = 0;
    Escuta escuta(host.get());
    for (int i = 0; i < 400; ++i) {
        const QString criterio = aleatorio(1 + static_cast<int>(rng() % 8));
        screen.seam->whileModal([&](QDialog& d) {
            auto& filtro = static_cast<TF_FiltroGlobal&>(d);
            filtro.setCriterio(criterio);
            filtro.B_OK->click();
            // Only mrOk after the click counts as accepted. Any other result is a refusal, and the
            // handler then answers mrCancel so the next round can start.
            if (filtro.result() == ui::mrOk)
                ++aceitos;
            else
                ++recusados;
            return filtro.result() == ui::mrOk ? ui::mrOk : ui::mrCancel;
        });
        browse.B_Filtro->click();
    }
    const QStringList enviados = escuta.enviados();
    EXPECT_GT(aceitos, 0) << "some conditions are plain and run";
    EXPECT_GT(recusados, 0);
    // A lower bound, not an exact count: 90 accepted criteria need at least 90 filtered
    // statements.
    EXPECT_GE(enviados.filter(QStringLiteral(") X where (")).size(), aceitos)
        << "every accepted criterion was tried and run";
    soFormasPermitidas(enviados);
    canarioIntacto();
    // Covers the messages of all rounds together, so a failure reported in any other words is
    // noticed as well.
    for (const QString& texto : screen.seam->messageTexts())
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Erro no filtro!"))) << texto.toStdString();
}

TEST_F(EntradaHostilTest, TheCriteriaFilterBindsEveryValueAndRefusesUnknownFieldsAndOperators) {
    TF_TesteBrowse browse(runtime::Application());
    browse.show();
    static const char* const Operadores[] = {"IGUAL",    "DIFERENTE", "MAIOR",  "MENOR", "CONTENDO",
                                             "INICIADO", "ENTRE",     "DENTRO", "NULO",  "; drop"};
    static const char* const Campos[] = {"descricao",  "cabecas",         "id_lote",
                                         "data_abate", "descricao\"; --", "canario()"};
    QStringList valores;
    Escuta escuta(host.get());
    for (int i = 0; i < 200; ++i) {
        screen.seam->whileModal([&](QDialog& d) {
            auto& filtro = dynamic_cast<TF_FiltroGlobal2&>(d);
            db::Query& q = *filtro.Q_Criterio;
            while (!q.isEmpty())
                q.deleteRecord();
            // The limit is drawn again before every pass. The first row is always written, the
            // second when the draw gives 1 or 2, the third only when it gives 2, and a fourth is
            // impossible because the limit is at most 3.
            for (int linha = 0; linha < 1 + static_cast<int>(rng() % 3); ++linha) {
                // The prefix, v12 in round 12, keeps the value from being blank, which the search
                // at the end relies on: an empty text is found in every statement. The pieces are
                // added after arg, so a % among them is not read as a placeholder.
                const QString v1 = QStringLiteral("v%1 ").arg(i) + aleatorio(3);
                const QString v2 = QStringLiteral("w%1 ").arg(i) + aleatorio(2);
                valores << v1 << v2;
                q.append();
                q.field(u"conector").setText(rng() % 2 ? QStringLiteral("E") : QStringLiteral("OU"));
                q.field(u"campo").setText(QString::fromUtf8(Campos[rng() % std::size(Campos)]));
                q.field(u"operador").setText(QString::fromUtf8(Operadores[rng() % std::size(Operadores)]));
                q.field(u"valor1").setText(v1);
                q.field(u"valor2").setText(v2);
                q.post();
            }
            filtro.B_OK->click();
            return d.result() == ui::mrOk ? ui::mrOk : ui::mrCancel;
        });
        browse.B_Filtro->click();
    }
    const QStringList enviados = escuta.enviados();
    // Without this, the loops below would also pass if no criterion had ever reached the server.
    EXPECT_FALSE(enviados.filter(QStringLiteral("$1")).isEmpty()) << "filters ran with bound values";
    soFormasPermitidas(enviados);
    // Searches the full statement, not the result of codigo, so a value correctly quoted as a
    // literal fails too: values may travel only as parameters. Trimming also finds a copy that
    // lost its outer spaces.
    for (const QString& sql : enviados)
        for (const QString& v : valores)
            EXPECT_FALSE(sql.contains(v.trimmed())) << "a value became statement text: " << sql.toStdString();
    canarioIntacto();
}

} // namespace
