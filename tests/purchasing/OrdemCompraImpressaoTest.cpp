/*
 * Drives the purchase order form through printing, approval attachments, the acceptance PDF and
 * e-mail, with a real test database and scripted dialogs. Data is seeded through SQL, abre() takes
 * over the session and shows the form on one order, and the test then calls a routine or clicks a
 * button. Results are read back from database rows, from report lines collected by paginas(), from
 * the messages recorded by the seam and from a local SMTP sink. The form, its session and its
 * database belong to one fixture and are taken down in that order. The later fixtures derive from
 * the first and add mail settings, then demo data.
 */
#include "fixtures/ModuleSession.h"
#include "fixtures/Screenshot.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/SmtpSink.h"
#include "fixtures/TestDatabase.h"
#include "framework/Startup.h"
#include "framework/U_AutenticaSenha.h"
#include "framework/U_Preview.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/U_OrdemCompra.h"
#include "runtime/Modulo.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Company 1 buys on line 7 and approves its orders; a producer with e-mail, an
// assessor, the producer's property and order 900 with two items.
const char* const Cadastro = R"sql(
INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) VALUES
  (7, 1, 'ABATE BOVINOS - LINHA 1', 1, 'M');
INSERT INTO vorta_pec.parametros (codigo_empresa, aprovacao_ordem_compra) VALUES (1, 1);
INSERT INTO vorta_pec.parametro_ordem_compra_gado (codigo_empresa, termo_de_aceite) VALUES
  (1, 'Declaro estar de acordo com as condições desta ordem de compra.');
UPDATE vorta_fis.empresa SET numero = '1500', fax = '(66) 3401-2201', e_mail_comprador = 'comprador@frigorifico.com.br',
       smtp = '127.0.0.1', porta = 25, possui_conexao_segura_ssl = 0, utiliza_autenticacao_servidor = 0
 WHERE codigo_empresa = 1;
INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, email, telefone) VALUES
  (501, 1501, 'ANTÔNIO PECUARISTA', 'F', '123.456.789-09', 'antonio@fazenda.com.br', '(66) 99999-0000'),
  (502, 1502, 'ASSESSORIA RURAL LTDA', 'J', null, null, null);
INSERT INTO vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, inscricao_produtor, endereco, numero)
  VALUES (301, 501, 'FAZENDA BOA VISTA', '13.123.456-7', 'Rodovia MT-240, km 30', 's/n');
INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_compra,
  data_abate, data_emissao, situacao, codigo_indice, id_entidade_proprietario, id_entidade_acessor,
  id_propriedade_rural, cabeca, negociacao_mercado_futuro) VALUES
  (900, 1, 7, current_date, current_date, current_date, 'FE', 1, 501, 502, 301, 30, 1);
INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
  quantidade, peso_medio, valor_arroba, valor_pauta) VALUES
  (1, 900, 1, 20, 18.5, 310, 300), (2, 900, 2, 10, 14, 290, 280);
)sql";

// Common ground for the tests here. googletest builds a new object for each test, so the form,
// connection and scripted dialogs are not carried from one test to the next.
class OrdemCompraImpressaoTest : public ::testing::Test {
protected:
    void SetUp() override { testDb.sql(Cadastro); }
    void TearDown() override {
        // The form goes first, while the session it was opened in is still in place; only then is
        // the session released.
        calendario.reset();
        // Set by abre() alone, so a test that ends before opening the form does not release a
        // session it never took.
        if (started_)
            fixtures::releaseSession();
    }

    std::string sql(const std::string& statement) { return testDb.sql(statement); }

    // The calendar on the current day, with the order current.
    TF_OrdemCompra& abre(int id = 900) {
        host = testDb.connect(fixtures::buyer());
        // The session is taken over before the form is constructed, so the form already finds the
        // buyer's connection and the application object it is built with.
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        started_ = true;
        calendario.reset(new TF_OrdemCompra(runtime::Application()));
        // The global gets a plain pointer for code that reaches the form through it; calendario
        // stays the owner.
        F_OrdemCompra = calendario.get();
        calendario->show();
        // Lets events queued by show() run before the order is looked up.
        QApplication::processEvents();
        // Makes the order the current record, which the buttons and gerarAnexoParaAprovacao() work
        // on without being given an id. An id that is not found is reported as a failure, but the
        // test goes on.
        EXPECT_TRUE(calendario->MainTable->locate(QStringLiteral("Número Ordem Compra"), {id}));
        return *calendario;
    }

    // The report's pages as a reader sees them, with the queries opened for
    // the order as the routines open them.
    QStringList paginas(report::Report& relatorio, std::int64_t id = 900) {
        // The same four queries serve both reports. They stay open on return, so a caller may
        // generate the report again for the same order.
        for (db::Query* q : {calendario->Q_Relatorio, calendario->Q_RelatorioAdiantamento,
                             calendario->QNegociacaoEspecie, calendario->Q_Forma_Pagamento}) {
            // Closing before binding and opening makes a second call in the same test read rows
            // changed by SQL in between. The id comes from the argument, not from the calendar's
            // current record.
            q->close();
            q->param(u"id_ordem_compra_gado").setInteger(id);
            q->open();
        }
        QStringList linhas;
        // The lines of all pages go into one list, so a text is found whichever page it lands on.
        for (const report::Page& p : relatorio.generate().pages)
            linhas << p.lines();
        return linhas;
    }
    // Looks for the text inside a single line. Values joined in one search, such as "Boi Gordo 20
    // 18,50", must therefore print side by side on the same line.
    static bool tem(const QStringList& linhas, const QString& texto) {
        for (const QString& l : linhas)
            if (l.contains(texto))
                return true;
        return false;
    }

