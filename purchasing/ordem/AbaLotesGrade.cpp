// The lots tab's grid: the order's slaughter lots and their state, the
// buttons of the focused lot, the slaughter schedule, the invoicing release
// of a lot, the live-weight negotiation per lot, the packing-list print and
// the carcass weighing generator.
#include "AbaLotesGrade.h"
#include "AbaLotes.h"
#include "AbaLotesPrecos.h"
#include "AbaLotesTotais.h"

#include "framework/U_LoginFaturamento.h"
#include "platform/db/ApplyNow.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "purchasing/ConsultaOrdemCompra.h"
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
#include "slaughter/RelatorioLayoutM.h"
#include "slaughter/RelatorioRomaneioAbate.h"
#include "slaughter/Romaneio.h"
#include "slaughter/U_GeraPesagemCarcaca.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QScopeGuard>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

using ordem::consulta;

// Does nothing unless the row is in edit, so callers may run it at any moment. The post fires the
// query's own before and after handlers first, so for the lots it also runs Q_LoteAbateAfterPost;
// an exception raised there stops the remaining steps.
void postaAplica(db::Query& q) {
    if (!q.isEditing())
        return;
    q.post();
    q.applyUpdates();
    q.commitUpdates();
}

// A query not yet opened counts as having no rows, and the open test comes first so that isEmpty
// is not asked of a closed query.
bool temLinhas(const db::Query& q) {
    return q.isOpen() && !q.isEmpty();
}

// Anything but a Yes, including a dialog closed without an answer, counts as a refusal.
bool pergunta(const QString& texto) {
    return ui::messageDlg(texto, ui::MsgType::Confirmation, ui::Yes | ui::No) == ui::mrYes;
}

// The release's refusals: told with the warning's caption, the process stopped.
[[noreturn]] void interrompe(const QString& texto) {
    // This call has to leave by an exception. The function is declared noreturn, so coming back
    // from it would be undefined behaviour, and the release checks count on nothing after a
    // refusal being run.
    ui::recusa(texto, ui::MsgType::Warning, QStringLiteral("Atenção"));
}

} // namespace

using namespace ordem;

// The tab owns this object as its Qt parent, while the detail form is held by reference and must
// outlive it. Queries, widgets and handlers are not made here: the cria and monta methods make
// them, and liga connects them last.
TLotesGrade::TLotesGrade(TF_OrdemCompraDetalhe& detalhe, TAbaLotes& aba)
    : QObject(&aba), d_(detalhe), aba_(aba) {}

// Q_LoteAbate is dereferenced without a test, so criaConsultas must have run before anyone asks.
bool TLotesGrade::temLote() const {
    return temLinhas(*Q_LoteAbate);
}

// With no lot the result is a null value, which callers must tell apart from a real id.
db::Value TLotesGrade::loteAtual() const {
    return temLote() ? Q_LoteAbate->field(u"ID_LOTE_ABATE").value() : db::Value();
}

// "Atenção! N carcaças pesadas sem preço no lote X" when a weight class of
// the lot has more weighed carcasses than its price rows pay for (a class the
// prices miss), else empty: the settlement and the statements leave those out.
QString TLotesGrade::avisoCarcacasSemPreco(const db::Value& lote) {
    // The shortage is worked out class by class, so a surplus in one class does not hide a lack in
    // another. With 10 weighed and 8 paid in class A, and 5 weighed and 7 paid in class B, the sum
    // is 2 + 0 = 2. Price rows of weight type 'M' alone count as paid, and IS NOT DISTINCT FROM
    // pairs carcasses without a class with price rows without one.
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
    // The statement names :lote three times, for the weighings, the price rows and the lot itself,
    // and this one value is meant for them all.
    q->param(u"lote").setValue(lote);
    q->open();
    // The weighings are inner joined, so a lot with nothing weighed gives no row at all and ends
    // here with no warning.
    if (q->isEmpty() || q->field(u"sem_preco").asInteger() <= 0)
        return {};
    return QStringLiteral("Atenção! %1 carcaças pesadas sem preço no lote %2")
        .arg(q->field(u"sem_preco").asInteger())
        .arg(q->field(u"numero_lote").asText());
}

// The order matters: criaGravacaoLotes needs the lots query, and criaConsultaNegociacao rewrites
// the statement of a query that criaConsultaLotes has already created.
void TLotesGrade::criaConsultas() {
    // In this query a null head count is read as 1. A started dead-weight lot with no pen rows
    // therefore stays listed, while one whose pens add up to 0 drops out. EXISTE_ACERTO is 1 only
    // for a closed settlement that was not cancelled, and DATA_LIBERACAO_FAT holds whichever of
    // the lot's two release dates is filled, the first one winning.
    criaConsultaLotes();
    criaGravacaoLotes();
    criaConsultaNegociacao();
    criaConsultasAcerto();
}

// The lots and, named before its statement is set, the negotiation per lot.
void TLotesGrade::criaConsultaLotes() {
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
    // The grid, the settlement note and the carcass weighing form all hang on this one source, so
    // they share the same focused lot.
    DS_LoteAbate = new db::DataSource(Q_LoteAbate, &d_);
    // This short statement is a placeholder that criaConsultaNegociacao replaces. Both versions
    // name the parameter id_ordem_compra, so code that sets it works with either.
    Q_LoteAbateNegociacao = consulta(&d_, "Q_LoteAbateNegociacao",
                                     {"SELECT l.id_lote_abate, l.numero_lote FROM vorta_pec.lote_abate l",
                                      " WHERE l.id_ordem_compra_gado = :id_ordem_compra"});
}

// The lots query joins many tables and calls functions, so its changes go back through this
// statement, which writes three columns of the lot row. SITUACAO_LOTE is read as
// coalesce(situacao, 'A'), so saving any edit of a lot with a null status also stores 'A' there. A
// further editable column has to be added here or its edits are not stored.
void TLotesGrade::criaGravacaoLotes() {
    Upd_LoteAbate_obsAcerto =
        atualizacao(&d_, "Upd_LoteAbate_obsAcerto",
                    {"UPDATE vorta_pec.lote_abate", "   SET observacoes_acerto = :OBSERVACOES_ACERTO,",
                     "       habilitado_ue = :HABILITADO_UE,", "       situacao = :SITUACAO_LOTE",
                     " WHERE id_lote_abate = :OLD_ID_LOTE_ABATE"});
    // With cached updates a post alone stays in memory. Q_LoteAbateAfterPost and postaAplica are
    // what carry it to the database.
    Q_LoteAbate->setCachedUpdates(true);
    Q_LoteAbate->setUpdateObject(Upd_LoteAbate_obsAcerto);
}

