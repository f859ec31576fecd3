/*
 * Builds the window for one price table: a header bound to the data source it is given, an
 * editable grid of items, and two PDF layouts. The constructor runs the building steps in order,
 * since later ones use widgets that earlier ones create. Items are read by Q_ItemPreco and written
 * through the statements of UpdateSQLItemPreco, while closing, reopening and ending a table go
 * through procedure calls. Both PDF layouts draw on QRelatorio and differ in whether they print
 * the base price or the five band prices. No query is opened or run during construction.
 */
#include "C_PrecoOriginacaoDetalhe.h"

#include "RelatorioOriginacao.h"
#include "framework/Posicionamento.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBSpinEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

using framework::label;
using framework::place;

// The queries are created here, before the body runs, because the grid columns and the reports
// take pointers to them. prazos_ starts with null pointers and is filled in montaFaixas, so
// nothing may use its edits before that.
TCF_PrecoOriginacaoDetalhe::TCF_PrecoOriginacaoDetalhe(QWidget* owner, db::DataSource* source)
    : TF_DetailGrid5(owner), b_Fechar(addToolButton(QStringLiteral("b_Fechar"), QStringLiteral("&Fechar"),
                                                    QStringLiteral("Fechar a Tabela de Preços"))),
      b_Encerrar(addToolButton(QStringLiteral("b_Encerrar"), QStringLiteral("&Encerrar"),
                               QStringLiteral("Encerrar a Tabela de Preços"))),
      pnlTopo(new ui::Panel(ClientArea)), pnlClient(new ui::Panel(ClientArea)),
      Q_ItemPreco(new db::Query(this)), UpdateSQLItemPreco(new db::UpdateSql(this)),
      DS_ItemPreco(new db::DataSource(Q_ItemPreco, this)), Q_ParametroOrdemCompra(new db::Query(this)),
      QFechamento(new db::Query(this)), QEncerramento(new db::Query(this)),
      QRelatorio(new db::Query(this)), prazos_{} {
    setObjectName(QStringLiteral("F_PrecoOriginacaoDetalhe"));
    setWindowTitle(QStringLiteral("Tabela de Preço Originação Detalhe"));
    resize(980, 600);

    // The header comes first and receives the source, which is not stored here: everything that
    // binds to it does so inside this call.
    montaCabecalho(source);
    montaItens();

    ClientLayout->addWidget(pnlTopo);
    ClientLayout->addWidget(pnlClient, 1);

    // Needs the view created by montaItens, so it has to stay after it.
    montaColunasItens();
    criaConsultas();

    // The layouts only take the QRelatorio pointer, so no rows are needed at this point.
    montaRelatorios();

    // Can only be set once montaCabecalho has created the edit.
    FirstTabField = DBEditDescricao;
}

