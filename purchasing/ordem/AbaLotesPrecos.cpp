// The focused lot's price rows: the two weight-type tabs, the price-change
// mode after a re-login with its column rules, net weights, row totals and
// Funrural, and the checks of a save.
#include "AbaLotesPrecos.h"
#include "AbaLotes.h"
#include "AbaLotesGrade.h"
#include "AbaLotesTotais.h"

#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/ordem/AbreDetalhe.h"

#include "framework/U_LoginOrdemCompra.h"
#include "framework/ValorCampo.h"
#include "platform/db/ApplyNow.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataTable.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ListBox.h"
#include "purchasing/ConsultaOrdemCompra.h"
#include "purchasing/U_OrdemCompraDetalheJustificativa.h"
#include "purchasing/U_OrdemCompraLotePreco.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "purchasing/ordem/Montagem.h"
#include "runtime/U_VORTA.h"
#include "slaughter/ValorLote.h"

#include <QComboBox>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <cmath>
#include <memory>

namespace {

using ordem::consulta;

// An empty value counts as 0, a species key as a whole number.
std::int64_t inteiro(const db::Value& v) {
    // Null maps to 0 here, so a row without a species and a row holding key 0 compare as equal.
    // The save relies on this when it decides whether a species changed.
    return v.isNull() ? 0 : v.asInteger();
}

// Writes a figure the row works out only where it differs from what the row
// holds, as its column keeps it (nothing counts as 0): a row nobody changed
// stays unchanged.
void atribui(db::Field& campo, const db::Decimal& valor) {
    // The figure goes through the column's own limits first, so the comparison is between two
    // values of the same precision. An empty field with a worked-out 0 stays empty, and a field
    // holding 10.50 that works out to 10.50 again is not written. Without this the save would mark
    // the row as modified just by recalculating it.
    const db::Decimal guardado = db::stored(campo.limits(), db::Value(valor)).asDecimal();
    if (campo.isNull() ? !guardado.isZero() : campo.asDecimal() != guardado)
        campo.setDecimal(guardado);
}

// A species pick list over a lookup query (key, description): the cell shows
// the description, and a choice writes its key into the row at once. The
// column's own rule decides whether it opens at all.
class ListaEspecies : public QStyledItemDelegate {
public:
    // The table is the delegate's parent and destroys it. The query is kept by reference and read
    // again at each paint, so it must outlive the table; AbrePrecosLote closes and reopens the
    // same object, and the cells then pick up the new order's species without a new delegate.
    ListaEspecies(ui::DataTable& tabela, db::Query& lista)
        : QStyledItemDelegate(&tabela), tabela_(tabela), lista_(lista) {}

