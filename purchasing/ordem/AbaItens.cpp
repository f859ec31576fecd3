// The order detail form's items: the item list and its rules, the price
// situation against the quota or the origination price table, the order's
// totals and taxes, the assessor's commission, the discount-table links and
// the negotiated prices of the order.
#include "AbaItens.h"
#include "Montagem.h"

#include "purchasing/U_OrdemCompraDetalhe.h"

#include "AbaFormaPagamento.h"
#include "framework/ValorCampo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateParts.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/ListBox.h"
#include "purchasing/ConsultaOrdemCompra.h"
#include "purchasing/TabelaDescontoOrdem.h"
#include "purchasing/U_OrdemCompraItens.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "purchasing/U_SituacaoOrdemCompra.h"
#include "purchasing/ordem/AbaCabecalho.h"
#include "purchasing/ordem/AbaFinanceiro.h"
#include "purchasing/ordem/AbaLotes.h"
#include "purchasing/ordem/AbaTabelaDesconto.h"
#include "purchasing/ordem/Montagem.h"
#include "runtime/U_VORTA.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

namespace {

using ordem::Programa;

using ordem::consulta;

using ui::recusa;

// The price text that the quota refusals quote. Both the item's save (ClassificaPreco) and the
// invoicing check (ValidaCotaLiberacaoFaturamento) use it, so a change of pattern changes the
// messages of both.
QString formataCota(const db::Decimal& valor) {
    return db::formatNumber(QStringLiteral("###,###0.00"), valor);
}

// Turns a quota situation code into the text of the grid. Anything other than O and L, an empty
// code included, reads as awaiting release. The price table's codes PO, DM and AM are not known
// here; their texts come from situacaoTabela.
QString descricaoSituacao(const QString& codigo) {
    if (codigo == QLatin1String("O"))
        return QStringLiteral("Ok");
    if (codigo == QLatin1String("L"))
        return QStringLiteral("Liberado");
    return QStringLiteral("Ag. Liberação");
}

// The price against a value and its margin: ties go to the lower situation.
std::pair<QString, QString> situacaoTabela(const db::Decimal& preco, const db::Decimal& valor,
                                           const db::Decimal& margem) {
    // With a value of 300 and a margin of 10, a price of 300 gives PO, 310 gives DM and 310.01
    // gives AM. The margin is an amount added to the value, not a percentage.
    if (preco <= valor)
        return {QStringLiteral("PO"), QStringLiteral("Preço Ok")};
    if (preco <= valor + margem)
        return {QStringLiteral("DM"), QStringLiteral("Preço Dentro da Margem")};
    return {QStringLiteral("AM"), QStringLiteral("Preço Acima da Margem")};
}

// The quota of a day, company, species and state: the item row of the day's
// latest quota (Q_ValorCota).
std::unique_ptr<db::Query> cotaDoDia(const db::Value& dia, const db::Value& empresa, const db::Value& especie,
                                     const QString& uf) {
    // The species and the state are tested inside the subquery too, so a later quota of the day
    // that lacks them does not hide an earlier one that has them. If quota 10 lists species 1 and
    // 2 and quota 11 lists only species 1, species 2 is still priced by quota 10. Both dates are
    // cut to the day, so the time typed on the order does not matter.
    auto cota = consulta(
        {QStringLiteral("SELECT i.preco_avista, i.preco_aprazo FROM vorta_pec.item_cota_compra_gado i"),
         QStringLiteral(" WHERE i.id_cota_compra_gado = (SELECT max(c.id_cota_compra_gado)"),
         QStringLiteral("         FROM vorta_pec.cota_compra_gado c"),
         QStringLiteral("         JOIN vorta_pec.item_cota_compra_gado x"
                        " ON x.id_cota_compra_gado = c.id_cota_compra_gado"),
         QStringLiteral(
             "        WHERE date_trunc('day', c.data) = date_trunc('day', CAST(:data AS timestamp))"),
         QStringLiteral("          AND c.codigo_empresa = :empresa AND x.id_especie_gado = :especie"
                        " AND x.uf = :uf)"),
         QStringLiteral("   AND i.id_especie_gado = :especie AND i.uf = :uf")});
    cota->setObjectName(QStringLiteral("Q_ValorCota"));
    cota->param(u"data").setValue(dia);
    cota->param(u"empresa").setValue(empresa);
    cota->param(u"especie").setValue(especie);
    cota->param(u"uf").setText(uf);
    cota->open();
    // The query is handed over open and may be empty; the callers must test isEmpty before they
    // read a price, as no quota is an ordinary outcome with its own rule.
    return cota;
}

// The releases of a quota (Q_LiberacaoCota), the one in force first: the
// order's releases for the species, payment form and due date, and those of
// one lot price (none when it is not given).
std::unique_ptr<db::Query> liberacaoCota(const db::Value& empresa, const db::Value& ordem,
                                         const db::Value& especie, const QString& forma,
                                         const db::Value& vencimento, const db::Value& loteAbatePreco) {
    // Two sources are joined into one list: releases given to the order, and releases given to one
    // lot price, which carry the form 'V'. The first part of the union names the columns. Sorting
    // by id descending puts the highest id first, and the callers read just that row. A null lot
    // price matches nothing in the second part, and the cast gives that null parameter a type.
    auto q = consulta(
        {QStringLiteral("SELECT * FROM (SELECT l.id_liberacao_cota id, l.valor_arroba_liberado valor,"
                        " l.forma_pagamento"),
         QStringLiteral("   FROM vorta_pec.liberacao_cota l"),
         QStringLiteral("  WHERE l.codigo_empresa = :empresa AND l.id_ordem_compra_gado = :ordem"),
         QStringLiteral("    AND l.id_especie_gado = :especie AND l.forma_pagamento = :forma"),
         QStringLiteral(
             "    AND date_trunc('day', l.data_vencimento) = date_trunc('day', CAST(:data AS timestamp))"),
         QStringLiteral(" UNION ALL"),
         QStringLiteral(" SELECT p.id_lote_abate_preco_liberado, p.preco_liberado, 'V'"),
         QStringLiteral("   FROM vorta_pec.lote_abate_preco_liberado p"),
         QStringLiteral("  WHERE p.id_lote_abate_preco = CAST(:id_lote_abate_preco AS numeric)) r"),
         QStringLiteral(" ORDER BY id DESC")});
    q->setObjectName(QStringLiteral("Q_LiberacaoCota"));
    q->param(u"empresa").setValue(empresa);
    q->param(u"ordem").setValue(ordem);
    q->param(u"especie").setValue(especie);
    q->param(u"forma").setText(forma);
    q->param(u"data").setValue(vencimento);
    q->param(u"id_lote_abate_preco").setValue(loteAbatePreco);
    q->open();
    return q;
}

} // namespace

// --- the pages ---------------------------------------------------------------------------

TAbaItens::TAbaItens(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    // The two queries and their data sources must exist before monta, which ties the grids to
    // them. Their statements are set only afterwards, in ligaItens. The detail form is the Qt
    // parent of this object, so the reference d_ stays valid for as long as the object lives as
    // its child.
    setObjectName(QStringLiteral("abaItens"));
    Q_Item_Ordem_Compra_Gado = new db::Query(this);
    Q_Item_Ordem_Compra_Gado->setObjectName(QStringLiteral("Q_Item_Ordem_Compra_Gado"));
    DS_Item_Ordem_Compra_Gado = new db::DataSource(Q_Item_Ordem_Compra_Gado, this);
    QNegociacaoEspecie = new db::Query(this);
    QNegociacaoEspecie->setObjectName(QStringLiteral("QNegociacaoEspecie"));
    DS_NegociacaoEspecie = new db::DataSource(QNegociacaoEspecie, this);
    monta();
    // Must follow monta: the wiring dereferences the grids, the buttons and DBEdit5 that monta has
    // just made.
    ligaItens();
}