    // Nothing the routines wrote stays in the temporary folder.
    void pastaVazia() {
        EXPECT_TRUE(QDir(PastaTemporaria()).entryList(QDir::Files).isEmpty())
            << QDir(PastaTemporaria()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    }

    // Members are destroyed in reverse order: the form first, then the dialog script, then the
    // connection, and the database last. Moving testDb below the others would drop the database
    // while they still exist.
    fixtures::TestDatabase testDb;
    fixtures::Connection host;
    // Stands in for the user: tests queue answers to questions and handlers for modal windows
    // here, and read back the messages that were shown.
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_OrdemCompra> calendario;
    bool started_ = false;
};

// --- Workflow attachment and acceptance PDF ----------------------------------------

const char* const AnexosAnteriores = R"sql(
INSERT INTO vorta_ger.workflow_anexo (id_workflow_anexo, id_tabela_base, chave, data_criacao, usuario_criacao,
  nome_anexo, anexo) VALUES
  (1, 8, 900, current_date - 3, 'COMPRADOR', 'OC_MATERIA_PRIMA900', 'antigo'),
  (2, 8, 900, current_date - 2, 'COMPRADOR', 'OC_MATERIA_PRIMA900', 'antigo'),
  (3, 8, 901, current_date - 2, 'COMPRADOR', 'OC_MATERIA_PRIMA901', 'outra ordem'),
  (4, 27, 900, current_date - 2, 'COMPRADOR', 'PRECO_ORIGINACAO_900', 'tabela');
SELECT setval('vorta_ger.sq_workflow_anexo', 100);
)sql";

// Runs three cases on one open form. Attachments 1 and 2 are the order's own, 3 belongs to another
// order and 4 has another base table, so a delete that is too wide shows up as a missing row.
TEST_F(OrdemCompraImpressaoTest, ClosingUnderApprovalReplacesTheOrdersAttachmentsByOnePdf) {
    struct Caso {
        const char* nome;
        // Written to parametros.aprovacao_ordem_compra before the routine runs.
        int aprovacao;
        bool itens;
        const char* esperado; // the order's base-8 rows: names, or the old ones
    };
    // The case without items has to be last: its items are deleted and no later step puts them
    // back.
    const Caso casos[] = {
        {"approval in use", 1, true, "OC_MATERIA_PRIMA900"},
        {"approval not in use", 0, true, "OC_MATERIA_PRIMA900,OC_MATERIA_PRIMA900"},
        {"order without items", 1, false, "OC_MATERIA_PRIMA900,OC_MATERIA_PRIMA900"},
    };
    bool aberto = false;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from the same four rows, and reseeding also sets the sequence back to
        // 100.
        sql("DELETE FROM vorta_ger.workflow_anexo");
        sql(AnexosAnteriores);
        sql("UPDATE vorta_pec.parametros SET aprovacao_ordem_compra = " + std::to_string(c.aprovacao));
        if (!c.itens)
            sql("DELETE FROM vorta_pec.item_ordem_compra_gado");
        // The form is opened once, after the first case's setting is written. The later cases
        // change the setting and the items under an open form, so they pass only if the routine
        // reads the data when called.
        if (!aberto) {
            abre();
            aberto = true;
        }
        calendario->gerarAnexoParaAprovacao();
        // One name means that the two old rows gave way to a single new one; the same name twice
        // means that both old rows are untouched.
        EXPECT_EQ(
            sql("SELECT string_agg(nome_anexo, ',' ORDER BY id_workflow_anexo) FROM vorta_ger.workflow_anexo "
                "WHERE id_tabela_base = 8 AND chave = 900"),
            c.esperado);
        // Other orders' and other documents' attachments stay.
        EXPECT_EQ(sql("SELECT count(*) FROM vorta_ger.workflow_anexo WHERE id_workflow_anexo IN (3, 4)"),
                  "2");
        if (c.aprovacao == 1 && c.itens) {
            // The content must begin with the PDF signature, the user is stored in upper case, and
            // the creation time must be recent. The seeded rows are two and three days old and
            // hold plain text, so none of them could match.
            EXPECT_EQ(sql("SELECT encode(substr(anexo, 1, 5), 'escape') || '|' || usuario_criacao || '|' || "
                          "(data_criacao > now() - interval '1 hour') FROM vorta_ger.workflow_anexo "
                          "WHERE chave = 900 AND id_tabela_base = 8"),
                      "%PDF-|" + QString::fromStdString(fixtures::buyer().name).toUpper().toStdString() +
                          "|true");
            // The sequence was set to 100, so the first value drawn after that is 101; a second
            // insert or a wasted number would change what is found.
            EXPECT_EQ(sql("SELECT id_workflow_anexo FROM vorta_ger.workflow_anexo WHERE chave = 900 AND "
                          "id_tabela_base = 8"),
                      "101");
        }
        // Checked in all three cases, so the query must also be closed when no attachment is
        // written.
        EXPECT_FALSE(calendario->Q_Relatorio->isOpen());
        pastaVazia();
    }
}

// Whatever the routine removes before its insert must come back when the insert fails, whether the
// transaction is its own or the caller's.
TEST_F(OrdemCompraImpressaoTest, AFailedInsertKeepsTheEarlierAttachments) {
    // The sequence stands at 100, so the new row gets 101 or more and breaks the constraint added
    // below. Sequence values are not given back on rollback, so the second round is refused as
    // well.
    sql(AnexosAnteriores);
    // The database refuses the new row.
    sql("ALTER TABLE vorta_ger.workflow_anexo ADD CONSTRAINT recusa CHECK (id_workflow_anexo < 100) NOT "
        "VALID");
    abre();
    // The first round leaves the transaction to the routine; the second calls it inside one that
    // the test has opened.
    for (const bool transacaoDoChamador : {false, true}) {
        SCOPED_TRACE(transacaoDoChamador);
        db::Database& base = calendario->MainTable->database();
        if (transacaoDoChamador)
            base.startTransaction();
        // The error has to reach the caller instead of ending inside the routine.
        EXPECT_THROW(calendario->gerarAnexoParaAprovacao(), db::Error);
        if (transacaoDoChamador) {
            // The caller's transaction goes on and can still commit.
            ASSERT_TRUE(base.inTransaction());
            base.commit();
        }
        // All four seeded rows must be there in both rounds; in the second they are read after the
        // caller's commit, so the removal must not have been committed with it.
        EXPECT_EQ(
            sql("SELECT string_agg(id_workflow_anexo::text, ',' ORDER BY 1) FROM vorta_ger.workflow_anexo"),
            "1,2,3,4");
        pastaVazia();
    }
}

