/*
 * Builds in code the three screens around a purchase order's settlements: the list, the detail of
 * one settlement and the editor of one payment form. The constructors create the controls, write
 * the SQL and bind fields by name, but open no query, so parameters have to be set and queries
 * opened afterwards. The two detail screens show the current row of a data source handed to them.
 * Field names tie the screens together: the settlement detail uses names the list's query yields,
 * and the payment editor uses names that Q_FormaPagamento yields, so renaming a column alias means
 * changing the bindings as well.
 */
#include "C_Acerto.h"

#include "framework/Disposicao.h"
#include "payables/MaiusculasValidator.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using framework::largura;
using framework::nomeia;

namespace {

// Leads each SQL statement built here; to the database it is a plain comment.
const QString Programa = QStringLiteral("/*PRG# 3362*/");

// Binds a control to a field and returns it with its own type, so that creation, naming, sizing
// and binding nest in one expression.
template <class C> C* liga(C* c, db::DataSource* source, const char* campo) {
    c->setDataSource(source);
    c->setDataField(QString::fromUtf8(campo));
    return c;
}

// A value of the settlement, shown and never typed, under its caption.
ui::DBText* valor(QGridLayout* grid, db::DataSource* source, const char* nome, const char* rotulo,
                  const char* campo, int row, int column, int width = 110) {
    // The label and the value become children of the widget the layout belongs to, so the grid
    // must already be attached to a widget, directly or through an outer layout, when this runs.
    QWidget* parent = grid->parentWidget();
    auto* l = framework::rotulo(parent, (std::string("lbl") + nome).c_str(), QString::fromUtf8(rotulo));
    auto* t = liga(framework::nomeia(new ui::DBText(parent), nome), source, campo);
    t->setFrameShape(QFrame::StyledPanel);
    t->setMinimumWidth(width);
    // The caption takes the given row and the value the one below, so each entry uses two grid
    // rows and a second line of entries starts at row + 2.
    grid->addWidget(l, row, column);
    grid->addWidget(t, row + 1, column);
    return t;
}

} // namespace

