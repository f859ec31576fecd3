/*
 * Sends JSON to the resources of configured integration APIs and keeps a log of the outcomes in
 * the database. RequestJson reads the API's address and credentials, performs the HTTP call,
 * checks the reply and passes the result to GravaLogIntegracao, which adds a log row and settles
 * older pending rows for the same key. API lookups and log statements run on the object's own
 * connection, while the name lookups in colunaDoRecurso run on the shared one. The constructor
 * copies the login from DataModule_Library, so that module must exist first.
 */
#include "Webhooks.API.Conn.h"

#include "TemposHttp.h"

#include "platform/db/Query.h"
#include "platform/net/Http.h"
#include "runtime/Settings.h"
#include "runtime/U_DataModule_Library.h"
#include "runtime/U_VORTA.h"

#include <QDateTime>
#include <optional>

TConexao* ConexaoWebhooks = nullptr;

const char* const TConexao::Accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
const char* const TConexao::UserAgent = "Mozilla/3.0 (compatible; Indy Library)";

namespace {

using json = nlohmann::ordered_json;

const QString BaseDados = QStringLiteral("Data_base");

std::string utf8(const QString& s) {
    return s.toStdString();
}

// The size is passed along, so a zero byte inside the text does not cut it short.
QString texto(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// How a status code is recorded: situacao goes to the log row, ultimaMensagem to the resource row,
// and pendente to resolve_integracao, where 1 marks a row still waiting to be settled.
struct Situacao {
    const char* situacao;
    const char* ultimaMensagem;
    int pendente;
};

// Codes outside the listed ranges, such as 422 or 0, fall through to the last line and stay
// pending. 10061 is no HTTP status; RequestJson passes it in for a refused connection.
Situacao situacaoDe(int statusCode) {
    if (statusCode >= 200 && statusCode <= 299)
        return {"Integração Concluida", "Integração OK", 0};
    if (statusCode >= 300 && statusCode <= 414)
        return {"Integração Pendente (Cliente)", "Integração com pendências", 1};
    if (statusCode >= 500 && statusCode <= 511)
        return {"Integração Pendente (Servidor)", "Integração com pendências", 1};
    if (statusCode == 10061)
        return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
    return {"ERRO DESCONHECIDO", "Integração com pendências", 1};
}

// The socket error number the log keeps for a refused connection.
bool conexaoRecusada(const QString& mensagem) {
    // The number is expected at a fixed place: in "Socket Error # 10061" the five characters from
    // index 15 are "10061". A shorter or differently worded message simply does not match.
    return mensagem.trimmed().mid(15, 5) == QLatin1String("10061");
}

// A column of the first resource whose other column equals the value
// (ignoring case), under an API whose name contains the API name and which has
// a url; on the shared connection. Both columns are ours, never outside input.
std::optional<QString> colunaDoRecurso(const char* filtro, const char* lida, const QString& valor,
                                       const QString& nomeApi) {
    db::Query q;
    q.setDatabaseName(BaseDados);
    // Column names cannot be bound as parameters, so these two are joined into the statement,
    // while the values from callers are bound below.
    q.sql().add(QStringLiteral("select ir.") + QLatin1String(lida) + QStringLiteral(" as valor"));
    q.sql().add(QStringLiteral("  from vorta_mat.integracao_api ia, vorta_mat.integracao_recurso ir"));
    q.sql().add(QStringLiteral(" where upper(ir.") + QLatin1String(filtro) +
                QStringLiteral(") = upper(CAST(:valor AS varchar))"));
    q.sql().add(QStringLiteral("   and ir.id_integracao_api = ia.id_integracao_api"));
    q.sql().add(QStringLiteral("   and strpos(upper(ia.nome), upper(CAST(:nome_api AS varchar))) > 0"));
    q.sql().add(QStringLiteral("   and ia.url is not null"));
    q.sql().add(QStringLiteral(" order by ir.id_integracao_recurso"));
    q.param(u"valor").setText(valor);
    q.param(u"nome_api").setText(nomeApi);
    q.open();
    // No row is told apart from a value, so that the callers can fall back to the name they were
    // given.
    if (q.eof())
        return std::nullopt;
    return q.field(u"valor").asText();
}

} // namespace

TConexao::TConexao(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("Conexao"));
    DataModuleCreate();
}

TConexao::~TConexao() {
    Conexao.close();
}