// Builds the widgets of the two pages and lays them out, without statements or events, which
// ligaItens adds. Labels and fields made later are given their place through acolhe, by object
// name, so those names must match the ones set where the widgets are created.
void TAbaItens::monta() {
    using namespace ordem;
    // "Preços Negociados"
    {
        QWidget* pn = d_.TabSheetPrecosNegociados;
        pnlPrecoNegociadoDiasPrazo = nome(new ui::Panel(pn), "pnlPrecoNegociadoDiasPrazo");
        // The term is a field of the order itself, not of the negotiated rows in the grid below,
        // so it is bound to the order's data source.
        DBEdit5 = liga(estreito(nome(new ui::DBEdit(pnlPrecoNegociadoDiasPrazo), "DBEdit5"), 60),
                       d_.Calendario.Registro.DS_MainTable, "DIAS_PRAZO_NEGOCIADO");
        emLinha(pnlPrecoNegociadoDiasPrazo,
                {rotulo(pnlPrecoNegociadoDiasPrazo, "lblPrazoPagamento", QStringLiteral("Prazo Pagamento")),
                 DBEdit5, rotulo(pnlPrecoNegociadoDiasPrazo, "lblDias", QStringLiteral("dias"))});
        ui::captionFields(QStringLiteral("Prazo Pagamento"), {DBEdit5});
        cxGridPrecoNegociado = nome(new ui::CxGrid(pn), "cxGridPrecoNegociado");
        cxGridDBTableView1 = cxGridPrecoNegociado->createTableView(QStringLiteral("cxGridDBTableView1"));
        cxGridDBTableView1->setDataSource(DS_NegociacaoEspecie);
        // The view as a whole accepts typing; what may really be typed is decided column by column
        // through the editable flag.
        cxGridDBTableView1->setReadOnly(false);
        // A first set of columns. ligaPrecosNegociados calls setColumns on the same view later in
        // the constructor, with six columns and one of them editable, so a change to the grid's
        // columns belongs there.
        cxGridDBTableView1->setColumns({{.name = QStringLiteral("cxGridDBTableView1Descricao"),
                                         .fieldName = QStringLiteral("DESCRICAO"),
                                         .caption = QStringLiteral("Espécie"),
                                         .width = 200,
                                         .editable = false},
                                        {.name = QStringLiteral("cxGridDBTableView1ValorNegociado"),
                                         .fieldName = QStringLiteral("VALOR_NEGOCIADO"),
                                         .caption = QStringLiteral("Valor Negociado"),
                                         .width = larguraComTitulo(QStringLiteral("Valor Negociado"), 120)}});
        cxButtonAlteraPrecoNegociado =
            botao(pn, "cxButtonAlteraPrecoNegociado", QStringLiteral("Alterar Preço"),
                  QStringLiteral("Alterar Preço Negociado"));
        auto* precos = new QGridLayout(pn);
        precos->setContentsMargins(8, 6, 8, 6);
        auto* topo = linha({pnlPrecoNegociadoDiasPrazo});
        topo->addSpacing(24);
        auto* tabela = new QVBoxLayout;
        tabela->setSpacing(0);
        topo->insertLayout(2, tabela, 1);
        precos->addLayout(topo, 0, 0);
        precos->addWidget(cxGridPrecoNegociado, 1, 0);
        precos->addLayout(colunaDeBotoes({cxButtonAlteraPrecoNegociado}), 1, 1);
        precos->setColumnStretch(0, 1);
        precos->setRowStretch(1, 1);
        // The price table and its validity the items add over the grid.
        acolhe(pn, QStringLiteral("lblTabelaPreco"), [tabela](QWidget* l) { tabela->insertWidget(0, l); });
        // Both labels are created by ligaPrecosNegociadosPagina after this method has ended, which
        // is why their placing is passed as a function. The name goes to the top of the small
        // column and the validity is added at its end.
        acolhe(pn, QStringLiteral("lblVigencia"), [tabela](QWidget* l) { tabela->addWidget(l); });
    }

    // "&Itens": the grid and its buttons, to which the items add the commission.
    QWidget* itens = d_.tabItens;
    DBGrid13 = nome(new ui::DBGrid(itens), "DBGrid13");
    DBGrid13->setDataSource(DS_Item_Ordem_Compra_Gado);
    // Items are not typed in the grid. They change through the three buttons and the item dialog,
    // so that an edit passes the button's conditions before it reaches the checks of the save.
    DBGrid13->setReadOnly(true);
    SpeedButton6 = botao(itens, "SpeedButton6", QStringLiteral("Incluir"), QStringLiteral("Inclui Item"));
    SpeedButton11 = botao(itens, "SpeedButton11", QStringLiteral("Alterar"), QStringLiteral("Altera Item"));
    SpeedButton13 = botao(itens, "SpeedButton13", QStringLiteral("Excluir"), QStringLiteral("Exclui Item"));
    QVBoxLayout* coluna = colunaDeBotoes({SpeedButton6, SpeedButton11, SpeedButton13});
    QGridLayout* grade = gradeEBotoes(itens, DBGrid13, coluna);
    // Under the grid, what the items add up to on the order.
    db::DataSource* ordem = d_.Calendario.Registro.DS_MainTable;
    // Both texts show fields of the order's row, not sums over the grid. They change when
    // CalculaTotais writes CABECA and "Valor Total" there.
    DBTextCabecas = valor(itens, "DBTextCabecas", ordem, "CABECA", 60);
    DBTextValorTotal = valor(itens, "DBTextValorTotal", ordem, "Valor Total");
    grade->addLayout(
        linha({rotulo(itens, "lblCabecas", QStringLiteral("Cabeças:")), DBTextCabecas,
               rotulo(itens, "lblValorTotal", QStringLiteral("Valor Total:")), DBTextValorTotal}),
        1, 0);
    // Index 3 counts on the three buttons holding places 0 to 2; a further button in the column
    // would shift the commission's label. The label and its field are made by criaValorComissao,
    // which runs after monta.
    acolhe(itens, QStringLiteral("lb_Comissao"), [coluna](QWidget* w) { coluna->insertWidget(3, w); });
    acolhe(itens, QStringLiteral("DBE_Comissao"),
           [coluna](QWidget* w) { coluna->insertWidget(coluna->count() - 1, w); });
}

// --- statements and events -------------------------------------------------------------

void TAbaItens::ligaItens() {
    // The order matters in one place: ligaPrecosNegociados creates QPrecoOriginacao, and
    // ligaPrecosNegociadosPagina then sets an event on it, so the second cannot come first.
    ligaConsultaItens();
    ligaGradeItens();
    ligaPrecosNegociados();
    // The field sits on this tab but its rule on leaving belongs to the header tab. cabecalho() is
    // asked for when the event fires, not while this constructor runs.
    DBEdit5->onExit = [this] { d_.cabecalho().DBEdit5Exit(); };
    ligaPrecosNegociadosPagina();
    criaValorComissao();
}

// The order's items, written through their own statements; a new item
// starts with its keys, its creator and "Ok".
void TAbaItens::ligaConsultaItens() {
    // Sets the item query's statement, its three write statements and its events. The quoted
    // aliases such as "Código" and "Média de Peso" are the field names used by the grid, the
    // checks and the write parameters alike, so renaming one means renaming it everywhere.
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    // The left joins keep an item in the list even when its species or breed is not found. A null
    // situation reads as 'O'. descricao_situacao is worked out here and is in no write statement,
    // so what ClassificaPreco sets in it only serves the row on screen until the next reading.
    i.sql().setLines(
        {Programa, QStringLiteral("SELECT i.id_item_ordem_compra_gado, i.id_ordem_compra_gado,"),
         QStringLiteral("       i.id_especie_gado \"Código\", e.descricao \"Espécie do Gado\","),
         QStringLiteral("       i.quantidade \"Quantidade\", i.peso_medio \"Média de Peso\","),
         QStringLiteral("       i.valor_arroba \"Valor Arroba\", i.valor_pauta \"Valor Pauta\","),
         QStringLiteral("       i.forma_pagamento, i.id_raca, r.codigo_raca, r.descricao descricao_raca,"),
         QStringLiteral("       coalesce(i.situacao, 'O') situacao,"),
         QStringLiteral("       CASE coalesce(i.situacao, 'O') WHEN 'O' THEN 'Ok' WHEN 'L' THEN 'Liberado'"),
         QStringLiteral("            WHEN 'A' THEN 'Ag. Liberação' WHEN 'PO' THEN 'Preço Ok'"),
         QStringLiteral("            WHEN 'DM' THEN 'Preço Dentro da Margem'"),
         QStringLiteral("            WHEN 'AM' THEN 'Preço Acima da Margem' END descricao_situacao,"),
         QStringLiteral("       i.justificativa, i.usuario_criacao, i.data_criacao, i.aliquota_comissao,"),
         QStringLiteral("       i.observacao"), QStringLiteral("  FROM vorta_pec.item_ordem_compra_gado i"),
         QStringLiteral("  LEFT JOIN vorta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado"),
         QStringLiteral("  LEFT JOIN vorta_pec.raca r ON r.id_raca = i.id_raca"),
         QStringLiteral(" WHERE i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"),
         QStringLiteral(" ORDER BY i.id_item_ordem_compra_gado")});
    Upd_Item_Ordem_Compra = new db::UpdateSql(this);
    Upd_Item_Ordem_Compra->setObjectName(QStringLiteral("Upd_Item_Ordem_Compra"));
    db::checkRowChanges(*Upd_Item_Ordem_Compra);
    // The parameters take their values from the fields of the same name. The table stores ID_RACA
    // and not the breed code the user types, so PreencheRaca must have filled ID_RACA before the
    // row is written.
    Upd_Item_Ordem_Compra->insertSql()
        << Programa << QStringLiteral("INSERT INTO vorta_pec.item_ordem_compra_gado")
        << QStringLiteral(
               "  (ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA, ID_ITEM_ORDEM_COMPRA_GADO,")
        << QStringLiteral(
               "   ID_ORDEM_COMPRA_GADO, OBSERVACAO, FORMA_PAGAMENTO, VALOR_PAUTA, ID_RACA, SITUACAO,")
        << QStringLiteral("   ALIQUOTA_COMISSAO, JUSTIFICATIVA, USUARIO_CRIACAO, DATA_CRIACAO)")
        << QStringLiteral("VALUES (:\"Código\", :\"Quantidade\", :\"Média de Peso\", :\"Valor Arroba\",")
        << QStringLiteral(
               "   :ID_ITEM_ORDEM_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO, :OBSERVACAO, :FORMA_PAGAMENTO,")
        << QStringLiteral("   :\"Valor Pauta\", :ID_RACA, :SITUACAO, :ALIQUOTA_COMISSAO, :JUSTIFICATIVA,")
        << QStringLiteral("   :USUARIO_CRIACAO, :DATA_CRIACAO)");
    // The order's number, the creator and the creation date are left out on purpose of the
    // statement: a change of the item keeps them as they were inserted. The row is found by the
    // key's OLD_ value.
    Upd_Item_Ordem_Compra->modifySql()
        << Programa << QStringLiteral("UPDATE vorta_pec.item_ordem_compra_gado")
        << QStringLiteral("   SET ID_ESPECIE_GADO = :\"Código\", QUANTIDADE = :\"Quantidade\",")
        << QStringLiteral("       PESO_MEDIO = :\"Média de Peso\", VALOR_ARROBA = :\"Valor Arroba\",")
        << QStringLiteral("       OBSERVACAO = :OBSERVACAO, FORMA_PAGAMENTO = :FORMA_PAGAMENTO,")
        << QStringLiteral("       VALOR_PAUTA = :\"Valor Pauta\", ID_RACA = :ID_RACA, SITUACAO = :SITUACAO,")
        << QStringLiteral("       ALIQUOTA_COMISSAO = :ALIQUOTA_COMISSAO, JUSTIFICATIVA = :JUSTIFICATIVA")
        << QStringLiteral(" WHERE ID_ITEM_ORDEM_COMPRA_GADO = :OLD_ID_ITEM_ORDEM_COMPRA_GADO");
    Upd_Item_Ordem_Compra->deleteSql()
        << Programa << QStringLiteral("DELETE FROM vorta_pec.item_ordem_compra_gado")
        << QStringLiteral(" WHERE ID_ITEM_ORDEM_COMPRA_GADO = :OLD_ID_ITEM_ORDEM_COMPRA_GADO");
    // With cached updates a post stays in the query until applyUpdates runs the statements of the
    // update object and commitUpdates settles them. Code that posts an item must go on to do both,
    // as AtualizaComissaoItens does.
    i.setCachedUpdates(true);
    i.setUpdateObject(Upd_Item_Ordem_Compra);
    i.afterOpen = [](db::Query& q) {
        for (const char16_t* c : {u"Média de Peso", u"Valor Arroba"})
            q.fieldOptions(c).displayFormat = QStringLiteral("##,###,##0.0000");
        for (const char16_t* c : {u"Valor Pauta", u"ALIQUOTA_COMISSAO"})
            q.fieldOptions(c).displayFormat = QStringLiteral("##,###,##0.00");
    };
    // The key is drawn as soon as the row is inserted, not when it is written.
    // RecusaEspecieRepetida compares the other items with "<> :item", and a null key there would
    // match no row and let a repeated species through. An insert that is given up leaves a gap in
    // the sequence.
    i.afterInsert = [this](db::Query& q) {
        q.field(u"ID_ITEM_ORDEM_COMPRA_GADO")
            .setInteger(ProximoSequencial(QStringLiteral("VORTA_PEC.SQ_ITEM_ORDEM_COMPRA_GADO")));
        q.field(u"ID_ORDEM_COMPRA_GADO")
            .setValue(d_.Calendario.Registro.MainTable->field(u"Número Ordem Compra").value());
        q.field(u"FORMA_PAGAMENTO").setText(QStringLiteral("VI"));
        q.field(u"USUARIO_CRIACAO").setText(UsuarioAtual());
        q.field(u"DATA_CRIACAO").setDateTime(DataHoraServidor());
        // This 'O' is what remains on the item when VALIDAR_COTA_OC is neither 1 nor 2, since
        // ClassificaPreco then leaves the code alone.
        q.field(u"SITUACAO").setText(QStringLiteral("O"));
    };
    // An exception from these checks stops the post, so the row stays in editing with what the
    // user typed.
    i.beforePost = [this](db::Query&) { Q_Item_Ordem_Compra_GadoBeforePost(); };
    // CalculaTotais sums the rows of the table, so a row still held in the cache is not yet in the
    // sum. The button handlers therefore take the totals again once the dialog has ended.
    i.afterPost = [this](db::Query&) { CalculaTotais(); };
    i.afterDelete = [this](db::Query&) { CalculaTotais(); };
    // Runs while the item is still in the table, which RemoveTabelaDescontoEspecie allows for by
    // leaving this item's id out of its search.
    i.beforeDelete = [this](db::Query&) { Q_Item_Ordem_Compra_GadoBeforeDelete(); };
}