TEST_F(OrdemCompraImpressaoTest, TheFutureMarketAcceptanceIsTheOrdersPdf) {
    abre();
    // Takes the order's id as an argument and stores the PDF in a column of the order itself, not
    // among the workflow attachments.
    calendario->gravaPDFOrdemCompra(900);
    EXPECT_EQ(sql("SELECT encode(substr(pdf_aceite_negociacao_m_futuro, 1, 5), 'escape') "
                  "FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 900"),
              "%PDF-");
    EXPECT_FALSE(calendario->Q_Relatorio->isOpen());
    pastaVazia();
}

// --- Report content ----------------------------------------------------------------

TEST_F(OrdemCompraImpressaoTest, TheOrderReportReadsLikeTheOrder) {
    sql("UPDATE vorta_pec.ordem_compra_gado SET observacao = 'Embarque pela manhã', tipo_frete = 'C' "
        "WHERE id_ordem_compra_gado = 900");
    // Only the two rows of company 1 count: 38 on 'T' plus 145 on 'A' gives 183. The row of
    // company 2 is there to be ignored; adding its 900 would print 1.083.
    sql("INSERT INTO vorta_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, tipo, "
        "distancia) "
        "VALUES (301, 1, 'T', 38), (301, 1, 'A', 145), (301, 2, 'A', 900)");
    abre();
    const QStringList linhas = paginas(*calendario->ppReport1);
    // Dirt road and paved road to this company's plant.
    EXPECT_TRUE(tem(linhas, QStringLiteral("KM Total: 183,00")));
    // "00000501" is the producer's id_entidade 501 padded to eight digits, not the codigo_entidade
    // 1501. "114.700,00" is the first item alone, 20 x 18.5 x 310, and "A Cargo do Comprador"
    // comes from the freight type 'C' set above.
    for (const char* texto :
         {"Ordem de Compra 900", "ANTÔNIO PECUARISTA", "ASSESSORIA RURAL LTDA", "00000501",
          "FAZENDA BOA VISTA", "Rodovia MT-240, km 30, s/n", "123.456.789-09", "A Cargo do Comprador",
          "Embarque pela manhã", "Boi Gordo", "114.700,00", "Declaro estar de acordo", "DORVALIS Software"}) {
        SCOPED_TRACE(texto);
        EXPECT_TRUE(tem(linhas, QString::fromUtf8(texto))) << linhas.join(QLatin1Char('\n')).toStdString();
    }
    // 20 x 18.5 x 310 + 10 x 14 x 290: the total under the items.
    EXPECT_TRUE(tem(linhas, QStringLiteral("155.300,00")));
}

// Both reports of the order read in Brazilian form: the issue date and time
// as dd/mm/yyyy hh:mm, the producer's document under "CPF:" or "CNPJ:" by
// its kind, heads as whole numbers.
struct FormaCase {
    // Becomes the suffix of the generated test name, where googletest accepts only letters, digits
    // and underscores.
    const char* name;
    const char* tipo;      // the producer: natural person or company
    const char* documento; // as registered
    const char* rotulo;
};

// Adds the parameter to the common fixture, so each producer kind runs with its own freshly seeded
// database and form.
class FormaBrasileiraTest : public OrdemCompraImpressaoTest,
                            public ::testing::WithParamInterface<FormaCase> {};

TEST_P(FormaBrasileiraTest, TheOrdersDocumentsReadInBrazilianForm) {
    const FormaCase& c = GetParam();
    // Changed before the form is opened, so that it loads the producer in the form under test.
    sql(std::string("UPDATE vorta_ven.entidade SET tipo_entidade = '") + c.tipo + "', cpf_cnpj = '" +
        c.documento + "' WHERE id_entidade = 501");
    abre();
    for (report::Report* relatorio : {calendario->ppReport1, calendario->ppReportAnexo}) {
        SCOPED_TRACE(relatorio == calendario->ppReport1 ? "ordem" : "anexo");
        const QStringList linhas = paginas(*relatorio);
        const QString todas = linhas.join(QLatin1Char('\n'));
        // Label, one space and the number exactly as registered, all on one line.
        EXPECT_TRUE(tem(linhas, QString::fromUtf8(c.rotulo) + u' ' + QString::fromUtf8(c.documento)))
            << todas.toStdString();
        // The other label may not appear anywhere in the report, which rules out printing both and
        // leaving one empty.
        EXPECT_FALSE(tem(linhas, QString::fromUtf8(std::string(c.rotulo) == "CPF:" ? "CNPJ:" : "CPF:")));
        // 20 and 10 heads, 30 in all.
        EXPECT_TRUE(tem(linhas, QStringLiteral("Boi Gordo 20 18,50"))) << todas.toStdString();
        EXPECT_TRUE(tem(linhas, QStringLiteral("Vaca Gorda 10 14,00")));
        // The total keeps whole heads, 20 + 10 = 30, beside an amount with two decimals:
        // 114.700,00 + 40.600,00 = 155.300,00.
        EXPECT_TRUE(tem(linhas, QStringLiteral("Totais 30 155.300,00")));
        // One pattern serves both reports, so the colon after the label is optional. It captures
        // the date, the hour and the minutes.
        const QRegularExpressionMatch emissao =
            QRegularExpression(QStringLiteral("Emissão:? (\\d\\d/\\d\\d/\\d{4}) (\\d\\d):(\\d\\d)\\b"))
                .match(todas);
        // Stops here without a match, because the captures read below would be empty.
        ASSERT_TRUE(emissao.hasMatch()) << todas.toStdString();
        const QDate dia = QDate::fromString(emissao.captured(1), QStringLiteral("dd/MM/yyyy"));
        // The order is issued on the database's current_date. One day of tolerance covers a run
        // across midnight or a database clock in another time zone.
        EXPECT_LE(std::abs(dia.daysTo(QDate::currentDate())), 1) << emissao.captured(1).toStdString();
        // Two digits alone would let an hour such as 99 through the pattern.
        EXPECT_LT(emissao.captured(2).toInt(), 24);
    }
}

