/*
 * Keeps the calendar's purchase orders in MainTable: the select is put together from the constant
 * parts below, and the insert and update statements are generated from one table of column and
 * field pairs. FiltroPadrao sets the query's parameters and leaves the opening to its caller;
 * handlers then fill a new row, validate before a post and clear dependent rows before a delete.
 * ExecutaAcao and GravaCampos go round the row's own statements and write to the database
 * directly. Both end in releRegistro, which sets typed values aside, lets AtualizaRegistro read
 * the one order again and puts the typed values back over the fresh row.
 */
#include "U_OrdemCompraRegistro.h"

#include "U_SituacaoOrdemCompra.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateParts.h"
#include "platform/db/UpdateSql.h"
#include "runtime/U_VORTA.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// An SQL comment, so it has no effect on the result. It goes in as the first line of the main
// select, of the three update statements and of whatever comando runs.
const QString Programa = QStringLiteral("/*PRG# 3356*/");

// The order row's statement, in parts: its columns, the orders admitted, the
// other joins, the conditions of the calendar and the search dialog, the
// order of the rows.
const char* const SelectOrdem[] = {
    "SELECT t.*",
    "  FROM (SELECT c.id_ordem_compra_gado \"Número Ordem Compra\",",
    "               c.id_ordem_compra_gado,",
    "               c.data_compra \"Data\",",
    "               c.usuario \"Comprador\",",
    "               c.codigo_funcionario \"Código Funcionário\",",
    "               f.nome \"Comprador Ordem Compra\",",
    "               c.codigo_empresa \"Empresa\",",
    "               c.id_linha_producao,",
    "               c.id_entidade_acessor,",
    "               a.codigo_entidade \"Código Assessor\",",
    "               a.nome \"Assessor Pecuário\",",
    "               c.id_entidade_proprietario,",
    "               p.codigo_entidade \"Código Pecuarista\",",
    "               p.nome \"Pecuarista\",",
    "               p.id_entidade id_pecuarista,",
    "               p.tipo_entidade,",
    "               pa.habilitado_ue,",
    "               pa.utiliza_validade_oc,",
    "               p.rg_inscricao,",
    "               CASE (SELECT pe.previdencia_contribuicao",
    "                       FROM vorta_pec.pecuarista pe",
    "                      WHERE pe.id_entidade = c.id_entidade_proprietario",
    "                      ORDER BY pe.id_pecuarista LIMIT 1)",
    "                    WHEN 'I' THEN 'Contribuinte Individual'",
    "                    WHEN 'S' THEN 'Segurado Especial'",
    "                    ELSE 'Não Informado' END previdencia,",
    "               CASE WHEN doc.digitos IS NULL THEN NULL",
    "                    WHEN length(doc.digitos) <= 11 THEN vorta.formata_cpf(lpad(doc.digitos, 11, '0'))",
    "                    ELSE vorta.formata_cnpj(doc.digitos) END cpf_cnpj,",
    "               c.id_propriedade_rural,",
    "               pr.descricao \"Propriedade Rural\",",
    "               pr.numero_car, pr.longitude, pr.latitude, pr.cnpj_propriedade,",
    "               ci.descricao \"Cidade\", ci.uf \"UF\",",
    "               dist.terra \"Distância Terra\", dist.asfalto \"Distância Asfalto\",",
    "               dist.terra + dist.asfalto \"Distância Total\",",
    "               pes.viagens \"Viagens\",",
    "               c.km_frete * pes.viagens \"Total Km\",",
    "               (SELECT coalesce(round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2), 0)",
    "                  FROM vorta_pec.item_ordem_compra_gado i",
    "                 WHERE i.id_ordem_compra_gado = c.id_ordem_compra_gado) \"Valor Total\",",
    "               c.situacao \"Situação\", c.situacao,",
    "               substr(vorta_pec_pkg_ordem_compra_gado.descricao_situacao(c.situacao), 1, 10)",
    "                 \"Descrição Situação\",",
    "               c.quantidade_caminhao \"Quantidade Caminhão\",",
    "               c.data_embarque \"Data Embarque\", c.data_abate \"Data Abate\",",
    "               c.pesar_balanca \"Pesar Balança\", c.peso_morto \"Peso Morto\",",
    "               c.funrural_livre \"Funrural\",",
    "               c.observacao \"Observação\", c.observacao_recebimento \"Observação Recebimento\",",
    "               c.observacao_transporte,",
    "               c.aliquota_icms, c.reducao_icms, c.valor_icms, c.aliquota_funrural, c.valor_funrural,",
    "               c.porcentagem_comissao, c.valor_comissao,",
    "               c.km_frete, c.valor_total_frete, c.total_pauta, c.cabeca,",
    "               c.data_emissao,",
    "               concat(to_char(current_date, 'DD'), ' de ',",
    "                      rpad(CASE CAST(extract(month FROM current_date) AS integer)",
    "                             WHEN 1 THEN 'JANEIRO' WHEN 2 THEN 'FEVEREIRO' WHEN 3 THEN 'MARÇO'",
    "                             WHEN 4 THEN 'ABRIL' WHEN 5 THEN 'MAIO' WHEN 6 THEN 'JUNHO'",
    "                             WHEN 7 THEN 'JULHO' WHEN 8 THEN 'AGOSTO' WHEN 9 THEN 'SETEMBRO'",
    "                             WHEN 10 THEN 'OUTUBRO' WHEN 11 THEN 'NOVEMBRO' ELSE 'DEZEMBRO' END, 9),",
    "                      ' de ', to_char(current_date, 'YYYY')) \"Emissão\",",
    "               c.usuario_fechamento, c.data_fechamento,",
    "               c.usuario_aprovacao, c.data_aprovacao,",
    "               c.compra_transferencia,",
    "               c.codigo_indice \"Código Moeda\", ind.descricao \"Descrição Moeda\",",
    "               c.tipo_frete \"Tipo Frete\",",
    "               c.sequencial_transportadora \"Código Transportadora\",",
    "               tr.razao_social \"Razão Social Transportadora\",",
    "               c.tipo_abate, c.participa_programa_bonus,",
    "               coalesce(c.desconsidera_despesa_acessoria, 0) desconsidera_despesa_acessoria,",
    "               coalesce(c.rastreado, 0) rastreado,",
    "               c.id_destino_abate, da.sigla, da.descricao descricao_destino_abate,",
    "               da.exige_conferencia_assinatura,",
    "               vorta_pec_pkg_escala_ordem_compra.situacao_previsao_empresa(c.id_linha_producao,",
    "                                                                           c.data_abate) "
    "situacao_escala_oc,",
    "               c.numero_monitoramento_tac, c.prioridade_solicitacao,",
    "               mon.status status_monitoramento,",
    "               c.id_ordem_compra_integracao,",
    "               c.peso_origem, c.peso_liquido_balancao, c.rendimento_negociado, c.rendimento_real,",
    "               c.quebra_peso_viagem_cb, c.quebra_sobra_cb, c.prejuizo_lucro_lote,",
    "               c.aumento_diminuicao_custo,",
    "               c.id_entidade_responsavel_abate, ra.nome responsavel_abate,",
    "               ra.codigo_entidade codigo_responsavel_abate,",
    "               c.id_preco_originacao, c.justificativa_acima_tabela, c.justificativa_cancelamento,",
    "               c.id_propriedade_rural_receb, prr.descricao desc_propriedade_recebimento,",
    "               c.numero_monit_tac_receb, c.id_entidade_proprietario_receb,",
    "               er.codigo_entidade codigo_entidade_receb, er.nome nome_entidade_receb,",
    "               c.data_validade,",
    "               c.id_ordem_recebimento, orc.procedencia procedencia_ordem_recebimento,",
    "               c.id_modifica_oc,",
    "               c.negociacao_mercado_futuro, c.situacao_negociacao_m_futuro,",
    "               c.resposta_negociacao_m_futuro, c.justifica_recusa_negociacao,",
    "               CASE c.situacao_negociacao_m_futuro",
    "                    WHEN 'A' THEN concat('Aceita - ',",
    "                                         to_char(c.resposta_negociacao_m_futuro, 'DD/MM/YYYY HH24:MI'))",
    "                    WHEN 'R' THEN concat('Recusada - ',",
    "                                         to_char(c.resposta_negociacao_m_futuro, 'DD/MM/YYYY HH24:MI'))",
    "                    ELSE 'Pendente' END descr_sit_negociacao_m_futuro,",
    "               c.dias_prazo_negociado,",
    // The calendar item: monitoring band, number, producer, assessor, heads
    // and, for a future-market order, its answer band.
    "               concat_ws(chr(13) || chr(10),",
    "                 concat('<P align=\"center\"><B><FONT bgcolor=\"silver\" color=\"',",
    "                        CASE mon.status WHEN 'Liberado' THEN 'green' WHEN 'Bloqueado' THEN 'red'",
    "                             WHEN 'Em Análise' THEN 'blue' ELSE 'yellow' END, '\">',",
    "                        CASE WHEN mon.status IN ('Liberado', 'Bloqueado', 'Em Análise') THEN mon.status",
    "                             ELSE 'Não Solicitado' END, '</FONT></B></P>'),",
    "                 concat('<P>O.C: Nº ', c.id_ordem_compra_gado, '</P>'),",
    "                 concat('<P>', substr(concat('Pec: ', p.nome), 1, 25), '</P>'),",
    "                 concat('<P>', substr(concat('Ass: ', a.nome), 1, 25), '</P>'),",
    "                 concat('<P>Cabeças: ', c.cabeca, '</P>'),",
    "                 CASE WHEN c.negociacao_mercado_futuro = 1 THEN",
    "                   concat('<P align=\"center\"><B><FONT bgcolor=\"',",
    "                          CASE c.situacao_negociacao_m_futuro WHEN 'A' THEN '#9EBD79'",
    "                               WHEN 'R' THEN '#BD7176' ELSE '#FFF493' END,",
    "                          '\" color=\"black\">Mercado Futuro</FONT></B></P>') END) numero_descricao_oc,",
    "               row_number() OVER (PARTITION BY date_trunc('day', c.data_abate)",
    "                                  ORDER BY c.id_ordem_compra_gado) - 1 campo_resource",
};

