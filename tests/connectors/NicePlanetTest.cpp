/*
 * Drives the monitoring client against a scripted HTTP server and a PostgreSQL database, then
 * checks the record given to the caller, the requests that went out and the rows written to the
 * integration log. Each scenario queues its replies in the order the client will ask for them, so
 * the token reply stands wherever the client authenticates. The base fixture supplies the session,
 * the server and the message screen; the fixtures derived from it add a lost session, a short
 * timeout or a table of cases. The last test replaces the scripted server with a separate process.
 */
#include "ConnectorsTest.h"
#include "connectors/U_NicePlanetAPI.h"
#include "platform/db/Error.h"

#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using fixtures::FakeHttpServer;
using json = nlohmann::ordered_json;

// Qt converts to UTF-8 here, so the accented texts expected below compare equal only while this
// source is read as UTF-8 too.
std::string s(const QString& q) {
    return q.toStdString();
}

// The text with the fake service's address written as "<url>".
std::string semEndereco(std::string t, const std::string& url) {
    // The search restarts at the beginning after each replacement and ends when the address no
    // longer occurs. It needs a non-empty address, because an empty one is found at position 0
    // every time.
    for (std::size_t i; (i = t.find(url)) != std::string::npos;)
        t.replace(i, url.size(), "<url>");
    return t;
}

// Reply of a successful authentication; requests made with this token must carry tok123 in their
// x-token header.
const char* const Token = R"({"X-Token":"tok123","message":"ok"})";

// Registers the service, its resources and one purchase order with its producer and property, then
// builds the client on the library's shared database. The helpers below fix the arguments, so a
// test only has to script the replies.
class NicePlanetTest : public ConnectorsTest {
protected:
    void SetUp() override {
        ConnectorsTest::SetUp();
        // The order of this list sets the ids that the log assertions use, counting from 40:
        // autenticacao is 40, solicitacao 41, solicitacao_consulta 42, monitoramento 43,
        // pecuarista_novo 44 and pecuarista 48. Add new resources at the end, or those numbers
        // shift.
        cadastraApiMonitoramento({{"autenticacao", "auth"},
                                  {"solicitacao", "solicitacao"},
                                  {"solicitacao_consulta", "solicitacao/consulta"},
                                  {"monitoramento", "monitoramento"},
                                  {"pecuarista_novo", "pecuarista"},
                                  {"gta_nova", "gta"},
                                  {"pecuarista_files_novo", "files"},
                                  {"nfe_editar", "nfe"},
                                  {"pecuarista", "pecuarista/busca"},
                                  {"propriedade", "propriedade/busca"},
                                  {"vinculos", "vinculos"}});
        committed("insert into vorta_pec.parametro_ordem_compra_gado (codigo_empresa, niceplanet_id_api)"
                  " values (1, 30), (2, 31)");
        // Entity 900 is the complete producer, with a document and the service id P-9 in the next
        // insert. Entity 901 has no producer row and only serves as the owner of property 78.
        committed("insert into vorta_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj)"
                  " values (900, 900, 'João Pecuarista', '123.456.789-01'), (901, 901, 'Outro', '1')");
        committed("insert into vorta_pec.pecuarista values (1, 900, '123.456.789-01', 'P-9')");
        committed(
            "insert into vorta_pec.propriedade_rural values (77, 900, 'Fazenda Boa Vista', 'MT-123', 'F-1',"
            " 'V-1'), (78, 901, 'Fazenda Outra', 'MT-999', 'F-2', 'V-2')");
        // Order 501 ties producer 900 to property 77, whose service code is F-1. The helpers below
        // pass property 78 instead, so a test can tell which of the two the client used.
        committed("insert into vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa,"
                  " id_entidade_proprietario, id_propriedade_rural) values (501, 1, 900, 77)");
        api = std::make_unique<tNicePlanetAPI>(DataModule_Library->Database1);
    }
    void TearDown() override {
        // The client goes first, because it was built on the session that the base class releases
        // next.
        api.reset();
        ConnectorsTest::TearDown();
    }

    // The empty fourth argument is the request id, and leaving it empty is what makes this call
    // open a new request. With exibir set, a failure is also shown on the screen; otherwise it is
    // only returned in the record.
    TMonitoramento solicita(bool exibir = false) {
        return api->obterMonitoramento(QStringLiteral("MT-123"), QStringLiteral("U1"), QStringLiteral("501"),
                                       {}, exibir, QStringLiteral("2"), QStringLiteral("Urgente"),
                                       QStringLiteral("78"));
    }
    // A request id turns the same method into a query: it asks for the state of that request and
    // then for its monitoring, and it needs neither a priority nor remarks.
    TMonitoramento consulta(const QString& id) {
        return api->obterMonitoramento(QStringLiteral("MT-123"), QStringLiteral("U1"), QStringLiteral("501"),
                                       id, false, {}, {}, QStringLiteral("78"));
    }
    // The host session's log rows (the client writes without committing).
    std::string log() {
        // Gives one line per log row in the order written. concat_ws leaves out null columns, so a
        // row without a return message simply ends at its situation, as in 40|OC 501|OC -
        // 501|Executada.
        return onHost(
            "select string_agg(concat_ws('|', id_integracao_recurso, chave, identificador, situacao,"
            " mensagem_retorno), E'\\n' order by id_integracao_log) from vorta_mat.integracao_log");
    }

    std::unique_ptr<tNicePlanetAPI> api;
};

