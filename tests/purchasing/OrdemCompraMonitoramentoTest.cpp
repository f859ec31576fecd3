/*
 * Drives the monitoring tab of the cattle purchase order window against a scripted HTTP server and
 * a database, then checks the request rows, the order's own columns and the calls that were sent.
 * A test first seeds rows and queues the server's replies and the answer to the next modal dialog;
 * it then opens the order through altera and clicks the tab's buttons inside the callback. That
 * order matters, because both queues are used up while the click runs. The first reply goes to the
 * login, so the service call under test is entry 1 of received(). The last fixture repeats the
 * path on the demonstration data.
 */
#include "OrdemCompraDetalheTest.h"
#include "fixtures/Screenshot.h"

#include "fixtures/FakeHttpServer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"
#include "purchasing/U_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "purchasing/ordem/AbaMonitoramento.h"

#include <QDialog>
#include <QDir>

namespace {

using fixtures::FakeHttpServer;

// Answer to the login that precedes the service calls. It has to be queued first, or the login
// would take the reply meant for the service.
const char* const Token = R"({"X-Token":"tk","message":"ok"})";
const QString Pendente = QStringLiteral("Operação não permitida! Já existe uma Solicitação Pendente");
const QString SemCar =
    QStringLiteral("É Necessário informar o número do car, verifique o cadastro da propriedade rural!");

// Order 900 with its receiving property 602, both with a CAR and a code at the
// monitoring service, which a fake stands in for; the company uses the
// integration.
class OrdemCompraMonitoramentoTest : public OrdemCompraDetalheTest {
protected:
    // The base rows come first because the updates below change them. The service's address is
    // taken from the running fake, so the order window calls it without further setup.
    void carrega() override {
        OrdemCompraDetalheTest::carrega();
        sql("INSERT INTO vorta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio)"
            " VALUES (30, 'SMGEO', '" +
            server.url() + "/api/', 'agente', 'segredo', 'frigo')");
        // The stored_procedure text is the path put after the url above. With "/api/" and
        // 'solicitacao/consulta', request 7001 is consulted at "/api/solicitacao/consulta/7001".
        sql("INSERT INTO vorta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso,"
            " stored_procedure) VALUES (40, 30, 'autenticacao', 'auth'), (41, 30, 'solicitacao', "
            "'solicitacao'),"
            " (42, 30, 'solicitacao_consulta', 'solicitacao/consulta'), (43, 30, 'monitoramento', "
            "'monitoramento')");
        // Links the company to service row 30. The unit code 'U-7' is expected again as
        // unidade_origem in the body of a new request.
        sql("UPDATE vorta_pec.parametro_ordem_compra_gado SET niceplanet_id_api = 30,"
            " utiliza_integracao_niceplanet = 1, niceplanet_codigo_unidade = 'U-7'");
        // Codes derived from the keys make the sent body predictable: producer 1 becomes "P-1" and
        // property 601 becomes "F-601".
        sql("UPDATE vorta_pec.pecuarista SET id_integracao = 'P-' || id_pecuarista");
        sql("UPDATE vorta_pec.propriedade_rural SET codigo_fazenda_integracao = 'F-' || "
            "id_propriedade_rural");
        // A receiving property (602) that differs from the order's own (601) lets the tests tell
        // which of the two order columns an answer was copied to.
        sql("UPDATE vorta_pec.ordem_compra_gado SET id_propriedade_rural_receb = 602,"
            " id_entidade_proprietario_receb = 501 WHERE id_ordem_compra_gado = 900");
    }

