/*
 * Runs the order calendar form against a test database and checks how purchase order 900 moves
 * between its states: PE and FE through the first button, FE and AP through the fourth, PE and CA
 * through the second. A typical test stores a starting state, prepares the answers to the coming
 * dialogs on the screen seam, runs a click handler, then compares the stored row, the row held by
 * the form and the messages shown. Approvals are also followed out to a fake HTTP server that
 * stands in for the publisher's service. Answers, logins and modal callbacks have to be prepared
 * before the click, because the handler runs through its dialogs before it returns.
 */
#include "OrdemCompraDetalheTest.h"

#include "EstadoOrdemCompraTest.h"

#include "fixtures/FakeHttpServer.h"
#include "framework/U_LoginOrdemCompra.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/DataControls.h"
#include "purchasing/U_JustificativaOrdemCompraGado.h"
#include "purchasing/U_OrdemCompra.h"
#include "purchasing/U_OrdemCompraJustificativaPreco.h"
#include "runtime/U_DataModule_Library.h"

#include <QApplication>
#include <nlohmann/json.hpp>

namespace {

// The calendar's line of company 1, the buyer as approver, and order 900's
// payment terms at 100%.
const char* const CadastroEstados = R"sql(
INSERT INTO vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) VALUES
  (7, 1, 'ABATE BOVINOS - LINHA 1', 1, 'M');
INSERT INTO vorta_pec.permissao_aprovacao (codigo_empresa, usuario) VALUES (1, 'COMPRADOR ');
INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, data,
  porcentagem) VALUES (900, 1, current_date + 30, 100);
)sql";

// The calendar as its export shows it, on order 900, with the outside
// services on 127.0.0.1.
class OrdemCompraEstadoTest : public ::testing::Test {
protected:
    // The registration rows go in before the form is built, so its first read already finds order
    // 900. The connection parameters are set before that too. F_OrdemCompra is a plain pointer to
    // the form that calendario owns, and vaiPara comes last because it needs the form's query
    // open.
    void SetUp() override {
        testDb.sql(CadastroDetalhe);
        testDb.sql(CadastroEstados);
        fixtures::takeOverSession(host.get(), framework::startupForms(false));
        auto& params = DataModule_Library->Database1.params();
        params.setValue(QStringLiteral("SERVER NAME"), QString::fromStdString(testDb.serverName()));
        params.setValue(QStringLiteral("USER NAME"), QString::fromStdString(fixtures::buyer().name));
        params.setValue(QStringLiteral("PASSWORD"), QString::fromStdString(fixtures::buyer().password));
        calendario.reset(new TF_OrdemCompra(runtime::Application()));
        F_OrdemCompra = calendario.get();
        calendario->show();
        QApplication::processEvents();
        vaiPara(900);
    }
    // The form is destroyed while the session it works on still exists, and only then is the
    // session released. The timeout variable belongs to the whole process, so it is removed here,
    // where a test that stopped at a failed ASSERT also passes.
    void TearDown() override {
        calendario.reset();
        fixtures::releaseSession();
        qunsetenv("VORTA_HTTP_TIMEOUT_MS");
    }

