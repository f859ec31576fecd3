/*
 * Runs the calendar form against a test database holding two companies whose purchase-order
 * parameters differ, and checks that closing or saving an order obeys the company of the line on
 * screen. The shared fixture loads the rows, sets each company's parameters, visits company 1's
 * order and then moves to company 2's, so anything remembered from the first company would change
 * the result. Two parameterized suites build on it: one closes order 950, the other moves it or
 * inserts a new order. Both must call prepara before touching the calendar, which is created there
 * and not in a SetUp.
 */
#include "OrdemCompraDetalheTest.h"

#include "EstadoOrdemCompraTest.h"

#include "platform/db/Error.h"
#include "platform/ui/DBPlanner.h"
#include "platform/ui/DataControls.h"
#include "purchasing/U_OrdemCompra.h"

#include <QApplication>

// The calendar over two companies: whatever the user looked at before, the
// actions and the save rules of an order follow the purchase-order
// parameters of the company of the line now chosen.

namespace {

// Line 7 of company 1 (order 900) and line 12 of company 2 with its order
// 950, pending, of producer 501 on property 603 (no environmental registry),
// without a buyer, a future-market negotiation; both orders' terms at 100%.
const char* const CadastroEmpresas = R"sql(
INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) VALUES
  (7, 1, 'ABATE BOVINOS - LINHA 1', 1, 'M'), (12, 2, 'ABATE FILIAL', 1, 'M');
INSERT INTO vorta_pec.parametros (codigo_empresa, habilitado_ue, utiliza_validade_oc, aprovacao_ordem_compra,
  bloq_negociacao_oc_aprovada, dias_limite_abate) VALUES (2, 0, 0, 1, 0, 30);
INSERT INTO vorta_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, codigo_empresa, unidade_compra,
  sequencial_especie_titulo) VALUES (2, 2, 'A', 1);
INSERT INTO vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) VALUES
  (603, 501, 'FAZENDA SEM CAR', '79000000');
INSERT INTO vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_compra,
  usuario, id_entidade_acessor, id_entidade_proprietario, id_propriedade_rural, data_abate, data_embarque,
  situacao, codigo_indice, cabeca, tipo_frete, tipo_abate, peso_morto, negociacao_mercado_futuro)
  VALUES (950, 2, 12, current_date, 'COMPRADOR', 502, 501, 603, current_date, current_date, 'PE', 1, 25,
          'C', 'P', 1, 1);
INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, data,
  porcentagem) VALUES (900, 1, current_date + 30, 100), (950, 1, current_date + 30, 100);
)sql";

// The purchase-order parameters that differ between the companies.
struct Parametros {
    // Zero is the default throughout, so a case written as {} is a company with all six switches
    // at 0, and designated initializers name just what a case turns on.
    int validarCota = 0;
    int aprovacaoAutomatica = 0;
    int monitoramento = 0;
    int mercadoFuturo = 0;
    int cadastroAmbiental = 0;
    int comprador = 0;
};

// Writes all six columns, zeros included, so nothing from the inserted row's defaults survives in
// them. The company's row must already exist, because an UPDATE that matches no row changes
// nothing and reports no error.
std::string atualiza(int empresa, const Parametros& p) {
    return "UPDATE vorta_pec.parametro_ordem_compra_gado SET validar_cota_oc = " +
           std::to_string(p.validarCota) +
           ", aprovacao_preco_acima_wf = " + std::to_string(p.aprovacaoAutomatica) +
           ", utiliza_integracao_niceplanet = " + std::to_string(p.monitoramento) +
           ", aceite_negociacao_futura = " + std::to_string(p.mercadoFuturo) +
           ", valida_cadast_ambiental_rural = " + std::to_string(p.cadastroAmbiental) +
           ", informar_comprador_oc = " + std::to_string(p.comprador) +
           " WHERE codigo_empresa = " + std::to_string(empresa);
}