    // The cell value arrives as text and is parsed as a number and rounded, so both "12" and
    // "12.0" find key 12. Text that is no number, or a key missing from the list, yields a null
    // string, and the plain value is shown instead.
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        bool numero = false;
        const double chave = value.toString().toDouble(&numero);
        const QString d = numero ? descricao(std::llround(chave)) : QString();
        return d.isNull() ? QStyledItemDelegate::displayText(value, locale) : d;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        // Returning no widget tells Qt not to open an editor. The flag comes from the model, where
        // the column rule set by AplicaRegrasColunas ends up.
        if (!(index.flags() & Qt::ItemIsEditable))
            return nullptr;
        // The row has to enter edit state before a choice can be written into it. pronto turns
        // true only when beginCellEdit came back without an exception, so a refused edit leaves
        // the cell closed instead of showing a list whose choice could not be stored.
        bool pronto = false;
        ui::guard(&tabela_, [&] {
            tabela_.dataModel().beginCellEdit(index);
            pronto = true;
        });
        if (!pronto)
            return nullptr;
        // The description is the visible text and the species key travels as the item's data,
        // stored as qlonglong. setEditorData searches with the same type, so both places have to
        // change together. With the lookup closed the list opens empty.
        auto* combo = new QComboBox(parent);
        if (lista_.isOpen())
            for (int r = 0; r < lista_.recordCount(); ++r)
                combo->addItem(lista_.valueAt(r, 1).asText(),
                               QVariant::fromValue<qlonglong>(lista_.valueAt(r, 0).asInteger()));
        // createEditor is const in Qt's interface while emitting a signal needs a non-const
        // object, hence the cast.
        auto* self = const_cast<ListaEspecies*>(this);
        // activated fires on a choice by the user and not when setEditorData sets the index, so
        // opening the list writes nothing. commitData makes the view call setModelData at once,
        // and closeEditor must follow it because the editor has to exist while its value is read.
        // The connection has the combo as its context and ends with it.
        ui::on(combo, &QComboBox::activated, combo, [self, combo] {
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const db::Field* f = tabela_.dataModel().fieldOf(index.column());
        auto* combo = static_cast<QComboBox*>(editor);
        // A key that is not in the list gives index -1, which shows the list with nothing
        // selected. An empty field is looked up as key 0.
        combo->setCurrentIndex(f ? combo->findData(QVariant::fromValue<qlonglong>(inteiro(f->value()))) : -1);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const auto* combo = static_cast<QComboBox*>(editor);
        // With nothing selected the row keeps its key; otherwise merely opening and leaving a list
        // that lacks the current species would wipe it.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData().toString(), Qt::EditRole);
    }

private:
    // Linear search, first match wins. The null string returned at the end is the sign displayText
    // uses for "not found".
    QString descricao(std::int64_t chave) const {
        if (lista_.isOpen())
            for (int r = 0; r < lista_.recordCount(); ++r)
                if (lista_.valueAt(r, 0).asInteger() == chave)
                    return lista_.valueAt(r, 1).asText();
        return {};
    }

    ui::DataTable& tabela_;
    db::Query& lista_;
};

} // namespace

using namespace ordem;

// The tab owns this object through QObject parentage. The detail form is held by reference and
// used in nearly every method, for the order's fields, the page control and the parameters, so it
// must outlive this object.
TLotesPrecos::TLotesPrecos(TF_OrdemCompraDetalhe& detalhe, TAbaLotes& aba)
    : QObject(&aba), d_(detalhe), aba_(aba) {}

// Must run before montaColunas, which binds the view to DS_LoteAbatePreco, and before liga, which
// hangs handlers on these queries. In the heads query, quantidade counts settled heads and falls
// back to the weighed ones, while quantidade_total counts weighed heads: rows of 10 weighed with 8
// settled and 5 weighed with none settled give 13 and 15. Rows without weight are left out, and a
// lot without rows gives 0 rather than null.
void TLotesPrecos::criaConsultas() {
    criaConsultaPrecos();
    // The lot's settled and weighed heads of the order's weight type.
    Q_TotalLoteAbatePreco = consulta(
        &d_, "Q_TotalLoteAbatePreco",
        {"SELECT coalesce(sum(coalesce(p.quantidade_acerto, p.quantidade)), 0) quantidade,",
         "       coalesce(sum(p.peso), 0) peso, coalesce(sum(p.quantidade), 0) quantidade_total",
         "  FROM vorta_pec.lote_abate_preco p",
         "  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = p.id_lote_abate",
         "  JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado",
         " WHERE p.id_lote_abate = :ID_LOTE_ABATE AND o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
         "   AND p.tipo_peso = CASE WHEN o.peso_morto = 1 THEN 'M' ELSE 'V' END AND p.peso <> 0"});
    criaConsultasApoio();
}

// Builds the editable row query. Its select joins several tables and works out figures, so it
// cannot be written back by itself: changes are cached and sent through Upd_LoteAbatePreco.
// unitario_calculado takes discount and bonus both from the original price, each rounded to cents:
// 200.00 with 10 % discount and a 5 % bonus gives 200 - 20 + 10 = 190.00, and with a bonus of type
// 'V' and value 5 it gives 185.00.
void TLotesPrecos::criaConsultaPrecos() {
    Q_LoteAbatePreco =
        consulta(&d_, "Q_LoteAbatePreco",
                 {"SELECT * FROM vorta_pec.lote_abate_preco WHERE id_lote_abate = :ID_LOTE_ABATE"});
    // The weight types of the order: its own, and the dead weight also for a
    // live-weight order. Every row value is per arroba (/15) or per kg.
    Q_LoteAbatePreco->sql().clear();
    // Each row's value in cents, as every figure of the lot takes it.
    static const QByteArray valorLinha =
        slaughter::sqlValorLinha(QStringLiteral("p"), QStringLiteral("un.divisor")).toUtf8();
    // The same value rule is generated for two aliases, p for a single row and t inside the sum,
    // so total_geral and the TOTAL column cannot drift apart. Both texts are static because the
    // list below holds bare pointers into them.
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
    // Parameter names match the field names of the select, including the quoted one with a space.
    // The row is found by the key it was read with. TOTAL and UNITARIO_CALCULADO are missing on
    // purpose: the select derives them from stored prices and weights at the next read.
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
    // With cached updates a post only records the change in the query. Q_LoteAbatePrecoAfterPost
    // sends it to the database straight away and clears the record once that has worked.
    Q_LoteAbatePreco->setCachedUpdates(true);
    Q_LoteAbatePreco->setUpdateObject(Upd_LoteAbatePreco);
    DS_LoteAbatePreco = new db::DataSource(Q_LoteAbatePreco, &d_);
}

// What the price rules look up.
void TLotesPrecos::criaConsultasApoio() {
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
    // When the order holds several items of one species, the one with the lowest id supplies the
    // price.
    Q_ValorNegociado = consulta(&d_, "Q_ValorNegociado",
                                {"SELECT i.valor_arroba FROM vorta_pec.item_ordem_compra_gado i",
                                 " WHERE i.id_ordem_compra_gado = :id_ordem_compra_gado",
                                 "   AND i.id_especie_gado = :id_especie_gado",
                                 " ORDER BY i.id_item_ordem_compra_gado LIMIT 1"});
    Q_LoteAbatePrecoLiberado = consulta(&d_, "Q_LoteAbatePrecoLiberado",
                                        {"SELECT preco_liberado FROM vorta_pec.lote_abate_preco_liberado",
                                         " WHERE id_lote_abate_preco = :id_lote_abate_preco"});
    // Marks the whole order: the update has no species filter, so one price above its limit puts
    // the order's items in the new state together.
    Q_AtualizaItem = consulta(&d_, "Q_AtualizaItem",
                              {"UPDATE vorta_pec.item_ordem_compra_gado SET situacao = :situacao",
                               " WHERE id_ordem_compra_gado = :id_ordem_compra_gado"});
    // The species offered for the note column come from the producer invoices of the order, while
    // the list after this one offers those found in the classifications of the order's own price
    // rows. The two columns can therefore offer different choices for the same lot.
    Q_EspecieGado =
        consulta(&d_, "Q_EspecieGado",
                 {"SELECT DISTINCT e.id_especie_gado, e.descricao", "  FROM vorta_pec.nota_fiscal_produtor n",
                  "  JOIN vorta_pec.item_nota_fiscal_produtor i",
                  "    ON i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor",
                  "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado",
                  " WHERE n.id_ordem_compra_gado = :id_ordem_compra_gado", " ORDER BY e.descricao"});
    Q_EspecieGadoPauta =
        consulta(&d_, "Q_EspecieGadoPauta",
                 {"SELECT DISTINCT e.id_especie_gado, e.descricao", "  FROM vorta_pec.lote_abate_preco p",
                  "  JOIN vorta_pec.lote_abate l ON l.id_lote_abate = p.id_lote_abate",
                  "  JOIN vorta_pec.classificacao_pesagem c",
                  "    ON c.id_classificacao_pesagem = p.id_classificacao_pesagem",
                  "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = c.id_especie_gado",
                  " WHERE l.id_ordem_compra_gado = :id_ordem_compra_gado", " ORDER BY e.descricao"});
}

// The grid starts on the dead-weight tab and is later moved between the two tabs by
// PageControlPrecosLoteChange. montaColunas needs the grid made here and swaps the plain view for
// a banded one.
void TLotesPrecos::criaGrade() {
    cxGrid1 = nome(new ui::CxGrid(d_.TabSheetPesoMorto), "cxGrid1");
    cxGrid1DBTableView1 = cxGrid1->createTableView(QStringLiteral("cxGrid1DBTableView1"));
}

// The column names are a contract: AplicaRegrasColunas, ExibeColunaFunrural, rotuloPreco and
// others find a column by the prefix cxGrid1DBBandedTableView1 plus a suffix. The suffix is mostly
// the field name without spaces, as in DESCONTOEFETUADO, but not for the age column, whose name
// ends in FaixaIdade. Renaming a column here without its lookups leaves those with no index.
void TLotesPrecos::montaColunas() {
    cxGrid1DBBandedTableView1 = cxGrid1->createBandedTableView(QStringLiteral("cxGrid1DBBandedTableView1"));
    cxGrid1DBTableView1 = nullptr;
    cxGrid1DBBandedTableView1->setDataSource(DS_LoteAbatePreco);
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
    // The two weights get a sum in the footer; they are matched by field name, so the captions can
    // change freely.
    for (ui::CxGridColumn& c : precos)
        if (c.fieldName == QLatin1String("PESO") || c.fieldName == QLatin1String("PESO_LIQUIDO"))
            c.footerKind = ui::SummaryKind::Sum;
    cxGrid1DBBandedTableView1->setColumns(std::move(precos));
    cxGrid1DBBandedTableView1->setFooterVisible(true);
    // The view starts locked. AplicaRegrasColunas unlocks it once a re-login has opened the
    // price-change mode and at least one column may be edited.
    cxGrid1DBBandedTableView1->setReadOnly(true);
}

// Reads the price rows of the focused lot again from scratch. It fits the tabs to the order's
// weight type, refills the two species lists and then opens the rows with the lot, order, company
// and advance as parameters. TIPO_PESO is not set here: the beforeOpen handler takes it from the
// tab in front.
void TLotesPrecos::AbrePrecosLote() {
    // Without a lot row there is no order to read either: no other lot's
    // rows stay on show.
    if (!aba_.grade().temLote()) {
        quantidade_anterior = 0;
        Q_LoteAbatePreco->close();
        return;
    }
    // The live-weight prices only for a live-weight order.
    const bool vivo =
        d_.MainTable->field(u"Peso Morto").asInteger() == 0 && !d_.MainTable->field(u"Peso Morto").isNull();
    // A tab about to be hidden must not stay in front, so the dead-weight tab is chosen first.
    // That switch runs PageControlPrecosLoteChange, which calls this method again when the rows
    // are open; the inner call finds the dead-weight tab in front and simply finishes, so the
    // nesting stops after one level. An order whose weight type is empty counts as not live and
    // loses the live tab too.
    if (AbaVisivel(d_.TabSheetPesoVivo) != vivo) {
        if (!vivo && d_.PageControlPrecosLote->currentWidget() == static_cast<QWidget*>(d_.TabSheetPesoVivo))
            d_.PageControlPrecosLote->setCurrentWidget(d_.TabSheetPesoMorto);
        d_.mostraAba(d_.TabSheetPesoVivo, vivo);
    }
    // The species pick lists of the price rows, before the rows show.
    for (db::Query* lista : {Q_EspecieGado, Q_EspecieGadoPauta}) {
        // The two species columns hold keys and are painted through these lists, so a list left
        // over from another order would show bare numbers for keys it does not know.
        lista->close();
        lista->param(u"id_ordem_compra_gado").setValue(d_.MainTable->field(u"Número Ordem Compra").value());
        lista->open();
    }
    // Another lot's or tab's rows: no count from them may stand for this
    // lot's (the price-change mode takes it from the row again).
    quantidade_anterior = 0;
    // Closed before its parameters change, so the rows on show and the parameters belong to the
    // same lot. The advance is worked out by the totals part and goes in as a plain value, which
    // the statement subtracts from the lot's total.
    Q_LoteAbatePreco->close();
    Q_LoteAbatePreco->param(u"ID_LOTE_ABATE").setValue(aba_.grade().loteAtual());
    Q_LoteAbatePreco->param(u"ADIANTAMENTO").setValue(aba_.totais().adiantamento());
    Q_LoteAbatePreco->param(u"ID_ORDEM_COMPRA_GADO")
        .setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    Q_LoteAbatePreco->param(u"CODIGO_EMPRESA").setValue(d_.MainTable->field(u"Empresa").value());
    Q_LoteAbatePreco->open();
}

// Reads the lot's head counts as the database holds them. What is being typed in the current row
// is not in them yet, which is why the save subtracts the row's stored heads before adding the
// typed ones.
void TLotesPrecos::AbreCabecasLote(const db::Value& lote) {
    Q_TotalLoteAbatePreco->close();
    Q_TotalLoteAbatePreco->param(u"ID_LOTE_ABATE").setValue(lote);
    Q_TotalLoteAbatePreco->param(u"ID_ORDEM_COMPRA_GADO")
        .setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    Q_TotalLoteAbatePreco->open();
}

// Takes the heads the lot came with as the ceiling for the settled heads checked at the save. Rows
// of 60 and 40 heads give 100. With no rows, or a count of 0, the ceiling known so far stays, as a
// ceiling of 0 would refuse any settlement.
void TLotesPrecos::LembraQuantidadeInicial() {
    if (!Q_LoteAbatePreco->isOpen() || Q_LoteAbatePreco->isEmpty())
        return;
    const double cabecas = Q_LoteAbatePreco->field(u"QUANTIDADE_TOTAL").asFloat();
    if (cabecas > 0)
        quantidade_inicial = cabecas;
}

// column() hands out a copy, so the changed column has to be put back with setColumn to take
// effect.
void TLotesPrecos::ExibeColunaFunrural() {
    const int col = cxGrid1DBBandedTableView1->indexOfColumn(
        QStringLiteral("cxGrid1DBBandedTableView1VALOR_DESCONTO_FUNRURAL"));
    ui::CxGridColumn c = cxGrid1DBBandedTableView1->column(col);
    c.visible = d_.digita_funrural_ordem_compra != 0;
    cxGrid1DBBandedTableView1->setColumn(col, c);
}

// Locks the view but leaves the price-change mode as it is; the next AplicaRegrasColunas decides
// again whether the view opens.
void TLotesPrecos::BloqueiaEdicaoPrecosLote() {
    cxGrid1DBBandedTableView1->setReadOnly(true);
}

// Hangs the handlers on the queries and the view, so it needs both to exist: criaConsultas and
// montaColunas come first.
void TLotesPrecos::liga() {
    cxGrid1DBBandedTableView1->onCellClick = [this] { cxGrid1DBBandedTableView1CellClick(); };
    // Refused prices are written in red.
    cxGrid1DBBandedTableView1->table().dataModel().cellStyle =
        vermelhoQuando(*Q_LoteAbatePreco, u"SITUACAO_APROVACAO", "R");
    // Price rows cannot be added from the grid: Abort stops the insert before a row appears.
    Q_LoteAbatePreco->beforeInsert = [](db::Query&) { throw db::Abort(); };
    // Setting the type at this point makes each open follow the tab in front, no matter which
    // method triggered it: 'M' on the dead-weight tab, 'V' otherwise.
    Q_LoteAbatePreco->beforeOpen = [this](db::Query& q) {
        q.param(u"TIPO_PESO")
            .setText(d_.PageControlPrecosLote->currentWidget() == d_.TabSheetPesoMorto ? QStringLiteral("M")
                                                                                       : QStringLiteral("V"));
    };
    // precoRecusado_ says that the row still being edited was turned down. A fresh edit, a cancel
    // or a successful post clears it; a refusal sets it.
    Q_LoteAbatePreco->afterEdit = [this](db::Query&) { precoRecusado_ = false; };
    Q_LoteAbatePreco->afterCancel = [this](db::Query&) { precoRecusado_ = false; };
    Q_LoteAbatePreco->beforePost = [this](db::Query& q) {
        try {
            Q_LoteAbatePrecoBeforePost();
        } catch (...) {
            // Depends on how the check ended. A released lot cancels the row before it aborts, so
            // the flag stays false; the other refusals leave the row in edit with the typed
            // values, and the flag turns true. The exception is passed on because it is what stops
            // the post.
            precoRecusado_ = q.isEditing();
            throw;
        }
    };
    Q_LoteAbatePreco->afterPost = [this](db::Query&) {
        precoRecusado_ = false;
        Q_LoteAbatePrecoAfterPost();
    };
    // Some column rules depend on the row, such as its weight type or a condemnation, so they are
    // worked out again when the focus moves to another row.
    Q_LoteAbatePreco->afterScroll = [this](db::Query&) { Q_LoteAbatePrecoAfterScroll(); };
    ui::on(d_.PageControlPrecosLote, &QTabWidget::currentChanged, this,
           [this] { PageControlPrecosLoteChange(); });
    ligaPrecos();
}

void TLotesPrecos::PageControlPrecosLoteChange() {
    QWidget* aba = d_.PageControlPrecosLote->currentWidget();
    // Both tabs share a single grid, which is moved into the tab in front. Qt hides a widget when
    // its parent changes, so it has to be shown again.
    if (aba && cxGrid1->parentWidget() != aba) {
        cxGrid1->setParent(aba);
        cxGrid1->show();
    }
    // Classification, quality, age, tracing and bonus are shown for dead weight and hidden for
    // live weight; the discount in kg further down works the other way round. A column is written
    // back only when its visibility really changes, which spares the view needless updates.
    const bool vivo = aba == static_cast<QWidget*>(d_.TabSheetPesoVivo);
    ui::CxGridBandedTableView& v = *cxGrid1DBBandedTableView1;
    for (const char* nome :
         {"cxGrid1DBBandedTableView1CLASSIFICACAO", "cxGrid1DBBandedTableView1DESCONTO_CLASSIFICACAO",
          "cxGrid1DBBandedTableView1UNIDADE_DESCONTO", "cxGrid1DBBandedTableView1DESCRICAO",
          "cxGrid1DBBandedTableView1FaixaIdade", "cxGrid1DBBandedTableView1RASTREADO",
          "cxGrid1DBBandedTableView1VALOR_BONUS", "cxGrid1DBBandedTableView1UNIDADE_BONUS"}) {
        const int i = v.indexOfColumn(QString::fromLatin1(nome));
        ui::CxGridColumn c = v.column(i);
        if (c.visible != !vivo) {
            c.visible = !vivo;
            v.setColumn(i, c);
        }
    }
    const int kg = v.indexOfColumn(QStringLiteral("cxGrid1DBBandedTableView1DESCONTO_PESO"));
    ui::CxGridColumn c = v.column(kg);
    if (c.visible != vivo) {
        c.visible = vivo;
        v.setColumn(kg, c);
    }
    // The other tab needs rows of the other weight type. While the query is still closed nothing
    // has been asked for yet, so a tab change alone does not start the first read.
    if (Q_LoteAbatePreco->isOpen())
        AbrePrecosLote();
}

// Starts the price-change mode: bring the right tab and fresh rows up, ask for the login, then
// open the columns the rules allow. A login that fails, or a lot without price rows, ends a mode
// that was already running.
void TLotesPrecos::SpeedButton1Click() {
    // The button's state is checked here as well, so a call that does not come from a click obeys
    // it too.
    if (!aba_.grade().SpeedButton1->isEnabled())
        return;
    // For a live-weight order the mode starts on the live tab. The pending lot is saved before the
    // rows are read, so they are read against its stored state. PageControlPrecosLoteChange is
    // called directly because Qt sends no change signal when that tab was already in front.
    if (AbaVisivel(d_.TabSheetPesoVivo)) {
        d_.PageControlPrecosLote->setCurrentWidget(d_.TabSheetPesoVivo);
        aba_.grade().GravaLotePendente();
        AbrePrecosLote();
        PageControlPrecosLoteChange();
    }
    auto login = std::make_unique<TF_LoginOrdemCompra>(&d_);
    const bool conectou = login->Confere();
    const bool pesoMorto = d_.MainTable->field(u"Peso Morto").asInteger() == 1;
    if (conectou && !Q_LoteAbatePreco->isEmpty()) {
        // Set before the row enters edit and before the rules run, since AplicaRegrasColunas
        // closes the columns while this flag is false.
        login_alteracao_LoteAbatePreco = true;
        Q_LoteAbatePreco->edit();
        // Both must hold for a dead-weight order: the employee who has just logged in carries the
        // permission, and CONTROLE_DESCONTO is 0. The value is read from the login dialog, so it
        // follows that user and not whoever opened the form.
        if (pesoMorto)
            permite_alterar_precos_lote = PermiteAlterarPrecosLote(login->current_user) &&
                                          d_.Calendario.ParametroCompra(u"CONTROLE_DESCONTO") == 0;
        // Whatever the weight type, the heads check counts the current row's
        // own heads as the ones it replaces.
        LembraQuantidadeAnterior();
        // true tells the rules that this run comes straight from a login; the run after a row
        // change passes false.
        AplicaRegrasColunas(true);
        cxGrid1->setFocus();
    } else {
        // With the flag off the rules come out empty, so this call locks the columns and the view
        // again.
        login_alteracao_LoteAbatePreco = false;
        AplicaRegrasColunas(true);
    }
    cxGrid1->setFocus();
}

// The employee of that user name, compared whole (not as a pattern).
bool TLotesPrecos::PermiteAlterarPrecosLote(const QString& usuario) {
    // Names are compared trimmed and in upper case, so "user1 " finds "USER1". The name is a bound
    // parameter, and characters such as % or _ in it have no special meaning.
    auto q = consulta({QStringLiteral("SELECT permite_alterar_precos_lote FROM vorta_rh.funcionario"),
                       QStringLiteral(" WHERE upper(trim(username)) = upper(trim(:username))")});
    q->param(u"username").setText(usuario);
    q->open();
    // An unknown user has no permission, and neither has one whose column holds something other
    // than 1.
    return !q->isEmpty() && q->field(u"permite_alterar_precos_lote").asInteger() == 1;
}

// Collects what the rules depend on, lets RegrasColunas decide, and carries the answer over to the
// grid. The inputs come from the order, the current row, the lot's release state, the purchase
// parameters and the production line, so the result holds for the current row alone.
void TLotesPrecos::AplicaRegrasColunas(bool relogin) {
    using namespace lotepreco;
    ui::CxGridBandedTableView& v = *cxGrid1DBBandedTableView1;
    // The array starts with every rule off. Outside the price-change mode, or without rows, it
    // stays that way and the loop below turns the columns off.
    std::array<bool, NumeroColunas> regras{};
    if (login_alteracao_LoteAbatePreco && Q_LoteAbatePreco->isOpen() && !Q_LoteAbatePreco->isEmpty()) {
        EntradaRegras e;
        e.pesoMorto = d_.MainTable->field(u"Peso Morto").asInteger() == 1;
        e.linhaVivo = Q_LoteAbatePreco->field(u"TIPO_PESO").asText() == QLatin1String("Vivo");
        e.condenacao = !Q_LoteAbatePreco->field(u"ID_LOTE_ABATE_PRECO_CONDENACAO").isNull();
        e.loteLiberado = temLoteLiberado();
        e.relogin = relogin;
        e.controleDesconto = static_cast<int>(d_.Calendario.ParametroCompra(u"CONTROLE_DESCONTO"));
        e.validarCotaOc = static_cast<int>(d_.Calendario.ParametroCompra(u"VALIDAR_COTA_OC"));
        e.utilizaLiberacaoPreco = static_cast<int>(d_.Calendario.ParametroCompra(u"UTILIZA_LIBERACAO_PRECO"));
        e.permiteAlterarPrecos = permite_alterar_precos_lote;
        e.pesagemItemRecebimento = static_cast<int>(pesagemItemRecebimento());
        e.segmentarAcertoVivoDestino =
            static_cast<int>(d_.Calendario.ParametroCompra(u"segmentar_acerto_vivo_destino"));
        regras = RegrasColunas(e);
    }
    // Pairs a rule with the suffix of its column name. Each suffix must exist in montaColunas, as
    // the index found is used without a further test. The classification, grade and quality
    // columns show descriptions; their keys are set by the F3 lookups.
    static const std::pair<Coluna, const char*> colunas[] = {
        {EspeciePauta, "ESPECIE_PAUTA"},
        {EspecieNota, "ID_ESPECIE_GADO_NOTA"},
        {QuantidadeAcerto, "QUANTIDADE_ACERTO"},
        {ValorFunrural, "VALOR_DESCONTO_FUNRURAL"},
        {DescontoAplicado, "DESCONTOEFETUADO"},
        {Classificacao, "CLASSIFICACAO"},
        {Tipificacao, "TIPIFICACAO"},
        {Qualidade, "DESCRICAO"},
        {QuantidadePesada, "QUANTIDADE"},
        {PesoBruto, "PESO"},
        {UnitarioAjustado, "VALOR_UNITARIO"},
    };
    bool alguma = false;
    for (const auto& [regra, nome] : colunas) {
        const int i =
            v.indexOfColumn(QStringLiteral("cxGrid1DBBandedTableView1") + QString::fromLatin1(nome));
        ui::CxGridColumn c = v.column(i);
        if (c.editable != regras[regra]) {
            c.editable = regras[regra];
            v.setColumn(i, c);
        }
        alguma = alguma || regras[regra];
    }
    // The view is read-only exactly when no column is editable, so the two locks cannot contradict
    // each other.
    if (v.isReadOnly() != !alguma)
        v.setReadOnly(!alguma);
}

// Asks the database on each call instead of using the row in memory, so a release made by someone
// else since the lot was opened is noticed at the save. Either of the two release dates is enough.
bool TLotesPrecos::temLoteLiberado() {
    if (!aba_.grade().temLote())
        return false;
    auto q = consulta(
        {QStringLiteral("SELECT nvl(L.DATA_LIBERACAO_FAT,L.DATA_LIBERACAO_FAT_WF) DATA_LIBERACAO_FAT "),
         QStringLiteral("  FROM vorta_pec.lote_abate L WHERE L.id_lote_abate = :id")});
    q->param(u"id").setValue(aba_.grade().loteAtual());
    q->open();
    return !q->isEmpty() && !q->field(u"DATA_LIBERACAO_FAT").isNull();
}

std::int64_t TLotesPrecos::pesagemItemRecebimento() {
    auto q = consulta({QStringLiteral("SELECT pesagem_item_recebimento FROM vorta_pcp.linha_producao"),
                       QStringLiteral(" WHERE id_linha_producao = :linha")});
    // LinhaSelecionada is a callback that may be unset; 0 is then searched for. If no line is
    // found the answer is 0, the same as a line whose setting is off.
    q->param(u"linha").setInteger(
        d_.Calendario.Registro.LinhaSelecionada ? d_.Calendario.Registro.LinhaSelecionada() : 0);
    q->open();
    return q->isEmpty() ? 0 : q->field(u"pesagem_item_recebimento").asInteger();
}

// Outside the price-change mode the grid is locked and moving between rows costs no queries.
void TLotesPrecos::Q_LoteAbatePrecoAfterScroll() {
    if (!login_alteracao_LoteAbatePreco || !Q_LoteAbatePreco->isOpen() || Q_LoteAbatePreco->isEmpty())
        return;
    LembraQuantidadeAnterior();
    AplicaRegrasColunas(false);
}

// The settled heads the current row holds in the database: while the row is
// being edited, the value it was read with, not the one being typed.
void TLotesPrecos::LembraQuantidadeAnterior() {
    // This figure is what the save takes out of the lot's sum before it adds the typed heads, so
    // it has to be the number that sum contains.
    db::Query& p = *Q_LoteAbatePreco;
    if (!p.isOpen() || p.isEmpty()) {
        quantidade_anterior = 0;
        return;
    }
    const db::Field& f = p.field(u"QUANTIDADE_ACERTO");
    // With a row read as 10 heads and 12 typed, this gives 10. Taking the 12 would make the
    // subtraction cancel the typed value and let the heads check pass unnoticed. A row without
    // settled heads falls back to the weighed ones, as the sum in Q_TotalLoteAbatePreco does.
    const db::Value v = p.isEditing() ? f.oldValue() : f.value();
    quantidade_anterior = v.isNull() ? p.field(u"QUANTIDADE").asFloat() : v.asFloat();
}

void TLotesPrecos::cxGrid1DBBandedTableView1CellClick() {
    const ui::CxGridColumn* c = cxGrid1DBBandedTableView1->focusedItem();
    if (c && c->fieldName == QLatin1String("QUANTIDADE_ACERTO"))
        LembraQuantidadeAnterior();
}

QString TLotesPrecos::parametroCompraTexto(const char16_t* coluna) {
    d_.Calendario.ParametroCompra(u"VALIDAR_COTA_OC"); // opens the parameters when they are not
    db::Query& q = *d_.Calendario.Q_Parametro_Compra;
    // Text parameters are read from the query itself, since this class uses ParametroCompra for
    // numbers. Without a parameter row the answer is an empty string, which matches none of the
    // codes it is compared with.
    return q.isOpen() && !q.isEmpty() ? q.field(coluna).asText() : QString();
}

bool TLotesPrecos::compraArroba() {
    return parametroCompraTexto(u"UNIDADE_COMPRA") == QLatin1String("@");
}

// Sets PESO_LIQUIDO of the row being edited, by two routes. A live-weight order starts from the
// row's gross weight; a dead-weight order adds up carcass weighings that match the row's
// classification, grade, species and quality. Either way the discount in kg comes off at the end.
// The total is not touched here; calculaTotalLinha has to follow where it is wanted at once.
void TLotesPrecos::AtualizaPesoLiquido() {
    db::Query& p = *Q_LoteAbatePreco;
    const db::Decimal zero(0);
    const db::Decimal cem(100);
    if (d_.MainTable->field(u"Peso Morto").asInteger() != 1) {
        const db::Decimal peso = p.field(u"PESO").asDecimal();
        // The discount typed in the row wins. If it is not above 0 the one of the grade is used,
        // and if that is not above 0 either, none.
        db::Decimal d = p.field(u"DESCONTO EFETUADO").asDecimal();
        if (!(d > zero))
            d = p.field(u"DESCONTO").asDecimal() > zero ? p.field(u"DESCONTO").asDecimal() : zero;
        // Passes a yield of 100 and no kg discount, because the kg are taken off below; passing
        // them here as well would count them twice.
        p.field(u"PESO_LIQUIDO").setDecimal(lotepreco::PesoLiquidoVivo(peso, d, cem, zero));
    } else {
        Q_BuscaPeso->close();
        Q_BuscaPeso->param(u"id_classificacao").setValue(p.field(u"ID_CLASSIFICACAO_PESAGEM").value());
        Q_BuscaPeso->param(u"id_tipificacao").setValue(p.field(u"ID_TIPIFICACAO_GADO").value());
        Q_BuscaPeso->param(u"id_especie").setValue(p.field(u"ID_ESPECIE_GADO").value());
        Q_BuscaPeso->param(u"id_lote_abate").setValue(p.field(u"ID_LOTE_ABATE").value());
        Q_BuscaPeso->param(u"id_qualidade").setValue(p.field(u"ID_QUALIDADE_CARCACA").value());
        // The settled heads decide how many weighings are added: with 3, the three with the
        // highest ids among those matching the row.
        Q_BuscaPeso->param(u"quantidade_cabecas").setInteger(p.field(u"QUANTIDADE_ACERTO").asInteger());
        Q_BuscaPeso->open();
        // The statement gives no row when nothing matches. The method leaves at once and keeps the
        // net weight, for falling through would take the kg discount off a weight from which it
        // may already have been taken.
        if (Q_BuscaPeso->isEmpty() || !p.isEditing())
            return;
        const db::Decimal w = Q_BuscaPeso->field(u"peso").asDecimal();
        const db::Decimal d = p.field(u"DESCONTO EFETUADO").asDecimal();
        p.field(u"PESO_LIQUIDO").setDecimal(d.isZero() ? w : lotepreco::PesoLiquidoVivo(w, d, cem, zero));
    }
    // Works on the weight just written above: 500.00 kg with a kg discount of 20.00 becomes
    // 480.00.
    p.field(u"PESO_LIQUIDO")
        .setDecimal(p.field(u"PESO_LIQUIDO").asDecimal() - p.field(u"DESCONTO_PESO").asDecimal());
}

// At the rate the tab shows, in cents, as every figure of the lot takes it.
db::Decimal TLotesPrecos::CalculaFunrural() {
    // A rate of 0 or below counts as no rate.
    const db::Decimal taxa = d_.v_aliquota_funrural > 0 ? d_.v_aliquota_funrural : db::Decimal();
    auto q = consulta({QStringLiteral(" SELECT /*PRG# 3362*/ digita_funrural_ordem_compra "),
                       QStringLiteral("   FROM vorta_pec.parametros WHERE codigo_empresa = :empresa")});
    q->param(u"empresa").setValue(d_.MainTable->field(u"Empresa").value());
    q->open();
    // The amount is worked out when the company has this parameter on and the order's own Funrural
    // field is 0. In the other cases the amount already in the row is returned, so a typed value
    // survives. TOTAL is read from the row and must be up to date before this method is called.
    if (!q->isEmpty() && q->field(u"digita_funrural_ordem_compra").asInteger() == 1 &&
        d_.MainTable->field(u"Funrural").asInteger() == 0)
        return slaughter::funruralLinha(Q_LoteAbatePreco->field(u"TOTAL").asDecimal(), taxa);
    const db::Field& atual = Q_LoteAbatePreco->field(u"VALOR_DESCONTO_FUNRURAL");
    return atual.isNull() ? db::Decimal() : atual.asDecimal();
}

void TLotesPrecos::calculaTotalLinha() {
    db::Query& p = *Q_LoteAbatePreco;
    // Putting the old figures back matters because a recalculation could give a slightly different
    // weight or total than the one stored, and the row would then count as changed.
    if (comoLida()) {
        // Every value typed was put back: the row keeps the weight, total and
        // Funrural it was read with, so nothing the user left as it was is
        // written.
        for (const char16_t* derivado : {u"PESO_LIQUIDO", u"TOTAL", u"VALOR_DESCONTO_FUNRURAL"})
            p.field(derivado).setValue(p.field(derivado).oldValue());
        return;
    }
    // The order counts: CalculaFunrural reads the TOTAL written here.
    p.field(u"TOTAL").setDecimal(lotepreco::TotalLinha(
        p.field(u"PESO_LIQUIDO").asDecimal(), p.field(u"VALOR_UNITARIO").asDecimal(), compraArroba()));
    p.field(u"VALOR_DESCONTO_FUNRURAL").setDecimal(CalculaFunrural());
}

// What the buyer types into a price row, each as it was read.
bool TLotesPrecos::comoLida() {
    // This list has to contain each field whose change should alter weight, total or Funrural. One
    // left out would make calculaTotalLinha take the row for unchanged and put the old total back
    // over the new value.
    db::Query& p = *Q_LoteAbatePreco;
    static const char16_t* const digitados[] = {u"QUANTIDADE",
                                                u"QUANTIDADE_ACERTO",
                                                u"PESO",
                                                u"DESCONTO EFETUADO",
                                                u"DESCONTO_PESO",
                                                u"VALOR_UNITARIO",
                                                u"ID_ESPECIE_GADO_NOTA",
                                                u"ESPECIE_PAUTA",
                                                u"PERCENTUAL_APROVEITAMENTO",
                                                u"ID_CLASSIFICACAO_PESAGEM",
                                                u"ID_TIPIFICACAO_GADO",
                                                u"ID_QUALIDADE_CARCACA"};
    for (const char16_t* campo : digitados) {
        const db::Field& f = p.field(campo);
        const db::Value antes = f.oldValue();
        // Empty against filled is a change, even if the filled value is 0; empty on both sides is
        // none.
        if (f.isNull() != antes.isNull())
            return false;
        if (f.isNull())
            continue;
        // Numbers are compared by value and not by their text, so 10 typed over 10.00 is no
        // change.
        const bool numero = f.dataType() == db::DataType::Integer || f.dataType() == db::DataType::Decimal ||
                            f.dataType() == db::DataType::Float;
        if (numero ? f.asDecimal() != antes.asDecimal() : f.asText() != antes.asText())
            return false;
    }
    return true;
}

// Connects the typed fields with the figures that follow from them. The handlers write into the
// same row and so would set each other off; recalculando_ lets the first one finish and makes the
// nested ones return.
void TLotesPrecos::ligaPrecos() {
    ligaPesquisasPreco();
    ui::CxGridBandedTableView& v = *cxGrid1DBBandedTableView1;
    const std::pair<const char*, db::Query*> listas[] = {
        {"cxGrid1DBBandedTableView1ESPECIE_PAUTA", Q_EspecieGadoPauta},
        {"cxGrid1DBBandedTableView1ID_ESPECIE_GADO_NOTA", Q_EspecieGado},
    };
    // Qt does not take ownership of a column delegate; the table owns it as its parent, set in the
    // ListaEspecies constructor.
    for (const auto& [coluna, lista] : listas)
        v.table().setItemDelegateForColumn(v.indexOfColumn(QString::fromLatin1(coluna)),
                                           new ListaEspecies(v.table(), *lista));
    db::Query& p = *Q_LoteAbatePreco;
    // Makes the handler for both head counts. pesada is true for the weighed heads and false for
    // the settled ones.
    const auto quantidade = [this](bool pesada) {
        return [this, pesada](db::Field& f) {
            db::Query& q = *Q_LoteAbatePreco;
            // Leaves when the row is not being edited, as happens while rows are loaded, and when
            // another handler is already at work.
            if (!q.isEditing() || recalculando_)
                return;
            // A negative count reaches no weight search; the row's save refuses it.
            if (!f.isNull() && f.asDecimal() < db::Decimal(0))
                recusaValorPreco(pesada ? u"QUANTIDADE" : u"QUANTIDADE_ACERTO");
            recalculando_ = true;
            try {
                AbreCabecasLote(q.field(u"ID_LOTE_ABATE").value());
                // Typing the weighed heads renews the ceiling from the lot's stored count and sets
                // the settled heads to the same number. That assignment would call the other
                // handler, which recalculando_ holds back.
                if (pesada) {
                    quantidade_inicial = Q_TotalLoteAbatePreco->field(u"QUANTIDADE_TOTAL").asFloat();
                    q.field(u"QUANTIDADE_ACERTO").setValue(f.value());
                }
                AtualizaPesoLiquido();
                if (!pesada)
                    calculaTotalLinha();
            } catch (...) {
                // The flag must be cleared on failure too; left on, it would silence the
                // recalculation of the rows for as long as the form is open.
                recalculando_ = false;
                throw;
            }
            recalculando_ = false;
        };
    };
    p.fieldOptions(u"QUANTIDADE").onChange = quantidade(true);
    p.fieldOptions(u"QUANTIDADE_ACERTO").onChange = quantidade(false);
    const auto peso = [this](db::Field&) {
        if (!Q_LoteAbatePreco->isEditing() || recalculando_)
            return;
        recalculando_ = true;
        try {
            db::Query& q = *Q_LoteAbatePreco;
            // A new weight or discount sets the settled heads back to the weighed ones: a row with
            // 20 weighed and 18 settled goes back to 20. This comes before the weight calculation,
            // which for dead weight depends on the settled heads.
            q.field(u"QUANTIDADE_ACERTO").setValue(q.field(u"QUANTIDADE").value());
            AtualizaPesoLiquido();
            calculaTotalLinha();
        } catch (...) {
            recalculando_ = false;
            throw;
        }
        recalculando_ = false;
    };
    p.fieldOptions(u"PESO").onChange = peso;
    p.fieldOptions(u"DESCONTO EFETUADO").onChange = peso;
    // The price does not influence the net weight, so only total and Funrural are worked out
    // again.
    p.fieldOptions(u"VALOR_UNITARIO").onChange = [this](db::Field&) {
        if (!Q_LoteAbatePreco->isEditing() || recalculando_)
            return;
        recalculando_ = true;
        try {
            calculaTotalLinha();
        } catch (...) {
            recalculando_ = false;
            throw;
        }
        recalculando_ = false;
    };
}

// F3 in the price grid runs the lookup of the focused column.
void TLotesPrecos::ligaPesquisasPreco() {
    // The shortcut reacts while the grid or one of its children has the focus. As a child of the
    // grid it moves along when the grid changes tabs.
    auto* f3 =
        new QShortcut(QKeySequence(Qt::Key_F3), cxGrid1, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    ui::on(f3, &QShortcut::activated, this, [this] {
        const ui::CxGridColumn* c = cxGrid1DBBandedTableView1->focusedItem();
        if (!c)
            return;
        if (c->fieldName == QLatin1String("CLASSIFICACAO"))
            cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick();
        else if (c->fieldName == QLatin1String("TIPIFICACAO"))
            cxGrid1DBBandedTableView1TIPIFICACAOPropertiesButtonClick();
        else if (c->fieldName == QLatin1String("DESCRICAO"))
            cxGrid1DBBandedTableView1DESCRICAOPropertiesButtonClick();
    });
}

// The chosen code, or null; only a live-weight order's rows are looked up.
db::Value TLotesPrecos::pesquisaPreco(const QString& sql) {
    // The test comes before the dialog opens, so for a dead-weight order F3 does nothing visible.
    if (d_.MainTable->field(u"Peso Morto").asInteger() != 0 || !Q_LoteAbatePreco->isOpen() ||
        Q_LoteAbatePreco->isEmpty())
        return {};
    const db::Value valor = d_.Pesquisa(pedidoLista(sql));
    // The row enters edit state after a choice was made; closing the list without one leaves the
    // row untouched.
    if (!valor.isNull() && !Q_LoteAbatePreco->isEditing())
        Q_LoteAbatePreco->edit();
    return valor;
}

// A new classification can bring another species with it, so the species key and its description
// are replaced too.
void TLotesPrecos::cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick() {
    db::Query& p = *Q_LoteAbatePreco;
    // The text is put together before pesquisaPreco can check that there is a row, hence the test
    // here; the 0 it then uses is never searched, since the lookup returns first.
    const db::Value codigo =
        pesquisaPreco(QStringLiteral("SELECT id_classificacao_pesagem \"Código\", descricao \"Descrição\""
                                     " FROM vorta_pec.classificacao_pesagem WHERE id_especie_gado = %1"
                                     " AND codigo_empresa = %2")
                          .arg(p.isOpen() && !p.isEmpty() ? p.field(u"ID_ESPECIE_GADO").asInteger() : 0)
                          .arg(d_.MainTable->field(u"Empresa").asInteger()));
    if (codigo.isNull())
        return;
    const QString tabela = QStringLiteral("VORTA_PEC.CLASSIFICACAO_PESAGEM");
    const QString chave = QStringLiteral("ID_CLASSIFICACAO_PESAGEM");
    // The key is what gets stored. The descriptions are set by hand because the rows are not read
    // again after a choice, and the grid would go on showing the old text. The species has no
    // place in the update either; at the next read the select derives it from the classification.
    p.field(u"ID_CLASSIFICACAO_PESAGEM").setValue(codigo);
    p.field(u"CLASSIFICACAO")
        .setValue(BuscaValor(tabela, QStringLiteral("DESCRICAO"), chave, QString(), codigo));
    const db::Value especie = BuscaValor(tabela, QStringLiteral("ID_ESPECIE_GADO"), chave, QString(), codigo);
    p.field(u"ID_ESPECIE_GADO").setValue(especie);
    p.field(u"ESPECIE PESAGEM")
        .setValue(BuscaValor(QStringLiteral("VORTA_PEC.ESPECIE_GADO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_ESPECIE_GADO"), QString(), especie));
}

void TLotesPrecos::cxGrid1DBBandedTableView1TIPIFICACAOPropertiesButtonClick() {
    const db::Value codigo = pesquisaPreco(QStringLiteral(
        "SELECT id_tipificacao_gado \"Código\", descricao \"Descrição\" FROM vorta_pec.tipificacao_gado"));
    if (codigo.isNull())
        return;
    db::Query& p = *Q_LoteAbatePreco;
    const QString tabela = QStringLiteral("VORTA_PEC.TIPIFICACAO_GADO");
    const QString chave = QStringLiteral("ID_TIPIFICACAO_GADO");
    p.field(u"ID_TIPIFICACAO_GADO").setValue(codigo);
    // Cut to three characters as the select does with substr, so the cell looks the same before
    // and after a reload.
    p.field(u"TIPIFICACAO")
        .setText(BuscaValor(tabela, QStringLiteral("DESCRICAO"), chave, QString(), codigo).asText().left(3));
    // Set before the weight is worked out: AtualizaPesoLiquido falls back to this discount when
    // the row has none of its own.
    p.field(u"DESCONTO").setValue(BuscaValor(tabela, QStringLiteral("DESCONTO"), chave, QString(), codigo));
    AtualizaPesoLiquido();
}

void TLotesPrecos::cxGrid1DBBandedTableView1DESCRICAOPropertiesButtonClick() {
    const db::Value codigo = pesquisaPreco(QStringLiteral(
        "SELECT id_qualidade_carcaca \"Código\", descricao \"Descrição\" FROM vorta_pec.qualidade_carcaca"));
    if (codigo.isNull())
        return;
    db::Query& p = *Q_LoteAbatePreco;
    p.field(u"ID_QUALIDADE_CARCACA").setValue(codigo);
    p.field(u"DESCRICAO")
        .setValue(BuscaValor(QStringLiteral("VORTA_PEC.QUALIDADE_CARCACA"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_QUALIDADE_CARCACA"), QString(), codigo));
}

// Turns a field name into the caption the user sees. Spaces are removed to get the column's name,
// so "DESCONTO EFETUADO" finds the column ending in DESCONTOEFETUADO. A field without a column is
// named by its field name.
QString TLotesPrecos::rotuloPreco(const char16_t* campo) const {
    const ui::CxGridBandedTableView& v = *cxGrid1DBBandedTableView1;
    const QString nome = QString::fromUtf16(campo);
    const int coluna =
        v.indexOfColumn(QStringLiteral("cxGrid1DBBandedTableView1") + QString(nome).remove(QLatin1Char(' ')));
    return coluna < 0 ? nome : v.captionOf(coluna);
}

// Refuses a value: moves the focus to its column and shows the message, which texto may word
// differently from the default about negative values. Callers carry on as if the value were good
// after this call, so it has to leave by an exception.
void TLotesPrecos::recusaValorPreco(const char16_t* campo,
                                    const std::function<QString(const QString&)>& texto) {
    ui::CxGridBandedTableView& v = *cxGrid1DBBandedTableView1;
    const QString nome = QString::fromUtf16(campo);
    const int coluna =
        v.indexOfColumn(QStringLiteral("cxGrid1DBBandedTableView1") + QString(nome).remove(QLatin1Char(' ')));
    // Both head counts carry the caption "Qtde"; the addition tells the user which one is meant.
    const bool acerto = nome == QLatin1String("QUANTIDADE_ACERTO");
    const QString rotulo = rotuloPreco(campo);
    if (coluna >= 0)
        v.setFocusedColumn(coluna);
    // Also called from the change handlers, outside a post, so the flag is set here and not just
    // in the beforePost handler.
    precoRecusado_ = Q_LoteAbatePreco->isEditing();
    const QString nomeado = acerto ? rotulo + QStringLiteral(" (Acerto)") : rotulo;
    ui::recusa(texto ? texto(nomeado) : framework::textoNaoNegativo(nomeado), ui::MsgType::Warning, {},
               cxGrid1);
}

// The numbered steps run in a fixed order: refusals that need no query on the prices first, then
// the derived figures, then the checks that depend on them, and the one write to another table at
// the very end. An exception at any point stops the post.
void TLotesPrecos::Q_LoteAbatePrecoBeforePost() {
    db::Query& p = *Q_LoteAbatePreco;
    // 1.
    if (temLoteLiberado()) {
        ui::messageDlg(
            QStringLiteral("Atenção! Não é possivel alterar as informações pois o lote ja foi liberado "
                           "para o Faturamento. Por favor, verifique."),
            ui::MsgType::Error, ui::Ok);
        // For a released lot the typed values are thrown away, unlike the refusals below, which
        // keep the row in edit so the value can be corrected. Abort ends the post without a second
        // message.
        p.cancel();
        throw db::Abort();
    }
    // The discount is a share of the weight: beyond 100 % the net weight,
    // the total and the Funrural would go negative, so it is named first.
    if (const db::Field& desconto = p.field(u"DESCONTO EFETUADO");
        !desconto.isNull() &&
        (desconto.asDecimal() < db::Decimal(0) || desconto.asDecimal() > db::Decimal(100)))
        recusaValorPreco(u"DESCONTO EFETUADO", framework::textoPercentual);
    // Counts, weights and prices are never below zero.
    const auto negativo = [&p](const char16_t* campo) {
        // An empty field passes; the check is about the sign alone.
        const db::Field& f = p.field(campo);
        return !f.isNull() && f.asDecimal() < db::Decimal(0);
    };
    for (const char16_t* campo :
         {u"QUANTIDADE", u"QUANTIDADE_ACERTO", u"PESO", u"DESCONTO_PESO", u"VALOR_UNITARIO"})
        if (negativo(campo))
            recusaValorPreco(campo);
    // A weight discount beyond the row's weight would leave a negative net weight.
    if (const db::Field& descontoPeso = p.field(u"DESCONTO_PESO"), &peso = p.field(u"PESO");
        !descontoPeso.isNull() && !peso.isNull() && descontoPeso.asDecimal() > peso.asDecimal())
        recusaValorPreco(u"DESCONTO_PESO", [this](const QString& rotulo) {
            return framework::textoNaoMaiorQue(rotulo, rotuloPreco(u"PESO"));
        });
    // The Funrural follows from those: named after them.
    if (negativo(u"VALOR_DESCONTO_FUNRURAL"))
        recusaValorPreco(u"VALOR_DESCONTO_FUNRURAL");
    const bool pesoMorto = d_.MainTable->field(u"Peso Morto").asInteger() == 1;
    // 2. A live-weight order's live-weight row needs its yield; its carcass
    // rows have none and keep their net weight.
    if (!pesoMorto && p.field(u"TIPO_PESO").asText() == QLatin1String("Vivo")) {
        // The yield enters the net weight formula, so without it there would be no weight to save.
        if (p.field(u"PERCENTUAL_APROVEITAMENTO").isNull()) {
            ui::recusa(QStringLiteral("Informe o rendimento (aproveitamento) da linha de Peso Vivo antes de "
                                      "gravar."));
        }
        // Replaces the figure shown while typing, which AtualizaPesoLiquido takes at a yield of
        // 100, by the one with the row's own yield and the kg discount in a single step. It runs
        // before the total, which is built on it.
        atribui(p.field(u"PESO_LIQUIDO"),
                lotepreco::PesoLiquidoVivo(p.field(u"PESO").asDecimal(),
                                           p.field(u"DESCONTO EFETUADO").asDecimal(),
                                           p.field(u"PERCENTUAL_APROVEITAMENTO").asDecimal(),
                                           p.field(u"DESCONTO_PESO").asDecimal()));
    }
    // 3.
    atribui(p.field(u"TOTAL"), lotepreco::TotalLinha(p.field(u"PESO_LIQUIDO").asDecimal(),
                                                     p.field(u"VALOR_UNITARIO").asDecimal(), compraArroba()));
    // 4.
    AbreCabecasLote(p.field(u"ID_LOTE_ABATE").value());
    // 5.
    if (!p.modified() || d_.Calendario.ParametroCompra(u"VALIDAR_COTA_OC") == 2)
        return;
    // Step 5.2 only notes that the items need marking. The update waits until the later checks
    // have passed, so a refusal there leaves the order's items as they were.
    bool marcaItens = false;
    // 5.1
    db::Field& nota = p.field(u"ID_ESPECIE_GADO_NOTA");
    db::Field& pauta = p.field(u"ESPECIE_PAUTA");
    // Empty and 0 count as the same, so a list that turns null into 0 does not start a price
    // lookup.
    const bool notaMudou = inteiro(nota.value()) != inteiro(nota.oldValue());
    const bool pautaMudou = inteiro(pauta.value()) != inteiro(pauta.oldValue());
    if (notaMudou || pautaMudou) {
        // The note species leads and the other one stands in when it is missing: a note of 0 and a
        // pauta of 7 search for 7.
        const std::int64_t especie =
            inteiro(nota.value()) != 0 ? inteiro(nota.value()) : inteiro(pauta.value());
        Q_ValorNegociado->close();
        Q_ValorNegociado->param(u"id_ordem_compra_gado")
            .setValue(d_.MainTable->field(u"Número Ordem Compra").value());
        Q_ValorNegociado->param(u"id_especie_gado").setInteger(especie);
        Q_ValorNegociado->open();
        // If the order has no item of that species, the prices in the row stay as they are.
        if (!Q_ValorNegociado->isEmpty()) {
            const db::Decimal negociado = Q_ValorNegociado->field(u"valor_arroba").asDecimal();
            p.field(u"VALOR_UNITARIO_ORIGINAL").setDecimal(negociado);
            const QString tipo = p.field(u"TIPO_BONUS").asText();
            // An empty bonus type is treated as a percentage, in line with the select, where
            // everything but 'V' is one.
            p.field(u"UNITARIO_CALCULADO")
                .setDecimal(lotepreco::UnitarioCalculado(negociado, p.field(u"DESCONTO").asDecimal(),
                                                         tipo.isEmpty() ? 'P' : tipo.at(0).toLatin1(),
                                                         p.field(u"VALOR_BONUS").asDecimal()));
            // Fills the adjusted price when the note species changed and no price is there yet; a
            // price already entered is kept.
            if (notaMudou && p.field(u"VALOR_UNITARIO").asDecimal().isZero())
                p.field(u"VALOR_UNITARIO").setDecimal(p.field(u"UNITARIO_CALCULADO").asDecimal());
        }
    }
    // 5.2
    if (d_.Calendario.ParametroCompra(u"VALIDAR_COTA_OC") == 1 &&
        (d_.Calendario.ParametroCompra(u"UTILIZA_LIBERACAO_PRECO") == 1 ||
         parametroCompraTexto(u"VALIDAR_COTA_METODO") == QLatin1String("F")) &&
        p.field(u"UNITARIO_CALCULADO").asDecimal() < p.field(u"VALOR_UNITARIO").asDecimal()) {
        // Reached when the adjusted price is above the calculated one: 195.00 against 190.00 needs
        // a release, 190.00 against 190.00 does not. The search is by the price row, so a release
        // for another row of the lot does not count here.
        Q_LoteAbatePrecoLiberado->close();
        Q_LoteAbatePrecoLiberado->param(u"id_lote_abate_preco")
            .setValue(p.field(u"ID_LOTE_ABATE_PRECO").value());
        Q_LoteAbatePrecoLiberado->open();
        marcaItens = Q_LoteAbatePrecoLiberado->isEmpty();
    }
    // 5.3
    const double cabecas_acerto = p.field(u"QUANTIDADE_ACERTO").asFloat();
    // Replaces the row's stored heads by the typed ones in the lot's sum. With 100 settled in the
    // lot, 30 of them from this row, typing 35 gives 100 - 30 + 35 = 105, which a ceiling of 100
    // refuses; typing 28 gives 98 and passes.
    const double cabecas =
        Q_TotalLoteAbatePreco->field(u"QUANTIDADE").asFloat() - quantidade_anterior + cabecas_acerto;
    if (cabecas > quantidade_inicial) {
        ui::messageDlg(QStringLiteral("Quantidade maior que a permitida! "), ui::MsgType::Warning, ui::Ok);
        cxGrid1->setFocus();
        cxGrid1DBBandedTableView1->setFocusedColumn(cxGrid1DBBandedTableView1->indexOfColumn(
            QStringLiteral("cxGrid1DBBandedTableView1QUANTIDADE_ACERTO")));
        // The row stays in edit with the focus on the settled heads, so the count can be corrected
        // right away.
        throw db::Abort();
    }
    // 5.4
    if (pesoMorto && d_.parametro(u"UTILIZA_MOTIVO_RECLASSIFICACAO") == 1 &&
        p.field(u"VALOR_UNITARIO").value() != p.field(u"VALOR_UNITARIO").oldValue()) {
        // The comparison is with the price the row was read with, so a price filled in by step 5.1
        // asks for a reason just like a typed one.
        const std::int64_t id = p.field(u"ID_LOTE_ABATE_PRECO").asInteger();
        // PedeJustificativa, when set, takes the place of the dialog.
        const bool justificado = PedeJustificativa ? PedeJustificativa(id) : PedeJustificativaPreco(&d_, id);
        if (!justificado) {
            ui::recusa(
                QStringLiteral("Para alterar o Valor unitário, é necessário informar a Justificativa! "),
                ui::MsgType::Error);
        }
    }
    // Every check passed: the items wait for the price release together
    // with the row, in the same unit of work.
    if (marcaItens) {
        db::Database& base = Q_AtualizaItem->database();
        // A transaction is opened only if none is running. transacaoPreco_ records that it was
        // opened here, so Q_LoteAbatePrecoAfterPost knows whether the commit is its job or that of
        // whoever opened the outer one.
        if (!base.inTransaction()) {
            base.startTransaction();
            transacaoPreco_ = true;
        }
        Q_AtualizaItem->param(u"situacao").setText(QStringLiteral("A"));
        Q_AtualizaItem->param(u"id_ordem_compra_gado")
            .setValue(d_.MainTable->field(u"Número Ordem Compra").value());
        try {
            Q_AtualizaItem->exec();
        } catch (...) {
            // Rolls back its own transaction and leaves a foreign one to its owner. The flag is
            // cleared so that the next save does not commit something it did not start.
            if (transacaoPreco_ && base.inTransaction())
                base.rollback();
            transacaoPreco_ = false;
            throw;
        }
    }
}

// The row is stored at once; when its save marked the items, both are
// committed together, or neither.
void TLotesPrecos::Q_LoteAbatePrecoAfterPost() {
    db::Database& base = Q_LoteAbatePreco->database();
    // The flag is copied and cleared first, so a failure further down cannot leave it set for the
    // next row.
    const bool transacao = transacaoPreco_;
    transacaoPreco_ = false;
    try {
        // Sends the recorded change through Upd_LoteAbatePreco. Inside the transaction from the
        // checks, the row and the marked items become visible to others at the same moment.
        db::applyNow(*Q_LoteAbatePreco);
        if (transacao)
            base.commit();
    } catch (...) {
        // A failed write also undoes the marking of the items. The change stays recorded in the
        // query, since commitUpdates is not reached.
        if (transacao && base.inTransaction())
            base.rollback();
        throw;
    }
    // Comes after the commit: from here on the query takes the posted values as the stored ones.
    Q_LoteAbatePreco->commitUpdates();
    // The lot's totals are built from the prices, so they are read again once the new price is
    // stored.
    aba_.totais().AbreTotaisLote();
}
