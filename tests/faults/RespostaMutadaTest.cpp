/*
 * Feeds damaged service replies to three connectors, postal code over SOAP, monitoring and webhook
 * over JSON, and checks that each damaged one ends as a failure. One generator turns a valid body
 * into a list of named variants, and the three fixtures share it. Each test first sends the valid
 * body and asserts success, so a later failure can be put down to the mutation and not to the
 * setup. It then loops over the variants, scripting the local server's replies before each call,
 * because the connector consumes them while the call runs.
 */
#include "connectors/ConnectorsTest.h"
#include "connectors/U_CEP.h"
#include "connectors/U_NicePlanetAPI.h"
#include "connectors/WS_CEP.h"
#include "connectors/Webhooks.API.Conn.h"
#include "platform/soap/Envelope.h"
#include "runtime/Settings.h"
#include "soap/Bindings.h"
#include "soap/Description.h"

#include <cctype>
#include <random>

namespace {

// A reply as it may arrive from a broken peer or a broken network.
struct Mutacao {
    // Says which mutation was made and, for cuts and broken markup, at which byte, so that a
    // failed expectation can be traced to its body.
    std::string nome;
    // Raw bytes that may hold NULs (the UTF-16 and noise variants), so the length must travel with
    // them; a C string would stop at the first NUL.
    std::string corpo;
};

// Mutations of a valid body, reproducible from the seed: cut at several
// points, recoded (Latin-1 or UTF-16 under a UTF-8 declaration), with its
// markup broken, replaced by binary noise, empty, or huge and unterminated.
std::vector<Mutacao> mutacoes(std::string valido, unsigned semente) {
    // Trailing blanks are no part of the document: cutting them breaks nothing.
    while (!valido.empty() && std::isspace(static_cast<unsigned char>(valido.back())))
        valido.pop_back();
    // One generator serves the cuts, then the markup, then the noise, so an extra draw early on
    // changes every later random variant for the same seed.
    std::mt19937 rng(semente);
    std::vector<Mutacao> v;
    // Both ends are included, so a cut keeps from 1 to size - 1 bytes: never nothing, never the
    // whole body. The trimmed body needs at least 2 bytes, because size() - 1 wraps around on an
    // empty one.
    std::uniform_int_distribution<std::size_t> ponto(1, valido.size() - 1);
    for (int i = 0; i < 12; ++i) {
        const std::size_t corte = ponto(rng);
        v.push_back({"cortado em " + std::to_string(corte), valido.substr(0, corte)});
    }
    v.push_back({"sem o último byte", valido.substr(0, valido.size() - 1)});
    const QString texto = QString::fromUtf8(valido);
    // A pure ASCII body has the same bytes in Latin-1 and would still be valid, so it is skipped.
    // With an accent the bytes differ: "ó" is C3 B3 in UTF-8 but the single byte F3 in Latin-1.
    // Keep an accented letter in the sample bodies, or this variant disappears.
    if (texto.toLatin1().toStdString() != valido)
        v.push_back({"latin-1", texto.toLatin1().toStdString()});
    // size() counts 16-bit units, hence the multiplication: 100 units give 200 bytes. They are in
    // the machine's byte order, with no byte order mark.
    const QByteArray utf16(reinterpret_cast<const char*>(texto.utf16()),
                           texto.size() * static_cast<qsizetype>(sizeof(char16_t)));
    v.push_back({"utf-16", utf16.toStdString()});
    std::vector<std::size_t> marcas;
    for (std::size_t i = 0; i < valido.size(); ++i)
        if (valido[i] == '<' || valido[i] == '>' || valido[i] == '{' || valido[i] == '"' || valido[i] == '[')
            marcas.push_back(i);
    // The empty check also protects the remainder below from a division by zero. The same position
    // may be drawn twice, which only repeats a variant.
    for (int i = 0; i < 8 && !marcas.empty(); ++i) {
        std::string quebrado = valido;
        const std::size_t onde = marcas[rng() % marcas.size()];
        quebrado[onde] = ' ';
        v.push_back({"marcação quebrada em " + std::to_string(onde), quebrado});
    }
    std::string ruido(4096, '\0');
    for (char& c : ruido)
        c = static_cast<char>(rng() & 0xFF);
    v.push_back({"ruído", ruido});
    v.push_back({"vazio", ""});
    // Half the body followed by 16 << 20 = 16,777,216 letters, with no closing markup after them.
    v.push_back({"enorme", valido.substr(0, valido.size() / 2) + std::string(16 << 20, 'A')});
    return v;
}

std::string s(const QString& q) {
    return q.toStdString();
}

// The postal-code service over SOAP: every mutated answer is an error, never
// an address, and nothing is stored.
class CepMutadoTest : public ConnectorsTest {
protected:
    void SetUp() override {
        ConnectorsTest::SetUp();
        // A static local is initialised once per process, while SetUp runs for each test, so the
        // bindings are registered a single time, with the namespaces the settings gave at that
        // moment.
        static const bool registrado = [] {
            soapbindings::registerWS_CEP(soap::registry(), soapbindings::Namespaces::fromSettings());
            return true;
        }();
        (void)registrado;
        form = std::make_unique<TF_CEP>(nullptr);
        form->Servidor = QString::fromStdString(server.url());
    }
    void TearDown() override {
        // The form goes before the base fixture takes down what it set up.
        form.reset();
        ConnectorsTest::TearDown();
    }
    // Writes the answer through the registry's own contract and operation, as an array of one
    // address. The lookups are dereferenced unchecked, so the bindings must be registered first,
    // as SetUp does.
    std::string valido() {
        const soap::Interface& cep = *soap::registry().interface(QStringLiteral("IKPWCep"));
        const soap::ContractInfo& info =
            *soap::registry().contract(QStringLiteral("urn:ActionWebService"), QStringLiteral("CepStruct"));
        soap::Object o(info);
        o.set(QStringLiteral("cod_munic"), QStringLiteral("5107602"));
        o.set(QStringLiteral("cep"), QStringLiteral("78700000"));
        o.set(QStringLiteral("endereco"), QStringLiteral("Avenida Central"));
        o.set(QStringLiteral("uf"), QStringLiteral("MT"));
        o.set(QStringLiteral("nome_munic"), QStringLiteral("Rondonópolis"));
        o.set(QStringLiteral("bairro"), QStringLiteral("Centro"));
        soap::Array itens;
        itens.emplace_back(std::move(o));
        return soap::writeResponse(soap::registry(), cep, *cep.operation(QStringLiteral("ConsultaCep")),
                                   itens)
            .toStdString();
    }
    std::unique_ptr<TF_CEP> form;
};

TEST_F(CepMutadoTest, EveryBrokenAnswerIsAnErrorAndStoresNothing) {
    const std::string bom = valido();
    server.reply(200, bom);
    ASSERT_EQ(form->Consulta(QStringLiteral("78700-000")), 0) << "the unbroken answer is an address";
    // Clears whatever the valid answer stored, so that the count of 0 below speaks only of the
    // broken ones.
    onHost("delete from vorta_fin.cep");
    for (const Mutacao& m : mutacoes(bom, 28)) {
        // Without this, an address left by an earlier consultation could be taken for one read
        // from the broken answer.
        form->Dados = {};
        server.reply(200, m.corpo);
        EXPECT_NE(form->Consulta(QStringLiteral("78700-000")), 0) << m.nome;
        EXPECT_TRUE(form->Dados.CEP.isEmpty()) << m.nome << ": " << s(form->Dados.CEP);
        // The table is not emptied between rounds, so one stored row makes the later rounds fail
        // too; the first name reported is the one to look at.
        EXPECT_EQ(onHost("select count(*) from vorta_fin.cep"), "0") << m.nome;
    }
}

// The monitoring service over JSON: a mutated answer to the request's
// consultation is a failure with a message, never a monitoring result.
class MonitoramentoMutadoTest : public ConnectorsTest {
protected:
    void SetUp() override {
        ConnectorsTest::SetUp();
        cadastraApiMonitoramento({{"autenticacao", "auth"},
                                  {"solicitacao_consulta", "solicitacao/consulta"},
                                  {"monitoramento", "monitoramento"}});
        committed("insert into vorta_pec.parametro_ordem_compra_gado (codigo_empresa, niceplanet_id_api)"
                  " values (1, 30)");
        // The rows go in parent first: owner 900, then property 77 of that owner, then order 501
        // naming both. The consultation below asks with this property's "MT-123" and this order's
        // number.
        committed("insert into vorta_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj)"
                  " values (900, 900, 'João Pecuarista', '123.456.789-01')");
        committed("insert into vorta_pec.propriedade_rural values (77, 900, 'Fazenda Boa Vista', 'MT-123', "
                  "'F-1', 'V-1')");
        committed("insert into vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa,"
                  " id_entidade_proprietario, id_propriedade_rural) values (501, 1, 900, 77)");
        api = std::make_unique<tNicePlanetAPI>(DataModule_Library->Database1);
    }
    void TearDown() override {
        api.reset();
        ConnectorsTest::TearDown();
    }
    // One call takes up to three replies, in this order: token, request status, monitoring result.
    TMonitoramento consulta() {
        return api->obterMonitoramento(QStringLiteral("MT-123"), QStringLiteral("U1"), QStringLiteral("501"),
                                       QStringLiteral("55"), false, {}, {}, QStringLiteral("78"));
    }
    std::unique_ptr<tNicePlanetAPI> api;
};

const char* const Token = R"({"X-Token":"tok123","message":"ok"})";
const std::string Solicitacao = R"([{"status":"Concluída","status_solicitacao":"2","parecer":"ok",)"
                                R"("data_conclusao":"2026-12-18 09:00:00"}])";
const std::string Monitoramento =
    R"([{"id":901,"situacao":4,"biomas":"Cerrado e Amazônia","latitude":-15.5,"longitude":"-54.2",)"
    R"("status":"Liberado","data_monitoramento":"18/12/2026 08:00:00"}])";

TEST_F(MonitoramentoMutadoTest, EveryBrokenAnswerIsAFailureWithItsMessage) {
    server.reply(200, Token);
    server.reply(200, Solicitacao);
    server.reply(200, Monitoramento);
    const TMonitoramento bom = consulta();
    ASSERT_EQ(s(bom.smessage), "") << "the unbroken answers are a result";
    ASSERT_EQ(s(bom.monitoramento), "901");
    // The number tells which reply is damaged: 1 the request status, 2 the monitoring result. The
    // token reply is left intact in both rounds.
    for (const auto& [qual, valido] : {std::pair{1, Solicitacao}, std::pair{2, Monitoramento}}) {
        for (const Mutacao& m : mutacoes(valido, 1218)) {
            server.reply(200, Token);
            server.reply(200, qual == 1 ? m.corpo : Solicitacao);
            // When the status reply is the broken one, the call should end there, so no third
            // reply is scripted that the next round could receive by mistake.
            if (qual == 2)
                server.reply(200, m.corpo);
            const TMonitoramento r = consulta();
            EXPECT_NE(s(r.smessage), "") << qual << " " << m.nome;
            // Checked apart from the message, since a result could carry an error text and still
            // hand over the valid answer's id.
            EXPECT_NE(s(r.monitoramento), "901") << qual << " " << m.nome;
        }
    }
}

// The webhook connector over JSON: a mutated answer to a publication fails
// the call, never passes for the service's "OK".
class WebhookMutadoTest : public ConnectorsTest {
protected:
    void SetUp() override {
        ConnectorsTest::SetUp();
        committed("insert into vorta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)"
                  " values (10, 'DorvalisWebhooks', '" +
                  server.url() + "/', 'integrador', 's3cr3t')");
        // Resource 20 hangs on API 10 above, and its path and the API's name must match the
        // arguments envia passes.
        committed("insert into vorta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
                  "nome_recurso, stored_procedure) values (20, 10, 'OrdemCompraAnimais', "
                  "'webhooks/ordemcompraanimais')");
    }
    // Uses a new connection object for each call and drops the status, so the outcome is either
    // the returned text or an exception.
    QString envia() {
        TConexao conexao;
        int status = 0;
        return conexao.RequestJson(QStringLiteral("DorvalisWebhooks"), QStringLiteral("I"),
                                   QStringLiteral("webhooks/ordemcompraanimais"), QStringLiteral("7"),
                                   nlohmann::ordered_json::object(), status, QStringLiteral("I"),
                                   QStringLiteral("N"));
    }
};

TEST_F(WebhookMutadoTest, EveryBrokenAnswerFailsTheCall) {
    const std::string bom = R"({"status":"OK","message":"Recebido às 9h, ordem nº 7"})";
    server.reply(200, bom);
    ASSERT_EQ(s(envia()), "OK") << "the unbroken answer is a success";
    for (const Mutacao& m : mutacoes(bom, 7)) {
        server.reply(200, m.corpo);
        // Passes only for EIntegracao or a type derived from it; a normal return or another
        // exception fails and shows the mutation's name.
        EXPECT_THROW(envia(), EIntegracao) << m.nome;
    }
}

} // namespace