// Net farm weight is the farm weight less the kilos discounted on the lot's carcasses, and the
// real yield is slaughter weight over net weight. For 10,000 kg at the farm, 200 kg of discount
// and 5,096 kg slaughtered, the net is 9,800 and the yield 5,096 / 9,800 * 100 = 52.00. Without a
// farm weight the yield is 0, and nullif turns a zero net weight into a null yield instead of a
// division error.
void TLotesGrade::criaConsultaNegociacao() {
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
    // Just the two typed figures are stored. Net weight, slaughter weight and real yield are
    // computed by the query, so they have no place in this update.
    UPDSQL_LoteAbateNefociacao = atualizacao(
        &d_, "UPDSQL_LoteAbateNefociacao",
        {"UPDATE vorta_pec.lote_abate", "   SET peso_fazenda = :PESO_FAZENDA,",
         "       rendimento_negociado = :RENDIMENTO_NEGOCIADO", " WHERE id_lote_abate = :OLD_ID_LOTE_ABATE"});
    // Caching also lets Q_LoteAbateNegociacaoBeforePost fill computed columns such as RENDIMENTO
    // in the row in memory, though no table column stands behind them.
    Q_LoteAbateNegociacao->setCachedUpdates(true);
    Q_LoteAbateNegociacao->setUpdateObject(UPDSQL_LoteAbateNefociacao);
    DS_LoteAbateNegociacao = new db::DataSource(Q_LoteAbateNegociacao, &d_);
}

// The lot's settlements, for the release and the settlement print.
void TLotesGrade::criaConsultasAcerto() {
    // Finds a settlement of the lot whether open or closed, as long as it was not cancelled. This
    // is wider than EXISTE_ACERTO in the lots query, which wants a closed one.
    Q_VerificaAcerto =
        consulta(&d_, "Q_VerificaAcerto",
                 {"SELECT a.id_acerto FROM vorta_pec.acerto a",
                  "  JOIN vorta_pec.acerto_lote al ON al.id_acerto = a.id_acerto",
                  " WHERE al.id_lote_abate = :ID_LOTE_ABATE AND coalesce(a.cancelado, 0) = 0"});
    // The settlement-lot table is joined to itself: first from the given lot to its settlements,
    // then from those to every lot they cover. If lots 7 and 8 were settled together, asking for 7
    // returns both 7 and 8. A lot in no such settlement returns nothing.
    Q_AcertoLote =
        consulta(&d_, "Q_AcertoLote",
                 {"SELECT DISTINCT l.numero_lote, l.id_lote_abate", "  FROM vorta_pec.acerto_lote al",
                  "  JOIN vorta_pec.acerto a ON a.id_acerto = al.id_acerto",
                  "  JOIN vorta_pec.acerto_lote ol ON ol.id_acerto = al.id_acerto",
                  "  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = ol.id_lote_abate",
                  " WHERE al.id_lote_abate = :ID_LOTE_ABATE AND coalesce(a.situacao_acerto, ' ') <> 'C'",
                  " ORDER BY l.numero_lote"});
}

void TLotesGrade::criaGrade() {
    // The grid takes DS_LoteAbate at once, so criaConsultas has to come before this method.
    cxGrid2 = nome(new ui::CxGrid(d_.TabSheet12), "cxGrid2");
    cxGrid2DBTableView1 = cxGrid2->createTableView(QStringLiteral("cxGrid2DBTableView1"));
    cxGrid2DBTableView1->setDataSource(DS_LoteAbate);
}

// This button is made apart from the others and must exist before montaBotoes, which changes its
// hint and places it in the button column.
void TLotesGrade::criaBotaoRomaneio() {
    SpeedButton3 =
        botao(d_.TabSheet12, "SpeedButton3", QStringLiteral("Romaneio"), QStringLiteral("Imprime Romaneio"));
}

// The position in this list matters. The European Union column is addressed elsewhere by its
// index, so a column inserted before it would move the editing right to the wrong one.
void TLotesGrade::montaColunas() {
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
        // Index 9, counted from zero, is HABILITADO_UE, the same number HabilitaColunaUE uses. The
        // column is read as a copy, so the change takes effect when setColumn hands it back.
        ui::CxGridColumn ue = cxGrid2DBTableView1->column(9);
        ue.editable = true;
        cxGrid2DBTableView1->setColumn(9, ue);
    }
    // The view as a whole must accept edits for the one editable column to work; HabilitaColunaUE
    // then opens or closes that column lot by lot.
    cxGrid2DBTableView1->setReadOnly(false);
    // Several rows may be selected so that SpeedButton5Click can put a chosen set of lots on one
    // receipt.
    cxGrid2DBTableView1->table().setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// The buttons of the focused lot, one under the other.
QVBoxLayout* TLotesGrade::montaBotoes() {
    QWidget* t = d_.TabSheet12;
    SpeedButton39 = botao(t, "SpeedButton39", QStringLiteral("Escala de Abate"),
                          QStringLiteral("Cadastrar Escala de Abate"));
    SpeedButton1 =
        botao(t, "SpeedButton1", QStringLiteral("Altera Preços"), QStringLiteral("Altera Preços do Lote "));
    SpeedButton2 =
        botao(t, "SpeedButton2", QStringLiteral("Gera Pesagem"), QStringLiteral("Gera Pesagem das Carcaças"));
    // The weighing generator starts hidden, and Visualizar1Click shows it after a login. It still
    // gets its place in the button column below.
    SpeedButton2->hide();
    // SpeedButton3 must already have been made by criaBotaoRomaneio, or this would go through an
    // unset pointer.
    SpeedButton3->setHint(QStringLiteral("Imprime Romaneio de Abate"));
    SpeedButton4 = botao(t, "SpeedButton4", QStringLiteral("Alterar Classificação"),
                         QStringLiteral("Alterar Classificação"));
    SpeedButton5 =
        botao(t, "SpeedButton5", QStringLiteral("Imprimir Acerto"), QStringLiteral("Imprimir Acerto"));
    cbxReciboUnico = nome(new QCheckBox(QStringLiteral("Imprimir recibo único"), t), "cbxReciboUnico");
    b_LiberaFaturamento = botao(t, "b_LiberaFaturamento", QStringLiteral("Faturamento"),
                                QStringLiteral("Libera Ordem de Compra para o Faturamento."));
    b_LiberaFaturamento->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The list order is the order on screen. btnAcerto belongs to the detail form and is merely
    // placed here.
    QVBoxLayout* botoes =
        colunaDeBotoes({d_.btnAcerto, SpeedButton39, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4,
                        SpeedButton5, cbxReciboUnico, b_LiberaFaturamento});
    // The lot's cancel and return buttons come with the billing release.
    for (const QString& b : {QStringLiteral("btnCancelaLote"), QStringLiteral("btnRetornaLote")})
        acolhe(t, b, [botoes](QWidget* w) {
            w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            w->setMinimumHeight(26);
            // Inserting at count - 1 puts the button just before whatever item is last in the
            // column. Each one lands there in turn, so the one adopted second sits below the
            // first. The lambda holds the layout by pointer, so the layout must still exist when
            // it runs.
            botoes->insertWidget(botoes->count() - 1, w);
        });
    return botoes;
}