// Sets the columns, the red rows and the buttons of the item grid. The commission rate must remain
// the eighth column: AtualizaComissaoItens shows or hides it by index 7, so a column put in front
// of it would be hidden in its place.
void TAbaItens::ligaGradeItens() {
    // Items awaiting a release are drawn in red.
    DBGrid13->setColumns({{.fieldName = QStringLiteral("Código"), .width = 50},
                          {.fieldName = QStringLiteral("Espécie do Gado"), .width = 160},
                          {.fieldName = QStringLiteral("Quantidade"), .width = 90},
                          {.fieldName = QStringLiteral("Média de Peso"), .width = 110},
                          {.fieldName = QStringLiteral("Valor Arroba"), .width = 100},
                          {.fieldName = QStringLiteral("Valor Pauta"), .width = 90},
                          {.fieldName = QStringLiteral("DESCRICAO_SITUACAO"),
                           .caption = QStringLiteral("Situação"),
                           .width = 150},
                          {.fieldName = QStringLiteral("ALIQUOTA_COMISSAO"),
                           .caption = QStringLiteral("Comissão (%)"),
                           .width = 90}});
    // Called for each cell and role the grid draws. The value is read by row number, so the
    // query's current record does not move while painting. An empty result leaves the cell's usual
    // look, as for the other roles or while the query is closed.
    DBGrid13->dataModel().cellStyle = [this](int row, int, int role) -> QVariant {
        if (role != Qt::ForegroundRole || !Q_Item_Ordem_Compra_Gado->isOpen())
            return {};
        const db::Field* s = Q_Item_Ordem_Compra_Gado->findField(u"SITUACAO");
        if (s && Q_Item_Ordem_Compra_Gado->valueAt(row, s->index()).asText() == QLatin1String("A"))
            return QColor(Qt::red);
        return {};
    };
    SpeedButton6->setHint(QStringLiteral("Inclui Item na Ordem de Compra"));
    SpeedButton11->setHint(QStringLiteral("Altera Item da Ordem de Compra"));
    SpeedButton13->setHint(QStringLiteral("Exclui Item da Ordem de Compra"));
    SpeedButton6->onClick = [this] { SpeedButton6Click(); };
    SpeedButton11->onClick = [this] { SpeedButton11Click(); };
    SpeedButton13->onClick = [this] { SpeedButton13Click(); };
}

// The negotiated prices of the order and their grid.
void TAbaItens::ligaPrecosNegociados() {
    // Holds the one price table the order points to, for its name, validity and the flag that
    // shows the payment term. concat skips nulls, so a table without a final date still gets a
    // validity text, which then ends after "à". A null flag counts as 0.
    QPrecoOriginacao = new db::Query(this);
    QPrecoOriginacao->setObjectName(QStringLiteral("QPrecoOriginacao"));
    QPrecoOriginacao->sql().setLines(
        {Programa,
         QStringLiteral("SELECT id_preco_originacao, descricao, coalesce(utiliza_preco_dias_prazo, 0)"
                        " utiliza_preco_dias_prazo,"),
         QStringLiteral("       concat(to_char(vigencia_inicial, 'DD/MM/YYYY'), ' à ',"
                        " to_char(vigencia_final, 'DD/MM/YYYY')) vigencia"),
         QStringLiteral(
             "  FROM vorta_pec.preco_originacao WHERE id_preco_originacao = :id_preco_originacao")});
    DS_PrecoOriginacao = new db::DataSource(QPrecoOriginacao, this);
    // The rows pair each price table item taken into the order with its price there (VALOR_TABELA)
    // and the price agreed (VALOR_NEGOCIADO). The margin is read from the price table's item, not
    // from the order's row.
    db::Query& n = *QNegociacaoEspecie;
    n.sql().setLines(
        {Programa,
         QStringLiteral("SELECT oc.id_preco_originacao_item_oc, oc.id_preco_originacao_item,"
                        " oc.id_ordem_compra_gado,"),
         QStringLiteral("       pi.id_especie_gado, e.descricao, pi.unidade_compra, oc.valor_tabela,"),
         QStringLiteral("       pi.valor_margem_negociacao, oc.valor_negociado"),
         QStringLiteral("  FROM vorta_pec.preco_originacao_item_oc oc"),
         QStringLiteral("  JOIN vorta_pec.preco_originacao_item pi"
                        " ON pi.id_preco_originacao_item = oc.id_preco_originacao_item"),
         QStringLiteral("  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = pi.id_especie_gado"),
         QStringLiteral(" WHERE oc.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"),
         QStringLiteral(" ORDER BY pi.id_especie_gado")});
    UpdNegociacaoEspecie = new db::UpdateSql(this);
    // Only the negotiated value can be written. There is no insert or delete statement, so this
    // grid can change rows that exist but neither add nor remove one.
    UpdNegociacaoEspecie->modifySql() << Programa
                                      << QStringLiteral("UPDATE vorta_pec.preco_originacao_item_oc"
                                                        "   SET VALOR_NEGOCIADO = :VALOR_NEGOCIADO")
                                      << QStringLiteral(" WHERE ID_PRECO_ORIGINACAO_ITEM_OC ="
                                                        " :OLD_ID_PRECO_ORIGINACAO_ITEM_OC");
    n.setCachedUpdates(true);
    n.setUpdateObject(UpdNegociacaoEspecie);
    n.afterOpen = [](db::Query& q) {
        for (const char16_t* c : {u"VALOR_TABELA", u"VALOR_NEGOCIADO", u"VALOR_MARGEM_NEGOCIACAO"})
            q.fieldOptions(c).displayFormat = QStringLiteral("##,###,##0.00");
    };
    // The refusal must come before the post, as afterPost writes the row to the database at once
    // and there would be nothing left to cancel.
    n.beforePost = [this](db::Query&) { QNegociacaoEspecieBeforePost(); };
    // Accepted values are written at once.
    n.afterPost = [](db::Query& q) { ordemcompra::gravaJa(q); };
    // Makes a column closed to typing by default; VALOR_NEGOCIADO is opened on its own below.
    // Titles go through fromUtf8 because of their accents, while the field names are plain ASCII.
    const auto coluna = [](const char* campo, const char* titulo, int largura) {
        return ui::CxGridColumn{.name = QStringLiteral("cxGridDBTableView1") + QString::fromLatin1(campo),
                                .fieldName = QString::fromLatin1(campo),
                                .caption = QString::fromUtf8(titulo),
                                .width = largura,
                                .editable = false};
    };
    ui::CxGridColumn negociado = coluna("VALOR_NEGOCIADO", "Negociado", 100);
    negociado.editable = true;
    cxGridDBTableView1->setColumns(
        {coluna("ID_ESPECIE_GADO", "Espécie", 60), coluna("DESCRICAO", "Descrição", 200),
         coluna("UNIDADE_COMPRA", "Unidade", 60), coluna("VALOR_TABELA", "Tabela", 90),
         coluna("VALOR_MARGEM_NEGOCIACAO", "Tolerância", 90), negociado});
    // Uses the same bound as situacaoTabela does for AM. With a table price of 300 and a tolerance
    // of 10, a negotiated 310 stays black and 310.01 turns the row red. The colour warns and does
    // not refuse the value.
    cxGridDBTableView1->table().dataModel().cellStyle = [this](int row, int, int role) -> QVariant {
        if (role != Qt::ForegroundRole || !QNegociacaoEspecie->isOpen())
            return {};
        db::Query& q = *QNegociacaoEspecie;
        const auto valor = [&](const char16_t* c) { return q.valueAt(row, q.field(c).index()).asDecimal(); };
        return valor(u"VALOR_NEGOCIADO") > valor(u"VALOR_TABELA") + valor(u"VALOR_MARGEM_NEGOCIACAO")
                   ? QColor(Qt::red)
                   : QColor(Qt::black);
    };
    cxButtonAlteraPrecoNegociado->setHint(QStringLiteral("Altera Preço Negociado"));
    cxButtonAlteraPrecoNegociado->onClick = [this] { cxButtonAlteraPrecoNegociadoClick(); };
}

// The price table's name and validity over the page, and the page opening it.
void TAbaItens::ligaPrecosNegociadosPagina() {
    // Both labels start with their bare captions, which they also return to when the order has no
    // price table. The geometry is their position before the page's layout takes them over by
    // name.
    auto* tabela = new ui::Label(QStringLiteral("Tabela de Preço"), d_.TabSheetPrecosNegociados);
    tabela->setObjectName(QStringLiteral("lblTabelaPreco"));
    tabela->setGeometry(330, 4, 380, 16);
    auto* vigencia = new ui::Label(QStringLiteral("Vigência"), d_.TabSheetPrecosNegociados);
    vigencia->setObjectName(QStringLiteral("lblVigencia"));
    vigencia->setGeometry(330, 20, 380, 16);
    // Runs at each opening of QPrecoOriginacao, so the labels follow whatever AbrePrecosNegociados
    // has just read, including when ClassificaPreco calls it during an item's save.
    QPrecoOriginacao->afterOpen = [tabela, vigencia](db::Query& q) {
        tabela->setText(
            q.isEmpty() ? QStringLiteral("Tabela de Preço")
                        : QStringLiteral("Tabela de Preço: %1 - %2")
                              .arg(q.field(u"ID_PRECO_ORIGINACAO").asText(), q.field(u"DESCRICAO").asText()));
        vigencia->setText(q.isEmpty() ? QStringLiteral("Vigência")
                                      : QStringLiteral("Vigência: ") + q.field(u"VIGENCIA").asText());
    };
    // The negotiated prices are read again at each visit to their page, so the page shows the
    // order's current price table. The purchase limits are applied on a change to any page of the
    // control, not just this one.
    ui::on(d_.pageControlItens, &QTabWidget::currentChanged, this, [this] {
        if (d_.pageControlItens->currentWidget() == d_.TabSheetPrecosNegociados)
            AbrePrecosNegociados();
        d_.formaPagamento().AplicaLimitesCompra();
    });
}