// The table's fields on the left, its situation on the right; the header
// keeps its height and the items below take the room the window gains.
void TCF_PrecoOriginacaoDetalhe::montaCabecalho(db::DataSource* source) {
    pnlTopo->setObjectName(QStringLiteral("pnlTopo"));
    // The fixed vertical policy holds the panel at its size hint, so the stretch given to
    // pnlClient in the constructor goes entirely to the items.
    pnlTopo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The zero positions here and below do not matter, because the layouts at the end of this
    // method set the geometry.
    lblCodigo = label(pnlTopo, "lblCodigo", QStringLiteral("Código"), 0, 0);
    DBTextCodigo = place(new ui::DBText(pnlTopo), "DBTextCodigo", 0, 0, 120, 20);
    // The font is copied, changed and set again, since changing the copy alone has no effect on
    // the widget.
    QFont negrito = DBTextCodigo->font();
    negrito.setBold(true);
    DBTextCodigo->setFont(negrito);
    lblDescricao = label(pnlTopo, "lblDescricao", QStringLiteral("Descrição"), 0, 0);
    DBEditDescricao = place(new ui::DBEdit(pnlTopo), "DBEditDescricao", 0, 0, 380, 24);
    DBEditDescricao->setMinimumWidth(380);
    lblVigencia = label(pnlTopo, "lblVigencia", QStringLiteral("Vigência"), 0, 0);
    cxDBDateEditVigenciaInicial =
        place(new ui::CxDBDateEdit(pnlTopo), "cxDBDateEditVigenciaInicial", 0, 0, 120, 24);
    lblVigenciaA = label(pnlTopo, "lblVigenciaA", QStringLiteral("à"), 0, 0);
    cxDBDateEdit1 = place(new ui::CxDBDateEdit(pnlTopo), "cxDBDateEdit1", 0, 0, 120, 24);
    // The layout would otherwise be free to stretch the dates; a fixed width is a limit it has to
    // respect.
    for (QWidget* vigencia : {cxDBDateEditVigenciaInicial, cxDBDateEdit1})
        vigencia->setFixedWidth(120);

    // Both calls must come before the layouts are put together, because they create pnlSituacao,
    // DBTextUsuarioAprovacao, grbReprovado and pnlFaixas, which are added below.
    montaSituacao();
    montaFaixas(source);

    auto* campos = new QGridLayout;
    campos->addWidget(lblCodigo, 0, 0);
    campos->addWidget(DBTextCodigo, 0, 1, 1, 3);
    campos->addWidget(lblDescricao, 1, 0);
    // Spans columns 1 to 4, and column 4 has the stretch, so the description gains the spare width
    // while the dates stay next to their label.
    campos->addWidget(DBEditDescricao, 1, 1, 1, 4);
    campos->addWidget(lblVigencia, 2, 0);
    campos->addWidget(cxDBDateEditVigenciaInicial, 2, 1);
    campos->addWidget(lblVigenciaA, 2, 2);
    campos->addWidget(cxDBDateEdit1, 2, 3);
    campos->addWidget(pnlFaixas, 3, 0, 1, 5);
    campos->setColumnStretch(4, 1);
    // Row 4 holds nothing. It absorbs spare height when the right-hand side is the taller one, so
    // the fields stay together at the top.
    campos->setRowStretch(4, 1);
    auto* estado = new QVBoxLayout;
    estado->addWidget(pnlSituacao);
    estado->addWidget(DBTextUsuarioAprovacao);
    estado->addWidget(grbReprovado);
    // Keeps the situation at the top. Should the rejection box be hidden, the layout gives up its
    // room and the widgets above it do not move.
    estado->addStretch(1);
    auto* topo = new QHBoxLayout(pnlTopo);
    topo->setContentsMargins(10, 8, 10, 4);
    // Both halves have stretch 1, so they share the spare width equally.
    topo->addLayout(campos, 1);
    topo->addSpacing(20);
    topo->addLayout(estado, 1);

    // Comes last because it binds and orders widgets from all the steps above, the band edits
    // included.
    ligaCabecalho(source);
}

// The situation on its coloured panel, the approval under it and, for a
// rejected table, the reason.
void TCF_PrecoOriginacaoDetalhe::montaSituacao() {
    pnlSituacao = place(new ui::Panel(pnlTopo), "pnlSituacao", 0, 0, 410, 44);
    // Without this a child widget lets its parent's background show through, and a colour set in
    // the panel's palette would not fill it.
    pnlSituacao->setAutoFillBackground(true);
    pnlSituacao->setFrameShape(QFrame::StyledPanel);
    pnlSituacao->setFixedHeight(44);
    txtSituacao = new ui::DBText(pnlSituacao);
    txtSituacao->setObjectName(QStringLiteral("txtSituacao"));
    txtSituacao->setAlignment(Qt::AlignCenter);
    QFont grande = txtSituacao->font();
    grande.setBold(true);
    // The size follows the font in use instead of being fixed: a 10 pt font gives 15 pt.
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    txtSituacao->setFont(grande);
    auto* situacao = new QVBoxLayout(pnlSituacao);
    situacao->setContentsMargins(2, 2, 2, 2);
    situacao->addWidget(txtSituacao);
    DBTextUsuarioAprovacao = place(new ui::DBText(pnlTopo), "DBTextUsuarioAprovacao", 0, 0, 410, 18);
    DBTextUsuarioAprovacao->setAlignment(Qt::AlignCenter);
    grbReprovado =
        place(new QGroupBox(QStringLiteral("Motivo Reprovação"), pnlTopo), "grbReprovado", 0, 0, 410, 108);
    DBMemo1 = new ui::DBMemo(grbReprovado);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // The reason can be read and scrolled but not typed over; the insert and update of the price
    // table list leave motivo_reprovacao out as well.
    DBMemo1->setReadOnly(true);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setMinimumHeight(60);
    auto* reprovado = new QVBoxLayout(grbReprovado);
    reprovado->setContentsMargins(6, 4, 6, 6);
    reprovado->addWidget(DBMemo1);
}