    // A request row: (number, order or NULL, property, request situation,
    // monitoring id or NULL); its key is 1000 + number, its id at the service
    // 7000 + number.
    void solicitacao(int chave, const char* ordem, int propriedade, int situacao, const char* monitoramento) {
        // The values ordem and monitoramento are pasted in as SQL text, so a caller passes "NULL"
        // or a literal with its quotes, such as "'M-1'". With chave 1 the row gets key 1001 and
        // service id '7001'.
        sql("INSERT INTO vorta_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento,"
            " id_ordem_compra_gado, id_propriedade_rural, id_solicitacao, situacao_solicitacao, "
            "id_monitoramento)"
            " VALUES (" +
            std::to_string(1000 + chave) + ", " + ordem + ", " + std::to_string(propriedade) + ", '" +
            std::to_string(7000 + chave) + "', " + std::to_string(situacao) + ", " + monitoramento + ")");
    }
    // The dialog's next showing: choose the priority and property, then
    // "Solicitar" (or close it when solicita is false).
    void dialogo(int prioridade, int propriedade, const QString& observacao, bool solicita = true) {
        // This only registers the script, so it must be called before the click that opens the
        // dialog. The values are captured by copy because the lambda runs after this method has
        // returned.
        screen.seam->whileModal([=](QDialog& d) {
            auto& p = static_cast<TF_OrdemCompraDetalhePrioridadeMonitoramento&>(d);
            p.rdgPrioridade->setItemIndex(prioridade);
            // Property 0 leaves the dialog's own proposal as it is.
            if (propriedade)
                p.cmbPropriedade->setKeyValue(propriedade);
            p.edtObservacao->setPlainText(observacao);
            if (solicita)
                p.btnSolicitar->click();
            // Also returned after the click on btnSolicitar, and the request still goes out: the
            // button decides, not this value.
            return ui::mrCancel;
        });
    }
    // Queues the two replies a new request uses up: login, then creation. The id is inserted as a
    // bare JSON number and the situation as a string, so ("123", "0") gives
    // "insert_id":123,"status_solicitacao":"0".
    void respondeNovo(const char* id, const char* situacao) {
        server.reply(200, Token);
        server.reply(200, std::string(R"({"error":false,"insert_id":)") + id + R"(,"status_solicitacao":")" +
                              situacao + R"(","status":"Recebida"})");
    }
    // Tells how often a form was shown modally, by its name, so a test can also prove that a
    // dialog did not open.
    int modais(const char* nome) const {
        return static_cast<int>(std::count(screen.seam->modalForms().begin(), screen.seam->modalForms().end(),
                                           QString::fromLatin1(nome)));
    }
    // The request table as text, one line per row in key order. The coalesce turns the NULL that
    // string_agg gives for no rows into "". As concat_ws leaves out NULLs, a row without a
    // monitoring id is one field shorter, not marked by an empty field.
    std::string linhas() {
        return sql("SELECT coalesce(string_agg(concat_ws('|', id_ordem_compra_gado, id_propriedade_rural,"
                   " id_solicitacao, situacao_solicitacao, id_monitoramento, usuario_solicitacao), E'\\n'"
                   " ORDER BY id_ordem_compra_monitoramento), '') FROM vorta_pec.ordem_compra_monitoramento");
    }

    FakeHttpServer server;
};

// No reply is queued here: the count of 0 shows that not even the login was tried.
TEST_F(OrdemCompraMonitoramentoTest, AMissingCarIsRefusedBeforeTheService) {
    sql("UPDATE vorta_pec.propriedade_rural SET numero_car = NULL WHERE id_propriedade_rural = 601");
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        dialogo(0, 0, {});
        f.monitoramento().btnIntegracaoNicePlanet->click();
    });
    EXPECT_EQ(ultimaMensagem(), SemCar);
    EXPECT_EQ(server.count(), 0U);
    EXPECT_EQ(linhas(), "");
}