// Opens a separate connection with the shared connection's server and login. The afterConnect hook
// has to be in place before open, or the session would start without the role.
void TConexao::DataModuleCreate() {
    const db::NameValueList& shared = DataModule_Library->Database1.params();
    Conexao.params().setValue(QStringLiteral("SERVER NAME"), shared.value(u"SERVER NAME"));
    Conexao.params().setValue(QStringLiteral("USER NAME"), shared.value(u"USER NAME"));
    Conexao.params().setValue(QStringLiteral("PASSWORD"), shared.value(u"PASSWORD"));
    // The application role comes with the login's membership, as on the
    // shared connection; its password never goes into a statement.
    Conexao.afterConnect = [](db::Database& d) { d.command("SET ROLE vorta_user"); };
    Conexao.open();
}

bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) {
    return ExisteRecursoIntegracao(ANomeApi, ANomeRecurso);
}

// Maps a resource name to its stored_procedure value, which RetornaNomeRecurso maps back. Both
// return their input unchanged when no resource matches, so a caller cannot tell a missing entry
// from an equal name.
QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) {
    return colunaDoRecurso("nome_recurso", "stored_procedure", ANomeRecurso, ANomeApi).value_or(ANomeRecurso);
}

QString TConexao::RetornaNomeRecurso(const QString& ANomeApi, const QString& AServico) {
    return colunaDoRecurso("stored_procedure", "nome_recurso", AServico, ANomeApi).value_or(AServico);
}

std::int64_t TConexao::RetornaSequencia(const QString& nome) {
    return ProximoSequencial(nome);
}

// Only the first letter counts, in either case. Whatever is neither D nor I, an empty text
// included, becomes "update".
QString TConexao::RetornaOperacao(const QString& AOperacao) {
    const QString letra = AOperacao.left(1).toUpper();
    if (letra == QLatin1String("D"))
        return QStringLiteral("delete");
    if (letra == QLatin1String("I"))
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

// Judges by the first letter, ignoring case; an empty or unknown text gives Patch. RequestJson
// sends nothing for Patch or Consulta.
TConexao::TipoOperacao TConexao::RetornaTipoOperacao(const QString& letra) {
    const QString l = letra.left(1).toUpper();
    if (l == QLatin1String("I"))
        return TipoOperacao::Inclusao;
    if (l == QLatin1String("U"))
        return TipoOperacao::Alteracao;
    if (l == QLatin1String("G"))
        return TipoOperacao::Consulta;
    if (l == QLatin1String("D"))
        return TipoOperacao::Exclusao;
    return TipoOperacao::Patch;
}

// These labels are stored in the log's identificador column and compared when pending rows are
// looked up. If a label changes, rows written with the old one are no longer found and stay
// pending.
QString TConexao::RotuloOperacao(TipoOperacao tipo) {
    switch (tipo) {
    case TipoOperacao::Inclusao:
        return QStringLiteral("INCLUSÃO");
    case TipoOperacao::Alteracao:
        return QStringLiteral("ALTERAÇÃO");
    case TipoOperacao::Consulta:
        return QStringLiteral("CONSULTA");
    case TipoOperacao::Exclusao:
        return QStringLiteral("EXCLUSÃO");
    case TipoOperacao::Patch:
        break;
    }
    return QStringLiteral("PATCH");
}

json TConexao::RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                               const QString& Aid_integracao) {
    json head = json::object();
    head["documento"] = utf8(ADocumento);
    head["operacao"] = utf8(AOperacao);
    // The key goes as the number it is written as; a text that is no number
    // cannot be one and goes as a string.
    json numero = json::parse(utf8(Aid_integracao.trimmed()), nullptr, false);
    head["id_integracao"] = numero.is_number() ? numero : json(utf8(Aid_integracao));
    return head;
}

// Builds the reply used when the API gave none that can be used. errorCode is "404" whatever the
// cause; the cause itself is in message.
json TConexao::RetornaJsonErro(const QString& mensagem) {
    json erro = json::object();
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = utf8(mensagem);
    return erro;
}