TEST_F(NicePlanetTest, ANewRequestAuthenticatesSendsTheLinkedIdsAndLogs) {
    // Two replies for two requests: the first answers the authentication, the second the new
    // request itself.
    server.reply(200, Token);
    server.reply(200, R"({"error":false,"insert_id":55,"status_solicitacao":"1",)"
                      R"("data_solicitacao":"2026-12-17 10:20:30","data_conclusao":"","status":"Recebida"})");

    const TMonitoramento m = solicita();

    EXPECT_EQ(s(m.smessage), "");
    EXPECT_EQ(s(m.idSolicitacao), "55");
    EXPECT_EQ(s(m.status_solicitacao), "1");
    // The reply holds only the code 1; the client supplies this wording. The service's own status
    // text, Recebida, goes to status_servico.
    EXPECT_EQ(s(m.status_solicitacao_descricao), "Em Análise");
    EXPECT_EQ(s(m.status_servico), "Recebida");
    EXPECT_EQ(m.data_solicitacao, QDateTime(QDate(2026, 12, 17), QTime(10, 20, 30)));
    // An empty date in the reply must become an invalid QDateTime, not an error and not some
    // default day.
    EXPECT_FALSE(m.data_conclusao.isValid());
    const auto got = server.received();
    // The count is fatal because the lines below index got[0] and got[1].
    ASSERT_EQ(got.size(), 2U);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].target, "/api/auth");
    EXPECT_EQ(got[0].body, R"({"email":"agente@frigovale","senha":"segredo","dominio":"frigovale"})");
    // The authentication goes out before there is a token, so its header is still missing; the
    // following request carries the one just received.
    EXPECT_EQ(got[0].header("x-token"), "");
    EXPECT_EQ(got[1].target, "/api/solicitacao");
    EXPECT_EQ(got[1].header("x-token"), "tok123");
    EXPECT_EQ(got[1].header("content-type"), "application/json");
    // The order's own property wins over the key given.
    EXPECT_EQ(got[1].body,
              R"({"pecuarista":"P-9","propriedade":"F-1","unidade_origem":"U1","prioridade":"2",)"
              R"("observacoes":"Urgente"})");
    // Once the service has returned id 55, the row of the request is keyed by that id. The
    // authentication row keeps the order's key, OC 501.
    EXPECT_EQ(log(),
              "40|OC 501|OC - 501|Executada\n"
              "41|idSolicitacao: 55|Ordem Compra Gado - 501|Executada|Operação realizada com sucesso!");
    // Neither the password nor the token is logged in the clear.
    EXPECT_EQ(
        onHost(
            "select json_envio || ' ' || json_retorno from vorta_mat.integracao_log where chave = 'OC 501'"),
        R"({"email":"agente@frigovale","senha":"********","dominio":"frigovale"} {"X-Token":"********","message":"ok"})");
}

TEST_F(NicePlanetTest, ARefusedNewRequestComesBackInTheRecordAndIsShown) {
    server.reply(200, Token);
    // An error reply without data counts as a refusal. Compare the record operations further down,
    // where an error reply that brings data is a success.
    server.reply(200, R"({"error":true,"message":"Propriedade embargada"})");

    const TMonitoramento m = solicita(true);

    // A request that fails gets status 3 and monitoring status 0, and the service's message fills
    // both smessage and status_servico.
    EXPECT_EQ(s(m.status_solicitacao), "3");
    EXPECT_EQ(s(m.status_monitoramento), "0");
    EXPECT_EQ(s(m.smessage), "Propriedade embargada");
    EXPECT_EQ(s(m.status_servico), "Propriedade embargada");
    EXPECT_EQ(s(m.idSolicitacao), "");
    ASSERT_EQ(screen.seam->messages().size(), 1U);
    EXPECT_EQ(s(screen.seam->messages()[0].text), "Propriedade embargada");
    EXPECT_EQ(screen.seam->messages()[0].type, ui::MsgType::Warning);
    // No id came back, so the row stays under the order's key, OC 501, and keeps the refusal as
    // received.
    EXPECT_EQ(onHost("select concat_ws('|', chave, situacao, mensagem_retorno, json_retorno) from"
                     " vorta_mat.integracao_log where id_integracao_recurso = 41"),
              R"(OC 501|Falha|Propriedade embargada|{"error":true,"message":"Propriedade embargada"})");
}

// The session ended before a monitoring request or a record's operation:
// the lost connection reaches the caller as such, not as a refusal of the
// service shown or returned on the way, and nothing is sent.
class NicePlanetSessaoPerdida : public NicePlanetTest {
protected:
    // The base SetUp has to finish first, as it needs the living session. The host's backend is
    // then ended from a second connection. The 30000 makes PostgreSQL wait up to that many
    // milliseconds for the process to be gone, so the test does not race against a session that is
    // still closing.
    void SetUp() override {
        NicePlanetTest::SetUp();
        const fixtures::Connection admin = testDb.connect();
        fixtures::exec(admin.get(), "SELECT pg_terminate_backend(" +
                                        std::to_string(PQbackendPID(host.get())) + ", 30000)");
    }
    void TearDown() override {
        // The streamed text is evaluated only when the expectation fails, that is, when there is
        // at least one message, so reading element 0 is valid there.
        EXPECT_TRUE(screen.seam->messages().empty()) << s(screen.seam->messages()[0].text);
        EXPECT_EQ(server.count(), 0U);
        NicePlanetTest::TearDown();
    }
};

TEST_F(NicePlanetSessaoPerdida, AMonitoringRequestIsTheLostConnection) {
    // Display is switched on deliberately: if the client turned the lost connection into a
    // message, the check in TearDown would catch it.
    EXPECT_THROW(solicita(true), db::ConnectionLost);
}

TEST_F(NicePlanetSessaoPerdida, ARecordOperationIsTheLostConnection) {
    QString retorno;
    // Failures of a record operation normally come back in the status of the record; a lost
    // connection must leave the method as an exception instead.
    EXPECT_THROW(api->inserirPecuarista(QStringLiteral("12"), QStringLiteral(R"({"nome":"João"})"), retorno),
                 db::ConnectionLost);
}

