/*
 * Checks how an approved or withdrawn cattle purchase order is sent to a webhook and how the
 * exchange is logged. Post_OrdemCompraAnimais reads the order, builds the JSON document and hands
 * it to TConexao::RequestJson, which looks up the configured address, sends the document and
 * writes the log. The fixture points that configuration at a fake HTTP server, so the tests can
 * compare the request received, the text returned and the rows left in integracao_log and
 * integracao_recurso. Those rows are read through a session other than the host's, so work the
 * host has not committed does not show up in them. Replies are scripted before the call that uses
 * them.
 */
#include "ConnectorsTest.h"
#include "connectors/Webhooks.API.Conn.h"
#include "connectors/Webhooks.API.OrdemCompraAnimais.h"
#include "platform/db/Error.h"
#include "runtime/Settings.h"

#include <QByteArray>
#include <libpq-fe.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;
using fixtures::FakeHttpServer;

std::string s(const QString& q) {
    return q.toStdString();
}

class WebhooksTest : public ConnectorsTest {
protected:
    void SetUp() override {
        ConnectorsTest::SetUp();
        // One "/" too many on purpose: the connector drops it.
        configureApi(server.url() + "/");
    }

    void configureApi(const std::string& url) {
        // User and password are stored with blanks around them on purpose; the Authorization
        // header is expected to hold "integrador:s3cr3t" without them.
        committed("insert into vorta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)"
                  " values (10, 'DorvalisWebhooks', '" +
                  url + "', ' integrador ', ' s3cr3t ')");
        // Id 20 is the first field of the log lines expected below. Deleting this row is how a
        // test switches the integration off.
        committed("insert into vorta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
                  "nome_recurso,"
                  " stored_procedure) values (20, 10, 'OrdemCompraAnimais', 'webhooks/ordemcompraanimais')");
    }

    // Stores order 501 with the rows its document is built from. With false the order has neither
    // payment terms nor items, which is the case where both arrays must be missing from the
    // document.
    void insertOrder(bool withTermsAndItems) {
        committed(
            "insert into vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj)"
            " values (900, 900, 'Agropecuária Boa Vista', 'J', '12.345.678/0001-99')");
        committed("insert into vorta_pec.destino_abate values (3, 'Mercado interno')");
        // This code has to come out as codigo_produto of the item, which itself names only the
        // species.
        committed(
            "update vorta_pec.especie_gado set codigo_material_recebimento = 1001 where id_especie_gado = 1");
        // Purchase and issue dates differ, so the document shows which of them was taken:
        // data_emissao must be 2026-12-10 08:30:00. The dates without a time come out with
        // 00:00:00.
        committed(
            "insert into vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_compra,"
            " data_emissao, id_entidade_proprietario, data_embarque, data_abate, situacao,"
            " id_propriedade_rural, tipo_abate, id_destino_abate, peso_morto, pesar_balanca, funrural_livre)"
            " values (501, 1, '2026-12-09 17:00:00', '2026-12-10 08:30:00', 900, '2026-12-12', '2026-12-13',"
            " 'AP', 77, 'N', 3, 1, 0, 1)");
        // Several requests: the newest of the order's own property (77) speaks
        // for the order, not an older one nor one of the receiving property.
        committed("insert into vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao)"
                  " values (77, 900, 'Fazenda Boa Vista'), (78, 900, 'Fazenda Recebimento')");
        // Request 5 is the newest for property 77 but belongs to no order, so a search by property
        // alone would wrongly pick M-Z. Request 4 is the newest of the order but names the other
        // property. Only M-9 meets both conditions and is the later of the two that do.
        committed("insert into vorta_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento,"
                  " id_ordem_compra_gado, id_propriedade_rural, situacao_solicitacao, id_monitoramento)"
                  " values (1, 501, 77, 2, 'M-1'), (2, 501, 78, 2, 'M-X'), (3, 501, 77, 2, 'M-9'),"
                  " (4, 501, 78, 2, 'M-Y'), (5, null, 77, 2, 'M-Z')");
        if (!withTermsAndItems)
            return;
        // Two instalments that differ only in date and share, so that a lost or swapped one is
        // noticed.
        committed("insert into vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, "
                  "codigo_forma_pagamento,"
                  " sequencial_especie_titulo, data, porcentagem) values (501, 2, 5, '2026-12-20', 60),"
                  " (501, 2, 5, '2027-01-20', 40)");
        // The item's total is worked out from these numbers: 10 head times 540.5 times 310.25
        // gives 1676901.25.
        committed(
            "insert into vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
            " id_especie_gado, quantidade, peso_medio, valor_arroba, id_raca) values (1, 501, 1, 10, 540.5,"
            " 310.25, 4)");
    }