// The last argument names the runs after the case, giving NaturalPerson and Company instead of 0
// and 1.
INSTANTIATE_TEST_SUITE_P(Produtores, FormaBrasileiraTest,
                         ::testing::Values(FormaCase{"NaturalPerson", "F", "123.456.789-09", "CPF:"},
                                           FormaCase{"Company", "J", "24.195.837/0001-00", "CNPJ:"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The two reports differ on purpose here: without advances the order report leaves the block out,
// while the attachment still prints its heading and total.
TEST_F(OrdemCompraImpressaoTest, TheAdvancesBlockPrintsOnlyWithAdvancesInTheOrderReport) {
    abre();
    const QStringList sem = paginas(*calendario->ppReport1);
    EXPECT_FALSE(tem(sem, QStringLiteral("Adiantamentos")));
    EXPECT_FALSE(tem(sem, QStringLiteral("Total Adiantamento")));
    const QStringList anexoSem = paginas(*calendario->ppReportAnexo);
    EXPECT_TRUE(tem(anexoSem, QStringLiteral("Adiantamentos")));
    EXPECT_TRUE(tem(anexoSem, QStringLiteral("Total Adiantamento")));

    // The advances add up to 15000 + 2500.5 = 17.500,50. One has deduz_acerto_final at 1 and the
    // other at 0, so the total must count both.
    sql("INSERT INTO vorta_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, "
        "data_pagamento, valor, tipo, favorecido, codigo_banco, agencia, conta_corrente, deduz_acerto_final) "
        "VALUES "
        "(1, 900, current_date, 15000, 'COMPRA', 'ANTÔNIO PECUARISTA', 1, '1234', '56789-0', 1), "
        "(2, 900, current_date, 2500.5, 'FRETE', 'TRANSPORTES ARAGUAIA', 237, '0456', '1122-3', 0)");
    const QStringList com = paginas(*calendario->ppReport1);
    EXPECT_TRUE(tem(com, QStringLiteral("Adiantamentos")));
    EXPECT_TRUE(tem(com, QStringLiteral("BANCO DO BRASIL S.A.")));
    EXPECT_TRUE(tem(com, QStringLiteral("Total Adiantamento 17.500,50")));
    // Back to an order without advances: the block goes away again.
    sql("DELETE FROM vorta_pec.adiantamento_compra_gado");
    // paginas() reopens the queries, so the block's visibility has to be decided again on each
    // generation and not stay on from the previous one.
    EXPECT_FALSE(tem(paginas(*calendario->ppReport1), QStringLiteral("Adiantamentos")));
}

TEST_F(OrdemCompraImpressaoTest, TheAttachmentShowsTheJustificationOnlyWhenThereIsOne) {
    abre();
    const QString caixa = QStringLiteral("Justificativa Negociação Acima da Tolerância da Tabela de Preços");
    // The seeded order has no justification, so the column is null and the box with its title must
    // be missing.
    EXPECT_FALSE(tem(paginas(*calendario->ppReportAnexo), caixa));
    // Changed under the open form; the next paginas() call reads the new value.
    sql("UPDATE vorta_pec.ordem_compra_gado SET justificativa_acima_tabela = 'Lote de qualidade superior' "
        "WHERE id_ordem_compra_gado = 900");
    const QStringList com = paginas(*calendario->ppReportAnexo);
    EXPECT_TRUE(tem(com, caixa));
    EXPECT_TRUE(tem(com, QStringLiteral("Lote de qualidade superior")));
}

TEST_F(OrdemCompraImpressaoTest, TheNegotiatedPricesTitleNamesTheMinimumTerm) {
    // Links order 900 to price table 40, whose item 41 gives species 1 a base price of 305 and a
    // margin of 5. The two instalments split the order's 155300 into 60 % = 93180 and 40 % =
    // 62120.
    sql("INSERT INTO vorta_pec.preco_originacao (id_preco_originacao, codigo_empresa, descricao, situacao) "
        "VALUES "
        "(40, 1, 'Tabela da quinzena', 'A');"
        "INSERT INTO vorta_pec.preco_originacao_item (id_preco_originacao_item, id_preco_originacao, "
        "id_especie_gado, valor_base, valor_margem_negociacao, unidade_compra) VALUES (41, 40, 1, 305, 5, "
        "'@');"
        "UPDATE vorta_pec.ordem_compra_gado SET id_preco_originacao = 40 WHERE id_ordem_compra_gado = 900;"
        "INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, "
        "sequencial_especie_titulo, data, porcentagem, valor_parcela) VALUES "
        "(900, 3, 1, current_date + 30, 60, 93180), (900, 1, 1, current_date, 40, 62120)");
    abre();
    const struct {
        // Held as SQL text, so that null can be written into the statement as well as a number.
        const char* dias;
        bool negociacao;
        const char* titulo;
    } casos[] = {
        {"30", true, "Preços Negociados com Prazo Mínimo de 30 dias"},
        {"0", true, "Preços Negociados"},
        {"null", true, "Preços Negociados"},
        {"30", false, "Preços Negociados"},
    };
    // The term enters the title only when there are both negotiated prices and a term above zero:
    // 30 with prices names it, while 0, null, or 30 without prices give the plain title.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.dias) + (c.negociacao ? " with prices" : " without prices"));
        // Each case inserts the negotiated row again with the same id 1, so the previous one must
        // go first.
        sql("DELETE FROM vorta_pec.preco_originacao_item_oc");
        if (c.negociacao)
            sql("INSERT INTO vorta_pec.preco_originacao_item_oc (id_preco_originacao_item_oc, "
                "id_ordem_compra_gado, "
                "id_preco_originacao_item, valor_tabela, valor_negociado) VALUES (1, 900, 41, 305, 312)");
        sql(std::string("UPDATE vorta_pec.ordem_compra_gado SET dias_prazo_negociado = ") + c.dias);
        const QStringList linhas = paginas(*calendario->ppReportAnexo);
        // Compares whole lines, unlike tem(). A substring search for "Preços Negociados" would
        // also accept the longer title with the term.
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(c.titulo)))
            << linhas.join(QLatin1Char('\n')).toStdString();
        // Checks both directions: the term must be printed when the title names it and be absent
        // from every line when it does not.
        EXPECT_EQ(tem(linhas, QStringLiteral("Prazo Mínimo")),
                  std::string(c.titulo).find("Prazo") != std::string::npos);
        // 312 is the negotiated price, so it may appear only while the negotiated row exists.
        EXPECT_EQ(tem(linhas, QStringLiteral("312,00")), c.negociacao);
    }
    // The table's price and tolerance beside the item, and the payment terms.
    const QStringList linhas = paginas(*calendario->ppReportAnexo);
    // The last case left no negotiated row, so the table's price and margin must print without
    // one.
    EXPECT_TRUE(tem(linhas, QStringLiteral("305,00 5,00")));
    EXPECT_TRUE(tem(linhas, QStringLiteral("Formas de Pagamento")));
    // The instalment dated 30 days after today, which is also the purchase date, prints as a term
    // of 30 days.
    EXPECT_TRUE(tem(linhas, QStringLiteral("Prazo 30 dias DUP")));
    EXPECT_TRUE(tem(linhas, QStringLiteral("93.180,00 60,00 %")));
}