// One way for a new request to fail before it is accepted: what to break in the database, what the
// service replies, and the text and number of requests expected.
struct EarlyFailure {
    const char* what;
    const char* setup; // SQL run before the call, or empty
    std::vector<FakeHttpServer::Reply> replies;
    const char* message;
    // Counts the authentication too, so 1 means that the request itself was not sent.
    std::size_t requests;
    // Lets GoogleTest print the name of the case instead of the bytes of the struct.
    friend std::ostream& operator<<(std::ostream& o, const EarlyFailure& c) { return o << c.what; }
};

class NicePlanetEarly : public NicePlanetTest, public ::testing::WithParamInterface<EarlyFailure> {};

TEST_P(NicePlanetEarly, FailsInsideTheRecord) {
    const EarlyFailure& c = GetParam();
    // An empty text means there is nothing to prepare. Otherwise the change is committed from
    // another session, so that the client can see it.
    if (*c.setup)
        committed(c.setup);
    for (const auto& r : c.replies)
        server.reply(r);
    const TMonitoramento m = solicita();
    // The server's address is known only at run time, so it is replaced by a fixed mark before the
    // comparison.
    EXPECT_EQ(semEndereco(s(m.smessage), server.url()), c.message);
    EXPECT_EQ(s(m.status_solicitacao), "3");
    EXPECT_EQ(server.count(), c.requests);
}

// The first three cases fail in the authentication. The next three have a valid token but lack the
// property code, the producer's id or the resource, and stop after one request. Only the last one
// reaches the service a second time and fails on the reply. An HTTP error with an empty body still
// ends in a colon and a space.
INSTANTIATE_TEST_SUITE_P(
    NicePlanet, NicePlanetEarly,
    ::testing::Values(
        EarlyFailure{
            "NoToken", "", {{200, R"({"message":"Senha inválida"})", {}, false}}, "Senha inválida", 1},
        EarlyFailure{
            "AuthenticationUnreachable", "", {{500, "", {}, false}}, "HTTP 500 em <url>/api/auth: ", 1},
        EarlyFailure{"AuthenticationNotJson",
                     "",
                     {{200, "<html>", {}, false}},
                     "Retorno da autenticação não é um objeto JSON.",
                     1},
        EarlyFailure{"NoPropertyCode",
                     "update vorta_pec.propriedade_rural set codigo_fazenda_integracao = null",
                     {{200, Token, {}, false}},
                     "Propriedade Rural não encontrado para este domínio!",
                     1},
        EarlyFailure{"NoProducer",
                     "update vorta_pec.pecuarista set id_integracao = null",
                     {{200, Token, {}, false}},
                     "Vínculo não localizado para a propriedade CAR MT-123",
                     1},
        EarlyFailure{"ResourceNotConfigured",
                     "delete from vorta_mat.integracao_recurso where nome_recurso = 'solicitacao'",
                     {{200, Token, {}, false}},
                     "Recurso solicitacao não parametrizado na DorvalisAPI! Por farvor verifique",
                     1},
        EarlyFailure{"UnreadableReply",
                     "",
                     {{200, Token, {}, false}, {200, "<html>", {}, false}},
                     "Retorno do serviço de monitoramento não é um objeto JSON: <html>",
                     2}));

TEST_F(NicePlanetTest, AMissingCarSendsNothing) {
    // The first argument is the CAR. It is checked before the authentication, hence no request at
    // all, not even the one for a token.
    const TMonitoramento m = api->obterMonitoramento({}, {}, QStringLiteral("501"), {}, false, {}, {}, {});
    EXPECT_EQ(s(m.smessage), "Monitoramento Propriedade Rural - CAR não Informado");
    EXPECT_EQ(server.count(), 0U);
}

