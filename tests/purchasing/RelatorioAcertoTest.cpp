/*
 * Drives the cattle purchase settlement form against a throwaway database and checks its query
 * fields, printed page text and queued mail. Each test starts from one order with a priced lot,
 * one valid settlement and one cancelled one, then changes a few rows, opens the statement queries
 * and compares them with amounts worked out by hand. The report is generated from the queries
 * opened last, so data changes come first, then the opening, then the page checks. Many tests loop
 * over a table of cases whose preparation statements pile up, so the order of the cases is part of
 * the test.
 */
#include "fixtures/ModuleSession.h"
#include "fixtures/Screenshot.h"
#include "fixtures/ScriptedSeam.h"
#include "fixtures/TestDatabase.h"
#include "framework/NumEdit.h"
#include "framework/Startup.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/U_OrdemCompraDetalheRelAdiantamento.h"
#include "runtime/TempFiles.h"

#include <QDir>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

// Order 500 of company 1 (arroba purchase, statement layout A, Funrural
// printed) with lot 700: 15 heads, 4500 kg net at 300 per arroba, one
// weighing; its settlement took 1000 of expenses and 500 of advance. Lot 701
// has one weighing. The producer has two addresses; process 8 sends from
// compras@frigovale.test.
class RelatorioAcertoTest : public ::testing::Test {
protected:
    // Builds the rows from the producer down, since later inserts use the earlier ids, and opens
    // the form last. The session must be taken over and the lots chosen before the form is created
    // and FormShow runs, because the first test reads the settled advance from the form with no
    // further setup. The amounts chosen here carry through the expected values of the tests:
    // changing a weight, a price or a rate means working those out again.
    void SetUp() override {
        // The new id comes back from RETURNING as text and is spliced into the later statements,
        // so this insert has to run first.
        produtor = sql("INSERT INTO vorta_ven.entidade (codigo_entidade, nome, email) VALUES (7001,"
                       " 'JOSE APARECIDO FERREIRA', 'jose@fazenda.test') RETURNING id_entidade");
        // The statement's recipient list is expected to hold the register's own address and the
        // 'PE' one; the 'CO' row is there to prove that it is left out.
        sql("INSERT INTO vorta_ven.entidade_email (id_entidade, email, tipo) VALUES (" + produtor +
            ", 'jose.pessoal@fazenda.test', 'PE'), (" + produtor + ", 'outro@fazenda.test', 'CO')");
        sql("INSERT INTO vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) VALUES "
            "(801, " +
            produtor + ", 'FAZENDA SANTA LUZIA')");
        sql("INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, "
            "peso_morto,"
            " id_entidade_proprietario, id_propriedade_rural) VALUES (500, 1, timestamp '2026-12-10 "
            "00:00:00', 1, " +
            produtor + ", 801)");
        // Only lot 700 has a start time. The two sequences, 1 and 2, are what statement B later
        // groups by and prints in its lot text, as in "12 / 1".
        sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia,"
            " data_inicio) VALUES (700, 500, 12, 1, timestamp '2026-12-10 07:45:00'), (701, 500, 13, 2, "
            "NULL)");
        sql("INSERT INTO vorta_pec.parametros (codigo_empresa, layout_acerto, imprime_inss, "
            "descricao_funrural)"
            " VALUES (1, 'A', 1, 'Funrural')");
        sql("INSERT INTO vorta_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) VALUES (1, "
            "'A')");
        sql("INSERT INTO vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial,"
            " peso_final, codigo_empresa, id_especie_gado) VALUES (11, 'ACIMA 250', 250, 999, 1, 1)");
        // The price of 300 is per arroba of 15 kg, so lot 700's 4500 kg make 300 arrobas and
        // 90000, and lot 701's 3000 kg make 200 arrobas and 60000 once a test has priced it.
        sql("INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
            " id_especie_gado, quantidade, valor_arroba) VALUES (5001, 500, 1, 25, 300)");
        // One weighing per lot with both sides given: 150 + 150 = 300 kg for lot 700 and 140 + 141
        // = 281 kg for lot 701. The odd 281 lets a test tell the two lots' packing lists apart.
        sql("INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, "
            "carcaca1,"
            " peso1, carcaca2, peso2, id_classificacao_pesagem, id_qualidade_carcaca, id_tipificacao_gado)"
            " VALUES (1001, 700, 1, 1, 150, 2, 150, 11, 24, 54), (1002, 701, 1, 1, 140, 2, 141, 11, 24, 54)");
        // Lot 700: 15 carcasses, 4600 kg; the buyer took 100 kg off.
        pesagens(700, 14, 307, 309);
        // Runs after pesagens(), whose procedure call creates the price rows this updates. The
        // first weighing's 300 kg plus 13 x 307 + 309 = 4300 kg make 4600 kg gross; the net weight
        // becomes 4500, so gross and net differ in every check on this lot.
        sql("UPDATE vorta_pec.lote_abate_preco SET peso_liquido = 4500 WHERE id_lote_abate = 700");
        // Settlement 2 is cancelled but covers the same order and lot with amounts of 9999, so a
        // query that forgets the cancelled flag gives a plainly wrong total. Settlement 1 holds
        // lot 700 only; lot 701 stays unsettled unless a test adds it.
        sql("INSERT INTO vorta_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, valor_adiantamento,"
            " valor_despesas) VALUES (1, 500, 0, 500, 1000), (2, 500, 1, 9999, 9999)");
        sql("INSERT INTO vorta_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (1, 700), (2, 700)");
        sql("INSERT INTO vorta.processo_notificacao (id_processo_notificacao, remetente_default) VALUES (8,"
            " 'compras@frigovale.test')");
        // The subject and the message carry placeholders for the company, the slaughter date, the
        // producer and the company's city and state. The sending test compares the queued text
        // with every one of them replaced.
        sql("INSERT INTO vorta.auto_texto (nome, id_processo_notificacao, assunto, mensagem) VALUES "
            "('ACERTO', 8,"
            " 'Acerto <NOME_FANTASIA_EMPRESA> <DATA_ABATE>', 'Prezado <NOME_PECUARISTA>, segue o acerto de"
            " <CIDADE_EMPRESA>/<UF_EMPRESA>.')");
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        // Lot 700 alone is the starting choice; a test that needs lot 701 as well calls escolhe()
        // again, which replaces this choice.
        escolhe({700});
        form = std::make_unique<TF_OrdemCompraDetalheRelAdiantamento>(nullptr);
        form->vORDEM_COMPRA = 500;
        form->vFILTRA_LOTE_ABATE = 1;
        // The rate is handed to the form by its caller. At 1.5 % the Funrural of 90000 is 1350,
        // the figure used wherever the settlement holds no Funrural of its own.
        form->v_aliquota_funrural = db::Decimal::parse(u"1.5");
        form->v_rotulo_funrural = QStringLiteral("1.5");
        form->FormShow();
    }
    // The form is destroyed before the session is released. Left to the member destructors it
    // would go only after TearDown, when the session it was created in is already gone.
    void TearDown() override {
        form.reset();
        fixtures::releaseSession();
    }
    std::string sql(const std::string& s) { return testDb.sql(s); }
    // More weighings of the lot as the scale wrote them, class "ACIMA 250":
    // `mais` carcasses, all of `peso` kg but the last of `ultimo` kg; then
    // the lot's price rows as the database builds them, at the order's price.
    void pesagens(int lote, int mais, int peso, int ultimo) {
        // Generates `mais` rows with ids lote * 100 + g, so lot 700 starts at 70001, clear of the
        // fixed ids 1001 and 1002. Side numbers start at 3 because the lot's first weighing used 1
        // and 2. The weight is numeric, so 307 splits into 153.5 and 153.5, and taking the second
        // side as p - p / 2 keeps the sum exact. Only the last row gets `ultimo`, which rounds the
        // lot's total to the wanted figure.
        sql("INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, "
            "carcaca1,"
            " peso1, carcaca2, peso2, id_classificacao_pesagem, id_qualidade_carcaca, id_tipificacao_gado)"
            " SELECT " +
            std::to_string(lote) + " * 100 + g, " + std::to_string(lote) +
            ", 1, 2 * g + 1, p / 2,"
            " 2 * g + 2, p - p / 2, 11, 24, 54 FROM generate_series(1, " +
            std::to_string(mais) +
            ") g"
            " CROSS JOIN LATERAL (SELECT CAST(CASE WHEN g = " +
            std::to_string(mais) + " THEN " + std::to_string(ultimo) + " ELSE " + std::to_string(peso) +
            " END AS numeric) p) x");
        // Has to follow the insert, since the prices are built from the weighings. A test that
        // needs a discount or another net weight updates the price rows after this call.
        sql("CALL vorta_pec_pkg_lote_abate_preco.gerar_precos_pesagem(" + std::to_string(lote) + ")");
    }
    // Replaces the whole choice: the rows under key 1 are deleted before the given lots are
    // inserted. It writes through `host`, the connection handed to the session, while the other
    // test data goes through testDb.
    void escolhe(std::initializer_list<int> lotes) {
        fixtures::exec(host.get(), "DELETE FROM vorta.clausula_in WHERE chave = 1");
        for (int l : lotes)
            fixtures::exec(host.get(), "INSERT INTO vorta.clausula_in (chave, numero) VALUES (1, " +
                                           std::to_string(l) + ")");
    }
    // Opens the queries for order 500 as separate statements per sequence, passing the form's own
    // advance flag and amount, so the advance handlers must have run before this. The reference
    // returned is to the form's query object, which the next call opens again; values needed later
    // have to be copied out first.
    db::Query& abre() {
        form->AbreConsultasAcerto(0, 0, form->vINFORMA_ADTO, 1, form->vVALOR_ADIANTAMENTO, 500);
        form->Q_RelatorioA->first();
        return *form->Q_RelatorioA;
    }
    // Generates the report from the queries as they stand, so abre() or AbreConsultasAcerto() has
    // to come first. Runs of blanks within a line are collapsed while line breaks are kept, which
    // lets a test compare neighbouring columns with single spaces and still tell one printed line
    // from the next.
    QString paginas() {
        QStringList todas;
        for (const report::Page& p : form->relatorio().generate().pages)
            for (const QString& l : p.lines())
                todas << l.simplified();
        return todas.join(QLatin1Char('\n'));
    }
    // Sends with the question answered Yes.
    void envia() {
        // The answer is scripted before the call, because the question is asked while
        // EnviarEmail() is running.
        screen.seam->answer(ui::mrYes);
        form->EnviarEmail();
    }
    // Lists the files in the program's private temporary folder. The sending tests expect it empty
    // after success and after failure alike, so an attachment file that is not removed makes them
    // fail.
    QStringList arquivosTemporarios() { return QDir(runtime::privateTempDir()).entryList(QDir::Files); }

    // Members are destroyed in reverse order, so the connection closes before the database it
    // belongs to. Keep testDb declared ahead of host, whose initializer also uses it.
    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::string produtor;
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> form;
};