// --- Preview -----------------------------------------------------------------------

TEST_F(OrdemCompraImpressaoTest, PrintPreviewsTheOrderAndClosesTheQueriesAlsoOnFailure) {
    abre();
    QStringList vistas;
    // The handler runs while the preview is open. Generating the report there shows that the
    // queries are open for the right order at that moment; after the click they are already
    // closed.
    screen.seam->whileModal([&](QDialog& janela) {
        EXPECT_NE(dynamic_cast<TF_Preview*>(&janela), nullptr);
        for (const report::Page& p : calendario->ppReport1->generate().pages)
            vistas << p.lines();
        return int(ui::mrNone);
    });
    calendario->B_Print->click();
    EXPECT_TRUE(tem(vistas, QStringLiteral("Ordem de Compra 900")));
    EXPECT_FALSE(calendario->Q_Relatorio->isOpen());
    EXPECT_FALSE(calendario->Q_RelatorioAdiantamento->isOpen());

    // Makes the preview fail halfway, after the queries were opened.
    screen.seam->whileModal([&](QDialog&) -> int { throw db::Error("falha na visualização"); });
    // Calls the handler directly instead of clicking, because Qt does not support exceptions
    // passing through its signal dispatch.
    EXPECT_THROW(calendario->B_PrintClick(), db::Error);
    EXPECT_FALSE(calendario->Q_Relatorio->isOpen());
    EXPECT_FALSE(calendario->Q_RelatorioAdiantamento->isOpen());
}

// --- E-mail ------------------------------------------------------------------------

class EnvioEmailTest : public OrdemCompraImpressaoTest {
protected:
    // Adds to the seeded order what sending needs from the environment: the file of the test
    // authority for checking the sink's certificate, and the key for storing a remembered
    // password, 32 bytes in base64.
    void SetUp() override {
        OrdemCompraImpressaoTest::SetUp();
        qputenv("VORTA_MAIL_CA_FILE", ca.caFile().toUtf8());
        qputenv("VORTA_MAIL_PASSWORD_KEY", QByteArray(32, '\x11').toBase64());
    }
    void TearDown() override {
        // Environment variables belong to the whole process and would otherwise stay set for the
        // tests that run afterwards.
        qunsetenv("VORTA_MAIL_CA_FILE");
        qunsetenv("VORTA_MAIL_PASSWORD_KEY");
        OrdemCompraImpressaoTest::TearDown();
    }
    // Points company 1 at the given port and turns the login on or off. It also works with the
    // form already open, as RefusalsStoreNothing does between its sends.
    void servidor(int porta, bool autentica) {
        sql("UPDATE vorta_fis.empresa SET porta = " + std::to_string(porta) +
            ", utiliza_autenticacao_servidor = " + (autentica ? "1" : "0") + " WHERE codigo_empresa = 1");
    }
    std::string guardado() {
        // concat() treats null as empty text, so a forgotten password reads "0|"; the || operator
        // would turn the whole result into null.
        return sql("SELECT concat(gravar_senha_autenticacao, '|', senha_autenticacao) FROM vorta_fis.empresa "
                   "WHERE codigo_empresa = 1");
    }
    // Answers the question with Yes and, when given, runs the prompt's action.
    void envia(const std::function<void(TF_AutenticaSenha&)>& prompt = {}) {
        // The answer and the handler are queued before the click, because the click returns only
        // after the whole exchange is over.
        screen.seam->answer(ui::mrYes);
        if (prompt)
            screen.seam->whileModal([prompt](QDialog& janela) {
                // Casts to a pointer and tests it, so an unexpected window is reported as a
                // failure instead of crashing the run.
                auto* p = dynamic_cast<TF_AutenticaSenha*>(&janela);
                EXPECT_NE(p, nullptr);
                if (p)
                    prompt(*p);
                // Both confirming and cancelling return mrNone here; the outcome comes from the
                // button that the action clicked in the prompt.
                return int(ui::mrNone);
            });
        calendario->b_enviar->click();
    }
    // Messages add up over the whole test, so index 0 is the first question and later sends append
    // to the same list.
    QStringList mensagens() const {
        QStringList textos;
        for (const QString& t : screen.seam->messageTexts())
            textos << t;
        return textos;
    }