// The commission's value, shown when the assessor's commission is typed.
void TAbaItens::criaValorComissao() {
    // The pair is created hidden and only DigitaValorComissao shows it, once digita_comissao is
    // known for the order. The field edits VALOR_COMISSAO of the order, not of an item.
    lb_Comissao = new ui::Label(QStringLiteral("Valor Comissão"), d_.tabItens);
    lb_Comissao->setObjectName(QStringLiteral("lb_Comissao"));
    lb_Comissao->setGeometry(836, 100, 100, 16);
    DBE_Comissao = new ui::DBEdit(d_.tabItens);
    DBE_Comissao->setObjectName(QStringLiteral("DBE_Comissao"));
    DBE_Comissao->setGeometry(836, 118, 100, 24);
    DBE_Comissao->setDataSource(d_.Calendario.Registro.DS_MainTable);
    DBE_Comissao->setDataField(QStringLiteral("VALOR_COMISSAO"));
    ui::captionFields(lb_Comissao->text(), {DBE_Comissao});
    lb_Comissao->hide();
    DBE_Comissao->hide();
}

// Sets label and field together from the form's digita_comissao. It must run before
// HabilitaValorComissao has an effect, as that method leaves a hidden field alone.
void TAbaItens::DigitaValorComissao() {
    lb_Comissao->setVisible(d_.digita_comissao);
    DBE_Comissao->setVisible(d_.digita_comissao);
}

void TAbaItens::HabilitaValorComissao(bool habilita) {
    // isHidden tells whether the field itself was hidden, and stays false when merely another tab
    // is in front. isVisible would be false there, and the field would keep its old state.
    if (DBE_Comissao->isHidden())
        return;
    DBE_Comissao->setEnabled(habilita);
    // The colour is taken from the form's palette, so a locked field looks like the surface around
    // it and an open one like any other input, in whatever theme is active.
    ui::setColor(DBE_Comissao, d_.palette().color(habilita ? QPalette::Base : QPalette::Button));
}

// --- commission --------------------------------------------------------------------------

void TAbaItens::ComissaoEspecie(const QString& assessor, TComissaoEspecie& comissao) {
    // Both flags are cleared first, so a blank code, an unknown assessor or one without a
    // commission type all end as "no commission by species". Callers must look at utiliza before
    // they use idEspecieComissao, which means something only with utiliza at 1.
    comissao.utiliza = 0;
    comissao.permite_alterar_aliquota = 0;
    if (assessor.trimmed().isEmpty())
        return;
    comissao.idEspecieComissao = 0;
    // utiliza is 1 only when the commission type has metodo_calculo 'P' together with
    // tipo_valor_percentual 'E'. The code is compared as text, so a typed code that is no number
    // finds nothing instead of failing in the database.
    auto q = consulta(
        {QStringLiteral("SELECT t.id_tipo_comissao,"),
         QStringLiteral("       CASE WHEN t.metodo_calculo = 'P' AND t.tipo_valor_percentual = 'E' THEN 1"
                        " ELSE 0 END utiliza,"),
         QStringLiteral("       coalesce(t.alterar_aliquota_negociacao, 0) alterar_aliquota_negociacao"),
         QStringLiteral("  FROM vorta_ven.entidade e"),
         QStringLiteral("  JOIN vorta_pec.assessor_pecuario a ON a.id_entidade = e.id_entidade"),
         QStringLiteral("  JOIN vorta_pec.tipo_comissao t ON t.id_tipo_comissao = a.id_tipo_comissao"),
         QStringLiteral(" WHERE CAST(e.codigo_entidade AS varchar) = :codigo")});
    q->param(u"codigo").setText(assessor.trimmed());
    q->open();
    if (q->isEmpty())
        return;
    comissao.idEspecieComissao = q->field(u"id_tipo_comissao").asInteger();
    comissao.utiliza = static_cast<int>(q->field(u"utiliza").asInteger());
    comissao.permite_alterar_aliquota =
        static_cast<int>(q->field(u"alterar_aliquota_negociacao").asInteger());
}

// Finds the rate of one species within a commission type. A missing rate throws, with the type's
// number in the message, instead of counting as 0: an item would otherwise be saved with no
// commission and nobody told.
db::Decimal TAbaItens::aliquotaComissaoEspecie(std::int64_t tipo, std::int64_t especie) {
    auto q = consulta({QStringLiteral("SELECT aliquota_comissao FROM vorta_pec.tipo_comissao_especie"),
                       QStringLiteral(" WHERE id_tipo_comissao = :tipo AND id_especie_gado = :especie")});
    q->param(u"tipo").setInteger(tipo);
    q->param(u"especie").setInteger(especie);
    q->open();
    if (q->isEmpty())
        throw std::runtime_error(
            QStringLiteral(
                "Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as Espécies "
                "informadas nos itens no Tipo de Comissão [%1]")
                .arg(tipo)
                .toStdString());
    return q->field(u"aliquota_comissao").asDecimal();
}

// Brings the items' rates in line with the order's assessor. The commission fields and the column
// are always refreshed; the rates themselves are rewritten only when the order may be changed and
// the assessor differs from the one handled last.
void TAbaItens::AtualizaComissaoItens() {
    DigitaValorComissao();
    db::Query& o = *d_.Calendario.Registro.MainTable;
    TComissaoEspecie comissao;
    ComissaoEspecie(o.field(u"Código Assessor").asText(), comissao);
    // The column is copied, changed and set back by its index. The count is tested first because
    // index 7 exists only once ligaGradeItens has set its eight columns.
    if (DBGrid13->columnCount() > 7) {
        ui::GridColumn c = DBGrid13->column(7);
        c.visible = comissao.utiliza == 1;
        DBGrid13->setColumn(7, c);
    }
    // A closed order counts as being modified when ID_MODIFICA_OC is above zero. A null there is
    // no modification.
    const bool modificando = o.field(u"Situação").asText() == SituacaoFechada &&
                             o.field(u"ID_MODIFICA_OC").asDecimal() > db::Decimal(0);
    // The rewrite goes on in two cases: the order is under modification, or items may be added and
    // VALIDAR_ESPECIE_NEGOCIADA_OC is 0. With that parameter set, an order that is not under
    // modification keeps its rates.
    if (!modificando && (!d_.habilitaBotaoInclui() || d_.parametro(u"VALIDAR_ESPECIE_NEGOCIADA_OC") != 0))
        return;
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    // The same assessor as last time changes nothing, so repeated calls do not overwrite rates
    // that were altered on single items since.
    if (o.field(u"Código Assessor").asInteger() == d_.vAssessorAnterior || !i.isOpen() || i.isEmpty())
        return;
    d_.vAssessorAnterior = o.field(u"Código Assessor").asInteger();
    // Each post runs the full list of item checks and then CalculaTotais, so a refusal on one item
    // ends the loop there. The rate is set before the post, so PreencheAliquotaComissao finds it
    // filled and leaves it.
    for (i.first(); !i.eof(); i.next()) {
        i.edit();
        if (comissao.utiliza == 1)
            i.field(u"ALIQUOTA_COMISSAO")
                .setDecimal(
                    aliquotaComissaoEspecie(comissao.idEspecieComissao, i.field(u"Código").asInteger()));
        else
            i.field(u"ALIQUOTA_COMISSAO").setInteger(0);
        i.post();
        i.applyUpdates();
        i.commitUpdates();
    }
}

// The tariffs of the items follow the order's state, written at once.
void TAbaItens::AtualizaPautaItens() {
    // Writes each item's tariff with a direct UPDATE instead of through the item query, so neither
    // the item checks nor CalculaTotais run for it. AtivaQuery is called at the end because the
    // open query knows nothing of these writes.
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    if (!i.isOpen() || i.isEmpty())
        return;
    db::Query& o = *d_.Calendario.Registro.MainTable;
    for (i.first(); !i.eof(); i.next()) {
        auto pauta = consulta({QStringLiteral("SELECT DISTINCT p.valor FROM vorta_pec.pauta_compra_gado p"),
                               QStringLiteral("  JOIN vorta_mat.estado e ON e.uf = p.uf"),
                               QStringLiteral(" WHERE p.uf = :UF AND p.id_especie_gado = :ID_ESPECIE_GADO")});
        pauta->param(u"UF").setText(o.field(u"UF").asText());
        pauta->param(u"ID_ESPECIE_GADO").setValue(i.field(u"Código").value());
        pauta->open();
        auto grava = consulta({QStringLiteral("UPDATE vorta_pec.item_ordem_compra_gado"),
                               QStringLiteral("   SET valor_pauta = :valor"),
                               QStringLiteral(" WHERE id_item_ordem_compra_gado = :id")});
        // A species without a tariff in the order's state gets 0 here, so the tariff of the former
        // state does not remain. PreenchePauta differs: it leaves the field as it was when it
        // finds none.
        grava->param(u"valor").setDecimal(pauta->isEmpty() ? db::Decimal(0)
                                                           : pauta->field(u"valor").asDecimal());
        grava->param(u"id").setValue(i.field(u"ID_ITEM_ORDEM_COMPRA_GADO").value());
        grava->exec();
    }
    d_.AtivaQuery();
}

// Reads the switch of the company in use. The company chosen in the calendar counts if that
// callback is set, otherwise the current one. A company without a parameter row gives false, as
// does a null.
bool TAbaItens::AgruparPorIdade() {
    auto q =
        consulta({QStringLiteral("SELECT acerto_por_idade_animal FROM vorta_pec.parametro_ordem_compra_gado"),
                  QStringLiteral(" WHERE codigo_empresa = :empresa")});
    q->param(u"empresa")
        .setInteger(d_.Calendario.EmpresaSelecionada ? d_.Calendario.EmpresaSelecionada()
                                                     : EmpresaAtual().asInteger());
    q->open();
    return !q->isEmpty() && q->field(u"acerto_por_idade_animal").asInteger() == 1;
}

// --- discount links -----------------------------------------------------------------------