TEST_F(OrdemCompraMonitoramentoTest, ARequestStoresTheAnswerWithServerTimeUserPropertyAndPriority) {
    respondeNovo("123", "0");
    // Starts the order at priority 0, so that the 1 chosen in the dialog is visible as a change
    // both in the order and in the sent body.
    sql("UPDATE vorta_pec.ordem_compra_gado SET prioridade_solicitacao = 0 WHERE id_ordem_compra_gado = 900");
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        // The order's own property only: no choice to make; the note of an
        // earlier showing is gone, the order's priority is proposed.
        F_OrdemCompraDetalhePrioridadeMonitoramento->edtObservacao->setPlainText(QStringLiteral("antiga"));
        // Checks the dialog's proposals before changing them. The expectations must stand inside
        // the script, since the dialog is open only while it runs.
        screen.seam->whileModal([](QDialog& d) {
            auto& p = static_cast<TF_OrdemCompraDetalhePrioridadeMonitoramento&>(d);
            EXPECT_FALSE(p.pnlPropriedade->isVisible());
            EXPECT_EQ(p.cmbPropriedade->keyValue().asInteger(), 601);
            EXPECT_EQ(p.edtObservacao->toPlainText(), QString());
            EXPECT_EQ(p.rdgPrioridade->itemIndex(), 0);
            p.rdgPrioridade->setItemIndex(1);
            p.edtObservacao->setPlainText(QStringLiteral("Lote de boi gordo"));
            p.btnSolicitar->click();
            return ui::mrCancel;
        });
        f.monitoramento().btnIntegracaoNicePlanet->click();
        // The chosen priority is written back to the open order record, replacing the 0 set above.
        EXPECT_EQ(f.MainTable->field(u"PRIORIDADE_SOLICITACAO").asInteger(), 1);
        // The list shows it and the button now consults.
        EXPECT_EQ(f.monitoramento().Q_OrdemCompraMonitoramento->recordCount(), 1);
        // An unanswered request turns the button from requesting into consulting;
        // TheAnswerDetailsLandInTheirColumns shows it turning back after the answer.
        EXPECT_EQ(f.monitoramento().btnIntegracaoNicePlanet->caption(),
                  QStringLiteral("Consultar Monitoramento"));
    });
    // Five fields, not six: the new row has no monitoring id yet and concat_ws drops it.
    EXPECT_EQ(linhas(), "900|601|123|0|COMPRADOR");
    // Both limits come from the database clock, so a time taken from a client clock running ahead
    // would fail. The five minutes leave room for a slow run.
    EXPECT_EQ(
        sql("SELECT data_solicitacao BETWEEN localtimestamp(0) - interval '5 minutes' AND localtimestamp"
            " FROM vorta_pec.ordem_compra_monitoramento"),
        "t");
    const auto got = server.received();
    // An ASSERT, because got[1] below would be out of range if the second call had not been made.
    ASSERT_EQ(got.size(), 2U);
    // Compared as exact text, so the order of the keys and the priority being a string are part of
    // what is checked.
    EXPECT_EQ(got[1].body, R"({"pecuarista":"P-1","propriedade":"F-601","unidade_origem":"U-7",)"
                           R"("prioridade":"1","observacoes":"Lote de boi gordo"})");
    EXPECT_EQ(modais("F_OrdemCompraDetalhePrioridadeMonitoramento"), 1);
}

TEST_F(OrdemCompraMonitoramentoTest, ClosingTheDialogSendsNothing) {
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        // The last argument closes the dialog without "Solicitar". Neither a reply nor a row is
        // expected, so none is prepared.
        dialogo(0, 0, {}, false);
        f.monitoramento().bNovaSolicitacao->click();
    });
    EXPECT_EQ(server.count(), 0U);
    EXPECT_EQ(linhas(), "");
}

// What an earlier request of the property does to a new one from the
// monitoring tab, which always opens the dialog.
struct PendenteCase {
    const char* what;
    int propriedade;
    // The situation of the earlier request: 0 and 1 block a new one for the same property, 2 and 3
    // do not.
    int situacao;
    // SQL text for solicitacao(), hence "NULL" or a value with its own quotes.
    const char* monitoramento;
    bool recusada;
    // Google Test prints the parameter with this operator, so a failure names the case.
    friend std::ostream& operator<<(std::ostream& o, const PendenteCase& c) { return o << c.what; }
};

class OrdemCompraMonitoramentoPendente : public OrdemCompraMonitoramentoTest,
                                         public ::testing::WithParamInterface<PendenteCase> {};