// The calendar as its export shows it, on company 1's line first; the user
// opens order 900 and leaves it, then picks company 2's line.
class OrdemCompraEmpresaTest : public ::testing::Test {
protected:
    // Both companies' parameters are stored before the form exists, so between the two visits only
    // the chosen line changes. It returns void because the ASSERT macros leave the function with a
    // plain return; a failure here ends this helper, not the calling test.
    void prepara(const Parametros& empresa1, const Parametros& empresa2) {
        testDb.sql(CadastroDetalhe);
        testDb.sql(CadastroEmpresas);
        testDb.sql(atualiza(1, empresa1));
        testDb.sql(atualiza(2, empresa2));
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        calendario.reset(new TF_OrdemCompra(runtime::Application()));
        // The test creates the form itself, so the global form pointer has to be set by hand for
        // code that reaches the calendar through it.
        F_OrdemCompra = calendario.get();
        calendario->show();
        QApplication::processEvents();
        ASSERT_EQ(calendario->EmpresaSelecionada(), 1);
        vaiPara(900);
        // The answer must be in place before the click, which runs the detail form modally;
        // cancelling lets the click return, and the null global below shows that the form is gone.
        screen.seam->whileModal([](QDialog&) { return ui::mrCancel; });
        calendario->B_Altera->click();
        ASSERT_EQ(F_OrdemCompraDetalhe, nullptr);
        calendario->DBLookupComboBox1->setKeyValue(12);
        calendario->DBLookupComboBox1->onCloseUp();
        ASSERT_EQ(calendario->EmpresaSelecionada(), 2);
        vaiPara(950);
    }
    // The calendar is destroyed first, while the session it was created under is still in place.
    void TearDown() override {
        calendario.reset();
        fixtures::releaseSession();
    }

    std::string sql(const std::string& statement) { return testDb.sql(statement); }
    std::string coluna(const std::string& column) {
        return sql("SELECT " + column + " FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 950");
    }
    // Without history the aggregate is null and coalesce turns it into an empty string. An
    // expected "AP" therefore also means a single entry, since two would read "AP,AP".
    std::string historico() {
        return sql("SELECT coalesce(string_agg(tipo, ','), '') FROM vorta_pec.historico_aprovacao_compra"
                   " WHERE id_ordem_compra_gado = 950");
    }
    db::Query& ordens() { return *calendario->MainTable; }
    void vaiPara(int id) { ASSERT_TRUE(ordens().locate(QStringLiteral("Número Ordem Compra"), {id})); }
    std::vector<QString> mensagens() const { return screen.seam->messageTexts(); }
    // Looks through all messages recorded so far, including any shown during prepara, and compares
    // only their start.
    bool mostrou(const QString& inicio) const {
        for (const QString& m : mensagens())
            if (m.startsWith(inicio))
                return true;
        return false;
    }

    // Declaration order matters: host is initialized from testDb, so testDb has to come before it,
    // and members are destroyed in reverse.
    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    std::unique_ptr<TF_OrdemCompra> calendario;
};

// --- closing from the calendar -------------------------------------------------------

struct FechamentoCase {
    // Also becomes the generated test's name, so it may hold only letters, digits and underscores.
    const char* name;
    Parametros empresa1, empresa2;
    const char* situacao; // of order 950 after the close
    const char* historico;
    // Sets two expectations at once: the close aborts, and the message asking for the monitoring
    // number appears.
    bool pedeMonitoramento;
    bool pdfMercadoFuturo;
    // Lets GoogleTest print the case by name instead of dumping its bytes.
    friend std::ostream& operator<<(std::ostream& o, const FechamentoCase& c) { return o << c.name; }
};

class FechamentoEmpresaTest : public OrdemCompraEmpresaTest,
                              public ::testing::WithParamInterface<FechamentoCase> {};

// Stops before the field name's closing quote, because it is matched as a prefix.
const QString ExigeMonitoramento =
    QStringLiteral("Atenção! É necessário informar o campo \"Nº. Monitoramento");

} // namespace

