/*
 * Reads one purchase order with its payment terms and items from the database, assembles them into
 * a JSON document made of a head and a "dados" part, and has a connector send it. The constructor
 * only prepares three closed queries; Post_OrdemCompraAnimais binds the same key to all of them,
 * opens them and builds the document from their rows. The connector lives for one call only and is
 * reached through the global ConexaoWebhooks, so calls must not be nested. Failures while reading
 * or sending come back as the returned text, except a lost database connection, which is thrown
 * on.
 */
#include "Webhooks.API.OrdemCompraAnimais.h"

#include "DataSetJson.h"
#include "Webhooks.API.Conn.h"
#include "platform/db/Error.h"

#include <QScopeGuard>
#include <memory>

TOrdemCompraAnimais* OrdemCompraAnimais = nullptr;

namespace {

using json = nlohmann::ordered_json;

const QString NomeApi = QStringLiteral("DorvalisWebhooks");
// Serves both as the resource name looked up in the connector and as the document name in the JSON
// head, so the two change together.
const QString NomeDocumento = QStringLiteral("OrdemCompraAnimais");

// Gives the query its text and leaves it closed; the key is bound and the query opened only when
// an order is posted.
db::Query* consulta(QObject* owner, const char* nome, const QStringList& linhas) {
    auto* q = new db::Query(owner);
    q->setObjectName(QString::fromLatin1(nome));
    q->sql().setLines(linhas);
    return q;
}

} // namespace

TOrdemCompraAnimais::TOrdemCompraAnimais(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("OrdemCompraAnimais"));
    // The left joins keep the order's row when its owner, destination or monitoring request is
    // missing; with inner joins such an order would be reported as not found. The limit in the
    // lateral part keeps several requests from multiplying that row.
    TDadosOrdemCompraAnimais = consulta(
        this, "TDadosOrdemCompraAnimais",
        {
            QStringLiteral("select oc.codigo_empresa,"),
            QStringLiteral("       CAST(oc.id_ordem_compra_gado AS varchar) as documento,"),
            QStringLiteral("       e.cpf_cnpj as cnpj,"),
            QStringLiteral("       oc.id_propriedade_rural,"),
            QStringLiteral("       oc.data_emissao,"),
            QStringLiteral("       oc.data_embarque,"),
            QStringLiteral("       oc.data_abate,"),
            QStringLiteral("       oc.tipo_abate,"),
            QStringLiteral("       nvl(oc.rastreado, 0) as rastreado,"),
            QStringLiteral("       da.id_destino_abate as id_procedencia,"),
            QStringLiteral("       oc.peso_morto,"),
            QStringLiteral("       oc.pesar_balanca as pesar_balancao,"),
            QStringLiteral("       oc.funrural_livre,"),
            QStringLiteral("       m.id_monitoramento"),
            QStringLiteral("  from vorta_pec.ordem_compra_gado oc"),
            QStringLiteral("  left join vorta_ven.entidade e on e.id_entidade = oc.id_entidade_proprietario"),
            QStringLiteral(
                "  left join vorta_pec.destino_abate da on da.id_destino_abate = oc.id_destino_abate"),
            // The newest request of the order's own property speaks for it.
            QStringLiteral("  left join lateral (select m.id_monitoramento"),
            QStringLiteral("                       from vorta_pec.ordem_compra_monitoramento m"),
            QStringLiteral("                      where m.id_ordem_compra_gado = oc.id_ordem_compra_gado"),
            QStringLiteral("                        and m.id_propriedade_rural = oc.id_propriedade_rural"),
            QStringLiteral("                      order by m.id_ordem_compra_monitoramento desc"),
            QStringLiteral("                      limit 1) m on true"),
            QStringLiteral(" where oc.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"),
        });
    TFormaPagamentoOrdemCompraAnimais =
        consulta(this, "TFormaPagamentoOrdemCompraAnimais",
                 {
                     QStringLiteral("select fp.codigo_forma_pagamento,"),
                     QStringLiteral("       fp.sequencial_especie_titulo as codigo_especie_titulo,"),
                     QStringLiteral("       fp.data as data_pagamento,"),
                     QStringLiteral("       fp.porcentagem"),
                     QStringLiteral("  from vorta_pec.forma_pagamento_ordem_compra fp"),
                     QStringLiteral(" where fp.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"),
                     QStringLiteral(" order by fp.id_forma_pagamento_ordem_compra"),
                 });
    // The total is rounded once, on the whole line: 20 head at 18.33 and 300.15 give 110034.99,
    // while rounding per head first (5501.75) would give 110035.00. The join to especie_gado is an
    // inner one, so an item appears only when its species row exists.
    TItemOrdemCompraAnimal = consulta(
        this, "TItemOrdemCompraAnimal",
        {
            QStringLiteral("select i.id_raca,"),
            QStringLiteral("       eg.codigo_material_recebimento as codigo_produto,"),
            QStringLiteral("       i.quantidade,"),
            QStringLiteral("       i.peso_medio as media_peso,"),
            QStringLiteral("       i.valor_arroba as valor_unitario,"),
            QStringLiteral("       round(i.peso_medio * i.valor_arroba * i.quantidade, 2) as valor_total"),
            QStringLiteral("  from vorta_pec.item_ordem_compra_gado i"),
            QStringLiteral("  join vorta_pec.especie_gado eg on eg.id_especie_gado = i.id_especie_gado"),
            QStringLiteral(" where i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"),
            QStringLiteral(" order by i.id_item_ordem_compra_gado"),
        });
}