TEST_F(NicePlanetTest, AQueryReadsTheRequestAndTheMonitoring) {
    // A query takes three replies: the token, the state of the request and the monitoring. The
    // last two arrive as arrays holding one object.
    server.reply(200, Token);
    server.reply(200, R"([{"status":"Concluída","status_solicitacao":"2","parecer":"ok",)"
                      R"("data_conclusao":"2026-12-18 09:00:00"}])");
    server.reply(
        200, R"([{"id":901,"situacao":4,"biomas":"Cerrado","latitude":-15.5,"longitude":"-54.2",)"
             R"("coordenadas_alteradas":false,"data_monitoramento":"18/12/2026 08:00:00","analista":null,)"
             R"("status":"Liberado","PDF":"https:\\/\\/x\\/a.pdf","blockChainHash":"abc"}])");

    // The slash in the id is there to test the path: it has to be sent as %2F, or A/55 would
    // become two segments.
    const TMonitoramento m = consulta(QStringLiteral("A/55"));

    EXPECT_EQ(s(m.smessage), "");
    EXPECT_EQ(s(m.idSolicitacao), "A/55");
    EXPECT_EQ(s(m.status_solicitacao_descricao), "Respondida");
    // The two dates come in different forms, 2026-12-18 09:00:00 here and 18/12/2026 08:00:00 in
    // the monitoring, and the client must read both.
    EXPECT_EQ(m.data_conclusao, QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    // The request did bring the opinion "ok", but it does not survive once a monitoring has been
    // read.
    EXPECT_EQ(s(m.parecer), ""); // the monitoring has none
    EXPECT_EQ(s(m.monitoramento), "901");
    EXPECT_EQ(s(m.status_monitoramento), "4");
    // Situation 4 yields no description, even though the reply itself carries the status Liberado.
    EXPECT_EQ(s(m.status_monitoramento_descricao), "");
    // Record fields are text whatever their JSON type: the number -15.5 and the boolean false are
    // written out, while null and a missing member both become empty.
    EXPECT_EQ(s(m.latitude), "-15.5");
    EXPECT_EQ(s(m.coordenadas_alteradas), "false");
    EXPECT_EQ(s(m.anotacoes), "");
    EXPECT_EQ(s(m.analista), "");
    // JSON decoding still leaves a backslash before each slash, as in https:\/\/x\/a.pdf, so the
    // client has to remove them itself.
    EXPECT_EQ(s(m.pdf), "https://x/a.pdf");
    EXPECT_EQ(m.data_monitoramento, QDateTime(QDate(2026, 12, 18), QTime(8, 0)));
    const auto got = server.received();
    ASSERT_EQ(got.size(), 3U);
    EXPECT_EQ(got[1].method, "GET");
    EXPECT_EQ(got[1].target, "/api/solicitacao/consulta/A%2F55");
    EXPECT_EQ(got[2].target, "/api/monitoramento/A%2F55");
    EXPECT_EQ(log(),
              "40|OC 501|OC - 501|Executada\n"
              "42|idSolicitacao: A/55|Ordem Compra Gado - 501|Executada|Operação realizada com sucesso!\n"
              "43|idSolicitacao: A/55|Ordem Compra Gado - 501|Executada|Operação realizada com sucesso!");
}

TEST_F(NicePlanetTest, InsufficientDataWithoutMonitoringFailsWithTheOpinion) {
    server.reply(200, Token);
    // With request status 3 and an empty monitoring list, the opinion of the request is the only
    // explanation there is, so it becomes the failure message.
    server.reply(200, R"([{"status":"x","status_solicitacao":"3","parecer":"CAR cancelado"}])");
    server.reply(200, "[]");
    const TMonitoramento m = consulta(QStringLiteral("55"));
    EXPECT_EQ(s(m.smessage), "CAR cancelado");
    EXPECT_EQ(s(m.status_monitoramento), "0");
    EXPECT_EQ(s(m.status_solicitacao), "3");
}

// A request the service has not answered yet has no monitoring: the consult
// says it waits, without failing; an answered one without it fails.
struct AguardandoCase {
    // The code the service gives for the request. It is also the suffix of the test name, so it
    // must be unique and alphanumeric.
    const char* situacao;
    const char* mensagem;
    const char* log; // the final log row's situation and message
};

class AguardandoTest : public NicePlanetTest, public ::testing::WithParamInterface<AguardandoCase> {};

TEST_P(AguardandoTest, AConsultWithoutMonitoringSaysWhetherTheRequestWaits) {
    const AguardandoCase& c = GetParam();
    server.reply(200, Token);
    // Splices the code into the reply; for 0 the result is
    // [{"status":"x","status_solicitacao":"0"}].
    server.reply(200, std::string(R"([{"status":"x","status_solicitacao":")") + c.situacao + "\"}]");
    server.reply(200, "[]");
    const TMonitoramento m = consulta(QStringLiteral("55"));
    EXPECT_EQ(s(m.smessage), c.mensagem);
    EXPECT_EQ(s(m.status_solicitacao), c.situacao);
    EXPECT_EQ(s(m.status_monitoramento), "0");
    EXPECT_EQ(s(m.idSolicitacao), "55");
    // Takes the text after the last line break, which is the row of the monitoring. With a single
    // row, rfind gives npos, adding 1 wraps it to 0, and the whole text is used.
    EXPECT_EQ(log().substr(log().rfind('\n') + 1),
              std::string("43|idSolicitacao: 55|Ordem Compra Gado - 501|") + c.log);
}

// Codes 0 and 1 are logged as Executada, because waiting is a normal outcome. Code 2 means
// answered, so the missing monitoring is logged as Falha.
INSTANTIATE_TEST_SUITE_P(
    Situacoes, AguardandoTest,
    ::testing::Values(AguardandoCase{"0", "Solicitação 55 em aberto, aguardando resposta.",
                                     "Executada|Solicitação 55 em aberto, aguardando resposta."},
                      AguardandoCase{"1", "Solicitação 55 em análise, aguardando resposta.",
                                     "Executada|Solicitação 55 em análise, aguardando resposta."},
                      AguardandoCase{"2", "Monitoramento não localizado!",
                                     "Falha|Monitoramento não localizado!"}),
    [](const auto& p) { return std::string("Situacao") + p.param.situacao; });

// --- Record operations --------------------------------------------------------

TEST_F(NicePlanetTest, AnErrorReplyWithDataIsASuccessCarryingTheServicesId) {
    server.reply(200, Token);
    // The error flag alone does not decide: the dados list names the existing record, so its id 7
    // is returned as if the record had just been created.
    server.reply(200, R"({"error":true,"message":"já existe","dados":[{"id":7,"status":"Ativo"}]})");
    QString retorno;
    const TPecuarista p =
        api->inserirPecuarista(QStringLiteral("12"), QStringLiteral(R"({"nome":"João"})"), retorno);
    EXPECT_EQ(s(p.idPecuarista), "7");
    EXPECT_EQ(s(p.status), "Ativo");
    EXPECT_EQ(server.received()[1].body, R"({"nome":"João"})");
    EXPECT_EQ(
        log(),
        "40|PEC 12|PEC - 12|Executada\n44|PEC 12|Pecuarista - 12|Executada|Operação realizada com sucesso!");
}

TEST_F(NicePlanetTest, RecordOperationFailuresComeBackInStatusWithAnErrorObject) {
    server.reply(200, Token);
    // An empty body is not a JSON object either, so the message ends right after its colon, where
    // the received text would follow.
    server.reply(200, "");
    QString retorno;
    const TPecuarista p = api->inserirPecuarista(QStringLiteral("12"), QStringLiteral("{}"), retorno);
    EXPECT_EQ(s(p.idPecuarista), "");
    EXPECT_EQ(s(p.status), "Retorno do serviço de monitoramento não é um objeto JSON: ");
    // There is no usable reply to hand back, so retorno gets an error object made from the
    // message. In the HTTP 500 case below, it gets the body as the service sent it.
    EXPECT_EQ(s(retorno), R"({"Erro":"Retorno do serviço de monitoramento não é um objeto JSON: "})");

    // Each operation authenticates anew, so a second call needs its own token reply.
    server.reply(200, Token);
    server.reply(500, "falhou");
    const TPecuarista q = api->inserirPecuarista(QStringLiteral("12"), QStringLiteral("{}"), retorno);
    EXPECT_EQ(semEndereco(s(q.status), server.url()), "HTTP 500 em <url>/api/pecuarista: falhou");
    EXPECT_EQ(s(retorno), "falhou");

    EXPECT_EQ(s(api->inserirPecuarista(QStringLiteral("12"), {}, retorno).status),
              "JSON de Envio está vazio.");
}

TEST_F(NicePlanetTest, AnEmptyIdSendsNothingAndIsNoError) {
    server.reply(200, Token);
    QString retorno;
    // The JSON is present and only the id is missing. The operation ends quietly after the
    // authentication, which is why just one reply is queued.
    const TPecuarista p = api->inserirPecuarista({}, QStringLiteral("{}"), retorno);
    EXPECT_EQ(s(p.status), "");
    EXPECT_EQ(server.count(), 1U); // the authentication only
}

TEST_F(NicePlanetTest, TrailingTextAfterAGtaReplyIsCut) {
    server.reply(200, Token);
    // Text printed after the JSON would make the reply unreadable. Cutting behind the last closing
    // brace leaves a valid object, and retorno receives that shortened text as well.
    server.reply(200, R"({"error":false,"insert_id":321}<br/>Notice: debug)");
    QString retorno;
    EXPECT_EQ(s(api->inserirGTA(QStringLiteral("5"), QStringLiteral("{}"), retorno).idGTA), "321");
    EXPECT_EQ(s(retorno), R"({"error":false,"insert_id":321})");
}

TEST_F(NicePlanetTest, AFileGoesAsMultipartAndItsUrlComesBackWithoutBackslashes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("car.pdf"));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the client opens it.
    std::ofstream(path.toStdString()) << "%PDF";
    server.reply(200, Token);
    // Here the new id sits in a dados object as insert_id, whereas other replies have it at the
    // top level; both places must be understood.
    server.reply(200, R"({"error":false,"dados":{"insert_id":8,"url":"https:\\/\\/s\\/car.pdf"}})");
    json envio = json::object();
    envio["descricao"] = "CAR";
    QString retorno;
    const TArquivo a = api->inserirArquivoPecuarista(QStringLiteral("3"),
                                                     QString::fromStdString(envio.dump()), retorno, path);
    EXPECT_EQ(s(a.idArquivo), "8");
    EXPECT_EQ(s(a.url), "https://s/car.pdf");
    const auto got = server.received();
    ASSERT_EQ(got.size(), 2U);
    EXPECT_TRUE(got[1].header("content-type").starts_with("multipart/form-data"));
    EXPECT_NE(got[1].body.find("filename=\"car.pdf\""), std::string::npos);
    // Each member of the JSON becomes a form part of its own: a header, an empty line, then the
    // value.
    EXPECT_NE(got[1].body.find("name=\"descricao\"\r\n\r\nCAR"), std::string::npos);
}