// The orders the listing admits: the order table (alias c) of a company with
// purchasing parameters, with its currency; an order whose currency code
// finds no row is still listed. The totals of the listed orders read the same.
const char* const OrigemOrdem[] = {
    "          FROM vorta_pec.ordem_compra_gado c",
    "          JOIN vorta_pec.parametros pa ON pa.codigo_empresa = c.codigo_empresa",
    "          LEFT JOIN vorta_fin.indice ind ON ind.codigo_indice = c.codigo_indice",
};

// None of these joins may drop an order. The tables come in by LEFT JOIN, so a missing party,
// property or carrier just leaves null columns. The CROSS JOIN LATERAL subqueries are selects
// without FROM or a bare count(*), which give exactly one row: an order without weighings gets
// viagens 0 instead of vanishing. Their aliases (doc, dist, pes, mon) let the select list use a
// result several times while writing the call once. CondicoesOrdem must not refer to aliases from
// here, because the totals query is built without these joins.
const char* const JuncoesOrdem[] = {
    "          LEFT JOIN vorta_rh.funcionario f ON f.codigo_funcionario = c.codigo_funcionario",
    "          LEFT JOIN vorta_ven.entidade a ON a.id_entidade = c.id_entidade_acessor",
    "          LEFT JOIN vorta_ven.entidade p ON p.id_entidade = c.id_entidade_proprietario",
    "          LEFT JOIN vorta_pec.propriedade_rural pr ON pr.id_propriedade_rural = c.id_propriedade_rural",
    "          LEFT JOIN vorta_fin.cep cp ON cp.cep = pr.cep",
    "          LEFT JOIN vorta_fin.cidade ci ON ci.id_cidade = cp.codigo_cidade",
    "          LEFT JOIN vorta_ven.transportadora tr",
    "            ON tr.sequencial_transportadora = c.sequencial_transportadora",
    "          LEFT JOIN vorta_pec.destino_abate da ON da.id_destino_abate = c.id_destino_abate",
    "          LEFT JOIN vorta_ven.entidade ra ON ra.id_entidade = c.id_entidade_responsavel_abate",
    "          LEFT JOIN vorta_pec.propriedade_rural prr",
    "            ON prr.id_propriedade_rural = c.id_propriedade_rural_receb",
    "          LEFT JOIN vorta_ven.entidade er ON er.id_entidade = c.id_entidade_proprietario_receb",
    "          LEFT JOIN vorta_pec.ordem_recebimento orc ON orc.id_ordem_recebimento = "
    "c.id_ordem_recebimento",
    "         CROSS JOIN LATERAL (SELECT vorta.so_numero(coalesce(pr.cnpj_propriedade, p.cpf_cnpj)) digitos) "
    "doc",
    "         CROSS JOIN LATERAL",
    "               (SELECT vorta_pec_pkg_propriedade_rural_distanc.distancia_propriedade_rural(",
    "                         c.id_propriedade_rural, c.codigo_empresa, 'T') terra,",
    "                       vorta_pec_pkg_propriedade_rural_distanc.distancia_propriedade_rural(",
    "                         c.id_propriedade_rural, c.codigo_empresa, 'A') asfalto) dist",
    "         CROSS JOIN LATERAL (SELECT count(*) viagens",
    "                               FROM vorta_pec.pesagem_gado pg",
    "                              WHERE pg.id_ordem_compra_gado = c.id_ordem_compra_gado) pes",
    "         CROSS JOIN LATERAL",
    "               (SELECT vorta_pec_pkg_ordem_compra_monitoramento.status_monitoramento(",
    "                         c.id_ordem_compra_gado) status) mon",
};