// AOperacao picks the HTTP verb, while AMetodoLog only picks the label in the log. AStatusCode is
// written once a response arrives; without one it keeps the caller's value. An HTTP error status
// returns the body normally, while transport failures and replies that do not pass the checks
// raise EIntegracao.
QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                              const QString& Aid_integracao, const json& AJson, int& AStatusCode,
                              const QString& AMetodoLog, const QString& AJsonRetorno) {
    const QString enviado = texto(AJson.dump());
    const TipoOperacao metodo = RetornaTipoOperacao(AOperacao);
    const TipoOperacao tipoLog = RetornaTipoOperacao(AMetodoLog);
    // Filled only when a reply lacks the expected fields. The handler below then logs that reply
    // itself with the failure as its message, instead of an error object built from the failure.
    std::optional<QString> respostaMantida;
    try {
        db::Query api(Conexao);
        api.sql().add(QStringLiteral("select id_integracao_api, nome, url, trim(usuario) as usuario,"));
        api.sql().add(QStringLiteral("       trim(senha) as senha"));
        api.sql().add(QStringLiteral("  from vorta_mat.integracao_api"));
        api.sql().add(QStringLiteral(" where upper(nome) = :nome"));
        api.sql().add(QStringLiteral(" order by id_integracao_api"));
        api.param(u"nome").setText(ANomeApi.toUpper());
        api.open();
        // An unknown API or one without an address ends here: the error object is returned,
        // nothing is logged and AStatusCode is untouched.
        if (api.eof() || api.field(u"url").isNull())
            return texto(RetornaJsonErro(QStringLiteral("URL API não informado.")).dump());
        QString url = api.field(u"url").asText();
        // The service name is joined with a slash of its own, so one at the end of the stored
        // address is dropped.
        if (url.endsWith(QLatin1Char('/')))
            url.chop(1);

        net::Request request;
        request.url = utf8(url + QLatin1Char('/') + AServico);
        request.headers = {{"Content-Type", "application/json; charset=UTF-8"},
                           {"Content-Encoding", "UTF-8"},
                           {"Accept", Accept},
                           {"User-Agent", UserAgent}};
        request.auth =
            net::BasicAuth{utf8(api.field(u"usuario").asText()), utf8(api.field(u"senha").asText())};
        request.body = AJson.dump();
        // A silent server must not hold the caller (and its locks) forever:
        // a time-out fails like any other transport failure.
        const runtime::HttpSettings http = runtime::httpSettings();
        request.connectTimeoutMs = http.connectTimeoutMs;
        request.timeoutMs = http.timeoutMs;
        switch (metodo) {
        case TipoOperacao::Inclusao:
            request.method = "POST";
            break;
        case TipoOperacao::Alteracao:
            request.method = "PUT";
            break;
        case TipoOperacao::Exclusao:
            request.method = "DELETE";
            break;
        default:
            request.method.clear(); // nothing is sent
        }

        QString resposta;
        // With no method the reply stays empty, and the field check further down turns that into
        // an EIntegracao.
        if (!request.method.empty()) {
            const net::Response response = net::perform(request);
            AStatusCode = static_cast<int>(response.status);
            if (!response.ok()) {
                // The server answered with an error status: its body is the
                // result, and the call is over without a failure.
                const QString corpo = texto(response.body);
                // A 403 with a blank body is replaced by an error object, so the caller gets an
                // explanation; other bodies are returned as received, even empty ones.
                const QString resultado =
                    (AStatusCode == 403 && corpo.trimmed().isEmpty())
                        ? texto(RetornaJsonErro(QStringLiteral("403 : Permissão negada")).dump())
                        : corpo;
                GravaLogIntegracao(AServico, tipoLog, AStatusCode, Aid_integracao, enviado, resultado, {},
                                   ANomeApi, {});
                return resultado;
            }
            // This must come before the conversion, because fromUtf8 replaces bad bytes silently
            // and the damage would go unnoticed into the log.
            if (!RespostaUtf8Valida(response.body))
                throw EIntegracao("Retorno da API com codificação inválida (não é UTF-8).");
            resposta = texto(response.body);
        }

        // Accepts the Portuguese key by renaming its first occurrence. The 10 characters replaced
        // are the eight letters and both quotes, so a longer key such as "mensagem_erro" is not
        // touched.
        const qsizetype mensagem = resposta.indexOf(QLatin1String("\"mensagem\""));
        if (mensagem >= 0)
            resposta.replace(mensagem, 10, QStringLiteral("\"message\""));
        // This is a plain text search, so the words may stand anywhere in the reply, nested or
        // inside values. The top-level keys are looked at only in the "N" case below.
        if (!resposta.contains(QLatin1String("status")) || !resposta.contains(QLatin1String("message"))) {
            respostaMantida = resposta;
            throw EIntegracao(
                "Atenção Json fora do padrão esperado pelo Dorvalis ERP! Campos esperados: status e "
                "message, por favor verifique!");
        }
        // The log is written before the status field is judged. In the "N" case, a 200 reply with
        // status "ERRO" is first logged as concluded, then throws and is logged again by the
        // handler as pending.
        GravaLogIntegracao(AServico, tipoLog, AStatusCode, Aid_integracao, enviado, resposta, {}, ANomeApi,
                           {});

        // Only "N" asks for the status to be judged, which yields "OK" or an exception; other
        // values get the reply text back.
        if (AJsonRetorno != QLatin1String("N"))
            return resposta;
        const json lido = json::parse(utf8(resposta), nullptr, false);
        // Malformed JSON arrives here as a discarded value, so it is refused together with arrays
        // and bare values.
        if (!lido.is_object())
            throw EIntegracao("Retorno da API não é um objeto JSON: " + utf8(resposta));
        if (!lido.contains("status"))
            return resposta;
        const json& status = lido["status"];
        // A status that is not a string is compared in its JSON form: 200 becomes "200" and fails.
        // The comparison is exact, so "ok" fails too.
        const QString valor = texto(status.is_string() ? status.get<std::string>() : status.dump());
        if (valor != QLatin1String("OK")) {
            const auto it = lido.find("message");
            if (it == lido.end())
                throw EIntegracao("Retorno da API com status " + utf8(valor) + " e sem mensagem.");
            throw EIntegracao(it->is_string() ? it->get<std::string>() : it->dump());
        }
        return valor;
    } catch (const std::exception& e) {
        const QString falha = QString::fromUtf8(e.what());
        const auto* transporte = dynamic_cast<const net::Error*>(&e);
        // A refused connection is recognised by the error's kind or by the number in its text,
        // since not every exception caught here is a net::Error.
        const bool recusada = conexaoRecusada(falha) ||
                              (transporte && transporte->kind() == net::Error::Kind::ConnectionRefused);
        const QString resultado = respostaMantida ? *respostaMantida : texto(RetornaJsonErro(falha).dump());
        // The log gets 10061 or 404 here, even if the server answered with another status;
        // AStatusCode keeps what the server sent.
        GravaLogIntegracao(AServico, tipoLog, recusada ? 10061 : 404, Aid_integracao, enviado, resultado, {},
                           ANomeApi, respostaMantida ? falha : QString());
        // Whatever standard exception was caught, database errors included, callers see a single
        // type with the original text.
        throw EIntegracao(e.what());
    }
}