TEST_F(NicePlanetTest, AChangeKeepsTheIdGiven) {
    server.reply(200, Token);
    // The reply names no record, so the id in the result can only be the one passed in. The blanks
    // after the object must not disturb the reading.
    server.reply(200, R"({"error":false}  )");
    QString retorno;
    const TNFe n = api->alterarNFe(QStringLiteral("77"), QStringLiteral(R"({"numero":"1"})"), retorno);
    EXPECT_EQ(s(n.idNFe), "77");
    EXPECT_EQ(server.received()[1].method, "PUT");
}

TEST_F(NicePlanetTest, AResourceOfASecondaryApiUsesThatApisCredentials) {
    // API 35 belongs to API 30 through id_integracao_api_principal. Moving the autenticacao
    // resource to it must change the address, the user, the password and the domain together.
    committed("insert into vorta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio,"
              " id_integracao_api_principal) values (35, 'SMGEO filial', '" +
              server.url() + "/filial', 'filial@x', 'outra', 'd2', 30)");
    committed("update vorta_mat.integracao_recurso set id_integracao_api = 35, stored_procedure = '/login'"
              " where nome_recurso = 'autenticacao'");
    server.reply(200, R"({"message":"negado"})");
    EXPECT_EQ(s(api->autenticacao(QStringLiteral("1"), QStringLiteral("OC")).smessage), "negado");
    const auto got = server.received();
    ASSERT_EQ(got.size(), 1U);
    // The base address has no final slash here and the resource starts with one, the reverse of
    // the usual setup. Both forms must join with a single slash, as in /filial/login and
    // /api/auth.
    EXPECT_EQ(got[0].target, "/filial/login");
    EXPECT_EQ(got[0].body, R"({"email":"filial@x","senha":"outra","dominio":"d2"})");
}

// One answer to a producer search, with the id and status expected in the record and the situation
// expected in the log.
struct ProducerCase {
    const char* what;
    const char* reply;
    const char* id;
    const char* status;
    const char* situacao;
    friend std::ostream& operator<<(std::ostream& o, const ProducerCase& c) { return o << c.what; }
};

class NicePlanetProducer : public NicePlanetTest, public ::testing::WithParamInterface<ProducerCase> {};

TEST_P(NicePlanetProducer, LooksUpAProducerByDocument) {
    const ProducerCase& c = GetParam();
    server.reply(200, Token);
    server.reply(200, c.reply);
    const TPecuarista p = api->listarPecuarista(QStringLiteral("123.456.789-01"), QStringLiteral("501"));
    EXPECT_EQ(s(p.idPecuarista), c.id);
    EXPECT_EQ(s(p.status), c.status);
    EXPECT_EQ(server.received()[1].body, R"({"cpf":"123.456.789-01"})");
    // Resource 48 is pecuarista, the search, as opposed to 44, which creates a producer.
    EXPECT_EQ(onHost("select situacao from vorta_mat.integracao_log where id_integracao_recurso = 48"),
              c.situacao);
}