// The totals and the notice are built by the caller and merely placed here. The grid and the
// page's other widgets must exist before this runs.
void TLotesGrade::montaPagina(QVBoxLayout* botoes, QWidget* totais, QWidget* aviso) {
    QWidget* t = d_.TabSheet12;
    auto* observacao = rotulo(t, "lblObservacaoAcerto", QStringLiteral("Observação para o Acerto"));
    DBMemo2 = nome(new ui::DBMemo(t), "DBMemo2");
    DBMemo2->setDataSource(DS_LoteAbate);
    DBMemo2->setDataField(QStringLiteral("OBSERVACOES_ACERTO"));
    // Ties the label's text to the memo as its caption, so the caption is written once, in the
    // label.
    ui::captionFields(observacao->text(), {DBMemo2});
    DBMemo2->setMinimumHeight(48);
    // The memo shares rows 2 and 3 with its label beside the totals block, and this cap keeps it
    // from growing taller than that block.
    DBMemo2->setMaximumHeight(totais->sizeHint().height());

    // Rows 0 and 1 hold the grid and the price pages and take the spare height 2 to 3. Rows 2 and
    // 3 hold the totals on the left with the note's label and memo on the right, and row 4 the
    // notice. The buttons run down column 2 beside rows 0 to 3.
    auto* lotes = new QGridLayout(t);
    lotes->setContentsMargins(8, 6, 8, 6);
    lotes->addWidget(cxGrid2, 0, 0, 1, 2);
    lotes->addWidget(d_.PageControlPrecosLote, 1, 0, 1, 2);
    lotes->addWidget(totais, 2, 0, 2, 1, Qt::AlignTop);
    lotes->addWidget(aviso, 4, 0, 1, 2);
    lotes->addWidget(observacao, 2, 1);
    lotes->addWidget(DBMemo2, 3, 1);
    lotes->addLayout(botoes, 0, 2, 4, 1);
    cxGrid2->setMinimumHeight(90);
    d_.PageControlPrecosLote->setMinimumHeight(130);
    lotes->setRowStretch(0, 2);
    lotes->setRowStretch(1, 3);
    lotes->setColumnStretch(1, 1);
}

// The negotiation per lot ("Peso Vivo").
void TLotesGrade::montaNegociacao() {
    // Needs DS_LoteAbateNegociacao from criaConsultaNegociacao. The page holds the banded grid and
    // a button that puts the focused row in edit.
    QWidget* n = d_.TabPesoVivoLote;
    cxGrid6 = nome(new ui::CxGrid(n), "cxGrid6");
    cxGrid6DBBandedTableView1 = cxGrid6->createBandedTableView(QStringLiteral("cxGrid6DBBandedTableView1"));
    cxGrid6DBBandedTableView1->setDataSource(DS_LoteAbateNegociacao);
    // The number after each column's width below is an index into this list, so the order of the
    // bands and those numbers must change together.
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
        // The two editable columns are the same two that UPDSQL_LoteAbateNefociacao writes.
        // Opening another one here would let the user type a value that is not stored.
        c.editable = c.fieldName == QLatin1String("PESO_FAZENDA") ||
                     c.fieldName == QLatin1String("RENDIMENTO_NEGOCIADO");
    }
    // The vector is moved into the grid and must not be read after this line.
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

// "Visualizar Tudo" of the context menu.
void TLotesGrade::criaAtalhoVisualizar() {
    // The shortcut given here is a default, which DefineAtalhoVisualizar can replace or remove.
    Visualizar1 = d_.PopupMenu1->addItem(QStringLiteral("Visualizar1"), QStringLiteral("Visualizar Tudo"),
                                         QStringLiteral("Ctrl+Shift+F12"));
}

// Runs after all the cria and monta methods, since it dereferences their queries, views and
// buttons. The Abre and Imprime members are callable slots tested before use, so a click on an
// unset one does nothing.
void TLotesGrade::liga() {
    // The callback reads the focused lot at the time it is asked, not now, and answers 0 when
    // there is no lot.
    d_.romaneio().dados = new slaughter::DadosRomaneio(&d_, [this] {
        return temLote() ? Q_LoteAbate->field(u"ID_LOTE_ABATE").asInteger() : std::int64_t{0};
    });
    AbreRelatorioAcerto = [this](bool reciboUnico) {
        // The report form lives on the stack and its AgruparPorIdade callback captures this
        // object. Both hold because execModal keeps the call here until the form is closed.
        TF_OrdemCompraDetalheRelAdiantamento relatorio(&d_);
        relatorio.vORDEM_COMPRA = d_.MainTable->field(u"Número Ordem Compra").asInteger();
        // Switches on the lot filter; the lots themselves are not handed over here but put in IN
        // clause 1 by SpeedButton5Click beforehand.
        relatorio.vFILTRA_LOTE_ABATE = 1;
        relatorio.vIMPRIME_RECIBO_UNICO = reciboUnico ? 1 : 0;
        relatorio.v_aliquota_funrural = d_.v_aliquota_funrural;
        // A hidden rate display shows no rate: its text is the design's
        // default, not the producer's.
        const ui::Label& rotulo = *aba_.totais().lblFunrural;
        relatorio.v_rotulo_funrural = rotulo.isHidden() ? QString() : rotulo.text();
        relatorio.AgruparPorIdade = [this] { return d_.itens().AgruparPorIdade(); };
        ui::execModal(relatorio);
    };
    ImprimeRomaneioLayoutH = [this] {
        slaughter::ImprimeRomaneioLayoutH(&d_, Q_LoteAbate->field(u"ID_LOTE_ABATE").asInteger());
    };
    ImprimeRomaneioLayoutM = [this] {
        slaughter::ImprimeRomaneioLayoutM(&d_, Q_LoteAbate->field(u"ID_LOTE_ABATE").asInteger());
    };
    cxGrid2DBTableView1->onCellClick = [this] { cxGrid2DBTableView1CellClick(); };
    // A double click takes the same path as the button, which is why SpeedButton39Click tests
    // whether the button is enabled.
    cxGrid2DBTableView1->onCellDblClick = [this] { SpeedButton39Click(); };
    // Cancelled lots are written in red.
    cxGrid2DBTableView1->table().dataModel().cellStyle = vermelhoQuando(*Q_LoteAbate, u"situacao_lote", "C");
    Q_LoteAbate->afterPost = [this](db::Query&) { Q_LoteAbateAfterPost(); };
    // The European Union flag posts the lot at once.
    Q_LoteAbate->fieldOptions(u"HABILITADO_UE").onChange = [this](db::Field&) {
        // The change arrives while the row is still in edit, so the handler can post it without
        // the user leaving the row.
        cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged();
    };
    // Backs up the column's editing right: a value is turned away when the lot's rural property is
    // not itself enabled, however the edit was started. The abort stops the change with no message
    // of its own.
    Q_LoteAbate->fieldOptions(u"HABILITADO_UE").onValidate = [this](db::Field&, const db::Value&) {
        if (Q_LoteAbate->field(u"PROPRIEDADE_HABILITADO_UE").asInteger() != 1)
            throw db::Abort();
    };
    // The before handler refuses or completes the row, and the after handler stores it and
    // rebuilds the prices. They count on running in that order around one post.
    Q_LoteAbateNegociacao->beforePost = [this](db::Query&) { Q_LoteAbateNegociacaoBeforePost(); };
    Q_LoteAbateNegociacao->afterPost = [this](db::Query&) { Q_LoteAbateNegociacaoAfterPost(); };
    SpeedButton39->onClick = [this] { SpeedButton39Click(); };
    AbreEscalaAbate = [this] { AbreAlteraEscalaAbate(d_); };
    AbreReclassificacao = [this] { AbreReclassificacaoPesagens(d_); };
    b_LiberaFaturamento->onClick = [this] { b_LiberaFaturamentoClick(); };
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    SpeedButton3->onClick = [this] { SpeedButton3Click(); };
    SpeedButton4->onClick = [this] { SpeedButton4Click(); };
    SpeedButton5->onClick = [this] { SpeedButton5Click(); };
    bNegociacaoPesoVivoLote->onClick = [this] { bNegociacaoPesoVivoLoteClick(); };
    Visualizar1->onClick = [this] { Visualizar1Click(); };
}