// The due-day bands: the switch, the number of bands and their limits, each
// edit followed by "dias" (after the last one shown).
void TCF_PrecoOriginacaoDetalhe::montaFaixas(db::DataSource* source) {
    pnlFaixas = place(new ui::Panel(pnlTopo), "pnlFaixas", 0, 0, 480, 88);
    DBCheckBoxPrecosFaixaVencimento =
        place(new ui::DBCheckBox(pnlFaixas), "DBCheckBoxPrecosFaixaVencimento", 0, 0, 320, 22);
    DBCheckBoxPrecosFaixaVencimento->setText(QStringLiteral("Utiliza Preços por Dias de Vencimento"));
    // The field holds 1 or 0, so both values are spelled out for the box to translate its state in
    // either direction.
    DBCheckBoxPrecosFaixaVencimento->setValueChecked(QStringLiteral("1"));
    DBCheckBoxPrecosFaixaVencimento->setValueUnchecked(QStringLiteral("0"));
    lblFaixas = label(pnlFaixas, "lblFaixas", QStringLiteral("Faixas"), 0, 0);
    DBAdvSpinEdit1 = place(new ui::DBSpinEdit(pnlFaixas), "DBAdvSpinEdit1", 0, 0, 56, 24);
    DBAdvSpinEdit1->setFixedWidth(56);
    // The upper limit equals the number of limit edits built below and of price columns in the
    // items' grid. Raising it would need more of both, and more columns in the tables.
    DBAdvSpinEdit1->setLimits(2, 5);
    lblPrazos = label(pnlFaixas, "lblPrazos", QStringLiteral("Prazos"), 0, 0);
    auto* linhaPrazos = new QHBoxLayout;
    linhaPrazos->setSpacing(4);
    // n counts from 1 as the names and fields do, while the array counts from 0: n = 3 gives
    // DBEditPrazo3, bound to DIAS_PRAZO_3 and kept in prazos_[2]. These edits are bound here, so
    // ligaCabecalho does not bind them again.
    for (int n = 1; n <= 5; ++n) {
        auto* e = new ui::DBEdit(pnlFaixas);
        e->setObjectName(QStringLiteral("DBEditPrazo%1").arg(n));
        e->setFixedWidth(42);
        e->setAlignment(Qt::AlignRight);
        e->setDataSource(source);
        e->setDataField(QStringLiteral("DIAS_PRAZO_%1").arg(n));
        prazos_[static_cast<std::size_t>(n - 1)] = e;
        linhaPrazos->addWidget(e);
    }
    // The named members point to the same edits as the array, so a change made through one is seen
    // through the other. They can only be set after the loop.
    DBEditPrazo1 = prazos_[0];
    DBEditPrazo2 = prazos_[1];
    DBEditPrazo3 = prazos_[2];
    DBEditPrazo4 = prazos_[3];
    DBEditPrazo5 = prazos_[4];
    lblDias = label(pnlFaixas, "lblDias", QStringLiteral("dias"), 0, 0);
    // A box layout skips hidden widgets, so with edits 4 and 5 hidden the word moves up to stand
    // right after edit 3.
    linhaPrazos->addWidget(lblDias);
    linhaPrazos->addStretch(1);
    auto* faixas = new QGridLayout(pnlFaixas);
    faixas->setContentsMargins(0, 0, 0, 0);
    faixas->addWidget(DBCheckBoxPrecosFaixaVencimento, 0, 0, 1, 3);
    faixas->addWidget(lblFaixas, 1, 0);
    faixas->addWidget(DBAdvSpinEdit1, 1, 1);
    faixas->addWidget(lblPrazos, 2, 0);
    // The row of limits spans columns 1 and 2, and column 2 takes the spare width, so the narrow
    // spin box above is not pulled wide by the five edits.
    faixas->addLayout(linhaPrazos, 2, 1, 1, 2);
    faixas->setColumnStretch(2, 1);
}

