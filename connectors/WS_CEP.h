#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace soap {
class Transport;
}

// One address of the postal-code service.
struct CepStruct {
    QString cod_munic; // national statistics code of the municipality
    QString cep;
    QString endereco;
    QString uf;
    QString nome_munic;
    QString bairro;
};
using CepStructArray = std::vector<CepStruct>;

// The postal-code service. Every failure (transport, HTTP error, SOAP fault,
// a reply that does not match the description) raises a soap::Error.
class IKPWCep {
public:
    virtual ~IKPWCep() = default;
    virtual CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) = 0;
    virtual CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco,
                                            const QString& bairro, const QString& nome_munic,
                                            const QString& uf, int limit, const QString& pInfo) = 0;
};

// Where and how a proxy reaches the service.
struct THTTPRIO {
    QString URL;
    QString WSDLLocation;
    QString Service;
    QString Port;
    long ConnectTimeout = 10000;
    long ReadTimeout = 30000;
    // Null: the platform's HTTP client.
    std::shared_ptr<soap::Transport> Transport;
};

// The service's address on the configured server.
QString EnderecoServicoCep(const QString& servidor);
QString EnderecoDescricaoCep(const QString& servidor);

// A proxy on the configured address (the description's with UseWSDL) or on
// Addr; on the given remote-interface object or a new one.
std::unique_ptr<IKPWCep> GetIKPWCep(bool UseWSDL = false, const QString& Addr = {},
                                    std::shared_ptr<THTTPRIO> HTTPRIO = nullptr);