    // Publishes order 501 through the global object and gives back its answer: "OK" for success,
    // otherwise the message to show to the user. A refusal by the service therefore arrives as
    // text, whereas a lost database session arrives as an exception.
    QString publish(const QString& operation) {
        OrdemCompraAnimais = new TOrdemCompraAnimais();
        std::unique_ptr<TOrdemCompraAnimais> owner(OrdemCompraAnimais);
        const QString r = OrdemCompraAnimais->Post_OrdemCompraAnimais(QStringLiteral("501"), operation,
                                                                      QStringLiteral("N"));
        OrdemCompraAnimais = nullptr;
        return r;
    }

    // One call of the order resource with key "7" and an empty document.
    QString send(TConexao& conexao, const char* letter, const char* jsonRetorno, int& status) {
        return conexao.RequestJson(QStringLiteral("DorvalisWebhooks"), QString::fromLatin1(letter),
                                   QStringLiteral("webhooks/ordemcompraanimais"), QStringLiteral("7"),
                                   json::object(), status, QString::fromLatin1(letter),
                                   QString::fromLatin1(jsonRetorno));
    }

    // The log as another session sees it, one line per row.
    std::string log() {
        // concat_ws leaves out null fields, so a row that no later call has resolved ends after
        // the flag, as in "...|0", while a resolved one has the id of the resolving row behind it.
        // With no rows the aggregate is null, which the tests see as an empty text.
        return committed(
            "select string_agg(concat_ws('|', id_integracao_recurso, identificador, chave, situacao,"
            " resolve_integracao, id_resolve_integracao), E'\\n' order by id_integracao_log)"
            " from vorta_mat.integracao_log");
    }
    std::string resourceStamp() {
        // The pointer's value changes from run to run, so only its presence is reported, as "t" or
        // "f".
        return committed("select concat_ws('|', ponteiro_integracao is not null, ultima_mensagem)"
                         " from vorta_mat.integracao_recurso where id_integracao_recurso = 20");
    }
};