void TAbaItens::InsereTabelaDescontoEspecie(const db::Value& ordem, const db::Value& especie,
                                            const db::Value& empresa) {
    // Links the order to the company's discount tables for a species; a table belongs to a species
    // through its weighing classification. NOT EXISTS leaves out tables already linked, so calling
    // this twice adds nothing and keeps the percentages of existing links. A new link receives the
    // table's percentage as it stands now.
    auto q =
        consulta({QStringLiteral(
                      "SELECT t.id_tabela_desconto, t.percentual_desconto FROM vorta_pec.tabela_desconto t"),
                  QStringLiteral("  JOIN vorta_pec.classificacao_pesagem c"
                                 " ON c.id_classificacao_pesagem = t.id_classificacao_pesagem"),
                  QStringLiteral(" WHERE t.codigo_empresa = :empresa AND c.id_especie_gado = :especie"),
                  QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM vorta_pec.ordem_compra_tabela_desconto o"),
                  QStringLiteral("                    WHERE o.id_tabela_desconto = t.id_tabela_desconto"),
                  QStringLiteral("                      AND o.id_ordem_compra_gado = :ordem)"),
                  QStringLiteral(" ORDER BY t.id_tabela_desconto")});
    q->param(u"empresa").setValue(empresa);
    q->param(u"especie").setValue(especie);
    q->param(u"ordem").setValue(ordem);
    q->open();
    // The transaction is handled on the connection the query itself uses. commit is called only
    // inside an open transaction, so the method also works where statements commit by themselves.
    db::Database& base = q->database();
    for (q->first(); !q->eof(); q->next()) {
        auto insere = tabeladesconto::Vinculo(ordem, q->field(u"id_tabela_desconto").value(),
                                              q->field(u"percentual_desconto").value());
        insere->exec();
        // Each link commits on its own, whatever the item's save does next.
        if (base.inTransaction())
            base.commit();
    }
    d_.tabelaDesconto().AbreTabelaDesconto();
}

// Drops the order's links for a species unless another item still needs them. The item being
// changed or deleted is left out by its id, because its row is still in the table with the old
// species at this moment.
void TAbaItens::RemoveTabelaDescontoEspecie(const db::Value& item, const db::Value& ordem,
                                            const db::Value& especie, const db::Value& empresa) {
    auto q = consulta(
        {QStringLiteral("SELECT t.id_tabela_desconto FROM vorta_pec.tabela_desconto t"),
         QStringLiteral("  JOIN vorta_pec.classificacao_pesagem c"
                        " ON c.id_classificacao_pesagem = t.id_classificacao_pesagem"),
         QStringLiteral(
             "  JOIN vorta_pec.ordem_compra_tabela_desconto o"
             " ON o.id_tabela_desconto = t.id_tabela_desconto AND o.id_ordem_compra_gado = :ordem"),
         QStringLiteral(" WHERE t.codigo_empresa = :empresa AND c.id_especie_gado = :especie"),
         QStringLiteral("   AND EXISTS (SELECT 1 FROM vorta_pec.item_ordem_compra_gado i"),
         QStringLiteral(
             "                WHERE i.id_ordem_compra_gado = :ordem AND i.id_especie_gado = :especie"),
         QStringLiteral("                  AND i.id_item_ordem_compra_gado <> :item)")});
    q->param(u"empresa").setValue(empresa);
    q->param(u"especie").setValue(especie);
    q->param(u"ordem").setValue(ordem);
    q->param(u"item").setValue(item);
    q->open();
    // A row here means that links exist and another item has the same species. With items 5 and 6
    // both of species 2, removing 5 finds 6 and the links stay; removing 6 afterwards finds none
    // and they go. If there were no links at all, the DELETE simply matches nothing.
    if (q->isEmpty()) {
        auto remove = consulta(
            {QStringLiteral("DELETE FROM vorta_pec.ordem_compra_tabela_desconto o"),
             QStringLiteral(" WHERE o.id_ordem_compra_gado = :ordem"),
             QStringLiteral("   AND o.id_tabela_desconto IN (SELECT t.id_tabela_desconto"),
             QStringLiteral("         FROM vorta_pec.tabela_desconto t"),
             QStringLiteral("         JOIN vorta_pec.classificacao_pesagem c"
                            " ON c.id_classificacao_pesagem = t.id_classificacao_pesagem"),
             QStringLiteral("        WHERE t.codigo_empresa = :empresa AND c.id_especie_gado = :especie)")});
        remove->param(u"ordem").setValue(ordem);
        remove->param(u"empresa").setValue(empresa);
        remove->param(u"especie").setValue(especie);
        remove->exec();
        db::Database& base = remove->database();
        if (base.inTransaction())
            base.commit();
    }
    // The list is read again whether or not links were removed, so the discount page does not show
    // a stale state.
    d_.tabelaDesconto().AbreTabelaDesconto();
}

// --- saving an item ----------------------------------------------------------------------

// The checks of an item's save, in the order they run; each either refuses
// with its message or writes what it derives into the row.
const TAbaItens::Verificacao TAbaItens::VerificacoesItem[] = {
    &TAbaItens::LeComissaoDoAssessor,
    &TAbaItens::ExigeCamposDoItem,
    &TAbaItens::ExigeRacaEEspecieCadastradas,
    &TAbaItens::RecusaEspecieRepetida,
    &TAbaItens::PreencheRaca,
    &TAbaItens::PreenchePauta,
    &TAbaItens::ClassificaPreco,
    &TAbaItens::VinculaTabelasDesconto,
    &TAbaItens::ExigeJustificativa,
    &TAbaItens::ExigeClassificacaoPesagem,
    &TAbaItens::PreencheAliquotaComissao,
};

// Gathers what the checks need to know about the row before one of them changes it: whether it is
// new, and whether its species differs from the stored one. RecusaEspecieRepetida and
// VinculaTabelasDesconto decide by these two.
TItemEmGravacao TAbaItens::ItemEmGravacao() {
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    TItemEmGravacao g;
    g.novo = i.state() == db::Query::State::Insert;
    // A species code that is no number is refused by the checks; it moves nothing.
    bool numero = false;
    const qlonglong especie = i.field(u"Código").asText().trimmed().toLongLong(&numero);
    // A new row is never marked as changed, since it has no former species; the checks test novo
    // on its own.
    g.especieMudou = !g.novo && numero && i.field(u"Código").oldValue().asInteger() != especie;
    return g;
}

// The order of the list carries meaning. The commission read first serves the last step, the breed
// is checked before its id is looked up, and the discount links, which are committed at once, come
// after the species and price checks. The steps count on recusa not returning, so a refusal ends
// the loop and the post.
void TAbaItens::Q_Item_Ordem_Compra_GadoBeforePost() {
    TItemEmGravacao g = ItemEmGravacao();
    for (Verificacao v : VerificacoesItem)
        (this->*v)(g);
}

// Keeps the assessor's commission type in the record passed along the checks, so
// PreencheAliquotaComissao does not need to query it again.
void TAbaItens::LeComissaoDoAssessor(TItemEmGravacao& g) {
    TComissaoEspecie comissao;
    ComissaoEspecie(d_.Calendario.Registro.MainTable->field(u"Código Assessor").asText(), comissao);
    g.tipoComissao = comissao.idEspecieComissao;
    g.utilizaComissao = comissao.utiliza == 1;
}

// Tests for empty fields first and for numbers afterwards. The first empty field in the list
// decides which message appears: breed, species, quantity, weight, price. A typed 0 is not empty
// and is judged by the numeric rules below.
void TAbaItens::ExigeCamposDoItem(TItemEmGravacao&) {
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    static const std::pair<const char16_t*, const char*> obrigatorios[] = {
        {u"CODIGO_RACA", "ATENÇÃO: Raça não informada! "},
        {u"Código", "ATENÇÃO: Espécie não informada! "},
        {u"Quantidade", "ATENÇÃO: Quantidade não informada! "},
        {u"Média de Peso", "ATENÇÃO: Média de peso não informada! "},
        {u"Valor Arroba", "ATENÇÃO: Valor unitário não informado! "}};
    for (const auto& [campo, texto] : obrigatorios)
        if (i.field(campo).asText().trimmed().isEmpty())
            recusa(QString::fromUtf8(texto));
    // Heads are counted, weight and price are never below zero.
    TF_OrdemCompraItens* dialogo = F_OrdemCompraItens;
    // A quantity of 0 is refused, whereas weight and price may be 0. The dialog pointer is null
    // when the post does not come from an open item dialog, as can happen in
    // AtualizaComissaoItens, so the edit control is passed on only when there is one.
    framework::exigeMaiorQueZero(i.field(u"Quantidade"), QStringLiteral("Quantidade"),
                                 dialogo ? dialogo->DBEdit2 : nullptr);
    framework::exigeNaoNegativo(i.field(u"Média de Peso"), QStringLiteral("Média de Peso"),
                                dialogo ? dialogo->DBEdit3 : nullptr);
    framework::exigeNaoNegativo(i.field(u"Valor Arroba"), QStringLiteral("Valor Unitário"),
                                dialogo ? dialogo->DBEditValorUnitario : nullptr);
}

namespace {

// The statement must name its one parameter :valor. A null value equals nothing in SQL, so it
// counts as not found.
bool existe(const QString& sql, const db::Value& valor) {
    auto q = consulta({sql});
    q->param(u"valor").setValue(valor);
    q->open();
    return !q->isEmpty();
}

// The breed code typed; false when it is no number.
bool codigoRaca(db::Query& i, std::int64_t& raca) {
    // toLongLong leaves 0 in raca when the text is no number, so the returned flag has to be
    // tested before the value is trusted as a code.
    bool numero = false;
    raca = i.field(u"CODIGO_RACA").asText().trimmed().toLongLong(&numero);
    return numero;
}

} // namespace

void TAbaItens::ExigeRacaEEspecieCadastradas(TItemEmGravacao&) {
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    std::int64_t raca = 0;
    // The number test comes first and cuts the lookup short, so a breed code with letters gets the
    // same message as one that is not registered.
    if (!codigoRaca(i, raca) ||
        !existe(QStringLiteral("SELECT 1 FROM vorta_pec.raca WHERE codigo_raca = :valor"), db::Value(raca)))
        recusa(QStringLiteral("Atenção: Raça não cadastrada!"));
    if (!existe(QStringLiteral("SELECT 1 FROM vorta_pec.especie_gado WHERE id_especie_gado = :valor"),
                i.field(u"Código").value()))
        recusa(QStringLiteral("Atenção: Espécie não cadastrada!"));
}