// The lots are closed and read again for the order now shown, so the focused lot may change and
// callers must not count on the old position.
void TLotesGrade::AbreLotes() {
    Q_LoteAbate->close();
    Q_LoteAbate->param(u"ID_ORDEM_COMPRA").setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    Q_LoteAbate->open();
}

// Sets the buttons from the focused lot's state, taken in turn: no lot, closed settlement, lot
// still open, closed but not released, released. The payment tab's rule runs first, so what is set
// below has the last word on any button both touch. It has to run again whenever the focused lot
// or its state changes.
void TLotesGrade::AtivaBotoesLote() {
    d_.formaPagamento().HabilitaBotoesLoteAlcada();
    const auto liga = [](std::initializer_list<QWidget*> ws, bool on) {
        for (QWidget* w : ws)
            w->setEnabled(on);
    };
    // The commission may be typed only while the focused lot can still be
    // released for invoicing.
    if (!temLote()) {
        liga({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, b_LiberaFaturamento}, false);
        d_.itens().HabilitaValorComissao(false);
        return;
    }
    db::Query& l = *Q_LoteAbate;
    // A closed settlement freezes the lot: prices, weighing, reclassification and release go off,
    // while the settlement print stays on.
    if (l.field(u"EXISTE_ACERTO").asInteger() == 1) {
        liga({SpeedButton1, SpeedButton2, SpeedButton4, b_LiberaFaturamento}, false);
        liga({SpeedButton5, cbxReciboUnico}, true);
        d_.itens().HabilitaValorComissao(false);
        return;
    }
    liga({SpeedButton2, SpeedButton5, cbxReciboUnico}, true);
    // Reclassification follows the lot every time: an open lot allows it again.
    SpeedButton4->setEnabled(true);
    // Waiting for the slaughter to close concerns dead-weight orders alone. With PESO_MORTO 1 and
    // no closing date this is false and the release stays off; with PESO_MORTO 0 it is true even
    // without a date, though LiberaFaturamento still checks the closing later.
    const bool encerrado = !l.field(u"DATA_ENCERRAMENTO").isNull() || l.field(u"PESO_MORTO").asInteger() != 1;
    if (!encerrado) {
        liga({SpeedButton1, b_LiberaFaturamento}, false);
        d_.itens().HabilitaValorComissao(false);
        return;
    }
    // The release button releases an unreleased lot and undoes the release
    // of one in no open settlement; the negotiation follows it.
    const auto liberacao = [this](bool libera) {
        // Button, arrow, hint, flag and negotiation fields change together here, so what the
        // button shows agrees with what b_LiberaFaturamentoClick will do.
        b_LiberaFaturamento->setEnabled(true);
        b_LiberaFaturamento->setGlyph(
            d_.style()->standardIcon(libera ? QStyle::SP_ArrowForward : QStyle::SP_ArrowBack));
        b_LiberaFaturamento->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b_LiberaFaturamento->setHint(
            libera ? QStringLiteral("Libera Ordem de Compra para o Faturamento.")
                   : QStringLiteral("Desfaz Liberação da Ordem de Compra para o Faturamento."));
        // Despite its name, true means the next click releases the lot, so the lot is not released
        // yet; false means the next click undoes the release.
        liberado_faturamento = libera;
        liberaDadosNegociacao(libera);
    };
    const bool liberado = !l.field(u"DATA_LIBERACAO_FAT").isNull();
    // Once a lot is released its prices and the commission can no longer be changed; undoing the
    // release opens them again.
    SpeedButton1->setEnabled(!liberado);
    d_.itens().HabilitaValorComissao(!liberado);
    if (!liberado) {
        liberacao(true);
        return;
    }
    // A released lot may already be in a settlement that is still open, which EXISTE_ACERTO does
    // not tell. The undo is offered only when this query finds no settlement at all except
    // cancelled ones.
    Q_VerificaAcerto->close();
    Q_VerificaAcerto->param(u"ID_LOTE_ABATE").setValue(l.field(u"ID_LOTE_ABATE").value());
    Q_VerificaAcerto->open();
    if (!Q_VerificaAcerto->isEmpty())
        b_LiberaFaturamento->setEnabled(false);
    else
        liberacao(false);
}

void TLotesGrade::HabilitaColunaUE() {
    // Setting a column redraws the grid, which announces its row again:
    // only a real change is set.
    ui::CxGridColumn ue = cxGrid2DBTableView1->column(9);
    // The flag can be edited only when the property of the focused lot is itself enabled; with no
    // lot the column is closed.
    const bool editavel = temLote() && Q_LoteAbate->field(u"PROPRIEDADE_HABILITADO_UE").asInteger() == 1;
    // Without this test, setting the column would announce the row, the announcement would lead
    // back here, and the two would go round without end.
    if (ue.editable != editavel) {
        ue.editable = editavel;
        cxGrid2DBTableView1->setColumn(9, ue);
    }
}

// The European Union column shows only with the bonus programme. When it is hidden, the species
// column grows from 54 to 154 to use the freed room. Columns are found by name here and changed
// through copies that setColumn puts back.
void TLotesGrade::ExibeBonus(bool programaBonus) {
    const int ue = cxGrid2DBTableView1->indexOfColumn(QStringLiteral("cxGrid2DBTableView1HABILITADO_UE"));
    ui::CxGridColumn c = cxGrid2DBTableView1->column(ue);
    c.visible = programaBonus;
    cxGrid2DBTableView1->setColumn(ue, c);
    const int especie = cxGrid2DBTableView1->indexOfColumn(QStringLiteral("cxGrid2DBTableView1ESPECIE"));
    ui::CxGridColumn e = cxGrid2DBTableView1->column(especie);
    e.width = programaBonus ? 54 : 154;
    cxGrid2DBTableView1->setColumn(especie, e);
}

void TLotesGrade::cxGrid2DBTableView1CellClick() {
    const auto linhas = cxGrid2DBTableView1->table().selectionModel()->selectedRows();
    // Remembers the lot last clicked on its own. A click that leaves several rows selected keeps
    // the earlier id, and SpeedButton5Click uses it to return to that lot.
    if (linhas.size() == 1 && temLote())
        id_lote_abate = Q_LoteAbate->field(u"ID_LOTE_ABATE").asInteger();
}