// Takes the plain form with a decimal point, such as "1234.56", not the printed Brazilian form.
db::Decimal dec(const char* t) {
    return db::Decimal::parse(QString::fromLatin1(t));
}

// Total per arroba, the settled expenses and advance (cancelled settlements
// left out), the Funrural when printed, and the typed advance.
TEST_F(RelatorioAcertoTest, StatementATotalsAndNetAmount) {
    // FormShow has already put settlement 1's advance in the edit box. With the cancelled
    // settlement's 9999 counted it would not be 500.
    EXPECT_EQ(form->edtValorAdiantamento->Value(), 500);
    // The net amount is total - expenses - advance - Funrural when printed: 90000 - 1000 - 500 -
    // 1350 = 87150. Typing 2000 replaces the settled 500 instead of adding to it, giving 85650.
    // With the Funrural not printed, the first sum gives 88500, and with 1234.56 typed it gives
    // 86415.44.
    const struct {
        bool informa;
        const char* digitado;
        int imprimeInss;
        const char* adiantamento;
        const char* liquido;
    } casos[] = {{false, "0", 1, "500", "87150"},
                 {true, "2000", 1, "2000", "85650"},
                 {false, "0", 0, "500", "88500"},
                 {true, "1234.56", 1, "1234.56", "86415.44"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        sql("UPDATE vorta_pec.parametros SET imprime_inss = " + std::to_string(c.imprimeInss));
        // The handlers are called directly after the controls are set, and before abre(), which
        // passes on the form's advance flag and amount. The change handler also runs when nothing
        // was typed, so no amount is carried over from the case before.
        form->ckbInformaValorAdiantamento->setChecked(c.informa);
        form->ckbInformaValorAdiantamentoClick();
        if (c.informa)
            form->edtValorAdiantamento->setValue(dec(c.digitado));
        form->edtValorAdiantamentoChange();
        db::Query& q = abre();
        EXPECT_EQ(q.field(u"TOTAL").asDecimal(), dec("90000"));
        EXPECT_EQ(q.field(u"TOTAL_GERAL").asDecimal(), dec("90000"));
        EXPECT_EQ(q.field(u"DESPESAS").asDecimal(), dec("1000"));
        EXPECT_EQ(q.field(u"VALOR_ADIANTAMENTO").asDecimal(), dec(c.adiantamento));
        // The Funrural field holds 1350 in every case, even with imprime_inss at 0; that setting
        // only decides whether the net amount takes it off.
        EXPECT_EQ(q.field(u"VALOR_FUNRURAL").asDecimal(), dec("1350"));
        EXPECT_EQ(q.field(u"VALOR_TOTAL_GERAL").asDecimal(), dec(c.liquido));
        EXPECT_EQ(q.field(u"E_MAIL_PECUARISTA").asText(),
                  QStringLiteral("jose@fazenda.test;jose.pessoal@fazenda.test"));
    }
}

// Statement A of lots 700 and 701 at one price: the buyer applied a 2 %
// discount to lot 701's 3000 kg only (2940 kg net), and the discount prints on
// a line of its own over those kilograms, not over both lots' 7500.
TEST_F(RelatorioAcertoTest, ADiscountLinePrintsTheWeightItWasAppliedTo) {
    // Adds 8 x 302 + 303 = 2719 kg to the lot's first 281 kg, 3000 kg in 10 carcasses, and gives
    // the lot its price rows, which it lacks after SetUp.
    pesagens(701, 9, 302, 303);
    escolhe({700, 701});
    // 2 % off 3000 kg leaves 2940 kg, or 196 arrobas, which at 300 make 58800. The update comes
    // after pesagens(), which builds the row it changes.
    sql("UPDATE vorta_pec.lote_abate_preco SET desconto = 2, peso_liquido = 2940 WHERE id_lote_abate = 701");
    db::Query& q = abre();
    // Each row is written as discount, gross/net weight and total. Comparing the text also fixes
    // the number of decimals the fields come with, such as 4600.000 and 90000.00.
    QStringList linhas;
    for (q.first(); !q.eof(); q.next())
        linhas << QStringLiteral("%1 %2/%3 %4")
                      .arg(q.field(u"DESCONTO").asText(), q.field(u"PESO_BRUTO").asText(),
                           q.field(u"PESO_LIQUIDO").asText(), q.field(u"TOTAL").asText());
    // Sorting makes the comparison independent of the order in which the query returns the two
    // lines.
    linhas.sort();
    EXPECT_EQ(linhas.join(QLatin1Char('|')),
              QStringLiteral("0.0000 4600.000/4500.000 90000.00|2.0000 3000.000/2940.000 58800.00"));
    // The loop above ran the query to its end, so it goes back to the first row. The grand total
    // covers both lines: 90000 + 58800 = 148800.
    q.first();
    EXPECT_EQ(q.field(u"TOTAL_GERAL").asDecimal(), dec("148800"));
}

// The header's state is the property's state name; a state missing from the
// register prints nothing.
TEST_F(RelatorioAcertoTest, StatementAHeaderPrintsTheStatesName) {
    // The state is reached through the property: its postal code leads to the city, and the city
    // to the state's abbreviation. All three rows are needed before the header can show a name.
    sql("INSERT INTO vorta_fin.cidade (id_cidade, descricao, uf) VALUES (9101, 'NOVA XAVANTINA', 'MT')");
    sql("INSERT INTO vorta_fin.cep (cep, codigo_cidade) VALUES ('78690000', 9101)");
    sql("UPDATE vorta_pec.propriedade_rural SET cep = '78690000' WHERE id_propriedade_rural = 801");
    // The order matters: the first case removes the state from the register, and the second puts
    // it back under a name the test controls.
    const struct {
        const char* preparo;
        const char* nome;
    } casos[] = {{"DELETE FROM vorta_mat.estado WHERE uf = 'MT'", ""},
                 {"INSERT INTO vorta_mat.estado (uf, nome) VALUES ('MT', 'MATO GROSSO')", "MATO GROSSO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preparo);
        sql(c.preparo);
        db::Query& q = abre();
        EXPECT_EQ(q.field(u"NOMEUF").asText(), QString::fromLatin1(c.nome));
        const QString texto = paginas();
        EXPECT_TRUE(texto.contains(QStringLiteral("Cidade: NOVA XAVANTINA"))) << texto.toStdString();
        // The check is cut down to the rest of the line that starts at "UF:", so the state's name
        // elsewhere on the page could not satisfy it. The assertion before the cut stops the test
        // if the caption itself is missing.
        const qsizetype uf = texto.indexOf(QStringLiteral("UF:"));
        ASSERT_GE(uf, 0) << texto.toStdString();
        EXPECT_EQ(texto.mid(uf).section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("MATO GROSSO")),
                  *c.nome != 0)
            << texto.toStdString();
        // The abbreviation must not stand in for a missing name, so "UF: MT" is refused in both
        // cases.
        EXPECT_FALSE(texto.contains(QStringLiteral("UF: MT"))) << texto.toStdString();
    }
}

// Every part of the net amount on one fixture: the settled Funrural (its
// lowest lot taking the difference), IRRF and CSLL of the settlement's
// invoice (a complementary one left out), TFSA, the three bonuses on the total
// net of Funrural, GTA with the company's flag, Fundesa per head replacing the
// shown Fundepec, and Fundeinfra at the state's list price; both Fundepec and
// Fundesa come off, and both print.
TEST_F(RelatorioAcertoTest, StatementANetAmountTakesEveryPart) {
    sql("INSERT INTO vorta_fin.cidade (id_cidade, descricao, uf) VALUES (9101, 'NOVA XAVANTINA', 'MT')");
    sql("INSERT INTO vorta_fin.cep (cep, codigo_cidade) VALUES ('78690000', 9101)");
    sql("UPDATE vorta_pec.propriedade_rural SET cep = '78690000' WHERE id_propriedade_rural = 801");
    // The price of 9999 for the other state would show at once in the funds if the property's
    // state were ignored. With 3000 per head and 15 heads, Fundepec is 3000 x 15 x 0.2 % = 90 and
    // Fundeinfra 3000 x 15 x 1 % = 450.
    sql("INSERT INTO vorta_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor)"
        " VALUES (1, 'MT', 1, 3000), (2, 'GO', 1, 9999)");
    sql("UPDATE vorta_pec.parametros SET aliquota_fundepec = 0.2, aliquota_fundeinfra = 1");
    // The settled Funrural of 1000 takes the place of the 1350 that 1.5 % would give. Fundesa at 2
    // per head makes 30 for the 15 heads.
    sql("UPDATE vorta_pec.acerto SET valor_funrural = 1000, aliquota_funrural = 1.5,"
        " valor_fundesa_cabeca = 2 WHERE id_acerto = 1");
    // The TFSA of 20 is expected inside the Funrural field, 1000 + 20 = 1020, but the bonuses are
    // reckoned on 90000 - 1000, without it.
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, desconto_tfsa) VALUES (9001, 20),"
        " (9002, 0)");
    // The settlement's own invoice names 15 oxen without list values: the
    // funds at the state's list price and the company's rates.
    sql("UPDATE vorta_pec.acerto SET sequencial_nota_entrada = 9001 WHERE id_acerto = 1");
    sql("INSERT INTO vorta_pec.item_especie_nota (sequencial_nota_entrada, id_especie_gado, quantidade)"
        " VALUES (9001, 1, 15)");
    sql("INSERT INTO vorta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota) VALUES"
        " (1, 9001, 'N'), (1, 9002, 'C')");
    // Only two of these rows may count: 300 comes out as IRRF and 200 as CSLL. The 55 differs in
    // its tributacao type, and the 777 belongs to the complementary invoice 9002, so either one
    // showing up in a total means a filter was lost.
    sql("INSERT INTO vorta_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto,"
        " codigo_tipo_tributacao, imposto_creditado) VALUES (9001, 5, 1, 300), (9001, 11, 1, 200),"
        " (9001, 5, 2, 55), (9002, 5, 1, 777)");
    sql("INSERT INTO vorta_pec.bonus_pecuarista (id_bonus_pecuarista, id_entidade, bonus_fidelidade)"
        " VALUES (1, " +
        produtor + ", 1)");
    // With the fidelity bonus at 1 %, the EU one at 0.5 % and the quality one at 0.2 + 0.2 + 0.1 =
    // 0.5 %, a base of 89000 gives 890, 445 and 445.
    sql("INSERT INTO vorta_pec.bonus_pecuarista_lote (id_lote_abate, id_bonus_pecuarista, bonus_ue,"
        " bonus_peso, bonus_acabamento, bonus_idade) VALUES (700, 1, 0.5, 0.2, 0.2, 0.1)");
    sql("UPDATE vorta_pec.lote_abate SET habilitado_ue = 1 WHERE id_lote_abate = 700");
    sql("UPDATE vorta_pec.ordem_compra_gado SET participa_programa_bonus = 1");
    sql("INSERT INTO vorta_pec.gta (id_gta, id_ordem_compra_gado, id_lote_abate, numero, valor_gta) VALUES"
        " (1, 500, 700, '123', 150)");
    sql("INSERT INTO vorta_pec.acerto_forma_pagamento (id_acerto, data) VALUES (1, timestamp '2027-01-10"
        " 00:00:00'), (1, timestamp '2027-02-10 00:00:00')");
    // Commission 100 - 30 (an invoiced entry and a carrier's left out), freight 80 of a receiving.
    sql("INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (9101, "
        "500)");
    // The commission is credit less debit, 100 - 30 = 70, and the freight is the 80 tied to the
    // order's receiving 9101. The three rows of 999 are decoys: one is invoiced, one has the other
    // entity type and one hangs on the cancelled settlement.
    sql("INSERT INTO vorta_ven.conta_corrente_entidade (id_conta_corrente_entidade, tipo_entidade,"
        " tipo_lancamento, natureza, valor, id_acerto, id_recebimento_gado, faturado) VALUES"
        " (1, 10, 'CG', 'C', 100, 1, NULL, 0), (2, 10, 'CG', 'D', 30, 1, NULL, 0),"
        " (3, 10, 'CG', 'C', 999, 1, NULL, 1), (4, 7, 'CG', 'C', 999, 1, NULL, 0),"
        " (5, 7, 'FG', 'C', 80, NULL, 9101, 0), (6, 7, 'FG', 'C', 999, 2, NULL, 0)");
    // The blanks around the note are deliberate; the page is expected to show the text directly
    // after its caption.
    sql("UPDATE vorta_pec.lote_abate SET observacoes_acerto = ' PAGAR NA CONTA DO FILHO ' WHERE id_lote_abate"
        " = 700");
    form->ckbInformaValorAdiantamento->setChecked(false);
    form->ckbInformaValorAdiantamentoClick();
    // Each case keeps the settings left by the ones before it, so the net amounts form a chain.
    // From 88490, dropping commission, freight and GTA (70 + 80 + 150) leaves 88190. Not taking
    // the Funrural adds 1000 and lifts the bonuses from 1780 to 1800, giving 89210. Without the
    // bonuses that is 87410, and with only fidelity 900 and quality 450 back it is 88760.
    // Inserting or moving a case changes all that follow.
    const struct {
        const char* naPagina;
        const char* foraDaPagina;
        const char* preparo;
        const char* funrural;
        const char* bonus; // fidelity, UE, quality
        const char* gta;
        const char* liquido;
    } casos[] = {
        // 90000 - 1000 - 500 - 1000 - 300 - 200 + 890 + 445 + 445 + 70 + 80 + 150 - 20 = 89060;
        // - 90 - 30 - 450
        {"Bônus Fidelidade 890,00 1,00 %|Bônus U.E. 445,00 0,50 %|Bônus Qualidade 445,00 0,50 %|"
         "Observações: PAGAR NA CONTA DO FILHO|Valor GTA 150,00|Fundesa 30,00|Fundeinfra 450,00|IRRF "
         "300,00|CSLL 200,00|"
         "Valor Comissão 70,00|Valor Frete 80,00|Total Líquido 88.490,00|Vencimento(s): 10/01/2027, "
         "10/02/2027|Fundepec 90,00",
         "Adiantamento (a descontar)",
         "UPDATE vorta_pec.parametros SET imprime_inss = 1, impr_frete_comiss_despesa_gta = 1;"
         " UPDATE vorta_pec.parametro_ordem_compra_gado SET programa_bonus = 1",
         "1020", "890.00|445.00|445.00", "150", "88490"},
        {"Bônus U.E. 445,00", "Valor GTA",
         "UPDATE vorta_pec.parametros SET impr_frete_comiss_despesa_gta = 0", "1020", "890.00|445.00|445.00",
         "0", "88190"},
        // Without the Funrural printed the bonuses take the whole total.
        // Its TFSA, still deducted, prints on a line of its own.
        {"Bônus Qualidade 450,00|TFSA 20,00", "Funrural 1.020,00",
         "UPDATE vorta_pec.parametros SET imprime_inss = 0", "1020", "900.00|450.00|450.00", "0", "89210"},
        {"Total Líquido 87.410,00", "Bônus",
         "UPDATE vorta_pec.parametro_ordem_compra_gado SET programa_bonus = 0", "1020", "0|0|0", "0",
         "87410"},
        // The lot not enabled for the EU gets no UE bonus.
        {"Bônus U.E. 0,00 0,00 %|Bônus Fidelidade 900,00 1,00 %", "Valor Frete",
         "UPDATE vorta_pec.parametro_ordem_compra_gado SET programa_bonus = 1;"
         " UPDATE vorta_pec.lote_abate SET habilitado_ue = 0",
         "1020", "900.00|0.00|450.00", "0", "88760"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preparo);
        sql(c.preparo);
        db::Query& q = abre();
        EXPECT_EQ(q.field(u"TOTAL").asDecimal(), dec("90000"));
        EXPECT_EQ(q.field(u"VALOR_ADIANTAMENTO").asDecimal(), dec("500"));
        EXPECT_EQ(q.field(u"VALOR_FUNRURAL").asDecimal(), dec(c.funrural));
        EXPECT_EQ(q.field(u"VALOR_IRRF").asDecimal(), dec("300"));
        EXPECT_EQ(q.field(u"VALOR_CSLL").asDecimal(), dec("200"));
        // The bonuses are compared as text, so the scale counts too: with the programme off they
        // read "0", while a lot merely not enabled for the EU reads "0.00".
        EXPECT_EQ(q.field(u"VALOR_BONUS_FIDELIDADE").asText() + "|" + q.field(u"VALOR_BONUS_UE").asText() +
                      "|" + q.field(u"VALOR_BONUS_QUALIDADE").asText(),
                  QString::fromLatin1(c.bonus));
        EXPECT_EQ(q.field(u"VALOR_GTA").asDecimal(), dec(c.gta));
        // This field shows the Fundesa of 30 in place of the Fundepec of 90, yet the net amount
        // takes both off, which the totals prove: 89060 - 90 - 30 - 450 = 88490.
        EXPECT_EQ(q.field(u"VALOR_FUNDEPEC").asDecimal(), dec("30"));
        EXPECT_EQ(q.field(u"VALOR_FUNDEINFRA").asDecimal(), dec("450"));
        EXPECT_EQ(q.field(u"VALOR_TOTAL_GERAL").asDecimal(), dec(c.liquido));
        const QString texto = paginas();
        // The expected page pieces are separated by '|', so a piece cannot hold that character
        // itself. Each one is searched on its own, in no set order.
        for (const QString& parte : QString::fromUtf8(c.naPagina).split(QLatin1Char('|')))
            EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(QString::fromUtf8(c.foraDaPagina))) << texto.toStdString();
        // The loop variable is a reference into the array, so comparing addresses tells which case
        // is running. The picture is taken only when a screenshot folder is set.
        if (&c == &casos[0] && !fixtures::screenshotFolder().isEmpty()) {
            EXPECT_TRUE(fixtures::screenshot(report::pageImage(form->relatorio().generate(), 0, 110),
                                             QStringLiteral("acerto_layout_a_completo")));
        }
    }
}

