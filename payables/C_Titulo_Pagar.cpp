/*
 * Builds the payable titles screen: the list query, the statements that write a title back, the
 * company and parameter queries, the search controls and the grid. One table of columns produces
 * both the INSERT and the UPDATE, so the two stay in step, while the list is a fixed text whose
 * criteria sit in comments until a search switches them on. Edits are cached in the query and
 * written through its update object. The grid is built in showEvent when there is none yet, handed
 * to the registered callbacks, and bound to the data last.
 */
#include "C_Titulo_Pagar.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateParts.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>

namespace {

// The title's stored columns as the update statements write them: kind 'N'
// number, 'Z' number stored as 0 when empty, 'T' text, 'D' date stored without
// time, '.' text stored as "." when empty; insertOnly columns are not changed
// by the modify statement.
struct Coluna {
    // Serves as the column name and, after a colon, as the parameter name. It goes into the SQL
    // text unquoted, so it has to be a plain identifier.
    const char* nome;
    // Selects the cast in valor and the comparison type in tipoSql. A letter neither switch knows
    // falls to the default and is treated as text, without any error.
    char tipo;
    // Set for the user, the entry note, the supplier advance and the romaneio. Such a column is
    // written when the title is created; a later change to it in the cached row is not sent by the
    // modify statement.
    bool insertOnly = false;
};

// The order here is the order of the INSERT's column list and of its VALUES. Each column also
// appears in the inner SELECT of the list, so a new one belongs in both places. The reverse does
// not hold: data_baixa, valor_pago, situacao_aprovacao, justificativa and some others are selected
// but absent here, so saving a title from this screen never writes them.
const Coluna colunas[] = {
    {"sequencial_titulo_pagar", 'N'},
    {"codigo_empenho", 'N'},
    {"codigo_fornecedor", 'N'},
    {"data_emissao", 'D'},
    {"data_vencimento_original", 'D'},
    {"data_vencimento", 'D'},
    {"valor", 'N'},
    {"numero_titulo", 'T'},
    {"multa", 'Z'},
    {"mora_diaria", 'Z'},
    {"desconto", 'N'},
    {"data_desconto", 'D'},
    {"sequencial_especie_titulo", 'N'},
    {"origem", 'T'},
    {"abatimento", 'Z'},
    {"despesas", 'Z'},
    {"codigo_empresa", 'N'},
    {"codigo_indice", 'N'},
    {"numero_titulo_banco", '.'},
    {"codigo_objeto_custo", 'N'},
    {"codigo_banco", 'N'},
    {"desconto_diario", 'Z'},
    {"juros_multa", 'Z'},
    {"juros_mora", 'Z'},
    {"codigo_usuario", 'N', true},
    {"id_contrato", 'N'},
    {"valor_juros", 'Z'},
    {"observacao", 'T'},
    {"usuario_criacao", 'T'},
    {"codigo_empresa_local", 'N'},
    {"modalidade_pagamento", 'T'},
    {"campo_livre", 'T'},
    {"digito_codigo_barra", 'T'},
    {"fator_vencimento", 'T'},
    {"nosso_numero", 'T'},
    {"carteira", 'T'},
    {"instrucao", 'T'},
    {"tipo_documento", 'T'},
    {"finalidade_doc", 'T'},
    {"tipo_conta", 'T'},
    {"codigo_banco_fornecedor", 'N'},
    {"codigo_agencia_fornecedor", 'N'},
    {"digito_agencia_fornecedor", 'T'},
    {"conta_corrente_fornecedor", 'T'},
    {"digito_conta_fornecedor", 'T'},
    {"razao_social_favorecido", 'T'},
    {"tipo_pessoa_favorecido", 'T'},
    {"cnpj_cpf_favorecido", 'T'},
    {"valor_documento", 'N'},
    {"valor_carteira", 'N'},
    {"documento", 'T'},
    {"taxa_boleto", 'N'},
    {"tipo_desconto", 'T'},
    {"sequencial_nota_entrada", 'N', true},
    {"data_fechamento_cambio", 'D'},
    {"valor_fechamento_cambio", 'N'},
    {"compra_gado_aprovada", 'N'},
    {"id_boletim_ocorrencia_dev", 'N'},
    {"id_boletim_ocorrencia_gnre", 'N'},
    {"sequencial_tributacao_entrada", 'N'},
    {"codigo_favorecido", 'N'},
    {"id_cte_viagem", 'N'},
    {"id_adiantamento_fornecedor", 'N', true},
    {"sequencial_romaneio", 'N', true},
    {"observacao_pagfor", 'T'},
    {"id_conta_corrente_entidade", 'N'},
    {"id_contrato_cambio", 'N'},
};

// The value written for a column; the document amount is 0 when empty only at
// insert, the exchange rate only at modify.
QString valor(const Coluna& c, bool insert) {
    // The parameter marker; for the column valor it is ":valor".
    const QString p = QLatin1Char(':') + QString::fromLatin1(c.nome);
    const QString nome = QString::fromLatin1(c.nome);
    // This test has to come before the switch, because valor_documento and valor_fechamento_cambio
    // are both of kind 'N' and would otherwise get the bare cast. An empty valor_documento becomes
    // coalesce(CAST(:valor_documento AS numeric), 0) at insert, so 0 is stored; at modify it is
    // CAST(:valor_documento AS numeric) and stays null. For valor_fechamento_cambio it is the
    // other way round.
    if (c.tipo == 'Z' || (insert && nome == u"valor_documento") ||
        (!insert && nome == u"valor_fechamento_cambio"))
        return QStringLiteral("coalesce(CAST(%1 AS numeric), 0)").arg(p);
    // Each branch casts, so the parameter has a definite type even when its value is null. Kind
    // 'Z' never gets this far, as the test above has already returned.
    switch (c.tipo) {
    case 'N':
        return QStringLiteral("CAST(%1 AS numeric)").arg(p);
    case 'D':
        // The time is cut off: 14:30 on a day is stored as 00:00 of that day, and null stays null.
        // The equality criteria on the issue and due dates in the list rely on dates without a
        // time to match a given day.
        return QStringLiteral("date_trunc('day', CAST(%1 AS timestamp))").arg(p);
    case '.':
        return QStringLiteral("coalesce(CAST(%1 AS varchar), '.')").arg(p);
    default:
        // This is where kind 'T' ends up. Null is kept, unlike for kind '.'.
        return QStringLiteral("CAST(%1 AS varchar)").arg(p);
    }
}

// The type a column's parameters are compared in.
QString tipoSql(const Coluna& c) {
    // The types have to agree with the casts in valor, so that the value read, the value stored
    // and the new one are compared alike. 'N' and 'Z' share numeric, while 'T' and '.' share
    // varchar.
    switch (c.tipo) {
    case 'N':
    case 'Z':
        return QStringLiteral("numeric");
    case 'D':
        return QStringLiteral("timestamp");
    default:
        return QStringLiteral("varchar");
    }
}

// A column the row still holds as it was read keeps what is stored, so that
// saving a title nobody changed writes nothing.
QString atribuicao(const Coluna& c) {
    // valor is called for the modify case, so an empty exchange rate is written as 0 while an
    // empty document amount stays null. The last argument marks the columns of kind 'Z', whose
    // empty value is stored as 0. For a date, the comparison type is timestamp and the value
    // written is the one cut to the day.
    return db::assignIfChanged(QString::fromLatin1(c.nome), tipoSql(c), valor(c, false), c.tipo == 'Z');
}

// The list: every stored column of the title and the derived ones, for the
// companies and collection places of the user, with the criteria blocks
// switched by the search. Each numbered block stands on one line with one "=".
const char* const sqlLista[] = {
    "SELECT /*PRG #4043*/ x.*",
    "  FROM (SELECT t.sequencial_titulo_pagar, t.codigo_empenho, t.codigo_fornecedor, t.codigo_cliente,",
    "               t.data_emissao, t.data_vencimento_original, t.data_vencimento, t.data_baixa, t.valor,",
    "               t.valor_pago, t.numero_titulo, t.multa, t.mora_diaria, t.desconto, t.data_desconto,",
    "               t.sequencial_especie_titulo, t.origem, t.abatimento, t.despesas, t.codigo_empresa,",
    "               t.codigo_indice, t.numero_titulo_banco, t.codigo_objeto_custo, t.codigo_banco,",
    "               t.desconto_diario, t.juros_multa, t.juros_mora, t.codigo_usuario, t.id_contrato,",
    "               t.valor_juros, t.observacao,",
    "               t.usuario_criacao, t.codigo_empresa_local, t.modalidade_pagamento, t.campo_livre,",
    "               t.digito_codigo_barra, t.fator_vencimento, t.nosso_numero, t.carteira, t.instrucao,",
    "               t.tipo_documento, t.finalidade_doc, t.tipo_conta, t.codigo_banco_fornecedor,",
    "               t.codigo_agencia_fornecedor, t.digito_agencia_fornecedor, t.conta_corrente_fornecedor,",
    "               t.digito_conta_fornecedor, t.razao_social_favorecido, t.tipo_pessoa_favorecido,",
    "               t.cnpj_cpf_favorecido, t.valor_documento, t.valor_carteira, t.documento, t.taxa_boleto,",
    "               t.tipo_desconto, t.sequencial_nota_entrada, t.data_fechamento_cambio,",
    "               t.valor_fechamento_cambio, t.compra_gado_aprovada, t.id_boletim_ocorrencia_dev,",
    "               t.id_boletim_ocorrencia_gnre, t.sequencial_tributacao_entrada, t.codigo_favorecido,",
    "               t.id_cte_viagem, t.id_adiantamento_fornecedor, t.sequencial_romaneio, "
    "t.observacao_pagfor,",
    "               t.id_conta_corrente_entidade, t.id_contrato_cambio, t.justificativa, t.usuario_baixa,",
    "               t.codigo_tipo_baixa, t.pedido_cheque, t.situacao_aprovacao, t.data_redirecionamento,",
    "               t.data_criacao,",
    "               CASE WHEN t.codigo_indice <> c.moeda_nacional THEN round(t.valor * d.cambio, 2)",
    "                    ELSE t.valor END valor_titulo,",
    "               e.codigo_especie, e.descricao descricao_especie_titulo, f.razao_social favorecido,",
    "               i.mascara, i.cifra, i.descricao descricao_indice,",
    "               concat(to_char(CAST(:HOJE AS timestamp), 'DD/MM/YYYY'), ' - ',",
    "                      replace(to_char(d.cotacao, 'FM9990D000'), '.', ',')) cotacao_dia,",
    "               d.atualizado valor_liquido,",
    "               CASE WHEN t.codigo_indice <> c.moeda_nacional",
    "                    THEN round((t.valor - round(d.liquidado, 2)) * d.cotacao, 2)",
    "                    ELSE d.atualizado END valor_atualizado,",
    "               CASE WHEN t.codigo_indice <> c.moeda_nacional THEN t.valor - round(d.liquidado, 2)",
    "                    ELSE round(d.atualizado / d.cotacao, 2) END valor_atualizado_dolar,",
    "               round(d.liquidado, 2) valor_liquido_dolar,",
    "               vorta_fin_pkg_titulo_pagar.valor_aberto(t, CAST(:HOJE AS timestamp)) valor_aberto,",
    // A title of a customer names the customer where others name the supplier.
    "               CASE WHEN t.codigo_cliente IS NOT NULL THEN cl.cgc ELSE f.cgc END cgc_fornecedor,",
    "               CASE WHEN t.codigo_cliente IS NOT NULL THEN cl.nome ELSE f.razao_social END",
    "                 razao_social_fornecedor,",
    "               CASE WHEN t.codigo_cliente IS NOT NULL THEN cl.tipo_pessoa ELSE f.tipo_pessoa END",
    "                 tipo_pessoa_fornecedor,",
    "               coalesce(t.codigo_cliente, f.codigo_fornecedor) codigo_cliente_fornecedor,",
    "               (SELECT a.usuario FROM vorta_fin.titulo_pagar_aprovacao a",
    "                 WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND a.tipo = 'V'",
    "                 ORDER BY a.data DESC, a.id_titulo_pagar_aprovacao DESC LIMIT 1) usuario_visto,",
    "               (SELECT to_char(a.data, 'DD/MM/YYYY HH24:MI:SS') FROM vorta_fin.titulo_pagar_aprovacao a",
    "                 WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND a.tipo = 'V'",
    "                 ORDER BY a.data DESC, a.id_titulo_pagar_aprovacao DESC LIMIT 1) data_visto,",
    "               (SELECT a.usuario FROM vorta_fin.titulo_pagar_aprovacao a",
    "                 WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND a.tipo = 'A'",
    "                 ORDER BY a.data DESC, a.id_titulo_pagar_aprovacao DESC LIMIT 1) usuario_aprovacao,",
    "               (SELECT to_char(a.data, 'DD/MM/YYYY HH24:MI:SS') FROM vorta_fin.titulo_pagar_aprovacao a",
    "                 WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND a.tipo = 'A'",
    "                 ORDER BY a.data DESC, a.id_titulo_pagar_aprovacao DESC LIMIT 1) data_aprovacao,",
    "               f.codigo_banco codigo_banco_f, f.codigo_agencia codigo_agencia_f,",
    "               f.digito_agencia digito_agencia_f, f.conta_corrente_fornecedor conta_corrente_f,",
    "               f.digito_conta_corrente digito_conta_corrente_f, f.nome_fantasia "
    "nome_fantasia_fornecedor,",
    "               fav.razao_social razao_favorecido,",
    "               emp.razao_social razao_social_empresa, loc.razao_social razao_social_local,",
    "               b.nome nome_banco,",
    "               CASE t.situacao_aprovacao WHEN 'N' THEN 'Pendente' WHEN 'V' THEN 'Vistado'",
    "                    WHEN 'A' THEN 'Aprovado' WHEN 'R' THEN 'Não Aprovado' END situacao,",
    "               CASE WHEN t.data_baixa IS NULL AND EXISTS (SELECT 1",
    "                      FROM vorta_fin.item_pagamento_eletronico ip",
    "                     WHERE ip.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND ip.retorno IS "
    "NULL)",
    "                    THEN 1 ELSE 0 END retorno,",
    "               (SELECT count(*) FROM vorta_fin.titulo_pagar_aprovacao a",
    "                 WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND a.tipo = 'A') "
    "existe_aprovacao,",
    "               (SELECT count(*) FROM vorta_fin.titulo_pagar_aprovacao a",
    "                 WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar AND a.tipo = 'V') "
    "existe_visto,",
    "               to_char(t.data_redirecionamento, 'DD/MM/YYYY HH24:MI:SS') data_hora_redirecionamento,",
    "               CASE t.tipo_desconto WHEN 'P' THEN '%' WHEN 'V' THEN '$' END desc_tipo_desconto,",
    "               (SELECT CASE WHEN count(DISTINCT m.descricao_modalidade) > 1 THEN 'DIVERSAS'",
    "                            ELSE max(m.descricao_modalidade) END",
    "                  FROM vorta_fin.titulo_pagar_modalidade m",
    "                 WHERE m.sequencial_titulo_pagar = t.sequencial_titulo_pagar) "
    "descricao_modalidade_pagamento,",
    "               pg.codigo_banco_pagamento, pg.codigo_agencia_pagamento, pg.numero_conta_pagamento,",
    "               pg.documento_pagamento,",
    "               (SELECT count(*) FROM vorta_fin.contrato_cambio cc",
    "                 WHERE cc.sequencial_titulo_pagar = t.sequencial_titulo_pagar) contrato_cambio,",
    "               CASE WHEN t.codigo_indice <> c.moeda_nacional THEN d.cambio END valor_cambio,",
    "               d.cotacao cotacao_hoje, t.valor valor_total,",
    "               CAST(:ABERTO AS varchar) p_aberto, CAST(:LIQUIDADO AS varchar) p_liquidado,",
    "               CAST(:VENCIDO AS varchar) p_vencido, CAST(:RETORNO_PAGFOR AS numeric) p_retorno_pagfor,",
    "               CAST(:HOJE AS timestamp) p_hoje, CAST(:USUARIO AS varchar) p_usuario,",
    "               CAST(:EMPRESA AS numeric) p_empresa, CAST(:CHAVE AS numeric) p_chave,",
    "               CAST(:NUMERO_TITULO AS varchar) p_numero_titulo,",
    "               CAST(:CODIGO_ESPECIE AS varchar) p_codigo_especie,",
    "               CAST(:NUMERO_TITULO_BANCO AS varchar) p_numero_titulo_banco,",
    "               CAST(:FAVORECIDO AS varchar) p_favorecido, CAST(:NOME_FANTASIA AS varchar) "
    "p_nome_fantasia,",
    "               CAST(:DATA_EMISSAO AS timestamp) p_data_emissao,",
    "               CAST(:DATA_VENCIMENTO AS timestamp) p_data_vencimento,",
    "               CAST(:DATA_BAIXA AS timestamp) p_data_baixa, CAST(:VALOR AS numeric) p_valor,",
    "               CAST(:CODIGO_FORNECEDOR AS varchar) p_codigo_fornecedor,",
    "               CAST(:NUMERO_ORDEM_VENDA AS varchar) p_numero_ordem_venda,",
    "               CAST(:NUMERO_REFERENCIA_FRIGORIFICO AS varchar) p_numero_referencia_frigorifico,",
    "               CAST(:NUMERO_REFERENCIA_CLIENTE AS varchar) p_numero_referencia_cliente,",
    "               CAST(NULL AS varchar(100)) numero_ordem_venda,",
    "               CAST(NULL AS varchar(100)) numero_referencia_frigorifico,",
    "               CAST(NULL AS varchar(100)) numero_referencia_cliente,",
    "               coalesce(cce.cnpj_cpf_favorecido, fce.cgc) cgc_favorecido,",
    "               concat_ws('-', coalesce(cce.codigo_banco, fce.codigo_banco), bf.nome) banco_fav,",
    "               concat_ws('-', coalesce(cce.agencia, CAST(fce.codigo_agencia AS varchar)),",
    "                         coalesce(cce.digito_agencia, fce.digito_agencia)) codigo_agencia_fav,",
    "               concat_ws('-', coalesce(cce.conta, fce.conta_corrente_fornecedor),",
    "                         coalesce(cce.digito_conta, fce.digito_conta_corrente)) "
    "conta_corrente_fav,",
    "               coalesce(cce.tipo_pessoa_favorecido, fce.tipo_pessoa) tipo_pessoa_favorecido_cce,",
    "               coalesce(cce.codigo_banco, fce.codigo_banco) codigo_banco_favorecido_cce,",
    "               coalesce(cce.conta, fce.conta_corrente_fornecedor) conta_favorecido_cce,",
    "               coalesce(cce.digito_conta, fce.digito_conta_corrente) "
    "digito_conta_favorecido_cce,",
    "               coalesce(cce.agencia, CAST(fce.codigo_agencia AS varchar)) agencia_favorecido_cce,",
    "               coalesce(cce.digito_agencia, fce.digito_agencia) digito_agencia_cce",
    "          FROM vorta_fin.titulo_pagar t",
    "          LEFT JOIN vorta_fin.indice i ON i.codigo_indice = t.codigo_indice",
    "          LEFT JOIN vorta_fin.especie_titulo e ON e.sequencial_especie_titulo = "
    "t.sequencial_especie_titulo",
    "          JOIN vorta_fis.empresa emp ON emp.codigo_empresa = t.codigo_empresa",
    "          JOIN vorta_fis.empresa loc ON loc.codigo_empresa = t.codigo_empresa_local",
    "          LEFT JOIN vorta.config_vorta c ON c.id_config_vorta = 1",
    "          LEFT JOIN vorta_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor",
    "          LEFT JOIN vorta_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente",
    "          LEFT JOIN vorta_mat.fornecedor fav ON fav.codigo_fornecedor = t.codigo_favorecido",
    "          LEFT JOIN vorta_fin.banco b ON b.codigo_banco = t.codigo_banco",
    "          LEFT JOIN vorta_fin.conta_corrente_entidade cce",
    "                 ON cce.id_conta_corrente_entidade = t.id_conta_corrente_entidade",
    "          LEFT JOIN vorta_mat.fornecedor fce ON fce.id_entidade = cce.id_entidade_favorecido",
    "          LEFT JOIN vorta_fin.banco bf ON bf.codigo_banco = coalesce(cce.codigo_banco, "
    "fce.codigo_banco)",
    // A contract title is valued at its exchange contract's rate; the others,
    // and a contract without a rate, at the day's.
    "          CROSS JOIN LATERAL (SELECT ci.cotacao,",
    "                                     CASE WHEN t.origem = 'T' THEN coalesce((SELECT cc.valor_cambio",
    "                                            FROM vorta_fin.contrato_cambio cc",
    "                                           WHERE cc.id_contrato_cambio = t.id_contrato_cambio),",
    "                                          ci.cotacao) ELSE ci.cotacao END cambio,",
    "                                     vorta_fin_pkg_titulo_pagar.valor_atualizado(t,",
    "                                     CAST(:HOJE AS timestamp)) atualizado,",
    "                                     vorta_fin_pkg_titulo_pagar.valor_liquidado(t,",
    "                                     CAST(:HOJE AS timestamp), t.codigo_indice) liquidado",
    "                                FROM vorta_fin.cotacao_dia(t.codigo_indice,",
    "                                                           CAST(:HOJE AS timestamp)) ci) d",
    // Where the title was paid from: each item of its payments, "DIVERSOS" or
    // "DIVERSAS" when they differ, '0' when there is none.
    "          CROSS JOIN LATERAL (SELECT",
    "                 CASE WHEN count(DISTINCT x.banco) > 1 THEN 'DIVERSOS'",
    "                      ELSE coalesce(max(x.banco), '0') END codigo_banco_pagamento,",
    "                 CASE WHEN count(DISTINCT x.agencia) > 1 THEN 'DIVERSAS'",
    "                      ELSE coalesce(max(x.agencia), '0') END codigo_agencia_pagamento,",
    "                 CASE WHEN count(DISTINCT x.conta) > 1 THEN 'DIVERSAS'",
    "                      ELSE coalesce(max(x.conta), '0') END numero_conta_pagamento,",
    "                 CASE WHEN count(DISTINCT x.documento) > 1 THEN 'DIVERSOS'",
    "                      ELSE coalesce(max(x.documento), '0') END documento_pagamento",
    "            FROM (SELECT coalesce(CAST(a.codigo_banco AS varchar), '0') banco,",
    "                         coalesce(a.numero_agencia, '0') agencia, coalesce(cc.numero_conta, '0') conta,",
    "                         CASE WHEN m.sequencial_movimento_bancario IS NULL THEN '0'",
    "                              ELSE concat('(', m.especie, ') ', m.documento) END documento",
    "                    FROM vorta_fin.pagamento_titulo p",
    "                    LEFT JOIN vorta_fin.movimento_bancario m",
    "                           ON m.sequencial_movimento_bancario = p.sequencial_movimento_bancario",
    "                    LEFT JOIN vorta_fin.conta_corrente cc",
    "                           ON cc.sequencial_conta_corrente = m.sequencial_conta_corrente",
    "                    LEFT JOIN vorta_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia",
    "                   WHERE p.sequencial_titulo_pagar = t.sequencial_titulo_pagar) x) pg",
    "         WHERE t.codigo_empresa IN (SELECT p.codigo_empresa FROM vorta.empresas_permitidas p)",
    "           AND t.codigo_empresa_local IN (SELECT p.codigo_empresa FROM vorta.empresas_permitidas p)) x",
    " WHERE 1 = 1",
    "/*CRITERIO-A(R) AND x.data_baixa IS NULL CRITERIO-A(R)*/",
    "/*CRITERIO-B(R) AND x.data_vencimento >= ::HOJE CRITERIO-B(R)*/",
    "/*CRITERIO-C(R) AND x.data_vencimento < ::HOJE CRITERIO-C(R)*/",
    "/*CRITERIO-D(R) AND x.data_baixa > CAST('1500-01-01' AS timestamp) CRITERIO-D(R)*/",
    "/*CRITERIO-U(R) AND x.usuario_criacao = ::USUARIO CRITERIO-U(R)*/",
    "/*CRITERIO-U2(R) AND EXISTS (SELECT 1 FROM vorta_fin.especie_titulo_usuario eu",
    "   WHERE eu.id_especie_titulo = x.sequencial_especie_titulo AND eu.usuario = ::USUARIO) "
    "CRITERIO-U2(R)*/",
    "/*CRITERIO-E(R) AND x.codigo_empresa = ::EMPRESA CRITERIO-E(R)*/",
    "/*CRITERIO-F(R) AND (x.data_vencimento >= ::HOJE OR x.data_baixa IS NOT NULL) CRITERIO-F(R)*/",
    "/*CRITERIO-R(R) AND x.data_baixa IS NULL AND EXISTS (SELECT 1 FROM vorta_fin.item_pagamento_eletronico "
    "ip",
    "   WHERE ip.sequencial_titulo_pagar = x.sequencial_titulo_pagar AND ip.retorno IS NULL) CRITERIO-R(R)*/",
    "/*CRITERIO-00(R) AND x.numero_titulo = ::NUMERO_TITULO CRITERIO-00(R)*/",
    "/*CRITERIO-01(R) AND x.sequencial_titulo_pagar = ::CHAVE CRITERIO-01(R)*/",
    "/*CRITERIO-02(R) AND x.codigo_especie = ::CODIGO_ESPECIE CRITERIO-02(R)*/",
    "/*CRITERIO-03(R) AND x.numero_titulo_banco = ::NUMERO_TITULO_BANCO CRITERIO-03(R)*/",
    "/*CRITERIO-04(R) AND x.razao_social_fornecedor = ::FAVORECIDO CRITERIO-04(R)*/",
    "/*CRITERIO-05(R) AND x.nome_fantasia_fornecedor = ::NOME_FANTASIA CRITERIO-05(R)*/",
    "/*CRITERIO-06(R) AND x.data_emissao = ::DATA_EMISSAO CRITERIO-06(R)*/",
    "/*CRITERIO-07(R) AND x.data_vencimento = ::DATA_VENCIMENTO CRITERIO-07(R)*/",
    "/*CRITERIO-08(R) AND x.data_baixa = ::DATA_BAIXA CRITERIO-08(R)*/",
    "/*CRITERIO-09(R) AND x.valor = ::VALOR CRITERIO-09(R)*/",
    "/*CRITERIO-10(R) AND CAST(x.codigo_fornecedor AS varchar) = ::CODIGO_FORNECEDOR CRITERIO-10(R)*/",
    "/*CRITERIO-11(R) AND x.numero_ordem_venda = ::NUMERO_ORDEM_VENDA CRITERIO-11(R)*/",
    "/*CRITERIO-12(R) AND x.numero_referencia_frigorifico = ::NUMERO_REFERENCIA_FRIGORIFICO CRITERIO-12(R)*/",
    "/*CRITERIO-13(R) AND x.numero_referencia_cliente = ::NUMERO_REFERENCIA_CLIENTE CRITERIO-13(R)*/",
    "/* Clausula ORDER BY */",
    "ORDER BY x.data_vencimento, x.sequencial_titulo_pagar",
};

} // namespace