void TLotesGrade::cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged() {
    // A value change can also arrive outside an edit, and then there is nothing to post.
    if (Q_LoteAbate->isEditing())
        postaAplica(*Q_LoteAbate);
}

void TLotesGrade::Q_LoteAbateAfterPost() {
    // 1. Stored at once, so the totals and the reprocess read it.
    db::applyNow(*Q_LoteAbate);
    // The cached change is marked as done once it is stored, so a later apply does not send it
    // again.
    Q_LoteAbate->commitUpdates();
    // 2.
    aba_.totais().AbreTotaisLote();
    // 3.
    const QString situacao = d_.MainTable->field(u"Situação").asText();
    // The balance is reprocessed only where the approval limit is switched on, and orders in
    // status PE or CA are left out.
    if (d_.parametro(u"ATIVA_ALCADA_COMPRA") == 1 && situacao != QLatin1String("PE") &&
        situacao != QLatin1String("CA")) {
        auto q = consulta({QStringLiteral("CALL vorta_pec_pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc("
                                          ":P_CODIGO_EMPRESA, :P_ID_ORDEM_COMPRA_GADO)")});
        q->param(u"P_CODIGO_EMPRESA").setValue(d_.MainTable->field(u"Empresa").value());
        q->param(u"P_ID_ORDEM_COMPRA_GADO").setValue(d_.MainTable->field(u"Número Ordem Compra").value());
        q->exec();
        db::Database& base = q->database();
        // Commits on the same connection the call used, and only if a transaction is open there,
        // since a commit without one would have nothing to end.
        if (base.inTransaction())
            base.commit();
    }
}

// Called before printing, weighing and reclassifying, which should work from stored data and not
// from edits still open on screen. Lots go first, then their price rows.
void TLotesGrade::GravaLotePendente() {
    postaAplica(*Q_LoteAbate);
    postaAplica(*aba_.precos().Q_LoteAbatePreco);
}

// Opens or closes the negotiation fields. The first group follows the argument, while the
// slaughter fields below follow the schedule instead, whatever the argument says.
void TLotesGrade::liberaDadosNegociacao(bool libera) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             d_.DBEdit1, d_.SpeedButton12, d_.DBEdit4, d_.b_moeda, d_.VuviveDBDateTimeEdit1,
             d_.VuviveDBDateTimeEdit2, d_.cxDBRadioGroup1, d_.DBEdt_Procedencia, d_.b_destino_abate,
             d_.DBCheckBox2, d_.DBCheckBox4, d_.DBCheckBox1, d_.cxDBRadioGroupNegociacao,
             d_.formaPagamento().SpeedButton15, d_.formaPagamento().SpeedButton16, d_.edtPesoOrigem,
             d_.edtRendimentoNegociado, d_.edtLucroLote, d_.edtReducaoCusto})
        w->setEnabled(libera);
    // Once a slaughter schedule exists the second group is locked even for a lot not yet released.
    const bool semEscala = !d_.Calendario.VerificaExisteEscalaAbate();
    for (QWidget* w :
         std::initializer_list<QWidget*>{d_.DBEdit2, d_.SpeedButton9, d_.DBEdit3, d_.SpeedButton10,
                                         d_.DBEDT_ResponsavelAbate, d_.BTN_ResponsavelAbate})
        w->setEnabled(semEscala);
    const QColor janela = d_.palette().color(QPalette::Base);
    const QColor menu = d_.palette().color(QPalette::Window);
    // The colour is taken from the widget's real state, not from the argument, because these
    // fields come from both groups above.
    for (QWidget* w : std::initializer_list<QWidget*>{d_.DBEdit1, d_.DBEdit4, d_.DBEdt_Procedencia,
                                                      d_.DBEdit2, d_.DBEdit3, d_.DBEDT_ResponsavelAbate})
        ui::setColor(w, w->isEnabled() ? janela : menu);
    for (QWidget* w : std::initializer_list<QWidget*>{d_.edtPesoOrigem, d_.edtRendimentoNegociado,
                                                      d_.edtLucroLote, d_.edtReducaoCusto})
        ui::setColor(w, libera ? janela : d_.palette().color(QPalette::Button));
    // The opposite of the fields above: this button is enabled only when the order has a slaughter
    // schedule.
    d_.financeiro().SpeedButton8->setEnabled(!semEscala);
}

// Returns true when the negotiation may go on. With the parameter off no check is made, and
// otherwise one closed lot of the order is enough to refuse, after telling the user.
bool TLotesGrade::validarLoteEncerradoComNegociacaoOC() {
    if (d_.parametro(u"VALIDAR_ESPECIE_NEGOCIADA_OC") != 1)
        return true;
    auto q = consulta(
        {QStringLiteral(" SELECT max(1) encerrado FROM vorta_pec.lote_abate"),
         QStringLiteral("  WHERE id_ordem_compra_gado = :id"),
         QStringLiteral("    AND data_encerramento IS NOT NULL AND usuario_encerramento IS NOT NULL")});
    q->param(u"id").setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    q->open();
    // max(1) with no GROUP BY gives one row even when no lot matches, with null in it. The test is
    // therefore for null, and the field can be read without asking whether the query is empty.
    if (q->field(u"encerrado").isNull())
        return true;
    ui::messageBox(QStringLiteral("Atenção!! O Lote já foi encerrado."), QStringLiteral("Atenção"),
                   ui::MsgType::Warning, ui::Ok);
    return false;
}