// The earlier request belongs to order 900 in each case; its property, situation and monitoring id
// vary. The outcome is read from the message, the calls and the table together.
TEST_P(OrdemCompraMonitoramentoPendente, RefusesOnlyWhileTheServiceWorksOnTheProperty) {
    const PendenteCase& c = GetParam();
    solicitacao(1, "900", c.propriedade, c.situacao, c.monitoramento);
    // Queued for the refused cases too: a request sent by mistake would then run through and show
    // up in the count and in the table.
    respondeNovo("124", "0");
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        dialogo(0, 601, {});
        f.monitoramento().bNovaSolicitacao->click();
    });
    // The dialog is shown even when the request is refused, since the property to check is known
    // only after the choice.
    EXPECT_EQ(modais("F_OrdemCompraDetalhePrioridadeMonitoramento"), 1);
    if (c.recusada) {
        EXPECT_EQ(ultimaMensagem(), Pendente);
        EXPECT_EQ(server.count(), 0U);
        // The one row left is the seeded one.
        EXPECT_EQ(sql("SELECT count(*) FROM vorta_pec.ordem_compra_monitoramento"), "1");
    } else {
        EXPECT_EQ(server.count(), 2U);
        // Leaves out the seeded row 1001, so that the id read can only come from the new request.
        EXPECT_EQ(sql("SELECT id_solicitacao FROM vorta_pec.ordem_compra_monitoramento"
                      " WHERE id_ordem_compra_monitoramento <> 1001"),
                  "124");
    }
}

// "Open" and "OtherPropertyOpen" share situation 0 and differ just in the property: 601 blocks the
// request for 601, 602 does not. The rule holds per property, not per order.
INSTANTIATE_TEST_SUITE_P(Monitoramento, OrdemCompraMonitoramentoPendente,
                         ::testing::Values(PendenteCase{"Open", 601, 0, "NULL", true},
                                           PendenteCase{"InAnalysis", 601, 1, "NULL", true},
                                           PendenteCase{"InsufficientData", 601, 3, "NULL", false},
                                           PendenteCase{"Answered", 601, 2, "'M-1'", false},
                                           PendenteCase{"OtherPropertyOpen", 602, 0, "NULL", false}));

// The first half of an answer: situation 2 and the date of conclusion. The monitoring result
// itself comes from the next call.
const char* const Consulta2 = R"([{"status":"Concluída","status_solicitacao":"2","parecer":"ok",)"
                              R"("data_conclusao":"2026-12-18 09:00:00"}])";
// Within this raw string the link has two backslashes before each slash. JSON decoding leaves one,
// as in "https:\/\/", and the stored link must have none, so the code has to remove the rest
// itself.
const char* const Monitoramento1 =
    R"([{"id":901,"situacao":1,"biomas":"Cerrado","latitude":"-15.5","longitude":"-54.2","status":"Liberado",)"
    R"("tipo_monitoramento":"Completo","PDF":"https:\\/\\/smgeo.example\\/r\\/901.pdf","anotacoes":"Sem alertas"}])";

// Consulting the newest request of a property, from the button of that
// property.
struct ConsultaCase {
    const char* what;
    const char* ordem;  // the request's order: "900" or "NULL"
    int propriedade;    // 601 the order's, 602 the receiving one
    const char* status; // the service's request situation
    // Empty columns are left out by concat_ws: an unanswered row reads order|situation|message,
    // with three fields instead of five.
    const char* linha;  // the row afterwards: order|situation|monitoring|situation|bioma|message
    const char* tac;    // NUMERO_MONITORAMENTO_TAC|NUMERO_MONIT_TAC_RECEB afterwards, "-" for none
    friend std::ostream& operator<<(std::ostream& o, const ConsultaCase& c) { return o << c.what; }
};

class OrdemCompraMonitoramentoConsulta : public OrdemCompraMonitoramentoTest,
                                         public ::testing::WithParamInterface<ConsultaCase> {};