TEST_P(FechamentoEmpresaTest, TheCloseOfACompany2OrderFollowsCompany2sParameters) {
    const FechamentoCase& c = GetParam();
    prepara(c.empresa1, c.empresa2);
    // Queued before the close, which asks its question while the call is still running.
    screen.seam->answer(ui::mrYes); // "Deseja fechar a ordem selecionada?"
    const std::string falha = estadoteste::falhaDe([&] { calendario->SpeedButton1Click(); });
    EXPECT_EQ(falha, c.pedeMonitoramento ? "abort" : "");
    EXPECT_EQ(mostrou(ExigeMonitoramento), c.pedeMonitoramento);
    EXPECT_EQ(coluna("situacao"), c.situacao);
    EXPECT_EQ(historico(), c.historico);
    // PostgreSQL gives a boolean as "t" or "f" in text, hence the comparison with letters.
    EXPECT_EQ(coluna("pdf_aceite_negociacao_m_futuro IS NOT NULL"), c.pdfMercadoFuturo ? "t" : "f");
    // Company 1's order is left as it was.
    EXPECT_EQ(sql("SELECT situacao FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 900"), "PE");
}

// Cases come in pairs, the same switches on in company 1 and then in company 2. The first of each
// pair expects what a close gives with everything at 0: "FE", no history, no PDF. In the second,
// automatic approval takes order 950 on to "AP", monitoring leaves it at "PE", and the
// future-market switch adds the PDF, as 950 is stored with negociacao_mercado_futuro at 1.
INSTANTIATE_TEST_SUITE_P(
    Empresas, FechamentoEmpresaTest,
    ::testing::Values(
        FechamentoCase{"AutomaticApprovalOnlyInCompany1",
                       Parametros{.validarCota = 2, .aprovacaoAutomatica = 1},
                       {},
                       "FE",
                       "",
                       false,
                       false},
        FechamentoCase{"AutomaticApprovalOnlyInCompany2",
                       {},
                       Parametros{.validarCota = 2, .aprovacaoAutomatica = 1},
                       "AP",
                       "AP",
                       false,
                       false},
        FechamentoCase{
            "MonitoringOnlyInCompany1", Parametros{.monitoramento = 1}, {}, "FE", "", false, false},
        FechamentoCase{"MonitoringOnlyInCompany2", {}, Parametros{.monitoramento = 1}, "PE", "", true, false},
        FechamentoCase{
            "FutureMarketOnlyInCompany1", Parametros{.mercadoFuturo = 1}, {}, "FE", "", false, false},
        FechamentoCase{
            "FutureMarketOnlyInCompany2", {}, Parametros{.mercadoFuturo = 1}, "FE", "", false, true}),
    [](const auto& caso) { return std::string(caso.param.name); });

// --- the save rules -------------------------------------------------------------------

namespace {

struct RegraEmpresaCase {
    const char* name;
    Parametros empresa1, empresa2;
    bool novaOrdem;       // a new order of the line, else order 950 moved to tomorrow
    const char* mensagem; // the refusal's start; null: saved
    friend std::ostream& operator<<(std::ostream& o, const RegraEmpresaCase& c) { return o << c.name; }
};

class RegraEmpresaTest : public OrdemCompraEmpresaTest,
                         public ::testing::WithParamInterface<RegraEmpresaCase> {};

} // namespace

