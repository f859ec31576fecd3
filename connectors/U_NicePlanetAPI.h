#pragma once

#include "platform/db/Database.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

namespace db {
class Query;
}
namespace net {
struct Request;
}

enum class tMetodo { POST, GET, PUT };

// How one record operation talks to the service and reads its reply.
struct OperacaoRegistro;

struct TAutenticacao {
    QString status; // "Autenticado" when a token came back
    QString smessage;
    QString token;
    QString jsonEnviado; // password masked
    QString jsonRetorno; // token masked
};

// The payload of one integration log row.
struct TResultado {
    bool result = false;
    QString jsonEnvio;
    QString jsonRetorno;
    QString mensagemRetorno;
    QString situacaoIntegracao;
    QString chave;
    QString situacao;
};

struct TMonitoramento {
    QString idSolicitacao;
    QDateTime data_solicitacao;
    QString observacoes;
    QString parecer;
    QString status_solicitacao;
    QString status_solicitacao_descricao;
    QDateTime data_conclusao;
    QString status_compra;
    QString status_servico;
    QString status_monitoramento;
    QString status_monitoramento_descricao;
    QString smessage;
    QString monitoramento;
    QString bioma;
    QString latitude;
    QString longitude;
    QString coordenadas_alteradas;
    QString tipo_monitoramento;
    QDateTime data_monitoramento;
    QString analista;
    QString anotacoes;
    QString status;
    QString latitudeDecimal;
    QString longitudeDecimal;
    QString id_smba;
    QString nao_teve_comercializacao;
    QDateTime data_cadastro_partida;
    QString user_alteracao_partida;
    QString blockChainHash;
    QString analise_cartografica_complemento;
    QString analise_cartografica_parecer;
    QString pdf;
};

struct TPecuarista {
    QString idPecuarista;
    QString status;
};
struct TPropriedade {
    QString idPropriedade;
    TPecuarista pecuarista;
    QString idVinculo;
    QString status;
    QString jsonEnvio;
    QString jsonRetorno;
};
struct TVinculo {
    QString idVinculo;
    QString status;
};
struct TGTA {
    QString idGTA;
    QString status;
};
struct TNFe {
    QString idNFe;
    QString status;
};
struct TArquivo {
    QString idArquivo;
    QString url;
    QString status;
};

// Holds the log statement of the monitoring client, on the shared connection.
class TDMDorvalisAPI : public QObject {
    Q_OBJECT
public:
    explicit TDMDorvalisAPI(QObject* owner = nullptr);
    db::Query* Q_InsereLog;
};
extern TDMDorvalisAPI* DMDorvalisAPI;

// REST client of the socio-environmental monitoring service for rural
// properties. One client per user action: created, one operation, freed.
class tNicePlanetAPI {
public:
    explicit tNicePlanetAPI(db::Database& dataBase);
    virtual ~tNicePlanetAPI();
    tNicePlanetAPI(const tNicePlanetAPI&) = delete;
    tNicePlanetAPI& operator=(const tNicePlanetAPI&) = delete;

    TAutenticacao autenticacao(const QString& chave, const QString& prefixo);

    // A new monitoring request (idSolicitacao empty) or the state of an
    // earlier one. Failures come back in the record and are logged.
    TMonitoramento obterMonitoramento(const QString& car, const QString& unidade_origem,
                                      const QString& id_ordem_compra_gado, const QString& idSolicitacao,
                                      bool exibirMensagem, const QString& prioridade,
                                      const QString& observacao, const QString& id_propriedade_rural);
    TPropriedade listarPropriedadeOffline(const QString& id_ordem_compra_gado,
                                          const QString& id_propriedade_rural);
    TPecuarista listarPecuaristaOffline(const QString& id_ordem_compra_gado,
                                        const QString& id_propriedade_rural);

    TPecuarista inserirPecuarista(const QString& id, const QString& jsonEnvio, QString& jsonRetorno);
    TPropriedade inserirPropriedade(const QString& id, const QString& jsonEnvio, QString& jsonRetorno);
    TVinculo inserirVinculo(const QString& id, const QString& jsonEnvio, QString& jsonRetorno);
    TGTA inserirGTA(const QString& id, const QString& jsonEnvio, QString& jsonRetorno);
    TNFe inserirNFe(const QString& id, const QString& jsonEnvio, QString& jsonRetorno);
    // The file goes as the part "file"; the caller names it, never the JSON.
    TArquivo inserirArquivoPecuarista(const QString& id, const QString& jsonEnvio, QString& jsonRetorno,
                                      const QString& arquivo);
    TArquivo inserirArquivoPropriedade(const QString& id, const QString& jsonEnvio, QString& jsonRetorno,
                                       const QString& arquivo);
    TPecuarista alterarPecuarista(const QString& id, const QString& jsonEnvio, QString& jsonRetorno);
    TPropriedade alterarPropriedade(const QString& id, const QString& jsonEnvio, QString& jsonRetorno);
    TVinculo alterarVinculo(const QString& id, const QString& jsonEnvio, QString& jsonRetorno);
    TNFe alterarNFe(const QString& id, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo alterarArquivoPecuarista(const QString& id, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo alterarArquivoPropriedade(const QString& id, const QString& jsonEnvio, QString& jsonRetorno);

    TPecuarista listarPecuarista(const QString& cpf, const QString& id_ordem_compra_gado);
    TPropriedade listarPropriedade(const QString& car, const QString& id_ordem_compra_gado,
                                   const QString& tokenMonitoramento);

    // Text helpers of the client.
    static QString JsonErro(const QString& texto);
    static QString CopiaAteUltimaChave(const QString& texto);
    static QString FormataDataAPI(const QString& texto);

private:
    struct Registro {
        QString id;
        QString status;
        QString url;
    };
    Registro executa(const OperacaoRegistro& op, const QString& id, const QString& jsonEnvio,
                     QString& jsonRetorno, const QString& arquivo);
    template <typename T>
    T como(const OperacaoRegistro& op, QString T::*campoId, const QString& id, const QString& jsonEnvio,
           QString& jsonRetorno, const QString& arquivo = {});

    void CarregaDadosAPI(std::int64_t id);
    // Fails with the not-configured message when the resource is missing.
    bool BuscaRecurso(const QString& nome);
    // The transports never raise: a failure (connection, TLS, time-out, HTTP
    // error status) leaves its text in FFalhaTransporte, which
    // VerificaTransporte turns into the operation's failure.
    QString RequisicaoJson(const QString& endereco, const QString& body, const QString& token,
                           tMetodo metodo);
    QString RequisicaoMultipart(const QString& endereco, const QString& body, const QString& token,
                                tMetodo metodo, const QString& arquivo);
    QString Envia(net::Request& requisicao);
    void VerificaTransporte() const;
    // A look-up's failed request: logged with its text, then raised.
    void LogaFalhaTransporte(const QString& chave, const QString& identificador, TResultado& log);
    void GravaLog(const QString& chave, const QString& identificador, const TResultado& resultado,
                  std::int64_t idRecurso);

    db::Database& FDataBase;
    QString FHost;
    QString FUsuario;
    QString FSenha;
    QString FDominio;
    QString FServicoHost;
    std::int64_t FServicoIdRecurso = 0;
    QString FFalhaTransporte; // of the last request; empty when it was answered
    QString SQLBuscaRecurso;
    std::unique_ptr<db::Query> QBuscaRecurso;
};
