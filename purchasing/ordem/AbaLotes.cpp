// The lots tab of the order detail: the order's slaughter lots and their
// state, the buttons of the focused lot, the invoicing release of a lot, the
// live-weight negotiation per lot, the packing-list print and the carcass
// weighing generator. The lot prices are in AbaLotesPrecos.cpp.
#include "AbaLotes.h"
#include "Montagem.h"

#include "framework/U_LoginFaturamento.h"
#include "platform/db/ApplyNow.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateParts.h"
#include "platform/db/UpdateSql.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "purchasing/ConsultaOrdemCompra.h"
#include "purchasing/FunruralAcerto.h"
#include "purchasing/U_OrdemCompraAlteraEscalaAbate.h"
#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraDetalheRelAdiantamento.h"
#include "purchasing/U_OrdemCompraLotePreco.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "purchasing/U_ReclassificacaoPesagens.h"
#include "purchasing/ordem/AbaCabecalho.h"
#include "purchasing/ordem/AbaFinanceiro.h"
#include "purchasing/ordem/AbaFormaPagamento.h"
#include "purchasing/ordem/AbaItens.h"
#include "purchasing/ordem/AbreDetalhe.h"
#include "purchasing/ordem/Montagem.h"
#include "purchasing/ordem/RomaneioOrdem.h"
#include "runtime/U_VORTA.h"
#include "runtime/U_VORTA_Controles.h"
#include "slaughter/RelatorioLayoutM.h"
#include "slaughter/RelatorioRomaneioAbate.h"
#include "slaughter/Romaneio.h"
#include "slaughter/U_GeraPesagemCarcaca.h"
#include "slaughter/ValorLote.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

using ordem::consulta;

// Post and write in one step for a query with cached updates. post() runs the query's beforePost
// and afterPost events, applyUpdates() sends the cached row to the database and commitUpdates()
// clears the cache's change marks. A query that is not being edited is left alone, so callers may
// call this without testing. An exception from a beforePost check leaves before anything is sent.
void postaAplica(db::Query& q) {
    if (!q.isEditing())
        return;
    q.post();
    q.applyUpdates();
    q.commitUpdates();
}

// The guard the handlers use before reading a lot's fields. The isOpen() test comes first, so that
// isEmpty() is not asked of a closed query.
bool temLote(const db::Query& q) {
    return q.isOpen() && !q.isEmpty();
}

// A grid's text colour: red for the rows whose field holds the value, else black.
std::function<QVariant(int, int, int)> vermelhoQuando(db::Query& q, const char16_t* campo,
                                                      const char* valor) {
    // The returned function keeps q by reference and campo and valor as bare pointers, so the
    // query must outlive the grid's model and both texts must be string literals or live as long.
    // The row comes from the model, not from the query's cursor: valueAt() lets the grid paint
    // rows without moving the focused one.
    return [&q, campo, valor](int row, int, int role) -> QVariant {
        if (role != Qt::ForegroundRole || !q.isOpen())
            return {};
        // The field is looked up at each call because the query may be closed, reopened or given
        // another statement between two paints. A missing field gives no colour instead of an
        // error.
        db::Field* f = q.findField(campo);
        if (!f)
            return {};
        return QColor(q.valueAt(row, f->index()).asText() == QLatin1String(valor) ? Qt::red : Qt::black);
    };
}

// Just an explicit Yes returns true; callers treat whatever else comes back as a refusal.
bool pergunta(const QString& texto) {
    return ui::messageDlg(texto, ui::MsgType::Confirmation, ui::Yes | ui::No) == ui::mrYes;
}

// "Atenção! N carcaças pesadas sem preço no lote X" when a weight class of
// the lot has more weighed carcasses than its price rows pay for (a class the
// prices miss), else empty: the settlement and the statements leave those out.
QString avisoCarcacasSemPreco(const db::Value& lote) {
    // Counts per weight class and clips each difference at zero before summing, so a surplus in
    // one class cannot hide a gap in another. With 10 weighed and 8 paid in one class, and 5
    // weighed and 7 paid in the next, the result is 2 + 0 = 2, not 0. IS NOT DISTINCT FROM pairs
    // carcasses without a class with price rows without one, which a plain = would leave unpaired.
    auto q = ordemcompra::consulta(
        ordem::Programa,
        {QStringLiteral(
             "SELECT l.numero_lote,"
             " CAST(coalesce(sum(greatest(c.pesadas - coalesce(p.pagas, 0), 0)), 0) AS integer) sem_preco"),
         QStringLiteral("  FROM vorta_pec.lote_abate l"),
         QStringLiteral("  JOIN (SELECT cp.id_classificacao_pesagem, count(*) pesadas"),
         QStringLiteral("          FROM vorta_pec.carcaca_pesagem cp WHERE cp.id_lote_abate = :lote"),
         QStringLiteral("         GROUP BY cp.id_classificacao_pesagem) c ON true"),
         QStringLiteral("  LEFT JOIN (SELECT p.id_classificacao_pesagem, sum(p.quantidade) pagas"),
         QStringLiteral("               FROM vorta_pec.lote_abate_preco p"),
         QStringLiteral("              WHERE p.id_lote_abate = :lote AND p.tipo_peso = 'M'"),
         QStringLiteral("              GROUP BY p.id_classificacao_pesagem) p"),
         QStringLiteral("    ON p.id_classificacao_pesagem IS NOT DISTINCT FROM c.id_classificacao_pesagem"),
         QStringLiteral(" WHERE l.id_lote_abate = :lote GROUP BY l.numero_lote")});
    // The one binding serves the three places where :lote stands in the statement: the weighings,
    // the price rows and the lot itself.
    q->param(u"lote").setValue(lote);
    q->open();
    // A lot with no weighing at all brings no row, because the weighings are an inner join. That
    // case and a count of zero both give the empty text, which callers read as "nothing to warn
    // about".
    if (q->isEmpty() || q->field(u"sem_preco").asInteger() <= 0)
        return {};
    return QStringLiteral("Atenção! %1 carcaças pesadas sem preço no lote %2")
        .arg(q->field(u"sem_preco").asInteger())
        .arg(q->field(u"numero_lote").asText());
}

} // namespace

using namespace ordem;

// The tab is a child of the detail form, which therefore deletes it. monta() has to finish before
// liga(), since liga() hangs events on the queries, grids and buttons that monta() creates.
TAbaLotes::TAbaLotes(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    monta(d_.Calendario.Registro.DS_MainTable);
    liga();
}

// The order of these calls matters. The queries and their data sources come first because grids
// and labels bind to them; criaGradesLotes creates SpeedButton3, which montaBotoesLotes then
// completes; montaTotaisLote creates the totals panel and the warning label that montaPaginaLotes
// places. source is the order's own data source, needed for the commission value.
void TAbaLotes::monta(db::DataSource* source) {
    criaConsultaLotes();
    criaGradesLotes();
    criaGravacaoLotes();
    criaConsultaPrecos();
    criaConsultaNegociacao();
    criaConsultasTotais();
    criaConsultasApoio();
    montaColunasLotes();
    montaColunasPrecos();
    // The button column is built here but gets its place on the tab only in montaPaginaLotes, once
    // the grids and the totals it stands beside exist.
    QVBoxLayout* botoes = montaBotoesLotes();
    montaTotaisLote(source);
    montaPaginaLotes(botoes);
    montaNegociacaoPorLote();
    // "Visualizar Tudo" of the context menu.
    Visualizar1 = d_.PopupMenu1->addItem(QStringLiteral("Visualizar1"), QStringLiteral("Visualizar Tudo"),
                                         QStringLiteral("Ctrl+Shift+F12"));
}

// The lots and, named before their statements are set, the prices and the
// negotiation per lot.
void TAbaLotes::criaConsultaLotes() {
    // The order's slaughter lots. A dead-weight order's lot whose slaughter
    // started with no heads received is left out; an order without a weight
    // type lists none.
    Q_LoteAbate = consulta(
        &d_, "Q_LoteAbate",
        {"SELECT l.id_lote_abate, l.numero_lote, l.sequencia, l.data, l.data_inicio, l.data_fim,",
         "       l.id_ordem_compra_gado, substr(vorta_pec_pkg_lote_abate.currais(l.id_lote_abate), 1, 40) "
         "curral,",
         "       o.peso_morto,",
         "       substr(vorta_pec_pkg_especie_gado.especie_gado(o.id_ordem_compra_gado, NULL, "
         "l.id_lote_abate),",
         "              1, 200) especie,",
         "       coalesce(coalesce(substr(vorta_pec_pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate), 1, "
         "200),",
         "                         CASE WHEN o.id_entidade_proprietario IS NULL THEN ass.nome END),",
         "                coalesce(substr(vorta_pec_pkg_lote_abate.nome_pecuarista(o.id_ordem_compra_gado), "
         "1, 200),",
         "                         CASE WHEN o.id_entidade_proprietario IS NULL THEN ass.nome END),",
         "                pro.nome) pecuarista,",
         "       ass.nome assessor,",
         "       coalesce(substr(vorta_pec_pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate), 1, 200),",
         "                substr(vorta_pec_pkg_lote_abate.propriedade_rural(o.id_ordem_compra_gado), 1, "
         "200)) procedencia,",
         "       rec.cidade, rec.uf, rec.nomeuf, rec.propriedade_rural, q.quantidade,",
         "       CASE WHEN EXISTS (SELECT 1 FROM vorta_pec.carcaca_pesagem cp WHERE cp.id_lote_abate = "
         "l.id_lote_abate)",
         "            THEN 'ABATIDO' ELSE 'CURRAL' END situacao,",
         "       (SELECT sum(i.quantidade) FROM vorta_pec.item_ordem_compra_gado i",
         "         WHERE i.id_ordem_compra_gado = o.id_ordem_compra_gado) quantidade_prevista,",
         "       o.situacao situacao_oc,",
         "       CASE WHEN EXISTS (SELECT 1 FROM vorta_pec.acerto_lote al",
         "                           JOIN vorta_pec.acerto a ON a.id_acerto = al.id_acerto",
         "                          WHERE al.id_lote_abate = l.id_lote_abate",
         "                            AND a.encerrado = 1 AND coalesce(a.cancelado, 0) = 0) THEN 1 ELSE 0 "
         "END existe_acerto,",
         "       l.data_encerramento, l.usuario_encerramento, l.observacoes_acerto, l.habilitado_ue,",
         "       coalesce(l.data_liberacao_fat, l.data_liberacao_fat_wf) data_liberacao_fat,",
         "       coalesce(rec.habilitado_ue, po.habilitado_ue) propriedade_habilitado_ue,",
         "       vorta_pec_pkg_lote_abate.quantidade_graxaria(l.id_lote_abate) quantidade_graxaria,",
         "       coalesce(l.situacao, 'A') situacao_lote,",
         "       CASE WHEN coalesce(l.situacao, 'A') = 'C' THEN 'Sim' ELSE 'Não' END "
         "situacao_lote_descricao,",
         "       l.data_fechamento",
         "  FROM vorta_pec.lote_abate l",
         "  JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado",
         "  LEFT JOIN vorta_ven.entidade ass ON ass.id_entidade = o.id_entidade_acessor",
         "  LEFT JOIN vorta_ven.entidade pro ON pro.id_entidade = o.id_entidade_proprietario",
         "  LEFT JOIN vorta_pec.propriedade_rural po ON po.id_propriedade_rural = o.id_propriedade_rural",
         "  LEFT JOIN LATERAL (SELECT ci.descricao cidade, ci.uf, es.nome nomeuf, pr.descricao "
         "propriedade_rural,",
         "                            pr.habilitado_ue",
         "                       FROM vorta_pec.lote_abate_curral lac",
         "                       JOIN vorta_pec.item_recebimento_gado irg",
         "                         ON irg.id_item_recebimento_gado = lac.id_item_recebimento_gado",
         "                       JOIN vorta_pec.recebimento_gado rg ON rg.id_recebimento_gado = "
         "irg.id_recebimento_gado",
         "                       JOIN vorta_pec.propriedade_rural pr ON pr.id_propriedade_rural = "
         "rg.id_propriedade_rural",
         "                       LEFT JOIN vorta_fin.cep c ON c.cep = pr.cep",
         "                       LEFT JOIN vorta_fin.cidade ci ON ci.id_cidade = c.codigo_cidade",
         "                       LEFT JOIN vorta_mat.estado es ON es.uf = ci.uf",
         "                      WHERE lac.id_lote_abate = l.id_lote_abate",
         "                      ORDER BY rg.id_recebimento_gado LIMIT 1) rec ON true",
         "  LEFT JOIN LATERAL (SELECT sum(lac.quantidade) quantidade FROM vorta_pec.lote_abate_curral lac",
         "                       JOIN vorta_pec.item_recebimento_gado irg",
         "                         ON irg.id_item_recebimento_gado = lac.id_item_recebimento_gado",
         "                       JOIN vorta_pec.recebimento_gado rg ON rg.id_recebimento_gado = "
         "irg.id_recebimento_gado",
         "                      WHERE lac.id_lote_abate = l.id_lote_abate",
         "                        AND rg.id_ordem_compra_gado = o.id_ordem_compra_gado) q ON true",
         " WHERE l.id_ordem_compra_gado = :ID_ORDEM_COMPRA",
         "   AND (o.peso_morto = 0",
         "        OR (o.peso_morto = 1 AND NOT (l.data_inicio IS NOT NULL AND coalesce(q.quantidade, 1) <= "
         "0)))",
         " ORDER BY l.sequencia, l.id_lote_abate"});
    // In the statement above, a lot without any pen row has a null quantity, which coalesce turns
    // into 1, so it stays listed even after its slaughter started; only a summed quantity of 0 or
    // less drops it. Two fields have similar names: SITUACAO is computed from the weighings
    // ('ABATIDO' or 'CURRAL'), while SITUACAO_LOTE is the stored state, 'A' when null and 'C' for
    // a cancelled lot.
    DS_LoteAbate = new db::DataSource(Q_LoteAbate, &d_);
    // A short first statement: criaConsultaPrecos clears it and writes the full one into the same
    // query object. The same goes for the negotiation query below and criaConsultaNegociacao.
    Q_LoteAbatePreco =
        consulta(&d_, "Q_LoteAbatePreco",
                 {"SELECT * FROM vorta_pec.lote_abate_preco WHERE id_lote_abate = :ID_LOTE_ABATE"});
    Q_LoteAbateNegociacao = consulta(&d_, "Q_LoteAbateNegociacao",
                                     {"SELECT l.id_lote_abate, l.numero_lote FROM vorta_pec.lote_abate l",
                                      " WHERE l.id_ordem_compra_gado = :id_ordem_compra"});
}

// Lots go on the order's lot tab and prices on the dead-weight page. The plain view made here for
// the prices gives way to a banded one in montaColunasPrecos.
void TAbaLotes::criaGradesLotes() {
    cxGrid2 = nome(new ui::CxGrid(d_.TabSheet12), "cxGrid2");
    cxGrid2DBTableView1 = cxGrid2->createTableView(QStringLiteral("cxGrid2DBTableView1"));
    cxGrid2DBTableView1->setDataSource(DS_LoteAbate);
    cxGrid1 = nome(new ui::CxGrid(d_.TabSheetPesoMorto), "cxGrid1");
    cxGrid1DBTableView1 = cxGrid1->createTableView(QStringLiteral("cxGrid1DBTableView1"));
    SpeedButton3 =
        botao(d_.TabSheet12, "SpeedButton3", QStringLiteral("Romaneio"), QStringLiteral("Imprime Romaneio"));
}