// Refuses a second item of the same species on an order. An edit that keeps its species is not
// tested, so such an item can still be changed whatever the other items are.
void TAbaItens::RecusaEspecieRepetida(TItemEmGravacao& g) {
    if (!g.novo && !g.especieMudou)
        return;
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    // Looks at the stored items of the order and leaves out the row being saved by its id, which
    // is there even for a new item because it is drawn on insert.
    auto q = consulta({QStringLiteral("SELECT count(*) n FROM vorta_pec.item_ordem_compra_gado"),
                       QStringLiteral(" WHERE id_ordem_compra_gado = :ordem AND id_especie_gado = :especie"),
                       QStringLiteral("   AND id_item_ordem_compra_gado <> :item")});
    q->param(u"ordem").setValue(d_.Calendario.Registro.MainTable->field(u"Número Ordem Compra").value());
    q->param(u"especie").setValue(i.field(u"Código").value());
    q->param(u"item").setValue(i.field(u"ID_ITEM_ORDEM_COMPRA_GADO").value());
    q->open();
    if (q->field(u"n").asInteger() > 0)
        recusa(QStringLiteral("Atenção: A espécie informada já foi cadastrada para esta ordem de compra."),
               ui::MsgType::Error);
}

// Turns the breed code the user typed into the id that the table stores. The result of codigoRaca
// can be ignored, as ExigeRacaEEspecieCadastradas has already refused a code that is no number or
// not registered.
void TAbaItens::PreencheRaca(TItemEmGravacao&) {
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    std::int64_t raca = 0;
    codigoRaca(i, raca);
    i.field(u"ID_RACA")
        .setValue(BuscaValor(QStringLiteral("vorta_pec.raca"), QStringLiteral("id_raca"),
                             QStringLiteral("codigo_raca"), QString(), db::Value(raca)));
}

// Copies the tariff of the order's state and the item's species into the item. Where no tariff is
// registered, the value already in the row stays, so one typed by hand is kept.
void TAbaItens::PreenchePauta(TItemEmGravacao&) {
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    auto q = consulta({QStringLiteral("SELECT DISTINCT p.valor FROM vorta_pec.pauta_compra_gado p"),
                       QStringLiteral("  JOIN vorta_mat.estado e ON e.uf = p.uf"),
                       QStringLiteral(" WHERE p.uf = :UF AND p.id_especie_gado = :ID_ESPECIE_GADO")});
    q->param(u"UF").setText(d_.Calendario.Registro.MainTable->field(u"UF").asText());
    q->param(u"ID_ESPECIE_GADO").setValue(i.field(u"Código").value());
    q->open();
    if (!q->isEmpty())
        i.field(u"Valor Pauta").setValue(q->field(u"valor").value());
}

// Judges the item's price by VALIDAR_COTA_OC. With 2 it is compared with the origination price
// table and gets PO, DM or AM. With 1 it is compared with the day's quota and its releases and
// gets O, L or A. With another value the code in the row is kept.
void TAbaItens::ClassificaPreco(TItemEmGravacao&) {
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    db::Query& o = *d_.Calendario.Registro.MainTable;
    const db::Value especie = i.field(u"Código").value();
    const std::int64_t regra = d_.Calendario.ParametroCompra(u"VALIDAR_COTA_OC");
    const db::Decimal preco = i.field(u"Valor Arroba").asDecimal();
    if (regra == 2) {
        std::pair<QString, QString> situacao;
        // With this parameter at 1 the reference is the order's own copy of the table price;
        // otherwise it is the current base price in the price table itself.
        if (d_.Calendario.ParametroCompra(u"informar_preco_tabela_oc") == 1) {
            // The page may not have been opened yet or may show older rows, so the query is opened
            // afresh before the search. The species must be among the order's negotiated rows or
            // the item is refused.
            AbrePrecosNegociados();
            if (!QNegociacaoEspecie->locate(QStringLiteral("id_especie_gado"), {especie}))
                recusa(QStringLiteral("Atenção! Espécie não informada em \"Preços Negociados\""));
            // The price is measured against the table's value plus margin, not against
            // VALOR_NEGOCIADO.
            situacao = situacaoTabela(preco, QNegociacaoEspecie->field(u"VALOR_TABELA").asDecimal(),
                                      QNegociacaoEspecie->field(u"VALOR_MARGEM_NEGOCIACAO").asDecimal());
        } else {
            auto q = consulta(
                {QStringLiteral("SELECT valor_base, valor_margem_negociacao"),
                 QStringLiteral("  FROM vorta_pec.preco_originacao_item"),
                 QStringLiteral(" WHERE id_preco_originacao = :tabela AND id_especie_gado = :especie")});
            q->param(u"tabela").setValue(o.field(u"id_preco_originacao").value());
            q->param(u"especie").setValue(especie);
            q->open();
            if (q->isEmpty()) {
                // Read only to name the table in the message. If the table itself is not found,
                // its description is left blank and the id still appears.
                auto t = consulta({QStringLiteral("SELECT descricao FROM vorta_pec.preco_originacao"),
                                   QStringLiteral(" WHERE id_preco_originacao = :tabela")});
                t->param(u"tabela").setValue(o.field(u"id_preco_originacao").value());
                t->open();
                recusa(QStringLiteral("Atenção! Espécie ") + especie.asText() + QLatin1Char('-') +
                       i.field(u"Espécie do Gado").asText() +
                       QStringLiteral(" não localizada na Tabela de Preço Originação ") +
                       o.field(u"id_preco_originacao").asText() + QStringLiteral(" - ") +
                       (t->isEmpty() ? QString() : t->field(u"descricao").asText()));
            }
            situacao = situacaoTabela(preco, q->field(u"valor_base").asDecimal(),
                                      q->field(u"valor_margem_negociacao").asDecimal());
        }
        // The table situations only inform: even AM, a price above the margin, is saved.
        i.field(u"SITUACAO").setText(situacao.first);
        i.field(u"DESCRICAO_SITUACAO").setText(situacao.second);
    } else {
        if (regra == 1) {
            const bool digitacao = d_.Calendario.ParametroCompra(u"COTA_ABATE_DATA_DIGITACAO") != 0;
            // The parameter chooses which date of the order finds the quota, its entry date or its
            // slaughter date. The same date is then matched with the due date of the releases, and
            // ValidaCotaLiberacaoFaturamento chooses it in the same way.
            const db::Value dataCota = o.field(digitacao ? u"Data" : u"Data Abate").value();
            const QString forma = i.field(u"FORMA_PAGAMENTO").asText();
            auto cota = cotaDoDia(dataCota, o.field(u"Empresa").value(), especie, o.field(u"UF").asText());
            const bool temCota = !cota->isEmpty();
            // Without a quota both prices are 0, which alone would look like a very low limit;
            // temCota keeps that case apart below.
            const db::Decimal qv = temCota ? cota->field(u"preco_avista").asDecimal() : db::Decimal(0);
            const db::Decimal qp = temCota ? cota->field(u"preco_aprazo").asDecimal() : db::Decimal(0);
            // No lot price is given, so only the order's own releases for this species, payment
            // form and date can come back.
            auto liberacao =
                liberacaoCota(o.field(u"Empresa").value(), o.field(u"Número Ordem Compra").value(), especie,
                              forma, dataCota, db::Value());
            // The limits start at the quota, and the newest release replaces the one of its
            // payment form, even if it is lower than the quota. The other form keeps its quota
            // value.
            db::Decimal lv = qv;
            db::Decimal lp = qp;
            if (!liberacao->isEmpty()) {
                if (liberacao->field(u"forma_pagamento").asText() != QLatin1String("VI"))
                    lp = liberacao->field(u"valor").asDecimal();
                else
                    lv = liberacao->field(u"valor").asDecimal();
            }
            const bool vista = forma == QLatin1String("VI");
            const bool prazo = forma == QLatin1String("PR");
            const db::Decimal simples = vista ? qv : qp;
            // Compared with the bare quota, not with the release, so that a price allowed only by
            // a release is marked L. In cash, with a quota of 300 and a release of 310, 300 gives
            // O and 305 gives L. 315 is over both: method G refuses it, and with another method it
            // becomes A.
            QString situacao = preco > simples ? QStringLiteral("L") : QStringLiteral("O");
            d_.Calendario.ParametroCompra(u"CODIGO_EMPRESA"); // opens the parameters
            // Method G refuses the item outright when there is no quota or the price passes the
            // limit. With any other method the item is saved and marked as awaiting release.
            if (d_.Calendario.Q_Parametro_Compra->field(u"VALIDAR_COTA_METODO").asText() ==
                QLatin1String("G")) {
                if (!temCota)
                    recusa(QStringLiteral("Não existe Cota para esta data! "));
                if (vista && preco > lv)
                    recusa(QStringLiteral("Valor ultrapassa a Cota! O Valor à Vista permitido é ") +
                           formataCota(lv));
                if (prazo && preco > lp)
                    recusa(QStringLiteral("Valor ultrapassa a Cota! O Valor à Prazo permitido é ") +
                           formataCota(lp));
            } else if (!temCota || (vista && preco > lv) || (prazo && preco > lp)) {
                situacao = QStringLiteral("A");
            }
            i.field(u"SITUACAO").setText(situacao);
        }
        i.field(u"DESCRICAO_SITUACAO").setText(descricaoSituacao(i.field(u"SITUACAO").asText()));
    }
}

// Keeps the order's discount tables in step with its species, when the company controls discounts.
// A new item adds the links of its species; an edit touches them only if the species changed.
void TAbaItens::VinculaTabelasDesconto(TItemEmGravacao& g) {
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    db::Query& o = *d_.Calendario.Registro.MainTable;
    const db::Value especie = i.field(u"Código").value();
    if (d_.Calendario.ParametroCompra(u"CONTROLE_DESCONTO") == 1) {
        const db::Value empresa = o.field(u"Empresa").value();
        const db::Value ordem = o.field(u"Número Ordem Compra").value();
        if (g.novo) {
            InsereTabelaDescontoEspecie(ordem, especie, empresa);
        } else if (g.especieMudou) {
            // Uses the species' old value, since the row already holds the new one. The old links
            // go first and those of the new species are added afterwards.
            RemoveTabelaDescontoEspecie(i.field(u"ID_ITEM_ORDEM_COMPRA_GADO").value(), ordem,
                                        i.field(u"Código").oldValue(), empresa);
            InsereTabelaDescontoEspecie(ordem, especie, empresa);
        }
    }
}

// A justification is required only if the item dialog is open, shows the field for it, and no
// invoicing release is under way. isVisibleTo asks whether the memo was hidden within the dialog,
// whatever the state of the dialog's own window.
void TAbaItens::ExigeJustificativa(TItemEmGravacao&) {
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    if (F_OrdemCompraItens && !d_.vLiberandoFaturamento &&
        F_OrdemCompraItens->mmJustificativa->isVisibleTo(F_OrdemCompraItens) &&
        i.field(u"JUSTIFICATIVA").asText().trimmed().isEmpty())
        recusa(QStringLiteral("É necessário informar uma Justificativa para a inclusão do item!"));
}