// Binds the header widgets to their fields, then sets the tab order and the captions. It needs
// every header widget to exist, so it runs at the end of montaCabecalho.
void TCF_PrecoOriginacaoDetalhe::ligaCabecalho(db::DataSource* source) {
    txtSituacao->setDataSource(source);
    txtSituacao->setDataField(QStringLiteral("DESCRICAO_SITUACAO"));
    DBTextCodigo->setDataSource(source);
    DBTextCodigo->setDataField(QStringLiteral("ID_PRECO_ORIGINACAO"));
    DBEditDescricao->setDataSource(source);
    DBEditDescricao->setDataField(QStringLiteral("DESCRICAO"));
    cxDBDateEditVigenciaInicial->setDataSource(source);
    cxDBDateEditVigenciaInicial->setDataField(QStringLiteral("VIGENCIA_INICIAL"));
    cxDBDateEdit1->setDataSource(source);
    cxDBDateEdit1->setDataField(QStringLiteral("VIGENCIA_FINAL"));
    DBTextUsuarioAprovacao->setDataSource(source);
    // DADOS_APROVACAO, like DESCRICAO_SITUACAO above, is a computed column in the list's select,
    // so a source for this window has to supply both besides the table's own columns.
    DBTextUsuarioAprovacao->setDataField(QStringLiteral("DADOS_APROVACAO"));
    DBMemo1->setDataSource(source);
    DBMemo1->setDataField(QStringLiteral("MOTIVO_REPROVACAO"));
    DBCheckBoxPrecosFaixaVencimento->setDataSource(source);
    DBCheckBoxPrecosFaixaVencimento->setDataField(QStringLiteral("UTILIZA_PRECO_DIAS_PRAZO"));
    DBAdvSpinEdit1->setDataSource(source);
    DBAdvSpinEdit1->setDataField(QStringLiteral("QUANTIDADE_FAIXAS_PRECO"));

    // Tab goes through the header in reading order.
    setTabOrder(DBEditDescricao, cxDBDateEditVigenciaInicial);
    setTabOrder(cxDBDateEditVigenciaInicial, cxDBDateEdit1);
    setTabOrder(cxDBDateEdit1, DBCheckBoxPrecosFaixaVencimento);
    setTabOrder(DBCheckBoxPrecosFaixaVencimento, DBAdvSpinEdit1);
    // anterior carries the last widget of the chain, so the loop links the spin box to edit 1,
    // edit 1 to edit 2, and so on up to edit 5.
    QWidget* anterior = DBAdvSpinEdit1;
    for (ui::DBEdit* e : prazos_) {
        setTabOrder(anterior, e);
        anterior = e;
    }

    // What a field refuses names it as the header shows it.
    ui::captionFields(QStringLiteral("Descrição"), {DBEditDescricao});
    ui::captionFields(QStringLiteral("Vigência Inicial"), {cxDBDateEditVigenciaInicial});
    ui::captionFields(QStringLiteral("Vigência Final"), {cxDBDateEdit1});
    // The caption is taken from the box itself, so the two cannot drift apart; this relies on
    // montaFaixas having set the text.
    ui::captionFields(DBCheckBoxPrecosFaixaVencimento->text(), {DBCheckBoxPrecosFaixaVencimento});
    ui::captionFields(QStringLiteral("Faixas"), {DBAdvSpinEdit1});
    // The five edits share one "Prazos" label, so each gets its own number here: index 0 is called
    // "Prazo 1".
    for (std::size_t n = 0; n < prazos_.size(); ++n)
        ui::captionFields(QStringLiteral("Prazo %1").arg(n + 1), {prazos_[n]});
}

// The items' grid with its buttons beside it.
void TCF_PrecoOriginacaoDetalhe::montaItens() {
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    cxGrid1 = new ui::CxGrid(pnlClient);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // montaColunasItens fills this view later, and it must exist by then.
    cxGrid1DBBandedTableView2 = cxGrid1->createBandedTableView(QStringLiteral("cxGrid1DBBandedTableView2"));
    SpeedButton4 =
        new ui::SpeedButton(QStringLiteral("Incluir"), QStringLiteral("Inclui Item na Cota"), pnlClient);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    SpeedButton6 =
        new ui::SpeedButton(QStringLiteral("Excluir"), QStringLiteral("Exclui Item da Cota"), pnlClient);
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton6->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    // Both buttons get the same minimum width, so they line up although their captions differ.
    for (ui::SpeedButton* b : {SpeedButton4, SpeedButton6}) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setMinimumWidth(84);
    }
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(SpeedButton4);
    botoes->addWidget(SpeedButton6);
    botoes->addStretch(1);
    auto* itens = new QHBoxLayout(pnlClient);
    itens->setContentsMargins(0, 4, 0, 0);
    // The grid takes all the spare width; the buttons keep the width they ask for.
    itens->addWidget(cxGrid1, 1);
    itens->addLayout(botoes);
}