void TAbaLotes::criaGravacaoLotes() {
    // The lot's SELECT is a join with computed columns, so the write is spelled out and touches
    // three columns. SITUACAO_LOTE must be the source of situacao: the field called SITUACAO holds
    // 'ABATIDO' or 'CURRAL' and would overwrite the lot's state. OLD_ID_LOTE_ABATE takes the key
    // as it was read. Since the SELECT turns a null state into 'A', saving such a lot stores 'A'.
    Upd_LoteAbate_obsAcerto =
        atualizacao(&d_, "Upd_LoteAbate_obsAcerto",
                    {"UPDATE vorta_pec.lote_abate", "   SET observacoes_acerto = :OBSERVACOES_ACERTO,",
                     "       habilitado_ue = :HABILITADO_UE,", "       situacao = :SITUACAO_LOTE",
                     " WHERE id_lote_abate = :OLD_ID_LOTE_ABATE"});
    // With cached updates a post stays in memory until it is applied; Q_LoteAbateAfterPost does
    // that right after each post.
    Q_LoteAbate->setCachedUpdates(true);
    Q_LoteAbate->setUpdateObject(Upd_LoteAbate_obsAcerto);
}

void TAbaLotes::criaConsultaPrecos() {
    // The weight types of the order: its own, and the dead weight also for a
    // live-weight order. Every row value is per arroba (/15) or per kg.
    Q_LoteAbatePreco->sql().clear();
    // Each row's value in cents, as every figure of the lot takes it.
    static const QByteArray valorLinha =
        slaughter::sqlValorLinha(QStringLiteral("p"), QStringLiteral("un.divisor")).toUtf8();
    // The same value expression as valorLinha, written for the alias t because the tot block reads
    // the price rows under that name. Both take the divisor from the un block, so the grand total
    // and the rows follow one formula.
    static const QByteArray valorTodos =
        slaughter::sqlValorLinha(QStringLiteral("t"), QStringLiteral("un.divisor")).toUtf8();
    for (
        const char* l :
        {"/*PRG# 3362*/",
         "WITH un AS (SELECT CASE WHEN max(pc.unidade_compra) = 'A' THEN 15 ELSE 1 END divisor",
         "              FROM vorta_pec.parametro_ordem_compra_gado pc",
         "             WHERE pc.codigo_empresa = :CODIGO_EMPRESA),",
         "     o AS (SELECT o.* FROM vorta_pec.ordem_compra_gado o",
         "            WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO),",
         "     todos AS (SELECT p.* FROM vorta_pec.lote_abate_preco p, o",
         "                WHERE p.id_lote_abate = :ID_LOTE_ABATE AND p.tipo_peso = :TIPO_PESO",
         "                  AND (p.tipo_peso = CASE WHEN o.peso_morto = 1 THEN 'M' ELSE 'V' END",
         "                       OR (p.tipo_peso = 'M' AND o.peso_morto = 0))),",
         "     tot AS (SELECT coalesce(sum(",
         valorTodos.constData(),
         "), 0) total_geral,",
         "                    coalesce(sum(t.quantidade), 0) quantidade_total FROM todos t, un),",
         "     tributos AS (SELECT te.codigo_tipo_imposto, te.imposto_creditado",
         "                    FROM vorta_mat.tributacao_entrada te",
         "                    JOIN vorta_pec.acerto_nota_fiscal n",
         "                      ON n.sequencial_nota_entrada = te.sequencial_nota_entrada",
         "                    JOIN vorta_pec.acerto_lote x ON x.id_acerto = n.id_acerto",
         "                   WHERE x.id_lote_abate = :ID_LOTE_ABATE AND coalesce(n.tipo_nota, ' ') <> 'C'",
         "                     AND te.codigo_tipo_tributacao = 1),",
         "     ac AS (SELECT coalesce(sum(a.valor_despesas), 0) despesas,",
         "                   coalesce(sum(CASE WHEN coalesce(o.funrural_livre, 0) = 0 THEN a.valor_funrural "
         "END), "
         "0) funrural,",
         "                   (SELECT coalesce(sum(CASE WHEN te.codigo_tipo_imposto = 5",
         "                                             THEN te.imposto_creditado END), 0)",
         "                      FROM tributos te) valor_irrf,",
         "                   (SELECT coalesce(sum(CASE WHEN te.codigo_tipo_imposto = 11",
         "                                             THEN te.imposto_creditado END), 0)",
         "                      FROM tributos te) valor_csll",
         "              FROM o LEFT JOIN vorta_pec.acerto_lote al ON al.id_lote_abate = :ID_LOTE_ABATE",
         "              LEFT JOIN vorta_pec.acerto a ON a.id_acerto = al.id_acerto AND coalesce(a.cancelado, "
         "0) = 0),",
         "     r AS (SELECT p.id_lote_abate_preco, p.id_lote_abate,",
         "                  CASE p.tipo_peso WHEN 'M' THEN 'Morto' ELSE 'Vivo' END tipo_peso,",
         "                  p.id_classificacao_pesagem, p.id_tipificacao_gado, p.id_qualidade_carcaca, "
         "p.id_idade,",
         "                  coalesce(c.id_especie_gado, p.id_especie_gado) id_especie_gado,",
         "                  ec.descricao \"ESPECIE PESAGEM\", c.descricao classificacao,",
         "                  substr(t.descricao, 1, 3) tipificacao, t.descricao tipificacao_normal,",
         "                  q.descricao,",
         "                  CASE WHEN p.tipo_peso = 'V' THEN 0 ELSE coalesce(t.desconto, 0) END desconto,",
         "                  CASE WHEN c.tipo_desconto = 'P' THEN c.percentual_desconto",
         "                       ELSE vorta_pec_pkg_classificacao_pesagem.valor_desconto_por_indice(",
         "                              c.id_classificacao_pesagem, o.codigo_indice) END "
         "desconto_classificacao,",
         "                  substr(CASE WHEN c.tipo_desconto = 'P' THEN '%'",
         "                              ELSE vorta_fin_pkg_indice.cifra_moeda(o.codigo_indice) END, 1, 5) "
         "unidade_desconto,",
         "                  substr(CASE WHEN p.tipo_bonus = 'V' THEN "
         "vorta_fin_pkg_indice.cifra_moeda(o.codigo_indice)",
         "                              ELSE '%' END, 1, 5) unidade_bonus,",
         "                  idd.descricao desc_idade, p.quantidade, p.peso,",
         "                  CASE WHEN p.rastreado = 1 THEN 'S' ELSE 'N' END rastreado,",
         "                  coalesce(p.desconto, 0) \"DESCONTO EFETUADO\", p.tipo_bonus, p.valor_bonus,",
         "                  p.peso_liquido, coalesce(p.desconto_peso, 0) desconto_peso, "
         "p.percentual_aproveitamento,",
         "                  p.id_especie_gado_nota, en.descricao especie_nota, p.especie_pauta,",
         "                  ep.descricao desc_especie_pauta,",
         "                  coalesce(p.quantidade_acerto, p.quantidade) quantidade_acerto,",
         "                  p.valor_unitario_original,",
         "                  coalesce(p.valor_unitario_original, 0)",
         "                    - round(coalesce(p.valor_unitario_original, 0) * coalesce(p.desconto, 0) / "
         "100, 2)",
         "                    + round(CASE WHEN p.tipo_bonus = 'V' THEN coalesce(p.valor_bonus, 0)",
         "                                 ELSE coalesce(p.valor_unitario_original, 0) * "
         "coalesce(p.valor_bonus, 0) "
         "/ 100",
         "                            END, 2) unitario_calculado,",
         "                  p.valor_unitario,",
         "                  ",
         valorLinha.constData(),
         " total,",
         "                  p.valor_desconto_funrural, p.id_lote_abate_preco_condenacao,",
         "                  p.justificativa_alteracao_valor, p.id_motivo_reclassificacao, "
         "p.situacao_aprovacao",
         "             FROM todos p CROSS JOIN un CROSS JOIN o",
         "             LEFT JOIN vorta_pec.classificacao_pesagem c",
         "                    ON c.id_classificacao_pesagem = p.id_classificacao_pesagem",
         "             LEFT JOIN vorta_pec.especie_gado ec",
         "                    ON ec.id_especie_gado = coalesce(c.id_especie_gado, p.id_especie_gado)",
         "             LEFT JOIN vorta_pec.tipificacao_gado t ON t.id_tipificacao_gado = "
         "p.id_tipificacao_gado",
         "             LEFT JOIN vorta_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = "
         "p.id_qualidade_carcaca",
         "             LEFT JOIN vorta_pec.especie_gado en ON en.id_especie_gado = p.id_especie_gado_nota",
         "             LEFT JOIN vorta_pec.especie_gado ep ON ep.id_especie_gado = p.especie_pauta",
         "             LEFT JOIN vorta_pec.idade idd ON idd.id_idade = p.id_idade",
         "            WHERE p.quantidade > 0)",
         "SELECT r.*, tot.total_geral, tot.quantidade_total, ac.despesas,",
         "       CAST(:ADIANTAMENTO AS numeric) valor_adiantamento, ac.funrural, ac.valor_irrf, "
         "ac.valor_csll,",
         "       CASE WHEN ac.funrural <> 0 THEN ac.funrural",
         "            ELSE coalesce(sum(r.valor_desconto_funrural) OVER (), 0) END valor_funrural,",
         "       tot.total_geral - ac.despesas - CAST(:ADIANTAMENTO AS numeric)",
         "         - CASE WHEN ac.funrural <> 0 THEN ac.funrural",
         "                ELSE coalesce(sum(r.valor_desconto_funrural) OVER (), 0) END",
         "         - ac.valor_irrf - ac.valor_csll valor_total_geral,",
         "       CASE WHEN coalesce(sum(r.total) OVER (), 0) = 0 THEN 0",
         "            ELSE round(sum(r.total) OVER (PARTITION BY r.id_especie_gado) / sum(r.total) OVER () * "
         "100, 2)",
         "       END percentual_especie,",
         "       CASE WHEN coalesce(sum(r.total) OVER (), 0) = 0 THEN 0",
         "            ELSE round(r.total / sum(r.total) OVER () * 100, 2) END percentual_total",
         "  FROM r CROSS JOIN tot CROSS JOIN ac",
         " ORDER BY r.tipo_peso, r.\"ESPECIE PESAGEM\", r.id_lote_abate_preco"})
        Q_LoteAbatePreco->sql().add(QString::fromUtf8(l));
    // Writes the row's own columns; the descriptions, totals and percentages of the SELECT are not
    // stored. "DESCONTO EFETUADO" is the discount held by the price row and is quoted because of
    // the space, while the field DESCONTO is the typing's default and must not be written here. A
    // null Funrural is stored as 0. QUANTIDADE_ACERTO is read as the row's heads when null, so a
    // save makes that number permanent.
    Upd_LoteAbatePreco = atualizacao(
        &d_, "Upd_LoteAbatePreco",
        {"UPDATE vorta_pec.lote_abate_preco",
         "   SET quantidade = :QUANTIDADE, desconto = :\"DESCONTO EFETUADO\", peso_liquido = :PESO_LIQUIDO,",
         "       id_especie_gado_nota = :ID_ESPECIE_GADO_NOTA, especie_pauta = :ESPECIE_PAUTA,",
         "       valor_unitario = :VALOR_UNITARIO, quantidade_acerto = :QUANTIDADE_ACERTO, peso = :PESO,",
         "       valor_desconto_funrural = coalesce(CAST(:VALOR_DESCONTO_FUNRURAL AS numeric), 0),",
         "       percentual_aproveitamento = :PERCENTUAL_APROVEITAMENTO,",
         "       id_classificacao_pesagem = :ID_CLASSIFICACAO_PESAGEM, id_tipificacao_gado = "
         ":ID_TIPIFICACAO_GADO,",
         "       id_qualidade_carcaca = :ID_QUALIDADE_CARCACA, valor_unitario_original = "
         ":VALOR_UNITARIO_ORIGINAL,",
         "       justificativa_alteracao_valor = :JUSTIFICATIVA_ALTERACAO_VALOR",
         " WHERE id_lote_abate_preco = :OLD_ID_LOTE_ABATE_PRECO"});
    // Edited prices wait in the cache until they are applied. GravaLotePendente posts and applies
    // a row still being edited before another action reads the database.
    Q_LoteAbatePreco->setCachedUpdates(true);
    Q_LoteAbatePreco->setUpdateObject(Upd_LoteAbatePreco);
    DS_LoteAbatePreco = new db::DataSource(Q_LoteAbatePreco, &d_);
}

// The real yield is the carcass weight over the farm weight less the kilos discounted in the
// slaughter's occurrences. With 10000 kg at the farm, 200 kg discounted and 5096 kg of carcasses,
// it is 5096 / 9800 = 52.00%. nullif makes the yield null, instead of a division error, when the
// discount equals the farm weight. A lot without farm weight shows 0.
void TAbaLotes::criaConsultaNegociacao() {
    Q_LoteAbateNegociacao->sql().clear();
    for (const char* l :
         {"/*PRG# 3362*/",
          "SELECT n.*,",
          "       CASE WHEN n.peso_fazenda > 0",
          "            THEN round(n.peso_abate / nullif(n.peso_fazenda_liquido, 0) * 100, 2) ELSE 0 END "
          "rendimento",
          "  FROM (SELECT l.id_lote_abate, l.sequencia, l.data,",
          "               substr(vorta_pec_pkg_especie_gado.especie_gado(l.id_ordem_compra_gado, NULL, "
          "l.id_lote_abate),",
          "                      1, 200) especie,",
          "               l.peso_fazenda, l.rendimento_negociado, l.data_liberacao_fat,",
          "               (SELECT sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) FROM "
          "vorta_pec.carcaca_pesagem cp",
          "                 WHERE cp.id_lote_abate = l.id_lote_abate) peso_abate,",
          "               d.desconto_quilos,",
          "               coalesce(l.peso_fazenda, 0) - coalesce(d.desconto_quilos, 0) peso_fazenda_liquido",
          "          FROM vorta_pec.lote_abate l",
          "          LEFT JOIN LATERAL (SELECT sum(oc.desconto_quilos) desconto_quilos",
          "                               FROM vorta_pec.registro_abate_ocorrencia oc",
          "                               JOIN vorta_pec.registro_abate ra ON ra.id_registro_abate = "
          "oc.id_registro_abate",
          "                               JOIN vorta_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = "
          "ra.id_carcaca_pesagem",
          "                              WHERE cp.id_lote_abate = l.id_lote_abate) d ON true",
          "         WHERE l.id_ordem_compra_gado = :id_ordem_compra) n",
          " ORDER BY n.sequencia, n.id_lote_abate"})
        Q_LoteAbateNegociacao->sql().add(QString::fromUtf8(l));
    // Only the farm weight and the negotiated yield are stored; net weight, carcass weight and
    // real yield are worked out again by the SELECT. Q_LoteAbateNegociacaoBeforePost fills the
    // computed ones for the row on screen.
    UPDSQL_LoteAbateNefociacao = atualizacao(
        &d_, "UPDSQL_LoteAbateNefociacao",
        {"UPDATE vorta_pec.lote_abate", "   SET peso_fazenda = :PESO_FAZENDA,",
         "       rendimento_negociado = :RENDIMENTO_NEGOCIADO", " WHERE id_lote_abate = :OLD_ID_LOTE_ABATE"});
    Q_LoteAbateNegociacao->setCachedUpdates(true);
    Q_LoteAbateNegociacao->setUpdateObject(UPDSQL_LoteAbateNefociacao);
    DS_LoteAbateNegociacao = new db::DataSource(Q_LoteAbateNegociacao, &d_);
}