// A consultation makes three calls in each case: login, request situation, monitoring. The button
// is chosen by the property, and the answer must land in the column of that same property.
TEST_P(OrdemCompraMonitoramentoConsulta, StoresWhatTheServiceAnswered) {
    const ConsultaCase& c = GetParam();
    // Clears both columns first, so that a number found afterwards was written by this
    // consultation.
    sql("UPDATE vorta_pec.ordem_compra_gado SET numero_monitoramento_tac = NULL, numero_monit_tac_receb = "
        "NULL");
    // Situation 0 without a monitoring id is the state in which the button consults instead of
    // opening the dialog.
    solicitacao(1, c.ordem, c.propriedade, 0, "NULL");
    server.reply(200, Token);
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    if (std::string(c.status) == "2") {
        server.reply(200, Consulta2);
        server.reply(200, Monitoramento1);
    } else {
        server.reply(200, std::string(R"([{"status":"Em fila","status_solicitacao":")") + c.status + "\"}]");
        // The monitoring call is made for an unanswered request as well, so it needs a reply; the
        // empty list means no result yet.
        server.reply(200, "[]");
    }
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        (c.propriedade == 601 ? f.monitoramento().btnIntegracaoNicePlanet
                              : f.monitoramento().btnSolicitacaoReceb)
            ->click();
    });
    EXPECT_EQ(modais("F_OrdemCompraDetalhePrioridadeMonitoramento"), 0);
    const auto got = server.received();
    ASSERT_EQ(got.size(), 3U);
    // The last part of the path is the seeded id_solicitacao, 7000 + 1.
    EXPECT_EQ(got[1].target, "/api/solicitacao/consulta/7001");
    EXPECT_EQ(sql("SELECT concat_ws('|', id_ordem_compra_gado, situacao_solicitacao, id_monitoramento,"
                  " situacao_monitoramento, bioma, mensagem) FROM vorta_pec.ordem_compra_monitoramento"),
              c.linha);
    // The "-" keeps the place of an empty column. Without it concat_ws would give "901" for either
    // property and hide which column was filled.
    EXPECT_EQ(
        coluna("concat_ws('|', coalesce(numero_monitoramento_tac, '-'), coalesce(numero_monit_tac_receb, "
               "'-'))"),
        c.tac);
}

// The first two cases differ in the property and so in the column: "901|-" against "-|901". In the
// last one the request starts without an order and ends up linked to 900, the order it was
// consulted from.
INSTANTIATE_TEST_SUITE_P(
    Monitoramento, OrdemCompraMonitoramentoConsulta,
    ::testing::Values(ConsultaCase{"AnsweredOwnProperty", "900", 601, "2", "900|2|901|1|Cerrado", "901|-"},
                      ConsultaCase{"AnsweredReceivingProperty", "900", 602, "2", "900|2|901|1|Cerrado",
                                   "-|901"},
                      ConsultaCase{"NotYetAnswered", "900", 601, "1",
                                   "900|1|Solicitação 7001 em análise, aguardando resposta.", "-|-"},
                      ConsultaCase{"RequestWithoutOrderGetsIt", "NULL", 601, "1",
                                   "900|1|Solicitação 7001 em análise, aguardando resposta.", "-|-"}));

TEST_F(OrdemCompraMonitoramentoTest, TheAnswerDetailsLandInTheirColumns) {
    solicitacao(1, "900", 601, 0, "NULL");
    server.reply(200, Token);
    server.reply(200, Consulta2);
    server.reply(200, Monitoramento1);
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        f.monitoramento().btnIntegracaoNicePlanet->click();
        // The detail grid shows the answer of the current request.
        ASSERT_EQ(f.monitoramento().Q_Monitoramento->recordCount(), 1);
        EXPECT_EQ(f.monitoramento().Q_Monitoramento->field(u"descricao_situacao_monitoramento").asText(),
                  QStringLiteral("Liberado"));
        // With the answer stored, nothing is left to consult and the button offers a new request
        // again.
        EXPECT_EQ(f.monitoramento().btnIntegracaoNicePlanet->caption(),
                  QStringLiteral("Solicitar Monitoramento"));
    });
    // The conclusion date comes from the second reply, the other values from the third. The link
    // is stored with plain slashes.
    EXPECT_EQ(
        sql("SELECT concat_ws('|', data_conclusao, latitude, longitude, status, tipo_monitoramento,"
            " anotacoes, link_pdf_resultado) FROM vorta_pec.ordem_compra_monitoramento"),
        "2026-12-18 09:00:00|-15.5|-54.2|Liberado|Completo|Sem alertas|https://smgeo.example/r/901.pdf");
}