TCF_Acerto::TCF_Acerto(QWidget* owner)
    : TF_EntryGrid5(owner), DBGrid1(new ui::DBGrid(ClientArea)), Q_Parametros(new db::Query(this)) {
    setObjectName(QStringLiteral("F_Acerto"));
    setWindowTitle(QStringLiteral("Acerto"));
    resize(900, 420);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    // The join to producer invoices repeats a settlement once per invoice: three invoices in one
    // slaughter lot give three equal rows, which DISTINCT folds into one. The left joins keep
    // settlements that have no entry invoice, lot or postal code. "devolucao" is 1 when the
    // settlement has no row in acerto_lote and 0 otherwise. The two tax sums are subqueries, so
    // they are not multiplied by the joins, and coalesce gives 0 when no tax row exists. ORDER BY
    // 3, 1 counts select positions, date and then id_acerto, so a column inserted before the third
    // changes the order.
    MainTable->sql().setLines(
        {Programa,
         QStringLiteral("SELECT DISTINCT a.id_acerto, a.id_ordem_compra_gado, a.data \"Data\", a.usuario,"),
         QStringLiteral(
             "       a.id_propriedade_rural, a.sequencial_nota_entrada, a.valor_bruto, a.icms_origem,"),
         QStringLiteral(
             "       a.aliquota_funrural, a.valor_adiantamento, a.valor_funrural, a.valor_liquido,"),
         QStringLiteral("       a.valor_despesas, a.encerrado, a.situacao_acerto, a.cancelado, a.data_icms,"),
         QStringLiteral(
             "       a.cidade_icms, a.especie_icms, substr(a.documento_icms, 1, 400) documento_icms,"),
         QStringLiteral("       a.serie_icms, e.codigo_entidade, e.nome proprietario, p.inscricao_produtor,"),
         QStringLiteral("       p.descricao, n.nota_entrada, n.situacao, o.compra_transferencia,"),
         QStringLiteral("       o.codigo_empresa \"Empresa\","),
         QStringLiteral(
             "       substr(vorta_pec_pkg_lote_abate.notas_fiscais(l.id_lote_abate), 1, 70) \"NFP\","),
         QStringLiteral("       a.valor_liquido \"Valor Total\","),
         QStringLiteral("       CASE WHEN EXISTS (SELECT 1 FROM vorta_pec.acerto_lote al WHERE al.id_acerto "
                        "= a.id_acerto)"),
         QStringLiteral("            THEN 0 ELSE 1 END devolucao, ci.uf,"),
         QStringLiteral(
             "       coalesce((SELECT sum(t.imposto_creditado) FROM vorta_mat.tributacao_entrada t"),
         QStringLiteral("                  WHERE t.sequencial_nota_entrada = a.sequencial_nota_entrada"),
         QStringLiteral("                    AND t.codigo_tipo_tributacao = 1 AND t.codigo_tipo_imposto = "
                        "5), 0) valor_irrf,"),
         QStringLiteral(
             "       coalesce((SELECT sum(t.imposto_creditado) FROM vorta_mat.tributacao_entrada t"),
         QStringLiteral("                  WHERE t.sequencial_nota_entrada = a.sequencial_nota_entrada"),
         QStringLiteral("                    AND t.codigo_tipo_tributacao = 1 AND t.codigo_tipo_imposto = "
                        "11), 0) valor_csll"),
         QStringLiteral("  FROM vorta_pec.acerto a"),
         QStringLiteral(
             "  JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = a.id_ordem_compra_gado"),
         QStringLiteral(
             "  JOIN vorta_pec.propriedade_rural p ON p.id_propriedade_rural = a.id_propriedade_rural"),
         QStringLiteral("  JOIN vorta_ven.entidade e ON e.id_entidade = p.id_entidade"),
         QStringLiteral(
             "  LEFT JOIN vorta_mat.nota_entrada n ON n.sequencial_nota_entrada = a.sequencial_nota_entrada"),
         QStringLiteral("  LEFT JOIN vorta_pec.nota_fiscal_produtor nf ON nf.id_ordem_compra_gado = "
                        "o.id_ordem_compra_gado"),
         QStringLiteral("  LEFT JOIN vorta_pec.lote_abate l ON l.id_lote_abate = nf.id_lote_abate"),
         QStringLiteral("  LEFT JOIN vorta_fin.cep cp ON cp.cep = p.cep"),
         QStringLiteral("  LEFT JOIN vorta_fin.cidade ci ON ci.id_cidade = cp.codigo_cidade"),
         QStringLiteral(" WHERE a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO AND a.situacao_acerto = 'C'"),
         QStringLiteral(" ORDER BY 3, 1")});
    // Assigns the grid to the inherited Grid member as well, so both pointers lead to the same
    // control.
    Grid = DBGrid1;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->setReadOnly(true);
    // Field names follow the aliases of the query, including the quoted "Data". Two columns share
    // the caption "Nome": the first is the owner's name, the second the description of the rural
    // property.
    DBGrid1->setColumns(
        {{.fieldName = QStringLiteral("Data")},
         {.fieldName = QStringLiteral("codigo_entidade"), .caption = QStringLiteral("Pecuarista")},
         {.fieldName = QStringLiteral("proprietario"), .caption = QStringLiteral("Nome"), .width = 220},
         {.fieldName = QStringLiteral("id_propriedade_rural"),
          .caption = QStringLiteral("Propriedade Rural")},
         {.fieldName = QStringLiteral("descricao"), .caption = QStringLiteral("Nome"), .width = 220}});
    ClientLayout->addWidget(DBGrid1, 1);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    // One company's parameters; CODIGO_EMPRESA needs a value before this is opened.
    Q_Parametros->sql().setLines(
        {Programa,
         QStringLiteral("SELECT * FROM vorta_pec.parametros WHERE codigo_empresa = :CODIGO_EMPRESA")});
    // The inherited buttons for adding and deleting are hidden, as this list offers neither for
    // settlements.
    B_Novo->setVisible(false);
    B_Exclui->setVisible(false);
}