// The focused lot's advance and totals.
void TAbaLotes::criaConsultasTotais() {
    // The lot's share of its settlements' advances, as the statements take it.
    static const QByteArray adiantamento = [] {
        // The lot is written as a cast parameter because it is pasted into larger pieces of SQL,
        // where a bare parameter gives the server no type to go by. The name ID_LOTE_ABATE stays
        // the same everywhere, so one binding fills all its places.
        const QString lote = QStringLiteral("CAST(:ID_LOTE_ABATE AS numeric)");
        // Joins two pieces of a WITH list: the settled Funrural per lot, which is asked for by
        // order and so looks the lot's order up, and the advance per lot, which takes a one-row
        // set holding the lot.
        QString partes = acerto::FunruralAcertadoPorLote(
                             QStringLiteral("(SELECT la.id_ordem_compra_gado FROM vorta_pec.lote_abate la"
                                            " WHERE la.id_lote_abate = %1)")
                                 .arg(lote)) +
                         acerto::AdiantamentoPorLote(QStringLiteral("(SELECT %1 id_lote_abate)").arg(lote));
        // Each piece ends with a comma so that another block can follow it, as in Q_TotalLAPreco
        // below. Here the SELECT comes next, so the last comma must go or the statement does not
        // parse.
        partes.chop(1);
        return (QStringLiteral("WITH ") + partes).toUtf8();
    }();
    // A sum without GROUP BY brings exactly one row, and coalesce makes it 0 for a lot without an
    // advance or when the lot is bound as null. The price query takes this figure as a parameter,
    // so this query has to be opened first.
    Q_AdiantamentoAcerto =
        consulta(&d_, "Q_AdiantamentoAcerto",
                 {adiantamento.constData(), "SELECT coalesce(sum(a.adiantamento), 0) adiantamento",
                  "  FROM adiantamento_acertado a WHERE a.id_lote_abate = CAST(:ID_LOTE_ABATE AS numeric)"});
    // Weight and heads of the lot in the order's own weight type, so the dead-weight rows of a
    // live-weight order are not added to its live ones. Rows with zero weight are skipped.
    // quantidade prefers the settled heads over the row's heads, while quantidade_total sums the
    // row's heads alone.
    Q_TotalLoteAbatePreco = consulta(
        &d_, "Q_TotalLoteAbatePreco",
        {"SELECT coalesce(sum(coalesce(p.quantidade_acerto, p.quantidade)), 0) quantidade,",
         "       coalesce(sum(p.peso), 0) peso, coalesce(sum(p.quantidade), 0) quantidade_total",
         "  FROM vorta_pec.lote_abate_preco p",
         "  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = p.id_lote_abate",
         "  JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado",
         " WHERE p.id_lote_abate = :ID_LOTE_ABATE AND o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
         "   AND p.tipo_peso = CASE WHEN o.peso_morto = 1 THEN 'M' ELSE 'V' END AND p.peso <> 0"});
    // The lot's totals with the bonuses of the programme; a settlement's
    // Funrural is shared among its lots as the statements share it and
    // replaces the rows' own.
    static const QByteArray funruralAcertado =
        acerto::FunruralAcertadoPorLote(QStringLiteral("CAST(:id_ordem_compra_gado AS numeric)")).toUtf8();
    // Divisor and formula are the same as in the price list, which keeps the totals panel in step
    // with the rows above it.
    static const QByteArray valorLinha =
        slaughter::sqlValorLinha(QStringLiteral("p"), QStringLiteral("un.divisor")).toUtf8();
    // Builds the row's Funrural from the very text of the row's value and a bound rate, so the two
    // cannot drift apart. The statement below replaces it by 0 when the order is marked free of
    // Funrural.
    static const QByteArray funruralLinha =
        slaughter::sqlFunruralLinha(QString::fromUtf8(valorLinha),
                                    QStringLiteral("CAST(:aliquota_funrural AS numeric)"))
            .toUtf8();
    // Each bonus is a percentage of gross less Funrural and is rounded by itself. For a gross of
    // 10000.00 and a Funrural of 230.00 the base is 9770.00; a 1% loyalty bonus gives 97.70, a 2%
    // European Union bonus 195.40, and the net is 10063.10. Bonuses are 0 unless both the
    // company's programme and the order's participation are 1, and the European Union one also
    // needs its own flag.
    Q_TotalLAPreco = consulta(
        &d_, "Q_TotalLAPreco",
        {"WITH o AS (SELECT o.* FROM vorta_pec.ordem_compra_gado o",
         "            WHERE o.id_ordem_compra_gado = :id_ordem_compra_gado),",
         funruralAcertado.constData(),
         "     un AS (SELECT CASE WHEN max(pc.unidade_compra) = 'A' THEN 15 ELSE 1 END divisor",
         "              FROM vorta_pec.parametro_ordem_compra_gado pc WHERE pc.codigo_empresa = "
         ":codigo_empresa),",
         "     v AS (SELECT p.id_especie_gado_nota, ",
         valorLinha.constData(),
         " v,",
         "                  CASE WHEN coalesce(o.funrural_livre, 0) = 1 THEN 0 ELSE ",
         funruralLinha.constData(),
         " END f,",
         "                  coalesce(p.quantidade_acerto, 0) cabecas",
         "             FROM vorta_pec.lote_abate_preco p CROSS JOIN o CROSS JOIN un",
         "            WHERE p.id_lote_abate = :id_lote_abate",
         "              AND p.tipo_peso = CASE WHEN o.peso_morto = 1 THEN 'M' ELSE 'V' END),",
         "     g AS (SELECT coalesce(sum(gv), 0) total_geral, coalesce(sum(gc), 0) total_cabecas,",
         "                  coalesce(sum(gf), 0) soma_funrural",
         "             FROM (SELECT round(sum(v.v), 2) gv, sum(v.cabecas) gc, sum(v.f) gf FROM v",
         "                    GROUP BY v.id_especie_gado_nota) x),",
         "     b AS (SELECT coalesce(sum(bp.bonus_fidelidade), 0) perc_bonus_fidelidade,",
         "                  coalesce(sum(coalesce(bl.bonus_ue, 0)), 0) perc_bonus_ue,",
         "                  coalesce(sum(coalesce(bl.bonus_peso, 0) + coalesce(bl.bonus_acabamento, 0)",
         "                               + coalesce(bl.bonus_idade, 0)), 0) perc_bonus_qualidade",
         "             FROM vorta_pec.bonus_pecuarista_lote bl",
         "             JOIN vorta_pec.bonus_pecuarista bp ON bp.id_bonus_pecuarista = bl.id_bonus_pecuarista",
         "            WHERE bl.id_lote_abate = :id_lote_abate),",
         "     s AS (SELECT coalesce(sum(fl.funrural), 0) funrural FROM funrural_lote fl",
         "            WHERE fl.id_lote_abate = :id_lote_abate",
         "              AND (SELECT pa.imprime_inss FROM vorta_pec.parametros pa",
         "                    WHERE pa.codigo_empresa = :codigo_empresa) = 1),",
         "     t AS (SELECT g.total_geral, g.total_cabecas,",
         "                  CASE WHEN s.funrural <> 0 THEN s.funrural ELSE g.soma_funrural END "
         "valor_funrural,",
         "                  b.*,",
         "                  CAST(:programa_bonus AS numeric) = 1 AND CAST(:participa_programa_bonus AS "
         "numeric) = 1 "
         "programa",
         "             FROM g CROSS JOIN b CROSS JOIN s)",
         "SELECT x.*, (x.total_geral - x.valor_funrural) + x.bonus_fidelidade + x.bonus_ue + "
         "x.bonus_qualidade",
         "         valor_liquido",
         "  FROM (SELECT t.total_geral, t.total_cabecas, t.valor_funrural,",
         "               t.perc_bonus_fidelidade, t.perc_bonus_ue, t.perc_bonus_qualidade,",
         "               CASE WHEN t.programa",
         "                    THEN round((t.total_geral - t.valor_funrural) * t.perc_bonus_fidelidade / 100, "
         "2)",
         "                    ELSE 0 END bonus_fidelidade,",
         "               CASE WHEN t.programa AND CAST(:propriedade_habilitado_ue AS numeric) = 1",
         "                    THEN round((t.total_geral - t.valor_funrural) * t.perc_bonus_ue / 100, 2)",
         "                    ELSE 0 END bonus_ue,",
         "               CASE WHEN t.programa",
         "                    THEN round((t.total_geral - t.valor_funrural) * t.perc_bonus_qualidade / 100, "
         "2)",
         "                    ELSE 0 END bonus_qualidade",
         "          FROM t) x"});
    // In that statement the row values are summed and rounded per note species before the grand
    // total, so the total equals the sum of the species' rounded figures. The settlement's
    // Funrural counts only when the company's imprime_inss is 1; when it comes to 0, the rows' own
    // sum is used.
    DS_TotalLAPreco = new db::DataSource(Q_TotalLAPreco, &d_);
}

// What the lot and price rules look up.
void TAbaLotes::criaConsultasApoio() {
    // One row is enough to say that the lot belongs to a settlement that was not cancelled.
    // AtivaBotoesLote asks this of a released lot before offering to undo the release.
    Q_VerificaAcerto =
        consulta(&d_, "Q_VerificaAcerto",
                 {"SELECT a.id_acerto FROM vorta_pec.acerto a",
                  "  JOIN vorta_pec.acerto_lote al ON al.id_acerto = a.id_acerto",
                  " WHERE al.id_lote_abate = :ID_LOTE_ABATE AND coalesce(a.cancelado, 0) = 0"});
    // Goes from the lot to its settlements and from those back to all their lots, the given one
    // included. SpeedButton5Click uses it so that a settlement shared by several lots is printed
    // whole even when one lot was chosen.
    Q_AcertoLote =
        consulta(&d_, "Q_AcertoLote",
                 {"SELECT DISTINCT l.numero_lote, l.id_lote_abate", "  FROM vorta_pec.acerto_lote al",
                  "  JOIN vorta_pec.acerto a ON a.id_acerto = al.id_acerto",
                  "  JOIN vorta_pec.acerto_lote ol ON ol.id_acerto = al.id_acerto",
                  "  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = ol.id_lote_abate",
                  " WHERE al.id_lote_abate = :ID_LOTE_ABATE AND coalesce(a.situacao_acerto, ' ') <> 'C'",
                  " ORDER BY l.numero_lote"});
    // The heaviest-keyed weighings first, then the sum of at most the heads.
    Q_BuscaPeso = consulta(
        &d_, "Q_BuscaPeso",
        {"SELECT sum(x.peso) peso FROM (", "  SELECT coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0) peso",
         "    FROM vorta_pec.carcaca_pesagem cp", "   WHERE cp.id_lote_abate = :id_lote_abate",
         "     AND cp.id_classificacao_pesagem IS NOT DISTINCT FROM CAST(:id_classificacao AS numeric)",
         "     AND cp.id_tipificacao_gado IS NOT DISTINCT FROM CAST(:id_tipificacao AS numeric)",
         "     AND cp.id_especie_gado IS NOT DISTINCT FROM CAST(:id_especie AS numeric)",
         "     AND cp.id_qualidade_carcaca IS NOT DISTINCT FROM CAST(:id_qualidade AS numeric)",
         "   ORDER BY cp.id_carcaca_pesagem DESC", "   LIMIT CAST(:quantidade_cabecas AS integer)) x",
         "HAVING count(*) > 0"});
    // The item with the lowest key stands for the species when an order has more than one, so the
    // answer does not depend on the order in which the database returns rows.
    Q_ValorNegociado = consulta(&d_, "Q_ValorNegociado",
                                {"SELECT i.valor_arroba FROM vorta_pec.item_ordem_compra_gado i",
                                 " WHERE i.id_ordem_compra_gado = :id_ordem_compra_gado",
                                 "   AND i.id_especie_gado = :id_especie_gado",
                                 " ORDER BY i.id_item_ordem_compra_gado LIMIT 1"});
    Q_LoteAbatePrecoLiberado = consulta(&d_, "Q_LoteAbatePrecoLiberado",
                                        {"SELECT preco_liberado FROM vorta_pec.lote_abate_preco_liberado",
                                         " WHERE id_lote_abate_preco = :id_lote_abate_preco"});
    // Changes every item of the order at once; the statement has no filter by species or item.
    Q_AtualizaItem = consulta(&d_, "Q_AtualizaItem",
                              {"UPDATE vorta_pec.item_ordem_compra_gado SET situacao = :situacao",
                               " WHERE id_ordem_compra_gado = :id_ordem_compra_gado"});
    // The choices for the note species: those found in the producer invoices of the order, each
    // once.
    Q_EspecieGado =
        consulta(&d_, "Q_EspecieGado",
                 {"SELECT DISTINCT e.id_especie_gado, e.descricao", "  FROM vorta_pec.nota_fiscal_produtor n",
                  "  JOIN vorta_pec.item_nota_fiscal_produtor i",
                  "    ON i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor",
                  "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado",
                  " WHERE n.id_ordem_compra_gado = :id_ordem_compra_gado", " ORDER BY e.descricao"});
    // The choices for the tariff species: those of the weight classes found in the price rows of
    // the order's lots. A price row without a class adds nothing here, because the class is an
    // inner join.
    Q_EspecieGadoPauta =
        consulta(&d_, "Q_EspecieGadoPauta",
                 {"SELECT DISTINCT e.id_especie_gado, e.descricao", "  FROM vorta_pec.lote_abate_preco p",
                  "  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = p.id_lote_abate",
                  "  JOIN vorta_pec.classificacao_pesagem c",
                  "    ON c.id_classificacao_pesagem = p.id_classificacao_pesagem",
                  "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = c.id_especie_gado",
                  " WHERE l.id_ordem_compra_gado = :id_ordem_compra_gado", " ORDER BY e.descricao"});
}