TEST_F(WebhooksTest, PublishesTheApprovedOrderMemberForMemberAndLogsIt) {
    insertOrder(true);
    server.reply(200, R"({"status":"OK","message":"Recebido"})");

    EXPECT_EQ(s(publish(QStringLiteral("I"))), "OK");

    const auto got = server.received();
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].target, "/webhooks/ordemcompraanimais");
    EXPECT_EQ(got[0].header("authorization"),
              "Basic " + QByteArray("integrador:s3cr3t").toBase64().toStdString());
    EXPECT_EQ(got[0].header("accept"), TConexao::Accept);
    EXPECT_EQ(got[0].header("user-agent"), TConexao::UserAgent);
    EXPECT_TRUE(got[0].header("content-type").starts_with("application/json"));
    // Parsing and dumping again removes the layout of this literal but keeps the members in the
    // order written, because json is the ordered variant here. A plain nlohmann::json would sort
    // the names and the comparison of the texts below would fail.
    const json expected = json::parse(R"({
      "documento": "OrdemCompraAnimais", "operacao": "insert", "id_integracao": 501,
      "dados": {
        "codigo_empresa": 1, "documento": "501", "cnpj": "12.345.678/0001-99", "id_propriedade_rural": 77,
        "data_emissao": "2026-12-10 08:30:00", "data_embarque": "2026-12-12 00:00:00",
        "data_abate": "2026-12-13 00:00:00", "tipo_abate": "N", "rastreado": 0, "id_procedencia": 3,
        "peso_morto": 1, "pesar_balancao": 0, "funrural_livre": 1, "id_monitoramento": "M-9",
        "forma_pagamento": [
          {"codigo_forma_pagamento": 2, "codigo_especie_titulo": 5, "data_pagamento": "2026-12-20 00:00:00",
           "porcentagem": 60},
          {"codigo_forma_pagamento": 2, "codigo_especie_titulo": 5, "data_pagamento": "2027-01-20 00:00:00",
           "porcentagem": 40}],
        "itens": [
          {"id_raca": 4, "codigo_produto": 1001, "quantidade": 10, "media_peso": 540.5, "valor_unitario": 310.25,
           "valor_total": 1676901.25}]}})");
    // Member order counts: compare the texts.
    EXPECT_EQ(got[0].body, expected.dump());
    EXPECT_EQ(log(), "20|INCLUSÃO|501|Integração Concluida|0");
    EXPECT_EQ(resourceStamp(), "t|Integração OK");
}

TEST_F(WebhooksTest, UndoingAnApprovalSendsDeleteByPostWithoutEmptyArrays) {
    // The order has no terms or items, so the document must leave both arrays out instead of
    // sending them empty. The request is still a POST; only operacao tells the receiver that this
    // is a removal.
    insertOrder(false);
    server.reply(200, R"({"status":"OK","message":"Removido"})");

    EXPECT_EQ(s(publish(QStringLiteral("D"))), "OK");

    const auto got = server.received();
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(got[0].method, "POST");
    const json body = json::parse(got[0].body);
    EXPECT_EQ(body["operacao"], "delete");
    EXPECT_FALSE(body["dados"].contains("forma_pagamento"));
    EXPECT_FALSE(body["dados"].contains("itens"));
    EXPECT_EQ(log(), "20|EXCLUSÃO|501|Integração Concluida|0");
}

TEST_F(WebhooksTest, NotConfiguredIsOkAndNothingIsReadSentOrLogged) {
    // An installation without this resource must still be able to approve orders, hence "OK".
    // Order 501 was not stored either; had it been looked for, the answer would be the message of
    // the next test.
    committed("delete from vorta_mat.integracao_recurso");
    EXPECT_EQ(s(publish(QStringLiteral("I"))), "OK");
    EXPECT_EQ(server.count(), 0U);
    EXPECT_EQ(log(), "");
}

TEST_F(WebhooksTest, AMissingOrderIsReportedAndNothingIsSent) {
    // The configuration is in place but no order was inserted, so the check happens after the
    // configuration is found and before a document is sent.
    EXPECT_EQ(s(publish(QStringLiteral("I"))), "Ordem de Compra Animais não foi encontrada, Verifique.");
    EXPECT_EQ(server.count(), 0U);
    EXPECT_EQ(log(), "");
}