// The producer's bank accounts: the register's in the header when asked for;
// else, for a company paying into payee accounts, the order's ones or, without
// any, all of the register's; nothing otherwise.
TEST_F(RelatorioAcertoTest, StatementAListsTheProducersBankAccounts) {
    sql("INSERT INTO vorta_fin.banco (codigo_banco, nome) VALUES (9901, 'BANCO SERTANEJO')");
    // The two accounts differ in number, type and holder, so the page shows which of them was
    // picked.
    sql("INSERT INTO vorta_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade,"
        " codigo_banco, agencia, digito_agencia, conta, digito_conta, tipo_conta, nome, cnpj_cpf_favorecido)"
        " VALUES (9001, " +
        produtor +
        ", 9901, '1234', '5', '11111', '1', 1, 'JOSE APARECIDO FERREIRA', '123.456.789-00'),"
        " (9002, " +
        produtor + ", 9901, '1234', '5', '22222', '2', 2, 'MARIA FERREIRA', '987.654.321-00')");
    // The header choice wins over the order's own account, so the first case prints both accounts
    // although the order names just one. The second case prints only the order's 22222. The third
    // has no account on the order and falls back to both. In the last one the order has an
    // account, but the company's setting is 0 and nothing prints.
    const struct {
        bool noCabecalho;
        int favorecido;
        bool contaDaOrdem;
        const char* titulo; // null: no accounts printed
        const char* contas;
    } casos[] = {
        {true, 1, true, "CONTAS BANCÁRIAS", "11111|22222"},
        {false, 1, true, "Contas Bancárias: SR5", "22222"},
        {false, 1, false, "Contas Bancárias: SR2", "11111|22222"},
        {false, 0, true, nullptr, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo ? c.titulo : "none");
        // Clearing the table first keeps the third case free of an account left by the second, and
        // lets the insert use id 1 again.
        sql("DELETE FROM vorta_pec.acerto_conta_bancaria");
        if (c.contaDaOrdem)
            sql("INSERT INTO vorta_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado,"
                " id_conta_corrente_entidade) VALUES (1, 500, 9002)");
        sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET conta_bancaria_favorecido = " +
            std::to_string(c.favorecido));
        form->ckbContasBancarias->setChecked(c.noCabecalho);
        abre();
        const QString texto = paginas();
        if (!c.titulo) {
            // The search ignores case because the header's title is in capitals and the summary's
            // is not; one check rules out both.
            EXPECT_FALSE(texto.contains(QStringLiteral("Bancárias"), Qt::CaseInsensitive))
                << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("11111")));
            continue;
        }
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        if (&c == &casos[2] && !fixtures::screenshotFolder().isEmpty()) {
            EXPECT_TRUE(fixtures::screenshot(report::pageImage(form->relatorio().generate(), 0, 110),
                                             QStringLiteral("acerto_layout_a_contas")));
        }
        if (c.noCabecalho) {
            // In the header block, above the statement's lines, and not in
            // the summary's table.
            if (!fixtures::screenshotFolder().isEmpty()) {
                EXPECT_TRUE(fixtures::screenshot(report::pageImage(form->relatorio().generate(), 0, 110),
                                                 QStringLiteral("acerto_layout_a_contas_cabecalho")));
            }
            // The caption row of the statement's columns marks where the header ends. An account
            // line counts as being in the header only when it is found before this position.
            const qsizetype colunas = texto.indexOf(QStringLiteral("Espécie Classificação"));
            for (const char* linha :
                 {"Banco: 9901 - BANCO SERTANEJO Agência: 1234-5 Conta Corrente: 11111-1",
                  "Banco: 9901 - BANCO SERTANEJO Agência: 1234-5 Conta Corrente: 22222-2"}) {
                const qsizetype onde = texto.indexOf(QString::fromUtf8(linha));
                EXPECT_GE(onde, 0) << linha << "\n" << texto.toStdString();
                EXPECT_LT(onde, colunas) << linha;
            }
            EXPECT_LT(texto.indexOf(QStringLiteral("CONTAS BANCÁRIAS")), colunas);
            EXPECT_FALSE(texto.contains(QStringLiteral("Favorecido"))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("Contas Bancárias:"))) << texto.toStdString();
            continue;
        }
        // The two places print an account differently: the header spells out "Conta Corrente:",
        // while the summary's table has the bare values in columns. This keeps the header form out
        // of the summary cases.
        EXPECT_FALSE(texto.contains(QStringLiteral("Conta Corrente:"))) << texto.toStdString();
        // Each account's presence has to equal its presence in the expected list, so an account
        // printed too many fails just like a missing one.
        for (const char* conta : {"11111", "22222"})
            EXPECT_EQ(texto.contains(QStringLiteral("9901 - BANCO SERTANEJO 1234 5 ") + QLatin1String(conta)),
                      QString::fromLatin1(c.contas).contains(QLatin1String(conta)))
                << conta << "\n"
                << texto.toStdString();
    }
}

