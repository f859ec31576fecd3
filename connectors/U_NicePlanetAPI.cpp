/*
 * Talks to a cattle-monitoring web service over HTTP and JSON and writes its exchanges to an
 * integration log in the database. An operation first logs in with autenticacao, then calls
 * BuscaRecurso, which points the shared fields FServicoHost and FServicoIdRecurso at one resource,
 * then sends the request and reads the reply. Because those fields are shared, BuscaRecurso has to
 * be repeated before a request to another resource, the login included. A failed request does not
 * raise by itself: Envia leaves its reason in FFalhaTransporte, and the caller must check it
 * before it parses the reply. Inserts and edits of records share one routine driven by a table of
 * operations, while the monitoring request and the look-ups have their own code.
 */
#include "U_NicePlanetAPI.h"

#include "TemposHttp.h"
#include "Webhooks.API.Conn.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/net/Http.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>
#include <nlohmann/json.hpp>

// Set by the constructor of tNicePlanetAPI and null again after its destructor. GravaLog reaches
// the log query through this pointer, so logging needs a living tNicePlanetAPI.
TDMDorvalisAPI* DMDorvalisAPI = nullptr;

namespace {

using json = nlohmann::ordered_json;

// Takes the place of the password and the token in the login texts before they reach the log.
const QString Mascara = QStringLiteral("********");
const QString Sucesso = QStringLiteral("Operação realizada com sucesso!");

std::string utf8(const QString& s) {
    return s.toStdString();
}

// The length is passed on, so a zero byte inside a reply does not end the text early.
QString texto(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The false turns off parse exceptions: malformed text gives a discarded value, which is neither
// object nor array. Callers must therefore test the type before they use the result.
json le(const QString& t) {
    return json::parse(utf8(t), nullptr, false);
}

// A member as text: strings as they are, numbers and booleans in their text
// form; absent or null gives an empty text.
QString membro(const json& obj, const char* nome) {
    // Lets callers pass an element of a list, or an empty json(), without testing it first:
    // whatever is not an object gives an empty text.
    if (!obj.is_object())
        return {};
    const auto it = obj.find(nome);
    if (it == obj.end() || it->is_null())
        return {};
    // A string is taken without its quotes; anything else is dumped, so 12 gives "12", true gives
    // "true", and a nested object gives its JSON text.
    return it->is_string() ? texto(it->get<std::string>()) : texto(it->dump());
}

// The flag counts as set for the boolean true and for the text "true" in any case. A missing
// member, false, or another type such as the number 1 means no error.
bool erro(const json& obj) {
    const auto it = obj.find("error");
    if (it == obj.end())
        return false;
    return (it->is_boolean() && it->get<bool>()) ||
           (it->is_string() &&
            QString::fromStdString(it->get<std::string>()).compare(u"true", Qt::CaseInsensitive) == 0);
}

// Parses a reply that must be an object. The exception carries the first 200 characters of the
// reply, so the message that callers log or return shows what came instead.
json objetoOuFalha(const QString& resposta) {
    json obj = le(resposta);
    if (!obj.is_object())
        throw EIntegracao("Retorno do serviço de monitoramento não é um objeto JSON: " +
                          utf8(resposta.left(200)));
    return obj;
}

// The counterpart for replies that must be a list. An empty list passes, so callers have to test
// for it before they take the first element.
json listaOuFalha(const QString& resposta) {
    json lista = le(resposta);
    if (!lista.is_array())
        throw EIntegracao("Retorno do serviço de monitoramento não é uma lista JSON: " +
                          utf8(resposta.left(200)));
    return lista;
}

// Reads a date in one of five layouts; an empty or unrecognised text gives an invalid QDateTime,
// not an exception.
QDateTime leData(const QString& t) {
    if (t.trimmed().isEmpty())
        return {};
    // The whole text must fit a layout, so "05/03/2024" fails the first, which wants a time, and
    // is read by the second as midnight of that day. A text with more than the layout allows fits
    // none.
    for (const char* formato :
         {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t.trimmed(), QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

// Gives the text for situations "0" to "3" and an empty one for the rest: "2" gives "Alerta", "4"
// gives nothing. Comparing with the number written back refuses other spellings such as "02" or
// "+2", which toInt would accept.
QString descricaoMonitoramento(const QString& s) {
    static const char* const textos[] = {"Em Aberto", "Liberado", "Alerta", "Bloqueado"};
    bool ok = false;
    const int i = s.toInt(&ok);
    return ok && i >= 0 && i <= 3 && s == QString::number(i) ? QString::fromUtf8(textos[i]) : QString();
}

// Works like descricaoMonitoramento, but on the situation of the request and not of the
// monitoring. The two scales differ, so "2" here is "Respondida".
QString descricaoSolicitacao(const QString& s) {
    static const char* const textos[] = {"Em Aberto", "Em Análise", "Respondida", "Dados Insuficientes"};
    bool ok = false;
    const int i = s.toInt(&ok);
    return ok && i >= 0 && i <= 3 && s == QString::number(i) ? QString::fromUtf8(textos[i]) : QString();
}

// The service has not answered the request yet: open ("0", or no situation)
// or under analysis ("1").
bool aguardandoResposta(const QString& situacao) {
    return situacao.isEmpty() || situacao == QLatin1String("0") || situacao == QLatin1String("1");
}

// An empty situation is described as "0": request 57 without a situation gives "Solicitação 57 em
// aberto, aguardando resposta."
QString mensagemAguardando(const QString& idSolicitacao, const QString& situacao) {
    return QStringLiteral("Solicitação ") + idSolicitacao + u' ' +
           descricaoSolicitacao(situacao.isEmpty() ? QStringLiteral("0") : situacao).toLower() +
           QStringLiteral(", aguardando resposta.");
}

// Outer blanks are allowed; an empty text or one such as "12a" throws. Keys pass through here so
// that they can be bound as integers.
std::int64_t numero(const QString& chave) {
    bool ok = false;
    const std::int64_t v = chave.trimmed().toLongLong(&ok);
    if (!ok)
        throw EIntegracao("'" + utf8(chave) + "' não é um valor numérico válido");
    return v;
}

} // namespace

// --- Data module ---------------------------------------------------------------

TDMDorvalisAPI::TDMDorvalisAPI(QObject* owner) : QObject(owner), Q_InsereLog(new db::Query(this)) {
    setObjectName(QStringLiteral("DMDorvalisAPI"));
    Q_InsereLog->setObjectName(QStringLiteral("Q_InsereLog"));
    // The log query uses the database of this fixed name, whereas the other queries here take
    // theirs from FDataBase.
    Q_InsereLog->setDatabaseName(QStringLiteral("data_base"));
    // Arguments are passed by name. GravaLog sets all nine parameters before it runs the
    // statement, so a parameter added here needs a value there too.
    Q_InsereLog->sql().setLines({
        QStringLiteral("CALL vorta_mat_pkg_integracao_log.inserir_log("),
        QStringLiteral("  p_id_integracao_recurso => :p_id_integracao_recurso,"),
        QStringLiteral("  p_identificador => :p_identificador,"),
        QStringLiteral("  p_chave => :p_chave,"),
        QStringLiteral("  p_situacao => :p_situacao,"),
        QStringLiteral("  p_jsonenvio => :p_jsonenvio,"),
        QStringLiteral("  p_jsonretorno => :p_jsonretorno,"),
        QStringLiteral("  p_mensagemretorno => :p_mensagemretorno,"),
        QStringLiteral("  p_resolve_pendencia => :p_resolve_pendencia,"),
        QStringLiteral("  p_id_dorvalisapi_contingencia => :p_id_dorvalisapi_contingencia)"),
    });
}

// --- Frame -----------------------------------------------------------------------

tNicePlanetAPI::tNicePlanetAPI(db::Database& dataBase) : FDataBase(dataBase) {
    DMDorvalisAPI = new TDMDorvalisAPI();
    // Zero loads the default login and host; BuscaRecurso replaces them with those of the API that
    // owns the resource.
    CarregaDadosAPI(0);
    // Finds a resource by name, ignoring case, within the API configured in the purchase
    // parameters or an API that has it as its principal. When the name exists more than once, the
    // order puts the lowest id first, and BuscaRecurso reads only that row.
    SQLBuscaRecurso = QStringLiteral(
        "select ir.id_integracao_recurso, ir.id_integracao_api, ir.nome_recurso, ir.stored_procedure\n"
        "  from vorta_mat.integracao_recurso ir\n"
        "  join vorta_mat.integracao_api ia on ia.id_integracao_api = ir.id_integracao_api\n"
        " where nvl(ia.id_integracao_api_principal, ia.id_integracao_api) =\n"
        "       (select min(p.niceplanet_id_api) from vorta_pec.parametro_ordem_compra_gado p)\n"
        "   and upper(ir.nome_recurso) = upper(CAST(:nome_recurso AS varchar))\n"
        " order by ir.id_integracao_recurso");
    QBuscaRecurso = std::make_unique<db::Query>();
    QBuscaRecurso->setDatabaseName(FDataBase.name());
    QBuscaRecurso->sql().setText(SQLBuscaRecurso);
}

tNicePlanetAPI::~tNicePlanetAPI() {
    // The look-up query belongs to this object; the log query belongs to the data module deleted
    // next.
    QBuscaRecurso.reset();
    delete DMDorvalisAPI;
    DMDorvalisAPI = nullptr;
}

// Loads host and login of one API, or of the one named SMGEO when the id is 0. The filter and the
// order are appended in sequence, so the order clause must stay last.
void tNicePlanetAPI::CarregaDadosAPI(std::int64_t id) {
    db::Query q;
    q.setDatabaseName(FDataBase.name());
    q.sql().add(QStringLiteral("select url as host, usuario, senha, dominio from vorta_mat.integracao_api"));
    if (id == 0) {
        q.sql().add(QStringLiteral(" where nome = 'SMGEO'"));
    } else {
        q.sql().add(QStringLiteral(" where id_integracao_api = :id"));
        q.param(u"id").setInteger(id);
    }
    q.sql().add(QStringLiteral(" order by id_integracao_api"));
    q.open();
    // Without a row the four fields keep the values loaded before.
    if (q.eof())
        return;
    FHost = q.field(u"host").asText();
    FUsuario = q.field(u"usuario").asText();
    FSenha = q.field(u"senha").asText();
    FDominio = q.field(u"dominio").asText();
}

// Points FServicoHost, FServicoIdRecurso and the login fields at the named resource. It either
// returns true or throws, so callers may ignore the result. The log calls take their resource id
// from the field set here.
bool tNicePlanetAPI::BuscaRecurso(const QString& nome) {
    QBuscaRecurso->close();
    QBuscaRecurso->param(u"nome_recurso").setText(nome);
    QBuscaRecurso->open();
    if (QBuscaRecurso->eof()) {
        QBuscaRecurso->close();
        // Never go on to the address looked up before.
        throw EIntegracao("Recurso " + utf8(nome) +
                          " não parametrizado na DorvalisAPI! Por farvor verifique");
    }
    // The row is copied out before the query is closed, because the values are needed after that.
    const std::int64_t api = QBuscaRecurso->field(u"ID_INTEGRACAO_API").asInteger();
    const std::int64_t recurso = QBuscaRecurso->field(u"ID_INTEGRACAO_RECURSO").asInteger();
    const QString caminho = QBuscaRecurso->field(u"STORED_PROCEDURE").asText();
    QBuscaRecurso->close();
    // Must come before the address is put together, since it loads the FHost of the API that owns
    // this resource.
    CarregaDadosAPI(api);
    FServicoIdRecurso = recurso;
    // Host and path are joined as they are stored, with no slash added between them.
    FServicoHost = FHost + caminho;
    return true;
}

// Sends a request and returns the reply body. Failures of the request do not raise: the reason
// goes into FFalhaTransporte, to be picked up by VerificaTransporte, by LogaFalhaTransporte or,
// for the login, by autenticacao.
QString tNicePlanetAPI::Envia(net::Request& request) {
    // Cleared for each request, so that an earlier failure is not taken for one of this request.
    FFalhaTransporte.clear();
    const TemposHttp tempos = LeTemposHttp();
    request.connectTimeoutMs = tempos.conexaoMs;
    request.timeoutMs = tempos.totalMs;
    try {
        const net::Response response = net::perform(request);
        // Decoding would silently replace broken bytes, so a successful reply that is not valid
        // UTF-8 is turned into a failure and its body dropped.
        if (response.ok() && !RespostaUtf8Valida(response.body)) {
            FFalhaTransporte =
                QStringLiteral("Resposta com codificação inválida (não é UTF-8) em ") + texto(request.url);
            return {};
        }
        if (response.ok())
            return texto(response.body);
        // Address and body are filled in by one call with two arguments. In separate calls, a "%2"
        // inside a percent-encoded address could be taken for a placeholder.
        FFalhaTransporte = QStringLiteral("HTTP %1 em %2: %3")
                               .arg(response.status)
                               .arg(texto(request.url), texto(response.body).left(2000));
        // An HTTP error returns its full body beside the failure, so the log can keep what the
        // service said; only the copy in the message is cut at 2000 characters.
        return texto(response.body);
    } catch (const net::Error& e) {
        QString tipo;
        switch (e.kind()) {
        case net::Error::Kind::Timeout:
            // The limits are kept in milliseconds and shown in seconds; dividing as double keeps
            // the fraction, so 1500 is shown as 1.5.
            tipo = QStringLiteral("Tempo limite excedido (conexão %1 s, total %2 s)")
                       .arg(static_cast<double>(tempos.conexaoMs) / 1000)
                       .arg(static_cast<double>(tempos.totalMs) / 1000);
            break;
        case net::Error::Kind::ConnectionRefused:
            tipo = QStringLiteral("Conexão recusada");
            break;
        case net::Error::Kind::Tls:
            tipo = QStringLiteral("Falha na conexão segura (TLS)");
            break;
        default:
            tipo = QStringLiteral("Falha de comunicação");
            break;
        }
        FFalhaTransporte = tipo + QStringLiteral(" em ") + texto(request.url) + QStringLiteral(": ") +
                           QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        // Other exceptions are reported the same way, so callers have a single place to look for
        // the reason.
        FFalhaTransporte = QString::fromUtf8(e.what());
    }
    return {};
}

// Does nothing when the last request went through. Otherwise it writes the log row and then
// throws. It serves the look-ups, which have no handler of their own that would log the failure.
void tNicePlanetAPI::LogaFalhaTransporte(const QString& chave, const QString& identificador,
                                         TResultado& log) {
    if (FFalhaTransporte.isEmpty())
        return;
    const QString falha = FFalhaTransporte;
    log.situacaoIntegracao = QStringLiteral("Falha na Execução");
    log.mensagemRetorno = falha;
    // A body that came with an HTTP error is kept; only when there is none does the log get the
    // failure as a small JSON object.
    if (log.jsonRetorno.isEmpty())
        log.jsonRetorno = JsonErro(falha);
    GravaLog(chave, identificador, log, FServicoIdRecurso);
    throw EIntegracao(utf8(falha));
}

// Throws without logging, because its callers, obterMonitoramento and executa, catch the exception
// and write the log row at their end.
void tNicePlanetAPI::VerificaTransporte() const {
    if (!FFalhaTransporte.isEmpty())
        throw EIntegracao(utf8(FFalhaTransporte));
}

// Sends JSON to an address. The token header is left out when the token is empty, which is how the
// login is sent. The body is ignored for GET.
QString tNicePlanetAPI::RequisicaoJson(const QString& endereco, const QString& body, const QString& token,
                                       tMetodo metodo) {
    net::Request request;
    request.url = utf8(endereco);
    request.headers = {{"Content-Type", "application/json"}};
    if (!token.isEmpty())
        request.headers.emplace_back("X-Token", utf8(token));
    switch (metodo) {
    case tMetodo::POST:
        request.method = "POST";
        request.body = utf8(body);
        break;
    case tMetodo::PUT:
        request.method = "PUT";
        request.body = utf8(body);
        break;
    case tMetodo::GET:
        request.method = "GET";
        break;
    }
    return Envia(request);
}

// Turns the members of a JSON object into form fields and can attach a local file. Like Envia, it
// reports problems through FFalhaTransporte and an empty result.
QString tNicePlanetAPI::RequisicaoMultipart(const QString& endereco, const QString& body,
                                            const QString& token, tMetodo metodo, const QString& arquivo) {
    // Needed here as well as in Envia, because this method can return before Envia is reached.
    FFalhaTransporte.clear();
    net::Request request;
    request.url = utf8(endereco);
    if (!token.isEmpty())
        request.headers.emplace_back("X-Token", utf8(token));
    if (metodo == tMetodo::GET) {
        request.method = "GET";
        return Envia(request);
    }
    const json obj = body.isEmpty() ? json() : le(body);
    // An empty body, malformed JSON and a list or plain value all end here, before anything is
    // sent.
    if (!obj.is_object()) {
        FFalhaTransporte = QStringLiteral("JSON de Envio está vazio.");
        return {};
    }
    // The form goes out as POST for whatever method other than GET was passed.
    request.method = "POST";
    // A "file" member is outside input: it never names a local file.
    for (const auto& [nome, valor] : obj.items()) {
        if (QString::fromStdString(nome).compare(u"file", Qt::CaseInsensitive) == 0)
            continue;
        // Strings go in without quotes, other values in their JSON form, so a number 12 becomes
        // the field text "12".
        request.form.push_back({nome, valor.is_string() ? valor.get<std::string>() : valor.dump(), "", ""});
    }
    if (!arquivo.isEmpty()) {
        const QFileInfo info(arquivo);
        // Tested before sending, so a missing, unreadable or non-file path gives a clear message
        // and no request.
        if (!info.isFile() || !info.isReadable()) {
            FFalhaTransporte = QStringLiteral("Arquivo não pode ser anexado: ") + arquivo;
            return {};
        }
        // The path is given in the system's local encoding, unlike the field texts, which are
        // UTF-8.
        const std::string caminho = arquivo.toLocal8Bit().toStdString();
        request.form.push_back({"file", "", caminho, net::mediaTypeOf(caminho)});
    }
    return Envia(request);
}

// Writes one log row through the single shared query. Every parameter is set on each call, so
// nothing is left over from the row before.
void tNicePlanetAPI::GravaLog(const QString& chave, const QString& identificador, const TResultado& resultado,
                              std::int64_t idRecurso) {
    db::Query& q = *DMDorvalisAPI->Q_InsereLog;
    q.param(u"p_id_integracao_recurso").setInteger(idRecurso);
    q.param(u"p_identificador").setText(identificador);
    q.param(u"p_chave").setText(chave);
    q.param(u"p_situacao").setText(resultado.situacaoIntegracao);
    q.param(u"p_jsonenvio").setText(resultado.jsonEnvio);
    q.param(u"p_jsonretorno").setText(resultado.jsonRetorno);
    q.param(u"p_mensagemretorno").setText(resultado.mensagemRetorno);
    q.param(u"p_resolve_pendencia").setInteger(0);
    q.param(u"p_id_dorvalisapi_contingencia").setInteger(0);
    q.exec();
}

// Built with the JSON library and not by joining texts, so quotes and line breaks in the message
// are escaped and the result stays valid JSON.
QString tNicePlanetAPI::JsonErro(const QString& t) {
    json erro = json::object();
    erro["Erro"] = utf8(t);
    return texto(erro.dump());
}

// Drops what follows the last closing brace: {"a":1} ok becomes {"a":1}. Without a brace the
// result is empty, which executa then treats as having no reply.
QString tNicePlanetAPI::CopiaAteUltimaChave(const QString& t) {
    const qsizetype fim = t.lastIndexOf(QLatin1Char('}'));
    return fim < 0 ? QString() : t.left(fim + 1);
}

// Rearranges by fixed positions: "2024-03-05 14:20:00" gives "05/03/2024 14:20:00", the first
// layout leData tries. A date without time gives "05/03/2024", and what follows the seconds is cut
// off.
QString tNicePlanetAPI::FormataDataAPI(const QString& t) {
    if (t.trimmed().isEmpty())
        return {};
    return t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.mid(0, 4) + t.mid(10, 9);
}

// Logs in and writes the log row itself. A refused login is no exception: the token comes back
// empty and smessage holds the reason, so callers must test the token. Errors such as a missing
// resource are thrown with a prefix that names the login.
TAutenticacao tNicePlanetAPI::autenticacao(const QString& chave, const QString& prefixo) {
    try {
        // Must run before the request is built, since it also loads the user, password and domain
        // used below.
        BuscaRecurso(QStringLiteral("autenticacao"));
        json pedido = json::object();
        pedido["email"] = utf8(FUsuario);
        pedido["senha"] = utf8(FSenha);
        pedido["dominio"] = utf8(FDominio);
        const QString resposta = RequisicaoJson(FServicoHost, texto(pedido.dump()), {}, tMetodo::POST);
        // Overwritten right after sending, so the copy kept in jsonEnviado and in the log has the
        // mask and not the password.
        pedido["senha"] = utf8(Mascara);

        TAutenticacao a;
        TResultado log;
        a.jsonEnviado = texto(pedido.dump());
        const json obj = le(resposta);
        const QString token = membro(obj, "X-Token");
        // The real token is masked wherever it occurs in the logged reply. The empty case is kept
        // apart because replacing an empty text would insert the mask between all characters.
        a.jsonRetorno = token.isEmpty() ? resposta : QString(resposta).replace(token, Mascara);
        if (!token.isEmpty()) {
            a.status = QStringLiteral("Autenticado");
            a.token = token;
            log.situacaoIntegracao = QStringLiteral("Executada");
        } else {
            // The most specific reason wins: first the transport failure, then the service's own
            // message, and last the note that the reply was no object.
            a.smessage = !FFalhaTransporte.isEmpty() ? FFalhaTransporte
                         : obj.is_object()           ? membro(obj, "message")
                                           : QStringLiteral("Retorno da autenticação não é um objeto JSON.");
            log.situacaoIntegracao = QStringLiteral("Falha na Execução");
            log.mensagemRetorno = a.smessage;
        }
        log.jsonEnvio = a.jsonEnviado;
        log.jsonRetorno = a.jsonRetorno;
        // For prefix OC and key 123 the row gets the key "OC 123" and the identifier "OC - 123".
        GravaLog(prefixo + QLatin1Char(' ') + chave, prefixo + QStringLiteral(" - ") + chave, log,
                 FServicoIdRecurso);
        return a;
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of the service
    } catch (const std::exception& e) {
        throw EIntegracao(std::string("Autenticação SMGEO - ") + e.what());
    }
}

// --- Monitoring request -----------------------------------------------------------

TPecuarista tNicePlanetAPI::listarPecuaristaOffline(const QString& id_ordem_compra_gado,
                                                    const QString& id_propriedade_rural) {
    // Both keys are converted before the query is built, so a key that is not numeric throws
    // without touching the database.
    const std::int64_t ordem = numero(id_ordem_compra_gado);
    const std::int64_t propriedade = numero(id_propriedade_rural);
    db::Query q;
    q.setDatabaseName(FDataBase.name());
    q.sql().add(QStringLiteral("select x.id_integracao from ("));
    // The rank column settles which owner wins: rank 1 is the owner named in the purchase order,
    // rank 2 the owner of the rural property. Only the first row is read, so rank 2 counts only
    // when rank 1 gives nothing; ties go to the lowest id_pecuarista.
    q.sql().add(QStringLiteral("  select p.id_integracao, 1 as ordem, p.id_pecuarista"));
    q.sql().add(QStringLiteral("    from vorta_pec.pecuarista p"));
    q.sql().add(QStringLiteral(
        "    join vorta_pec.ordem_compra_gado oc on oc.id_entidade_proprietario = p.id_entidade"));
    q.sql().add(QStringLiteral("   where oc.id_ordem_compra_gado = :ordem and p.id_integracao is not null"));
    q.sql().add(QStringLiteral("  union all"));
    q.sql().add(QStringLiteral("  select p.id_integracao, 2 as ordem, p.id_pecuarista"));
    q.sql().add(QStringLiteral("    from vorta_pec.pecuarista p"));
    q.sql().add(QStringLiteral("    join vorta_pec.propriedade_rural pr on pr.id_entidade = p.id_entidade"));
    q.sql().add(
        QStringLiteral("   where pr.id_propriedade_rural = :propriedade and p.id_integracao is not null"));
    q.sql().add(QStringLiteral(") x order by x.ordem, x.id_pecuarista"));
    q.param(u"ordem").setInteger(ordem);
    q.param(u"propriedade").setInteger(propriedade);
    q.open();
    TPecuarista r;
    // Not finding anyone is reported in status with an empty id; callers have to test the id.
    if (q.eof())
        r.status = QStringLiteral("Pecuarista não encontrado para este domínio!");
    else
        r.idPecuarista = q.field(u"id_integracao").asText();
    return r;
}

TPropriedade tNicePlanetAPI::listarPropriedadeOffline(const QString& id_ordem_compra_gado,
                                                      const QString& id_propriedade_rural) {
    const std::int64_t ordem = numero(id_ordem_compra_gado);
    const std::int64_t propriedade = numero(id_propriedade_rural);
    db::Query q;
    q.setDatabaseName(FDataBase.name());
    q.sql().add(QStringLiteral("select x.codigo_fazenda_integracao, x.id_integracao_vinculo from ("));
    // Same ranking as for the owner: the property of the order comes first, the property passed in
    // second. Rows without an integration code are left out, so an order whose property lacks one
    // falls through to the second part.
    q.sql().add(
        QStringLiteral("  select pr.codigo_fazenda_integracao, pr.id_integracao_vinculo, 1 as ordem"));
    q.sql().add(QStringLiteral("    from vorta_pec.propriedade_rural pr"));
    q.sql().add(QStringLiteral(
        "    join vorta_pec.ordem_compra_gado oc on oc.id_propriedade_rural = pr.id_propriedade_rural"));
    q.sql().add(QStringLiteral(
        "   where oc.id_ordem_compra_gado = :ordem and pr.codigo_fazenda_integracao is not null"));
    q.sql().add(QStringLiteral("  union all"));
    q.sql().add(
        QStringLiteral("  select pr.codigo_fazenda_integracao, pr.id_integracao_vinculo, 2 as ordem"));
    q.sql().add(QStringLiteral("    from vorta_pec.propriedade_rural pr"));
    q.sql().add(QStringLiteral("   where pr.id_propriedade_rural = :propriedade"));
    q.sql().add(QStringLiteral("     and pr.codigo_fazenda_integracao is not null"));
    q.sql().add(QStringLiteral(") x order by x.ordem"));
    q.param(u"ordem").setInteger(ordem);
    q.param(u"propriedade").setInteger(propriedade);
    q.open();
    TPropriedade r;
    if (q.eof()) {
        r.status = QStringLiteral("Propriedade Rural não encontrado para este domínio!");
    } else {
        r.idPropriedade = q.field(u"codigo_fazenda_integracao").asText();
        r.idVinculo = q.field(u"id_integracao_vinculo").asText();
    }
    // Looked up even when no property was found; its own outcome is in the nested result.
    r.pecuarista = listarPecuaristaOffline(id_ordem_compra_gado, id_propriedade_rural);
    return r;
}

// With an empty idSolicitacao it opens a new monitoring request, otherwise it consults an existing
// one. Failures are turned into fields of the result and a log row, with a lost database session
// as the exception that is passed on from the handler.
TMonitoramento tNicePlanetAPI::obterMonitoramento(const QString& car, const QString& unidade_origem,
                                                  const QString& id_ordem_compra_gado,
                                                  const QString& idSolicitacao, bool exibirMensagem,
                                                  const QString& prioridade, const QString& observacao,
                                                  const QString& id_propriedade_rural) {
    TMonitoramento r;
    const bool novo = idSolicitacao.isEmpty();
    TResultado log;
    // What a consult of a request not yet answered says instead of success.
    QString aguardando;
    try {
        // The CAR is required but not sent to the service; here it is only tested and named in
        // messages.
        if (car.isEmpty())
            throw EIntegracao("Monitoramento Propriedade Rural - CAR não Informado");
        const TAutenticacao auth = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
        if (auth.token.isEmpty()) {
            // The log row should show the exchange that failed, so the masked texts of the login
            // are taken over before throwing.
            log.jsonEnvio = auth.jsonEnviado;
            log.jsonRetorno = auth.jsonRetorno;
            throw EIntegracao(utf8(auth.smessage));
        }
        if (novo) {
            const TPropriedade propriedade =
                listarPropriedadeOffline(id_ordem_compra_gado, id_propriedade_rural);
            if (propriedade.idPropriedade.isEmpty())
                throw EIntegracao(utf8(propriedade.status));
            // The property is known but its owner has no integration id, and the service needs
            // both ids for a new request.
            if (propriedade.pecuarista.idPecuarista.isEmpty())
                throw EIntegracao("Vínculo não localizado para a propriedade CAR " + utf8(car));
            // The login left the shared fields on its own resource, so the address has to be
            // looked up again before sending.
            BuscaRecurso(QStringLiteral("solicitacao"));
            json pedido = json::object();
            pedido["pecuarista"] = utf8(propriedade.pecuarista.idPecuarista);
            pedido["propriedade"] = utf8(propriedade.idPropriedade);
            pedido["unidade_origem"] = utf8(unidade_origem);
            pedido["prioridade"] = utf8(prioridade);
            pedido["observacoes"] = utf8(observacao);
            // Stored before sending, so that the log row has the request even when sending fails.
            log.jsonEnvio = texto(pedido.dump());
            log.jsonRetorno = RequisicaoJson(FServicoHost, log.jsonEnvio, auth.token, tMetodo::POST);
            // Must come before the parse: an empty body after a timeout would otherwise be
            // reported as bad JSON and hide the real cause.
            VerificaTransporte();
            const json resposta = objetoOuFalha(log.jsonRetorno);
            if (erro(resposta)) {
                r.smessage = membro(resposta, "message");
                throw EIntegracao(utf8(r.smessage));
            }
            r.status_solicitacao = membro(resposta, "status_solicitacao");
            r.idSolicitacao = membro(resposta, "insert_id");
            // The service's year-first date is rearranged and then parsed; a missing one ends as
            // an invalid date.
            r.data_solicitacao = leData(FormataDataAPI(membro(resposta, "data_solicitacao")));
            r.data_conclusao = leData(FormataDataAPI(membro(resposta, "data_conclusao")));
            r.status_servico = membro(resposta, "status");
        } else {
            // Encoded once and used for both GET requests below, which append it to the address of
            // their resource.
            const std::string segmento = "/" + net::percentEncode(utf8(idSolicitacao));
            const QString pedido = QStringLiteral("idSolicitacao: ") + idSolicitacao;
            BuscaRecurso(QStringLiteral("solicitacao_consulta"));
            log.jsonEnvio = pedido;
            log.jsonRetorno = RequisicaoJson(FServicoHost + texto(segmento), {}, auth.token, tMetodo::GET);
            VerificaTransporte();
            const json situacao = listaOuFalha(log.jsonRetorno);
            // An empty list is a valid reply and means that the service does not know this
            // request.
            if (situacao.empty())
                throw EIntegracao("Solicitação " + utf8(idSolicitacao) + " não localizada!");
            r.status_servico = membro(situacao[0], "status");
            r.status_solicitacao = membro(situacao[0], "status_solicitacao");
            r.parecer = membro(situacao[0], "parecer");
            r.data_conclusao = leData(FormataDataAPI(membro(situacao[0], "data_conclusao")));
            r.idSolicitacao = idSolicitacao;
            // The consult gets a log row of its own, because log is reused for the monitoring
            // reply below. It has to be written before the next BuscaRecurso, which changes
            // FServicoIdRecurso.
            if (FServicoIdRecurso != 0) {
                TResultado passo;
                passo.jsonEnvio = pedido;
                passo.jsonRetorno = log.jsonRetorno;
                passo.situacaoIntegracao = QStringLiteral("Executada");
                passo.mensagemRetorno = Sucesso;
                GravaLog(pedido, QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado, passo,
                         FServicoIdRecurso);
            }
            BuscaRecurso(QStringLiteral("monitoramento"));
            log.jsonRetorno = RequisicaoJson(FServicoHost + texto(segmento), {}, auth.token, tMetodo::GET);
            VerificaTransporte();
            const json lista = listaOuFalha(log.jsonRetorno);
            if (lista.empty()) {
                r.status_monitoramento = QStringLiteral("0");
                // Situation "3" with an opinion text reports that text as the failure. With an
                // empty list, "2", or "3" without a text, ends in the general message further
                // down, while "0", "1" or no situation counts as waiting.
                if (r.status_solicitacao == QLatin1String("3") && !r.parecer.isEmpty())
                    throw EIntegracao(utf8(r.parecer));
                // A request still open or under analysis has no monitoring
                // yet: that is its answer, not a failure.
                if (!aguardandoResposta(r.status_solicitacao))
                    throw EIntegracao("Monitoramento não localizado!");
                aguardando = mensagemAguardando(idSolicitacao, r.status_solicitacao);
            } else {
                // Only the first record is used. Its opinion replaces the one read from the
                // request, even when it is empty.
                const json& m = lista[0];
                r.parecer = membro(m, "parecer");
                r.status_monitoramento = membro(m, "situacao");
                r.monitoramento = membro(m, "id");
                r.bioma = membro(m, "biomas");
                r.latitude = membro(m, "latitude");
                r.longitude = membro(m, "longitude");
                r.coordenadas_alteradas = membro(m, "coordenadas_alteradas");
                r.tipo_monitoramento = membro(m, "tipo_monitoramento");
                // The dates of the monitoring record go straight to leData, without the
                // rearranging that the request's dates get.
                r.data_monitoramento = leData(membro(m, "data_monitoramento"));
                r.analista = membro(m, "analista");
                r.anotacoes = membro(m, "anotacoes");
                r.status = membro(m, "status");
                r.latitudeDecimal = membro(m, "latitudeDecimal");
                r.longitudeDecimal = membro(m, "longitudeDecimal");
                r.id_smba = membro(m, "id_smba");
                r.nao_teve_comercializacao = membro(m, "nao_teve_comercializacao");
                r.data_cadastro_partida = leData(membro(m, "data_cadastro_partida"));
                r.user_alteracao_partida = membro(m, "user_alteracao_partida");
                r.blockChainHash = membro(m, "blockChainHash");
                r.analise_cartografica_complemento = membro(m, "analise_cartografica_complemento");
                r.analise_cartografica_parecer = membro(m, "analise_cartografica_parecer");
                // The parser has already resolved JSON escapes; this removes backslashes that are
                // still part of the text.
                r.pdf = membro(m, "PDF").remove(QLatin1Char('\\'));
                r.status_monitoramento_descricao = descricaoMonitoramento(r.status_monitoramento);
            }
        }
        // No situation is treated as open, so the description below becomes "Em Aberto" and not an
        // empty text.
        if (r.status_solicitacao.isEmpty())
            r.status_solicitacao = QStringLiteral("0");
        r.status_solicitacao_descricao = descricaoSolicitacao(r.status_solicitacao);
        log.situacaoIntegracao = QStringLiteral("Executada");
        log.mensagemRetorno = aguardando.isEmpty() ? Sucesso : aguardando;
        // Stays empty on full success, so a text here means either waiting or, from the handler
        // below, a failure.
        r.smessage = aguardando;
        if (exibirMensagem)
            ui::messageDlg(log.mensagemRetorno, ui::MsgType::Information, ui::Ok);
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of the service
    } catch (const std::exception& e) {
        const QString mensagem = QString::fromUtf8(e.what());
        // The same message goes into the service status, smessage and the log. Fields read before
        // the failure keep their values.
        r.status_servico = mensagem;
        r.status_monitoramento = QStringLiteral("0");
        r.smessage = mensagem;
        // A new request that failed is marked "3"; a consulted one keeps the situation the service
        // gave, if it was read.
        if (novo)
            r.status_solicitacao = QStringLiteral("3");
        log.situacaoIntegracao = QStringLiteral("Falha");
        log.mensagemRetorno = mensagem;
        if (exibirMensagem)
            ui::messageDlg(mensagem, ui::MsgType::Warning, ui::Ok);
    }
    // Success and failure both come here, so the final row is written in one place.
    // FServicoIdRecurso names the resource looked up last, which tells at which step a failure
    // happened.
    if (FServicoIdRecurso != 0) {
        // A new request that obtained an id is keyed by it.
        const QString id = novo ? r.idSolicitacao : idSolicitacao;
        // A new request that failed before getting an id is logged as "OC 123"; one that got id 57
        // is logged as "idSolicitacao: 57", the same key a later consult uses.
        const QString chave = id.isEmpty() ? QStringLiteral("OC ") + id_ordem_compra_gado
                                           : QStringLiteral("idSolicitacao: ") + id;
        GravaLog(chave, QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado, log,
                 FServicoIdRecurso);
    }
    return r;
}

// --- Record operations -------------------------------------------------------------

struct OperacaoRegistro {
    // Says where the result is in the reply. Dados reads the first entry of "dados" and falls back
    // on "insert_id"; InsertId reads just the latter; Arquivo also reads the file's address;
    // Alteracao reads no id and hands back the caller's.
    enum class Leitura { Dados, InsertId, Arquivo, Alteracao };
    const char* prefixo;       // of the authentication and of the log key
    const char* identificador; // of the log row
    const char* recurso;
    tMetodo metodo;
    // Selects RequisicaoMultipart, the only route on which a local file path is used.
    bool multipart;
    bool cortaAposChave; // the reply may carry text after its last "}"
    Leitura leitura;
};

namespace {

using Leitura = OperacaoRegistro::Leitura;

// clang-format off
const OperacaoRegistro InserirPecuarista{"PEC", "Pecuarista - ", "pecuarista_novo", tMetodo::POST, false, false, Leitura::Dados};
const OperacaoRegistro InserirPropriedade{"PRO", "Propriedade - ", "propriedade_nova", tMetodo::POST, false, false, Leitura::Dados};
const OperacaoRegistro InserirVinculo{"VCL", "Vinculo - ", "vinculo_novo", tMetodo::POST, false, false, Leitura::Dados};
// For the GTA and the NFe, the reply is cut after its last brace before it is parsed; the NFe edit
// further down does the same.
const OperacaoRegistro InserirGTA{"GTA", "GTA - ", "gta_nova", tMetodo::POST, false, true, Leitura::InsertId};
const OperacaoRegistro InserirNFe{"NFe", "NFe - ", "nfe_nova", tMetodo::POST, false, true, Leitura::InsertId};
// The two file uploads are the only multipart operations. Editing a file record sends plain JSON.
const OperacaoRegistro InserirArquivoPecuarista{"APC", "Arquivo Pecuarista - ", "pecuarista_files_novo", tMetodo::POST, true, false, Leitura::Arquivo};
const OperacaoRegistro InserirArquivoPropriedade{"APR", "Arquivo Propriedade - ", "propriedade_files_novo", tMetodo::POST, true, false, Leitura::Arquivo};
// Edits use PUT and share prefix and identifier with their insert, so both appear under the same
// log key; only the identifier for property files differs.
const OperacaoRegistro AlterarPecuarista{"PEC", "Pecuarista - ", "pecuarista_editar", tMetodo::PUT, false, false, Leitura::Alteracao};
const OperacaoRegistro AlterarPropriedade{"PRO", "Propriedade - ", "propriedade_editar", tMetodo::PUT, false, false, Leitura::Alteracao};
const OperacaoRegistro AlterarVinculo{"VCL", "Vinculo - ", "vinculo_editar", tMetodo::PUT, false, false, Leitura::Alteracao};
const OperacaoRegistro AlterarNFe{"NFe", "NFe - ", "nfe_editar", tMetodo::PUT, false, true, Leitura::Alteracao};
const OperacaoRegistro AlterarArquivoPecuarista{"APC", "Arquivo Pecuarista - ", "pecuarista_files_editar", tMetodo::PUT, false, false, Leitura::Alteracao};
const OperacaoRegistro AlterarArquivoPropriedade{"APR", "Arquivo Proprietario - ", "propriedade_files_editar", tMetodo::PUT, false, false, Leitura::Alteracao};
// clang-format on

} // namespace

// Runs one operation from the table: login, resource look-up, request, reading of the reply, log
// row. Errors of these steps come back as the status of the result with an empty id, while a lost
// database session is passed on.
tNicePlanetAPI::Registro tNicePlanetAPI::executa(const OperacaoRegistro& op, const QString& id,
                                                 const QString& jsonEnvio, QString& jsonRetorno,
                                                 const QString& arquivo) {
    Registro r;
    TResultado log;
    log.jsonEnvio = jsonEnvio;
    QString resposta;
    // Tells whether resposta holds something the service really sent. If not, the failure path
    // fills it with a JSON error, so that the caller and the log do not get an empty text.
    bool temResposta = false;
    try {
        if (jsonEnvio.isEmpty())
            throw EIntegracao("JSON de Envio está vazio.");
        const QString prefixo = QString::fromLatin1(op.prefixo);
        const TAutenticacao auth = autenticacao(id, prefixo);
        if (auth.token.isEmpty()) {
            // The exchange that failed was the login, so its masked request and reply replace
            // those of the operation.
            log.jsonEnvio = auth.jsonEnviado;
            resposta = auth.jsonRetorno;
            temResposta = true;
            throw EIntegracao(utf8(auth.smessage));
        }
        // With an empty id nothing is sent after the login, and the result keeps its default
        // values.
        if (!id.isEmpty()) {
            BuscaRecurso(QString::fromLatin1(op.recurso));
            resposta = op.multipart
                           ? RequisicaoMultipart(FServicoHost, jsonEnvio, auth.token, op.metodo, arquivo)
                           : RequisicaoJson(FServicoHost, jsonEnvio, auth.token, op.metodo);
            // Has to happen before the parse, which would reject text after the object.
            if (op.cortaAposChave)
                resposta = CopiaAteUltimaChave(resposta);
            // Set before the transport check, so the body of an HTTP error is kept and not
            // replaced by the generated JSON error.
            temResposta = !resposta.isEmpty();
            VerificaTransporte();
            const json obj = objetoOuFalha(resposta);
            const bool comErro = erro(obj);
            const auto dados = obj.find("dados");
            switch (op.leitura) {
            case Leitura::Dados:
                // An error flag alone does not fail here: when "dados" is present its first entry
                // is read all the same. For {"error":true,"dados":[{"id":7}]} the result is id
                // "7".
                if (comErro && dados == obj.end())
                    throw EIntegracao(utf8(membro(obj, "message")));
                if (dados == obj.end()) {
                    r.id = membro(obj, "insert_id");
                } else {
                    // If "dados" is empty or not a list, an empty value stands in and membro gives
                    // empty texts for id and status.
                    const json primeiro = dados->is_array() && !dados->empty() ? (*dados)[0] : json();
                    r.id = membro(primeiro, "id");
                    r.status = membro(primeiro, "status");
                }
                break;
            case Leitura::InsertId:
                if (comErro)
                    throw EIntegracao(utf8(membro(obj, "message")));
                r.id = membro(obj, "insert_id");
                break;
            case Leitura::Arquivo: {
                if (comErro)
                    throw EIntegracao(utf8(membro(obj, "message")));
                // The file's data may sit in a "dados" object or directly in the reply; the nested
                // object wins when there is one.
                const json& fonte = dados != obj.end() && dados->is_object() ? *dados : obj;
                r.id = membro(fonte, "insert_id");
                r.url = membro(fonte, "url").remove(QLatin1Char('\\'));
                break;
            }
            case Leitura::Alteracao:
                if (comErro)
                    throw EIntegracao(utf8(membro(obj, "message")));
                // The service's reply is checked for an error only; success is shown by returning
                // the id the caller passed in.
                r.id = id;
                break;
            }
        }
        log.situacaoIntegracao = QStringLiteral("Executada");
        log.mensagemRetorno = Sucesso;
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of the service
    } catch (const std::exception& e) {
        const QString mensagem = QString::fromUtf8(e.what());
        // Starts again from an empty record, so a failed operation does not return a half-read id.
        r = Registro{};
        r.status = mensagem;
        log.situacaoIntegracao = QStringLiteral("Falha");
        log.mensagemRetorno = mensagem;
        if (!temResposta)
            resposta = JsonErro(mensagem);
    }
    log.jsonRetorno = resposta;
    jsonRetorno = resposta;
    // An insert of owner 12 is logged with the key "PEC 12" and the identifier "Pecuarista - 12".
    if (FServicoIdRecurso != 0)
        GravaLog(QString::fromLatin1(op.prefixo) + QLatin1Char(' ') + id,
                 QString::fromUtf8(op.identificador) + id, log, FServicoIdRecurso);
    return r;
}

// Turns the neutral Registro into the result type of one method. The member pointer says which
// field takes the id.
template <typename T>
T tNicePlanetAPI::como(const OperacaoRegistro& op, QString T::*campoId, const QString& id,
                       const QString& jsonEnvio, QString& jsonRetorno, const QString& arquivo) {
    const Registro lido = executa(op, id, jsonEnvio, jsonRetorno, arquivo);
    T r;
    r.*campoId = lido.id;
    r.status = lido.status;
    // Decided at compile time: the address is copied only for result types that have a url member,
    // so the others need no special case.
    if constexpr (requires { r.url; })
        r.url = lido.url;
    return r;
}

// This and the methods that follow only choose the table row and the id field; their behaviour on
// failure is that of executa, so callers should test the returned id.
TPecuarista tNicePlanetAPI::inserirPecuarista(const QString& id, const QString& jsonEnvio,
                                              QString& jsonRetorno) {
    return como(InserirPecuarista, &TPecuarista::idPecuarista, id, jsonEnvio, jsonRetorno);
}
TPropriedade tNicePlanetAPI::inserirPropriedade(const QString& id, const QString& jsonEnvio,
                                                QString& jsonRetorno) {
    return como(InserirPropriedade, &TPropriedade::idPropriedade, id, jsonEnvio, jsonRetorno);
}
TVinculo tNicePlanetAPI::inserirVinculo(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    return como(InserirVinculo, &TVinculo::idVinculo, id, jsonEnvio, jsonRetorno);
}
TGTA tNicePlanetAPI::inserirGTA(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    return como(InserirGTA, &TGTA::idGTA, id, jsonEnvio, jsonRetorno);
}
TNFe tNicePlanetAPI::inserirNFe(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    return como(InserirNFe, &TNFe::idNFe, id, jsonEnvio, jsonRetorno);
}
// The path in arquivo names the local file to attach. A "file" member in jsonEnvio is skipped, so
// this argument is the only way to attach one.
TArquivo tNicePlanetAPI::inserirArquivoPecuarista(const QString& id, const QString& jsonEnvio,
                                                  QString& jsonRetorno, const QString& arquivo) {
    return como(InserirArquivoPecuarista, &TArquivo::idArquivo, id, jsonEnvio, jsonRetorno, arquivo);
}
TArquivo tNicePlanetAPI::inserirArquivoPropriedade(const QString& id, const QString& jsonEnvio,
                                                   QString& jsonRetorno, const QString& arquivo) {
    return como(InserirArquivoPropriedade, &TArquivo::idArquivo, id, jsonEnvio, jsonRetorno, arquivo);
}
// The edit methods return the id passed in when the service accepts the change, and an empty id
// with the reason in status when it does not.
TPecuarista tNicePlanetAPI::alterarPecuarista(const QString& id, const QString& jsonEnvio,
                                              QString& jsonRetorno) {
    return como(AlterarPecuarista, &TPecuarista::idPecuarista, id, jsonEnvio, jsonRetorno);
}
TPropriedade tNicePlanetAPI::alterarPropriedade(const QString& id, const QString& jsonEnvio,
                                                QString& jsonRetorno) {
    return como(AlterarPropriedade, &TPropriedade::idPropriedade, id, jsonEnvio, jsonRetorno);
}
TVinculo tNicePlanetAPI::alterarVinculo(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    return como(AlterarVinculo, &TVinculo::idVinculo, id, jsonEnvio, jsonRetorno);
}
TNFe tNicePlanetAPI::alterarNFe(const QString& id, const QString& jsonEnvio, QString& jsonRetorno) {
    return como(AlterarNFe, &TNFe::idNFe, id, jsonEnvio, jsonRetorno);
}
// Takes no path: the JSON is sent alone.
TArquivo tNicePlanetAPI::alterarArquivoPecuarista(const QString& id, const QString& jsonEnvio,
                                                  QString& jsonRetorno) {
    return como(AlterarArquivoPecuarista, &TArquivo::idArquivo, id, jsonEnvio, jsonRetorno);
}
TArquivo tNicePlanetAPI::alterarArquivoPropriedade(const QString& id, const QString& jsonEnvio,
                                                   QString& jsonRetorno) {
    return como(AlterarArquivoPropriedade, &TArquivo::idArquivo, id, jsonEnvio, jsonRetorno);
}

// --- Look-ups ------------------------------------------------------------------------

TPecuarista tNicePlanetAPI::listarPecuarista(const QString& cpf, const QString& id_ordem_compra_gado) {
    // Looks up an owner by document at the service. A missing document or a refused login is
    // returned in status, while a transport failure or a reply that is not JSON throws.
    TPecuarista r;
    if (cpf.isEmpty()) {
        r.status = QStringLiteral("CPF não Informado");
        return r;
    }
    const TAutenticacao auth = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
    if (auth.token.isEmpty()) {
        r.status = auth.smessage;
        return r;
    }
    BuscaRecurso(QStringLiteral("pecuarista"));
    json pedido = json::object();
    pedido["cpf"] = utf8(cpf);
    TResultado log;
    log.jsonEnvio = texto(pedido.dump());
    log.jsonRetorno = RequisicaoJson(FServicoHost, log.jsonEnvio, auth.token, tMetodo::POST);
    const QString chave = QStringLiteral("OC ") + id_ordem_compra_gado;
    const QString identificador = QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado;
    // Has to precede the parse below, so that a timeout is logged and thrown as such and not as an
    // unreadable reply.
    LogaFalhaTransporte(chave, identificador, log);
    const json resposta = le(log.jsonRetorno);
    // A bare FALSE is the answer for an unknown owner. It is tested before the types because it is
    // neither list nor object, and it leaves id and status empty; the message goes to the log
    // only.
    if (log.jsonRetorno.trimmed().compare(u"FALSE", Qt::CaseInsensitive) == 0) {
        log.situacaoIntegracao = QStringLiteral("Falha na Execução");
        log.mensagemRetorno = QStringLiteral("Pecuarista não localizado!");
    } else if (resposta.is_array()) {
        // An empty list gives an empty id but still counts as executed.
        const json primeiro = resposta.empty() ? json() : resposta[0];
        r.idPecuarista = membro(primeiro, "id");
        r.status = membro(primeiro, "status");
        log.situacaoIntegracao = QStringLiteral("Executada");
        log.mensagemRetorno = Sucesso;
    } else if (resposta.is_object()) {
        // An object instead of a list carries a message from the service, which becomes the status
        // together with the document searched for.
        r.status = QStringLiteral("Listar Pecuarista - ") + membro(resposta, "message") +
                   QStringLiteral(" - CPF: ") + cpf;
        log.situacaoIntegracao = QStringLiteral("Falha na Execução");
        log.mensagemRetorno = r.status;
    } else {
        throw EIntegracao("Retorno do serviço de monitoramento não é JSON: " +
                          utf8(log.jsonRetorno.left(200)));
    }
    GravaLog(chave, identificador, log, FServicoIdRecurso);
    return r;
}

// Finds a property by its CAR and then its owner: first by the owner's document from the local
// tables, then through the service's list of links. The nested result keeps the owner.
TPropriedade tNicePlanetAPI::listarPropriedade(const QString& car, const QString& id_ordem_compra_gado,
                                               const QString& tokenMonitoramento) {
    TPropriedade r;
    QString token = tokenMonitoramento;
    // A token passed in saves a login here; the owner look-up below still logs in for itself.
    if (token.isEmpty()) {
        const TAutenticacao auth = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
        if (auth.token.isEmpty()) {
            r.status = auth.smessage;
            return r;
        }
        token = auth.token;
    }
    BuscaRecurso(QStringLiteral("propriedade"));
    json pedido = json::object();
    pedido["car"] = utf8(car);
    r.jsonEnvio = texto(pedido.dump());
    r.jsonRetorno = RequisicaoJson(FServicoHost, r.jsonEnvio, token, tMetodo::POST);
    const QString chave = QStringLiteral("OC ") + id_ordem_compra_gado;
    const QString identificador = QStringLiteral("Ordem Compra Gado - ") + id_ordem_compra_gado;
    {
        // Only a failure uses this record; the request and reply also stay in the result for the
        // caller.
        TResultado falha;
        falha.jsonEnvio = r.jsonEnvio;
        falha.jsonRetorno = r.jsonRetorno;
        LogaFalhaTransporte(chave, identificador, falha);
    }
    // Unlike in listarPecuarista, FALSE is an exception here, since without the property there is
    // nothing to go on with.
    if (r.jsonRetorno.trimmed().compare(u"FALSE", Qt::CaseInsensitive) == 0)
        throw EIntegracao("Propriedade não encontrada para o car " + utf8(car) + "! Por forvor verifique");
    const json lista = listaOuFalha(r.jsonRetorno);
    const json primeiro = lista.empty() ? json() : lista[0];
    r.idPropriedade = membro(primeiro, "id");
    r.status = membro(primeiro, "status");
    TResultado log;
    log.jsonEnvio = r.jsonEnvio;
    log.jsonRetorno = r.jsonRetorno;
    log.situacaoIntegracao = QStringLiteral("Executada");
    log.mensagemRetorno = Sucesso;
    GravaLog(chave, identificador, log, FServicoIdRecurso);

    // The owner's document, as the service writes it.
    db::Query dono;
    // Takes the owner's own document or, if that is null, the one of the entity. It is reduced to
    // digits and then formatted by length: 14 digits exceed 11 and get the CNPJ form, 11 digits
    // the CPF form. If several properties match, the first by id counts.
    dono.setDatabaseName(FDataBase.name());
    dono.sql().add(QStringLiteral("select case when length(vorta.so_numero(d.doc)) > 11 then "
                                  "vorta.formata_cnpj(vorta.so_numero(d.doc))"));
    dono.sql().add(
        QStringLiteral("            else vorta.formata_cpf(vorta.so_numero(d.doc)) end as documento"));
    dono.sql().add(QStringLiteral("  from (select nvl(p.cpf_cnpj, e.cpf_cnpj) as doc"));
    dono.sql().add(QStringLiteral("          from vorta_pec.ordem_compra_gado oc"));
    dono.sql().add(
        QStringLiteral("          join vorta_ven.entidade e on e.id_entidade = oc.id_entidade_proprietario"));
    dono.sql().add(
        QStringLiteral("          join vorta_pec.propriedade_rural pr on pr.id_entidade = e.id_entidade"));
    dono.sql().add(
        QStringLiteral("          left join vorta_pec.pecuarista p on p.id_entidade = e.id_entidade"));
    dono.sql().add(
        QStringLiteral("         where oc.id_ordem_compra_gado = :ordem and pr.numero_car = :car"));
    dono.sql().add(QStringLiteral("         order by pr.id_propriedade_rural) d"));
    dono.param(u"ordem").setInteger(numero(id_ordem_compra_gado));
    dono.param(u"car").setText(car);
    dono.open();
    // Without a row the document is empty; listarPecuarista then returns at once with no id, and
    // the links below are tried.
    const QString documento = dono.eof() ? QString() : dono.field(u"documento").asText();

    // This call moves the shared address to other resources, so the links need their own
    // BuscaRecurso. A transport failure inside it leaves this method as an exception.
    r.pecuarista = listarPecuarista(documento, id_ordem_compra_gado);
    if (r.pecuarista.idPecuarista.isEmpty()) {
        BuscaRecurso(QStringLiteral("vinculos"));
        // Extends the shared address itself, which lasts until the next BuscaRecurso builds it
        // anew.
        FServicoHost += QLatin1Char('/') + texto(net::percentEncode(utf8(r.idPropriedade)));
        TResultado vinculo;
        // A GET has no body, so the path segment with the id is logged as what was sent.
        vinculo.jsonEnvio = QLatin1Char('/') + r.idPropriedade;
        vinculo.jsonRetorno = RequisicaoJson(FServicoHost, {}, token, tMetodo::GET);
        LogaFalhaTransporte(chave, identificador, vinculo);
        const json vinculos = le(vinculo.jsonRetorno);
        // The first link to this property decides. Ids are compared as text through membro, so 7
        // and "7" are equal. Without a match, or with a reply that is no list, the owner's id
        // stays empty.
        if (vinculos.is_array())
            for (const json& v : vinculos)
                if (membro(v, "propriedade") == r.idPropriedade) {
                    r.pecuarista.idPecuarista = membro(v, "pecuarista");
                    break;
                }
        vinculo.situacaoIntegracao =
            vinculo.jsonRetorno.isEmpty() ? QStringLiteral("Falha na Execução") : QStringLiteral("Executada");
        GravaLog(chave, identificador, vinculo, FServicoIdRecurso);
    }
    return r;
}