    std::string sql(const std::string& statement) { return testDb.sql(statement); }
    // The column text is pasted into the SELECT as it stands, so a caller can pass a whole
    // expression, such as a coalesce that turns NULL into '-', and not just a name.
    std::string coluna(const std::string& column, int id = 900) {
        return sql("SELECT " + column +
                   " FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = " + std::to_string(id));
    }
    // Stamped with the moment of closing (a few minutes at most ago), not the
    // day's midnight.
    std::string fechadaAgora(int id = 900) {
        // For a check made at 14:02:10 the accepted range is 13:57:10 to 14:02:10. Comparing with
        // current_date rules out a bare date, which would be midnight. A NULL closing date makes
        // the expression NULL, so it does not pass as "t".
        return coluna("data_fechamento BETWEEN localtimestamp(0) - interval '5 minutes' AND localtimestamp(0)"
                      " AND data_fechamento <> current_date",
                      id);
    }
    // Types are joined in the order of their ids, so "AP,CA" means an approval followed by its
    // withdrawal. Without rows string_agg gives NULL, which coalesce turns into an empty string.
    std::string historico(int id = 900) {
        return sql("SELECT coalesce(string_agg(tipo, ',' ORDER BY id_historico_aprovacao_compra), '')"
                   " FROM vorta_pec.historico_aprovacao_compra WHERE id_ordem_compra_gado = " +
                   std::to_string(id));
    }
    // This is the form's own query, so reading it shows what the user sees in the row, while
    // coluna asks the table. Tests compare both to catch a row that was not refreshed.
    db::Query& ordens() { return *calendario->MainTable; }
    // A failed ASSERT here leaves this helper, not the calling test body. Called from SetUp it is
    // still a fatal failure of the setup, and then the test body is not run.
    void vaiPara(int id) { ASSERT_TRUE(ordens().locate(QStringLiteral("Número Ordem Compra"), {id})); }
    QString situacaoNaLinha() { return ordens().field(u"Situação").asText(); }
    // Puts the order in a state by writing the table directly, without the buttons and their
    // rules, and then makes the calendar reread it. Changes a test makes to other columns
    // beforehand are picked up by the same refresh.
    void situacao(const std::string& s) {
        sql("UPDATE vorta_pec.ordem_compra_gado SET situacao = '" + s + "' WHERE id_ordem_compra_gado = 900");
        // A pending edit is dropped first, so the refresh starts from a row in browse state and no
        // half-made change survives into the next case.
        if (ordens().state() != db::Query::State::Browse)
            ordens().cancel();
        calendario->Registro->AtualizaRegistro();
    }
    // Replaces all terms of the order. The list becomes the content of an SQL array and unnest
    // makes one row of each number: "60, 40.01" gives two terms, both with form 1 and due in 30
    // days.
    void percentuais(const std::string& valores) {
        sql("DELETE FROM vorta_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = 900");
        sql("INSERT INTO vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, "
            "codigo_forma_pagamento,"
            " data, porcentagem) SELECT 900, 1, current_date + 30, unnest(array[" +
            valores + "]::numeric[])");
    }
    // Prepares the login that the approval button asks for. The tests call this or
    // reloginComprador before every click on that button, also when the same user clicks twice in
    // a row.
    void relogin(const std::string& nome, const std::string& senha) {
        estadoteste::relogin(*screen.seam, nome, senha);
    }
    void reloginComprador() { estadoteste::reloginComprador(*screen.seam); }
    // The webhook API of the order publisher at the fake server.
    void webhook() {
        // The resource row 20 points to API row 10, whose address is the fake server's, so a
        // publication ends up in server.received(). A test that leaves this out has no resource,
        // and approving then sends nothing.
        sql("INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)"
            " VALUES (10, 'DorvalisWebhooks', '" +
            server.url() + "', 'integrador', 'segredo')");
        sql("INSERT INTO vorta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso,"
            " stored_procedure) VALUES (20, 10, 'OrdemCompraAnimais', 'webhooks/ordemcompraanimais')");
    }
    std::string logs() { return sql("SELECT count(*) FROM vorta_mat.integracao_log"); }
    // Runs the click as the event loop would, returning the failure's text.
    std::string clica(void (TF_OrdemCompra::*botao)()) {
        // The handler is given as a member pointer so one helper serves all buttons. The tests
        // expect an empty text for a click that ended normally, also when it merely showed a
        // refusal, and "abort" for one that was broken off.
        return estadoteste::falhaDe([&] { (calendario.get()->*botao)(); });
    }
    // Asks the connection the form works on, not the one testDb uses, because a transaction left
    // open by a click would be found there.
    bool emTransacao() { return ordens().database().inTransaction(); }
    std::vector<QString> mensagens() const { return screen.seam->messageTexts(); }
    bool mostrou(const QString& texto) const {
        for (const QString& m : mensagens())
            if (m == texto)
                return true;
        return false;
    }

    // The order of these members matters: host is initialised from testDb, so testDb has to be
    // declared first. Destruction runs the other way round, which means the database outlives the
    // connection and everything declared after it.
    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
    fixtures::SeamGuard screen;
    fixtures::FakeHttpServer server;
    std::unique_ptr<TF_OrdemCompra> calendario;
};