// The grand total's prefix and decimals follow the order's currency.
TEST_F(RelatorioAcertoTest, TheGrandTotalFollowsTheCurrency) {
    sql("INSERT INTO vorta_fin.indice (codigo_indice, descricao, cifra) VALUES (50, 'DOLAR', 'US$'),"
        " (51, 'GUARANI', 'GS')");
    // The order's index decides the format: 50 prints the prefix USD although its register sign is
    // US$, 51 prints GS with no decimals, and 1 prints no prefix. The amount is searched right
    // after "Totais 15 4.500,00 ", so an unexpected prefix breaks the match in the last case.
    const std::pair<const char*, const char*> casos[] = {
        {"50", "USD 90.000,00"}, {"51", "GS 90.000"}, {"1", "90.000,00"}};
    for (const auto& [indice, esperado] : casos) {
        SCOPED_TRACE(indice);
        sql(std::string("UPDATE vorta_pec.ordem_compra_gado SET codigo_indice = ") + indice);
        abre();
        const QString texto = paginas();
        EXPECT_TRUE(texto.contains(QStringLiteral("Totais 15 4.500,00 ") + QString::fromUtf8(esperado)))
            << texto.toStdString();
        if (std::string(indice) == "1" && !fixtures::screenshotFolder().isEmpty()) {
            const report::Document documento = form->relatorio().generate();
            EXPECT_TRUE(fixtures::screenshot(report::pageImage(documento, 0, 110),
                                             QStringLiteral("acerto_layout_a")));
            form->show();
            EXPECT_TRUE(fixtures::screenshot(*form, QStringLiteral("acerto_janela")));
            form->hide();
        }
        // The summary amounts are checked only for index 1, where they print with two decimals:
        // 90000 - 1000 - 500 - 1350 = 87150.
        if (std::string(indice) == "1") {
            EXPECT_TRUE(texto.contains(QStringLiteral("Funrural 1.350,00")));
            EXPECT_TRUE(texto.contains(QStringLiteral("Total Líquido 87.150,00")));
        }
    }
}

// The order's currency is captioned only for a company outside Brazil; a
// missing country counts as Brazil.
TEST_F(RelatorioAcertoTest, StatementAShowsTheCurrencyOutsideBrazil) {
    sql("INSERT INTO vorta_fin.indice (codigo_indice, descricao, cifra) VALUES (51, 'GUARANI', 'GS')");
    sql("UPDATE vorta_pec.ordem_compra_gado SET codigo_indice = 51");
    // Only 55 and a missing country hide the caption. Code 1 is there to show that any other
    // number counts as outside Brazil, not just a neighbouring country's.
    const std::pair<const char*, bool> casos[] = {{"595", true}, {"55", false}, {"NULL", false}, {"1", true}};
    for (const auto& [pais, mostra] : casos) {
        SCOPED_TRACE(pais);
        sql(std::string("UPDATE vorta.config_vorta SET codigo_pais_empresa = ") + pais);
        abre();
        const QString texto = paginas();
        EXPECT_EQ(texto.contains(QStringLiteral("Moneda: GUARANI")), mostra) << texto.toStdString();
        // The bare caption is checked as well, because the check before it would still pass if
        // "Moneda" were printed without the currency's name.
        EXPECT_EQ(texto.contains(QStringLiteral("Moneda")), mostra) << texto.toStdString();
    }
}

// A company without a statement layout of its own: nothing is shown or queued.
TEST_F(RelatorioAcertoTest, ACompanyWithoutStatementLayoutIsRefused) {
    // A missing layout and an unknown one must be refused alike. Both the opening and the sending
    // throw, so a caller has to be ready for db::Error.
    for (const char* layout : {"NULL", "'X'"}) {
        SCOPED_TRACE(layout);
        sql(std::string("UPDATE vorta_pec.parametros SET layout_acerto = ") + layout);
        EXPECT_THROW(abre(), db::Error);
        // Yes is scripted so that the empty queue follows from the refusal and not from a declined
        // question.
        screen.seam->answer(ui::mrYes);
        EXPECT_THROW(form->EnviarEmail(), db::Error);
        EXPECT_EQ(sql("SELECT count(*) FROM vorta.notificacao"), "0");
    }
}