void TAbaLotes::montaColunasLotes() {
    cxGrid2DBTableView1->setColumns({
        coluna("cxGrid2DBTableView1NUMERO_LOTE", "NUMERO_LOTE", "Lote", 50),
        coluna("cxGrid2DBTableView1PECUARISTA", "PECUARISTA", "Pecuarista", 160),
        coluna("cxGrid2DBTableView1PROCEDENCIA", "PROCEDENCIA", "Procedência", 130),
        coluna("cxGrid2DBTableView1ESPECIE", "ESPECIE", "Espécie(s)", 54),
        coluna("cxGrid2DBTableView1QUANTIDADE", "QUANTIDADE", "Qtde Recebida", 80),
        coluna("cxGrid2DBTableView1quantidade_graxaria", "quantidade_graxaria", "Graxaria", 60),
        coluna("cxGrid2DBTableView1DATA", "DATA", "Data Abate", 80),
        coluna("cxGrid2DBTableView1SEQUENCIA", "SEQUENCIA", "Sequência", 60),
        coluna("cxGrid2DBTableView1SITUACAO", "SITUACAO", "Situação", 70),
        coluna("cxGrid2DBTableView1HABILITADO_UE", "HABILITADO_UE", "Habilitado União Européia", 90),
        coluna("cxGrid2DBTableView1situacao_lote_descricao", "situacao_lote_descricao", "Cancelado", 60),
    });
    {
        // Column 9, counted from zero, is HABILITADO_UE. cxGrid2DBTableView1FocusedRecordChanged
        // uses the same number, so a column inserted before it means changing both places.
        // column() hands out a copy here, which is why the change is put back with setColumn.
        ui::CxGridColumn ue = cxGrid2DBTableView1->column(9);
        ue.editable = true;
        cxGrid2DBTableView1->setColumn(9, ue);
    }
    // The view must accept edits for the European Union column to work; which cells can really be
    // typed in is decided by each column's editable mark.
    cxGrid2DBTableView1->setReadOnly(false);
    // Several lots can be selected at a time, which SpeedButton5Click needs to print one receipt
    // for chosen lots.
    cxGrid2DBTableView1->table().setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void TAbaLotes::montaColunasPrecos() {
    cxGrid1DBBandedTableView1 = cxGrid1->createBandedTableView(QStringLiteral("cxGrid1DBBandedTableView1"));
    // From here on the price grid is reached through the banded view only; this pointer is null
    // and must not be used.
    cxGrid1DBTableView1 = nullptr;
    cxGrid1DBBandedTableView1->setDataSource(DS_LoteAbatePreco);
    // The position in this list is the band number given to the columns below: 0 for the weighing
    // side, 1 for the entry invoice side.
    cxGrid1DBBandedTableView1->setBands(
        {{.caption = QStringLiteral("Pesagem")}, {.caption = QStringLiteral("Nota Fiscal de Entrada")}});
    const char* const dinheiro = "##,###,##0.00";
    std::vector<ui::CxGridColumn> precos = {
        coluna("cxGrid1DBBandedTableView1ESPECIEPESAGEM", "ESPECIE PESAGEM", "Espécie", 90),
        coluna("cxGrid1DBBandedTableView1CLASSIFICACAO", "CLASSIFICACAO", "Clas.", 70),
        coluna("cxGrid1DBBandedTableView1DESCONTO_CLASSIFICACAO", "DESCONTO_CLASSIFICACAO", "Desc", 40, 0,
               dinheiro),
        coluna("cxGrid1DBBandedTableView1UNIDADE_DESCONTO", "UNIDADE_DESCONTO", "", 24),
        coluna("cxGrid1DBBandedTableView1TIPIFICACAO", "TIPIFICACAO", "Tipif.", 40),
        coluna("cxGrid1DBBandedTableView1DESCONTO", "DESCONTO", "Desc(%)", 50, 0, dinheiro),
        coluna("cxGrid1DBBandedTableView1DESCRICAO", "DESCRICAO", "Qualid", 60),
        coluna("cxGrid1DBBandedTableView1FaixaIdade", "DESC_IDADE", "Idade", 50),
        // Heads are whole: no decimals.
        coluna("cxGrid1DBBandedTableView1QUANTIDADE", "QUANTIDADE", "Qtde", 40, 0, "##,###,##0"),
        coluna("cxGrid1DBBandedTableView1PESO", "PESO", "Peso Bruto", 80, 0, dinheiro),
        coluna("cxGrid1DBBandedTableView1RASTREADO", "RASTREADO", "Ras.", 30),
        coluna("cxGrid1DBBandedTableView1DESCONTOEFETUADO", "DESCONTO EFETUADO", "Desc(%)", 50, 0, dinheiro),
        coluna("cxGrid1DBBandedTableView1VALOR_BONUS", "VALOR_BONUS", "Bônus", 50, 0, dinheiro),
        coluna("cxGrid1DBBandedTableView1UNIDADE_BONUS", "UNIDADE_BONUS", "", 24),
        coluna("cxGrid1DBBandedTableView1PESO_LIQUIDO", "PESO_LIQUIDO", "Peso Líq.(Kg)", 80, 0, dinheiro),
        coluna("cxGrid1DBBandedTableView1DESCONTO_PESO", "DESCONTO_PESO", "Desc(Kg)", 60, 0, dinheiro),
        coluna("cxGrid1DBBandedTableView1ESPECIE_PAUTA", "ESPECIE_PAUTA", "Espécie Pauta", 70, 1),
        coluna("cxGrid1DBBandedTableView1ID_ESPECIE_GADO_NOTA", "ID_ESPECIE_GADO_NOTA", "Espécie Nota", 70,
               1),
        coluna("cxGrid1DBBandedTableView1QUANTIDADE_ACERTO", "QUANTIDADE_ACERTO", "Qtde", 40, 1,
               "##,###,##0"),
        coluna("cxGrid1DBBandedTableView1VALOR_UNITARIO_ORIGINAL", "VALOR_UNITARIO_ORIGINAL",
               "Unit. Negociado", 80, 1, dinheiro),
        coluna("cxGrid1DBBandedTableView1UNITARIO_CALCULADO", "UNITARIO_CALCULADO", "Unit. Calculado", 80, 1,
               dinheiro),
        coluna("cxGrid1DBBandedTableView1VALOR_UNITARIO", "VALOR_UNITARIO", "Unit. Ajustado", 90, 1,
               "##,########,##0.00######"),
        coluna("cxGrid1DBBandedTableView1TOTAL", "TOTAL", "Total", 90, 1, "##,###,##0.0000"),
        coluna("cxGrid1DBBandedTableView1VALOR_DESCONTO_FUNRURAL", "VALOR_DESCONTO_FUNRURAL", "Vlr.Funrural",
               70, 1, dinheiro),
        coluna("cxGrid1DBBandedTableView1PERCENTUAL_ESPECIE", "PERCENTUAL_ESPECIE", "% Esp.", 50, 1,
               dinheiro),
        coluna("cxGrid1DBBandedTableView1PERCENTUAL_TOTAL", "PERCENTUAL_TOTAL", "% Total", 50, 1, dinheiro),
    };
    // Just the gross and net weights get a footer sum. The marks must be set before the list is
    // moved into the view on the next step, because the vector is not usable as a list of columns
    // after that.
    for (ui::CxGridColumn& c : precos)
        if (c.fieldName == QLatin1String("PESO") || c.fieldName == QLatin1String("PESO_LIQUIDO"))
            c.footerKind = ui::SummaryKind::Sum;
    cxGrid1DBBandedTableView1->setColumns(std::move(precos));
    cxGrid1DBBandedTableView1->setFooterVisible(true);
    // Prices start locked, and BloqueiaEdicaoPrecosLote brings the view back to this state once a
    // lot is released.
    cxGrid1DBBandedTableView1->setReadOnly(true);
}

// The buttons of the focused lot, one under the other.
QVBoxLayout* TAbaLotes::montaBotoesLotes() {
    // The buttons belong to the lot tab, but their enabled state follows the focused lot and is
    // set in AtivaBotoesLote.
    QWidget* t = d_.TabSheet12;
    SpeedButton39 = botao(t, "SpeedButton39", QStringLiteral("Escala de Abate"),
                          QStringLiteral("Cadastrar Escala de Abate"));
    SpeedButton1 =
        botao(t, "SpeedButton1", QStringLiteral("Altera Preços"), QStringLiteral("Altera Preços do Lote "));
    SpeedButton2 =
        botao(t, "SpeedButton2", QStringLiteral("Gera Pesagem"), QStringLiteral("Gera Pesagem das Carcaças"));
    // Hidden until Visualizar1Click shows it, which requires the invoicing login to be confirmed.
    SpeedButton2->hide();
    // This button already exists, made with the grids in criaGradesLotes; only its hint is changed
    // here.
    SpeedButton3->setHint(QStringLiteral("Imprime Romaneio de Abate"));
    SpeedButton4 = botao(t, "SpeedButton4", QStringLiteral("Alterar Classificação"),
                         QStringLiteral("Alterar Classificação"));
    SpeedButton5 =
        botao(t, "SpeedButton5", QStringLiteral("Imprimir Acerto"), QStringLiteral("Imprimir Acerto"));
    cbxReciboUnico = nome(new QCheckBox(QStringLiteral("Imprimir recibo único"), t), "cbxReciboUnico");
    b_LiberaFaturamento = botao(t, "b_LiberaFaturamento", QStringLiteral("Faturamento"),
                                QStringLiteral("Libera Ordem de Compra para o Faturamento."));
    b_LiberaFaturamento->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The order in this list is the order on screen. btnAcerto belongs to the detail form and must
    // exist before this tab is built.
    QVBoxLayout* botoes =
        colunaDeBotoes({d_.btnAcerto, SpeedButton39, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4,
                        SpeedButton5, cbxReciboUnico, b_LiberaFaturamento});
    // The lot's cancel and return buttons come with the billing release.
    for (const QString& b : {QStringLiteral("btnCancelaLote"), QStringLiteral("btnRetornaLote")})
        acolhe(t, b, [botoes](QWidget* w) {
            // The two buttons are made elsewhere, so they are brought to the size rules of this
            // column: fixed height, at least 26 pixels.
            w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            w->setMinimumHeight(26);
            // Inserting at count() - 1 puts each button before the column's last entry, so the
            // second one lands after the first and the last entry stays last.
            botoes->insertWidget(botoes->count() - 1, w);
        });
    return botoes;
}

void TAbaLotes::montaTotaisLote(db::DataSource* source) {
    QWidget* t = d_.TabSheet12;
    // Totals of the focused lot, its settlement note and the option above.
    pnlTotaisLote = nome(new ui::Panel(t), "pnlTotaisLote");
    // Everything on the panel reads DS_TotalLAPreco, which AbreTotaisLote reopens for the focused
    // lot, except the commission, which comes from the order's row through source.
    QWidget* p = pnlTotaisLote;
    Label75 = rotulo(p, "Label75", QStringLiteral("Valor Bruto"));
    DBText15 = valor(p, "DBText15", DS_TotalLAPreco, "TOTAL_GERAL");
    auto* cabecas = rotulo(p, "Label76", QStringLiteral("Cabeças"));
    DBText18 = valor(p, "DBText18", DS_TotalLAPreco, "TOTAL_CABECAS");
    Label27 = rotulo(p, "Label27", QStringLiteral("Desconto"));
    // This text is more than decoration: AbreRelatorioAcerto passes whatever the label shows to
    // the settlement report as its Funrural caption.
    lblFunrural = rotulo(p, "lblFunrural", QStringLiteral("2.3"));
    Label31 = rotulo(p, "Label31", QStringLiteral("%"));
    DBText20 = valor(p, "DBText20", DS_TotalLAPreco, "VALOR_FUNRURAL");
    // The lot's net before what the settlement statement takes off the whole
    // order (advance, expenses, state funds): the tab says so.
    Label26 = rotulo(p, "Label26", QStringLiteral("Valor Líquido (antes de adiant. e fundos)"));
    Label26->setToolTip(QStringLiteral("Valor do lote menos o Funrural, mais os bônus. O acerto desconta "
                                       "ainda o adiantamento, as despesas e os fundos (Fundepec/Fundesa, "
                                       "Fundeinfra)."));
    // Child of the tab and not of the totals panel, because it takes a full row under it. It stays
    // hidden until a lot with unpriced carcasses gets the focus.
    lblCarcacasSemPreco = rotulo(t, "lblCarcacasSemPreco", QString());
    lblCarcacasSemPreco->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblCarcacasSemPreco->hide();
    DBText19 = valor(p, "DBText19", DS_TotalLAPreco, "VALOR_LIQUIDO");
    auto* comissao = rotulo(p, "Label77", QStringLiteral("Valor Comissão"));
    DBTextValorComissao = valor(p, "DBTextValorComissao", source, "VALOR_COMISSAO");
    Panel3 = nome(new ui::Panel(p), "Panel3");
    Label21 = rotulo(Panel3, "Label21", QStringLiteral("Bônus Fidelidade"));
    DBText16 = valor(Panel3, "DBText16", DS_TotalLAPreco, "BONUS_FIDELIDADE");
    auto* percFidelidade =
        valor(Panel3, "DBTextPercFidelidade", DS_TotalLAPreco, "PERC_BONUS_FIDELIDADE", 60);
    Label24 = rotulo(Panel3, "Label24", QStringLiteral("Bônus U.E."));
    DBText17 = valor(Panel3, "DBText17", DS_TotalLAPreco, "BONUS_UE");
    auto* percUe = valor(Panel3, "DBTextPercUE", DS_TotalLAPreco, "PERC_BONUS_UE", 60);
    Label28 = rotulo(Panel3, "Label28", QStringLiteral("Bônus Qualidade"));
    DBText21 = valor(Panel3, "DBText21", DS_TotalLAPreco, "BONUS_QUALIDADE");
    DBText22 = valor(Panel3, "DBText22", DS_TotalLAPreco, "PERC_BONUS_QUALIDADE", 60);
    Label29 = rotulo(Panel3, "Label29", QStringLiteral("%"));
    {
        auto* bonus = new QGridLayout(Panel3);
        bonus->setContentsMargins(0, 0, 0, 0);
        bonus->setVerticalSpacing(2);
        bonus->setHorizontalSpacing(8);
        // Each inner list is one row of the bonus grid: caption, amount, percentage. The last row
        // has a fourth cell with the percent sign.
        const std::initializer_list<std::initializer_list<QWidget*>> linhas = {
            {Label21, DBText16, percFidelidade},
            {Label24, DBText17, percUe},
            {Label28, DBText21, DBText22, Label29}};
        int r = 0;
        for (const auto& l : linhas) {
            int c = 0;
            for (QWidget* w : l)
                bonus->addWidget(w, r, c++);
            ++r;
        }
        // r is now one past the last row, so the spare height goes below the bonuses and the rows
        // stay together at the top.
        bonus->setRowStretch(r, 1);

        auto* totais = new QGridLayout(p);
        totais->setContentsMargins(4, 2, 4, 2);
        totais->setVerticalSpacing(2);
        totais->setHorizontalSpacing(8);
        // The caption of the Funrural row is made of three widgets, the word, the rate and the
        // percent sign, so it needs a layout of its own.
        auto* desconto = new QHBoxLayout;
        desconto->setSpacing(4);
        desconto->addWidget(Label27);
        desconto->addStretch(1);
        desconto->addWidget(lblFunrural);
        desconto->addWidget(Label31);
        // A null caption marks the Funrural row, whose caption is the layout built above; the loop
        // tells the two cases apart by that null.
        const std::initializer_list<std::pair<QWidget*, QWidget*>> valores = {
            {Label75, DBText15},
            {cabecas, DBText18},
            {nullptr, DBText20},
            {Label26, DBText19},
            {comissao, DBTextValorComissao}};
        // r is used again as the row counter. After the loop it is 5, the number of rows, and
        // becomes the row span that lets the bonus panel stand beside all of them.
        r = 0;
        for (const auto& [caption, v] : valores) {
            if (caption)
                totais->addWidget(caption, r, 0);
            else
                totais->addLayout(desconto, r, 0);
            totais->addWidget(v, r++, 1);
        }
        // Column 2 holds no widget: it is the gap between the totals and the bonuses. Column 4 is
        // empty too and takes the spare width.
        totais->setColumnMinimumWidth(2, 16);
        totais->addWidget(Panel3, 0, 3, r, 1);
        totais->setColumnStretch(4, 1);
    }
}

void TAbaLotes::montaPaginaLotes(QVBoxLayout* botoes) {
    QWidget* t = d_.TabSheet12;
    auto* observacao = rotulo(t, "lblObservacaoAcerto", QStringLiteral("Observação para o Acerto"));
    DBMemo2 = nome(new ui::DBMemo(t), "DBMemo2");
    // The note edits the focused lot through DS_LoteAbate, so typing puts Q_LoteAbate in edit
    // mode. The lot buttons call GravaLotePendente first for that reason.
    DBMemo2->setDataSource(DS_LoteAbate);
    DBMemo2->setDataField(QStringLiteral("OBSERVACOES_ACERTO"));
    ui::captionFields(observacao->text(), {DBMemo2});
    DBMemo2->setMinimumHeight(48);
    // The note grows no taller than the totals beside it. The size hint is right only because
    // montaTotaisLote has already filled that panel.
    DBMemo2->setMaximumHeight(pnlTotaisLote->sizeHint().height());

    // Three columns: the totals, the settlement note and the buttons. Lots and prices take the
    // first two columns in rows 0 and 1; the totals span rows 2 and 3 beside the note and its
    // caption; the warning about unpriced carcasses has row 4. The buttons run down rows 0 to 3.
    auto* lotes = new QGridLayout(t);
    lotes->setContentsMargins(8, 6, 8, 6);
    lotes->addWidget(cxGrid2, 0, 0, 1, 2);
    lotes->addWidget(d_.PageControlPrecosLote, 1, 0, 1, 2);
    lotes->addWidget(pnlTotaisLote, 2, 0, 2, 1, Qt::AlignTop);
    lotes->addWidget(lblCarcacasSemPreco, 4, 0, 1, 2);
    lotes->addWidget(observacao, 2, 1);
    lotes->addWidget(DBMemo2, 3, 1);
    lotes->addLayout(botoes, 0, 2, 4, 1);
    cxGrid2->setMinimumHeight(90);
    d_.PageControlPrecosLote->setMinimumHeight(130);
    // Spare height is shared 2 to 3 between lots and prices; with 100 extra pixels the lots get 40
    // and the prices 60.
    lotes->setRowStretch(0, 2);
    lotes->setRowStretch(1, 3);
    lotes->setColumnStretch(1, 1);
}

// The negotiation per lot ("Peso Vivo").
void TAbaLotes::montaNegociacaoPorLote() {
    QWidget* n = d_.TabPesoVivoLote;
    cxGrid6 = nome(new ui::CxGrid(n), "cxGrid6");
    cxGrid6DBBandedTableView1 = cxGrid6->createBandedTableView(QStringLiteral("cxGrid6DBBandedTableView1"));
    cxGrid6DBBandedTableView1->setDataSource(DS_LoteAbateNegociacao);
    // Band numbers follow this list: 0 for the lot, 1 for the weight at origin, 2 for the
    // slaughter and 3 for the yields.
    cxGrid6DBBandedTableView1->setBands({{.caption = QString()},
                                         {.caption = QStringLiteral("Peso Origem")},
                                         {.caption = QStringLiteral("Abate")},
                                         {.caption = QStringLiteral("Rendimento (%)")}});
    const char* const mascara = "##,###,##0.00";
    std::vector<ui::CxGridColumn> negociacao = {
        coluna("cxGrid6DBBandedTableView1SEQUENCIA", "SEQUENCIA", "Lote", 40, 0),
        coluna("cxGrid6DBBandedTableView1ESPECIE", "ESPECIE", "Espécie", 150, 0),
        coluna("cxGrid6DBBandedTableView1PESO_FAZENDA", "PESO_FAZENDA", "Fazenda", 80, 1, mascara),
        coluna("cxGrid6DBBandedTableView1DESCONTO_QUILOS", "DESCONTO_QUILOS", "Desconto (Kg)", 80, 1,
               mascara),
        coluna("cxGrid6DBBandedTableView1PESO_FAZENDA_LIQUIDO", "PESO_FAZENDA_LIQUIDO", "Líquido", 80, 1,
               mascara),
        coluna("cxGrid6DBBandedTableView1PESO_ABATE", "PESO_ABATE", "Peso", 80, 2, mascara),
        coluna("cxGrid6DBBandedTableView1RENDIMENTO_NEGOCIADO", "RENDIMENTO_NEGOCIADO", "Negociado", 70, 3,
               mascara),
        coluna("cxGrid6DBBandedTableView1RENDIMENTO", "RENDIMENTO", "Real", 70, 3, mascara),
    };
    for (ui::CxGridColumn& c : negociacao) {
        if (c.bandIndex > 0)
            c.footerKind = ui::SummaryKind::Sum;
        // Just the two fields that the update statement stores can be typed in. The others are
        // computed, and a value typed there would be lost.
        c.editable = c.fieldName == QLatin1String("PESO_FAZENDA") ||
                     c.fieldName == QLatin1String("RENDIMENTO_NEGOCIADO");
    }
    // The column marks are complete by now, since the list is moved into the view here.
    cxGrid6DBBandedTableView1->setColumns(std::move(negociacao));
    cxGrid6DBBandedTableView1->setFooterVisible(true);
    cxGrid6DBBandedTableView1->setReadOnly(false);
    bNegociacaoPesoVivoLote = botao(n, "bNegociacaoPesoVivoLote", QStringLiteral("Alterar"),
                                    QStringLiteral("Alterar Negociação Peso Vivo"));
    auto* negociacaoLote = new QGridLayout(n);
    negociacaoLote->setContentsMargins(8, 6, 8, 6);
    // Its rows scroll within the height the general page gives the pages.
    cxGrid6->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    cxGrid6->setMinimumHeight(90);
    negociacaoLote->addWidget(cxGrid6, 0, 0);
    negociacaoLote->addLayout(colunaDeBotoes({bNegociacaoPesoVivoLote}), 0, 1);
    negociacaoLote->setColumnStretch(0, 1);
}

void TAbaLotes::liga() {
    // The packing list asks for the lot through this function each time, so it follows the focus
    // without being told. 0 stands for "no lot".
    d_.romaneio().dados = new slaughter::DadosRomaneio(&d_, [this] {
        return temLote(*Q_LoteAbate) ? Q_LoteAbate->field(u"ID_LOTE_ABATE").asInteger() : std::int64_t{0};
    });
    // Kept as a replaceable function: SpeedButton5Click builds the list of lots first and calls
    // this last. The rate and its caption are taken when the report opens, not when the tab is
    // built, so later changes to them are picked up.
    AbreRelatorioAcerto = [this](bool reciboUnico) {
        TF_OrdemCompraDetalheRelAdiantamento relatorio(&d_);
        relatorio.vORDEM_COMPRA = d_.MainTable->field(u"Número Ordem Compra").asInteger();
        relatorio.vFILTRA_LOTE_ABATE = 1;
        relatorio.vIMPRIME_RECIBO_UNICO = reciboUnico ? 1 : 0;
        relatorio.v_aliquota_funrural = d_.v_aliquota_funrural;
        relatorio.v_rotulo_funrural = lblFunrural->text();
        relatorio.AgruparPorIdade = [this] { return d_.itens().AgruparPorIdade(); };
        ui::execModal(relatorio);
    };
    // SpeedButton3Click calls this one or the next when the lot's packing list asks for layout H
    // or M. Both read the lot at the moment of the call.
    ImprimeRomaneioLayoutH = [this] {
        slaughter::ImprimeRomaneioLayoutH(&d_, Q_LoteAbate->field(u"ID_LOTE_ABATE").asInteger());
    };
    ImprimeRomaneioLayoutM = [this] {
        slaughter::ImprimeRomaneioLayoutM(&d_, Q_LoteAbate->field(u"ID_LOTE_ABATE").asInteger());
    };
    // The focus event drives the rest of the tab: prices, totals, warnings and buttons are all
    // refreshed from there.
    cxGrid2DBTableView1->onFocusedRecordChanged = [this] { cxGrid2DBTableView1FocusedRecordChanged(); };
    cxGrid2DBTableView1->onCellClick = [this] { cxGrid2DBTableView1CellClick(); };
    // A double click on a lot does the same as the schedule button. It also arrives while that
    // button is disabled, which is why SpeedButton39Click tests the button's state.
    cxGrid2DBTableView1->onCellDblClick = [this] { SpeedButton39Click(); };
    cxGrid1DBBandedTableView1->onCellClick = [this] { cxGrid1DBBandedTableView1CellClick(); };
    // Cancelled lots and refused prices are written in red.
    cxGrid2DBTableView1->table().dataModel().cellStyle = vermelhoQuando(*Q_LoteAbate, u"situacao_lote", "C");
    cxGrid1DBBandedTableView1->table().dataModel().cellStyle =
        vermelhoQuando(*Q_LoteAbatePreco, u"SITUACAO_APROVACAO", "R");
    Q_LoteAbate->afterPost = [this](db::Query&) { Q_LoteAbateAfterPost(); };
    // The European Union flag posts the lot at once.
    Q_LoteAbate->fieldOptions(u"HABILITADO_UE").onChange = [this](db::Field&) {
        cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged();
    };
    // Refuses the change unless the farm itself is enabled for the European Union. The grid column
    // is closed for such lots as well; this check also covers changes that reach the field by
    // another way.
    Q_LoteAbate->fieldOptions(u"HABILITADO_UE").onValidate = [this](db::Field&, const db::Value&) {
        if (Q_LoteAbate->field(u"PROPRIEDADE_HABILITADO_UE").asInteger() != 1)
            throw db::Abort();
    };
    Q_LoteAbateNegociacao->beforePost = [this](db::Query&) { Q_LoteAbateNegociacaoBeforePost(); };
    Q_LoteAbateNegociacao->afterPost = [this](db::Query&) { Q_LoteAbateNegociacaoAfterPost(); };
    // Users cannot add price rows: an insert, such as the one a grid starts when moving past the
    // last row, is aborted silently.
    Q_LoteAbatePreco->beforeInsert = [](db::Query&) { throw db::Abort(); };
    // The weight type is read from the page in front at each opening. Reopening the query is
    // therefore enough after a page change, and any page switch must come before open().
    Q_LoteAbatePreco->beforeOpen = [this](db::Query& q) {
        q.param(u"TIPO_PESO")
            .setText(d_.PageControlPrecosLote->currentWidget() == d_.TabSheetPesoMorto ? QStringLiteral("M")
                                                                                       : QStringLiteral("V"));
    };
    // precoRecusado_ remembers that the last post of a price was refused and its row is still
    // open. A new edit, a cancel and a successful post each clear it.
    Q_LoteAbatePreco->afterEdit = [this](db::Query&) { precoRecusado_ = false; };
    Q_LoteAbatePreco->afterCancel = [this](db::Query&) { precoRecusado_ = false; };
    Q_LoteAbatePreco->beforePost = [this](db::Query& q) {
        try {
            Q_LoteAbatePrecoBeforePost();
        } catch (...) {
            // A check may refuse the post and leave the row in edit mode, or cancel the edit
            // itself. Only the first case leaves a pending refusal. The exception goes on to the
            // caller, so the post still fails.
            precoRecusado_ = q.isEditing();
            throw;
        }
    };
    Q_LoteAbatePreco->afterPost = [this](db::Query&) {
        // Cleared before the price's own after-post work, so that work already runs with no
        // refusal pending.
        precoRecusado_ = false;
        Q_LoteAbatePrecoAfterPost();
    };
    Q_LoteAbatePreco->afterScroll = [this](db::Query&) { Q_LoteAbatePrecoAfterScroll(); };
    // Money and percentages get the same two-decimal mask each time the totals open. TOTAL_CABECAS
    // is left out, as heads are whole numbers.
    Q_TotalLAPreco->afterOpen = [](db::Query& q) {
        for (const char16_t* c :
             {u"TOTAL_GERAL", u"VALOR_FUNRURAL", u"BONUS_FIDELIDADE", u"BONUS_UE", u"BONUS_QUALIDADE",
              u"VALOR_LIQUIDO", u"PERC_BONUS_FIDELIDADE", u"PERC_BONUS_UE", u"PERC_BONUS_QUALIDADE"})
            q.fieldOptions(c).displayFormat = QStringLiteral("##,###,##0.00");
    };

    SpeedButton39->onClick = [this] { SpeedButton39Click(); };
    // The dialogs are held in functions that the buttons test before calling, so one may be
    // replaced or emptied without touching the click handlers.
    AbreEscalaAbate = [this] { AbreAlteraEscalaAbate(d_); };
    AbreReclassificacao = [this] { AbreReclassificacaoPesagens(d_); };
    b_LiberaFaturamento->onClick = [this] { b_LiberaFaturamentoClick(); };
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
    SpeedButton5->onClick = [this] { SpeedButton5Click(); };
    bNegociacaoPesoVivoLote->onClick = [this] { bNegociacaoPesoVivoLoteClick(); };
    Visualizar1->onClick = [this] { Visualizar1Click(); };
    // The live-weight and dead-weight pages share one price query, so changing the page has to
    // reach the tab for the other type's rows to be read.
    ui::on(d_.PageControlPrecosLote, &QTabWidget::currentChanged, this,
           [this] { PageControlPrecosLoteChange(); });
    // The price side connects its own events last, when the queries and controls it relies on are
    // already in place.
    ligaPrecos();
}

void TAbaLotes::AbreLotes() {
    // A parameter change has no effect on an open query, so it is closed, bound and opened. This
    // serves a newly shown order as well as a reread after the release, the schedule dialog or
    // another user's change.
    Q_LoteAbate->close();
    Q_LoteAbate->param(u"ID_ORDEM_COMPRA").setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    Q_LoteAbate->open();
}

// --- the focused lot -----------------------------------------------------------------

void TAbaLotes::cxGrid2DBTableView1FocusedRecordChanged() {
    const bool lote = temLote(*Q_LoteAbate);
    // Without a lot the id is a null value. The queries below are still opened with it and find
    // nothing, so the figures of the previous lot disappear.
    const db::Value id = lote ? Q_LoteAbate->field(u"ID_LOTE_ABATE").value() : db::Value();

    // 1. The packing list's weighings.
    const bool cabecalho = lote && d_.romaneio().dados->abreCabecalho(id.asInteger());

    // 2, 3.
    Q_AdiantamentoAcerto->close();
    // This must come before AbrePrecosLote, which hands the advance to the price query as a
    // parameter. In the opposite order the net total would subtract the previous lot's advance.
    Q_AdiantamentoAcerto->param(u"ID_LOTE_ABATE").setValue(id);
    Q_AdiantamentoAcerto->open();
    if (Q_LoteAbate->isOpen())
        AbrePrecosLote();

    // Weighed carcasses the prices leave out are said on the tab.
    const QString semPreco = lote ? avisoCarcacasSemPreco(id) : QString();
    // The text is emptied as well as hidden, so an earlier lot's warning cannot stay on the label.
    lblCarcacasSemPreco->setText(semPreco);
    lblCarcacasSemPreco->setVisible(!semPreco.isEmpty());

    // 4. The print button only for a lot whose packing list has a header.
    AtivaBotoesLote();
    // Set after AtivaBotoesLote, so the answer about the packing list's header is the last word on
    // this button. Without a lot, cabecalho is already false.
    SpeedButton3->setEnabled(cabecalho);

    // 5.
    Q_TotalLoteAbatePreco->close();
    // The lot and the order are both bound, as the statement asks that the lot belong to this
    // order.
    Q_TotalLoteAbatePreco->param(u"ID_LOTE_ABATE").setValue(id);
    Q_TotalLoteAbatePreco->param(u"ID_ORDEM_COMPRA_GADO")
        .setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    Q_TotalLoteAbatePreco->open();
    AbreTotaisLote();

    // 6.
    if (Q_LoteAbatePreco->isOpen() && !Q_LoteAbatePreco->isEmpty() &&
        Q_LoteAbatePreco->field(u"QUANTIDADE_TOTAL").asFloat() > 0)
        quantidade_inicial = Q_LoteAbatePreco->field(u"QUANTIDADE_TOTAL").asFloat();

    // 7.
    // Setting a column redraws the grid, which announces its row again:
    // only a real change is set.
    ui::CxGridColumn ue = cxGrid2DBTableView1->column(9);
    // The flag read here is the farm's, not the lot's: it decides whether the lot may be marked
    // for the European Union at all.
    const bool editavel = lote && Q_LoteAbate->field(u"PROPRIEDADE_HABILITADO_UE").asInteger() == 1;
    if (ue.editable != editavel) {
        ue.editable = editavel;
        cxGrid2DBTableView1->setColumn(9, ue);
    }
}

void TAbaLotes::AbrePrecosLote() {
    // Without a lot row there is no order to read either: no other lot's
    // rows stay on show.
    if (!temLote(*Q_LoteAbate)) {
        // The remembered count goes together with the rows it came from; kept, it would be
        // compared with another lot's heads.
        quantidade_anterior = 0;
        Q_LoteAbatePreco->close();
        return;
    }
    // The live-weight prices only for a live-weight order.
    const bool vivo =
        d_.MainTable->field(u"Peso Morto").asInteger() == 0 && !d_.MainTable->field(u"Peso Morto").isNull();
    // An order without a weight type counts as not live, so its live-weight page is hidden too.
    // The page is touched only when its visibility really changes.
    if (AbaVisivel(d_.TabSheetPesoVivo) != vivo) {
        // The live page is left before it is hidden. beforeOpen reads the page in front to choose
        // 'M' or 'V', so the right page has to be current by the time the query opens below.
        if (!vivo && d_.PageControlPrecosLote->currentWidget() == static_cast<QWidget*>(d_.TabSheetPesoVivo))
            d_.PageControlPrecosLote->setCurrentWidget(d_.TabSheetPesoMorto);
        d_.mostraAba(d_.TabSheetPesoVivo, vivo);
    }
    // The species pick lists of the price rows, before the rows show.
    for (db::Query* lista : {Q_EspecieGado, Q_EspecieGadoPauta}) {
        // Both lists depend on the order and are read again each time, since the weighings may
        // have brought a species that was not there before.
        lista->close();
        lista->param(u"id_ordem_compra_gado").setValue(d_.MainTable->field(u"Número Ordem Compra").value());
        lista->open();
    }
    // Another lot's or tab's rows: no count from them may stand for this
    // lot's (the price-change mode takes it from the row again).
    quantidade_anterior = 0;
    Q_LoteAbatePreco->close();
    Q_LoteAbatePreco->param(u"ID_LOTE_ABATE").setValue(Q_LoteAbate->field(u"ID_LOTE_ABATE").value());
    // The advance is 0, not null, when it has not been read: a null would turn the whole
    // subtraction of valor_total_geral into null.
    Q_LoteAbatePreco->param(u"ADIANTAMENTO")
        .setValue(Q_AdiantamentoAcerto->isOpen() && !Q_AdiantamentoAcerto->isEmpty()
                      ? Q_AdiantamentoAcerto->field(u"ADIANTAMENTO").value()
                      : db::Value(std::int64_t{0}));
    Q_LoteAbatePreco->param(u"ID_ORDEM_COMPRA_GADO")
        .setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    // The company decides whether prices are per arroba or per kilo, that is, whether weights are
    // divided by 15 or by 1.
    Q_LoteAbatePreco->param(u"CODIGO_EMPRESA").setValue(d_.MainTable->field(u"Empresa").value());
    Q_LoteAbatePreco->open();
}

void TAbaLotes::AbreTotaisLote() {
    // Works without a lot too: with a null id the totals come out as zeros, because each sum in
    // the statement has a coalesce.
    const bool lote = temLote(*Q_LoteAbate);
    Q_TotalLAPreco->close();
    Q_TotalLAPreco->param(u"id_lote_abate")
        .setValue(lote ? Q_LoteAbate->field(u"ID_LOTE_ABATE").value() : db::Value());
    Q_TotalLAPreco->param(u"id_ordem_compra_gado")
        .setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    Q_TotalLAPreco->param(u"participa_programa_bonus")
        .setInteger(d_.MainTable->field(u"participa_programa_bonus").asInteger());
    // Despite the parameter's name, what is bound is the lot's own HABILITADO_UE. Unmarking a lot
    // takes the European Union bonus off its net even when the farm is enabled, which is why
    // Q_LoteAbateAfterPost calls this method again.
    Q_TotalLAPreco->param(u"propriedade_habilitado_ue")
        .setInteger(lote ? Q_LoteAbate->field(u"HABILITADO_UE").asInteger() : 0);
    Q_TotalLAPreco->param(u"programa_bonus").setInteger(d_.Calendario.ParametroCompra(u"PROGRAMA_BONUS"));
    Q_TotalLAPreco->param(u"codigo_empresa").setValue(d_.MainTable->field(u"Empresa").value());
    // The rate counts only for the rows' own Funrural; a settlement's non-zero Funrural replaces
    // that sum inside the statement.
    Q_TotalLAPreco->param(u"aliquota_funrural").setFloat(d_.v_aliquota_funrural);
    Q_TotalLAPreco->open();
}

void TAbaLotes::AtivaBotoesLote() {
    // The approval rules set the buttons first, and the lines below then adjust them to the lot.
    // Called last, they could undo what the lot's state requires.
    d_.formaPagamento().HabilitaBotoesLoteAlcada();
    // Inside this method, liga is this helper and hides the member function of the same name.
    const auto liga = [](std::initializer_list<QWidget*> ws, bool on) {
        for (QWidget* w : ws)
            w->setEnabled(on);
    };
    // The commission may be typed only while the focused lot can still be
    // released for invoicing.
    if (!temLote(*Q_LoteAbate)) {
        // The cases go from the strictest down and each one returns: no lot, lot in a closed
        // settlement, lot still open in the slaughter, lot not released, lot released.
        liga({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, b_LiberaFaturamento}, false);
        d_.itens().HabilitaValorComissao(false);
        return;
    }
    db::Query& l = *Q_LoteAbate;
    if (l.field(u"EXISTE_ACERTO").asInteger() == 1) {
        // With a closed settlement the lot can no longer change: prices, weighing,
        // reclassification and release are off, while printing the settlement stays on.
        liga({SpeedButton1, SpeedButton2, SpeedButton4, b_LiberaFaturamento}, false);
        liga({SpeedButton5, cbxReciboUnico}, true);
        d_.itens().HabilitaValorComissao(false);
        return;
    }
    liga({SpeedButton2, SpeedButton5, cbxReciboUnico}, true);
    // Reclassification follows the lot every time: an open lot allows it again.
    SpeedButton4->setEnabled(true);
    // Only a dead-weight lot has to wait for its closing date. For any other weight type the lot
    // counts as closed from the start, so its prices and release are offered straight away.
    const bool encerrado = !l.field(u"DATA_ENCERRAMENTO").isNull() || l.field(u"PESO_MORTO").asInteger() != 1;
    if (!encerrado) {
        liga({SpeedButton1, b_LiberaFaturamento}, false);
        d_.itens().HabilitaValorComissao(false);
        return;
    }
    // The release button releases an unreleased lot and undoes the release
    // of one in no open settlement; the negotiation follows it.
    const auto liberacao = [this](bool libera) {
        b_LiberaFaturamento->setEnabled(true);
        b_LiberaFaturamento->setGlyph(
            d_.style()->standardIcon(libera ? QStyle::SP_ArrowForward : QStyle::SP_ArrowBack));
        b_LiberaFaturamento->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b_LiberaFaturamento->setHint(
            libera ? QStringLiteral("Libera Ordem de Compra para o Faturamento.")
                   : QStringLiteral("Desfaz Liberação da Ordem de Compra para o Faturamento."));
        // The flag tells what the next click does, not the lot's state: true means the click
        // releases the lot, false means it undoes a release. b_LiberaFaturamentoClick chooses its
        // path by it.
        liberado_faturamento = libera;
        liberaDadosNegociacao(libera);
    };
    const bool liberado = !l.field(u"DATA_LIBERACAO_FAT").isNull();
    // Prices and commission follow the release together: both open while the lot is unreleased and
    // closed afterwards.
    SpeedButton1->setEnabled(!liberado);
    d_.itens().HabilitaValorComissao(!liberado);
    if (!liberado) {
        liberacao(true);
        return;
    }
    // Reached only by a released lot. EXISTE_ACERTO, tested above, speaks of closed settlements;
    // this query also finds one still being prepared, and then the release cannot be undone.
    Q_VerificaAcerto->close();
    Q_VerificaAcerto->param(u"ID_LOTE_ABATE").setValue(l.field(u"ID_LOTE_ABATE").value());
    Q_VerificaAcerto->open();
    if (!Q_VerificaAcerto->isEmpty())
        b_LiberaFaturamento->setEnabled(false);
    else
        liberacao(false);
}

void TAbaLotes::cxGrid2DBTableView1CellClick() {
    const auto linhas = cxGrid2DBTableView1->table().selectionModel()->selectedRows();
    // Keeps the last lot clicked by itself. While several rows are selected the former value
    // stays, and SpeedButton5Click uses it to put the cursor back.
    if (linhas.size() == 1 && temLote(*Q_LoteAbate))
        id_lote_abate = Q_LoteAbate->field(u"ID_LOTE_ABATE").asInteger();
}

// Does not wait for the user to leave the row. The post fires Q_LoteAbateAfterPost, which stores
// the lot and recomputes the totals with the new flag.
void TAbaLotes::cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged() {
    if (Q_LoteAbate->isEditing())
        postaAplica(*Q_LoteAbate);
}

void TAbaLotes::Q_LoteAbateAfterPost() {
    // 1. Stored at once, so the totals and the reprocess read it.
    db::applyNow(*Q_LoteAbate);
    // The row was stored just above; this clears the cache's change marks so that it is not sent a
    // second time.
    Q_LoteAbate->commitUpdates();
    // 2.
    AbreTotaisLote();
    // 3.
    const QString situacao = d_.MainTable->field(u"Situação").asText();
    // The daily approval balance is reprocessed only when the company uses purchase approval and
    // the order's situation is neither 'PE' nor 'CA'.
    if (d_.parametro(u"ATIVA_ALCADA_COMPRA") == 1 && situacao != QLatin1String("PE") &&
        situacao != QLatin1String("CA")) {
        auto q = consulta({QStringLiteral("CALL vorta_pec_pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc("
                                          ":P_CODIGO_EMPRESA, :P_ID_ORDEM_COMPRA_GADO)")});
        q->param(u"P_CODIGO_EMPRESA").setValue(d_.MainTable->field(u"Empresa").value());
        q->param(u"P_ID_ORDEM_COMPRA_GADO").setValue(d_.MainTable->field(u"Número Ordem Compra").value());
        q->exec();
        // The commit comes only if the call left a transaction open, so the reprocessed balance is
        // not left pending on the connection.
        db::Database& base = q->database();
        if (base.inTransaction())
            base.commit();
    }
}

// The lot goes before its prices. If a check refuses the price row, the exception leaves from here
// and the button that called this does nothing more, though the lot may already be stored.
void TAbaLotes::GravaLotePendente() {
    postaAplica(*Q_LoteAbate);
    postaAplica(*Q_LoteAbatePreco);
}

// --- negotiation lock and checks offered to the other tabs --------------------------

void TAbaLotes::liberaDadosNegociacao(bool libera) {
    // These fields follow the release alone: open while the focused lot is unreleased, closed once
    // it is released.
    for (QWidget* w : std::initializer_list<QWidget*>{
             d_.DBEdit1, d_.SpeedButton12, d_.DBEdit4, d_.b_moeda, d_.VuviveDBDateTimeEdit1,
             d_.VuviveDBDateTimeEdit2, d_.cxDBRadioGroup1, d_.DBEdt_Procedencia, d_.b_destino_abate,
             d_.DBCheckBox2, d_.DBCheckBox4, d_.DBCheckBox1, d_.cxDBRadioGroupNegociacao,
             d_.formaPagamento().SpeedButton15, d_.formaPagamento().SpeedButton16, d_.edtPesoOrigem,
             d_.edtRendimentoNegociado, d_.edtLucroLote, d_.edtReducaoCusto})
        w->setEnabled(libera);
    // The second group ignores libera and follows the slaughter schedule: once the order has one,
    // these fields stay closed even if the lot's release is undone.
    const bool semEscala = !d_.Calendario.VerificaExisteEscalaAbate();
    for (QWidget* w :
         std::initializer_list<QWidget*>{d_.DBEdit2, d_.SpeedButton9, d_.DBEdit3, d_.SpeedButton10,
                                         d_.DBEDT_ResponsavelAbate, d_.BTN_ResponsavelAbate})
        w->setEnabled(semEscala);
    // The colours are read from the palette and applied after the enabling above, because the
    // choice depends on each field's resulting state.
    const QColor janela = d_.palette().color(QPalette::Base);
    const QColor menu = d_.palette().color(QPalette::Window);
    for (QWidget* w : std::initializer_list<QWidget*>{d_.DBEdit1, d_.DBEdit4, d_.DBEdt_Procedencia,
                                                      d_.DBEdit2, d_.DBEdit3, d_.DBEDT_ResponsavelAbate})
        ui::setColor(w, w->isEnabled() ? janela : menu);
    // These four take the button colour when closed, and their state follows libera directly.
    for (QWidget* w : std::initializer_list<QWidget*>{d_.edtPesoOrigem, d_.edtRendimentoNegociado,
                                                      d_.edtLucroLote, d_.edtReducaoCusto})
        ui::setColor(w, libera ? janela : d_.palette().color(QPalette::Button));
    // The opposite of the fields above: this button is of use only when the order already has a
    // schedule.
    d_.financeiro().SpeedButton8->setEnabled(!semEscala);
}

// true means "go on". It is the answer when the company does not ask for this check, and when no
// lot of the order was closed. Otherwise the user is warned here and the caller need only stop.
bool TAbaLotes::validarLoteEncerradoComNegociacaoOC() {
    if (d_.parametro(u"VALIDAR_ESPECIE_NEGOCIADA_OC") != 1)
        return true;
    auto q = consulta(
        {QStringLiteral(" SELECT max(1) encerrado FROM vorta_pec.lote_abate"),
         QStringLiteral("  WHERE id_ordem_compra_gado = :id"),
         QStringLiteral("    AND data_encerramento IS NOT NULL AND usuario_encerramento IS NOT NULL")});
    q->param(u"id").setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    q->open();
    // max(1) without GROUP BY brings one row even when no lot matches, and its value is then null.
    // That is why the test is on null and not on an empty result.
    if (q->field(u"encerrado").isNull())
        return true;
    ui::messageBox(QStringLiteral("Atenção!! O Lote já foi encerrado."), QStringLiteral("Atenção"),
                   ui::MsgType::Warning, ui::Ok);
    return false;
}

// Nothing is written here: the result only says whether a first lot may be created for the order,
// 1 for yes and 0 for no, and the reason for a 0 has already been shown. The receipt is tested
// before the existing lot, because a received order has another way to add lots and the user
// should be told that one.
int TAbaLotes::LancarLoteAbatePreco(std::int64_t v_idOrdemCompraGado) {
    const db::Value ordem(v_idOrdemCompraGado);
    auto recebido = consulta({QStringLiteral("SELECT 1 FROM vorta_pec.item_recebimento_gado i"),
                              QStringLiteral("  JOIN vorta_pec.recebimento_gado r"),
                              QStringLiteral("    ON r.id_recebimento_gado = i.id_recebimento_gado"),
                              QStringLiteral(" WHERE r.id_ordem_compra_gado = :id LIMIT 1")});
    recebido->param(u"id").setValue(ordem);
    recebido->open();
    if (!recebido->isEmpty()) {
        ui::messageBox(
            QStringLiteral("Esta Ordem de Compra já foi recebida.\nCaso deseje incluir um novo lote, "
                           "faça através do programa \"Altera Escala do Abate\""),
            QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
        return 0;
    }
    auto lote =
        consulta({QStringLiteral("SELECT 1 FROM vorta_pec.lote_abate WHERE id_ordem_compra_gado = :id"),
                  QStringLiteral(" LIMIT 1")});
    lote->param(u"id").setValue(ordem);
    lote->open();
    // An order not yet received may have a single lot; more are possible only after the cattle
    // arrive.
    if (!lote->isEmpty()) {
        ui::messageBox(
            QStringLiteral("Já existe um Lote Abate lançado para esta Ordem de Compra\nCaso deseje "
                           "incluir um novo lote, somente será possível após o Recebimento do Gado, "
                           "através do programa \"Altera Escala do Abate\""),
            QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
        return 0;
    }
    return 1;
}

// --- lot buttons ----------------------------------------------------------------------

void TAbaLotes::SpeedButton39Click() {
    // The grid's double click calls this handler directly, so the disabled button has to be tested
    // here.
    if (!SpeedButton39->isEnabled())
        return;
    // A pending order edit is saved before the schedule dialog opens, and the order is put back in
    // edit mode, so the dialog works on stored data and the user keeps editing.
    if (d_.MainTable && d_.MainTable->isEditing()) {
        d_.Grava();
        d_.Altera();
    }
    // Lots and prices are read again whether the dialog ends well or fails, since it may have
    // changed some of them before failing.
    const auto rele = [this] {
        AbreLotes();
        AbrePrecosLote();
    };
    try {
        if (AbreEscalaAbate)
            AbreEscalaAbate();
    } catch (...) {
        rele();
        // The error goes on to the user after the refresh; the screen is already up to date when
        // the message shows.
        throw;
    }
    rele();
}

void TAbaLotes::SpeedButton2Click() {
    GravaLotePendente();
    if (!temLote(*Q_LoteAbate))
        return;
    // The generator receives the data sources of this form, so it works on the focused lot. The
    // prices and buttons are refreshed afterwards, because new weighings can change both.
    AbreGeraPesagemCarcaca(&d_, DS_LoteAbate, d_.Calendario.Registro.DS_MainTable,
                           d_.MainTable->field(u"Empresa").asInteger());
    AbrePrecosLote();
    AtivaBotoesLote();
}

void TAbaLotes::SpeedButton3Click() {
    GravaLotePendente();
    // The print routine may do the job itself or answer which graphical layout is needed. For H
    // and M the matching function is called here; when it has printed already or found no data
    // there is nothing left to do.
    switch (slaughter::ImprimeRomaneioLote(d_.romaneio())) {
    case slaughter::ResultadoImpressao::LayoutH:
        if (ImprimeRomaneioLayoutH)
            ImprimeRomaneioLayoutH();
        break;
    case slaughter::ResultadoImpressao::LayoutM:
        if (ImprimeRomaneioLayoutM)
            ImprimeRomaneioLayoutM();
        break;
    case slaughter::ResultadoImpressao::Impresso:
    case slaughter::ResultadoImpressao::SemDados:
        break;
    }
}

void TAbaLotes::SpeedButton4Click() {
    // Pending edits are stored first, because the prices are read again below and an unposted
    // change would be lost.
    GravaLotePendente();
    if (AbreReclassificacao)
        AbreReclassificacao();
    AbrePrecosLote();
}

void TAbaLotes::SpeedButton5Click() {
    GravaLotePendente();
    const bool unico = cbxReciboUnico->isChecked();
    const auto selecionadas = cxGrid2DBTableView1->table().selectionModel()->selectedRows();
    std::vector<db::Value> lotes;
    db::Query& l = *Q_LoteAbate;
    if (temLote(l)) {
        // A single receipt with fewer than two rows selected means the whole order; with two or
        // more it means just those. Without the single receipt only the focused lot is taken. So
        // one row selected out of five gives five lots with the option checked and one without it.
        if (unico && selecionadas.size() < 2) {
            // Walking the lots moves the cursor. With the controls off, the grid does not follow
            // each step and reload prices and totals; the bookmark then brings the focus back.
            l.disableControls();
            const db::Bookmark marca = l.bookmark();
            for (l.first(); !l.eof(); l.next())
                lotes.push_back(l.field(u"ID_LOTE_ABATE").value());
            l.gotoBookmark(marca);
            l.enableControls();
        } else if (unico) {
            // Selected rows are read by position with valueAt, so the cursor stays where it is.
            db::Field& id = l.field(u"ID_LOTE_ABATE");
            for (const QModelIndex& i : selecionadas)
                lotes.push_back(l.valueAt(i.row(), id.index()));
        } else {
            lotes.push_back(l.field(u"ID_LOTE_ABATE").value());
        }
    }
    // List 1 is emptied first, or the lots of an earlier print would be added to this one.
    LimpaClausulaIn(1);
    // Lots of one settlement bring each other in, so the same key turns up more than once. Lots 10
    // and 11 in one settlement are found from either of them, yet each is inserted a single time.
    std::set<std::int64_t> inseridos;
    const auto insere = [&](const db::Value& v) {
        if (inseridos.insert(v.asInteger()).second)
            InsereClausulaIn(1, v);
    };
    for (const db::Value& lote : lotes) {
        Q_AdiantamentoAcerto->close();
        Q_AdiantamentoAcerto->param(u"ID_LOTE_ABATE").setValue(lote);
        Q_AdiantamentoAcerto->open();
        Q_AcertoLote->close();
        Q_AcertoLote->param(u"ID_LOTE_ABATE").setValue(lote);
        Q_AcertoLote->open();
        // A lot without a settlement stands by itself. One that has a settlement comes back in the
        // query's own rows, together with its companions.
        if (Q_AcertoLote->isEmpty())
            insere(lote);
        for (Q_AcertoLote->first(); !Q_AcertoLote->eof(); Q_AcertoLote->next())
            insere(Q_AcertoLote->field(u"ID_LOTE_ABATE").value());
    }
    // Puts the cursor on the lot last clicked alone, as far as one was remembered; 0 means none
    // was.
    if (unico && !selecionadas.isEmpty() && id_lote_abate != 0)
        l.locate(QStringLiteral("ID_LOTE_ABATE"), {db::Value(id_lote_abate)});
    if (AbreRelatorioAcerto)
        AbreRelatorioAcerto(unico);
}

void TAbaLotes::DefineAtalhoVisualizar(const QString& funcao) {
    // An empty or unknown key leaves the item without a short cut.
    try {
        Visualizar1->setShortCut(funcao.trimmed());
    } catch (const std::invalid_argument&) {
        // Clears the key as well as refusing the new one, so the default set in monta() does not
        // remain after a bad setting.
        Visualizar1->setShortCut(QString());
    }
}

void TAbaLotes::Visualizar1Click() {
    auto login = std::make_unique<TF_LoginFaturamento>(&d_);
    // Each confirmed login switches the weighing button, so the same command shows it and hides it
    // again. A refused login changes nothing.
    if (login->Confere())
        SpeedButton2->setVisible(!SpeedButton2->isVisible());
}

// --- the live-weight negotiation per lot --------------------------------------------

void TAbaLotes::bNegociacaoPesoVivoLoteClick() {
    // Only puts the current row in edit mode; the checks come when it is posted. With no lot there
    // is nothing to edit.
    if (temLote(*Q_LoteAbateNegociacao))
        Q_LoteAbateNegociacao->edit();
}

void TAbaLotes::Q_LoteAbateNegociacaoBeforePost() {
    db::Query& n = *Q_LoteAbateNegociacao;
    db::Field& fazenda = n.field(u"PESO_FAZENDA");
    // For an existing row the farm weight is what makes a change worth saving. If it is the same
    // as before, the edit is cancelled and the post aborted without a message.
    if (n.state() == db::Query::State::Edit && fazenda.value() == fazenda.oldValue()) {
        // A changed yield alone is not kept.
        n.cancel();
        throw db::Abort();
    }
    // The release is read from the database and not from the row on screen, since another user may
    // have released the lot after this form opened it.
    auto q = consulta({QStringLiteral("SELECT data_liberacao_fat FROM vorta_pec.lote_abate"),
                       QStringLiteral(" WHERE id_lote_abate = :id")});
    q->param(u"id").setValue(n.field(u"ID_LOTE_ABATE").value());
    q->open();
    if (!q->isEmpty() && !q->field(u"data_liberacao_fat").isNull()) {
        ui::recusa(QStringLiteral("Atenção! Operção não permitida, os dados da negociação não podem ser "
                                  "alterados com o Lote Liberado para Faturamento!"));
    }
    const db::Decimal zero(0);
    const db::Decimal pesoFazenda = fazenda.asDecimal();
    const db::Decimal pesoAbate = n.field(u"PESO_ABATE").asDecimal();
    // A farm weight of 10000 with 200 kg of discount gives 9800. Without a positive farm weight
    // the net is 0 rather than a negative number made of the discount alone.
    const db::Decimal liquido =
        pesoFazenda > zero ? pesoFazenda - n.field(u"DESCONTO_QUILOS").asDecimal() : zero;
    // The update statement does not store these two fields. They are set so that the grid agrees
    // with the new weight without reading the query again.
    n.field(u"PESO_FAZENDA_LIQUIDO").setDecimal(liquido);
    n.field(u"RENDIMENTO")
        .setDecimal(pesoFazenda > zero && pesoAbate > zero ? lotepreco::Percentual(pesoAbate, liquido)
                                                           : zero);
}

void TAbaLotes::Q_LoteAbateNegociacaoAfterPost() {
    db::Query& n = *Q_LoteAbateNegociacao;
    // The farm weight must be in the database before the procedure below runs there, as it works
    // on the stored lot and not on this form's cache.
    db::applyNow(n);
    n.commitUpdates();
    auto q = consulta({QStringLiteral(" CALL vorta_pec_pkg_ordem_compra_gado.gerar_lote_abate_preco_lote("
                                      ":id_lote_abate) ")});
    q->param(u"id_lote_abate").setValue(n.field(u"ID_LOTE_ABATE").value());
    q->exec();
    // The procedure works on the lot's price rows, so an open price list is read again; a closed
    // one is left closed.
    if (Q_LoteAbatePreco->isOpen())
        AbrePrecosLote();
}

// --- the invoicing release of a lot ----------------------------------------------------

bool TAbaLotes::VerificaCurralNaoAlocado(std::int64_t idOrdemCompraGado, std::int64_t codigoEmpresa,
                                         const QDate& dataAbate) {
    // Mind the sense of the result: true means a problem was found and shown, while
    // VerificaLoteEncerrado returns true when everything is in order.
    auto q = ordemcompra::consulta(
        Programa,
        {QStringLiteral("SELECT lc.curral || ' - ' || '( ' || e.descricao || ' )' curral"),
         QStringLiteral("  FROM vorta_pec.lote_abate_curral lc"),
         QStringLiteral("  JOIN vorta_pec.item_recebimento_gado ir"),
         QStringLiteral("    ON ir.id_item_recebimento_gado = lc.id_item_recebimento_gado"),
         QStringLiteral(
             "  JOIN vorta_pec.recebimento_gado r ON r.id_recebimento_gado = ir.id_recebimento_gado"),
         QStringLiteral(
             "  JOIN vorta_pec.ordem_compra_gado c ON c.id_ordem_compra_gado = r.id_ordem_compra_gado"),
         QStringLiteral("  LEFT JOIN vorta_pec.especie_gado e ON e.id_especie_gado = ir.id_especie_gado"),
         QStringLiteral(" WHERE lc.id_lote_abate IS NULL AND c.id_ordem_compra_gado = :ordem"),
         QStringLiteral("   AND c.codigo_empresa = :empresa AND date_trunc('day', c.data_abate) = :dia"),
         QStringLiteral(" ORDER BY lc.curral")});
    q->param(u"ordem").setInteger(idOrdemCompraGado);
    q->param(u"empresa").setInteger(codigoEmpresa);
    // The slaughter date is compared by day: the statement cuts the order's date to midnight, so
    // the bound value has to be midnight too.
    q->param(u"dia").setDateTime(dataAbate.startOfDay());
    q->open();
    if (q->isEmpty())
        return false;
    QStringList currais;
    // Every unallocated pen is collected for a single message, so the user can fix the schedule in
    // one go.
    for (; !q->eof(); q->next())
        currais << q->field(u"curral").asText();
    ui::messageBox(QStringLiteral("Atenção!\r\rExiste Curral não alocado para o Abate:\r") +
                       currais.join(QLatin1Char('\r')) + QStringLiteral("\r\rVerifique a Escala do Abate!"),
                   QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
    return true;
}

bool TAbaLotes::VerificaLoteEncerrado(std::int64_t idLoteAbate) {
    // A lot counts as closed only with both the date and the user of the closing filled in; either
    // one alone is not enough.
    auto q = ordemcompra::consulta(Programa, {QStringLiteral("SELECT 1 FROM vorta_pec.lote_abate"),
                                              QStringLiteral(" WHERE id_lote_abate = :lote"),
                                              QStringLiteral("   AND data_encerramento IS NOT NULL"),
                                              QStringLiteral("   AND usuario_encerramento IS NOT NULL")});
    q->param(u"lote").setInteger(idLoteAbate);
    q->open();
    if (!q->isEmpty())
        return true;
    ui::messageBox(
        QStringLiteral("Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi "
                       "encerrado no Abate."),
        QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
    return false;
}

void TAbaLotes::BloqueiaEdicaoPrecosLote() {
    cxGrid1DBBandedTableView1->setReadOnly(true);
}

// Another session may have released the lot, or undone its release, since
// this form read it: the lot row is locked and read again in the same
// transaction as the change, so two sessions change it once.
void TAbaLotes::MudaLiberacaoFaturamento(const db::Value& lote, bool libera) {
    auto trava = ordemcompra::consulta(
        Programa, {QStringLiteral("SELECT nvl(data_liberacao_fat, data_liberacao_fat_wf) data_liberacao_fat"),
                   QStringLiteral("  FROM vorta_pec.lote_abate WHERE id_lote_abate = :lote FOR UPDATE")});
    // Both statements are prepared before the transaction starts, which keeps the time the lot's
    // row stays locked short.
    trava->param(u"lote").setValue(lote);
    auto muda = ordemcompra::consulta(
        Programa,
        {libera ? QStringLiteral("CALL vorta_pec_pkg_lote_abate.liberar_faturamento(:id_lote_abate)")
                : QStringLiteral("CALL vorta_pec_pkg_lote_abate.desfazer_liberacao_faturamento("
                                 ":id_lote_abate)")});
    muda->param(u"id_lote_abate").setValue(lote);
    bool feito = false;
    {
        db::Transaction transacao(trava->database());
        // Opening the query takes the row lock. A second session stops here until the first one
        // commits, and then reads the new state.
        trava->open();
        // The state must still be the one the action starts from. Releasing (libera true) needs
        // the date to be null, so true == true goes on; undoing (libera false) needs a date, so
        // false == false goes on. A lot already released by someone else gives false == true and
        // is left alone. A lot that no longer exists is not changed either.
        if (!trava->isEmpty() && trava->field(u"data_liberacao_fat").isNull() == libera) {
            muda->exec();
            feito = true;
        }
        // Commits even when nothing was changed, which ends the lock on the lot's row.
        transacao.commit();
    }
    if (feito)
        return;
    // The lots are read again before the refusal, so the user sees the other session's result
    // behind the message. The refusal leaves by exception, and the caller's lines that would
    // switch the buttons do not run.
    AbreLotes();
    ui::recusa(
        libera ? QStringLiteral("Atenção! Este lote já foi liberado para o faturamento por outro usuário.")
               : QStringLiteral(
                     "Atenção! A liberação deste lote para o faturamento já foi desfeita por outro usuário."),
        ui::MsgType::Warning, QStringLiteral("Atenção"));
}

namespace {

// The release's refusals: told with the warning's caption, the process stopped.
[[noreturn]] void interrompe(const QString& texto) {
    // The checks below count on this call not coming back: each one simply goes on to the next
    // test after it.
    ui::recusa(texto, ui::MsgType::Warning, QStringLiteral("Atenção"));
}

} // namespace

void TAbaLotes::b_LiberaFaturamentoClick() {
    d_.vLiberandoFaturamento = true;
    // The flag has to fall on every way out, and most refusals leave by exception; the guard
    // covers those as well as the plain returns.
    const auto fim = qScopeGuard([this] { d_.vLiberandoFaturamento = false; });
    // An open price edit is posted first, so its own checks run now and the release works on
    // posted values. A refused price stops the release here.
    if (Q_LoteAbatePreco->isEditing())
        Q_LoteAbatePreco->post();
    if (d_.MainTable->isEditing()) {
        // The order is saved and put back in edit mode, because the checks below read it from the
        // database.
        d_.Grava();
        d_.Altera();
    }
    if (Q_LoteAbate->isEmpty())
        return;
    const db::Value lote = Q_LoteAbate->field(u"ID_LOTE_ABATE").value();
    // True means the button stands for releasing; the flag is set in AtivaBotoesLote and turned
    // around after each success.
    if (liberado_faturamento)
        LiberaFaturamento(lote);
    else if (pergunta(QStringLiteral("Deseja desfazer a liberação da ordem de compra para o faturamento?")))
        DesfazLiberacaoFaturamento(lote);
    // Also runs when the user answers No. It is skipped when there is no lot or when a check
    // leaves by exception.
    d_.cabecalho().AtivaOrdemRecebimento(false);
}

// The slaughter's pens allocated, the lot closed and, unless the user goes
// on, every weighed carcass priced; then the user's word and the checks.
void TAbaLotes::LiberaFaturamento(const db::Value& lote) {
    const db::Value ordem = d_.MainTable->field(u"Número Ordem Compra").value();
    if (VerificaCurralNaoAlocado(ordem.asInteger(), d_.MainTable->field(u"Empresa").asInteger(),
                                 d_.MainTable->field(u"Data Abate").asDateTime().date()))
        throw db::Abort();
    if (!VerificaLoteEncerrado(lote.asInteger()))
        throw db::Abort();
    // A lot that pays fewer carcasses than were weighed goes on only when
    // the user says so.
    if (const QString semPreco = avisoCarcacasSemPreco(lote);
        !semPreco.isEmpty() &&
        ui::messageDlg(semPreco + QStringLiteral(". Deseja liberar o lote para o faturamento assim mesmo?"),
                       ui::MsgType::Warning, ui::Yes | ui::No) != ui::mrYes)
        throw db::Abort();
    // A No simply returns, so the click handler finishes its normal way; the refusals above abort
    // it instead.
    if (!pergunta(QStringLiteral("Deseja liberar a ordem de compra para o faturamento?")))
        return;
    const bool pesoMorto = d_.MainTable->field(u"Peso Morto").asInteger() != 0;
    if (d_.Calendario.ParametroCompra(u"CONTROLE_DESCONTO") == 1)
        ConfereDescontosNegociados(ordem);
    // The checks go on from here in a fixed order and the first failure stops the release. Nothing
    // about the lot's release has been written up to that point.
    ConferePrecosDoLote(lote, pesoMorto);
    if (!pesoMorto)
        ConfereQuantidadesVivoMorto(lote);
    // isHidden() is the right question: isVisible() would also be false while another tab is in
    // front, and the missing commission would pass unnoticed. The value is demanded only from
    // orders whose commission field is on show and whose value is still null.
    if (d_.itens().DBE_Comissao && !d_.itens().DBE_Comissao->isHidden() &&
        d_.MainTable->findField(u"VALOR_COMISSAO") && d_.MainTable->field(u"VALOR_COMISSAO").isNull())
        interrompe(QStringLiteral("É necessário informar o Valor da Comissão para poder liberar a Ordem de "
                                  "Compra para Faturamento!\rProcesso Interrompido"));
    d_.itens().ValidaCotaLiberacaoFaturamento();
    // The only step that writes the release, so it comes after every check. The lines after it
    // bring the screen to the released state and run only if it succeeded.
    MudaLiberacaoFaturamento(lote, true);
    // The login that allowed price changes ends with the release; a later change has to ask for it
    // again.
    login_alteracao_LoteAbatePreco = false;
    BloqueiaEdicaoPrecosLote();
    SpeedButton1->setEnabled(false);
    b_LiberaFaturamento->setHint(QStringLiteral("Desfaz Liberação da Ordem de Compra para o Faturamento."));
    // From now on the same button undoes the release.
    liberado_faturamento = false;
    liberaDadosNegociacao(false);
    AbreLotes();
    d_.itens().HabilitaValorComissao(false);
}

void TAbaLotes::DesfazLiberacaoFaturamento(const db::Value& lote) {
    // If another session has already undone the release, this leaves by exception and the fields
    // below stay locked.
    MudaLiberacaoFaturamento(lote, false);
    SpeedButton1->setEnabled(true);
    b_LiberaFaturamento->setHint(QStringLiteral("Libera Ordem de Compra para o Faturamento."));
    liberado_faturamento = true;
    AbreLotes();
    liberaDadosNegociacao(true);
    d_.itens().HabilitaValorComissao(true);
}

// Every price row of the order's lots has its discount negotiated.
void TAbaLotes::ConfereDescontosNegociados(const db::Value& ordem) {
    // Looks at all lots of the order, not just the one being released. Class, typing and quality
    // are compared with IS NOT DISTINCT FROM, so a price row without a quality is matched by a
    // discount table without one. The LEFT JOINs keep rows with missing parts in the answer, so
    // that they can be reported.
    auto q = ordemcompra::consulta(
        Programa,
        {QStringLiteral("SELECT e.descricao especie, cp.descricao classificacao, t.descricao tipificacao,"),
         QStringLiteral("       qc.descricao qualidade"),
         QStringLiteral("  FROM vorta_pec.lote_abate_preco p"),
         QStringLiteral("  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = p.id_lote_abate"),
         QStringLiteral("  LEFT JOIN vorta_pec.classificacao_pesagem cp"),
         QStringLiteral("    ON cp.id_classificacao_pesagem = p.id_classificacao_pesagem"),
         QStringLiteral("  LEFT JOIN vorta_pec.especie_gado e"),
         QStringLiteral("    ON e.id_especie_gado = coalesce(cp.id_especie_gado, p.id_especie_gado)"),
         QStringLiteral("  LEFT JOIN vorta_pec.tipificacao_gado t ON t.id_tipificacao_gado = "
                        "p.id_tipificacao_gado"),
         QStringLiteral("  LEFT JOIN vorta_pec.qualidade_carcaca qc"),
         QStringLiteral("    ON qc.id_qualidade_carcaca = p.id_qualidade_carcaca"),
         QStringLiteral(" WHERE l.id_ordem_compra_gado = :ordem"),
         QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM vorta_pec.ordem_compra_tabela_desconto o"),
         QStringLiteral("                     JOIN vorta_pec.tabela_desconto td"),
         QStringLiteral("                       ON td.id_tabela_desconto = o.id_tabela_desconto"),
         QStringLiteral("                    WHERE o.id_ordem_compra_gado = l.id_ordem_compra_gado"),
         QStringLiteral("                      AND td.id_classificacao_pesagem IS NOT DISTINCT FROM "
                        "p.id_classificacao_pesagem"),
         QStringLiteral("                      AND td.id_tipificacao_gado IS NOT DISTINCT FROM "
                        "p.id_tipificacao_gado"),
         QStringLiteral("                      AND td.id_qualidade_carcaca IS NOT DISTINCT FROM "
                        "p.id_qualidade_carcaca)"),
         QStringLiteral(" ORDER BY 1, 2, 3, 4")});
    q->param(u"ordem").setValue(ordem);
    q->open();
    // Only the first missing combination is named; after it is registered, the next try reports
    // the following one.
    if (!q->isEmpty())
        interrompe(QStringLiteral("Operação não permitida! Não existe negociação de desconto cadastrada para "
                                  "a \rEspécie: ") +
                   q->field(u"especie").asText() + QStringLiteral("\rClassificação: ") +
                   q->field(u"classificacao").asText() + QStringLiteral("\rTipificação: ") +
                   q->field(u"tipificacao").asText() + QStringLiteral("\rQualidade: ") +
                   q->field(u"qualidade").asText() + QStringLiteral("\rProcesso Interrompido"));
}

// The lot's price rows of its weight type are whole: value, species, discount, weight, typing.
void TAbaLotes::ConferePrecosDoLote(const db::Value& lote, bool pesoMorto) {
    // All faults are counted in one pass over the rows with heads. The unit value is rounded to
    // cents before the test, so 0.004 counts as no value and 0.01 passes; the net weight is cut to
    // whole kilos, so 0.9 counts as no weight. Rows whose typing is missing, or whose graxaria
    // mark is null or 1, do not enter the counts.
    auto precos = ordemcompra::consulta(
        Programa,
        {QStringLiteral("SELECT count(CASE WHEN coalesce(round(p.valor_unitario, 2), 0) <= 0 THEN 1 END) "
                        "sem_valor,"),
         QStringLiteral(
             "       count(CASE WHEN p.id_especie_gado_nota IS NULL THEN 1 END) sem_especie_nota,"),
         QStringLiteral("       count(CASE WHEN p.especie_pauta IS NULL THEN 1 END) sem_especie_pauta,"),
         QStringLiteral("       count(CASE WHEN p.desconto IS NULL THEN 1 END) sem_desconto,"),
         QStringLiteral(
             "       count(CASE WHEN coalesce(trunc(p.peso_liquido), 0) <= 0 THEN 1 END) sem_peso,"),
         QStringLiteral("       (SELECT l.situacao_lote FROM vorta_pec.lote_abate l"),
         QStringLiteral("         WHERE l.id_lote_abate = :lote) situacao_lote"),
         QStringLiteral("  FROM vorta_pec.lote_abate_preco p"),
         QStringLiteral(
             "  JOIN vorta_pec.tipificacao_gado t ON t.id_tipificacao_gado = p.id_tipificacao_gado"),
         QStringLiteral(" WHERE p.id_lote_abate = :lote AND p.tipo_peso = :tipo_peso"),
         QStringLiteral("   AND p.quantidade > 0 AND t.graxaria IS NOT NULL AND t.graxaria <> 1")});
    precos->param(u"lote").setValue(lote);
    // Only the rows of the order's own weight type have to be complete; the dead-weight rows of a
    // live-weight order are looked at in ConfereQuantidadesVivoMorto.
    precos->param(u"tipo_peso").setText(pesoMorto ? QStringLiteral("M") : QStringLiteral("V"));
    precos->open();
    const auto conta = [&](const char16_t* coluna) { return precos->field(coluna).asInteger() > 0; };
    if (conta(u"sem_valor"))
        interrompe(
            QStringLiteral("Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou "
                           "igual a zero.\rProcesso Interrompido"));
    if (conta(u"sem_especie_nota") && precos->field(u"situacao_lote").asText() == QLatin1String("C"))
        interrompe(
            QStringLiteral("Existe Classificação sem Espécie Nota Preenchida.\rProcesso Interrompido"));
    if (conta(u"sem_especie_pauta"))
        interrompe(
            QStringLiteral("Existe Classificação sem Espécie Pauta Preenchida.\rProcesso Interrompido"));
    if (conta(u"sem_desconto"))
        interrompe(QStringLiteral("Existe Classificação sem Desconto Preenchido.\rProcesso Interrompido"));
    if (conta(u"sem_peso"))
        interrompe(
            QStringLiteral("Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual "
                           "a zero.\rProcesso Interrompido"));
    // Goes over the rows on screen by position, without moving the cursor. The missing typing has
    // to be caught here, because the statement above drops such rows through its inner join.
    for (int i = 0; i < Q_LoteAbatePreco->recordCount(); ++i) {
        const db::Value pauta =
            Q_LoteAbatePreco->valueAt(i, Q_LoteAbatePreco->field(u"ESPECIE_PAUTA").index());
        const db::Value abatida =
            Q_LoteAbatePreco->valueAt(i, Q_LoteAbatePreco->field(u"ID_ESPECIE_GADO").index());
        // The species are compared only when both are known.
        if (!pauta.isNull() && !abatida.isNull() && pauta.asInteger() != abatida.asInteger())
            interrompe(
                QStringLiteral("Existe Espécie Pauta diferente da Espécie Abatida.\rProcesso Interrompido"));
        if (Q_LoteAbatePreco->valueAt(i, Q_LoteAbatePreco->field(u"TIPIFICACAO").index()).asText().isEmpty())
            interrompe(QStringLiteral("Tipificação das Pesagens não informada.\rProcesso Interrompido"));
    }
}

// A live-weight lot has no more dead-weight heads of a species than live ones.
void TAbaLotes::ConfereQuantidadesVivoMorto(const db::Value& lote) {
    // Heads are compared per note species, and dead-weight rows count only when they have weight.
    // With 20 live heads and 21 weighed the release stops; 20 and 19 pass, since fewer carcasses
    // than live heads is accepted.
    auto q = ordemcompra::consulta(
        Programa,
        {QStringLiteral("SELECT e.descricao,"),
         QStringLiteral("       coalesce(sum(CASE WHEN p.tipo_peso = 'V' THEN p.quantidade END), 0) vivo,"),
         QStringLiteral("       coalesce(sum(CASE WHEN p.tipo_peso = 'M' AND p.peso > 0 THEN p.quantidade "
                        "END), 0) morto"),
         QStringLiteral("  FROM vorta_pec.lote_abate_preco p"),
         QStringLiteral("  LEFT JOIN vorta_pec.especie_gado e ON e.id_especie_gado = "
                        "p.id_especie_gado_nota"),
         QStringLiteral(" WHERE p.id_lote_abate = :lote"),
         QStringLiteral(" GROUP BY p.id_especie_gado_nota, e.descricao ORDER BY e.descricao")});
    q->param(u"lote").setValue(lote);
    q->open();
    // Stops at the first species with a surplus, in order of description.
    for (; !q->eof(); q->next())
        if (q->field(u"morto").asInteger() > q->field(u"vivo").asInteger())
            interrompe(QStringLiteral("Quantidades divergentes entre peso vivo e peso morto da Espécie ") +
                       q->field(u"descricao").asText() + QStringLiteral(".\rProcesso Interrompido"));
}

// The carcass weighing lives below purchasing and takes the lot and order
// rows this form holds, so it is registered here.
VORTA_FORM(TF_GeraPesagemCarcaca) {
    // Finds the order detail form that the generator is to work with; its lot and order data
    // sources must exist by then, as they are handed over below.
    TF_OrdemCompraDetalhe* detalhe = DetalheNaOrdem(owner, 5001);
    return new TF_GeraPesagemCarcaca(owner, detalhe->lotes().DS_LoteAbate,
                                     detalhe->Calendario.Registro.DS_MainTable, EmpresaAtual().asInteger());
}