// A sum below 100 is refused before the user is asked, a sum above it only after the answer is
// yes: 99.99 never reaches the question, while 60 + 40.01 = 100.01 does. The successful case has
// to stay last, since nothing puts the order back to PE between the cases.
TEST_F(OrdemCompraEstadoTest, CloseChecksThePaymentTermsBeforeAndAfterTheQuestion) {
    const struct {
        const char* termos;
        bool pergunta; // the question is reached
        // Null marks the case in which the close must go through without an abort.
        const char* mensagem;
        const char* situacao;
    } casos[] = {
        {"99.99", false,
         "Somente é permitido fazer o fechamento da ordem de compra caso o percentual de pagamento seja "
         "igual "
         "a 100%! \rPercentual informado na Ordem de Compra: 99.99%!",
         "PE"},
        {"60, 40.01", true, "A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! ", "PE"},
        {"60, 40", true, nullptr, "FE"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.termos);
        percentuais(c.termos);
        // An answer is prepared just for the cases that reach the question; the 99.99 case would
        // leave it unused for the next pass.
        if (c.pergunta)
            screen.seam->answer(ui::mrYes);
        const std::string falha = clica(&TF_OrdemCompra::SpeedButton1Click);
        if (c.mensagem) {
            EXPECT_EQ(falha, "abort");
            EXPECT_EQ(mensagens().back(), QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_EQ(falha, "");
        }
        EXPECT_EQ(coluna("situacao"), c.situacao);
        EXPECT_EQ(situacaoNaLinha(), QString::fromLatin1(c.situacao));
    }
    EXPECT_EQ(fechadaAgora(), "t");
    EXPECT_EQ(coluna("usuario_fechamento"), "COMPRADOR");
    // Closing by itself adds no approval history; those rows come with an approval or its
    // withdrawal.
    EXPECT_EQ(historico(), "");
    EXPECT_FALSE(F_OrdemCompraDetalhe) << "the hidden detail form is released";
}

// The order is already stored as FE when the justification is asked for, so a blank text aborts
// the click but leaves the order closed and the justification NULL. A real text is stored with it
// and the click ends normally.
TEST_F(OrdemCompraEstadoTest, ClosingAbovePriceTableAsksForTheJustification) {
    sql("INSERT INTO vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
        " id_especie_gado, quantidade, peso_medio, valor_arroba, situacao) VALUES (1, 900, 1, 40, 18, 320, "
        "'AM')");
    for (const char* texto : {"   ", "Boi gordo de qualidade superior"}) {
        SCOPED_TRACE(texto);
        situacao("PE");
        screen.seam->answer(ui::mrYes);
        // The flag shows that the dialog really opened with the expected title. Without it, a
        // click that skipped the dialog would leave the callback unrun and unnoticed.
        bool viu = false;
        screen.seam->whileModal([&](QDialog& d) {
            auto& j = static_cast<TF_OrdemCompraJustificativaPreco&>(d);
            viu = j.windowTitle() == QStringLiteral("Justifique Negociação Acima da Tabela de Preços");
            j.MemoJustificativa->setPlainText(QString::fromUtf8(texto));
            j.B_Sair->click();
            return ui::mrOk;
        });
        const std::string falha = clica(&TF_OrdemCompra::SpeedButton1Click);
        EXPECT_TRUE(viu);
        EXPECT_EQ(coluna("situacao"), "FE");
        // Three spaces trim down to nothing, so they count as no justification at all.
        if (QString::fromUtf8(texto).trimmed().isEmpty()) {
            EXPECT_EQ(falha, "abort");
            EXPECT_EQ(
                mensagens().back(),
                QStringLiteral("Atenção Informe a Justificativa da Negociação Acima da Tabela de Preços"));
            EXPECT_EQ(coluna("coalesce(justificativa_acima_tabela, '-')"), "-");
        } else {
            EXPECT_EQ(falha, "");
            EXPECT_EQ(coluna("justificativa_acima_tabela"), texto);
            EXPECT_EQ(fechadaAgora(), "t");
        }
        // This changes the table alone; the calendar rereads the row when situacao runs at the
        // start of the next pass.
        sql("UPDATE vorta_pec.ordem_compra_gado SET situacao = 'PE' WHERE id_ordem_compra_gado = 900");
    }
}

// With automatic approval on, closing takes the order straight to AP; with it off, the order stays
// at FE and a message tells of the configuration. The pass with 1 comes first, so the "AP" still
// found in the history after the second pass is the first one's row and proves that no other was
// added.
TEST_F(OrdemCompraEstadoTest, AutomaticApprovalOfPricesWithinTheTolerance) {
    webhook();
    sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET validar_cota_oc = 2, aprovacao_preco_acima_wf = 1"
        " WHERE codigo_empresa = 1");
    // The calendar reads the company's parameters again at each search.
    calendario->B_Localiza->click();
    vaiPara(900);
    for (const int aprovacao : {1, 0}) {
        SCOPED_TRACE(aprovacao);
        situacao("PE");
        // No search is made between this update and the click, so the two different outcomes
        // depend on the setting being read while the close runs.
        sql("UPDATE vorta_pec.parametros SET aprovacao_ordem_compra = " + std::to_string(aprovacao));
        screen.seam->answer(ui::mrYes);
        EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton1Click), "");
        if (aprovacao == 1) {
            EXPECT_EQ(coluna("situacao"), "AP");
            EXPECT_EQ(historico(), "AP");
            // Said, and stamped as an approval by the approve button is.
            EXPECT_EQ(mensagens().back(), QStringLiteral("Ordem de Compra 900 aprovada"));
            // concat_ws leaves out NULL parts, so a missing user would give just "t" and fail the
            // comparison, as would an old or missing approval time.
            EXPECT_EQ(coluna("concat_ws('|', usuario_aprovacao, data_aprovacao BETWEEN localtimestamp(0)"
                             " - interval '5 minutes' AND localtimestamp(0))"),
                      "COMPRADOR|t");
            EXPECT_EQ(situacaoNaLinha(), QStringLiteral("AP"));
        } else {
            EXPECT_TRUE(mensagens().back().startsWith(
                QStringLiteral("Atenção! Está configurada Aprovar Automaticamente O.C. com Preços")));
            EXPECT_EQ(coluna("situacao"), "FE") << "closed without the follow-up";
            EXPECT_EQ(historico(), "AP");
        }
    }
    EXPECT_EQ(server.count(), 0u) << "automatic approval publishes nothing";
}