// The bare word False is the service's way to say that nothing was found: the status stays empty,
// yet the log records a failure. A refusal also fills the status, with the service's message and
// the document searched for.
INSTANTIATE_TEST_SUITE_P(
    NicePlanet, NicePlanetProducer,
    ::testing::Values(ProducerCase{"Found", R"([{"id":9,"status":"Ativo"}])", "9", "Ativo", "Executada"},
                      ProducerCase{"NotFound", "False", "", "", "Falha na Execução"},
                      ProducerCase{"Refused", R"({"message":"sem acesso"})", "",
                                   "Listar Pecuarista - sem acesso - CPF: 123.456.789-01",
                                   "Falha na Execução"}));

TEST_F(NicePlanetTest, AProducerWithoutDocumentIsNotLookedUp) {
    EXPECT_EQ(s(api->listarPecuarista({}, QStringLiteral("501")).status), "CPF não Informado");
    EXPECT_EQ(server.count(), 0U);
}

TEST_F(NicePlanetTest, APropertyLookupFindsItsProducerThroughTheLinks) {
    // The property search comes first and uses the token passed in, so no authentication precedes
    // it. The producer search that follows obtains its own token, finds nothing, and the links are
    // then asked for as a last resort.
    server.reply(200, R"([{"id":"F-9","status":"Ativa"}])");
    server.reply(200, Token);
    server.reply(200, "[]");
    server.reply(200,
                 R"([{"propriedade":"F-8","pecuarista":"P-1"},{"propriedade":"F-9","pecuarista":"P-2"}])");

    const TPropriedade p =
        api->listarPropriedade(QStringLiteral("MT-123"), QStringLiteral("501"), QStringLiteral("tk"));

    EXPECT_EQ(s(p.idPropriedade), "F-9");
    // The links list two properties; only the entry for F-9 counts, which gives P-2 and not the
    // first producer, P-1.
    EXPECT_EQ(s(p.pecuarista.idPecuarista), "P-2");
    const auto got = server.received();
    ASSERT_EQ(got.size(), 4U);
    EXPECT_EQ(got[0].target, "/api/propriedade/busca");
    EXPECT_EQ(got[0].header("x-token"), "tk");
    EXPECT_EQ(got[0].body, R"({"car":"MT-123"})");
    EXPECT_EQ(got[2].body, R"({"cpf":"123.456.789-01"})");
    EXPECT_EQ(got[3].method, "GET");
    EXPECT_EQ(got[3].target, "/api/vinculos/F-9");
}

TEST_F(NicePlanetTest, AnUnknownPropertyFails) {
    // The negative answer is recognized in capitals as well. Unlike the record operations, this
    // lookup reports it by throwing.
    server.reply(200, "FALSE");
    try {
        api->listarPropriedade(QStringLiteral("MT-0"), QStringLiteral("501"), QStringLiteral("tk"));
        FAIL() << "no failure";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Propriedade não encontrada para o car MT-0! Por forvor verifique");
    }
}

// These helpers are static and need neither session nor server, so the test does without the
// fixture.
TEST(NicePlanetText, Helpers) {
    EXPECT_EQ(s(tNicePlanetAPI::FormataDataAPI(QStringLiteral("2026-12-17 10:20:30"))),
              "17/12/2026 10:20:30");
    EXPECT_EQ(s(tNicePlanetAPI::FormataDataAPI(QStringLiteral("  "))), "");
    // The cut is made at the last closing brace, not at the end of the first object; a text
    // without a brace gives an empty result.
    EXPECT_EQ(s(tNicePlanetAPI::CopiaAteUltimaChave(QStringLiteral("{a}{b}x"))), "{a}{b}");
    EXPECT_EQ(s(tNicePlanetAPI::CopiaAteUltimaChave(QStringLiteral("sem"))), "");
    // The quotes in the message have to be escaped, or the error object would not be valid JSON.
    EXPECT_EQ(s(tNicePlanetAPI::JsonErro(QStringLiteral("a \"b\""))), R"({"Erro":"a \"b\""})");
}

// --- Hardening ------------------------------------------------------------------

// A transport failure keeps its text: the record and the final log row carry it.
struct TransportCase {
    const char* what;
    FakeHttpServer::Reply reply; // to the request-status query
    const char* message;         // beginning of the failure's text
    friend std::ostream& operator<<(std::ostream& o, const TransportCase& c) { return o << c.what; }
};

class NicePlanetTransport : public NicePlanetTest, public ::testing::WithParamInterface<TransportCase> {
protected:
    void SetUp() override {
        // Set before the base SetUp, because the client is created there. The 500 milliseconds
        // appear as "total 0.5 s" in the expected message.
        qputenv("VORTA_HTTP_TIMEOUT_MS", "500");
        NicePlanetTest::SetUp();
    }
    void TearDown() override {
        NicePlanetTest::TearDown();
        // The environment belongs to the whole process, so the value is removed again to keep the
        // short limit out of later tests.
        qunsetenv("VORTA_HTTP_TIMEOUT_MS");
    }
};

TEST_P(NicePlanetTransport, TheFailureCarriesItsText) {
    const TransportCase& c = GetParam();
    server.reply(200, Token);
    server.reply(c.reply);
    const TMonitoramento m = consulta(QStringLiteral("55"));
    const std::string mensagem = semEndereco(s(m.smessage), server.url());
    // Only the beginning is compared with the table. The log check below then uses the complete
    // text, which proves that record and log agree to the end.
    EXPECT_TRUE(mensagem.starts_with(c.message)) << mensagem;
    EXPECT_EQ(s(m.status_servico), s(m.smessage));
    EXPECT_EQ(s(m.status_monitoramento), "0");
    EXPECT_EQ(server.count(), 2U); // the monitoring is not asked for
    EXPECT_EQ(semEndereco(onHost("select concat_ws('|', chave, situacao, mensagem_retorno) from"
                                 " vorta_mat.integracao_log where id_integracao_recurso = 42"),
                          server.url()),
              "idSolicitacao: 55|Falha|" + mensagem);
}