// Sets up the items' view: the bands first, then one list of columns that is handed over in a
// single call. The order of the list is the order of the columns inside each band.
void TCF_PrecoOriginacaoDetalhe::montaColunasItens() {
    ui::CxGridBandedTableView* v = cxGrid1DBBandedTableView2;
    v->setDataSource(DS_ItemPreco);
    // The view as a whole accepts edits, and the species, its description and the unit are
    // switched off one by one below.
    v->setReadOnly(false);
    // Columns refer to a band by its position in this list, so its order has to agree with
    // BandaItem, BandaPrazos and BandaTolerancia.
    v->setBands({{.caption = QString()},
                 {.caption = QStringLiteral("Preços por dia de Vencimento")},
                 {.caption = QStringLiteral("Tolerância")}});
    const QString prefixo = QStringLiteral("cxGrid1DBBandedTableView2");
    std::vector<ui::CxGridColumn> colunas = {
        {.name = prefixo + QStringLiteral("ID_ESPECIE_GADO"),
         .fieldName = QStringLiteral("ID_ESPECIE_GADO"),
         .caption = QStringLiteral("Espécie"),
         .width = 60,
         .bandIndex = BandaItem,
         .editable = false},
        {.name = prefixo + QStringLiteral("DESCRICAO_ESPECIE"),
         .fieldName = QStringLiteral("DESCRICAO_ESPECIE"),
         .caption = QStringLiteral("Descrição"),
         .width = 160,
         .bandIndex = BandaItem,
         .editable = false},
        {.name = prefixo + QStringLiteral("UNIDADE_COMPRA"),
         .fieldName = QStringLiteral("UNIDADE_COMPRA"),
         .caption = QStringLiteral("Unidade"),
         .width = 60,
         .alignment = Qt::AlignHCenter | Qt::AlignVCenter,
         .bandIndex = BandaItem,
         .editable = false},
        {.name = prefixo + QStringLiteral("VALOR_BASE"),
         .fieldName = QStringLiteral("VALOR_BASE"),
         .caption = QStringLiteral("Valor"),
         .width = 80,
         .bandIndex = BandaItem},
    };
    // Fixed captions, not derived from the table's dias_prazo fields. The last one has no upper
    // limit: four limits of 10, 20, 30 and 60 days make five bands.
    const QString desenho[] = {QStringLiteral("Até 10 dias"), QStringLiteral("Até 20 dias"),
                               QStringLiteral("Até 30 dias"), QStringLiteral("Até 60 dias"),
                               QStringLiteral("Acima de 60 dias")};
    // The zero is part of the text before the number, so n = 3 gives ValorPrazo03 on
    // VALOR_PRAZO_03 with desenho[2], "Até 30 dias". The array must have an entry for each n.
    for (int n = 1; n <= 5; ++n)
        colunas.push_back({.name = prefixo + QStringLiteral("ValorPrazo0%1").arg(n),
                           .fieldName = QStringLiteral("VALOR_PRAZO_0%1").arg(n),
                           .caption = desenho[n - 1],
                           .width = 63,
                           .bandIndex = BandaPrazos});
    colunas.push_back({.name = prefixo + QStringLiteral("VALOR_MARGEM_NEGOCIACAO"),
                       .fieldName = QStringLiteral("VALOR_MARGEM_NEGOCIACAO"),
                       .caption = QStringLiteral("Valor"),
                       .width = 80,
                       .bandIndex = BandaTolerancia});
    // The list is moved into the view, so colunas must not be used after this line.
    v->setColumns(std::move(colunas));
    v->setColumnAutoWidth(true);
}

