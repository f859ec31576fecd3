#pragma once

#include "platform/db/Database.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

// A failed integration call, with the message the user is to read.
class EIntegracao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sends JSON documents to the integration server's webhook API and records
// every call in the integration log. Created for one publication and freed
// right after it. Its log rows go through a database connection of its own,
// committed at once, so they stay when the host's transaction rolls back.
class TConexao : public QObject {
    Q_OBJECT
public:
    // Connects with the server, user and password of the shared connection.
    explicit TConexao(QObject* owner = nullptr);
    ~TConexao() override;

    // The connector's own connection.
    db::Database Conexao{QStringLiteral("Conexao_Webhooks")};
    // Sent with every request.
    static const char* const Accept;
    static const char* const UserAgent;

    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);
    static QString RetornaOperacao(const QString& AOperacao);
    static nlohmann::ordered_json RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                                                  const QString& Aid_integracao);
    // Sends AJson by the method of AOperacao to the service path AServico of
    // the API ANomeApi; logs the call under the label of AMetodoLog keyed by
    // Aid_integracao. AJsonRetorno "N" returns the reply's status ("OK") and
    // turns any other status into a failure; otherwise the reply comes back.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const nlohmann::ordered_json& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);

    enum class TipoOperacao { Inclusao, Alteracao, Consulta, Exclusao, Patch };
    static TipoOperacao RetornaTipoOperacao(const QString& letra);
    static QString RotuloOperacao(TipoOperacao tipo);

private:
    void DataModuleCreate();
    static nlohmann::ordered_json RetornaJsonErro(const QString& mensagem);
    QString RetornaNomeRecurso(const QString& ANomeApi, const QString& AServico);
    std::int64_t RetornaSequencia(const QString& nome);
    void GravaLogIntegracao(const QString& servico, TipoOperacao tipo, int statusCode, const QString& chave,
                            const QString& jsonEnviado, const QString& resposta, const QString& prefixo,
                            const QString& nomeApi, const QString& mensagem);
};

// The connector of the publication under way; null between publications.
extern TConexao* ConexaoWebhooks;