// The data source is borrowed: the form binds to it without creating or owning it, and the values
// shown follow whatever row it stands on.
TCF_AcertoDetalhe::TCF_AcertoDetalhe(QWidget* owner, db::DataSource* source) : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_AcertoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe Acerto"));
    resize(860, 640);
    B_Novo->setVisible(false);
    auto* area = new QWidget(ClientArea);
    auto* corpo = new QVBoxLayout(area);
    corpo->setContentsMargins(8, 4, 8, 4);
    auto* cabecalho = new QGridLayout;
    // The grid joins the outer layout before the first call to valor, because valor takes the
    // parent of its controls from the grid; a layout not yet attached has no parent widget to
    // give.
    corpo->addLayout(cabecalho);
    cabecalho->setContentsMargins(0, 0, 0, 0);
    // The owner's name and the property's description have empty captions, so each reads as the
    // continuation of the code to its left. Their columns, 2 and 4, share the spare width.
    valor(cabecalho, source, "DBTextData", "Data", "Data", 0, 0, 90);
    valor(cabecalho, source, "DBTextPecuarista", "Pecuarista", "codigo_entidade", 0, 1, 70);
    valor(cabecalho, source, "DBTextProprietario", "", "proprietario", 0, 2, 250);
    valor(cabecalho, source, "DBTextPropriedade", "Propriedade Rural", "id_propriedade_rural", 0, 3, 70);
    valor(cabecalho, source, "DBTextDescricao", "", "descricao", 0, 4, 250);
    cabecalho->setColumnStretch(2, 1);
    cabecalho->setColumnStretch(4, 1);

    GroupBoxFaturamento = nomeia(new QGroupBox(QStringLiteral("Faturamento"), area), "GroupBoxFaturamento");
    corpo->addWidget(GroupBoxFaturamento);
    auto* f = new QGridLayout(GroupBoxFaturamento);
    valor(f, source, "DBTextNFP", "NFP", "NFP", 0, 0, 200);
    valor(f, source, "DBTextValorBruto", "Valor Bruto", "valor_bruto", 0, 1);
    // This cell is put together by hand because it holds three controls, the rate, the percent
    // sign and the amount, where valor places a single one. It keeps the same pattern, with the
    // caption in row 0 and the content in row 1.
    f->addWidget(framework::rotulo(GroupBoxFaturamento, "lblDesconto", QStringLiteral("Desconto")), 0, 2);
    // The rate the settlement took its Funrural at, not a fixed one.
    auto* aliquota = liga(framework::nomeia(new ui::DBText(GroupBoxFaturamento), "DBTextAliquota"), source,
                          "aliquota_funrural");
    auto* percentual = framework::rotulo(GroupBoxFaturamento, "lblPercentual", QStringLiteral("%"));
    auto* funrural = liga(framework::nomeia(new ui::DBText(GroupBoxFaturamento), "DBTextFunrural"), source,
                          "valor_funrural");
    funrural->setFrameShape(QFrame::StyledPanel);
    funrural->setMinimumWidth(100);
    f->addLayout(framework::fila({aliquota, percentual, funrural}, true), 1, 2);
    valor(f, source, "DBTextIcmsOrigem", "ICMS Origem", "icms_origem", 0, 3);
    // The second line of values starts at row 2, since the captions and values of the first line
    // fill rows 0 and 1.
    valor(f, source, "DBTextAdiantamentos", "Adiantamentos", "valor_adiantamento", 2, 0);
    // IRRF and CSLL are not stored with the settlement: the list's query sums them from the taxes
    // of the entry invoice, and they show zero when there are none.
    valor(f, source, "DBTextIrrf", "IRRF", "valor_irrf", 2, 1);
    valor(f, source, "DBTextCsll", "CSLL", "valor_csll", 2, 2);
    valor(f, source, "DBTextLiquido", "Líquido", "valor_liquido", 2, 3);
    // With stretches of 2, 1, 1 and 1, the producer invoice column gets two fifths of the spare
    // width and the others one fifth each.
    f->setColumnStretch(0, 2);
    for (int c = 1; c < 4; ++c)
        f->setColumnStretch(c, 1);

    GroupBoxPagamento = nomeia(new QGroupBox(QStringLiteral("Pagamento"), area), "GroupBoxPagamento");
    corpo->addWidget(GroupBoxPagamento, 2);
    Q_FormaPagamento = new db::Query(this);
    Q_FormaPagamento->setObjectName(QStringLiteral("Q_FormaPagamento"));
    // The due date is fetched as day-first text, and the update and insert statements turn it back
    // into a timestamp with the same mask, so the three have to change together. The descriptions
    // come from joined tables and serve for display. The filter on situacao_pagamento also applies
    // to new rows: one inserted with a value other than 'C' is absent when the query is opened
    // again.
    Q_FormaPagamento->sql().setLines(
        {Programa,
         QStringLiteral("SELECT a.id_acerto_forma_pagamento, a.id_acerto, a.codigo_forma_pagamento,"),
         QStringLiteral(
             "       a.sequencial_especie_titulo, to_char(a.data, 'DD/MM/YYYY') data, a.percentagem,"),
         QStringLiteral("       a.valor, a.sequencial_titulo_pagar, a.codigo_empenho, a.situacao_pagamento,"),
         QStringLiteral("       f.descricao \"Forma Pagamento\", e.codigo_especie \"Especie Titulo\","),
         QStringLiteral("       e.descricao \"Descrição Espécie Titulo\", em.descricao \"Empenho\", f.dias"),
         QStringLiteral("  FROM vorta_pec.acerto_forma_pagamento a"),
         // Every stored form is listed, whatever it lacks.
         QStringLiteral("  LEFT JOIN vorta_mat.forma_pagamento f ON f.codigo_forma_pagamento ="
                        " a.codigo_forma_pagamento"),
         QStringLiteral("  LEFT JOIN vorta_fin.especie_titulo e ON e.sequencial_especie_titulo = "
                        "a.sequencial_especie_titulo"),
         QStringLiteral("  LEFT JOIN vorta_ger.empenho em ON em.codigo_empenho = a.codigo_empenho"),
         QStringLiteral(" WHERE a.id_acerto = :ID_ACERTO AND a.situacao_pagamento = 'C'"),
         QStringLiteral(" ORDER BY a.id_acerto_forma_pagamento")});
    UpdateFormaPagamento = new db::UpdateSql(this);
    // The row is found by the key it had when fetched, through the OLD_ parameter. The settlement
    // id, situacao_pagamento and sequencial_titulo_pagar are left out, so changing them in the
    // dataset does not reach the table through this statement.
    UpdateFormaPagamento->modifySql()
        << Programa << QStringLiteral("UPDATE vorta_pec.acerto_forma_pagamento")
        << QStringLiteral("   SET codigo_forma_pagamento = :codigo_forma_pagamento,")
        << QStringLiteral("       sequencial_especie_titulo = :sequencial_especie_titulo,")
        << QStringLiteral("       data = to_timestamp(:data, 'DD/MM/YYYY'),")
        << QStringLiteral("       percentagem = :percentagem, valor = :valor,")
        << QStringLiteral("       codigo_empenho = :codigo_empenho")
        << QStringLiteral(" WHERE id_acerto_forma_pagamento = :OLD_id_acerto_forma_pagamento");
    // The statement generates no key and assumes no defaults: id_acerto_forma_pagamento, id_acerto
    // and situacao_pagamento come from the dataset row, so they have to be filled in before the
    // insert is applied. sequencial_titulo_pagar is not in the column list and is left to the
    // table.
    UpdateFormaPagamento->insertSql()
        << Programa
        << QStringLiteral(
               "INSERT INTO vorta_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto,")
        << QStringLiteral(
               "  situacao_pagamento, codigo_forma_pagamento, sequencial_especie_titulo, data, percentagem,")
        << QStringLiteral("  valor, codigo_empenho)")
        << QStringLiteral("VALUES (:id_acerto_forma_pagamento, :id_acerto, :situacao_pagamento, "
                          ":codigo_forma_pagamento,")
        << QStringLiteral(
               "  :sequencial_especie_titulo, to_timestamp(:data, 'DD/MM/YYYY'), :percentagem, :valor,")
        << QStringLiteral("  :codigo_empenho)");
    // Deletes by the fetched key alone, so one payment form goes and the rest of the settlement
    // stays.
    UpdateFormaPagamento->deleteSql()
        << Programa << QStringLiteral("DELETE FROM vorta_pec.acerto_forma_pagamento")
        << QStringLiteral(" WHERE id_acerto_forma_pagamento = :OLD_id_acerto_forma_pagamento");
    // Posted changes stay in memory until the updates are applied, and then go through the three
    // statements above, because the query joins several tables and a row of it does not match one
    // table. Closing the query before applying them loses the changes.
    Q_FormaPagamento->setCachedUpdates(true);
    Q_FormaPagamento->setUpdateObject(UpdateFormaPagamento);
    DS_FormaPagamento = new db::DataSource(Q_FormaPagamento, this);
    DBGrid2 = nomeia(new ui::DBGrid(GroupBoxPagamento), "DBGrid2");
    DBGrid2->setDataSource(DS_FormaPagamento);
    DBGrid2->setReadOnly(true);
    // The first two columns come from the joined tables, not from the codes the update writes;
    // "data" is already formatted text, so it needs no display format.
    DBGrid2->setColumns(
        {{.fieldName = QStringLiteral("Forma Pagamento"), .caption = QStringLiteral("Forma"), .width = 200},
         {.fieldName = QStringLiteral("Especie Titulo"), .caption = QStringLiteral("Espécie")},
         {.fieldName = QStringLiteral("percentagem"), .caption = QStringLiteral("Porcentagem")},
         {.fieldName = QStringLiteral("data"), .caption = QStringLiteral("Vencimento")},
         {.fieldName = QStringLiteral("valor"), .caption = QStringLiteral("Valor")}});
    // Gives the three buttons the same minimum size and makes the payment group their parent; the
    // last argument is the hint.
    const auto botao = [this](const char* nome, const char* rotulo, const char* dica) {
        auto* b = nomeia(
            new ui::SpeedButton(QString::fromUtf8(rotulo), QString::fromUtf8(dica), GroupBoxPagamento), nome);
        b->setMinimumSize(110, 26);
        return b;
    };
    SpeedButton1 = botao("SpeedButton1", "Incluir", "Inclui Forma Pagamento");
    SpeedButton2 = botao("SpeedButton2", "Alterar", "Altera Forma Pagamento");
    SpeedButton3 = botao("SpeedButton3", "Excluir", "Exclui Forma Pagamento");
    auto* pagamento = new QHBoxLayout(GroupBoxPagamento);
    pagamento->addWidget(DBGrid2, 1);
    auto* botoes = new QVBoxLayout;
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        botoes->addWidget(b);
    // The stretch takes the spare height below the buttons, which keeps them together at the top
    // beside the grid.
    botoes->addStretch(1);
    pagamento->addLayout(botoes);

    GroupBoxIcms = nomeia(new QGroupBox(QStringLiteral("Demonstrativo de ICMS"), area), "GroupBoxIcms");
    corpo->addWidget(GroupBoxIcms, 1);
    auto* g = new QGridLayout(GroupBoxIcms);
    // Builds one captioned field of the ICMS statement, with the caption in row 0 and the edit in
    // row 1. Unlike the values above, these are edits, created read-only, so the validator matters
    // once a field is made writable. Capturing by reference is enough because the lambda is used
    // only within this constructor.
    const auto icms = [&](const char* nome, const char* rotulo, const char* campo, int column, int width) {
        g->addWidget(
            framework::rotulo(GroupBoxIcms, (std::string("lbl") + nome).c_str(), QString::fromUtf8(rotulo)),
            0, column);
        auto* e = liga(framework::nomeia(new ui::DBEdit(GroupBoxIcms), nome), source, campo);
        e->setMinimumWidth(width);
        e->setValidator(new MaiusculasValidator(e));
        e->setReadOnly(true);
        g->addWidget(e, 1, column);
        return e;
    };
    DBEditDataIcms = icms("DBEditDataIcms", "Data", "data_icms", 0, 100);
    DBEditCidadeIcms = icms("DBEditCidadeIcms", "Cidade", "cidade_icms", 1, 250);
    DBEditEspecieIcms = icms("DBEditEspecieIcms", "Espécie", "especie_icms", 2, 120);
    DBEditSerieIcms = icms("DBEditSerieIcms", "Série", "serie_icms", 3, 80);
    g->setColumnStretch(1, 1);
    // Column 4 holds no field of its own; it exists because the documents caption and memo span
    // five columns, and it shares the spare width with the city.
    g->setColumnStretch(4, 1);
    g->addWidget(framework::rotulo(GroupBoxIcms, "lblDocumentos", QStringLiteral("Documentos")), 2, 0, 1, 5);
    // The list's query cuts documento_icms to its first 400 characters, so writing this text back
    // would lose the rest of a longer one.
    DBMemoDocumentoIcms = liga(framework::nomeia(new ui::DBMemo(GroupBoxIcms), "DBMemoDocumentoIcms"), source,
                               "documento_icms");
    DBMemoDocumentoIcms->setReadOnly(true);
    DBMemoDocumentoIcms->setMinimumHeight(60);
    g->addWidget(DBMemoDocumentoIcms, 3, 0, 1, 5);
    g->setRowStretch(3, 1);
    ClientLayout->addWidget(area, 1);
}