// Each data source receives the pointer of its query during initialisation. Members are
// initialised in the order the class declares them, not in the order written here, so each query
// has to be declared ahead of its source. Objects without a window have the form as parent and the
// search controls have ClientArea, so Qt deletes them with the form. DBGrid1 is left out on
// purpose: montaGrade creates it later.
TCF_Titulo_Pagar::TCF_Titulo_Pagar(QWidget* owner)
    : TF_EntryGrid2(owner), Q_TituloPagar(new db::Query(this)), UpdateSQL1(new db::UpdateSql(this)),
      DS_TituloPagar(new db::DataSource(Q_TituloPagar, this)), Q_Empresa(new db::Query(this)),
      DS_Empresa(new db::DataSource(Q_Empresa, this)), Q_BloqueiaAlteracaoTitulo(new db::Query(this)),
      Label_Empresa(new ui::Label(QStringLiteral("E&mpresa"), ClientArea)),
      Combo_Empresa(new ui::DBLookupComboBox(ClientArea)),
      Label_Campo(new ui::Label(QStringLiteral("&Campo"), ClientArea)),
      ComboBox1(new ui::ComboBox(ClientArea)),
      Label_Operador(new ui::Label(QStringLiteral("&Operador"), ClientArea)),
      ComboBox2(new ui::ComboBox(ClientArea)),
      Label_Conteudo(new ui::Label(QStringLiteral("Co&nteúdo"), ClientArea)),
      Word_Search(new ui::Edit(ClientArea)), RG_Caixa(new ui::RadioGroup(ClientArea)),
      Label_Situacao(new ui::Label(QStringLiteral("Situação"), ClientArea)),
      CB_Abertos(new ui::CheckBox(QStringLiteral("Abertos"), ClientArea)),
      CB_Liquidados(new ui::CheckBox(QStringLiteral("Liquidados"), ClientArea)),
      CB_Vencidos(new ui::CheckBox(QStringLiteral("Vencidos"), ClientArea)),
      CB_PagFor(new ui::CheckBox(QStringLiteral("PagFor"), ClientArea)),
      B_Pesquisa(addToolButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisa"),
                               QStringLiteral("Pesquisa os títulos (F9)"))),
      B_Recibo(addToolButton(QStringLiteral("B_Recibo"), QStringLiteral("&Recibo"),
                             QStringLiteral("Imprime o recibo de pagamento"))),
      b_solicitacao(addToolButton(QStringLiteral("b_solicitacao"), QStringLiteral("Solicitação de C&heque"),
                                  QString())),
      lugarDaGrade_(this) {
    setObjectName(QStringLiteral("F_Titulo_Pagar"));
    setWindowTitle(QStringLiteral("Título a Pagar"));
    resize(980, 560);

    // The list has to give one row per title, and its joins are shaped for that. The payment
    // summary is an aggregate without GROUP BY, which returns exactly one row even for a title
    // never paid, so the CROSS JOIN does not drop it. The day's rate comes through a CROSS JOIN
    // too, so cotacao_dia must return one row for each title: none would hide the title and two
    // would repeat it. The company and the collection place are inner joins, so a title with
    // either of them null does not appear.
    Q_TituloPagar->setObjectName(QStringLiteral("Q_TituloPagar"));
    // Edits stay in the query's cache until they are applied. The list is a nested SELECT with
    // joins and calculated columns, which the database could not update directly, so the
    // statements for a changed row come from UpdateSQL1.
    Q_TituloPagar->setCachedUpdates(true);
    Q_TituloPagar->setUpdateObject(UpdateSQL1);
    db::checkRowChanges(*UpdateSQL1);
    // The text is read as UTF-8 because it holds accented words such as 'Não Aprovado'. Each array
    // element becomes one line; neighbouring literals with no comma between them form a single
    // element, so a missing comma silently joins two lines. "WHERE 1 = 1" lets the criteria, each
    // starting with AND, be switched on in any combination or not at all. They stand outside the
    // inner SELECT so that they can test its calculated columns, such as razao_social_fornecedor,
    // by name. The p_ columns keep each parameter in the statement, with a type, even while its
    // criterion is off.
    for (const char* linha : sqlLista)
        Q_TituloPagar->sql().add(QString::fromUtf8(linha));

    // nomes and valores grow together and must keep the same length and order, since they become
    // the two halves of the INSERT. atribuicoes is shorter by the columns marked insertOnly.
    QStringList nomes, valores, atribuicoes;
    // For the column valor the loop adds the name "valor", the value "CAST(:valor AS numeric)" and
    // an assignment. For codigo_usuario it adds the name and the value but no assignment.
    for (const Coluna& c : colunas) {
        nomes << QString::fromLatin1(c.nome);
        valores << valor(c, true);
        if (!c.insertOnly)
            atribuicoes << atribuicao(c);
    }
    UpdateSQL1->setObjectName(QStringLiteral("UpdateSQL1"));
    // The key is inserted like any other column and nothing is read back from the database, so
    // sequencial_titulo_pagar has to be filled in the row before the insert is applied.
    UpdateSQL1->insertSql() << QStringLiteral("INSERT /*PRG #4043*/ INTO vorta_fin.titulo_pagar (") +
                                   nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                   valores.join(QStringLiteral(", ")) + QStringLiteral(")");
    // The row is found by the key as it was read, because the key is also among the assigned
    // columns and its current value could differ. The condition written here names no other
    // column. A column the user left alone is assigned what is stored, so a change made to it
    // elsewhere in the meantime is kept.
    UpdateSQL1->modifySql() << QStringLiteral("UPDATE /*PRG #4043*/ vorta_fin.titulo_pagar SET ") +
                                   atribuicoes.join(QStringLiteral(", ")) +
                                   QStringLiteral(
                                       " WHERE sequencial_titulo_pagar = :OLD_sequencial_titulo_pagar");
    // This names the title row alone. What happens to its approvals, payments and other dependent
    // rows is up to the database's own constraints.
    UpdateSQL1->deleteSql() << QStringLiteral(
        "DELETE /*PRG #4043*/ FROM vorta_fin.titulo_pagar"
        " WHERE sequencial_titulo_pagar = :OLD_sequencial_titulo_pagar");

    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    // The outer SELECT is there so that ORDER BY sorts the permitted companies and the extra row
    // as one list.
    Q_Empresa->sql().add(QStringLiteral("SELECT /*PRG #4043*/ x.codigo_empresa, x.razao_social FROM ("));
    // In to_char the pattern '09' pads to two digits and keeps a place for the sign, so company 7
    // is shown as "( 07)" followed by its name. The padding makes the text order follow the code
    // order, as long as codes have at most two digits.
    Q_Empresa->sql().add(QStringLiteral("SELECT e.codigo_empresa,"
                                        " concat('(', to_char(e.codigo_empresa, '09'), ') ', e.razao_social)"
                                        " razao_social"));
    // The user sees here just the companies that permissao_empresa grants. The list of titles
    // applies its own limit through empresas_permitidas, so the choice in this combo does not
    // decide what may be seen.
    Q_Empresa->sql().add(
        QStringLiteral("  FROM vorta_fis.empresa e WHERE vorta.permissao_empresa(e.codigo_empresa) = 1"));
    // The row with code 0 belongs to no table: it stands for all companies. Code that reads the
    // combo's key has to treat 0 as "no company filter", since CRITERIO-E would compare
    // codigo_empresa with it literally.
    Q_Empresa->sql().add(QStringLiteral("UNION ALL SELECT 0, '<Todas>') x ORDER BY x.razao_social"));

    Q_BloqueiaAlteracaoTitulo->setObjectName(QStringLiteral("Q_BloqueiaAlteracaoTitulo"));
    // The parameter :empresa has to be set before opening. A company without a row in parametros
    // gives an empty result, which is different from a row that holds a null.
    Q_BloqueiaAlteracaoTitulo->sql().add(
        QStringLiteral("SELECT /*PRG #4043*/ altera_titulo_pagar FROM vorta_fin.parametros WHERE "
                       "codigo_empresa = :empresa"));

    Combo_Empresa->setObjectName(QStringLiteral("Combo_Empresa"));
    // The user picks by the text in RAZAO_SOCIAL, while the combo's value is CODIGO_EMPRESA. Both
    // names have to match columns of Q_Empresa.
    Combo_Empresa->setListSource(DS_Empresa);
    Combo_Empresa->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    Combo_Empresa->setListField(QStringLiteral("RAZAO_SOCIAL"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The position of each item matches the number of a criterion in the list: item 0,
    // Numero_Titulo, goes with CRITERIO-00, item 4, Favorecido, with CRITERIO-04, which tests
    // razao_social_fornecedor, and item 13 with CRITERIO-13. Adding, removing or moving an item
    // therefore means renumbering the blocks as well. The captions are not reliable column names:
    // "Código Fornecedor" is item 10 and is compared as text.
    ComboBox1->setItems(
        {QStringLiteral("Numero_Titulo"), QStringLiteral("Sequencial_Titulo_Pagar"),
         QStringLiteral("Codigo_Especie"), QStringLiteral("Numero_Titulo_Banco"),
         QStringLiteral("Favorecido"), QStringLiteral("Nome_Fantasia_Fornecedor"),
         QStringLiteral("Data_Emissao"), QStringLiteral("Data_Vencimento"), QStringLiteral("Data_Baixa"),
         QStringLiteral("Valor"), QStringLiteral("Código Fornecedor"), QStringLiteral("No. Ordem Venda"),
         QStringLiteral("No. Referência Frigorifico"), QStringLiteral("No. Referência Cliente")});
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RG_Caixa->setObjectName(QStringLiteral("RG_Caixa"));
    // As with ComboBox1, the position is the value: 0 is upper case, 1 lower case and 2 the text
    // as typed. Upper case is selected at the start.
    RG_Caixa->setItems(
        {QStringLiteral("&Maiúsculas"), QStringLiteral("Mi&núsculas"), QStringLiteral("&Idêntico")});
    RG_Caixa->setColumns(3);
    RG_Caixa->setItemIndex(0);
    CB_Abertos->setObjectName(QStringLiteral("CB_Abertos"));
    // Of the four status boxes this one alone starts ticked, so the screen opens set for titles
    // not yet settled.
    CB_Abertos->setChecked(true);
    CB_Liquidados->setObjectName(QStringLiteral("CB_Liquidados"));
    CB_Vencidos->setObjectName(QStringLiteral("CB_Vencidos"));
    CB_PagFor->setObjectName(QStringLiteral("CB_PagFor"));
    // The button is created all the same, so its pointer is valid, but it stays out of the tool
    // bar until something makes it visible.
    b_solicitacao->setVisible(false);

    // Captions are in row 0 and their controls below them in row 1. The radio group has its own
    // title and spans both rows. The four status boxes take columns 5 to 8, with their shared
    // caption starting over the first.
    auto* pesquisa = new QGridLayout;
    pesquisa->addWidget(Label_Empresa, 0, 0);
    pesquisa->addWidget(Combo_Empresa, 1, 0);
    pesquisa->addWidget(Label_Campo, 0, 1);
    pesquisa->addWidget(ComboBox1, 1, 1);
    pesquisa->addWidget(Label_Operador, 0, 2);
    pesquisa->addWidget(ComboBox2, 1, 2);
    pesquisa->addWidget(Label_Conteudo, 0, 3);
    pesquisa->addWidget(Word_Search, 1, 3);
    pesquisa->addWidget(RG_Caixa, 0, 4, 2, 1);
    pesquisa->addWidget(Label_Situacao, 0, 5, 1, 2);
    pesquisa->addWidget(CB_Abertos, 1, 5);
    pesquisa->addWidget(CB_Liquidados, 1, 6);
    pesquisa->addWidget(CB_Vencidos, 1, 7);
    pesquisa->addWidget(CB_PagFor, 1, 8);
    // ClientLayout stacks its items in the order they are added. The search row goes in now and
    // montaGrade adds the grid later, which puts the grid underneath.
    ClientLayout->addLayout(pesquisa);
}

// Creates the grid with its columns but leaves it without data; showEvent binds it afterwards. It
// is meant to run once: a second call would point DBGrid1 at a new grid while the old one stayed
// in the layout.
void TCF_Titulo_Pagar::montaGrade() {
    DBGrid1 = new ui::DBGrid(ClientArea);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Both directions are given because an alignment replaces the default as a whole; the
    // horizontal flag alone would lose the vertical centring.
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;
    // VALOR is in the title's own currency, named by CIFRA, while VALOR_ATUALIZADO is what remains
    // at the day's rate. For a title of 1000.00 in a foreign currency with 400.00 settled and a
    // rate of 5.00, the list gives (1000.00 - 400.00) * 5.00 = 3000.00. A title in the national
    // currency, or one whose currency is null, takes the result of valor_atualizado instead.
    // RETORNO is 1 while an unsettled title has an electronic payment item with no return yet, and
    // 0 otherwise. The payment columns hold 'DIVERSOS' or 'DIVERSAS' when a title was paid from
    // several places.
    DBGrid1->setColumns({{"CODIGO_EMPRESA", "Empresa"},
                         {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                         {"CODIGO_ESPECIE", "Espécie"},
                         {"NUMERO_TITULO", "Número"},
                         {"CODIGO_FORNECEDOR", "Fornecedor"},
                         {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido"},
                         {"DATA_VENCIMENTO", "Vencimento"},
                         {"CIFRA", "Moeda"},
                         {"VALOR", "Valor"},
                         {"SITUACAO", "Situação"},
                         {"RETORNO", "PagFor", 40, true, centro},
                         {"VALOR_ATUALIZADO", "Valor Atualizado"},
                         {"VALOR_PAGO", "Valor Pago"},
                         {"NUMERO_TITULO_BANCO", "Nº Título Banco"},
                         {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original"},
                         {"DATA_BAIXA", "Liquidação"},
                         {"CODIGO_TIPO_BAIXA", "Tipo Baixa"},
                         {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento"},
                         {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento"},
                         {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento"},
                         {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento"},
                         {"DOCUMENTO_PAGAMENTO", "Documento Pagamento"},
                         {"NUMERO_ORDEM_VENDA", "No. Ordem Venda"},
                         {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico"},
                         {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente"}});
    ClientLayout->addWidget(DBGrid1);
}

// Lets other code wire itself to a grid that may not exist yet. DBGrid1 is passed as it stands,
// null before the grid is built, and montou in showEvent later supplies the grid to what was
// registered. Registering before the first show lets the callback be in place before the grid gets
// its data.
void TCF_Titulo_Pagar::AoMontarGrade(std::function<void(ui::DBGrid&)> liga) {
    aoMontarGrade_.liga(DBGrid1, std::move(liga));
}

// The test on DBGrid1 keeps the grid from being built again when the form is hidden and shown once
// more, so its columns and the callbacks' wiring stay as they are.
void TCF_Titulo_Pagar::showEvent(QShowEvent* event) {
    if (!DBGrid1)
        lugarDaGrade_.monta([this] {
            // This has to be the first step, because the next one dereferences DBGrid1.
            montaGrade();
            // Wired before it reads the list: it follows the current row
            // with the selection it is given.
            aoMontarGrade_.montou(*DBGrid1);
            DBGrid1->setDataSource(DS_TituloPagar);
        });
    // The base class is called at every show, whether or not the grid was already there, and after
    // the request to build it.
    TF_EntryGrid2::showEvent(event);
}