// Writes the text of all the queries except the parameters' values, which have to be set before a
// query is opened or run.
void TCF_PrecoOriginacaoDetalhe::criaConsultas() {
    Q_ItemPreco->setObjectName(QStringLiteral("Q_ItemPreco"));
    // Edits in the grid are held in the query until they are applied, and then go out through the
    // update object, whose statements are written below for the item table alone.
    Q_ItemPreco->setCachedUpdates(true);
    Q_ItemPreco->setUpdateObject(UpdateSQLItemPreco);
    Q_ItemPreco->sql().add(
        QStringLiteral("SELECT i.id_preco_originacao_item, i.id_preco_originacao, i.id_especie_gado,"));
    Q_ItemPreco->sql().add(
        QStringLiteral("       i.valor_base, i.valor_margem_negociacao, i.unidade_compra,"));
    Q_ItemPreco->sql().add(
        QStringLiteral("       i.valor_prazo_01, i.valor_prazo_02, i.valor_prazo_03, i.valor_prazo_04,"));
    Q_ItemPreco->sql().add(QStringLiteral("       i.valor_prazo_05, e.descricao descricao_especie"));
    Q_ItemPreco->sql().add(QStringLiteral("  FROM vorta_pec.preco_originacao_item i"));
    // An inner join: an item appears only if its species exists. The description it brings in is
    // for display and is missing from itemColunas, so it is never written.
    Q_ItemPreco->sql().add(
        QStringLiteral("  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado"));
    Q_ItemPreco->sql().add(QStringLiteral(" WHERE i.id_preco_originacao = :id_preco_originacao"));
    DS_ItemPreco->setObjectName(QStringLiteral("DS_ItemPreco"));
    UpdateSQLItemPreco->setObjectName(QStringLiteral("UpdateSQLItemPreco"));
    // Serves the insert and the update alike, so a new item column is added here and also in the
    // select above.
    const QStringList itemColunas = {QStringLiteral("id_preco_originacao_item"),
                                     QStringLiteral("id_preco_originacao"),
                                     QStringLiteral("id_especie_gado"),
                                     QStringLiteral("valor_base"),
                                     QStringLiteral("valor_margem_negociacao"),
                                     QStringLiteral("unidade_compra"),
                                     QStringLiteral("valor_prazo_01"),
                                     QStringLiteral("valor_prazo_02"),
                                     QStringLiteral("valor_prazo_03"),
                                     QStringLiteral("valor_prazo_04"),
                                     QStringLiteral("valor_prazo_05")};
    QStringList valores, atribuicoes;
    // Both lists are filled in one pass: "valor_base" becomes ":valor_base" for the insert and
    // "valor_base = :valor_base" for the update. The shared order keeps each insert value under
    // its own column.
    for (const QString& c : itemColunas) {
        valores << QLatin1Char(':') + c;
        atribuicoes << c + QStringLiteral(" = :") + c;
    }
    UpdateSQLItemPreco->insertSql() << QStringLiteral("INSERT INTO vorta_pec.preco_originacao_item")
                                    << QStringLiteral("  (") + itemColunas.join(QStringLiteral(", ")) +
                                           QLatin1Char(')')
                                    << QStringLiteral("VALUES")
                                    << QStringLiteral("  (") + valores.join(QStringLiteral(", ")) +
                                           QLatin1Char(')');
    // The item id is among the assigned columns, so the row is found by the separate OLD_
    // parameter.
    UpdateSQLItemPreco->modifySql() << QStringLiteral("UPDATE vorta_pec.preco_originacao_item")
                                    << QStringLiteral("   SET ") +
                                           atribuicoes.join(QStringLiteral(",\n       "))
                                    << QStringLiteral(
                                           " WHERE id_preco_originacao_item = :OLD_id_preco_originacao_item");
    UpdateSQLItemPreco->deleteSql() << QStringLiteral("DELETE FROM vorta_pec.preco_originacao_item")
                                    << QStringLiteral(
                                           " WHERE id_preco_originacao_item = :OLD_id_preco_originacao_item");

    Q_ParametroOrdemCompra->setObjectName(QStringLiteral("Q_ParametroOrdemCompra"));
    // Only 'A' gives "@"; any other value, null included, falls to "Kg". A company without a row
    // here gets no unit at all, not "Kg".
    Q_ParametroOrdemCompra->sql().add(
        QStringLiteral("SELECT CASE WHEN p.unidade_compra = 'A' THEN '@' ELSE 'Kg' END unidade_compra"));
    Q_ParametroOrdemCompra->sql().add(QStringLiteral("  FROM vorta_pec.parametro_ordem_compra_gado p"));
    Q_ParametroOrdemCompra->sql().add(QStringLiteral(" WHERE p.codigo_empresa = :codigo_empresa"));

    // The package's calls; the caller commits afterwards.
    QFechamento->setObjectName(QStringLiteral("QFechamento"));
    // One procedure serves both closing and reopening, and it receives nothing but the id, so the
    // direction is not chosen by the caller.
    QFechamento->sql().add(QStringLiteral("CALL vorta_pec_pkg_preco_originacao.fechar_reabrir_tabela("));
    QFechamento->sql().add(QStringLiteral("  p_id_preco_originacao => :p_id_preco_originacao)"));
    QEncerramento->setObjectName(QStringLiteral("QEncerramento"));
    QEncerramento->sql().add(QStringLiteral("CALL vorta_pec_pkg_preco_originacao.encerrar_tabela("));
    QEncerramento->sql().add(QStringLiteral("  p_id_preco_originacao => :p_id_preco_originacao)"));

    // What the PDF of a table being closed shows: one row per item, only
    // while the table is incomplete.
    QRelatorio->setObjectName(QStringLiteral("QRelatorio"));
    QRelatorio->sql().add(QStringLiteral("SELECT concat(e.codigo_empresa, ' - ', e.razao_social) empresa,"));
    QRelatorio->sql().add(
        QStringLiteral("       po.id_preco_originacao, po.descricao descricao_preco_originacao,"));
    // Joins the two dates into one text for the header, such as "01/03/2030 à 31/03/2030", so the
    // report needs a single field for the period.
    QRelatorio->sql().add(QStringLiteral("       concat(to_char(po.vigencia_inicial, 'DD/MM/YYYY'), ' à ',"));
    QRelatorio->sql().add(
        QStringLiteral("              to_char(po.vigencia_final, 'DD/MM/YYYY')) vigencia_descricao,"));
    QRelatorio->sql().add(
        QStringLiteral("       i.id_especie_gado, eg.descricao descricao_especie, i.unidade_compra,"));
    QRelatorio->sql().add(
        QStringLiteral("       i.valor_base, i.valor_margem_negociacao, po.utiliza_preco_dias_prazo,"));
    QRelatorio->sql().add(
        QStringLiteral("       i.valor_prazo_01, i.valor_prazo_02, i.valor_prazo_03, i.valor_prazo_04,"));
    QRelatorio->sql().add(QStringLiteral("       i.valor_prazo_05"));
    QRelatorio->sql().add(QStringLiteral("  FROM vorta_fis.empresa e"));
    QRelatorio->sql().add(
        QStringLiteral("  JOIN vorta_pec.preco_originacao po ON po.codigo_empresa = e.codigo_empresa"));
    // The inner joins mean that a table without items gives no row, not a header with empty items.
    QRelatorio->sql().add(QStringLiteral(
        "  JOIN vorta_pec.preco_originacao_item i ON i.id_preco_originacao = po.id_preco_originacao"));
    QRelatorio->sql().add(
        QStringLiteral("  JOIN vorta_pec.especie_gado eg ON eg.id_especie_gado = i.id_especie_gado"));
    QRelatorio->sql().add(QStringLiteral(" WHERE po.id_preco_originacao = :id_preco_originacao"));
    // As soon as situacao holds anything but 'I' this returns nothing, so the rows must be fetched
    // before a call that changes it.
    QRelatorio->sql().add(QStringLiteral("   AND po.situacao = 'I'"));
    // The species as a second key, so the PDF lists them in a steady order.
    QRelatorio->sql().add(QStringLiteral(" ORDER BY po.id_preco_originacao, i.id_especie_gado"));
}