// Adds one log row for a call and makes it the settlement of earlier pending rows with the same
// resource, label and key. A non-empty prefixo becomes part of the label, so it also separates the
// rows that can settle each other.
void TConexao::GravaLogIntegracao(const QString& servico, TipoOperacao tipo, int statusCode,
                                  const QString& chave, const QString& jsonEnviado, const QString& resposta,
                                  const QString& prefixo, const QString& nomeApi, const QString& mensagem) {
    QString rotulo = RotuloOperacao(tipo);
    if (!prefixo.isEmpty())
        rotulo = prefixo + QLatin1Char(' ') + rotulo;
    const Situacao situacao = situacaoDe(statusCode);

    db::Query recurso(Conexao);
    recurso.sql().add(QStringLiteral("select id_integracao_recurso from vorta_mat.integracao_recurso"));
    recurso.sql().add(QStringLiteral(" where upper(nome_recurso) = upper(CAST(:nome_recurso AS varchar))"));
    recurso.sql().add(QStringLiteral("   and strpos(upper(stored_procedure), :servico) > 0"));
    recurso.sql().add(QStringLiteral(" order by id_integracao_recurso"));
    // Services are logged under their resource. If the service has no mapping, its own name is
    // tried as the resource name.
    recurso.param(u"nome_recurso").setText(RetornaNomeRecurso(nomeApi, servico));
    recurso.param(u"servico").setText(servico.toUpper());
    recurso.open();
    // Without a matching resource nothing is logged and no error is raised, so the caller's
    // request goes on as usual.
    if (recurso.eof())
        return;
    const std::int64_t idRecurso = recurso.field(u"id_integracao_recurso").asInteger();
    // The number is drawn before the search for pending rows, because it is both the new row's key
    // and the upper limit of that search.
    const auto novo = RetornaSequencia(QStringLiteral("vorta_mat.sq_integracao_log"));

    db::Query pendentes(Conexao);
    pendentes.sql().add(QStringLiteral("select id_integracao_log from vorta_mat.integracao_log"));
    pendentes.sql().add(QStringLiteral(" where id_integracao_recurso = :recurso"));
    pendentes.sql().add(QStringLiteral("   and id_integracao_log < :novo"));
    pendentes.sql().add(QStringLiteral("   and identificador = :identificador"));
    pendentes.sql().add(QStringLiteral("   and resolve_integracao = 1"));
    pendentes.sql().add(QStringLiteral("   and chave = :chave"));
    pendentes.sql().add(QStringLiteral(" order by id_integracao_log"));
    pendentes.param(u"recurso").setInteger(idRecurso);
    pendentes.param(u"novo").setInteger(novo);
    pendentes.param(u"identificador").setText(rotulo);
    pendentes.param(u"chave").setText(chave);
    pendentes.open();
    // The ids are gathered before anything is written; the list drives the updates below and also
    // decides whether the resource row is marked.
    std::vector<std::int64_t> resolvidos;
    for (pendentes.first(); !pendentes.eof(); pendentes.next())
        resolvidos.push_back(pendentes.field(u"id_integracao_log").asInteger());

    const QDateTime agora = QDateTime::currentDateTime();
    // The new row first: the resolved rows point at it.
    db::Query log(Conexao);
    log.sql().add(QStringLiteral("insert into vorta_mat.integracao_log"));
    log.sql().add(
        QStringLiteral("  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave,"));
    log.sql().add(
        QStringLiteral("   situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)"));
    log.sql().add(QStringLiteral("values (:id, :recurso, :momento, :identificador, :chave,"));
    log.sql().add(QStringLiteral("   :situacao, :json_envio, :json_retorno, :mensagem_retorno, :resolve)"));
    log.param(u"id").setInteger(novo);
    log.param(u"recurso").setInteger(idRecurso);
    log.param(u"momento").setDateTime(agora);
    log.param(u"identificador").setText(rotulo);
    log.param(u"chave").setText(chave);
    log.param(u"situacao").setText(QString::fromUtf8(situacao.situacao));
    log.param(u"json_envio").setText(jsonEnviado);
    log.param(u"json_retorno").setText(resposta);
    // Without a separate failure text, the reply itself is stored as the message too.
    log.param(u"mensagem_retorno").setText(mensagem.isEmpty() ? resposta : mensagem);
    log.param(u"resolve").setInteger(situacao.pendente);
    log.exec();

    // Older rows are settled even when the new one is pending, so the open state moves along. If
    // calls 10 and 11 fail and 12 succeeds, row 10 points at 11, row 11 points at 12, and none is
    // left open.
    for (const std::int64_t id : resolvidos) {
        db::Query resolve(Conexao);
        resolve.sql().add(QStringLiteral("update vorta_mat.integracao_log"));
        resolve.sql().add(QStringLiteral("   set id_resolve_integracao = :novo, resolve_integracao = 0"));
        resolve.sql().add(QStringLiteral(" where id_integracao_log = :id"));
        resolve.param(u"novo").setInteger(novo);
        resolve.param(u"id").setInteger(id);
        resolve.exec();
    }

    // The resource's pointer and last message change only when this call settled no older row; a
    // retry that closes pending rows leaves them as they were.
    if (resolvidos.empty()) {
        db::Query marca(Conexao);
        marca.sql().add(QStringLiteral("update vorta_mat.integracao_recurso"));
        marca.sql().add(
            QStringLiteral("   set ponteiro_integracao = :ponteiro, ultima_mensagem = :mensagem"));
        marca.sql().add(QStringLiteral(" where id_integracao_recurso = :recurso"));
        // The pointer is stored as text, taken from the same moment as the log row's timestamp, so
        // the two agree to the second.
        marca.param(u"ponteiro").setText(agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        marca.param(u"mensagem").setText(QString::fromUtf8(situacao.ultimaMensagem));
        marca.param(u"recurso").setInteger(idRecurso);
        marca.exec();
    }
}