TEST_P(RegraEmpresaTest, TheSaveRulesReadTheChosenCompanysParameters) {
    const RegraEmpresaCase& c = GetParam();
    prepara(c.empresa1, c.empresa2);
    // Counted after prepara, so that only messages from the save itself are judged.
    const std::size_t antes = mensagens().size();
    std::string falha;
    if (c.novaOrdem) {
        // The calendar's new row takes the line's company.
        falha = estadoteste::falhaDe([&] {
            // The row is filled directly in the dataset, without the detail form. The company is
            // deliberately not set here, as the check after the post expects the calendar to have
            // supplied 2.
            ordens().insert();
            ordens().field(u"Código Pecuarista").setInteger(1501);
            ordens().field(u"ID_ENTIDADE_PROPRIETARIO").setInteger(501);
            ordens().field(u"ID_PECUARISTA").setInteger(501);
            ordens().field(u"ID_PROPRIEDADE_RURAL").setInteger(601);
            ordens().field(u"Código Funcionário").setInteger(15);
            ordens().post();
        });
        // Read before the cancel below, which would discard the new row and with it the value.
        EXPECT_EQ(ordens().field(u"Empresa").asInteger(), 2);
        // A refused post can leave the dataset in insert state, so that state is left first;
        // cancelUpdates then drops whatever is still pending.
        if (ordens().state() != db::Query::State::Browse)
            ordens().cancel();
        ordens().cancelUpdates();
    } else {
        // Finds the planner item whose key is the order's id; the assertion guards the dereference
        // in the move.
        const ui::PlannerItem* item = nullptr;
        for (const ui::PlannerItem& i : calendario->DBPeriodSource1->items())
            if (i.key.asInteger() == 950)
                item = &i;
        ASSERT_NE(item, nullptr);
        falha = estadoteste::falhaDe(
            [&] { calendario->DBPlanner2ItemMove(*item, QDate::currentDate().addDays(1)); });
        if (ordens().state() != db::Query::State::Browse)
            ordens().cancel();
    }
    if (c.mensagem) {
        EXPECT_EQ(falha, "abort");
        // Stops the test before back() could read an empty list or pick up a message older than
        // the save.
        ASSERT_GT(mensagens().size(), antes);
        EXPECT_TRUE(mensagens().back().startsWith(QString::fromUtf8(c.mensagem)))
            << mensagens().back().toStdString();
        // After a refused move this shows that the stored slaughter date is still today's.
        EXPECT_EQ(coluna("data_abate = current_date"), "t");
    } else {
        EXPECT_EQ(falha, "");
        EXPECT_EQ(mensagens().size(), antes);
        // Only a move has a stored date to compare; for a new order, acceptance is judged by the
        // absence of an abort and of messages.
        if (!c.novaOrdem) {
            EXPECT_EQ(coluna("data_abate = current_date + 1"), "t");
        }
    }
}

// The seeded rows trigger each rule: order 950 has no buyer, and its property 603 has no
// numero_car, so company 2's own switch refuses the move while company 1's lets it through. The
// price-table pair inserts a new order instead, and its expected text ends just before the date,
// which changes from day to day.
INSTANTIATE_TEST_SUITE_P(
    Empresas, RegraEmpresaTest,
    ::testing::Values(
        RegraEmpresaCase{
            "EnvironmentalRegistryOnlyInCompany1", Parametros{.cadastroAmbiental = 1}, {}, false, nullptr},
        RegraEmpresaCase{"EnvironmentalRegistryOnlyInCompany2",
                         {},
                         Parametros{.cadastroAmbiental = 1},
                         false,
                         "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não "
                         "possui o Cadastro Ambiental."},
        RegraEmpresaCase{"BuyerOnlyInCompany1", Parametros{.comprador = 1}, {}, false, nullptr},
        RegraEmpresaCase{"BuyerOnlyInCompany2",
                         {},
                         Parametros{.comprador = 1},
                         false,
                         "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não "
                         "possui o Comprador Informado."},
        RegraEmpresaCase{"PriceTableOnlyInCompany1", Parametros{.validarCota = 2}, {}, true, nullptr},
        RegraEmpresaCase{"PriceTableOnlyInCompany2",
                         {},
                         Parametros{.validarCota = 2},
                         true,
                         "Atenção! Não existe tabela de Preço vigente na data "}),
    [](const auto& caso) { return std::string(caso.param.name); });