// Edits the current row of the data source it is given, so the change lands in that dataset; the
// form itself has no statement that saves it. The bound names are those of Q_FormaPagamento.
TCF_DetalheAcertoFormaPagamento::TCF_DetalheAcertoFormaPagamento(QWidget* owner, db::DataSource* source)
    : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_AcertoDetalheItem"));
    setWindowTitle(QStringLiteral("Itens do Acerto Forma de Pagamento"));
    resize(560, 300);
    B_Novo->setVisible(false);
    auto* area = new QWidget(ClientArea);
    QWidget* a = area;
    Q_Especie_Titulo = new db::Query(this);
    Q_Especie_Titulo->setObjectName(QStringLiteral("Q_Especie_Titulo"));
    // Reads all title species, ordered by the code the combo box shows, and takes no parameter.
    Q_Especie_Titulo->sql().setLines(
        {Programa, QStringLiteral("SELECT sequencial_especie_titulo, codigo_especie, descricao"),
         QStringLiteral("  FROM vorta_fin.especie_titulo ORDER BY codigo_especie")});
    DS_Especie_Titulo = new db::DataSource(Q_Especie_Titulo, this);

    // Controls are created from top to bottom as they appear, since Qt's default tab order follows
    // creation order; a new field belongs at its visual position here too.
    auto* forma = framework::rotulo(a, "lblForma", QStringLiteral("Forma Pagamento"));
    DBEdit1 = liga(largura(nomeia(new ui::DBEdit(a), "DBEdit1"), 70), source, "codigo_forma_pagamento");
    SpeedButton12 = framework::pesquisa(a, "SpeedButton12", QStringLiteral("Pesquisa Forma Pagamento"));
    // Shows the description joined in by the query, beside the code that is actually stored.
    DBText1 = liga(nomeia(new ui::DBText(a), "DBText1"), source, "Forma Pagamento");
    auto* especie = framework::rotulo(a, "lblEspecie", QStringLiteral("Espécie Título"));
    DBLookupComboBox1 = liga(largura(nomeia(new ui::DBLookupComboBox(a), "DBLookupComboBox1"), 120), source,
                             "sequencial_especie_titulo");
    // The row stores the species' sequential key while the list shows its code, so the user picks
    // a code and never sees the key.
    DBLookupComboBox1->setListSource(DS_Especie_Titulo);
    DBLookupComboBox1->setKeyField(QStringLiteral("sequencial_especie_titulo"));
    DBLookupComboBox1->setListField(QStringLiteral("codigo_especie"));
    auto* vencimento = framework::rotulo(a, "lblVencimento", QStringLiteral("Vencimento"));
    // Despite its name this is a plain text edit, because the field carries text. What is typed
    // has to fit DD/MM/YYYY, the mask used on saving: text starting with 03/04 means 3 April, not
    // 4 March.
    cxDBDateEdit1 = liga(largura(nomeia(new ui::DBEdit(a), "cxDBDateEdit1"), 100), source, "data");
    auto* porcentagem = framework::rotulo(a, "lblPorcentagem", QStringLiteral("Porcentagem"));
    DBEdit3 = liga(largura(nomeia(new ui::DBEdit(a), "DBEdit3"), 80), source, "percentagem");
    auto* perc = framework::rotulo(a, "lblPerc", QStringLiteral("%"));
    auto* rotuloValor = framework::rotulo(a, "lblValor", QStringLiteral("Valor"));
    DBEdit4 = liga(largura(nomeia(new ui::DBEdit(a), "DBEdit4"), 110), source, "valor");
    // Kept as a member, unlike the other captions, so it can still be reached after construction,
    // together with its edit, button and description.
    lblEmpenho = framework::rotulo(a, "lblEmpenho", QStringLiteral("Empenho"));
    DBEdit2 = liga(largura(nomeia(new ui::DBEdit(a), "DBEdit2"), 90), source, "codigo_empenho");
    SpeedButton1 = framework::pesquisa(a, "SpeedButton1", QStringLiteral("Pesquisa Empenho"));
    DBText2 = liga(nomeia(new ui::DBText(a), "DBText2"), source, "Empenho");
    auto* g = new QGridLayout(area);
    g->setContentsMargins(8, 4, 8, 4);
    framework::linha(g, 0, forma, {DBEdit1, SpeedButton12, DBText1}, true);
    framework::linha(g, 1, especie, {DBLookupComboBox1});
    framework::linha(g, 2, vencimento, {cxDBDateEdit1});
    framework::linha(g, 3, porcentagem, {DBEdit3, perc});
    framework::linha(g, 4, rotuloValor, {DBEdit4});
    framework::linha(g, 5, lblEmpenho, {DBEdit2, SpeedButton1, DBText2}, true);
    g->setColumnStretch(1, 1);
    // Rows 0 to 5 hold the fields; the empty row 6 takes the spare height and keeps them at the
    // top.
    g->setRowStretch(6, 1);
    ClientLayout->addWidget(area, 1);
    // Sets the inherited first field to the payment form code, the topmost input.
    FirstTabField = DBEdit1;
}
