/*
 * Calls a SOAP postal-code service and turns its replies into plain address rows. GetIKPWCep
 * settles the address, stores it in the THTTPRIO object and hands that object to a ProxyCep. Both
 * lookups go through chama, which picks the transport, and then through enderecos, which unpacks
 * the reply. The proxy shares the THTTPRIO with its caller and reads it at each call, so later
 * changes to it affect later calls.
 */
#include "WS_CEP.h"

#include "platform/soap/Call.h"
#include "platform/soap/Error.h"
#include "platform/soap/HttpTransport.h"
#include "platform/soap/Registry.h"
#include "runtime/Settings.h"

namespace {

const QString Interface = QStringLiteral("IKPWCep");

// An empty or nil reply gives an empty array, not an error, and nil items inside the array are
// skipped.
CepStructArray enderecos(const soap::Value& resposta) {
    CepStructArray r;
    if (resposta.isEmpty() || resposta.isNil())
        return r;
    for (const soap::Value& item : resposta.array()) {
        if (item.isNil())
            continue;
        const soap::Object& o = item.object();
        // An empty or nil field becomes an empty string, so a row is kept even when parts of its
        // address are missing.
        const auto texto = [&o](const char* campo) {
            const soap::Value& v = o.get(QString::fromLatin1(campo));
            return v.isEmpty() || v.isNil() ? QString() : v.toString();
        };
        r.push_back({texto("cod_munic"), texto("cep"), texto("endereco"), texto("uf"), texto("nome_munic"),
                     texto("bairro")});
    }
    return r;
}

class ProxyCep : public IKPWCep {
public:
    explicit ProxyCep(std::shared_ptr<THTTPRIO> rio) : rio_(std::move(rio)) {}

    CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) override {
        return enderecos(chama(QStringLiteral("ConsultaCep"), {pHashAut, cep, pInfo}));
    }
    CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                    const QString& nome_munic, const QString& uf, int limit,
                                    const QString& pInfo) override {
        return enderecos(chama(QStringLiteral("ConsultaEndereco"),
                               {pHashAut, endereco, bairro, nome_munic, uf, limit, pInfo}));
    }

private:
    soap::Value chama(const QString& operacao, const std::vector<soap::Value>& args) {
        // Reading service descriptions is not supported: a proxy needs the
        // service address itself.
        if (rio_->URL.isEmpty())
            throw soap::Error("No address for the postal-code service");
        // A transport set by the caller is used as it is; the two time-outs below apply only to
        // the client made here for one call.
        if (rio_->Transport)
            return soap::call(*rio_->Transport, QUrl(rio_->URL), soap::registry(), Interface, operacao, args);
        soap::HttpTransport http;
        http.connectTimeoutMs = rio_->ConnectTimeout;
        http.timeoutMs = rio_->ReadTimeout;
        return soap::call(http, QUrl(rio_->URL), soap::registry(), Interface, operacao, args);
    }

    std::shared_ptr<THTTPRIO> rio_;
};

// Strips each trailing slash: "host//" becomes "host", so the paths appended below are joined by
// exactly one slash.
QString semBarraFinal(QString servidor) {
    while (servidor.endsWith(QLatin1Char('/')))
        servidor.chop(1);
    return servidor;
}

} // namespace

QString EnderecoServicoCep(const QString& servidor) {
    return semBarraFinal(servidor) + QStringLiteral("/WS/ConsultaCepWS.dll/soap/IKPWCep");
}

QString EnderecoDescricaoCep(const QString& servidor) {
    return semBarraFinal(servidor) + QStringLiteral("/WS/ConsultaCepWS.dll/wsdl/IKPWCep");
}

std::unique_ptr<IKPWCep> GetIKPWCep(bool UseWSDL, const QString& Addr, std::shared_ptr<THTTPRIO> HTTPRIO) {
    QString endereco = Addr;
    if (endereco.isEmpty()) {
        const QString servidor = runtime::settings().cep.server;
        endereco = UseWSDL ? EnderecoDescricaoCep(servidor) : EnderecoServicoCep(servidor);
    }
    if (!HTTPRIO)
        HTTPRIO = std::make_shared<THTTPRIO>();
    // With UseWSDL, URL is left alone, so a call works only if the given object already had one;
    // otherwise chama throws.
    if (UseWSDL) {
        HTTPRIO->WSDLLocation = endereco;
        HTTPRIO->Service = QStringLiteral("IKPWCepservice");
        HTTPRIO->Port = QStringLiteral("IKPWCepPort");
    } else {
        HTTPRIO->URL = endereco;
    }
    return std::make_unique<ProxyCep>(std::move(HTTPRIO));
}