// The listing conditions, each switched off by its 0.
const char* const CondicoesOrdem[] = {
    "         WHERE c.codigo_empresa = :EMPRESA",
    "           AND c.tipo_registro = 'C'",
    "           AND (:ID_LINHA_PRODUCAO = 0 OR c.id_linha_producao = :ID_LINHA_PRODUCAO)",
    "           AND c.situacao IN (:SITUACAO1, :SITUACAO2, :SITUACAO3, :SITUACAO4, :SITUACAO5, :SITUACAO6)",
    "           AND (:ORDEM_COMPRA = 0",
    "                OR date_trunc('day', c.data_compra) BETWEEN :DATA_INICIO AND :DATA_FIM)",
    "           AND (:ABATE = 0 OR date_trunc('day', c.data_abate) BETWEEN :DATA_INICIO AND :DATA_FIM)",
    "           AND (:FECHAMENTO = 0",
    "                OR date_trunc('day', c.data_fechamento) BETWEEN :DATA_INICIO AND :DATA_FIM)",
    "           AND (:EMISSAO = 0 OR date_trunc('day', c.data_emissao) BETWEEN :DATA_INICIO AND :DATA_FIM)",
    "           AND (:ASSESSOR = 0 OR c.id_entidade_acessor = :ASSESSOR)",
    "           AND (:ID_ORDEM_COMPRA_GADO = 0 OR c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)",
    "           AND (:ID_ESPECIE_GADO = 0",
    "                OR EXISTS (SELECT 1",
    "                             FROM vorta_pec.item_ordem_compra_gado ie",
    "                            WHERE ie.id_ordem_compra_gado = c.id_ordem_compra_gado",
    "                              AND ie.id_especie_gado = :ID_ESPECIE_GADO))",
    "           AND (:PROPRIETARIO_NOTA = 1 OR :PROPRIETARIO = 0",
    "                OR c.id_entidade_proprietario = :PROPRIETARIO)",
    "           AND (:PROPRIETARIO_NOTA = 0",
    "                OR EXISTS (SELECT 1",
    "                             FROM vorta_pec.acerto ac",
    "                             JOIN vorta_pec.acerto_nota_fiscal an ON an.id_acerto = ac.id_acerto",
    "                             JOIN vorta_mat.nota_entrada ne",
    "                               ON ne.sequencial_nota_entrada = an.sequencial_nota_entrada",
    "                            WHERE ac.id_ordem_compra_gado = c.id_ordem_compra_gado",
    "                              AND coalesce(ne.situacao, ' ') <> 'C'",
    "                              AND (:PROPRIETARIO = 0 OR ne.id_entidade = :PROPRIETARIO)))",
};

// Closes the subselect that SelectOrdem opens, so those two parts need each other. The outer level
// sorts by the quoted output names, slaughter date first and then order number.
const char* const FimOrdem[] = {
    "       ) t",
    "ORDER BY t.\"Data Abate\", t.\"Número Ordem Compra\"",
};

// Flattens the given parts into one list, in the order they are passed, which is the order the SQL
// clauses need. The literals hold accented names such as "Número Ordem Compra", hence fromUtf8.
// Where two literals stand in an array without a comma between them, the language joins them and
// they arrive here as a single line.
QStringList linhas(std::initializer_list<std::span<const char* const>> partes) {
    QStringList lista;
    for (const auto parte : partes)
        for (const char* linha : parte)
            lista << QString::fromUtf8(linha);
    return lista;
}

// Columns the modify leaves alone or adds to the insert's.
const QStringList SoInsert = {QStringLiteral("ID_ORDEM_COMPRA_GADO"), QStringLiteral("ID_LINHA_PRODUCAO"),
                              QStringLiteral("DATA_APROVACAO"), QStringLiteral("USUARIO_APROVACAO")};
// The select returns these under their own column names, so the column name also serves as the
// parameter name and no pair is needed. GravaCampos looks here too when a field isn't found in
// ColunasInsert.
const QStringList SoModify = {QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"),
                              QStringLiteral("RESPOSTA_NEGOCIACAO_M_FUTURO"),
                              QStringLiteral("JUSTIFICA_RECUSA_NEGOCIACAO")};
// Columns the select reads as 0 when null (orders from before they existed):
// the modify keeps the stored null unless the user changed what was shown.
const QStringList LidasComoZero = {QStringLiteral("desconsidera_despesa_acessoria"),
                                   QStringLiteral("RASTREADO")};

// Writes a field name as an SQL parameter. A name with a space has to be quoted to be read as one
// name: "Data Embarque" becomes :"Data Embarque", while KM_FRETE becomes :KM_FRETE. The space is
// the sole test, so an accented single word such as Situação goes unquoted.
QString parametro(const QString& campo) {
    return campo.contains(QLatin1Char(' ')) ? QStringLiteral(":\"") + campo + QLatin1Char('"')
                                            : QLatin1Char(':') + campo;
}