// On a closed order the same button reopens it. No answer is prepared for the first click, because
// the finished transport plan has to stop it before the question; it ends normally, not with an
// abort. Once the plan is deleted, a yes takes the order back to PE.
TEST_F(OrdemCompraEstadoTest, UndoCloseWithAFinalizedTransportPlanIsRefusedBeforeTheQuestion) {
    situacao("FE");
    sql("INSERT INTO vorta_pec.transporte_animal (id_ordem_compra_gado, data_encerramento) VALUES (900, "
        "now())");
    EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton1Click), "");
    ASSERT_FALSE(mensagens().empty());
    EXPECT_TRUE(mensagens().back().startsWith(
        QStringLiteral("ATENÇÃO: Não será possível reabrir esta ordem de compra")));
    EXPECT_EQ(coluna("situacao"), "FE");
    // Without the plan the close is undone.
    sql("DELETE FROM vorta_pec.transporte_animal");
    screen.seam->answer(ui::mrYes);
    EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton1Click), "");
    EXPECT_EQ(coluna("situacao"), "PE");
}

// Neither click gets as far as the question, so no answer is prepared. The registered permission
// is 'COMPRADOR ' with a trailing space and the other tests approve with it, so padding does not
// matter to the match, but one more letter does.
TEST_F(OrdemCompraEstadoTest, ApprovalNeedsTheCredentialsAndAPermissionOfTheUserWhoReloggedIn) {
    situacao("FE");
    relogin(fixtures::buyer().name, "senha errada");
    EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton4Click), "");
    EXPECT_EQ(mensagens().back(), QStringLiteral("Usuário e Senha não conferem!"));
    // A permission for a longer name that starts with the user's is not his.
    sql("UPDATE vorta_pec.permissao_aprovacao SET usuario = 'COMPRADORA'");
    reloginComprador();
    EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton4Click), "");
    EXPECT_EQ(mensagens().back(), QStringLiteral("Usuário sem permissão para esta operação!"));
    EXPECT_EQ(coluna("situacao"), "FE");
    EXPECT_EQ(historico(), "");
}