    // Sinks hold its address while they run, so it lives in the fixture, which outlasts the sinks
    // local to a test.
    fixtures::TestCa ca;
};

TEST_F(EnvioEmailTest, SendsTheOrderPdfFromTheBuyerToTheProducerOverTls) {
    fixtures::SmtpSink sink({.tls = &ca});
    servidor(sink.port(), false);
    // A marker value: any write to the password columns during the send would change it.
    sql("UPDATE vorta_fis.empresa SET gravar_senha_autenticacao = 1, senha_autenticacao = 'v1:inalterada' "
        "WHERE codigo_empresa = 1");
    abre();
    envia();
    // Exactly two, the question and the confirmation. The assertion stops the test before the
    // indexes below could run past the end.
    ASSERT_EQ(mensagens().size(), 2) << mensagens().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(mensagens()[0],
              QStringLiteral("Deseja enviar a Ordem de Compra 900 por e-mail ao Fornecedor?"));
    EXPECT_EQ(screen.seam->messages()[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(screen.seam->messages()[0].type, ui::MsgType::Warning);
    // Once sent, the user is told so and to whom.
    EXPECT_EQ(mensagens()[1],
              QStringLiteral("Ordem de Compra 900 enviada por e-mail para antonio@fazenda.com.br."));
    EXPECT_EQ(screen.seam->messages()[1].type, ui::MsgType::Information);
    // Without server authentication there is no prompt.
    EXPECT_TRUE(screen.seam->modalForms().empty());
    const auto recebidas = sink.messages();
    // Stops unless exactly one mail arrived, since its fields are read next.
    ASSERT_EQ(recebidas.size(), 1U);
    const QJsonObject m = recebidas[0];
    EXPECT_EQ(m[u"mail_from"].toString(), QStringLiteral("comprador@frigorifico.com.br"));
    EXPECT_EQ(m[u"rcpt_tos"].toArray(), QJsonArray({QStringLiteral("antonio@fazenda.com.br")}));
    EXPECT_EQ(m[u"subject"].toString(), QStringLiteral("Referente à Ordem de Compra 900"));
    // Mail lines end in CR LF and the body may end in a line break, so both are evened out before
    // comparing. The blank after "Fornecedor" is part of the expected text.
    EXPECT_EQ(m[u"body"].toString().remove(QLatin1Char('\r')).trimmed(),
              QStringLiteral("Prezado Fornecedor \n\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado "
                             "referente a Ordem de Compra 900"));
    const QJsonArray anexos = m[u"attachments"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0][u"filename"].toString(), QStringLiteral("ORDEM_COMPRA.PDF"));
    EXPECT_EQ(anexos[0][u"content_type"].toString(), QStringLiteral("application/pdf"));
    EXPECT_TRUE(anexos[0][u"head"].toString().startsWith(QStringLiteral("%PDF-")));
    EXPECT_TRUE(m[u"tls"].toBool());
    // The login is switched off, so the mail must arrive without a user.
    EXPECT_TRUE(m[u"auth_user"].isNull());
    // No prompt ran: the stored values stay as they were.
    EXPECT_EQ(guardado(), "1|v1:inalterada");
    EXPECT_FALSE(calendario->Q_Relatorio->isOpen());
    pastaVazia();
}

TEST_F(EnvioEmailTest, TheRememberedPasswordComesBackMaskedAndUntickingForgetsIt) {
    // Accents, a blank and a symbol in one password, so the login, the stored form and the prompt
    // all have to carry more than plain letters.
    const QString senha = QStringLiteral("Senh@ Secreta ção");
    fixtures::SmtpSink sink(
        {.tls = &ca, .user = QStringLiteral("comprador@frigorifico.com.br"), .password = senha});
    servidor(sink.port(), true);
    abre();

    // First send: typed and remembered.
    envia([&](TF_AutenticaSenha& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Autenticação da Senha de Email"));
        EXPECT_EQ(p.edtEmail->text(), QStringLiteral("comprador@frigorifico.com.br"));
        // Nothing is stored for the company yet, so the first prompt must come up empty and
        // unticked.
        EXPECT_FALSE(p.cbGravaSenha->isChecked());
        EXPECT_TRUE(p.edtSenha->text().isEmpty());
        p.edtSenha->setText(senha);
        p.cbGravaSenha->setChecked(true);
        p.B_Confirma->click();
    });
    ASSERT_EQ(sink.messages().size(), 1U);
    EXPECT_EQ(sink.messages()[0][u"auth_user"].toString(), QStringLiteral("comprador@frigorifico.com.br"));
    const std::string primeira = guardado();
    // The flag 1, the separator and the marker at the head of the stored value make up the first
    // five characters.
    EXPECT_EQ(primeira.substr(0, 5), "1|v1:");
    // The password must not be readable in the stored column.
    EXPECT_EQ(QString::fromStdString(primeira).indexOf(senha), -1);

    // Second send: the prompt shows it, masked; unticked, it is forgotten.
    envia([&](TF_AutenticaSenha& p) {
        EXPECT_TRUE(p.cbGravaSenha->isChecked());
        // The text typed the first time comes back from the stored value, which needs the key set
        // in SetUp to be the same for both sends.
        EXPECT_EQ(p.edtSenha->text(), senha);
        EXPECT_EQ(p.edtSenha->echoMode(), QLineEdit::Password);
        // Only the tick is removed. The password stays in the field, so this send still goes
        // through, and the stored copy is cleared with it.
        p.cbGravaSenha->setChecked(false);
        p.B_Confirma->click();
    });
    EXPECT_EQ(sink.messages().size(), 2U);
    EXPECT_EQ(guardado(), "0|");
    for (const QString& texto : mensagens())
        EXPECT_EQ(texto.indexOf(senha), -1) << texto.toStdString();
}

TEST_F(EnvioEmailTest, WithoutAKeyThePasswordIsNotRememberedAndTheSettingIsNamed) {
    // Taken away again after SetUp has set it, leaving the rest of the mail settings in place.
    qunsetenv("VORTA_MAIL_PASSWORD_KEY");
    fixtures::SmtpSink sink({.tls = &ca,
                             .user = QStringLiteral("comprador@frigorifico.com.br"),
                             .password = QStringLiteral("segredo")});
    servidor(sink.port(), true);
    abre();
    envia([](TF_AutenticaSenha& p) {
        p.edtSenha->setText(QStringLiteral("segredo"));
        p.cbGravaSenha->setChecked(true);
        p.B_Confirma->click();
    });
    // The missing key affects remembering only; the mail itself is still sent.
    EXPECT_EQ(sink.messages().size(), 1U);
    EXPECT_EQ(guardado(), "0|");
    ASSERT_EQ(mensagens().size(), 2);
    // The second message has to name the setting to be filled in, and must not repeat the
    // password.
    EXPECT_TRUE(mensagens()[1].contains(QStringLiteral("VORTA_MAIL_PASSWORD_KEY")));
    EXPECT_FALSE(mensagens()[1].contains(QStringLiteral("segredo")));
}

// Every refusal ends the click with its messages and stores nothing.
TEST_F(EnvioEmailTest, RefusalsStoreNothing) {
    const QString senha = QStringLiteral("s3nh@-do-comprador");
    struct Caso {
        const char* nome;
        // SQL that brings about the refusal, run after the common reset of each case.
        const char* preparo;
        bool autentica;
        bool cancela;
        bool recusa;
        bool servidorFora;
        QStringList esperadas; // after the question
    };
    // A failed delivery shows these two messages, in this order, whether the server refuses the
    // recipient or cannot be reached.
    const QStringList falha{QStringLiteral("Problemas no envio do e-mail..."),
                            QStringLiteral("Problemas no envio do e-mail do fornecedor ...")};
    const Caso casos[] = {
        {"no buyer address",
         "UPDATE vorta_fis.empresa SET e_mail_comprador = null",
         true,
         false,
         false,
         false,
         {QStringLiteral("É necessário configurar o mail do comprador.")}},
        {"no producer address",
         "UPDATE vorta_ven.entidade SET email = null WHERE id_entidade = 501",
         true,
         false,
         false,
         false,
         {QStringLiteral("É necessário configurar o mail do fornecedor ANTÔNIO PECUARISTA.")}},
        {"prompt cancelled", "", true, true, false, false, {}},
        {"server refusing", "", true, false, true, false, falha},
        {"server down", "", false, false, false, true, falha},
    };
    abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes the previous case: both addresses are back and the stored password is a marker
        // that no refusal may change.
        sql("UPDATE vorta_fis.empresa SET e_mail_comprador = 'comprador@frigorifico.com.br', "
            "gravar_senha_autenticacao = 1, senha_autenticacao = 'v1:anterior' WHERE codigo_empresa = 1");
        sql("UPDATE vorta_ven.entidade SET email = 'antonio@fazenda.com.br' WHERE id_entidade = 501");
        if (*c.preparo)
            sql(c.preparo);
        fixtures::SmtpSink sink({.tls = &ca, .refuseRecipients = c.recusa});
        // With the server down, the company is pointed at a port where nothing listens, while the
        // sink stays empty on its own port.
        servidor(c.servidorFora ? fixtures::closedPort() : sink.port(), c.autentica);
        // The message list grows across the cases, so each one remembers where it starts. After
        // the first case, with its question and one error, the second starts at 2 and its own
        // errors at 3.
        const auto antes = screen.seam->messageTexts().size();
        // A missing buyer address is refused before the prompt; with a missing producer address
        // the prompt is still answered first.
        const bool comPrompt = c.autentica && std::string(c.nome) != "no buyer address";
        // The password is typed and ticked in every prompt, even when it is cancelled, so an early
        // save would show up in the stored value.
        envia(comPrompt ? std::function<void(TF_AutenticaSenha&)>([&](TF_AutenticaSenha& p) {
            p.edtSenha->setText(senha);
            p.cbGravaSenha->setChecked(true);
            if (c.cancela)
                p.B_Sair->click();
            else
                p.B_Confirma->click();
        })
                        : std::function<void(TF_AutenticaSenha&)>());
        const auto textos = screen.seam->messageTexts();
        QStringList depois;
        for (auto i = antes + 1; i < textos.size(); ++i)
            depois << textos[i];
        // Cancelling the prompt expects an empty list: it ends the click without an error message.
        EXPECT_EQ(depois, c.esperadas);
        for (auto i = antes + 1; i < textos.size(); ++i)
            EXPECT_EQ(screen.seam->messages()[i].type, ui::MsgType::Error);
        EXPECT_TRUE(sink.messages().empty());
        // Although remembering was ticked, the old value stays: a new password may be stored only
        // once the mail has gone out.
        EXPECT_EQ(guardado(), "1|v1:anterior");
        EXPECT_FALSE(calendario->Q_Relatorio->isOpen());
        for (const QString& t : textos)
            EXPECT_EQ(t.indexOf(senha), -1);
        pastaVazia();
    }
}