// Every state, no date, party, species or order condition.
void semFiltros(db::Query& q) {
    // A 0 makes the matching condition in CondicoesOrdem true for any order. With
    // PROPRIETARIO_NOTA at 0 the producer is compared with the order's own and not with the
    // invoices', and PROPRIETARIO at 0 then lets any producer through. The two dates aren't
    // touched, since with the four date switches at 0 their values don't matter. EMPRESA and
    // ID_LINHA_PRODUCAO are left to the caller.
    for (const char16_t* p : {u"ASSESSOR", u"PROPRIETARIO_NOTA", u"PROPRIETARIO", u"ID_ESPECIE_GADO",
                              u"ID_ORDEM_COMPRA_GADO", u"ORDEM_COMPRA", u"ABATE", u"FECHAMENTO", u"EMISSAO"})
        q.param(p).setInteger(0);
    // The state condition is an IN list without a switch of its own, so lifting it means naming
    // the six states. A state added to the orders later would need a further parameter in
    // CondicoesOrdem and an entry here, or its orders would drop out of the list and out of
    // AtualizaRegistro's reading.
    const QString situacoes[] = {SituacaoPendente,  SituacaoFechada,  SituacaoRecebida,
                                 SituacaoCalculada, SituacaoAprovada, SituacaoCancelada};
    // The parameters count from 1 and the array from 0: index 0 fills SITUACAO1 and index 5 fills
    // SITUACAO6.
    for (int i = 0; i < 6; ++i)
        q.param(QStringLiteral("SITUACAO%1").arg(i + 1)).setText(situacoes[i]);
}

// Runs one statement on a query of its own, so MainTable's text, parameters and position stay as
// they are. The callback binds the values once the text is complete and before it is executed.
// Callers put just fixed names into sql and pass the data through parameters.
void comando(const QString& sql, const std::function<void(db::Query&)>& valores) {
    db::Query q;
    q.sql().add(Programa);
    q.sql().add(sql);
    valores(q);
    q.exec();
}

} // namespace