TEST_F(OrdemCompraMonitoramentoTest, TheRefreshCopiesByThePropertyAndKeepsTheRow) {
    // Gives the own property's column a known number, so that a copy into the wrong column would
    // overwrite 'T-1' and be noticed.
    sql("UPDATE vorta_pec.ordem_compra_gado SET numero_monitoramento_tac = 'T-1', numero_monit_tac_receb = "
        "NULL");
    // The older row is the open one and belongs to the receiving property; the newer one is
    // already answered. Refreshing the newest row, or copying by the order's own property, would
    // therefore fail below.
    solicitacao(1, "900", 602, 1, "NULL");
    solicitacao(2, "900", 601, 2, "'T-1'");
    server.reply(200, Token);
    server.reply(200, Consulta2);
    server.reply(200, Monitoramento1);
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        f.monitoramento().AbreSolicitacoesMonitoramento(); // what showing the tab does
        db::Query& q = *f.monitoramento().Q_OrdemCompraMonitoramento;
        // The refresh works on the current row, so the cursor must stand on 1001 before the click.
        ASSERT_TRUE(q.locate(QStringLiteral("id_ordem_compra_monitoramento"), {1001}));
        f.monitoramento().btnAtualizaSolicitacao->click();
        // The cursor is still on the refreshed row, not back at the top of the list.
        EXPECT_EQ(q.field(u"id_ordem_compra_monitoramento").asInteger(), 1001);
    });
    EXPECT_EQ(server.received()[1].target, "/api/solicitacao/consulta/7001");
    // 901 went to the receiving column and 'T-1' is untouched.
    EXPECT_EQ(coluna("concat_ws('|', numero_monitoramento_tac, numero_monit_tac_receb)"), "T-1|901");
    EXPECT_EQ(sql("SELECT concat_ws('|', situacao_solicitacao, id_monitoramento, situacao_monitoramento)"
                  " FROM vorta_pec.ordem_compra_monitoramento WHERE id_ordem_compra_monitoramento = 1001"),
              "2|901|1");
}

// The result link is outside data: only web addresses open.
struct LinkCase {
    // Pasted between quotes into an UPDATE, so it must not contain a single quote itself.
    const char* link;
    bool abre;
    friend std::ostream& operator<<(std::ostream& o, const LinkCase& c) { return o << c.link; }
};

class OrdemCompraMonitoramentoLink : public OrdemCompraMonitoramentoTest,
                                     public ::testing::WithParamInterface<LinkCase> {};

TEST_P(OrdemCompraMonitoramentoLink, OpensOnlyWebAddresses) {
    // An answered request with a monitoring id, so that the detail query has a row to click on.
    solicitacao(1, "900", 601, 2, "'M-5'");
    sql("UPDATE vorta_pec.ordem_compra_monitoramento SET link_pdf_resultado = '" +
        std::string(GetParam().link) + "'");
    // Declared outside the callback, because the hook fills it by reference and it is read after
    // the order is closed.
    QStringList abertos;
    altera(900, [&](TF_OrdemCompraDetalhe& f) {
        // Replaces the opener, so the test records the address instead of starting a browser.
        f.monitoramento().AbreEndereco = [&](const QString& e) {
            abertos << e;
            return true;
        };
        // Loads the list and its detail row; the link click below reads the current detail row.
        f.monitoramento().AbreSolicitacoesMonitoramento();
        ASSERT_EQ(f.monitoramento().Q_Monitoramento->recordCount(), 1);
        f.monitoramento().grdMonitoramentoLinkClick();
    });
    // For a refused link the opener must not be called at all.
    EXPECT_EQ(abertos.size(), GetParam().abre ? 1 : 0);
    // The EXPECT above does not stop the test, so this guards abertos[0] against an empty list.
    if (GetParam().abre && !abertos.isEmpty()) {
        EXPECT_EQ(abertos[0].toStdString(), GetParam().link);
    }
}

// http and https pass; other schemes and a bare path are refused.
INSTANTIATE_TEST_SUITE_P(Monitoramento, OrdemCompraMonitoramentoLink,
                         ::testing::Values(LinkCase{"https://smgeo.example/r/901.pdf", true},
                                           LinkCase{"http://smgeo.example/r/901.pdf", true},
                                           LinkCase{"file:///etc/passwd", false},
                                           LinkCase{"javascript:alert(1)", false},
                                           LinkCase{"ftp://smgeo.example/r.pdf", false},
                                           LinkCase{"/tmp/relatorio.pdf", false}));