// Without a sender or a recipient nothing is queued.
TEST_F(RelatorioAcertoTest, SendingNeedsASenderAndTheProducersAddress) {
    // The second case still has the process sender removed by the first. It therefore gives the
    // company's buyer an address, which serves as the sender, so that the sending gets as far as
    // looking for the recipient. The recipient can come from two places, the producer's own row
    // and the address table, and both are emptied.
    const struct {
        const char* preparo;
        const char* mensagem;
    } casos[] = {
        {"UPDATE vorta.processo_notificacao SET remetente_default = NULL",
         "É necessário configurar o e-mail"},
        {"UPDATE vorta_fis.empresa SET e_mail_comprador = 'compras@empresa.test';"
         " UPDATE vorta_ven.entidade SET email = NULL; DELETE FROM vorta_ven.entidade_email",
         "Não existe e-mail cadastrado no cadastro do pecuarista!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preparo);
        sql(c.preparo);
        envia();
        EXPECT_TRUE(screen.seam->messageTexts().back().startsWith(QString::fromUtf8(c.mensagem)))
            << screen.seam->messageTexts().back().toStdString();
        EXPECT_EQ(sql("SELECT count(*) FROM vorta.notificacao"), "0");
    }
}

// The queued notification: its texts with the placeholders replaced, the
// statement attached; answering No queues nothing.
TEST_F(RelatorioAcertoTest, SendingQueuesTheNotificationWithTheStatement) {
    // The No comes first, while the queue is still empty, so a count of 0 is enough to show that
    // nothing was written.
    screen.seam->answer(ui::mrNo);
    form->EnviarEmail();
    EXPECT_EQ(sql("SELECT count(*) FROM vorta.notificacao"), "0");
    envia();
    // concat_ws leaves out NULL values, so a column that was not filled would shorten the text and
    // fail the comparison. The date is checked inside the database and comes back as "t". The
    // order's slaughter date appears in the subject as dd/mm/yyyy, and the user's name is stored
    // in capitals.
    EXPECT_EQ(
        sql("SELECT concat_ws('|', id_processo_notificacao, tipo, enviado, tabela, chave, codigo_empresa,"
            " remetente, destinatario, assunto, mensagem, usuario_criacao,"
            " data_criacao = current_date) FROM vorta.notificacao"),
        "8|E|0|VORTA_PEC.LOTE_ABATE|0|1|compras@frigovale.test|jose@fazenda.test;jose.pessoal@fazenda.test|"
        "Acerto Frigovale Araguaia 10/12/2026|Prezado JOSE APARECIDO FERREIRA, segue o acerto de "
        "Barra do Garças/MT.|" +
            QString::fromStdString(fixtures::buyer().name).toUpper().toStdString() + "|t");
    // The first four characters of the stored bytes are a PDF's signature, which shows that the
    // file's content was stored and not only its name.
    EXPECT_EQ(sql("SELECT string_agg(concat(nome_arquivo, ':', substr(encode(anexo, 'escape'), 1, 4)), ',')"
                  " FROM vorta.notificacao_anexo"),
              "ACERTO_OC500.PDF:%PDF");
    EXPECT_TRUE(arquivosTemporarios().isEmpty()) << arquivosTemporarios().join(',').toStdString();
    // Without a text for the process the sending still goes through, with a fixed subject. The
    // earlier notification remains in the table, so the newest one is picked by its id.
    sql("DELETE FROM vorta.auto_texto");
    envia();
    EXPECT_EQ(sql("SELECT assunto FROM vorta.notificacao ORDER BY id_notificacao DESC LIMIT 1"),
              "Falha envio/estrutura Integração Safe Trace");
}

// With the packing lists: one text file per chosen lot, or the one PDF of
// the carcass-by-band layout; every file is gone afterwards.
TEST_F(RelatorioAcertoTest, SendingAttachesThePackingListsOfTheChosenLots) {
    escolhe({700, 701});
    form->ckbEnviarRomaneio->setChecked(true);
    // With no layout set, each chosen lot gets a text file of its own; 'LAYOUT_H' puts both lots
    // in one PDF. The statement is always the first attachment by id.
    const std::pair<const char*, const char*> casos[] = {
        {"NULL", "ACERTO_OC500.PDF,ROMANEIO_DE_ABATE_ACERTO_OC500LOTE_700.txt,"
                 "ROMANEIO_DE_ABATE_ACERTO_OC500LOTE_701.txt"},
        {"'LAYOUT_H'", "ACERTO_OC500.PDF,ROMANEIO_DE_ABATE_ACERTO_OC500.PDF"}};
    for (const auto& [layout, anexos] : casos) {
        SCOPED_TRACE(layout);
        sql(std::string("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = ") + layout);
        envia();
        // Each case queues another notification, so only the attachments of the newest are listed.
        EXPECT_EQ(sql("SELECT string_agg(a.nome_arquivo, ',' ORDER BY a.id_notificacao_anexo)"
                      " FROM vorta.notificacao_anexo a WHERE a.id_notificacao = (SELECT max(id_notificacao)"
                      " FROM vorta.notificacao)"),
                  anexos);
        EXPECT_TRUE(arquivosTemporarios().isEmpty()) << arquivosTemporarios().join(',').toStdString();
    }
    // Each lot's file holds its own weighing.
    const std::pair<const char*, const char*> pesos[] = {{"700", "300"}, {"701", "281"}};
    for (const auto& [lote, peso] : pesos)
        EXPECT_NE(sql(std::string("SELECT position('") + peso +
                      "' in convert_from(anexo, 'UTF8')) FROM vorta.notificacao_anexo WHERE nome_arquivo "
                      "LIKE '%LOTE_" +
                      lote + ".txt'"),
                  "0")
            << lote;
}

// An attachment that cannot be stored: no notification at all, the error shown.
TEST_F(RelatorioAcertoTest, AFailingAttachmentQueuesNothing) {
    // The trigger makes the database itself refuse the attachment, so the failure comes in the
    // middle of the sending. The empty notification table then shows that the notification does
    // not outlive its attachment, and the temporary files must be gone on this path too.
    sql("CREATE FUNCTION vorta.recusa_anexo() RETURNS trigger LANGUAGE plpgsql AS"
        " $$ BEGIN RAISE EXCEPTION 'anexo recusado'; END $$");
    sql("CREATE TRIGGER recusa BEFORE INSERT ON vorta.notificacao_anexo FOR EACH ROW"
        " EXECUTE FUNCTION vorta.recusa_anexo()");
    envia();
    EXPECT_TRUE(
        screen.seam->messageTexts().back().startsWith(QStringLiteral("Erro ao gerar Notificação. Erro: ")));
    EXPECT_TRUE(screen.seam->messageTexts().back().contains(QStringLiteral("anexo recusado")));
    EXPECT_EQ(sql("SELECT count(*) FROM vorta.notificacao"), "0");
    EXPECT_TRUE(arquivosTemporarios().isEmpty());
}

} // namespace