TEST_F(WebhooksTest, ARefusalFailsTheApprovalWhileTheLogRowsStay) {
    insertOrder(true);
    // The HTTP status is a success; the refusal is only in the status member of the body.
    server.reply(200, R"({"status":"ERRO","message":"Fornecedor bloqueado"})");
    // Puts the host in the middle of an approval: the changed status is still uncommitted when the
    // service refuses.
    onHost("BEGIN");
    onHost("UPDATE vorta_pec.ordem_compra_gado SET situacao = 'FE' WHERE id_ordem_compra_gado = 501");

    EXPECT_EQ(s(publish(QStringLiteral("I"))), "Fornecedor bloqueado");
    // Undoes the approval before the log is read. The rows are still there, so they were not part
    // of the host's transaction, while the order is back at AP.
    onHost("ROLLBACK");

    // The reply was logged as received, then the failure (as a 404).
    EXPECT_EQ(log(),
              "20|INCLUSÃO|501|Integração Concluida|0\n20|INCLUSÃO|501|Integração Pendente (Cliente)|1");
    EXPECT_EQ(committed("select mensagem_retorno from vorta_mat.integracao_log where resolve_integracao = 1"),
              R"({"errorCode":"404","status":"Erro","message":"Fornecedor bloqueado"})");
    EXPECT_EQ(committed("select situacao from vorta_pec.ordem_compra_gado where id_ordem_compra_gado = 501"),
              "AP");
}

TEST_F(WebhooksTest, AnErrorStatusIsNeverTakenForSuccess) {
    insertOrder(false);
    // The body is exactly the word that means success, so returning it bare would let the approval
    // through. The "HTTP 500: " in front prevents that.
    server.reply(500, "OK");
    EXPECT_EQ(s(publish(QStringLiteral("I"))), "HTTP 500: OK");
    // Here the body claims success under an error status; it comes back whole, which also differs
    // from a plain "OK".
    server.reply(400, R"({"status":"OK","message":"x"})");
    EXPECT_EQ(s(publish(QStringLiteral("I"))), R"({"status":"OK","message":"x"})");
}

TEST_F(WebhooksTest, TheApiNameIsPartOfTheNameWhenCheckedButExactWhenSending) {
    insertOrder(false);
    // The longer name still contains the expected one, so the integration counts as configured;
    // otherwise the answer would be "OK". Sending then looks for the exact name, finds no address
    // and gives the error object before anything is sent or logged.
    committed("update vorta_mat.integracao_api set nome = 'DorvalisWebhooks Produção'");
    EXPECT_EQ(s(publish(QStringLiteral("I"))),
              R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})");
    EXPECT_EQ(server.count(), 0U);
    EXPECT_EQ(log(), "");
}

// --- RequestJson, one call per case ----------------------------------------------

struct RequestCase {
    // Names the case; the output operator below makes a failed run show this text instead of the
    // raw bytes of the struct.
    const char* what;
    FakeHttpServer::Reply reply;
    const char* letter;
    const char* jsonRetorno;
    const char* result;  // empty when the call fails
    const char* failure; // the failure's message, when it fails
    int statusCode;
    const char* logRow; // identificador|situacao|resolve_integracao|mensagem_retorno
    friend std::ostream& operator<<(std::ostream& o, const RequestCase& c) { return o << c.what; }
};

class RequestJsonCases : public WebhooksTest, public ::testing::WithParamInterface<RequestCase> {};

// Runs one reply through RequestJson and checks its four effects together: the returned text, the
// exception's message, the status code and the log row. A case that fails has an empty result and
// one that succeeds an empty failure, so the same expectations serve both.
TEST_P(RequestJsonCases, ResultStatusCodeAndLogRow) {
    const RequestCase& c = GetParam();
    server.reply(c.reply);
    TConexao conexao;
    // Not a possible HTTP status, so a call that forgets to set it is noticed.
    int status = -1;
    const json doc =
        TConexao::RetornaHeadJson(QStringLiteral("Teste"), QStringLiteral("insert"), QStringLiteral("7"));
    QString result;
    std::string failure;
    try {
        // The name is in lower case while the stored one is mixed, so the exact comparison made
        // when sending must still ignore case.
        result =
            conexao.RequestJson(QStringLiteral("dorvaliswebhooks"), QString::fromLatin1(c.letter),
                                QStringLiteral("webhooks/ordemcompraanimais"), QStringLiteral("7"), doc,
                                status, QString::fromLatin1(c.letter), QString::fromLatin1(c.jsonRetorno));
    } catch (const EIntegracao& e) {
        // Only the integration's own exception is kept for comparison; a different one, such as a
        // lost database session, ends the test as a failure.
        failure = e.what();
    }
    EXPECT_EQ(s(result), c.result);
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(status, c.statusCode);
    // Takes the newest row only. The message column holds the text after any change made to the
    // reply, not always the text received.
    EXPECT_EQ(committed("select concat_ws('|', identificador, situacao, resolve_integracao, mensagem_retorno)"
                        " from vorta_mat.integracao_log order by id_integracao_log desc limit 1"),
              c.logRow);
}