// The id is used in two forms: as a number to bind the queries, and as the caller's text in the
// JSON head and as the key of the log entry. Creating the connector and asking whether the
// resource is enabled happen before the try, so an exception from either reaches the caller as an
// exception, not as text.
QString TOrdemCompraAnimais::Post_OrdemCompraAnimais(const QString& AId_OrdemCompraAnimais,
                                                     const QString& AOperacao, const QString& AJsonRetorno) {
    // The connector is freed and its variable cleared whatever the outcome.
    ConexaoWebhooks = new TConexao();
    // The exchange sets the global to null before the delete runs, so nothing reached from the
    // destructor finds a half-destroyed connector there.
    const auto libera = qScopeGuard([] { delete std::exchange(ConexaoWebhooks, nullptr); });
    // Publishing that is switched off counts as success, so the caller's work goes on; no order is
    // read in that case.
    if (!ConexaoWebhooks->RecursoHabilitado(NomeApi, NomeDocumento))
        return QStringLiteral("OK");
    try {
        bool numero = false;
        // Text that is not a whole number becomes id 0: " 42 " gives 42, "42a" gives 0. Unless an
        // order with id 0 exists, the latter ends in the "não foi encontrada" message below.
        const std::int64_t chave = AId_OrdemCompraAnimais.trimmed().toLongLong(&numero);
        const std::int64_t id = numero ? chave : 0;
        for (db::Query* q :
             {TDadosOrdemCompraAnimais, TFormaPagamentoOrdemCompraAnimais, TItemOrdemCompraAnimal}) {
            // The publisher can be used again, so a result left from an earlier order is closed
            // before the new key is bound.
            q->close();
            q->param(u"ID_ORDEM_COMPRA_GADO").setInteger(id);
        }
        TDadosOrdemCompraAnimais->open();
        // Tested before the other two queries open, because an order without a main row has
        // nothing to publish.
        if (TDadosOrdemCompraAnimais->isEmpty())
            throw EIntegracao("Ordem de Compra Animais não foi encontrada, Verifique.");
        TFormaPagamentoOrdemCompraAnimais->open();
        TItemOrdemCompraAnimal->open();

        const QString operacao = TConexao::RetornaOperacao(AOperacao);
        const QString servico = ConexaoWebhooks->RetornaNomeServico(NomeApi, NomeDocumento);

        json documento = TConexao::RetornaHeadJson(NomeDocumento, operacao, AId_OrdemCompraAnimais);
        json dados = dataset_json::linha(*TDadosOrdemCompraAnimais);
        // A discarded value means there is no list to send: the key is then left out of "dados"
        // altogether instead of being sent as null. The items below follow the same rule.
        if (json formas = dataset_json::linhas(*TFormaPagamentoOrdemCompraAnimais); !formas.is_discarded())
            dados["forma_pagamento"] = std::move(formas);
        if (json itens = dataset_json::linhas(*TItemOrdemCompraAnimal); !itens.is_discarded())
            dados["itens"] = std::move(itens);
        documento["dados"] = std::move(dados);

        // Zero lies outside 200 to 299, so an "OK" that arrives with the status never filled in is
        // treated as a failure too.
        int statusCode = 0;
        // The request goes out with the letter "I" whatever AOperacao says; an undone approval is
        // told apart by the operation written in the document's head. AOperacao itself is passed
        // only as the label of the log entry.
        const QString resultado =
            ConexaoWebhooks->RequestJson(NomeApi, QStringLiteral("I"), servico, AId_OrdemCompraAnimais,
                                         documento, statusCode, AOperacao, AJsonRetorno);
        // An error status whose body happens to read "OK" is still a failure.
        if ((statusCode < 200 || statusCode > 299) && resultado == QLatin1String("OK"))
            return QStringLiteral("HTTP ") + QString::number(statusCode) + QStringLiteral(": ") + resultado;
        // With status 500 and body "OK" the branch above returns "HTTP 500: OK"; other replies
        // pass through here unchanged, so a caller comparing with "OK" sees success only for a 2xx
        // status.
        return resultado;
    } catch (const db::ConnectionLost&) {
        // This handler has to stand before the general one, since handlers are tried in order.
        throw; // the session is gone: no failure of the service
    } catch (const std::exception& e) {
        // The messages are UTF-8, and decoding them as such keeps accents like the one in "não"
        // intact.
        return QString::fromUtf8(e.what());
    }
}