// The species must have a weighing classification in the order's company, since the discount
// tables reach a species only through it. The test applies whether or not the company controls
// discounts.
void TAbaItens::ExigeClassificacaoPesagem(TItemEmGravacao&) {
    auto q = consulta({QStringLiteral("SELECT 1 FROM vorta_pec.classificacao_pesagem"),
                       QStringLiteral(" WHERE id_especie_gado = :especie AND codigo_empresa = :empresa")});
    q->param(u"especie").setValue(Q_Item_Ordem_Compra_Gado->field(u"Código").value());
    q->param(u"empresa").setValue(d_.Calendario.Registro.MainTable->field(u"Empresa").value());
    q->open();
    if (q->isEmpty())
        recusa(QStringLiteral("Atenção! Não existe classificação pesagem para a Espécie Informada!"));
}

// Fills only a null rate. A rate that was typed, or a 0 that was set, is kept.
// aliquotaComissaoEspecie throws if the species has no rate in the assessor's commission type, and
// the item is then not saved.
void TAbaItens::PreencheAliquotaComissao(TItemEmGravacao& g) {
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    if (g.utilizaComissao && i.field(u"ALIQUOTA_COMISSAO").isNull())
        i.field(u"ALIQUOTA_COMISSAO")
            .setDecimal(aliquotaComissaoEspecie(g.tipoComissao, i.field(u"Código").asInteger()));
}

// Releases the discount links of the item's species before the row goes. Another item of the same
// species keeps them, which RemoveTabelaDescontoEspecie works out.
void TAbaItens::Q_Item_Ordem_Compra_GadoBeforeDelete() {
    if (d_.Calendario.ParametroCompra(u"CONTROLE_DESCONTO") != 1)
        return;
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    db::Query& o = *d_.Calendario.Registro.MainTable;
    RemoveTabelaDescontoEspecie(i.field(u"ID_ITEM_ORDEM_COMPRA_GADO").value(),
                                o.field(u"Número Ordem Compra").value(), i.field(u"Código").value(),
                                o.field(u"Empresa").value());
}

// --- totals ------------------------------------------------------------------------------

void TAbaItens::CalculaTotais() {
    // Works out the order's sums in the database and puts them into the order's row, which is left
    // in editing. Nothing is written here; GravaTotaisDaOrdem or the form's own save does that.
    db::Query& o = *d_.Calendario.Registro.MainTable;
    // The value is weight × price × heads: 10 heads of 18 at 300 give 54000. Taxes rest on the
    // tariff, pt.valor first and the item's own as a substitute. A tariff sum of 20000 at 12% ICMS
    // is 2400, and desconto_icms 40 leaves 40% of it, 960; 0 or null leaves it whole. Each group
    // is rounded to two places before the outer sum. The state comes from the property's postal
    // code, not from the order's UF.
    auto q = consulta(
        {QStringLiteral(
             "SELECT sum(valor_total) valor_total, sum(valor_pauta) valor_pauta, sum(cabecas) cabecas,"),
         QStringLiteral("       sum(valor_icms) valor_icms, sum(valor_funrural) valor_funrural"),
         QStringLiteral("  FROM (SELECT sum(i.peso_medio * i.valor_arroba * i.quantidade) valor_total,"),
         QStringLiteral("               sum(i.quantidade * coalesce(pt.valor, coalesce(i.valor_pauta, 0)))"
                        " valor_pauta,"),
         QStringLiteral("               sum(i.quantidade) cabecas,"),
         QStringLiteral("               coalesce(round(sum(i.quantidade * coalesce(pt.valor, "
                        "coalesce(i.valor_pauta, 0)))"),
         QStringLiteral("                 * es.aliquota_icms_gado / 100"),
         QStringLiteral("                 * CASE WHEN coalesce(pt.desconto_icms, 0) = 0 THEN 1"
                        " ELSE pt.desconto_icms / 100 END, 2), 0) valor_icms,"),
         QStringLiteral(
             "               round(sum(i.quantidade * coalesce(pt.valor, coalesce(i.valor_pauta, 0)))"),
         QStringLiteral("                 * pr.aliquota_funrural / 100, 2) valor_funrural"),
         QStringLiteral("          FROM vorta_pec.item_ordem_compra_gado i"),
         QStringLiteral("          LEFT JOIN vorta_pec.ordem_compra_gado c"
                        " ON c.id_ordem_compra_gado = i.id_ordem_compra_gado"),
         QStringLiteral("          LEFT JOIN vorta_pec.propriedade_rural pr"
                        " ON pr.id_propriedade_rural = c.id_propriedade_rural"),
         QStringLiteral("          LEFT JOIN vorta_fin.cep cp ON cp.cep = pr.cep"),
         QStringLiteral("          LEFT JOIN vorta_fin.cidade ci ON ci.id_cidade = cp.codigo_cidade"),
         QStringLiteral("          LEFT JOIN vorta_mat.estado es ON es.uf = ci.uf"),
         QStringLiteral("          LEFT JOIN vorta_pec.pauta_compra_gado pt"
                        " ON pt.uf = es.uf AND pt.id_especie_gado = i.id_especie_gado"),
         QStringLiteral("         WHERE i.id_ordem_compra_gado = :ordem"),
         QStringLiteral("         GROUP BY es.aliquota_icms_gado, pr.aliquota_funrural,"
                        " coalesce(pt.desconto_icms, 0), pt.desconto_icms) g")});
    q->param(u"ordem").setValue(o.field(u"Número Ordem Compra").value());
    q->open();
    // The fields can be set only in editing. The outer sum returns one row even for an order
    // without items, with nulls, so the order's totals then become null rather than keep old
    // figures.
    if (!o.isEditing())
        o.edit();
    // Only the amounts are kept on the order. The rates and the reduction are set to 0, as the
    // amounts come from the rates of the property, the state and the tariff, which can differ
    // between species.
    o.field(u"ALIQUOTA_FUNRURAL").setInteger(0);
    o.field(u"VALOR_FUNRURAL").setValue(q->field(u"valor_funrural").value());
    o.field(u"ALIQUOTA_ICMS").setInteger(0);
    o.field(u"REDUCAO_ICMS").setInteger(0);
    o.field(u"VALOR_ICMS").setValue(q->field(u"valor_icms").value());
    o.field(u"Valor Total").setValue(q->field(u"valor_total").value());
    o.field(u"CABECA").setValue(q->field(u"cabecas").value());
    o.field(u"TOTAL_PAUTA").setValue(q->field(u"valor_pauta").value());
    // Comes last, when the order's row already holds the new total.
    d_.formaPagamento().AtualizaParcelasFormaPagamento();
}

// First half of a pair: the totals are posted and applied, but stay pending in the cache until
// ConfirmaTotaisDaOrdem says how the surrounding write ended. Whoever calls this must call the
// other on success and on failure alike.
void TAbaItens::GravaTotaisDaOrdem() {
    CalculaTotais();
    db::Query& o = *d_.Calendario.Registro.MainTable;
    if (o.isEditing())
        o.post();
    o.applyUpdates();
}

// Second half of the pair: settles the applied totals if the write succeeded, or drops them if it
// failed. The order then returns to editing, the state in which the form continues to work on it.
void TAbaItens::ConfirmaTotaisDaOrdem(bool gravou) {
    db::Query& o = *d_.Calendario.Registro.MainTable;
    if (gravou)
        o.commitUpdates();
    else
        o.cancelUpdates();
    if (!o.isEditing())
        o.edit();
}

// --- the item buttons ----------------------------------------------------------------------

namespace {

// The item dialog lives while one add, change or delete runs.
template <class Operacao> void comDialogo(TF_OrdemCompraDetalhe& detalhe, Operacao operacao) {
    // The checks reach the dialog through the global F_OrdemCompraItens, so it is set before the
    // operation starts. The guard is declared after the dialog and therefore runs before it is
    // destroyed, also on an exception, so the pointer never names a dead dialog.
    std::unique_ptr<TF_OrdemCompraItens> dialogo(new TF_OrdemCompraItens(&detalhe, detalhe));
    F_OrdemCompraItens = dialogo.get();
    const auto solta = qScopeGuard([] { F_OrdemCompraItens = nullptr; });
    operacao(*dialogo);
}

} // namespace

void TAbaItens::SpeedButton6Click() {
    // The conditions stop at the first that fails: the order's situation, then the button, then
    // the closed lots. The button's state is tested here as well, so the handler refuses even when
    // called other than by a click.
    if (!d_.Calendario.VerificaSituacao(true) || !SpeedButton6->isEnabled() ||
        !d_.lotes().validarLoteEncerradoComNegociacaoOC())
        return;
    // An order in editing is saved and put back into editing first, because the item checks and
    // the sums query the database by the order's number. The payment forms are then closed and
    // opened to show what the save left.
    if (d_.MainTable->isEditing()) {
        d_.Grava();
        d_.Altera();
        d_.formaPagamento().Q_Forma_Pagamento->close();
        d_.formaPagamento().Q_Forma_Pagamento->open();
    }
    comDialogo(d_, [this](TF_OrdemCompraItens& d) { d.NovoRegistro(*Q_Item_Ordem_Compra_Gado); });
    d_.financeiro().Ativa_Adiantamento();
    // Taken again after the dialog, when the new item has been written and counts in the sums.
    CalculaTotais();
}

namespace {

// Describes the current item for the audit log. Numbers use their display format, so the log reads
// as the grid does.
QString textoAuditoria(db::Query& i) {
    return QStringLiteral("Espécie: ") + i.field(u"Espécie do Gado").asText() +
           QStringLiteral(" - Quantidade: ") + ui::fieldDisplayText(i.field(u"Quantidade")) +
           QStringLiteral(" - Peso: ") + ui::fieldDisplayText(i.field(u"Média de Peso")) +
           QStringLiteral(" - Valor: ") + ui::fieldDisplayText(i.field(u"Valor Arroba"));
}

} // namespace

// The audit text is taken before the dialog opens, so it holds the item's values before the
// change. It is also logged ahead of the conditions, so an attempt they stop leaves an entry too.
void TAbaItens::SpeedButton11Click() {
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    GravaLogAuditoria(textoAuditoria(i), QStringLiteral("update"), QStringLiteral("F_OrdemCompraItens"));
    if (!SpeedButton11->isEnabled() || !d_.lotes().validarLoteEncerradoComNegociacaoOC() || i.isEmpty())
        return;
    if (d_.MainTable->isEditing()) {
        d_.Grava();
        d_.Altera();
        d_.formaPagamento().Q_Forma_Pagamento->close();
        d_.formaPagamento().Q_Forma_Pagamento->open();
    }
    bool segue = true;
    comDialogo(d_, [&](TF_OrdemCompraItens& d) {
        // A change of the item must pass ValidaAlteracaoNegociado when the add button is disabled
        // or when adding is allowed by the order's rules; the check is skipped only if the button
        // is enabled while habilitaBotaoInclui says no. It runs with the dialog already in place.
        if ((!SpeedButton6->isEnabled() || d_.habilitaBotaoInclui()) && !d_.ValidaAlteracaoNegociado()) {
            segue = false;
            return;
        }
        d.AlteraRegistro(i);
    });
    // The return inside the lambda leaves only the lambda. segue carries the refusal out, so that
    // neither the advances nor the totals are touched.
    if (!segue)
        return;
    d_.financeiro().Ativa_Adiantamento();
    CalculaTotais();
}