// Kept as a constant because a test below compares the logged message with it word for word.
const char* const NonStandard =
    "Atenção Json fora do padrão esperado pelo Dorvalis ERP! Campos esperados: status e "
    "message, por favor verifique!";

// The format check only looks for the words status and message, so plain text containing both
// passes with "S". With "N" a successful reply must also be a JSON object, which "status message
// {" is not. Replies with an error status skip that check: 450 and 503 return their body, and 403
// is replaced by an error object whose errorCode is 404 although the status code stays 403. Of two
// "mensagem" only the first becomes "message"; the one inside the value of "outra" stays.
INSTANTIATE_TEST_SUITE_P(
    Webhooks, RequestJsonCases,
    ::testing::Values(
        RequestCase{"ReplyComesBackWhole",
                    {200, R"({"status":"OK","message":"x"})", {}, false},
                    "U",
                    "S",
                    R"({"status":"OK","message":"x"})",
                    "",
                    200,
                    R"(ALTERAÇÃO|Integração Concluida|0|{"status":"OK","message":"x"})"},
        RequestCase{
            "OnlyTheFirstMensagemIsRenamed",
            {201, R"({"status":"OK","mensagem":"a","outra":"\"mensagem\""})", {}, false},
            "I",
            "S",
            R"({"status":"OK","message":"a","outra":"\"mensagem\""})",
            "",
            201,
            R"(INCLUSÃO|Integração Concluida|0|{"status":"OK","message":"a","outra":"\"mensagem\""})"},
        RequestCase{"WordsInsideOtherTextPassTheFormatCheck",
                    {200, "status: aceito; message: ok", {}, false},
                    "D",
                    "S",
                    "status: aceito; message: ok",
                    "",
                    200,
                    "EXCLUSÃO|Integração Concluida|0|status: aceito; message: ok"},
        RequestCase{
            "Forbidden",
            {403, " ", {}, false},
            "I",
            "N",
            R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})",
            "",
            403,
            R"(INCLUSÃO|Integração Pendente (Cliente)|1|{"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})"},
        RequestCase{
            "MalformedJson",
            {200, "status message {", {}, false},
            "I",
            "N",
            "",
            "Retorno da API não é um objeto JSON: status message {",
            200,
            R"(INCLUSÃO|Integração Pendente (Cliente)|1|{"errorCode":"404","status":"Erro","message":"Retorno da API não é um objeto JSON: status message {"})"},
        RequestCase{"UnknownStatus",
                    {450, "recusado", {}, false},
                    "I",
                    "N",
                    "recusado",
                    "",
                    450,
                    "INCLUSÃO|ERRO DESCONHECIDO|1|recusado"},
        RequestCase{"ServerError",
                    {503, "indisponível", {}, false},
                    "I",
                    "N",
                    "indisponível",
                    "",
                    503,
                    "INCLUSÃO|Integração Pendente (Servidor)|1|indisponível"}));

TEST_F(WebhooksTest, ANonStandardReplyIsKeptInTheLogWithTheFailureAsMessage) {
    // Neither expected word occurs, so the call fails even though the status is 200. The log keeps
    // both sides: json_retorno the reply as received, mensagem_retorno the reason for the failure.
    server.reply(200, R"({"ok":true})");
    TConexao conexao;
    int status = 0;
    EXPECT_THROW(send(conexao, "I", "N", status), EIntegracao);
    EXPECT_EQ(committed("select concat_ws('|', situacao, json_envio, json_retorno, mensagem_retorno = '" +
                        std::string(NonStandard) + "') from vorta_mat.integracao_log"),
              R"(Integração Pendente (Cliente)|{}|{"ok":true}|t)");
}