// The fourth button works both ways: on FE it approves and posts an "insert" for the order, on AP
// it withdraws and posts a "delete". Each click needs its own login, answer and server reply.
TEST_F(OrdemCompraEstadoTest, ApprovalPublishesTheOrderAndItsUndoWithdrawsIt) {
    webhook();
    situacao("FE");
    server.reply(200, R"({"status":"OK","message":"recebido"})");
    reloginComprador();
    screen.seam->answer(ui::mrYes);
    EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton4Click), "");
    EXPECT_EQ(coluna("situacao"), "AP");
    EXPECT_EQ(situacaoNaLinha(), QStringLiteral("AP"));
    EXPECT_EQ(historico(), "AP");
    // A fatal check, because the next lines index the list of received requests and must not run
    // on an empty one.
    ASSERT_EQ(server.count(), 1u);
    const auto enviado = nlohmann::json::parse(server.received()[0].body);
    EXPECT_EQ(server.received()[0].method, "POST");
    EXPECT_EQ(enviado["operacao"], "insert");
    EXPECT_EQ(enviado["id_integracao"], 900);
    EXPECT_FALSE(emTransacao());

    server.reply(200, R"({"status":"OK","message":"removido"})");
    reloginComprador();
    screen.seam->answer(ui::mrYes);
    EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton4Click), "");
    EXPECT_EQ(coluna("situacao"), "FE");
    // Withdrawing the approval leads back to closed, not to pending, so the order must carry a
    // recent closing time.
    EXPECT_EQ(fechadaAgora(), "t");
    EXPECT_EQ(historico(), "AP,CA");
    ASSERT_EQ(server.count(), 2u);
    EXPECT_EQ(nlohmann::json::parse(server.received()[1].body)["operacao"], "delete");
}

// Another buyer's session approves the order after this calendar read it:
// approving it again is refused by the database, so the order is published
// once and has one history row, the other session's.
TEST_F(OrdemCompraEstadoTest, ASecondApprovalOfTheSameOrderPublishesNothingAndWritesNoHistory) {
    webhook();
    situacao("FE");
    // The other session comes in after situacao, whose refresh would otherwise bring its approval
    // into this calendar. Its work is committed, so the click meets a stored AP while the form's
    // row still says FE.
    const fixtures::Connection outra = testDb.connect(fixtures::buyer());
    fixtures::exec(outra.get(),
                   "SET ROLE vorta_user; BEGIN; CALL vorta_pec_pkg_ordem_compra_gado.aprovar(900);"
                   " INSERT INTO vorta_pec.historico_aprovacao_compra"
                   " (id_historico_aprovacao_compra, id_ordem_compra_gado, tipo)"
                   " VALUES (nextval('vorta_pec.sq_historico_aprovacao_compra'), 900, 'AP'); COMMIT");
    ASSERT_EQ(situacaoNaLinha(), QStringLiteral("FE")) << "this calendar read it before";
    reloginComprador();
    screen.seam->answer(ui::mrYes);
    EXPECT_NE(clica(&TF_OrdemCompra::SpeedButton4Click), "");
    EXPECT_EQ(coluna("situacao"), "AP");
    EXPECT_EQ(historico(), "AP");
    EXPECT_EQ(server.count(), 0u);
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(situacaoNaLinha(), QStringLiteral("AP")) << "the row shows what is stored";
}

// A publication fails in three ways: a 200 whose body reports an error, a 500, and a server that
// does not answer. The passes rely on each other: nothing resets the state between them, so each
// one starts from the FE that the previous rollback restored.
TEST_F(OrdemCompraEstadoTest, AFailedPublicationRollsTheApprovalBack) {
    webhook();
    situacao("FE");
    // Shortens the wait for the silent case to 300 ms; TearDown removes the setting again.
    qputenv("VORTA_HTTP_TIMEOUT_MS", "300");
    const struct {
        const char* caso;
        fixtures::FakeHttpServer::Reply resposta;
    } casos[] = {
        {"status", {200, R"({"status":"ERRO","message":"ordem recusada"})", {}, false}},
        {"http 500", {500, R"({"status":"ERRO","message":"falhou"})", {}, false}},
        {"silent", {200, {}, {}, true}},
    };
    int logsAntes = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        server.reply(c.resposta);
        reloginComprador();
        screen.seam->answer(ui::mrYes);
        const std::string falha = clica(&TF_OrdemCompra::SpeedButton4Click);
        // rfind with start position 0 finds the text only at the very beginning, so this tests a
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(falha.rfind("Erro ao comunicar com o WebHooks \r", 0), 0u) << falha;
        EXPECT_EQ(coluna("situacao"), "FE");
        EXPECT_EQ(situacaoNaLinha(), QStringLiteral("FE"));
        EXPECT_FALSE(emTransacao());
        // The log count has to grow although the approval is undone, so the log rows must not be
        // part of the transaction that is rolled back.
        EXPECT_GT(std::stoi(logs()), logsAntes) << "the call's log rows stay";
        logsAntes = std::stoi(logs());
    }
    EXPECT_EQ(historico(), "");
    // A later save of the row keeps the stored state.
    ordens().edit();
    // Had the failed approval left AP behind in the row's buffer, saving this unrelated column
    // could have stored it.
    ordens().field(u"Observação").setText(QStringLiteral("depois"));
    ordens().post();
    ordens().applyUpdates();
    EXPECT_EQ(coluna("situacao"), "FE");
}