namespace {

// Statement B over lots 700 (sequence 1: 4500 kg at 300) and 701 (sequence
// 2: 3000 kg at 300): one group for a single statement, one per sequence
// otherwise; each group's net amount takes the Funrural of each of its lots
// and the advance of its own lots' settlements (lot 700's 500; lot 701 is in
// none), so that the groups' nets add up to the single statement's.
TEST_F(RelatorioAcertoTest, StatementBGroupsBySequenceAndTakesEachLotsFunrural) {
    // From here AbreConsultasAcerto() is called directly, since abre() always asks for order 500's
    // separate statements and returns statement A's query.
    sql("UPDATE vorta_pec.parametros SET layout_acerto = 'B'");
    // Lot 701: 10 carcasses, 3000 kg.
    pesagens(701, 9, 302, 303);
    escolhe({700, 701});
    // The handler is run with the box cleared, so the advance comes from the settlement and not
    // from a typed amount.
    form->ckbInformaValorAdiantamento->setChecked(false);
    form->ckbInformaValorAdiantamentoClick();
    // Group amounts repeat on every row of their group. As one statement, both rows carry 2250 of
    // Funrural and 150000 - 2250 - 500 = 147250. Split, the groups have 90000 - 1350 - 500 = 88150
    // and 60000 - 900 = 59100, which add up to the same 147250. Bought per kilogram, the price of
    // 300 applies to the kilograms, so lot 700 makes 4500 x 300 = 1350000. The settlement's
    // expenses are not taken off in this statement.
    const struct {
        int unico;
        const char* unidade;
        // per row: sequence, lot text, total, group Funrural, group net amount
        std::vector<std::tuple<int, const char*, const char*, const char*, const char*>> linhas;
    } casos[] = {
        {1, "A", {{0, "12", "90000", "2250", "147250"}, {0, "13", "60000", "2250", "147250"}}},
        {0, "A", {{1, "12 / 1", "90000", "1350", "88150"}, {2, "13 / 2", "60000", "900", "59100"}}},
        {1, "KG", {{0, "12", "1350000", "33750", "2215750"}, {0, "13", "900000", "33750", "2215750"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.unico) + c.unidade);
        sql(std::string("UPDATE vorta_pec.parametro_ordem_compra_gado SET unidade_compra = '") + c.unidade +
            "'");
        // The form's own flag is set along with the argument, so the report and the query agree on
        // one statement or several.
        form->vIMPRIME_RECIBO_UNICO = c.unico;
        form->AbreConsultasAcerto(0, c.unico, 0, 1, 0, 500);
        db::Query& q = *form->Q_RelatorioB;
        ASSERT_EQ(q.recordCount(), 2);
        q.first();
        for (const auto& [sequencia, lote, total, funrural, liquido] : c.linhas) {
            EXPECT_EQ(q.field(u"SEQUENCIA").asInteger(), sequencia);
            EXPECT_EQ(q.field(u"LOTE").asText(), QString::fromLatin1(lote));
            EXPECT_EQ(q.field(u"VALOR_TOTAL").asDecimal(), dec(total));
            EXPECT_EQ(q.field(u"FUNRURAL").asDecimal(), dec(funrural));
            EXPECT_EQ(q.field(u"VALOR_LIQUIDO").asDecimal(), dec(liquido));
            q.next();
        }
    }
    // Each sequence's page: its quality and age summaries, and the order's
    // latest due date.
    sql("INSERT INTO vorta_pec.idade (id_idade, descricao, mes_inicial) VALUES (91, '24 A 36 MESES', 24),"
        " (92, 'ATE 24 MESES', 0)");
    // Only each lot's first carcass gets an age, so the age summaries count a single head: 300 kg
    // are 20 arrobas, and 281 / 15 gives 18,73.
    sql("INSERT INTO vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, sequencia_abate,"
        " id_idade) VALUES (1, 1001, 1, 91), (2, 1002, 1, 92)");
    // Two due dates are entered and the last page is expected to show the later one alone.
    sql("INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, data) VALUES"
        " (500, timestamp '2027-01-10 00:00:00'), (500, timestamp '2027-02-10 00:00:00')");
    sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET unidade_compra = 'A'");
    sql("UPDATE vorta_pec.lote_abate SET observacoes_acerto = ' FRETE POR CONTA DO PRODUTOR '");
    form->vIMPRIME_RECIBO_UNICO = 0;
    form->AbreConsultasAcerto(0, 0, 0, 1, 0, 500);
    const report::Document porSequencia = form->relatorio().generate();
    ASSERT_GE(porSequencia.pages.size(), 2u);
    // The carcass summary takes the lot's net weight and all its heads, 4500 kg over 15 being 300
    // kg or 20 arrobas each. The age summary takes only the registered carcass. Since those age
    // lines differ between the lots, each is also checked to be absent from the other lot's page.
    const std::pair<const char*, const char*> resumos[] = {
        {"NORMAL 15 4.500,00 100 300,00 20,00", "24 A 36 MESES 1 300,00 300,00 20,00"},
        {"NORMAL 10 3.000,00 100 300,00 20,00", "ATE 24 MESES 1 281,00 281,00 18,73"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const QString pagina = porSequencia.pages[i].lines().join(QLatin1Char('\n')).simplified();
        EXPECT_TRUE(pagina.contains(QStringLiteral("Resumo por Acabamento de Carcaça")))
            << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(resumos[i].first))) << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(resumos[i].second))) << pagina.toStdString();
        EXPECT_FALSE(pagina.contains(QString::fromUtf8(resumos[1 - i].second))) << pagina.toStdString();
    }
    const QString ultima = porSequencia.pages.back().lines().join(QLatin1Char('\n')).simplified();
    EXPECT_TRUE(ultima.contains(QStringLiteral("Vencimento: 10/02/2027"))) << ultima.toStdString();
    EXPECT_TRUE(ultima.contains(QStringLiteral("Observações: FRETE POR CONTA DO PRODUTOR")))
        << ultima.toStdString();
    if (!fixtures::screenshotFolder().isEmpty()) {
        EXPECT_TRUE(fixtures::screenshot(report::pageImage(porSequencia, 0, 110),
                                         QStringLiteral("acerto_layout_b_resumos")));
    }
    // A settlement's Funrural counts for its lot: it holds 1800, 2 % of the
    // lot's 90000; lot 701 has none, 1.5 % of its 60000.
    sql("UPDATE vorta_pec.acerto SET valor_funrural = 1800, aliquota_funrural = 2 WHERE id_acerto = 1");
    sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET unidade_compra = 'A'");
    form->AbreConsultasAcerto(0, 1, 0, 1, 0, 500);
    // The single statement adds lot 700's settled 1800 to the 900 reckoned for lot 701, giving
    // 2700. Applying either rate to both lots would give 3000 or 2250.
    EXPECT_EQ(form->Q_RelatorioB->field(u"FUNRURAL").asDecimal(), dec("2700"));
    if (!fixtures::screenshotFolder().isEmpty()) {
        EXPECT_TRUE(fixtures::screenshot(report::pageImage(form->relatorio().generate(), 0, 110),
                                         QStringLiteral("acerto_layout_b")));
    }
}

// Statement B's state funds: Fundepec and Fundeinfra of the settlements' valid
// entry invoices (their list values, else the state's list price), Fundesa
// per head of the group's settled lot shown in Fundepec's place; a group's net
// amount takes only its own lots' funds, a settlement over several lots
// sharing its funds by heads, so no fund counts twice; settlement 1's advance
// of 500 is lot 700's until the settlement holds lot 701 too, then shared by
// gross value, 300 and 200.
TEST_F(RelatorioAcertoTest, StatementBTakesTheStateFundsOffTheNetAmount) {
    sql("UPDATE vorta_pec.parametros SET layout_acerto = 'B'");
    // Lot 701: 10 carcasses, 3000 kg.
    pesagens(701, 9, 302, 303);
    sql("INSERT INTO vorta_fin.cidade (id_cidade, descricao, uf) VALUES (9101, 'NOVA XAVANTINA', 'MT')");
    sql("INSERT INTO vorta_fin.cep (cep, codigo_cidade) VALUES ('78690000', 9101)");
    sql("UPDATE vorta_pec.propriedade_rural SET cep = '78690000' WHERE id_propriedade_rural = 801");
    // The price of 9999 belongs to another state and must never reach the funds; the property's
    // postal code leads to the 3000.
    sql("INSERT INTO vorta_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor)"
        " VALUES (1, 'MT', 1, 3000), (2, 'GO', 1, 9999)");
    // The rates are set on the settlement here, while the statement A test for every part sets
    // them on the company.
    sql("UPDATE vorta_pec.acerto SET aliquota_fundepec = 0.2, aliquota_fundeinfra = 1 WHERE id_acerto = 1");
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, situacao) VALUES (9001, 'N')");
    sql("INSERT INTO vorta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota) VALUES"
        " (1, 9001, 'N')");
    escolhe({700, 701});
    form->ckbInformaValorAdiantamento->setChecked(false);
    form->ckbInformaValorAdiantamentoClick();
    // The cases build on each other. Starting from 88150, the invoice's own list values take off
    // 60 + 150. A list value of NULL or 0 falls back to the state's 3000, giving 90 + 450. Fundesa
    // adds 30 on top, for 87580. Once lot 701 joins the settlement, lot 700 keeps 54 of the
    // Fundepec, 270 of the Fundeinfra and 300 of the advance: 90000 - 1350 - 300 - 30 - 54 - 270 =
    // 87996. Lot 701 gets 60000 - 900 - 200 - 20 - 36 - 180 = 58664.
    const struct {
        const char* preparo;
        const char* fundos; // per group: Fundepec shown, Fundeinfra, net amount
        const char* pagina1;
        const char* pagina2;
    } casos[] = {
        // Before the invoice has its species items nothing is charged.
        {"SELECT 1", "0|0|88150|0|0|59100", "FundePec: 0,00", "Valor Líquido: 59.100,00"},
        // 2000 x 15 x 0.2 % and 1000 x 15 x 1 %.
        // Lot 701 has no settlement: its group pays none of them.
        {"INSERT INTO vorta_pec.item_especie_nota (sequencial_nota_entrada, id_especie_gado, quantidade,"
         " valor_unit_pauta_fundepec, valor_unit_pauta_fundeinfra) VALUES (9001, 1, 15, 2000, 1000)",
         "60.00|150.00|87940.00|0|0|59100", "FundePec: 60,00|FundeInfra 150,00", "Valor Líquido: 59.100,00"},
        // Without list values on the invoice, the state's list price.
        {"UPDATE vorta_pec.item_especie_nota SET valor_unit_pauta_fundepec = NULL,"
         " valor_unit_pauta_fundeinfra = 0",
         "90.00|450.00|87610.00|0|0|59100", "FundePec: 90,00|FundeInfra 450,00", "FundePec: 0,00"},
        // A cancelled or returned invoice does not count.
        {"UPDATE vorta_mat.nota_entrada SET situacao = 'R'", "0|0|88150|0|0|59100", "FundeInfra 0,00",
         "FundeInfra 0,00"},
        // Fundesa per head of the settled lot takes Fundepec's line there;
        // Fundepec, deducted too, prints on a line of its own.
        {"UPDATE vorta_mat.nota_entrada SET situacao = NULL;"
         " UPDATE vorta_pec.acerto SET valor_fundesa_cabeca = 2 WHERE id_acerto = 1",
         "30.00|450.00|87580.00|0|0|59100", "Fundesa 30,00|FundePec: 90,00|Valor Líquido: 87.580,00",
         "FundePec: 0,00"},
        // One settlement over both lots: its 90 and 450 shared 15:10 by heads.
        {"INSERT INTO vorta_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (1, 701)",
         "30.00|270.00|87996.00|20.00|180.00|58664.00", "Fundesa 30,00|FundeInfra 270,00",
         "Fundesa 20,00|FundeInfra 180,00|Valor Líquido: 58.664,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preparo);
        sql(c.preparo);
        form->vIMPRIME_RECIBO_UNICO = 0;
        form->AbreConsultasAcerto(0, 0, 0, 1, 0, 500);
        db::Query& q = *form->Q_RelatorioB;
        ASSERT_EQ(q.recordCount(), 2);
        // The expected values are one flat list, three fields for each of the two rows, read with
        // a running index in row order.
        const QStringList esperados = QString::fromLatin1(c.fundos).split(QLatin1Char('|'));
        int n = 0;
        for (q.first(); !q.eof(); q.next())
            for (const char16_t* campo : {u"VALOR_FUNDEPEC", u"VALOR_FUNDEINFRA", u"VALOR_LIQUIDO"}) {
                EXPECT_EQ(q.field(campo).asDecimal(), dec(esperados.value(n).toStdString().c_str()))
                    << QString::fromUtf16(campo).toStdString() << " " << n;
                ++n;
            }
        // Reading past the end of the list gives a default string instead of failing, so this
        // count is what ties the number of rows to the list.
        EXPECT_EQ(n, esperados.size());
        const report::Document documento = form->relatorio().generate();
        ASSERT_GE(documento.pages.size(), 2u);
        const char* paginas[] = {c.pagina1, c.pagina2};
        for (std::size_t i = 0; i < 2; ++i) {
            const QString pagina = documento.pages[i].lines().join(QLatin1Char('\n')).simplified();
            for (const QString& parte : QString::fromUtf8(paginas[i]).split(QLatin1Char('|')))
                EXPECT_TRUE(pagina.contains(parte)) << parte.toStdString() << "\n" << pagina.toStdString();
        }
        // Only the last case settles lot 701, and it is recognised by the table named in its
        // statement. In the others the second page must not mention Fundesa, since that lot
        // belongs to no settlement.
        if (std::string(c.preparo).find("acerto_lote") == std::string::npos) {
            EXPECT_FALSE(
                documento.pages[1].lines().join(QLatin1Char(' ')).contains(QStringLiteral("Fundesa")));
        }
    }
    // One statement for both lots takes each fund once: 150000 - 2250
    // Funrural - 500 advance - 50 Fundesa - 90 Fundepec - 450 Fundeinfra,
    // the groups' 87996 + 58664.
    form->vIMPRIME_RECIBO_UNICO = 1;
    form->AbreConsultasAcerto(0, 1, 0, 1, 0, 500);
    db::Query& unico = *form->Q_RelatorioB;
    for (unico.first(); !unico.eof(); unico.next()) {
        // The field holds the Fundesa of both lots, 2 x 25 heads = 50, while the Fundepec of 90 is
        // still taken off. Every row is checked because the group's amounts repeat on each.
        EXPECT_EQ(unico.field(u"VALOR_FUNDEPEC").asDecimal(), dec("50"));
        EXPECT_EQ(unico.field(u"VALOR_FUNDEINFRA").asDecimal(), dec("450"));
        EXPECT_EQ(unico.field(u"VALOR_LIQUIDO").asDecimal(), dec("146660"));
    }
}

} // namespace