TEST_F(WebhooksTest, ALetterThatSendsNothingFailsAsNonStandardAndIsLoggedAsAQuery) {
    TConexao conexao;
    int status = 0;
    // No request goes out for "G", so there is no reply text that could pass the format check. The
    // failure is logged all the same, although the server was never contacted.
    EXPECT_THROW(send(conexao, "G", "N", status), EIntegracao);
    EXPECT_EQ(server.count(), 0U);
    EXPECT_EQ(log(), "20|CONSULTA|7|Integração Pendente (Cliente)|1");
}

TEST_F(WebhooksTest, ARefusedConnectionIsLoggedAsRefused) {
    // Nothing listens on this port, so the connection is refused at once. That gets its own
    // wording in the log, unlike a time-out, and the resource is stamped as not integrated.
    committed("update vorta_mat.integracao_api set url = 'http://127.0.0.1:" +
              std::to_string(FakeHttpServer::closedPort()) + "'");
    TConexao conexao;
    int status = 0;
    EXPECT_THROW(send(conexao, "I", "N", status), EIntegracao);
    EXPECT_EQ(log(), "20|INCLUSÃO|7|Conexão Recusada (Servidor não está online)|1");
    EXPECT_EQ(resourceStamp(), "t|Não Houve Integração");
}

TEST_F(WebhooksTest, AnApiWithoutUrlGivesTheErrorObjectAndNoLog) {
    committed("update vorta_mat.integracao_api set url = null");
    TConexao conexao;
    int status = 0;
    // A missing address is answered with an error object and not with an exception, so callers
    // must look at the text. As no exchange was attempted, no log row is written.
    EXPECT_EQ(s(conexao.RequestJson(QStringLiteral("DorvalisWebhooks"), QStringLiteral("I"),
                                    QStringLiteral("x"), QStringLiteral("7"), json::object(), status,
                                    QStringLiteral("I"), QStringLiteral("N"))),
              R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})");
    EXPECT_EQ(server.count(), 0U);
    EXPECT_EQ(log(), "");
}

TEST_F(WebhooksTest, ALaterCallOfTheSameKeyResolvesTheEarlierPendingOne) {
    TConexao conexao;
    int status = 0;
    // The resource and the key "7" are the same for the three calls; that is what links their log
    // rows to each other.
    auto call = [&] { return send(conexao, "I", "S", status); };
    // The replies are used up in this order, one for each call: two failures and then a success.
    server.reply(500, "falhou");
    server.reply(500, "falhou de novo");
    server.reply(200, R"({"status":"OK","message":"ok"})");
    call();
    const std::string first = committed("select max(id_integracao_log) from vorta_mat.integracao_log");
    // Marks the resource after the first call, so that any write by the later calls would
    // overwrite "antes" and be seen.
    committed(
        "update vorta_mat.integracao_recurso set ponteiro_integracao = 'antes', ultima_mensagem = 'antes'");
    call();
    const std::string second = committed("select max(id_integracao_log) from vorta_mat.integracao_log");
    // The second failure resolves the first, stays pending and leaves the resource alone.
    EXPECT_EQ(log(), "20|INCLUSÃO|7|Integração Pendente (Servidor)|0|" + second +
                         "\n20|INCLUSÃO|7|Integração Pendente (Servidor)|1");
    EXPECT_EQ(committed("select ultima_mensagem from vorta_mat.integracao_recurso"), "antes");
    // The success resolves only the row still open. The first row points to the second and the
    // second now to the third, so the history forms a chain. The resource keeps its marker even
    // after this success, whereas a first successful call with nothing pending stamps it, as the
    // publishing test shows.
    call();
    const std::string third = committed("select max(id_integracao_log) from vorta_mat.integracao_log");
    EXPECT_EQ(committed("select concat_ws('|', resolve_integracao, id_resolve_integracao) from"
                        " vorta_mat.integracao_log where id_integracao_log = " +
                        second),
              "0|" + third);
    EXPECT_EQ(committed("select ultima_mensagem from vorta_mat.integracao_recurso"), "antes");
    (void)first;
}