// The limit is 5 days and the slaughter date 10 days back, so the order lies outside the window.
// Both values are written before situacao, whose refresh brings the date into the form. Approval
// and withdrawal must still go through and leave their history rows.
TEST_F(OrdemCompraEstadoTest, AClosedOrderOutsideTheSlaughterWindowIsApprovedWithItsHistory) {
    // Closed while its day was in the window; the window has moved since.
    sql("UPDATE vorta_pec.parametros SET dias_limite_abate = 5");
    sql("UPDATE vorta_pec.ordem_compra_gado SET data_abate = current_date - 10 WHERE id_ordem_compra_gado = "
        "900");
    situacao("FE");
    reloginComprador();
    screen.seam->answer(ui::mrYes);
    EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton4Click), "");
    EXPECT_EQ(coluna("situacao"), "AP");
    EXPECT_EQ(historico(), "AP");
    reloginComprador();
    screen.seam->answer(ui::mrYes);
    EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton4Click), "");
    EXPECT_EQ(coluna("situacao"), "FE");
    EXPECT_EQ(historico(), "AP,CA");
}

// webhook() is left out on purpose, so there is no resource to publish to. The first click is
// answered with no and must change nothing and leave no transaction open; the second needs a fresh
// login before it approves.
TEST_F(OrdemCompraEstadoTest, ApprovalWithoutTheResourceSendsNothingAndNoLeavesNoTransaction) {
    situacao("FE");
    reloginComprador();
    screen.seam->answer(ui::mrNo);
    EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton4Click), "");
    EXPECT_EQ(coluna("situacao"), "FE");
    EXPECT_FALSE(emTransacao());
    reloginComprador();
    screen.seam->answer(ui::mrYes);
    EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton4Click), "");
    EXPECT_EQ(coluna("situacao"), "AP");
    EXPECT_EQ(historico(), "AP");
    EXPECT_EQ(server.count(), 0u);
}

// A cattle receipt blocks the cancellation with an abort before any question, so the first click
// has no answer prepared. Without receipts the user confirms and gives a reason, which is stored.
// On a cancelled order the same button brings it back to PE.
TEST_F(OrdemCompraEstadoTest, CancelAsksForTheReasonAndIsRefusedWithReceipts) {
    sql("INSERT INTO vorta_pec.recebimento_gado (id_ordem_compra_gado) VALUES (900)");
    EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton2Click), "abort");
    EXPECT_TRUE(mensagens().back().startsWith(
        QStringLiteral("Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor")));
    EXPECT_EQ(coluna("situacao"), "PE");
    sql("DELETE FROM vorta_pec.recebimento_gado");

    // The answer serves the confirmation and the callback serves the reason dialog that follows;
    // both have to be in place before the click, which does not return until the dialog is closed.
    screen.seam->answer(ui::mrYes);
    screen.seam->whileModal([](QDialog& d) {
        auto& j = static_cast<TF_JustificativaOrdemCompraGado&>(d);
        j.DBMemo1->setPlainText(QStringLiteral("Produtor desistiu da venda"));
        j.B_Sair->click();
        return ui::mrOk;
    });
    EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton2Click), "");
    EXPECT_EQ(coluna("situacao"), "CA");
    EXPECT_EQ(coluna("justificativa_cancelamento"), "Produtor desistiu da venda");
    EXPECT_EQ(situacaoNaLinha(), QStringLiteral("CA"));

    screen.seam->answer(ui::mrYes);
    EXPECT_EQ(clica(&TF_OrdemCompra::SpeedButton2Click), "");
    EXPECT_EQ(coluna("situacao"), "PE");
    // The reinstated order must have no closing date; coalesce turns that NULL into a visible '-'.
    EXPECT_EQ(coluna("coalesce(data_fechamento::text, '-')"), "-");
}

} // namespace