namespace {

// Statement A's state funds: before any settlement of the chosen lots, the
// state's list price per head at the company's rates; after it, the species
// items of the settlement's own invoice (of the invoices listed for a legal
// entity's settlement) at their list values and the settlement's rates, or at
// the state's list price and the company's rates when those give nothing.
TEST_F(RelatorioAcertoTest, StatementAFundsFollowTheSettlementsInvoices) {
    sql("INSERT INTO vorta_fin.cidade (id_cidade, descricao, uf) VALUES (9101, 'NOVA XAVANTINA', 'MT')");
    sql("INSERT INTO vorta_fin.cep (cep, codigo_cidade) VALUES ('78690000', 9101)");
    sql("UPDATE vorta_pec.propriedade_rural SET cep = '78690000' WHERE id_propriedade_rural = 801");
    sql("INSERT INTO vorta_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor)"
        " VALUES (1, 'MT', 1, 3000)");
    sql("UPDATE vorta_pec.parametros SET aliquota_fundepec = 0.2, aliquota_fundeinfra = 1");
    // The settlement's rates differ from the company's on purpose, so an amount shows which pair
    // was used.
    sql("UPDATE vorta_pec.acerto SET aliquota_fundepec = 0.5, aliquota_fundeinfra = 2 WHERE id_acerto = 1");
    sql("INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada) VALUES (9001), (9002)");
    // The two invoices differ in heads and list values, so each gives its own amounts: 9001 leads
    // to 150 and 300, 9002 to 50 and 100. Only 9002 is listed under the settlement, and it must
    // not count until the settlement is a legal entity's.
    sql("INSERT INTO vorta_pec.item_especie_nota (sequencial_nota_entrada, id_especie_gado, quantidade,"
        " valor_unit_pauta_fundepec, valor_unit_pauta_fundeinfra) VALUES (9001, 1, 15, 2000, 1000),"
        " (9002, 1, 10, 1000, 500)");
    sql("INSERT INTO vorta_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota) VALUES"
        " (1, 9002, 'N')");
    form->ckbInformaValorAdiantamento->setChecked(false);
    form->ckbInformaValorAdiantamentoClick();
    // A missing value reads "-", and zero reads "0" whatever its scale, so the first case proves
    // that the field is filled with zero and not left NULL. Other amounts keep their decimals.
    const auto valor = [](db::Query& q, const char16_t* campo) {
        return q.field(campo).isNull()               ? QStringLiteral("-")
               : q.field(campo).asDecimal().isZero() ? QStringLiteral("0")
                                                     : q.field(campo).asDecimal().toString();
    };
    const struct {
        const char* preparo;
        const char* fundepec;
        const char* fundeinfra;
    } casos[] = {
        // Settled, its own invoice unknown: nothing, printed 0,00.
        {"SELECT 1", "0", "0"},
        // 2000 x 15 x 0.5 % and 1000 x 15 x 2 %.
        {"UPDATE vorta_pec.acerto SET sequencial_nota_entrada = 9001", "150.00", "300.00"},
        // A legal entity's settlement: its listed invoice, not its own.
        {"UPDATE vorta_pec.acerto SET acerto_pessoa_juridica = 1", "50.00", "100.00"},
        // Without list values: 3000 x 10 at the company's 0.2 % and 1 %.
        {"UPDATE vorta_pec.item_especie_nota SET valor_unit_pauta_fundepec = 0,"
         " valor_unit_pauta_fundeinfra = NULL",
         "60.00", "300.00"},
        // Before any settlement: 3000 x 15 heads at the company's rates.
        {"UPDATE vorta_pec.acerto SET cancelado = 1", "90.00", "450.00"},
    };
    db::Decimal semFundos;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preparo);
        sql(c.preparo);
        db::Query& q = abre();
        EXPECT_EQ(valor(q, u"VALOR_FUNDEPEC"), QString::fromLatin1(c.fundepec));
        EXPECT_EQ(valor(q, u"VALOR_FUNDEINFRA"), QString::fromLatin1(c.fundeinfra));
        const db::Decimal liquido = q.field(u"VALOR_TOTAL_GERAL").asDecimal();
        // The first case has no funds, so its net amount is the base for the others. The last case
        // is left out because cancelling settlement 1 also removes its expenses and advance, so
        // the net amount no longer differs by the funds alone.
        if (&c == &casos[0]) {
            semFundos = liquido;
        } else if (&c != &casos[4]) {
            EXPECT_EQ(liquido, semFundos - dec(c.fundepec) - dec(c.fundeinfra));
        }
    }
}

// The fetus weighings not reversed, by slaughter sequence, in kg with three
// decimals (a missing tare counting 0): statement A prints the smallest
// chosen lot's under its summary, statement B each group's lot's (every
// chosen lot's for a single statement); without any the table stays out.
TEST_F(RelatorioAcertoTest, StatementsListTheFetusWeighings) {
    // Lot 701: 10 carcasses, 3000 kg.
    pesagens(701, 9, 302, 303);
    // Lot 700's carcass has the higher slaughter sequence, 7 against 3, so the sequence cannot be
    // mistaken for the lot order.
    sql("INSERT INTO vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, sequencia_abate)"
        " VALUES (1, 1001, 7), (2, 1002, 3)");
    // The stored weight is the net one and the gross is reckoned from it: 12.5 + 0.8 = 13.3. The
    // row without a tare prints the same 9,250 twice and leaves the tare blank. The third row is
    // reversed and must not print at all.
    sql("INSERT INTO vorta_pec.pesagem_feto (id_registro_abate, peso, tara, data_estorno) VALUES"
        " (1, 12.5, 0.8, NULL), (1, 9.25, NULL, NULL), (1, 99.999, 1, timestamp '2026-12-11 08:00:00'),"
        " (2, 7.125, 0.5, NULL)");
    escolhe({700, 701});
    const QString lote700 = QStringLiteral("7 12,500 13,300 0,800\n7 9,250 9,250");
    const QString lote701 = QStringLiteral("3 7,125 7,625 0,500");
    const auto pagina = [](const report::Document& d, std::size_t i) {
        QStringList linhas;
        for (const QString& l : d.pages.at(i).lines())
            linhas << l.simplified();
        return linhas.join(QLatin1Char('\n'));
    };
    abre();
    QString texto = paginas();
    // Title, column captions and both rows are matched as one block, so a row between them or
    // another order would fail.
    EXPECT_TRUE(texto.contains(
        QStringLiteral("Pesagem Feto\nSequência Carcaça Peso Líquido Peso Bruto Tara\n") + lote700))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("99,999")));
    EXPECT_FALSE(texto.contains(QStringLiteral("7,125")));
    if (!fixtures::screenshotFolder().isEmpty()) {
        EXPECT_TRUE(fixtures::screenshot(report::pageImage(form->relatorio().generate(), 0, 110),
                                         QStringLiteral("acerto_layout_a_feto")));
    }

    sql("UPDATE vorta_pec.parametros SET layout_acerto = 'B'");
    form->AbreConsultasAcerto(0, 0, 0, 1, 0, 500);
    const report::Document porSequencia = form->relatorio().generate();
    // One page per lot is needed exactly, as the checks that follow take the page's index for the
    // lot.
    ASSERT_EQ(porSequencia.pages.size(), 2u);
    EXPECT_TRUE(pagina(porSequencia, 0).contains(lote700)) << pagina(porSequencia, 0).toStdString();
    EXPECT_FALSE(pagina(porSequencia, 0).contains(QStringLiteral("7,125")));
    EXPECT_TRUE(pagina(porSequencia, 1).contains(lote701)) << pagina(porSequencia, 1).toStdString();
    EXPECT_FALSE(pagina(porSequencia, 1).contains(QStringLiteral("12,500")));
    if (!fixtures::screenshotFolder().isEmpty()) {
        EXPECT_TRUE(fixtures::screenshot(report::pageImage(porSequencia, 0, 110),
                                         QStringLiteral("acerto_layout_b_feto")));
    }
    form->AbreConsultasAcerto(0, 1, 0, 1, 0, 500);
    texto = paginas();
    // In the single statement sequence 7 comes before 3: the rows go lot by lot, and the slaughter
    // sequence orders them only within a lot.
    EXPECT_TRUE(texto.contains(lote700 + QLatin1Char('\n') + lote701)) << texto.toStdString();

    // With no weighings left, even the table's title has to disappear, and both layouts are
    // checked for it.
    sql("DELETE FROM vorta_pec.pesagem_feto");
    form->AbreConsultasAcerto(0, 0, 0, 1, 0, 500);
    EXPECT_FALSE(paginas().contains(QStringLiteral("Pesagem Feto")));
    sql("UPDATE vorta_pec.parametros SET layout_acerto = 'A'");
    abre();
    EXPECT_FALSE(paginas().contains(QStringLiteral("Pesagem Feto")));
}