// The true in the first case keeps the server from answering, so the client runs into its time
// limit. The other two do answer, and the message includes the body when there is one.
INSTANTIATE_TEST_SUITE_P(
    NicePlanet, NicePlanetTransport,
    ::testing::Values(
        TransportCase{
            "SilentServer",
            {200, "", {}, true},
            "Tempo limite excedido (conexão 10 s, total 0.5 s) em <url>/api/solicitacao/consulta/55: "},
        TransportCase{"ServerError",
                      {500, R"({"message":"banco indisponível"})", {}, false},
                      R"(HTTP 500 em <url>/api/solicitacao/consulta/55: {"message":"banco indisponível"})"},
        TransportCase{"NotFound", {404, "", {}, false}, "HTTP 404 em <url>/api/solicitacao/consulta/55: "}));

TEST_F(NicePlanetTest, ARefusedConnectionIsAFailureOfTheAuthentication) {
    // Nothing listens on this port, so the connection itself is refused. The port is chosen at run
    // time, which is why the message is checked only up to it.
    committed("update vorta_mat.integracao_api set url = 'http://127.0.0.1:" +
              std::to_string(FakeHttpServer::closedPort()) + "/api/'");
    const TMonitoramento m = solicita();
    EXPECT_TRUE(s(m.smessage).starts_with("Conexão recusada em http://127.0.0.1:")) << s(m.smessage);
    EXPECT_EQ(s(m.status_solicitacao), "3");
    // The failure belongs to resource 40, the authentication, whose row says Falha na Execução
    // where the rows of later requests say Falha.
    EXPECT_EQ(onHost("select situacao || '|' || mensagem_retorno from vorta_mat.integracao_log"
                     " where chave = 'OC 501' and id_integracao_recurso = 40"),
              "Falha na Execução|" + s(m.smessage));
}

// A missing resource stops the operation, whether or not an API is named
// "SMGEO", and nothing goes to an address looked up before.
struct ResourceCase {
    const char* what;
    const char* setup;
    friend std::ostream& operator<<(std::ostream& o, const ResourceCase& c) { return o << c.what; }
};

class NicePlanetResource : public NicePlanetTest, public ::testing::WithParamInterface<ResourceCase> {};

TEST_P(NicePlanetResource, StopsWithTheNotConfiguredMessage) {
    // The autenticacao resource stays in place, so the client still gets its token and notices the
    // gap only when it looks up the query's path.
    committed("delete from vorta_mat.integracao_recurso where nome_recurso = 'solicitacao_consulta'");
    if (*GetParam().setup)
        committed(GetParam().setup);
    server.reply(200, Token);
    const TMonitoramento m = consulta(QStringLiteral("55"));
    EXPECT_EQ(s(m.smessage),
              "Recurso solicitacao_consulta não parametrizado na DorvalisAPI! Por farvor verifique");
    EXPECT_EQ(server.count(), 1U); // the authentication only
}

// The first case leaves the API named SMGEO; the second renames it, so that a lookup by that name
// finds nothing. The outcome must be the same.
INSTANTIATE_TEST_SUITE_P(NicePlanet, NicePlanetResource,
                         ::testing::Values(ResourceCase{"WithSmgeo", ""},
                                           ResourceCase{"WithoutSmgeo",
                                                        "update vorta_mat.integracao_api set "
                                                        "nome = 'GEO' where nome = 'SMGEO'"}));

TEST_F(NicePlanetTest, AMultipartSendsOnlyTheFileGivenNeverOneNamedInTheJson) {
    QTemporaryDir dir;
    const QString segredo = dir.filePath(QStringLiteral("segredo.txt"));
    std::ofstream(segredo.toStdString()) << "CONTEUDO-LOCAL";
    json envio = json::object();
    envio["descricao"] = "CAR";
    // The JSON names an existing local file under the key file. Only the path argument may select
    // a file, so this member must lead neither to its content nor to a form part.
    envio["file"] = segredo.toStdString();
    const QString corpo = QString::fromStdString(envio.dump());
    QString retorno;

    server.reply(200, Token);
    server.reply(200, R"({"error":false,"insert_id":8})");
    // Without a path the record is still sent, as a form that holds the other members and no file
    // part.
    EXPECT_EQ(s(api->inserirArquivoPecuarista(QStringLiteral("3"), corpo, retorno, {}).idArquivo), "8");
    ASSERT_EQ(server.count(), 2U);
    const std::string semArquivo = server.received()[1].body;
    EXPECT_EQ(semArquivo.find("CONTEUDO-LOCAL"), std::string::npos);
    EXPECT_EQ(semArquivo.find("name=\"file\""), std::string::npos);
    EXPECT_NE(semArquivo.find("name=\"descricao\"\r\n\r\nCAR"), std::string::npos);

    const QString car = dir.filePath(QStringLiteral("car.pdf"));
    std::ofstream(car.toStdString()) << "%PDF-DO-CAR";
    server.reply(200, Token);
    server.reply(200, R"({"error":false,"insert_id":9})");
    EXPECT_EQ(s(api->inserirArquivoPecuarista(QStringLiteral("3"), corpo, retorno, car).idArquivo), "9");
    // The server counts over the whole test: two requests from the first call and two from this
    // one, so the second form is at index 3.
    ASSERT_EQ(server.count(), 4U);
    const std::string comArquivo = server.received()[3].body;
    EXPECT_NE(comArquivo.find("name=\"file\"; filename=\"car.pdf\""), std::string::npos);
    EXPECT_NE(comArquivo.find("%PDF-DO-CAR"), std::string::npos);
    EXPECT_EQ(comArquivo.find("CONTEUDO-LOCAL"), std::string::npos);

    // A file that cannot be read is a failure, not a record without its file.
    server.reply(200, Token);
    const TArquivo faltando =
        api->inserirArquivoPecuarista(QStringLiteral("3"), corpo, retorno, dir.filePath(QStringLiteral("x")));
    EXPECT_EQ(s(faltando.idArquivo), "");
    EXPECT_TRUE(s(faltando.status).starts_with("Arquivo não pode ser anexado: ")) << s(faltando.status);
    // Only the authentication was added to the four requests before it; the form was not sent.
    EXPECT_EQ(server.count(), 5U);
}