// Answers whether a first lot may be launched for the order: 1 for yes, 0 after a message says why
// not. It stores nothing itself, so the caller does the launching.
int TLotesGrade::LancarLoteAbatePreco(std::int64_t v_idOrdemCompraGado) {
    const db::Value ordem(v_idOrdemCompraGado);
    auto recebido = consulta({QStringLiteral("SELECT 1 FROM vorta_pec.item_recebimento_gado i"),
                              QStringLiteral("  JOIN vorta_pec.recebimento_gado r"),
                              QStringLiteral("    ON r.id_recebimento_gado = i.id_recebimento_gado"),
                              QStringLiteral(" WHERE r.id_ordem_compra_gado = :id LIMIT 1")});
    recebido->param(u"id").setValue(ordem);
    recebido->open();
    // Receipt is tested before existing lots because the way out differs: here a lot can be added
    // at once through the schedule program, while below the cattle must be received first.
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

void TLotesGrade::SpeedButton39Click() {
    // Needed because the grid's double click calls this method directly, past the button's own
    // disabled state.
    if (!SpeedButton39->isEnabled())
        return;
    // The schedule screen should find the order stored, so an open edit is saved and then opened
    // again, leaving the user in the edit they were in.
    if (d_.MainTable && d_.MainTable->isEditing()) {
        d_.Grava();
        d_.Altera();
    }
    // The reload runs on both ways out. The schedule may have changed lots before failing, so an
    // exception also refreshes the grid and the prices, and is then passed on.
    const auto rele = [this] {
        AbreLotes();
        aba_.precos().AbrePrecosLote();
    };
    try {
        if (AbreEscalaAbate)
            AbreEscalaAbate();
    } catch (...) {
        rele();
        throw;
    }
    rele();
}

void TLotesGrade::SpeedButton2Click() {
    GravaLotePendente();
    // Tested after the pending edits are saved, so they are kept even when there is no lot to
    // weigh.
    if (!temLote())
        return;
    // The weighing form receives the live data sources and so works on the lot and the order
    // focused here. The registration at the end of the document builds the same form from the same
    // two sources.
    AbreGeraPesagemCarcaca(&d_, DS_LoteAbate, d_.Calendario.Registro.DS_MainTable,
                           d_.MainTable->field(u"Empresa").asInteger());
    // Weighings feed the lot's price rows, so those are read again, and the button states after
    // them.
    aba_.precos().AbrePrecosLote();
    AtivaBotoesLote();
}

void TLotesGrade::SpeedButton3Click() {
    GravaLotePendente();
    // The print routine either finishes the job or answers that layout H or M is wanted, which the
    // matching slot then prints for the focused lot.
    switch (slaughter::ImprimeRomaneioLote(d_.romaneio())) {
    case slaughter::ResultadoImpressao::LayoutH:
        if (ImprimeRomaneioLayoutH)
            ImprimeRomaneioLayoutH();
        break;
    case slaughter::ResultadoImpressao::LayoutM:
        if (ImprimeRomaneioLayoutM)
            ImprimeRomaneioLayoutM();
        break;
    // Both finished outcomes are named and there is no default, so a compiler can warn when a new
    // result is added and not handled.
    case slaughter::ResultadoImpressao::Impresso:
    case slaughter::ResultadoImpressao::SemDados:
        break;
    }
}

void TLotesGrade::SpeedButton4Click() {
    GravaLotePendente();
    if (AbreReclassificacao)
        AbreReclassificacao();
    // Reclassifying moves carcasses between classes, so the price rows on screen must be read
    // again.
    aba_.precos().AbrePrecosLote();
}

// Picks the lots to print. With the single receipt ticked and fewer than two rows selected it
// takes all the order's lots; with two or more selected it takes those; without the tick it takes
// the focused lot alone. The choice then grows to every lot settled together with them.
void TLotesGrade::SpeedButton5Click() {
    GravaLotePendente();
    const bool unico = cbxReciboUnico->isChecked();
    // Read before the cursor is moved below, so that the user's selection is what decides.
    const auto selecionadas = cxGrid2DBTableView1->table().selectionModel()->selectedRows();
    std::vector<db::Value> lotes;
    db::Query& l = *Q_LoteAbate;
    if (temLote()) {
        if (unico && selecionadas.size() < 2) {
            // The walk moves the query's cursor from lot to lot. Controls are switched off so the
            // grid does not follow, and the bookmark brings the user's row back.
            l.disableControls();
            const db::Bookmark marca = l.bookmark();
            for (l.first(); !l.eof(); l.next())
                lotes.push_back(l.field(u"ID_LOTE_ABATE").value());
            l.gotoBookmark(marca);
            l.enableControls();
        } else if (unico) {
            db::Field& id = l.field(u"ID_LOTE_ABATE");
            // The grid's row number is used as the query's row number, so this holds while the
            // grid shows the lots in query order. valueAt reads them without moving the cursor.
            for (const QModelIndex& i : selecionadas)
                lotes.push_back(l.valueAt(i.row(), id.index()));
        } else {
            lotes.push_back(l.field(u"ID_LOTE_ABATE").value());
        }
    }
    // Clause 1 is emptied first so that lots from an earlier print do not stay in it.
    LimpaClausulaIn(1);
    // Guards against listing a lot twice. If 7 and 8 share a settlement and both are chosen, each
    // one's query returns 7 and 8, yet each id enters the clause once.
    std::set<std::int64_t> inseridos;
    const auto insere = [&](const db::Value& v) {
        if (inseridos.insert(v.asInteger()).second)
            InsereClausulaIn(1, v);
    };
    for (const db::Value& lote : lotes) {
        aba_.totais().AbreAdiantamento(lote);
        Q_AcertoLote->close();
        Q_AcertoLote->param(u"ID_LOTE_ABATE").setValue(lote);
        Q_AcertoLote->open();
        // A lot without a settlement is still listed by itself; otherwise it would be missing from
        // the report.
        if (Q_AcertoLote->isEmpty())
            insere(lote);
        for (Q_AcertoLote->first(); !Q_AcertoLote->eof(); Q_AcertoLote->next())
            insere(Q_AcertoLote->field(u"ID_LOTE_ABATE").value());
    }
    // Goes back to the lot last clicked alone, because a multiple selection can leave the query on
    // another row. Zero means no such click has happened yet.
    if (unico && !selecionadas.isEmpty() && id_lote_abate != 0)
        l.locate(QStringLiteral("ID_LOTE_ABATE"), {db::Value(id_lote_abate)});
    // Must come last: the slot passes on the receipt choice and no lots, so the clause has to be
    // complete by now.
    if (AbreRelatorioAcerto)
        AbreRelatorioAcerto(unico);
}

void TLotesGrade::DefineAtalhoVisualizar(const QString& funcao) {
    // An empty or unknown key leaves the item without a short cut.
    try {
        // Spaces around the key are dropped. An invalid_argument is taken as an unknown key, while
        // any other exception is passed on.
        Visualizar1->setShortCut(funcao.trimmed());
    } catch (const std::invalid_argument&) {
        Visualizar1->setShortCut(QString());
    }
}

void TLotesGrade::Visualizar1Click() {
    auto login = std::make_unique<TF_LoginFaturamento>(&d_);
    // The weighing button appears only after a successful login. Each further successful login
    // toggles it, so the same menu item also hides it again.
    if (login->Confere())
        SpeedButton2->setVisible(!SpeedButton2->isVisible());
}

// Only opens the row for typing. The checks, the storing and the price rebuild all come with the
// post.
void TLotesGrade::bNegociacaoPesoVivoLoteClick() {
    if (temLinhas(*Q_LoteAbateNegociacao))
        Q_LoteAbateNegociacao->edit();
}

// Decides whether the post may go on, then fills in the computed columns so the row is right on
// screen without reading the query again.
void TLotesGrade::Q_LoteAbateNegociacaoBeforePost() {
    db::Query& n = *Q_LoteAbateNegociacao;
    db::Field& fazenda = n.field(u"PESO_FAZENDA");
    // In an edit, an unchanged farm weight drops the whole change: the cancel restores the row and
    // the abort stops the post. Typing only a new negotiated yield is therefore lost; a row being
    // inserted skips this test.
    if (n.state() == db::Query::State::Edit && fazenda.value() == fazenda.oldValue()) {
        // A changed yield alone is not kept.
        n.cancel();
        throw db::Abort();
    }
    // The release date is read from the database and not from the row on screen, which may be
    // older than a release made in another session.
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
    // The same sums as the query behind the grid: 10,000 less 200 gives a net 9,800, and 5,096
    // slaughtered against it gives 52. Without a farm weight both net weight and yield are set to
    // zero.
    const db::Decimal liquido =
        pesoFazenda > zero ? pesoFazenda - n.field(u"DESCONTO_QUILOS").asDecimal() : zero;
    n.field(u"PESO_FAZENDA_LIQUIDO").setDecimal(liquido);
    // The yield needs both a farm weight and a slaughter weight, so a lot not yet weighed shows
    // zero.
    n.field(u"RENDIMENTO")
        .setDecimal(pesoFazenda > zero && pesoAbate > zero ? lotepreco::Percentual(pesoAbate, liquido)
                                                           : zero);
}

void TLotesGrade::Q_LoteAbateNegociacaoAfterPost() {
    db::Query& n = *Q_LoteAbateNegociacao;
    // The new weight must be in the database before the procedure below rebuilds the lot's price
    // rows there.
    db::applyNow(n);
    n.commitUpdates();
    auto q = consulta({QStringLiteral(" CALL vorta_pec_pkg_ordem_compra_gado.gerar_lote_abate_preco_lote("
                                      ":id_lote_abate) ")});
    q->param(u"id_lote_abate").setValue(n.field(u"ID_LOTE_ABATE").value());
    q->exec();
    // Price rows are read again only if they were on screen; a closed query is left for whoever
    // opens it.
    if (aba_.precos().Q_LoteAbatePreco->isOpen())
        aba_.precos().AbrePrecosLote();
}

// Here true means trouble: at least one pen of the order has no lot, and the user has been shown
// the list. VerificaLoteEncerrado uses the opposite sense, which is why the two are tested
// differently in LiberaFaturamento.
bool TLotesGrade::VerificaCurralNaoAlocado(std::int64_t idOrdemCompraGado, std::int64_t codigoEmpresa,
                                           const QDate& dataAbate) {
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
    // The day's first moment is compared with the slaughter date cut to the day. A slaughter at
    // 06:30 is thus cut to 00:00 of that day and matches.
    q->param(u"dia").setDateTime(dataAbate.startOfDay());
    q->open();
    if (q->isEmpty())
        return false;
    QStringList currais;
    // All the open pens are gathered into one message, so the user can allocate them in a single
    // visit to the schedule.
    for (; !q->eof(); q->next())
        currais << q->field(u"curral").asText();
    ui::messageBox(QStringLiteral("Atenção!\r\rExiste Curral não alocado para o Abate:\r") +
                       currais.join(QLatin1Char('\r')) + QStringLiteral("\r\rVerifique a Escala do Abate!"),
                   QStringLiteral("Atenção"), ui::MsgType::Warning, ui::Ok);
    return true;
}

// True means the lot may go on. Both a closing date and a closing user are required, and a lot
// missing either is refused with a message.
bool TLotesGrade::VerificaLoteEncerrado(std::int64_t idLoteAbate) {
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

// Another session may have released the lot, or undone its release, since
// this form read it: the lot row is locked and read again in the same
// transaction as the change, so two sessions change it once.
void TLotesGrade::MudaLiberacaoFaturamento(const db::Value& lote, bool libera) {
    // FOR UPDATE makes a second session wait at its own read until this transaction ends, so it
    // then sees the new date. Either of the two release dates counts as released.
    auto trava = ordemcompra::consulta(
        Programa, {QStringLiteral("SELECT nvl(data_liberacao_fat, data_liberacao_fat_wf) data_liberacao_fat"),
                   QStringLiteral("  FROM vorta_pec.lote_abate WHERE id_lote_abate = :lote FOR UPDATE")});
    trava->param(u"lote").setValue(lote);
    auto muda = ordemcompra::consulta(
        Programa,
        {libera ? QStringLiteral("CALL vorta_pec_pkg_lote_abate.liberar_faturamento(:id_lote_abate)")
                : QStringLiteral("CALL vorta_pec_pkg_lote_abate.desfazer_liberacao_faturamento("
                                 ":id_lote_abate)")});
    muda->param(u"id_lote_abate").setValue(lote);
    bool feito = false;
    {
        // The lock is taken, the date tested and the change made inside this one block. Opening
        // the lock query before the transaction would let the row change between the test and the
        // call.
        db::Transaction transacao(trava->database());
        trava->open();
        // The change goes on only if the lot is still in the opposite state: a release needs the
        // date null, an undo needs it filled. If another session released first, isNull is false
        // while libera is true, so nothing runs. A lot no longer found is treated likewise.
        if (!trava->isEmpty() && trava->field(u"data_liberacao_fat").isNull() == libera) {
            muda->exec();
            feito = true;
        }
        // Reached also when nothing was changed, so the row lock is let go before any message
        // waits on the user.
        transacao.commit();
    }
    if (feito)
        return;
    // The lots are read again first so the grid shows the other session's work. The refusal then
    // leaves by exception, so the callers do not switch their buttons and flags as if the change
    // were theirs.
    AbreLotes();
    ui::recusa(
        libera ? QStringLiteral("Atenção! Este lote já foi liberado para o faturamento por outro usuário.")
               : QStringLiteral(
                     "Atenção! A liberação deste lote para o faturamento já foi desfeita por outro usuário."),
        ui::MsgType::Warning, QStringLiteral("Atenção"));
}

void TLotesGrade::b_LiberaFaturamentoClick() {
    d_.vLiberandoFaturamento = true;
    // The flag must fall on every way out, and the refusals below leave by exception, so a plain
    // reset at the end would be skipped.
    const auto fim = qScopeGuard([this] { d_.vLiberandoFaturamento = false; });
    // The release checks query the database, so open edits of the price rows and of the order are
    // closed before they begin. The order is then put back in edit.
    if (db::Query& precos = *aba_.precos().Q_LoteAbatePreco; precos.isEditing())
        precos.post();
    if (d_.MainTable->isEditing()) {
        d_.Grava();
        d_.Altera();
    }
    if (Q_LoteAbate->isEmpty())
        return;
    // Taken as a value of its own because AbreLotes reopens the query during the work, and the
    // focused row may then be another lot.
    const db::Value lote = Q_LoteAbate->field(u"ID_LOTE_ABATE").value();
    // True stands for a lot not yet released, as AtivaBotoesLote sets it, so this branch releases.
    if (liberado_faturamento)
        LiberaFaturamento(lote);
    else if (pergunta(QStringLiteral("Deseja desfazer a liberação da ordem de compra para o faturamento?")))
        DesfazLiberacaoFaturamento(lote);
    // Runs after a No to either question as well as after success; refusals that leave by
    // exception skip it.
    d_.cabecalho().AtivaOrdemRecebimento(false);
}

// The slaughter's pens allocated, the lot closed and, unless the user goes
// on, every weighed carcass priced; then the user's word and the checks.
void TLotesGrade::LiberaFaturamento(const db::Value& lote) {
    const db::Value ordem = d_.MainTable->field(u"Número Ordem Compra").value();
    // The helpers tell the user themselves, so what follows is an abort with no message of its
    // own.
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
    // A No here returns normally instead of aborting, so the rest of the click handler still runs.
    if (!pergunta(QStringLiteral("Deseja liberar a ordem de compra para o faturamento?")))
        return;
    const bool pesoMorto = d_.MainTable->field(u"Peso Morto").asInteger() != 0;
    // The discount check covers all the order's lots, while the price checks that follow look at
    // this lot alone.
    if (d_.Calendario.ParametroCompra(u"CONTROLE_DESCONTO") == 1)
        ConfereDescontosNegociados(ordem);
    ConferePrecosDoLote(lote, pesoMorto);
    // Only a live-weight order has both live and dead rows to compare.
    if (!pesoMorto)
        ConfereQuantidadesVivoMorto(lote);
    // The commission is demanded only where the user can fill it in: the box must exist and not be
    // hidden, and the order's data must have the field.
    if (d_.itens().DBE_Comissao && !d_.itens().DBE_Comissao->isHidden() &&
        d_.MainTable->findField(u"VALOR_COMISSAO") && d_.MainTable->field(u"VALOR_COMISSAO").isNull())
        interrompe(QStringLiteral("É necessário informar o Valor da Comissão para poder liberar a Ordem de "
                                  "Compra para Faturamento!\rProcesso Interrompido"));
    d_.itens().ValidaCotaLiberacaoFaturamento();
    // The point of no return. All the refusals come before it, and the screen is changed after it,
    // so a failed release leaves buttons and fields as they were.
    MudaLiberacaoFaturamento(lote, true);
    aba_.precos().login_alteracao_LoteAbatePreco = false;
    aba_.precos().BloqueiaEdicaoPrecosLote();
    SpeedButton1->setEnabled(false);
    b_LiberaFaturamento->setHint(QStringLiteral("Desfaz Liberação da Ordem de Compra para o Faturamento."));
    // From now on a click on the same button undoes the release, matching the hint just set.
    liberado_faturamento = false;
    liberaDadosNegociacao(false);
    AbreLotes();
    d_.itens().HabilitaValorComissao(false);
}

// Mirrors the release, with the database change first. If another session has already undone it,
// the exception leaves the screen state below untouched.
void TLotesGrade::DesfazLiberacaoFaturamento(const db::Value& lote) {
    MudaLiberacaoFaturamento(lote, false);
    SpeedButton1->setEnabled(true);
    b_LiberaFaturamento->setHint(QStringLiteral("Libera Ordem de Compra para o Faturamento."));
    liberado_faturamento = true;
    AbreLotes();
    liberaDadosNegociacao(true);
    d_.itens().HabilitaValorComissao(true);
}

// Every price row of the order's lots has its discount negotiated.
void TLotesGrade::ConfereDescontosNegociados(const db::Value& ordem) {
    // Looks for price rows with no matching negotiated discount on the same class, typing and
    // carcass quality. IS NOT DISTINCT FROM lets a blank match a blank, where a plain equals would
    // report every row with an empty quality as missing.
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
    // Only the first missing combination in alphabetical order is named, so several gaps are
    // reported one attempt at a time.
    if (!q->isEmpty())
        interrompe(QStringLiteral("Operação não permitida! Não existe negociação de desconto cadastrada para "
                                  "a \rEspécie: ") +
                   q->field(u"especie").asText() + QStringLiteral("\rClassificação: ") +
                   q->field(u"classificacao").asText() + QStringLiteral("\rTipificação: ") +
                   q->field(u"tipificacao").asText() + QStringLiteral("\rQualidade: ") +
                   q->field(u"qualidade").asText() + QStringLiteral("\rProcesso Interrompido"));
}

// The lot's price rows of its weight type are whole: value, species, discount, weight, typing.
void TLotesGrade::ConferePrecosDoLote(const db::Value& lote, bool pesoMorto) {
    // One row of counts, present even when no price row matches, so it is read without an empty
    // test. Values are judged as rounded or cut: a unit price of 0.004 rounds to 0.00 and counts
    // as missing, and a net weight of 0.9 is cut to 0 and does too. Rows with no quantity, or
    // whose typing has graxaria null or 1, are not looked at.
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
    // Only the rows of the order's own weight type are checked, 'M' for dead weight and 'V' for
    // live; rows of the other type may be incomplete.
    precos->param(u"tipo_peso").setText(pesoMorto ? QStringLiteral("M") : QStringLiteral("V"));
    precos->open();
    // Each column counts faulty rows, so anything above zero stops the release, and the first
    // fault found is the one told.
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
    // These last two checks go over the price rows loaded on screen, not the database. They are
    // read by position, so the user's focused price row does not move.
    db::Query& linhas = *aba_.precos().Q_LoteAbatePreco;
    for (int i = 0; i < linhas.recordCount(); ++i) {
        const db::Value pauta = linhas.valueAt(i, linhas.field(u"ESPECIE_PAUTA").index());
        const db::Value abatida = linhas.valueAt(i, linhas.field(u"ID_ESPECIE_GADO").index());
        // Species are compared only when both are filled in, so a blank on either side passes
        // here.
        if (!pauta.isNull() && !abatida.isNull() && pauta.asInteger() != abatida.asInteger())
            interrompe(
                QStringLiteral("Existe Espécie Pauta diferente da Espécie Abatida.\rProcesso Interrompido"));
        if (linhas.valueAt(i, linhas.field(u"TIPIFICACAO").index()).asText().isEmpty())
            interrompe(QStringLiteral("Tipificação das Pesagens não informada.\rProcesso Interrompido"));
    }
}

// A live-weight lot has no more dead-weight heads of a species than live ones.
void TLotesGrade::ConfereQuantidadesVivoMorto(const db::Value& lote) {
    // Adds up heads per invoice species, counting dead rows only when they carry a weight. With 20
    // live and 18 dead the lot passes; with 20 live and 21 dead it is refused. Rows without an
    // invoice species form a group of their own.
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
    for (; !q->eof(); q->next())
        if (q->field(u"morto").asInteger() > q->field(u"vivo").asInteger())
            interrompe(QStringLiteral("Quantidades divergentes entre peso vivo e peso morto da Espécie ") +
                       q->field(u"descricao").asText() + QStringLiteral(".\rProcesso Interrompido"));
}

// The carcass weighing lives below purchasing and takes the lot and order
// rows this form holds, so it is registered here.
VORTA_FORM(TF_GeraPesagemCarcaca) {
    // Opened through the form registry, the weighing form needs an order detail form, and this
    // finds it from the owner. Its lot and order rows are used live, not copied.
    TF_OrdemCompraDetalhe* detalhe = DetalheNaOrdem(owner, 5001);
    // Unlike SpeedButton2Click, which passes the order's company, this way in passes the current
    // company.
    return new TF_GeraPesagemCarcaca(owner, detalhe->lotes().DS_LoteAbate,
                                     detalhe->Calendario.Registro.DS_MainTable, EmpresaAtual().asInteger());
}