// The age column shows, and statement A's rows split by age, only when the
// order detail says the company settles by the animal's age.
TEST_F(RelatorioAcertoTest, TheAgeColumnFollowsTheCompanysAgeSettlement) {
    sql("INSERT INTO vorta_pec.idade (id_idade, descricao, mes_inicial) VALUES (91, '24 A 36 MESES', 24),"
        " (92, 'ATE 24 MESES', 0)");
    // Lot 700's 15 heads get one age, and the row added next brings 5 more heads of 1500 kg with
    // another. The two rows agree in class, quality, typification and price, so only the age can
    // keep them apart.
    sql("UPDATE vorta_pec.lote_abate_preco SET id_idade = 91");
    sql("INSERT INTO vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, "
        "id_classificacao_pesagem, tipo_peso, id_especie_gado_nota, id_tipificacao_gado, "
        "id_qualidade_carcaca,"
        " id_idade, quantidade, peso, peso_liquido, valor_unitario) VALUES "
        "(nextval('vorta_pec.sq_lote_abate_preco'),"
        " 700, 11, 'M', 1, 54, 24, 92, "
        "5,"
        " 1500, 1500, 300)");
    for (const bool porIdade : {false, true}) {
        SCOPED_TRACE(porIdade);
        // The form asks this function whether to settle by age, so it is replaced before the
        // queries are opened. The flag is captured by value.
        form->AgruparPorIdade = [porIdade] { return porIdade; };
        // The layout is set again in each round because the round before it ended with statement
        // B.
        sql("UPDATE vorta_pec.parametros SET layout_acerto = 'A'");
        db::Query& a = abre();
        QStringList linhas;
        for (a.first(); !a.eof(); a.next())
            linhas << a.field(u"IDADE").asText() + '=' + a.field(u"QUANTIDADE").asText();
        // By age there are two rows, the one with the lower starting month first. Otherwise they
        // merge into a single row of 15 + 5 = 20 heads with an empty age. The total printed below
        // is the same either way: 6000 kg are 400 arrobas, at 300 each 120000.
        EXPECT_EQ(linhas.join(','),
                  porIdade ? QStringLiteral("ATE 24 MESES=5,24 A 36 MESES=15") : QStringLiteral("=20"));
        QString texto = paginas();
        EXPECT_EQ(texto.contains(QStringLiteral("Qualidade Idade Qtde.")), porIdade) << texto.toStdString();
        // The blank after 15 makes the match end at the column, so a longer number starting with
        // 15 would not pass.
        EXPECT_EQ(texto.contains(QStringLiteral("24 A 36 MESES 15 ")), porIdade) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Totais 20 6.000,00 120.000,00"))) << texto.toStdString();
        sql("UPDATE vorta_pec.parametros SET layout_acerto = 'B'");
        form->AbreConsultasAcerto(0, 0, 0, 1, 0, 500);
        texto = paginas();
        EXPECT_EQ(texto.contains(QStringLiteral("Qualidade Idade Qtde.")), porIdade) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("ATE 24 MESES 5")), porIdade) << texto.toStdString();
        if (porIdade && !fixtures::screenshotFolder().isEmpty()) {
            EXPECT_TRUE(fixtures::screenshot(report::pageImage(form->relatorio().generate(), 0, 110),
                                             QStringLiteral("acerto_layout_b_idade")));
            // The form has statement B open at this point, so layout A is set and the queries are
            // opened again before its picture is taken.
            sql("UPDATE vorta_pec.parametros SET layout_acerto = 'A'");
            abre();
            EXPECT_TRUE(fixtures::screenshot(report::pageImage(form->relatorio().generate(), 0, 110),
                                             QStringLiteral("acerto_layout_a_idade")));
        }
    }
}

} // namespace

namespace {

// With the packing lists in a text layout: one file per chosen lot, named
// per lot, each holding its own lot's producer and property; no file is left.
TEST_F(RelatorioAcertoTest, SendingAttachesEachLotsOwnTextPackingList) {
    // The second producer owns nothing of the order itself; he reaches lot 702 only through the
    // receiving and the pen inserted below.
    const std::string outro = sql("INSERT INTO vorta_ven.entidade (codigo_entidade, nome) VALUES (7003,"
                                  " 'ANTONIO CARLOS RIBEIRO') RETURNING id_entidade");
    sql("INSERT INTO vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) VALUES "
        "(802, " +
        outro + ", 'FAZENDA BOA ESPERANCA')");
    sql("INSERT INTO vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia)"
        " VALUES (702, 500, 14, 3)");
    sql("INSERT INTO vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1,"
        " peso1, carcaca2, peso2, id_classificacao_pesagem, id_qualidade_carcaca, id_tipificacao_gado)"
        " VALUES (1003, 702, 1, 1, 120, 2, 122, 11, 24, 54)");
    sql("INSERT INTO vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, sequencia_abate)"
        " VALUES (1, 1001, 1), (2, 1002, 2), (3, 1003, 3)");
    // Each lot's pen holds cattle of its own producer's receiving.
    sql("INSERT INTO vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
        " id_entidade_proprietario, id_propriedade_rural) VALUES (900, 500, " +
        produtor + ", 801), (901, 500, " + outro + ", 802)");
    sql("INSERT INTO vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
        " id_especie_gado, quantidade) VALUES (9002, 900, 1, 1), (9003, 901, 1, 1)");
    // These rows decide whose name a lot's file shows. Order 500 belongs to the first producer,
    // but lot 702's pen holds cattle of the second one's receiving. Lot 701 gets no pen and still
    // has to produce a file in the first sending.
    sql("INSERT INTO vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral)"
        " VALUES (700, 9002, 'C-01'), (702, 9003, 'C-09')");
    form->ckbEnviarRomaneio->setChecked(true);
    const auto anexos = [&] {
        return sql("SELECT string_agg(a.nome_arquivo, ',' ORDER BY a.id_notificacao_anexo)"
                   " FROM vorta.notificacao_anexo a WHERE a.id_notificacao = (SELECT max(id_notificacao)"
                   " FROM vorta.notificacao)");
    };
    // The search is limited to the newest notification, since lots 700 and 702 are sent twice and
    // their files have the same names both times.
    const auto contem = [&](const char* lote, const char* texto) {
        return sql(std::string("SELECT position('") + texto +
                   "' in convert_from(anexo, 'UTF8')) > 0 FROM vorta.notificacao_anexo WHERE id_notificacao ="
                   " (SELECT max(id_notificacao) FROM vorta.notificacao) AND nome_arquivo LIKE '%LOTE_" +
                   lote + ".txt'") == "t";
    };
    sql("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = 'LAYOUT_G'");
    escolhe({700, 701, 702});
    envia();
    EXPECT_EQ(anexos(),
              "ACERTO_OC500.PDF,ROMANEIO_DE_ABATE_ACERTO_OC500LOTE_700.txt,"
              "ROMANEIO_DE_ABATE_ACERTO_OC500LOTE_701.txt,ROMANEIO_DE_ABATE_ACERTO_OC500LOTE_702.txt");
    EXPECT_TRUE(contem("700", "RELATORIO DE PESAGENS"));
    EXPECT_TRUE(arquivosTemporarios().isEmpty()) << arquivosTemporarios().join(',').toStdString();

    // The second layout prints the producer and the property, so the check works both ways: each
    // file must hold its own lot's names and must not hold the other's. Lot 701 is left out of the
    // choice, and no file for it may appear among the attachments.
    sql("UPDATE vorta.config_vorta SET layout_romaneio_ordem_compra = 'LAYOUT_I'");
    escolhe({700, 702});
    envia();
    EXPECT_EQ(anexos(), "ACERTO_OC500.PDF,ROMANEIO_DE_ABATE_ACERTO_OC500LOTE_700.txt,"
                        "ROMANEIO_DE_ABATE_ACERTO_OC500LOTE_702.txt");
    EXPECT_TRUE(contem("700", "JOSE APARECIDO FERREIRA"));
    EXPECT_TRUE(contem("700", "FAZENDA SANTA LUZIA"));
    EXPECT_FALSE(contem("700", "ANTONIO CARLOS RIBEIRO"));
    EXPECT_TRUE(contem("702", "ANTONIO CARLOS RIBEIRO"));
    EXPECT_TRUE(contem("702", "FAZENDA BOA ESPERANCA"));
    EXPECT_FALSE(contem("702", "JOSE APARECIDO FERREIRA"));
    EXPECT_TRUE(arquivosTemporarios().isEmpty()) << arquivosTemporarios().join(',').toStdString();
}

} // namespace