TEST_F(OrdemCompraMonitoramentoTest, AnOrderWithRequestsCannotBeDeleted) {
    // Situation 3, which does not block a new request, still keeps the order from being deleted.
    solicitacao(1, "900", 601, 3, "NULL");
    // The DELETE goes straight to the database, so the refusal comes from the schema and not from
    // the order window.
    EXPECT_THROW(sql("DELETE FROM vorta_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 900"),
                 std::exception);
}

} // namespace

namespace {

// The demonstration data set, its monitoring service played by the fake.
class OrdemCompraMonitoramentoDemoTest : public OrdemCompraDetalheDemoTest {
protected:
    // Only redirects the demonstration service to the fake; the rest of the demonstration rows
    // stay as loaded.
    void carrega() override {
        testDb.sql("UPDATE vorta_mat.integracao_api SET url = '" + server.url() +
                   "/api/' WHERE nome = 'SMGEO'");
    }
    // The line is set before the base SetUp runs, and the window is opened last, when the data and
    // the service address are in place. The call names OrdemCompraDetalheTest and so goes past the
    // direct parent class.
    void SetUp() override {
        linha = 1;
        OrdemCompraDetalheTest::SetUp();
        abre();
    }
    // For a person to look at: set VORTA_SCREENSHOTS.
    void foto(QWidget& tela, const QString& nome) { EXPECT_TRUE(fixtures::screenshot(tela, nome)); }

    FakeHttpServer server;
};

TEST_F(OrdemCompraMonitoramentoDemoTest, TheDemoOrderConsultsItsRequestAndShowsTheAnswers) {
    // Three replies for the single consultation; the dialog opened later is cancelled and needs
    // none.
    server.reply(200, Token);
    server.reply(200, Consulta2);
    server.reply(200, Monitoramento1);
    altera(6010, [&](TF_OrdemCompraDetalhe& f) {
        f.PageControl2->setCurrentWidget(f.tabMonitoramento); // opens the list
        db::Query& q = *f.monitoramento().Q_OrdemCompraMonitoramento;
        // Its own property's request under analysis, the receiving farm's
        // answer and the request the service could not analyse.
        ASSERT_EQ(q.recordCount(), 3);
        EXPECT_EQ(q.field(u"descricao_situacao_solicitacao").asText(), QStringLiteral("Em Análise"));
        f.monitoramento().btnIntegracaoNicePlanet->click();
        // The own property's number becomes the fresh answer, while the receiving farm's stays as
        // the demonstration data has it.
        EXPECT_EQ(f.MainTable->field(u"NUMERO_MONITORAMENTO_TAC").asText(), QStringLiteral("901"));
        EXPECT_EQ(f.MainTable->field(u"NUMERO_MONIT_TAC_RECEB").asText(), QStringLiteral("SMGEO-887102"));
        EXPECT_EQ(q.field(u"descricao_situacao_solicitacao").asText(), QStringLiteral("Respondida"));
        ASSERT_EQ(f.monitoramento().Q_Monitoramento->recordCount(), 1);
        f.resize(1180, 760);
        foto(f, QStringLiteral("monitoramento-aba"));

        // A new request: both properties to choose from, the order's priority.
        screen.seam->whileModal([&](QDialog& d) {
            auto& p = static_cast<TF_OrdemCompraDetalhePrioridadeMonitoramento&>(d);
            EXPECT_TRUE(p.pnlPropriedade->isVisible());
            EXPECT_EQ(p.Q_Propriedade->recordCount(), 2);
            p.edtObservacao->setPlainText(QStringLiteral("Lote de 30 bois para abate na próxima semana"));
            p.rdgPrioridade->setItemIndex(1);
            foto(p, QStringLiteral("monitoramento-prioridade"));
            // Cancelled without "Solicitar": this showing is for the property choice and the
            // picture.
            return ui::mrCancel;
        });
        f.monitoramento().bNovaSolicitacao->click();
    });
    // Still the three calls of the consultation, so the cancelled request sent nothing.
    EXPECT_EQ(server.count(), 3U);
    // Read from the database after the order was closed, so the number was saved and not just
    // shown.
    EXPECT_EQ(coluna("numero_monitoramento_tac", 6010), "901");
}

} // namespace