TEST_F(NicePlanetTest, ThePropertysServiceIdIsOnePathSegment) {
    // With the document gone from both the producer and the entity, there is nothing to search by.
    // The client skips the authentication and the producer search and goes straight to the links,
    // so two replies are enough.
    committed("update vorta_pec.pecuarista set cpf_cnpj = null");
    committed("update vorta_ven.entidade set cpf_cnpj = null where id_entidade = 900");
    server.reply(200, R"([{"id":"a/b?c","status":"Ativa"}])");
    server.reply(200, R"([{"propriedade":"a/b?c","pecuarista":"P-3"}])");
    const TPropriedade p =
        api->listarPropriedade(QStringLiteral("MT-123"), QStringLiteral("501"), QStringLiteral("tk"));
    EXPECT_EQ(s(p.pecuarista.idPecuarista), "P-3");
    const auto got = server.received();
    ASSERT_EQ(got.size(), 2U);
    // Both the slash and the question mark are encoded; left as they are, they would split the
    // path or start a query.
    EXPECT_EQ(got[1].target, "/api/vinculos/a%2Fb%3Fc");
}

// The owner's document is formatted by its kind, told by its digits.
struct DocumentCase {
    // As kept in the producer's row, with or without punctuation; it also names the case in the
    // test output.
    const char* stored;
    const char* sent;
    friend std::ostream& operator<<(std::ostream& o, const DocumentCase& c) { return o << c.stored; }
};

class NicePlanetDocument : public NicePlanetTest, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(NicePlanetDocument, IsSentFormattedByKind) {
    committed("update vorta_pec.pecuarista set cpf_cnpj = '" + std::string(GetParam().stored) + "'");
    server.reply(200, R"([{"id":"F-1","status":"Ativa"}])");
    server.reply(200, Token);
    // The producer is found at once, so the links are not asked for and the search is the third
    // and last request.
    server.reply(200, R"([{"id":"P-9","status":"Ativo"}])");
    api->listarPropriedade(QStringLiteral("MT-123"), QStringLiteral("501"), QStringLiteral("tk"));
    const auto got = server.received();
    ASSERT_EQ(got.size(), 3U);
    EXPECT_EQ(got[2].body, std::string(R"({"cpf":")") + GetParam().sent + "\"}");
}

// Fourteen digits give the company form, 12.345.678/0001-90, and eleven the personal form,
// 123.456.789-01. A document already formatted must come out unchanged, not punctuated twice.
INSTANTIATE_TEST_SUITE_P(NicePlanet, NicePlanetDocument,
                         ::testing::Values(DocumentCase{"12345678000190", "12.345.678/0001-90"},
                                           DocumentCase{"12.345.678/0001-90", "12.345.678/0001-90"},
                                           DocumentCase{"12345678901", "123.456.789-01"},
                                           DocumentCase{"123.456.789-01", "123.456.789-01"}));

} // namespace

namespace {

// The demo's stand-in of the service answers the client as the service does.
TEST_F(NicePlanetTest, TheDemoStandInTakesARequestAndAnswersItsConsults) {
    QTemporaryDir dir;
    const QString senha = dir.filePath(QStringLiteral("senha"));
    // Must be the same password as in the API's row, because the client sends that one when it
    // authenticates.
    std::ofstream(senha.toStdString()) << "segredo";
    QProcess standin;
    standin.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(VORTA_SCRIPTS_DIR "/monitoring-standin"), QStringLiteral("--password-file"), senha});
    ASSERT_TRUE(standin.waitForStarted());
    // The process prints a line once it is ready; waiting up to 10 seconds for it keeps the client
    // from connecting too early.
    ASSERT_TRUE(standin.waitForReadyRead(10000));
    const QString linha = QString::fromUtf8(standin.readLine()).trimmed();
    ASSERT_TRUE(linha.startsWith(QStringLiteral("listening "))) << linha.toStdString();
    // The prefix "listening " is ten characters long, so mid(10) leaves the port: "listening 8080"
    // gives 8080.
    const std::string url = "http://127.0.0.1:" + linha.mid(10).toStdString();
    committed("update vorta_mat.integracao_api set url = '" + url + "/api/' where id_integracao_api = 30");

    const TMonitoramento novo = solicita();
    EXPECT_EQ(s(novo.smessage), "");
    EXPECT_EQ(s(novo.status_solicitacao), "0");
    ASSERT_FALSE(novo.idSolicitacao.isEmpty());

    const TMonitoramento emAnalise = consulta(novo.idSolicitacao);
    EXPECT_EQ(s(emAnalise.status_solicitacao), "1");
    EXPECT_EQ(s(emAnalise.smessage),
              "Solicitação " + s(novo.idSolicitacao) + " em análise, aguardando resposta.");

    const TMonitoramento respondida = consulta(novo.idSolicitacao);
    EXPECT_EQ(s(respondida.smessage), "");
    EXPECT_EQ(s(respondida.status_solicitacao_descricao), "Respondida");
    EXPECT_EQ(s(respondida.status_monitoramento_descricao), "Liberado");
    EXPECT_EQ(s(respondida.pdf), url + "/relatorios/" + s(novo.idSolicitacao) + ".pdf");
    EXPECT_FALSE(respondida.monitoramento.isEmpty());

    // Asks the process to end and gives it up to 5 seconds. If an assertion above ends the test
    // early, the destructor of QProcess kills it instead.
    standin.terminate();
    standin.waitForFinished(5000);
}

} // namespace