// Defaulted here instead of in the class because destroying the owned reports needs the complete
// report::Report type, which this file includes.
TCF_PrecoOriginacaoDetalhe::~TCF_PrecoOriginacaoDetalhe() = default;

// A4 portrait, 197.3 mm between the margins. The header is the same in both
// layouts; the base prices print at 10 pt, the band prices at 7 pt.
void TCF_PrecoOriginacaoDetalhe::montaRelatorios() {
    using pricing::campo;
    using pricing::rotulo;
    const QString valor = QString::fromLatin1(pricing::FormatoValor);
    // Titles start here in millimetres. The four header lines end at 40.5 and the rule lies at
    // 49.8, so a title 4.6 high, ending at 49.1, fits between them.
    constexpr double TopoTitulos = 44.5;
    // Creates a report in the owner it is given, fills in what both layouts share and returns a
    // reference, so each block below adds only its own columns. The owner must outlive that
    // reference.
    const auto monta = [&](std::unique_ptr<report::Report>& dono) -> report::Report& {
        dono = std::make_unique<report::Report>();
        report::Report& r = *dono;
        r.setDataSet(QRelatorio);
        const pricing::Moldura m = pricing::moldaRelatorio(
            r, report::Orientation::Portrait, QStringLiteral("Tabela de Preços Originação"), 50.5);
        // The names are what find uses below to get these objects back. Both reports use the same
        // ones, which works because each is searched on its own.
        m.logotipo->name = QStringLiteral("ppImageLogo");
        m.usuario->name = QStringLiteral("ppLabelUsuario");
        report::Band& cabecalho = r.pageHeader();
        const struct {
            const char* rotulo;
            const char* campo;
        } dados[] = {{"Empresa:", "EMPRESA"},
                     {"Código:", "ID_PRECO_ORIGINACAO"},
                     {"Descrição:", "DESCRICAO_PRECO_ORIGINACAO"},
                     {"Vigência:", "VIGENCIA_DESCRICAO"}};
        double y = 21;
        for (const auto& d : dados) {
            // The labels contain accented letters and are therefore read as UTF-8; the field names
            // are plain ASCII, for which Latin-1 is enough. With steps of 5 from 21, the four
            // lines start at 21, 26, 31 and 36.
            rotulo(cabecalho, {0, y, 20, 4.5}, QString::fromUtf8(d.rotulo), 9, Qt::AlignRight, true);
            campo(cabecalho, QString::fromLatin1(d.campo), {22, y, 170, 4.5}, 9);
            y += 5;
        }
        // Drawn to the printable width, so it follows the page if the margins change, while the
        // column positions below are fixed numbers.
        cabecalho.add<report::Line>({}, {0, 49.8, r.page.printableWidth(), 0});
        report::Band& detalhe = r.detail();
        detalhe.name = QStringLiteral("ppDetailBand1");
        return r;
    };

    report::Report& base = monta(relatorio_);
    // A plain pointer to the report that relatorio_ owns; it must not be deleted and is valid only
    // as long as relatorio_ keeps that report.
    ppRelatorio = &base;
    ppImageLogo = base.find<report::Image>(u"ppImageLogo");
    ppLabelUsuario = base.find<report::Label>(u"ppLabelUsuario");
    {
        report::Band& cabecalho = base.pageHeader();
        report::Band& detalhe = base.detail();
        // The cells start at 0.2 and are 4.2 high, so they end at 4.4, just inside the row.
        detalhe.height = 4.5;
        constexpr double P = 10;
        // This title covers only the code's column, 0 to 16; the description beside it starts at
        // 19 and has no title of its own.
        rotulo(cabecalho, {0, TopoTitulos, 16, 4.6}, QStringLiteral("Espécie"), P, Qt::AlignRight, true);
        rotulo(cabecalho, {104, TopoTitulos, 22, 4.6}, QStringLiteral("Unidade"), P, Qt::AlignHCenter, true);
        rotulo(cabecalho, {130, TopoTitulos, 30, 4.6}, QStringLiteral("Preço Base"), P, Qt::AlignRight, true);
        // Starts at 164 and is 33.3 wide, so it ends at 197.3, exactly on the right margin. The
        // value in the detail uses the same numbers to stay under its title.
        rotulo(cabecalho, {164, TopoTitulos, 33.3, 4.6}, QStringLiteral("Tolerância"), P, Qt::AlignRight,
               true);
        campo(detalhe, QStringLiteral("ID_ESPECIE_GADO"), {0, 0.2, 16, 4.2}, P, Qt::AlignRight);
        campo(detalhe, QStringLiteral("DESCRICAO_ESPECIE"), {19, 0.2, 84, 4.2}, P);
        campo(detalhe, QStringLiteral("UNIDADE_COMPRA"), {104, 0.2, 22, 4.2}, P, Qt::AlignHCenter);
        campo(detalhe, QStringLiteral("VALOR_BASE"), {130, 0.2, 30, 4.2}, P, Qt::AlignRight, valor);
        campo(detalhe, QStringLiteral("VALOR_MARGEM_NEGOCIACAO"), {164, 0.2, 33.3, 4.2}, P, Qt::AlignRight,
              valor);
    }

    // The second layout leaves the base price out and uses its room for five narrow band columns,
    // which is why the type is smaller.
    report::Report& prazo = monta(relatorioPrazo_);
    ppRelatorioPrazo = &prazo;
    ppImageLogoPrazo = prazo.find<report::Image>(u"ppImageLogo");
    ppLabelUsuarioPrazo = prazo.find<report::Label>(u"ppLabelUsuario");
    {
        report::Band& cabecalho = prazo.pageHeader();
        report::Band& detalhe = prazo.detail();
        detalhe.height = 3.7;
        constexpr double P = 7;
        // These titles are 3.6 high instead of 4.6, so starting 1 mm lower makes them end at 49.1
        // too, at the same distance from the rule.
        constexpr double TopoPrazo = TopoTitulos + 1;
        rotulo(cabecalho, {0, TopoPrazo, 12, 3.6}, QStringLiteral("Espécie"), P, Qt::AlignRight, true);
        rotulo(cabecalho, {54, TopoPrazo, 12, 3.6}, QStringLiteral("Unidade"), P, Qt::AlignHCenter, true);
        // The title and the value of the tolerance are both kept in members; code that moves one
        // has to move the other for the column to stay aligned.
        ppLabelToleranciaPrazo = rotulo(cabecalho, {177, TopoPrazo, 20.3, 3.6}, QStringLiteral("Tolerância"),
                                        P, Qt::AlignRight, true);
        campo(detalhe, QStringLiteral("ID_ESPECIE_GADO"), {0, 0.2, 12, 3.4}, P, Qt::AlignRight);
        campo(detalhe, QStringLiteral("DESCRICAO_ESPECIE"), {14, 0.2, 39, 3.4}, P);
        campo(detalhe, QStringLiteral("UNIDADE_COMPRA"), {54, 0.2, 12, 3.4}, P, Qt::AlignHCenter);
        for (int n = 1; n <= 5; ++n) {
            // Columns are 21 wide and start every 22, which leaves a gap of 1: the first runs from
            // 67 to 88 and the fifth from 155 to 176, just before the tolerance at 177.
            const QRectF coluna(67 + (n - 1) * 22.0, 0, 21, 3.6);
            // The same rectangle serves title and price, shifted down for the page header, so both
            // share their left and right edges.
            report::Label* titulo =
                rotulo(cabecalho, coluna.translated(0, TopoPrazo), {}, P, Qt::AlignRight, true);
            titulo->name = QStringLiteral("ppLabelPrazo%1").arg(n);
            // Top and bottom each come in by 0.2, so the price lies from 0.2 to 3.4 within the row
            // of 3.7.
            report::DataField* preco = campo(detalhe, QStringLiteral("VALOR_PRAZO_0%1").arg(n),
                                             coluna.adjusted(0, 0.2, 0, -0.2), P, Qt::AlignRight, valor);
            // Title and price of one band share an index, n - 1, so band 1 is at 0 in both arrays
            // and the pair can be changed together.
            labelsPrazo_[static_cast<std::size_t>(n - 1)] = titulo;
            valoresPrazo_[static_cast<std::size_t>(n - 1)] = preco;
        }
        ppDBTextToleranciaPrazo = campo(detalhe, QStringLiteral("VALOR_MARGEM_NEGOCIACAO"),
                                        {177, 0.2, 20.3, 3.4}, P, Qt::AlignRight, valor);
    }
}