TEST_F(EnvioEmailTest, AnsweringNoSendsNothing) {
    fixtures::SmtpSink sink({.tls = &ca});
    servidor(sink.port(), false);
    abre();
    // Answers directly instead of through envia(), which says Yes.
    screen.seam->answer(ui::mrNo);
    calendario->b_enviar->click();
    // Only the question itself was shown, with no confirmation or error after it.
    EXPECT_EQ(screen.seam->messageTexts().size(), 1U);
    EXPECT_TRUE(sink.messages().empty());
}

} // namespace

// --- On the demo's data ------------------------------------------------------------

class ImpressaoDemoTest : public EnvioEmailTest {
protected:
    void SetUp() override {
        EnvioEmailTest::SetUp();
        // The base SetUp has already seeded its own order, so that is cleared before the demo data
        // is loaded. Items go before their order, and the order before the property and the people
        // it refers to.
        testDb.sql("DELETE FROM vorta_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = 900;"
                   "DELETE FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 900;"
                   "DELETE FROM vorta_pec.propriedade_rural WHERE id_propriedade_rural = 301;"
                   "DELETE FROM vorta_ven.entidade WHERE id_entidade IN (501, 502);"
                   "DELETE FROM vorta_pec.parametro_ordem_compra_gado;"
                   "DELETE FROM vorta_pec.parametros;"
                   "DELETE FROM vorta_pcp.linha_producao;");
        testDb.loadDemo();
    }
};

