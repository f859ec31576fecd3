/*
 * Stores the classification the user gave to a lot's carcasses, checks the typed dead counts and
 * closes the lot's weighing. The three functions share no state: each builds its statement through
 * ordemcompra::consulta and binds its parameters by name. The two that change data call procedures
 * of vorta_pec_pkg_carcaca_pesagem and finish through executaEConfirma, while ValidaMortos just
 * reads and answers with a text. EncerraLote does not run that check itself, so a caller that
 * wants the counts compared calls ValidaMortos first and goes on when its answer is empty.
 */
#include "ReclassificacaoPesagens.h"

#include "ConsultaOrdemCompra.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

namespace reclassificacao {

// Two steps per carcass: a SELECT works out the weight class, then the procedure stores it with
// the user's choices. An empty vector does nothing.
void GravaReclassificacao(const std::vector<Carcaca>& carcacas, bool bandaB, std::int64_t codigoEmpresa) {
    for (const Carcaca& c : carcacas) {
        // The weight is peso1 + peso2 with a null half counted as 0, so 120.5 and null give 120.5.
        // BETWEEN includes both bounds: with classes 0 to 200 and 200 to 250, a weight of 200 fits
        // both, and the ORDER BY with LIMIT 1 settles on the one that starts at 0.
        auto classe = ordemcompra::consulta(
            QStringLiteral("/*PRG# 3363*/"),
            {QStringLiteral("SELECT cp.peso_total, e.id_especie_gado || '-' || e.descricao AS especie,"),
             QStringLiteral(
                 "       (SELECT cl.id_classificacao_pesagem FROM vorta_pec.classificacao_pesagem cl"),
             QStringLiteral("         WHERE cl.ativo = 1 AND cl.codigo_empresa = :empresa"),
             QStringLiteral("           AND cl.id_especie_gado = e.id_especie_gado"),
             QStringLiteral("           AND cp.peso_total BETWEEN cl.peso_inicial AND cl.peso_final"),
             QStringLiteral(
                 "         ORDER BY cl.peso_inicial, cl.id_classificacao_pesagem LIMIT 1) AS classe"),
             QStringLiteral("  FROM (SELECT coalesce(peso1, 0) + coalesce(peso2, 0) AS peso_total"),
             QStringLiteral(
                 "          FROM vorta_pec.carcaca_pesagem WHERE id_carcaca_pesagem = :carcaca) cp"),
             QStringLiteral("  LEFT JOIN vorta_pec.especie_gado e ON e.id_especie_gado = :especie")});
        classe->param(u"empresa").setValue(codigoEmpresa);
        classe->param(u"carcaca").setValue(c.id);
        classe->param(u"especie").setValue(c.especie);
        classe->open();
        // The species is joined with a LEFT JOIN, so an unknown species still yields a row; no row
        // at all means that the carcass id does not exist.
        if (classe->isEmpty())
            throw db::Error(QStringLiteral("Carcaça %1 não encontrada.").arg(c.id.asText()).toStdString());
        // Null when no active class of the company covers this species and weight. Stopping here
        // keeps a null class from reaching the procedure.
        if (classe->field(u"classe").isNull())
            throw db::Error((QStringLiteral("Atenção! Classificação Pesagem não localizada! Espécie: ") +
                             classe->field(u"especie").asText() + QStringLiteral(" Peso: ") +
                             classe->field(u"peso_total").asDecimal().toString() +
                             QStringLiteral(" Empresa: ") + QString::number(codigoEmpresa))
                                .toStdString());
        // The casts fix the parameter types, which a null value would not show by itself.
        auto grava = ordemcompra::consulta(
            QStringLiteral("/*PRG# 3364*/"),
            {QStringLiteral("CALL vorta_pec_pkg_carcaca_pesagem.reclassifica(CAST(:carcaca AS numeric),"),
             QStringLiteral(
                 "     CAST(:classe AS numeric), CAST(:especie AS numeric), CAST(:tipificacao AS numeric),"),
             QStringLiteral("     CAST(:qualidade AS numeric), CAST(:tipificacao_b AS numeric),"),
             QStringLiteral("     CAST(:qualidade_b AS numeric))")});
        grava->param(u"carcaca").setValue(c.id);
        grava->param(u"classe").setValue(classe->field(u"classe").value());
        grava->param(u"especie").setValue(c.especie);
        grava->param(u"tipificacao").setValue(c.tipificacaoA);
        grava->param(u"qualidade").setValue(c.qualidadeA);
        // Without bandaB a null goes out even if the carcass carries band B values, so callers
        // need not empty those fields.
        grava->param(u"tipificacao_b").setValue(bandaB ? c.tipificacaoB : db::Value());
        grava->param(u"qualidade_b").setValue(bandaB ? c.qualidadeB : db::Value());
        ordemcompra::executaEConfirma(*grava);
    }
}

// The first check that fails gives the answer: missing parameters, then the two dead counts, then
// heads weighed against heads received.
QString ValidaMortos(std::int64_t idLoteAbate, std::int64_t codigoEmpresa, std::int64_t mortosViagem,
                     std::int64_t mortosSequestro, std::int64_t pesadas) {
    // The one-row derived table with a LEFT JOIN yields a row even for a company without
    // parameters, and coalesce turns its missing typifications into 0.
    auto q = ordemcompra::consulta(
        QStringLiteral("/*PRG# 3365*/"),
        {QStringLiteral("SELECT coalesce(p.tipificacao_mortos, 0) AS tipificacao_mortos,"),
         QStringLiteral("       coalesce(p.tipificacao_sequestro, 0) AS tipificacao_sequestro,"),
         QStringLiteral(
             "       (SELECT count(*) FROM vorta_pec.carcaca_pesagem cp WHERE cp.id_lote_abate = :lote"),
         QStringLiteral("           AND cp.id_tipificacao_gado = p.tipificacao_mortos) AS qtde_viagem,"),
         QStringLiteral(
             "       (SELECT count(*) FROM vorta_pec.carcaca_pesagem cp WHERE cp.id_lote_abate = :lote"),
         QStringLiteral(
             "           AND cp.id_tipificacao_gado = p.tipificacao_sequestro) AS qtde_sequestro,"),
         QStringLiteral(
             "       (SELECT coalesce(sum(coalesce(c.quantidade_morto, 0) + coalesce(c.quantidade, 0)), 0)"),
         QStringLiteral(
             "          FROM vorta_pec.lote_abate_curral c WHERE c.id_lote_abate = :lote) AS recebidos"),
         QStringLiteral("  FROM (SELECT 1) um"),
         QStringLiteral("  LEFT JOIN vorta_pec.parametros p ON p.codigo_empresa = :empresa")});
    q->param(u"lote").setValue(idLoteAbate);
    q->param(u"empresa").setValue(codigoEmpresa);
    q->open();
    // Both typifications are tested before the counts: without one its subquery counts 0, and a
    // typed 0 would seem to agree.
    if (q->field(u"tipificacao_mortos").asInteger() == 0)
        return QStringLiteral("Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos "
                              "Parametros de Compra Gado! Verifique!");
    if (q->field(u"tipificacao_sequestro").asInteger() == 0)
        return QStringLiteral(
            "Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos "
            "Parametros de Compra Gado! Verifique!");
    if (mortosSequestro != q->field(u"qtde_sequestro").asInteger())
        return QStringLiteral("\"Atenção! A quantidade de animais mortos em sequestro não confere com as "
                              "pesagens cadastradas para este Lote! Verifique!");
    if (mortosViagem != q->field(u"qtde_viagem").asInteger())
        return QStringLiteral(
            "\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens "
            "cadastradas para este Lote! Verifique!");
    // Received heads add quantidade_morto and quantidade over the lot's corrals: 2 + 48 and 0 + 50
    // make 100, so 100 weighed pass and 101 are refused. Fewer weighed than received is accepted.
    const std::int64_t recebidos = q->field(u"recebidos").asInteger();
    if (pesadas > recebidos)
        return QStringLiteral("\"Operação não permitida! Quantidade de animais Pesadas(%1) ultrapassou a "
                              "quantidade Recebida(%2)!")
            .arg(pesadas)
            .arg(recebidos);
    return {};
}

// The whole close is a single procedure call; nothing is caught here, so an error reaches the
// caller.
void EncerraLote(std::int64_t idLoteAbate, std::int64_t codigoEmpresa) {
    auto q =
        ordemcompra::consulta(QStringLiteral("/*PRG# 3366*/"),
                              {QStringLiteral("CALL vorta_pec_pkg_carcaca_pesagem.encerra_lote(CAST(:lote AS "
                                              "numeric), CAST(:empresa AS numeric))")});
    q->param(u"lote").setValue(idLoteAbate);
    q->param(u"empresa").setValue(codigoEmpresa);
    ordemcompra::executaEConfirma(*q);
}

} // namespace reclassificacao