void TAbaItens::SpeedButton13Click() {
    db::Query& i = *Q_Item_Ordem_Compra_Gado;
    if (!d_.Calendario.VerificaSituacao(true))
        return;
    GravaLogAuditoria(textoAuditoria(i), QStringLiteral("update"), QStringLiteral("F_OrdemCompraItens"));
    if (!SpeedButton13->isEnabled() || !d_.lotes().validarLoteEncerradoComNegociacaoOC() || i.isEmpty())
        return;
    // The order is saved before the delete for the same reason as in the other two buttons, but
    // the payment forms are not reopened here.
    if (d_.MainTable->isEditing()) {
        d_.Grava();
        d_.Altera();
    }
    comDialogo(d_, [&](TF_OrdemCompraItens& d) {
        // Either way out must settle the order's pending totals. A failure, an abort by the user's
        // answer included, cancels them and passes the exception on; success confirms them.
        try {
            d.ExcluiRegistro(i, true, 0);
        } catch (...) {
            ConfirmaTotaisDaOrdem(false);
            throw;
        }
        ConfirmaTotaisDaOrdem(true);
    });
    d_.financeiro().Ativa_Adiantamento();
    CalculaTotais();
}

// --- the invoicing release's quota check -----------------------------------------------------

void TAbaItens::AtualizaSituacaoItens(const QString& situacao) {
    // Sets one situation on all items of the order with a direct UPDATE, past the item checks. The
    // open item query keeps showing the former codes until it is read again.
    auto q = consulta({QStringLiteral("UPDATE vorta_pec.item_ordem_compra_gado SET situacao = :situacao"),
                       QStringLiteral(" WHERE id_ordem_compra_gado = :id_ordem_compra_gado")});
    q->param(u"situacao").setText(situacao);
    q->param(u"id_ordem_compra_gado")
        .setValue(d_.Calendario.Registro.MainTable->field(u"Número Ordem Compra").value());
    q->exec();
}

// Checks the lots' prices against quota and releases before invoicing. Each refusal marks all the
// order's items A and aborts; if no lot is refused, they all become L. Nothing is checked or
// marked unless UTILIZA_LIBERACAO_PRECO is 1, or VALIDAR_COTA_OC is 1 with method F.
void TAbaItens::ValidaCotaLiberacaoFaturamento() {
    const std::int64_t regra = d_.Calendario.ParametroCompra(u"VALIDAR_COTA_OC");
    d_.Calendario.ParametroCompra(u"CODIGO_EMPRESA"); // opens the parameters
    const bool metodoF =
        d_.Calendario.Q_Parametro_Compra->field(u"VALIDAR_COTA_METODO").asText() == QLatin1String("F");
    if (d_.Calendario.ParametroCompra(u"UTILIZA_LIBERACAO_PRECO") != 1 && !(regra == 1 && metodoF))
        return;
    db::Query& o = *d_.Calendario.Registro.MainTable;
    const db::Value ordem = o.field(u"Número Ordem Compra").value();
    auto formas =
        consulta({QStringLiteral("SELECT count(*) FILTER (WHERE forma_pagamento = 'VI') vista,"),
                  QStringLiteral("       count(*) FILTER (WHERE forma_pagamento = 'PR') prazo"),
                  QStringLiteral(
                      "  FROM vorta_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = :ordem")});
    formas->param(u"ordem").setValue(ordem);
    formas->open();
    const bool vista = formas->field(u"vista").asInteger() > 0;
    // Only the forms 'VI' and 'PR' count. An order with both is judged as a cash order, since
    // vista alone picks the limit from here on.
    if (!vista && formas->field(u"prazo").asInteger() == 0)
        recusa(
            QStringLiteral("É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!"));
    // Never returns: it shows the message, marks the items as awaiting release and throws. The
    // code after each call relies on this, for instance when it reads the quota just after the
    // test for an empty one.
    const auto refusa = [this](const QString& texto) {
        ui::messageDlg(texto, ui::MsgType::Warning, ui::Ok);
        AtualizaSituacaoItens(QStringLiteral("A"));
        throw db::Abort();
    };
    const bool digitacao = d_.Calendario.ParametroCompra(u"COTA_ABATE_DATA_DIGITACAO") != 0;
    const db::Value dataCota = o.field(digitacao ? u"Data" : u"Data Abate").value();
    const std::int64_t empresa =
        d_.Calendario.EmpresaSelecionada ? d_.Calendario.EmpresaSelecionada() : EmpresaAtual().asInteger();
    // The query belongs to the lots tab and is used in place: it is opened if needed, and its
    // current record is left at the end after the loop.
    db::Query& precos = *d_.lotes().Q_LoteAbatePreco;
    if (!precos.isOpen())
        precos.open();
    for (precos.first(); !precos.eof(); precos.next()) {
        const db::Decimal u = precos.field(u"VALOR_UNITARIO").asDecimal();
        const db::Decimal c = precos.field(u"UNITARIO_CALCULADO").asDecimal();
        const db::Decimal original = precos.field(u"VALOR_UNITARIO_ORIGINAL").asDecimal();
        const db::Value especie = precos.field(u"ID_ESPECIE_GADO").value();
        // Both limits stay 0 unless rule 1 reads a quota. A lot priced above its calculated value
        // then always needs a release.
        db::Decimal qv = 0;
        db::Decimal qp = 0;
        if (regra == 1) {
            auto cota = cotaDoDia(dataCota, db::Value(empresa), especie, o.field(u"UF").asText());
            if (cota->isEmpty())
                refusa(QStringLiteral("Não Existe Cota Cadastrada para esta Data!"));
            qv = cota->field(u"preco_avista").asDecimal();
            qp = cota->field(u"preco_aprazo").asDecimal();
            // The negotiated price as first agreed is held against the quota on its own, and no
            // release can lift this refusal. The lot's present price is judged further down.
            if (vista ? original > qv : original > qp)
                refusa(QStringLiteral("O Valor Negociado Ultrapassa o valor da cota ") +
                       formataCota(vista ? qv : qp) + QStringLiteral(" !"));
        }
        // Unlike the item's save, the lot price's id is passed here, so a release for this very
        // lot counts too. The one with the highest id decides.
        auto liberacao = liberacaoCota(db::Value(empresa), ordem, especie,
                                       vista ? QStringLiteral("VI") : QStringLiteral("PR"), dataCota,
                                       precos.field(u"ID_LOTE_ABATE_PRECO").value());
        const bool liberado = !liberacao->isEmpty();
        db::Decimal r = liberado ? liberacao->field(u"valor").asDecimal() : db::Decimal(0);
        const db::Decimal cotaForma = vista ? qv : qp;
        // A lot is questioned only if its price is above the calculated one. With a quota of 300,
        // a price of 308 and a calculated 305, a missing release refuses it; with a calculated 308
        // it passes.
        if (u > cotaForma && c < u && !liberado)
            refusa(QStringLiteral("É Necessário Fazer a Liberação de Preço para este Lote!"));
        // Without a release the quota is the limit. A price above it was refused just before, so
        // the test that follows can refuse only lots that do have a release: with 310 released and
        // 305 calculated, 308 passes and 315 does not.
        if (!liberado && c < u)
            r = cotaForma;
        if (u > r && c < u)
            refusa(
                (vista ? QStringLiteral("Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é ")
                       : QStringLiteral(
                             "Valor ultrapassa a Liberação de Preço! O Valor à Prazo permitido é ")) +
                formataCota(r));
    }
    // Reached only when no lot was refused. All items become L, those that were O included.
    AtualizaSituacaoItens(QStringLiteral("L"));
}

// --- negotiated prices ---------------------------------------------------------------------

void TAbaItens::AbrePrecosNegociados() {
    // Reads the order's price table and its negotiated rows afresh. Parameters are set while the
    // queries are closed so that the opening uses the present order. The grid's current row is
    // lost, so a caller that needs it must remember its key.
    db::Query& o = *d_.Calendario.Registro.MainTable;
    QPrecoOriginacao->close();
    QPrecoOriginacao->param(u"id_preco_originacao").setValue(o.field(u"id_preco_originacao").value());
    QPrecoOriginacao->open();
    // The payment term is shown only for a price table that works with term days. The test for an
    // empty query comes first, so an order without a table simply hides the panel.
    pnlPrecoNegociadoDiasPrazo->setVisible(!QPrecoOriginacao->isEmpty() &&
                                           QPrecoOriginacao->field(u"utiliza_preco_dias_prazo").asInteger() ==
                                               1);
    QNegociacaoEspecie->close();
    QNegociacaoEspecie->param(u"ID_ORDEM_COMPRA_GADO").setValue(o.field(u"Número Ordem Compra").value());
    QNegociacaoEspecie->open();
}

// Negotiated prices are frozen once the order has an item, as ClassificaPreco judges the items by
// these rows and their stored situation would no longer fit.
void TAbaItens::QNegociacaoEspecieBeforePost() {
    auto q = consulta({QStringLiteral("SELECT 1 FROM vorta_pec.item_ordem_compra_gado"),
                       QStringLiteral(" WHERE id_ordem_compra_gado = :ordem")});
    q->param(u"ordem").setValue(QNegociacaoEspecie->field(u"ID_ORDEM_COMPRA_GADO").value());
    q->open();
    if (!q->isEmpty())
        recusa(QStringLiteral("Atenção! Não é possível alterar a negociação existem itens lançados!"));
}

void TAbaItens::cxButtonAlteraPrecoNegociadoClick() {
    // Without the order in editing the button does nothing, so prices cannot be altered on an
    // order that is only being viewed.
    if (!d_.MainTable->isEditing())
        return;
    d_.Grava();
    d_.Altera();
    // The key is remembered before AbrePrecosNegociados reopens the query and puts it on its first
    // row. With an empty list the key stays null and no row is opened for editing.
    const db::Value atual = QNegociacaoEspecie->isEmpty()
                                ? db::Value()
                                : QNegociacaoEspecie->field(u"id_preco_originacao_item_oc").value();
    AbrePrecosNegociados();
    // Editing starts only if the same row is found again after the reading, so the user never
    // types over a different species.
    if (!atual.isNull() && QNegociacaoEspecie->locate(QStringLiteral("id_preco_originacao_item_oc"), {atual}))
        QNegociacaoEspecie->edit();
}