// A buyer previews an order, sends it to its producer and closes it under
// approval: the approvers find its PDF.
TEST_F(ImpressaoDemoTest, PreviewSendAndAttachmentOfADemoOrder) {
    fixtures::SmtpSink sink({.user = QStringLiteral("compras.gado@frigovale.example.com.br"),
                             .password = QStringLiteral("demo")});
    // Only the port is replaced; the other mail settings are the demo's own, and the sink expects
    // the login that goes with them.
    sql("UPDATE vorta_fis.empresa SET porta = " + std::to_string(sink.port()));
    TF_OrdemCompra& f = abre(6011);
    QStringList vistas;
    // As in the preview test, the report is generated while the window is open, because the
    // queries are closed once it ends.
    screen.seam->whileModal([&](QDialog&) {
        for (const report::Page& p : f.ppReport1->generate().pages)
            vistas << p.lines();
        return int(ui::mrNone);
    });
    f.B_Print->click();
    EXPECT_TRUE(tem(vistas, QStringLiteral("Ordem de Compra 6011")));
    EXPECT_TRUE(tem(vistas, QStringLiteral("Agropecuária Rio Cristalino Ltda")));

    envia([](TF_AutenticaSenha& p) {
        p.edtSenha->setText(QStringLiteral("demo"));
        p.cbGravaSenha->setChecked(true);
        p.B_Confirma->click();
    });
    ASSERT_EQ(sink.messages().size(), 1U) << mensagens().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sink.messages()[0][u"rcpt_tos"].toArray(),
              QJsonArray({QStringLiteral("financeiro@riocristalino.example.com.br")}));

    // Runs on the same form after the preview and the mail, so those must leave the queries and
    // the current order fit for a further report.
    f.gerarAnexoParaAprovacao();
    EXPECT_EQ(
        sql("SELECT nome_anexo FROM vorta_ger.workflow_anexo WHERE id_tabela_base = 8 AND chave = 6011"),
        "OC_MATERIA_PRIMA6011");
    // The order id has to be passed, since the default is the 900 that this fixture removed.
    const QStringList anexo = paginas(*f.ppReportAnexo, 6011);
    EXPECT_TRUE(
        tem(anexo, QStringLiteral("Justificativa Negociação Acima da Tolerância da Tabela de Preços")));
    EXPECT_TRUE(tem(anexo, QStringLiteral("Formas de Pagamento")));
}

// Pictures of the two reports and of the password prompt.
TEST_F(ImpressaoDemoTest, Screenshots) {
    VORTA_SCREENSHOT_TEST();
    TF_OrdemCompra& f = abre(6005);
    const auto salva = [&](report::Report& r, std::int64_t id, const QString& nome) {
        // Called for its effect only: it opens the queries for the given order and leaves them
        // open for the generate() below.
        paginas(r, id);
        const report::Document d = r.generate();
        // Pages count from 0 but the pictures from 1, so the first page is saved as the name
        // followed by "-1".
        for (int i = 0; i < d.pageCount(); ++i)
            EXPECT_TRUE(
                fixtures::screenshot(report::pageImage(d, i, 110), nome + QStringLiteral("-%1").arg(i + 1)));
    };
    salva(*f.ppReport1, 6005, QStringLiteral("ordem-compra"));
    // The calendar stands on 6005, yet 6011 can be drawn because paginas() binds the id it is
    // given.
    salva(*f.ppReportAnexo, 6011, QStringLiteral("ordem-compra-anexo"));
    // Nothing listens on this port, so the click below cannot deliver a mail.
    sql("UPDATE vorta_fis.empresa SET porta = " + std::to_string(fixtures::closedPort()));
    screen.seam->answer(ui::mrYes);
    screen.seam->whileModal([&](QDialog& janela) {
        auto& p = dynamic_cast<TF_AutenticaSenha&>(janela);
        p.edtSenha->setText(QStringLiteral("senha-demo"));
        p.cbGravaSenha->setChecked(true);
        // Taken after the fields are filled and before the window is left, so the picture shows
        // the masked password and the tick.
        EXPECT_TRUE(fixtures::screenshot(p, QStringLiteral("autentica-senha")));
        // Leaves the prompt without confirming, which ends the click before any sending.
        p.B_Sair->click();
        return int(ui::mrNone);
    });
    f.b_enviar->click();
}