TEST(WebhooksHead, OperationTextsAndHead) {
    // The lower-case "d" is understood as well, and a letter that is not known counts as an update
    // instead of failing. The key " 12 " loses its blanks and becomes a number in the document.
    EXPECT_EQ(s(TConexao::RetornaOperacao(QStringLiteral("I"))), "insert");
    EXPECT_EQ(s(TConexao::RetornaOperacao(QStringLiteral("d"))), "delete");
    EXPECT_EQ(s(TConexao::RetornaOperacao(QStringLiteral("U"))), "update");
    EXPECT_EQ(s(TConexao::RetornaOperacao(QStringLiteral("X"))), "update");
    EXPECT_EQ(
        TConexao::RetornaHeadJson(QStringLiteral("Doc"), QStringLiteral("insert"), QStringLiteral(" 12 "))
            .dump(),
        R"({"documento":"Doc","operacao":"insert","id_integracao":12})");
}

} // namespace

namespace {

// A silent server ends the call after the configured time-out, like any other
// transport failure; a bad setting falls back to the default.
TEST_F(WebhooksTest, ASilentServerTimesOutAndIsLoggedAsAFailure) {
    // Set before the first call, because the connector takes its limits from the settings; 300
    // milliseconds keep the wait on the silent server short.
    qputenv("VORTA_HTTP_TIMEOUT_MS", "300");
    qputenv("VORTA_HTTP_CONNECT_TIMEOUT_MS", "200");
    EXPECT_EQ(runtime::httpSettings().timeoutMs, 300);
    EXPECT_EQ(runtime::httpSettings().connectTimeoutMs, 200);
    server.reply(FakeHttpServer::Reply{200, {}, {}, true});
    TConexao conexao;
    int status = 0;
    EXPECT_THROW(send(conexao, "I", "N", status), EIntegracao);
    EXPECT_EQ(log(), "20|INCLUSÃO|7|Integração Pendente (Cliente)|1") << "logged with 404";
    // The settings are read again on each call, so the unreadable value takes effect at once and
    // gives the default of 30000.
    qputenv("VORTA_HTTP_TIMEOUT_MS", "nada");
    EXPECT_EQ(runtime::httpSettings().timeoutMs, 30000);
    // Environment variables belong to the whole process; left in place, they would change the
    // limits for the tests that run afterwards.
    qunsetenv("VORTA_HTTP_TIMEOUT_MS");
    qunsetenv("VORTA_HTTP_CONNECT_TIMEOUT_MS");
}

} // namespace

namespace {

// The host's session ended before the order was read: that is no failure of
// the service to be told as one; the loss goes on, nothing is sent.
TEST_F(WebhooksTest, ASessionLostBeforeTheOrderIsReadIsNoFailureOfTheService) {
    // The order is complete and stored by another session, so the lost connection is the only
    // thing that can stop the publishing.
    insertOrder(true);
    const fixtures::Connection admin = testDb.connect();
    // Waits up to 30000 milliseconds for the backend to end, so that publish meets a dead session
    // and not one still closing.
    fixtures::exec(admin.get(),
                   "SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(host.get())) + ", 30000)");
    // The exception must pass through unchanged. Turned into a returned message, it would look
    // like a refusal by the service, and the caller would go on working with a session that no
    // longer exists.
    EXPECT_THROW(publish(QStringLiteral("I")), db::ConnectionLost);
    EXPECT_EQ(server.count(), 0U);
    EXPECT_EQ(log(), "");
}

} // namespace