// The single mapping between table columns and the select's field names. The constructor generates
// the insert and the update from it, and GravaCampos uses it to find the column behind a field, so
// a new stored column is added here and must also be returned by the select under the field name
// given. The list is built on the first call and shared by reference afterwards.
const QList<std::pair<QString, QString>>& TOrdemCompraRegistro::ColunasInsert() {
    static const QList<std::pair<QString, QString>> colunas = [] {
        QList<std::pair<QString, QString>> lista = {
            {QStringLiteral("ID_ORDEM_COMPRA_GADO"), QStringLiteral("Número Ordem Compra")},
            {QStringLiteral("DATA_COMPRA"), QStringLiteral("Data")},
            {QStringLiteral("USUARIO"), QStringLiteral("Comprador")},
            {QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total")},
            {QStringLiteral("SITUACAO"), QStringLiteral("Situação")},
            {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa")},
            {QStringLiteral("ID_PROPRIEDADE_RURAL"), {}},
            {QStringLiteral("ID_ENTIDADE_ACESSOR"), {}},
            {QStringLiteral("ID_ENTIDADE_PROPRIETARIO"), {}},
            {QStringLiteral("DATA_EMBARQUE"), QStringLiteral("Data Embarque")},
            {QStringLiteral("DATA_ABATE"), QStringLiteral("Data Abate")},
            {QStringLiteral("PESAR_BALANCA"), QStringLiteral("Pesar Balança")},
            {QStringLiteral("PESO_MORTO"), QStringLiteral("Peso Morto")},
            {QStringLiteral("FUNRURAL_LIVRE"), QStringLiteral("Funrural")},
            {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação")},
            {QStringLiteral("ALIQUOTA_ICMS"), {}},
            {QStringLiteral("USUARIO_FECHAMENTO"), {}},
            {QStringLiteral("DATA_FECHAMENTO"), {}},
            {QStringLiteral("REDUCAO_ICMS"), {}},
            {QStringLiteral("VALOR_ICMS"), {}},
            {QStringLiteral("VALOR_FUNRURAL"), {}},
            {QStringLiteral("ALIQUOTA_FUNRURAL"), {}},
            {QStringLiteral("DATA_APROVACAO"), {}},
            {QStringLiteral("USUARIO_APROVACAO"), {}},
            {QStringLiteral("DATA_EMISSAO"), {}},
            {QStringLiteral("PORCENTAGEM_COMISSAO"), {}},
            {QStringLiteral("VALOR_COMISSAO"), {}},
            {QStringLiteral("QUANTIDADE_CAMINHAO"), QStringLiteral("Quantidade Caminhão")},
            {QStringLiteral("KM_FRETE"), {}},
            {QStringLiteral("VALOR_TOTAL_FRETE"), {}},
            {QStringLiteral("TOTAL_PAUTA"), {}},
            {QStringLiteral("CABECA"), {}},
            {QStringLiteral("OBSERVACAO_RECEBIMENTO"), QStringLiteral("Observação Recebimento")},
            {QStringLiteral("COMPRA_TRANSFERENCIA"), {}},
            {QStringLiteral("CODIGO_INDICE"), QStringLiteral("Código Moeda")},
            {QStringLiteral("TIPO_FRETE"), QStringLiteral("Tipo Frete")},
            {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("Código Transportadora")},
            {QStringLiteral("ID_LINHA_PRODUCAO"), {}},
            {QStringLiteral("TIPO_ABATE"), {}},
            {QStringLiteral("PARTICIPA_PROGRAMA_BONUS"), {}},
            {QStringLiteral("CODIGO_FUNCIONARIO"), QStringLiteral("Código Funcionário")},
            {QStringLiteral("desconsidera_despesa_acessoria"), {}},
            {QStringLiteral("RASTREADO"), {}},
            {QStringLiteral("ID_DESTINO_ABATE"), {}},
            {QStringLiteral("NUMERO_MONITORAMENTO_TAC"), {}},
            {QStringLiteral("ID_ORDEM_COMPRA_INTEGRACAO"), {}},
            {QStringLiteral("PESO_ORIGEM"), {}},
            {QStringLiteral("RENDIMENTO_NEGOCIADO"), {}},
            {QStringLiteral("RENDIMENTO_REAL"), {}},
            {QStringLiteral("QUEBRA_PESO_VIAGEM_CB"), {}},
            {QStringLiteral("QUEBRA_SOBRA_CB"), {}},
            {QStringLiteral("PREJUIZO_LUCRO_LOTE"), {}},
            {QStringLiteral("OBSERVACAO_TRANSPORTE"), {}},
            {QStringLiteral("AUMENTO_DIMINUICAO_CUSTO"), {}},
            {QStringLiteral("ID_ENTIDADE_RESPONSAVEL_ABATE"), {}},
            {QStringLiteral("PRIORIDADE_SOLICITACAO"), {}},
            {QStringLiteral("ID_PRECO_ORIGINACAO"), {}},
            {QStringLiteral("JUSTIFICATIVA_ACIMA_TABELA"), {}},
            {QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"), {}},
            {QStringLiteral("NUMERO_MONIT_TAC_RECEB"), {}},
            {QStringLiteral("ID_ENTIDADE_PROPRIETARIO_RECEB"), {}},
            {QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"), {}},
            {QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"), {}},
            {QStringLiteral("dias_prazo_negociado"), {}},
        };
        // An empty second name means the field is called like the column. {KM_FRETE, empty}
        // becomes {KM_FRETE, KM_FRETE}, while DATA_COMPRA keeps its field "Data". The loop
        // variable is a reference because the pairs are changed in place, and users of the list
        // can then rely on both names being filled.
        for (auto& [coluna, campo] : lista)
            if (campo.isEmpty())
                campo = coluna;
        return lista;
    }();
    return colunas;
}

// Sets up the query, its handlers and its three write statements; nothing is opened here. The
// select joins many tables, so the rows are written through statements in UPD_MainTable that name
// vorta_pec.ordem_compra_gado alone.
TOrdemCompraRegistro::TOrdemCompraRegistro(QObject* owner)
    : QObject(owner), MainTable(new db::Query(this)), UPD_MainTable(new db::UpdateSql(this)),
      DS_MainTable(new db::DataSource(MainTable, this)) {
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(UPD_MainTable);
    db::checkRowChanges(*UPD_MainTable);
    MainTable->sql().add(Programa);
    // The parts must stay in this order to form a valid statement. AtualizaRegistro later copies
    // these lines from MainTable, so a change to the select reaches the rereading of a single
    // order by itself.
    for (const QString& linha : linhas({SelectOrdem, OrigemOrdem, JuncoesOrdem, CondicoesOrdem, FimOrdem}))
        MainTable->sql().add(linha);
    MainTable->afterInsert = [this](db::Query&) { MainTableAfterInsert(); };
    MainTable->beforePost = [this](db::Query&) { MainTableBeforePost(); };
    MainTable->beforeDelete = [this](db::Query&) { MainTableBeforeDelete(); };

    // The three lists are filled in one pass so that the nth column and the nth value of the
    // insert belong together. DATA_COMPRA, for instance, adds "DATA_COMPRA" to the columns,
    // ":Data" to the values and "DATA_COMPRA = :Data" to the assignments. ID_LINHA_PRODUCAO, being
    // in SoInsert, adds to the first two and leaves the update alone.
    QStringList colunas;
    QStringList valores;
    QStringList atribuicoes;
    // In an UPDATE the right-hand side sees the row as stored before the statement, so the CASE on
    // situacao tests the old state even though SITUACAO is assigned too. For the columns read as
    // 0, a stored null with 0 in the field gives coalesce(null, 0) = 0 and keeps the null; with 1
    // in the field the test fails and 1 is written. The contains tests are case-sensitive, so
    // names in SoInsert and LidasComoZero must be spelled exactly as in ColunasInsert, lower-case
    // ones included.
    for (const auto& [coluna, campo] : ColunasInsert()) {
        colunas << coluna;
        valores << parametro(campo);
        if (coluna == QLatin1String("VALOR_TOTAL"))
            // A calculated order is past its pricing: its stored total stays.
            atribuicoes << coluna + QStringLiteral(" = CASE WHEN situacao = '") + SituacaoCalculada +
                               QStringLiteral("' THEN valor_total ELSE ") + parametro(campo) +
                               QStringLiteral(" END");
        else if (LidasComoZero.contains(coluna))
            atribuicoes << coluna + QStringLiteral(" = CASE WHEN coalesce(") + coluna +
                               QStringLiteral(", 0) = ") + parametro(campo) + QStringLiteral(" THEN ") +
                               coluna + QStringLiteral(" ELSE ") + parametro(campo) + QStringLiteral(" END");
        else if (!SoInsert.contains(coluna))
            atribuicoes << coluna + QStringLiteral(" = ") + parametro(campo);
    }
    for (const QString& coluna : SoModify)
        atribuicoes << coluna + QStringLiteral(" = ") + parametro(coluna);
    UPD_MainTable->insertSql() << Programa << QStringLiteral("INSERT INTO vorta_pec.ordem_compra_gado")
                               << QStringLiteral("  (") + colunas.join(QStringLiteral(", ")) +
                                      QLatin1Char(')')
                               << QStringLiteral("VALUES")
                               << QStringLiteral("  (") + valores.join(QStringLiteral(", ")) +
                                      QLatin1Char(')');
    // The row is found by the number it had when read, through the OLD_ parameter. The key itself
    // isn't among the assignments, because SoInsert holds it back.
    UPD_MainTable->modifySql() << Programa << QStringLiteral("UPDATE vorta_pec.ordem_compra_gado")
                               << QStringLiteral("   SET ") + atribuicoes.join(QStringLiteral(",\n       "))
                               << QStringLiteral(
                                      " WHERE ID_ORDEM_COMPRA_GADO = :\"OLD_Número Ordem Compra\"");
    // Removes the order's row alone; the rows of the MODIFICA_OC tables that refer to it are
    // deleted beforehand by MainTableBeforeDelete.
    UPD_MainTable->deleteSql() << Programa << QStringLiteral("DELETE FROM vorta_pec.ordem_compra_gado")
                               << QStringLiteral(
                                      " WHERE ID_ORDEM_COMPRA_GADO = :\"OLD_Número Ordem Compra\"");
}

// Gives the FROM clause for another query that has to cover the same orders, such as a total. The
// caller writes its own select list before it and may put further joins after it, ahead of
// CondicoesListagem, which starts with WHERE.
QStringList TOrdemCompraRegistro::OrigemListagem() {
    return linhas({OrigemOrdem});
}

// The conditions refer outside their subqueries to alias c alone, so they work behind
// OrigemListagem without the other joins. The query that takes them must be given the same
// parameters as MainTable, switches and dates included, to cover the same orders.
QStringList TOrdemCompraRegistro::CondicoesListagem() {
    return linhas({CondicoesOrdem});
}

// Prepares the default listing: orders of one company slaughtered between the two days, in any of
// the six states. The query is left closed, so the caller opens it. A linha of 0 takes in every
// production line. Both days count in full because the condition truncates the stored date: with
// fim on 9 March, an order for 9 March at 15:00 is compared as 9 March 00:00 and is listed. An
// order without a slaughter date fails the BETWEEN and stays out.
void TOrdemCompraRegistro::FiltroPadrao(std::int64_t empresa, std::int64_t linha, const QDate& inicio,
                                        const QDate& fim) {
    MainTable->close();
    MainTable->param(u"EMPRESA").setInteger(empresa);
    MainTable->param(u"ID_LINHA_PRODUCAO").setInteger(linha);
    // Has to come before ABATE is set, since it resets that switch to 0 with the others; the other
    // way round the dates would no longer restrict the list.
    semFiltros(*MainTable);
    MainTable->param(u"ABATE").setInteger(1);
    MainTable->param(u"DATA_INICIO").setDateTime(inicio.startOfDay());
    MainTable->param(u"DATA_FIM").setDateTime(fim.startOfDay());
}

// Fills a new row with its number and defaults, before the user types anything. The number is
// drawn here and not at storing time, so the order can be referred to by it while still unsaved.
// The two callbacks that give the company and the production line may be unset, and the fields
// then get 0.
void TOrdemCompraRegistro::MainTableAfterInsert() {
    db::Query& q = *MainTable;
    const std::int64_t id = ProximoSequencial(QStringLiteral("VORTA_PEC.SQ_ORDEM_COMPRA_GADO"));
    // The number goes into both fields that show the key, because both are read: the insert and
    // the update statements use "Número Ordem Compra", and MainTableBeforeDelete uses
    // ID_ORDEM_COMPRA_GADO. ChaveNova keeps it outside the row as well.
    q.field(u"Número Ordem Compra").setInteger(id);
    q.field(u"ID_ORDEM_COMPRA_GADO").setInteger(id);
    ChaveNova = db::Value(id);
    q.field(u"Empresa").setInteger(EmpresaSelecionada ? EmpresaSelecionada() : 0);
    q.field(u"ID_LINHA_PRODUCAO").setInteger(LinhaSelecionada ? LinhaSelecionada() : 0);
    q.field(u"Situação").setText(SituacaoPendente);
    // Today at midnight, taken once and used for the purchase, issue, loading and slaughter dates,
    // so the four agree even if the day changes meanwhile. The missing time of day also matters
    // for the count further down, which compares data_abate for equality.
    const QDateTime hoje = QDate::currentDate().startOfDay();
    q.field(u"Data").setDateTime(hoje);
    q.field(u"Comprador").setText(UsuarioAtual());
    q.field(u"Peso Morto").setInteger(1);
    q.field(u"Funrural").setInteger(0);
    q.field(u"Pesar Balança").setInteger(1);
    for (const char16_t* campo : {u"ALIQUOTA_FUNRURAL", u"ALIQUOTA_ICMS", u"REDUCAO_ICMS", u"VALOR_FUNRURAL"})
        q.field(campo).setInteger(0);
    q.field(u"VALOR_ICMS").setInteger(1);
    q.field(u"Valor Total").setInteger(0);
    for (const char16_t* campo : {u"DATA_EMISSAO", u"Data Embarque", u"Data Abate"})
        q.field(campo).setDateTime(hoje);
    for (const char16_t* campo :
         {u"KM_FRETE", u"VALOR_TOTAL_FRETE", u"TOTAL_PAUTA", u"CABECA", u"COMPRA_TRANSFERENCIA"})
        q.field(campo).setInteger(0);
    q.field(u"Código Moeda").setInteger(1);
    // The name shows with the code, not only after the code is typed again.
    q.field(u"Descrição Moeda")
        .setValue(BuscaValor(QStringLiteral("vorta_fin.indice"), QStringLiteral("descricao"),
                             QStringLiteral("codigo_indice"), QString(), q.field(u"Código Moeda").value()));
    q.field(u"Tipo Frete").setText(QStringLiteral("C"));
    q.field(u"TIPO_ABATE").setText(QStringLiteral("P"));
    for (const char16_t* campo : {u"PARTICIPA_PROGRAMA_BONUS", u"desconsidera_despesa_acessoria",
                                  u"RASTREADO", u"PRIORIDADE_SOLICITACAO", u"NEGOCIACAO_MERCADO_FUTURO"})
        q.field(campo).setInteger(0);
    if (ZeraModificacao)
        ZeraModificacao();

    // Works out the new order's slot within its slaughter day. The select numbers slots from 0
    // with row_number() - 1, so a count of 3 gives slot 3, the one following 0, 1 and 2. The new
    // order isn't stored yet and therefore doesn't count itself. A count(*) without grouping
    // returns a row even when nothing matches, so an empty day gives 0.
    db::Query quantidade;
    quantidade.sql().add(QStringLiteral("select /*PRG# 7184*/ count(*) qtd"));
    quantidade.sql().add(QStringLiteral("  from vorta_pec.ordem_compra_gado"));
    quantidade.sql().add(QStringLiteral(" where data_abate = :data_abate"));
    quantidade.param(u"data_abate").setDateTime(q.field(u"Data Abate").asDateTime());
    quantidade.open();
    q.field(u"campo_resource").setInteger(quantidade.isEmpty() ? 0 : quantidade.field(u"qtd").asInteger());
}

// Validates the order before its row is posted, except while AtualizandoSituacao reports that a
// state change is under way. Either callback may be unset: without the first, validation goes
// ahead; without the second, the post does. Nothing is examined after ValidaOrdem returns, so a
// refusal has to leave it as an exception.
void TOrdemCompraRegistro::MainTableBeforePost() {
    if (AtualizandoSituacao && AtualizandoSituacao())
        return;
    if (ValidaOrdem)
        ValidaOrdem();
}

// Deletes the order's rows in the three MODIFICA_OC tables, the ITEM and PRAZO ones before
// MODIFICA_OC itself. The statements run at once, through comando, ahead of the deletion of the
// order's row. The table names come from the fixed list and are joined into the text because SQL
// takes no parameter there; the key is bound.
void TOrdemCompraRegistro::MainTableBeforeDelete() {
    const db::Value id = MainTable->field(u"ID_ORDEM_COMPRA_GADO").value();
    for (const char* tabela :
         {"VORTA_PEC.MODIFICA_OC_ITEM", "VORTA_PEC.MODIFICA_OC_PRAZO", "VORTA_PEC.MODIFICA_OC"})
        comando(QStringLiteral("DELETE FROM ") + QLatin1String(tabela) +
                    QStringLiteral(" WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                [&](db::Query& q) { q.param(u"ID_ORDEM_COMPRA_GADO").setValue(id); });
}

// Adds a history row for the order. Its key is drawn from the sequence inside the statement, so no
// separate reading is needed. Just the key, the order and tipo are given; whatever else the table
// holds is left to the database.
void TOrdemCompraRegistro::InsereLog(const QString& tipo, std::int64_t idOrdemCompraGado) {
    comando(QStringLiteral("INSERT INTO vorta_pec.historico_aprovacao_compra"
                           " (id_historico_aprovacao_compra, id_ordem_compra_gado, tipo)"
                           " VALUES (nextval('vorta_pec.sq_historico_aprovacao_compra'),"
                           " :id_ordem_compra_gado, :tipo)"),
            [&](db::Query& q) {
                q.param(u"id_ordem_compra_gado").setInteger(idOrdemCompraGado);
                q.param(u"tipo").setText(tipo);
            });
}

// Changes an order's state by calling the database procedure that belongs to the action, then
// brings the current row up to date. codigoEmpresa is used for Calcular and ignored for the other
// actions. The arguments are passed by name, so the names in the text must match the procedures'
// parameters.
void TOrdemCompraRegistro::ExecutaAcao(Acao acao, std::int64_t idOrdemCompraGado,
                                       std::int64_t codigoEmpresa) {
    // In the order of the enumeration.
    static const char* const procedimentos[] = {
        "fechar",   "desfazer_fechar",   "cancelar", "desfazer_cancelar",
        "calcular", "desfazer_calcular", "aprovar",  "desfazer_aprovar"};
    // The action's numeric value is the index: 0 gives "fechar" and 3 gives "desfazer_cancelar". A
    // new action needs its procedure name at the same position in the array, or the index would
    // pick another procedure or run past the end.
    const char* procedimento = procedimentos[static_cast<int>(acao)];
    const bool comEmpresa = acao == Acao::Calcular;
    comando(QStringLiteral("CALL vorta_pec_pkg_ordem_compra_gado.") + QLatin1String(procedimento) +
                QStringLiteral("(p_id_ordem_compra_gado => :id_ordem_compra_gado") +
                (comEmpresa ? QStringLiteral(", p_codigo_empresa => :codigo_empresa)") : QStringLiteral(")")),
            [&](db::Query& q) {
                q.param(u"id_ordem_compra_gado").setInteger(idOrdemCompraGado);
                if (comEmpresa)
                    q.param(u"codigo_empresa").setInteger(codigoEmpresa);
            });
    // The procedure changed the stored order, not the row in memory. The row is read again if it
    // is the order acted on; when another order is current, the list keeps what it showed. Open
    // and not empty are tested first because the field is read next.
    if (MainTable->isOpen() && !MainTable->isEmpty() &&
        MainTable->field(u"Número Ordem Compra").asInteger() == idOrdemCompraGado)
        ReleRegistro();
}

// Rereads the current order and keeps whatever the user has changed: the empty list says that none
// of the changed fields has just been stored.
void TOrdemCompraRegistro::ReleRegistro() {
    releRegistro({});
}

// Replaces the current row by what is stored now without losing unsaved input. gravados holds the
// indexes of fields just written to the database, whose values in the row give way to the stored
// ones. Suppose the user has typed an observation and the order is then approved: the row gets the
// new state from the database, and the observation is put back as a pending change. A row still
// being inserted is left alone, as the database has nothing to read for it.
void TOrdemCompraRegistro::releRegistro(const std::vector<int>& gravados) {
    db::Query& q = *MainTable;
    if (!q.isOpen() || q.isEmpty() || q.state() == db::Query::State::Insert)
        return;
    // Remembered now because the cancel below ends the edit, and the row must be returned to the
    // state it was found in.
    const bool editava = q.state() == db::Query::State::Edit;
    // Collects the fields whose value differs from the old one, with their index. Calculated
    // fields are passed over, since they aren't stored and AtualizaRegistro doesn't supply them
    // either. The comparison doesn't depend on the edit state, so changes that were already posted
    // to the row but not yet written are collected too.
    std::vector<std::pair<int, db::Value>> digitado;
    for (int c = 0; c < q.fieldCount(); ++c) {
        const db::Field& campo = q.fieldAt(c);
        if (!campo.isCalculated() && !(campo.value() == campo.oldValue()) &&
            std::find(gravados.begin(), gravados.end(), c) == gravados.end())
            digitado.emplace_back(c, campo.value());
    }
    // Comes after the values were copied, because cancelling discards them, and before the
    // rereading, which replaces the whole row.
    if (editava)
        q.cancel();
    AtualizaRegistro();
    // A row that wasn't being edited and had no pending change is finished here and stays out of
    // edit. If it did have changes, they are put back below, and the row is then in edit even
    // though it wasn't before.
    if (!editava && digitado.empty())
        return;
    q.edit();
    for (const auto& [c, valor] : digitado)
        q.fieldAt(c).setValue(valor);
}

// Stores the given fields of the current order straight away, with an update of its own, while
// other typed values stay pending. The values are written as given: the protection of a calculated
// order's VALOR_TOTAL belongs to the generated update and doesn't apply here. A field may appear
// once in the list, as SQL rejects setting a column twice. With the query closed or empty nothing
// happens.
void TOrdemCompraRegistro::GravaCampos(const std::vector<std::pair<QString, db::Value>>& valores) {
    db::Query& q = *MainTable;
    if (!q.isOpen() || q.isEmpty())
        return;
    // Without values the SET clause would be empty and the statement invalid, so the call amounts
    // to a rereading of the row.
    if (valores.empty()) {
        releRegistro({});
        return;
    }
    if (q.state() == db::Query::State::Insert) {
        // Not stored yet: the order's own insert writes them.
        for (const auto& [campo, valor] : valores)
            q.field(campo).setValue(valor);
        return;
    }
    // Finds the column that stores a field, ignoring case: "Observação" gives OBSERVACAO. A field
    // that comes from a joined table, such as "Pecuarista", has no column here and raises the
    // exception. The names are resolved before the update runs, so an unknown one stops the call
    // with nothing written.
    const auto coluna = [](const QString& campo) {
        for (const auto& [c, f] : ColunasInsert())
            if (f.compare(campo, Qt::CaseInsensitive) == 0)
                return c;
        for (const QString& c : SoModify)
            if (c.compare(campo, Qt::CaseInsensitive) == 0)
                return c;
        throw std::logic_error("no column stores the order's field " + campo.toStdString());
    };
    QStringList atribuicoes;
    std::vector<int> gravados;
    // Parameters are numbered by position, which avoids quoting field names. "Data Abate" and
    // KM_FRETE, in that order, give "DATA_ABATE = :valor0, KM_FRETE = :valor1", and the binding
    // below has to use the same numbering. The field indexes are gathered for releRegistro.
    for (std::size_t i = 0; i < valores.size(); ++i) {
        atribuicoes << coluna(valores[i].first) + QStringLiteral(" = :valor%1").arg(i);
        gravados.push_back(q.field(valores[i].first).index());
    }
    // The old value is the number under which the row was read, so the update hits the stored
    // order even if the field was changed since; the generated update and delete find their row
    // the same way.
    const db::Value id = q.field(u"Número Ordem Compra").oldValue();
    comando(QStringLiteral("UPDATE vorta_pec.ordem_compra_gado SET ") +
                atribuicoes.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE id_ordem_compra_gado = :id_ordem_compra_gado"),
            [&](db::Query& u) {
                for (std::size_t i = 0; i < valores.size(); ++i)
                    u.param(QStringLiteral("valor%1").arg(i)).setValue(valores[i].second);
                u.param(u"id_ordem_compra_gado").setValue(id);
            });
    // The fields just stored are passed along so that an older typed value doesn't return over
    // them as a pending change.
    releRegistro(gravados);
}

// Reads the current order again with the listing's own select and replaces just that row, so the
// rest of the list and the position in it are kept. It neither looks at the edit state nor saves
// typed values; releRegistro does both before calling it.
void TOrdemCompraRegistro::AtualizaRegistro() {
    if (!MainTable->isOpen() || MainTable->isEmpty())
        return;
    db::Query leitura;
    for (const QString& linha : MainTable->sql().lines())
        leitura.sql().add(linha);
    // Copying the parameters first carries over EMPRESA, the listing value that still applies. The
    // lines after it override the rest, so they can't move ahead of it. The production line is
    // lifted as well, with 0, so an order moved to another line is still found.
    leitura.params().assignValues(MainTable->params());
    // Only this order, whatever state and day it is in now.
    semFiltros(leitura);
    leitura.param(u"ID_ORDEM_COMPRA_GADO").setValue(MainTable->field(u"Número Ordem Compra").value());
    leitura.param(u"ID_LINHA_PRODUCAO").setInteger(0);
    leitura.open();
    // The order may have been deleted meanwhile. The row is then left as it was, not blanked.
    if (leitura.isEmpty())
        return;
    // Holds a value for each field that isn't calculated, in MainTable's field order;
    // MostraDescricaoSituacao builds its list for refreshRow the same way. Fields are matched by
    // name with the second query, which has the same select and so the same names. In a reading of
    // one order row_number() - 1 is 0, which would send the order to the day's first slot.
    std::vector<db::Value> valores;
    for (int c = 0; c < MainTable->fieldCount(); ++c) {
        db::Field& campo = MainTable->fieldAt(c);
        if (campo.isCalculated())
            continue;
        // The slot within the day is the calendar's, not this one-row reading's.
        if (campo.name().compare(QLatin1String("campo_resource"), Qt::CaseInsensitive) == 0)
            valores.push_back(campo.value());
        else
            valores.push_back(leitura.field(campo.name()).value());
    }
    MainTable->refreshRow(valores);
}

// Shows a new state description without making an untouched order look changed. The description
// comes from the select and has no column in the update, so it shouldn't by itself turn a row that
// was merely opened for editing into a modified one.
void TOrdemCompraRegistro::MostraDescricaoSituacao(const QString& texto) {
    db::Query& q = *MainTable;
    db::Field& descricao = q.field(u"Descrição Situação");
    if (descricao.asText() == texto)
        return;
    // The detour below is for a row in edit with nothing changed and nothing pending. Otherwise
    // the text is simply set; on a row that is new or already modified, one more changed field
    // makes no difference.
    if (q.state() != db::Query::State::Edit || q.modified() ||
        q.updateStatus() != db::Query::UpdateStatus::Unmodified) {
        descricao.setText(texto);
        return;
    }
    // Cancelling loses nothing, as the row was just found unmodified. The row is then rebuilt with
    // its present values and the new text, and editing starts again from there, so the text is
    // part of the row's starting point and not a change made to it.
    q.cancel();
    std::vector<db::Value> valores;
    for (int c = 0; c < q.fieldCount(); ++c) {
        // The description is recognised by its address, which is why the loop takes the field by
        // reference; a copy would not compare equal, and the new text would be left out.
        db::Field& campo = q.fieldAt(c);
        if (!campo.isCalculated())
            valores.push_back(&campo == &descricao ? db::Value(texto) : campo.value());
    }
    q.refreshRow(valores);
    q.edit();
}
