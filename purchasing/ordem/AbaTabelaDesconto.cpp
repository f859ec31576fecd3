/*
 * Shows the discount rows linked to a purchase order and lets the buyer include more rows or
 * change the percent of one. The buttons are built with the tab, while the query and its grid are
 * created by the first `AbreTabelaDesconto` and reused afterwards. The query is not kept in a
 * field: the methods find it by its object name among the children of the tab object. Both button
 * handlers hand the work to a dialog and then reopen the list, so the grid shows what the database
 * holds. Changing a row also brings the focus back to it by its key.
 */
#include "AbaTabelaDesconto.h"
#include "Montagem.h"

#include "framework/Posicionamento.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "purchasing/TabelaDescontoOrdem.h"
#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchasing/U_TabelaDescontoDetalhe.h"

#include <QGridLayout>

namespace {

// The order's discount rows with their company row's classification,
// species, typification and quality.
db::Query* criaLista(QObject* owner) {
    // The owner must be the tab object and the name must stay as it is, because `findChild` looks
    // the query up by both. With another name, each opening would build one more query and grid.
    auto* q = new db::Query(owner);
    q->setObjectName(QStringLiteral("Q_TabelaDesconto"));
    // The joins are all inner ones, so a link whose discount row lacks its company,
    // classification, species, typification or quality does not appear in the list.
    for (const char* l :
         {"/*PRG# 3362*/",
          "SELECT o.id_oc_tabela_desconto, o.id_ordem_compra_gado, o.id_tabela_desconto, t.codigo_empresa,",
          "       to_char(t.codigo_empresa, '09') || ' - ' || emp.razao_social desc_empresa,",
          "       t.id_classificacao_pesagem, c.descricao desc_classificacao_pesagem, c.peso_inicial,",
          "       c.peso_final, c.id_especie_gado, e.descricao desc_especie_gado, t.id_tipificacao_gado,",
          "       tg.descricao desc_tipificacao_gado, t.id_qualidade_carcaca,",
          "       qc.descricao desc_qualidade_carcaca, o.percentual_desconto, o.data_alteracao,",
          "       o.usuario_alteracao, o.data_criacao, o.usuario_criacao",
          "  FROM vorta_pec.ordem_compra_tabela_desconto o",
          "  JOIN vorta_pec.tabela_desconto t ON t.id_tabela_desconto = o.id_tabela_desconto",
          "  JOIN vorta_fis.empresa emp ON emp.codigo_empresa = t.codigo_empresa",
          "  JOIN vorta_pec.classificacao_pesagem c ON c.id_classificacao_pesagem = "
          "t.id_classificacao_pesagem",
          "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = c.id_especie_gado",
          "  JOIN vorta_pec.tipificacao_gado tg ON tg.id_tipificacao_gado = t.id_tipificacao_gado",
          "  JOIN vorta_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = t.id_qualidade_carcaca",
          " WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
          " ORDER BY e.descricao, c.descricao, t.id_tipificacao_gado, qc.descricao"})
        q->sql().add(QString::fromUtf8(l));
    q->fieldOptions(u"percentual_desconto").displayFormat = QStringLiteral("##,###,##0.00");
    q->fieldOptions(u"peso_inicial").displayFormat = QStringLiteral("##,###,##0.000");
    q->fieldOptions(u"peso_final").displayFormat = QStringLiteral("##,###,##0.000");
    // Only the percent changes here, through the record dialog's save.
    q->setCachedUpdates(true);
    // Supplies just the statement for a modified row; no insert or delete statement is set here.
    // New links therefore come from the include dialog, not from posting a row in this list.
    auto* udt = new db::UpdateSql(q);
    udt->setObjectName(QStringLiteral("UDT_TabelaDesconto"));
    udt->modifySql() = tabeladesconto::SqlAlteraPercentual();
    q->setUpdateObject(udt);
    return q;
}

ui::DBGrid* criaGrade(QWidget* aba, db::Query* lista) {
    // The name has to match the one `monta` passes to `ordem::acolhe`, which is how the grid gets
    // its cell in the tab's layout.
    auto* grade = framework::place(new ui::DBGrid(aba), "tbvTabelaDesconto", 8, 6, 820, 176);
    grade->setDataSource(new db::DataSource(lista, aba));
    grade->setReadOnly(true);
    const QString valor = QStringLiteral("##,###,##0.00");
    const QString peso = QStringLiteral("##,###,##0.000");
    // The percent and weight formats repeat those set on the query's fields, so a change of
    // decimals has to be made in both places.
    grade->setColumns({
        {.fieldName = QStringLiteral("desc_especie_gado"),
         .caption = QStringLiteral("Espécie"),
         .width = 110},
        {.fieldName = QStringLiteral("desc_classificacao_pesagem"),
         .caption = QStringLiteral("Classificação"),
         .width = 120},
        {.fieldName = QStringLiteral("id_tipificacao_gado"),
         .caption = QStringLiteral("Tipificação"),
         .width = 80},
        {.fieldName = QStringLiteral("desc_tipificacao_gado"),
         .caption = QStringLiteral("Descrição Tipificação"),
         .width = 150},
        {.fieldName = QStringLiteral("desc_qualidade_carcaca"),
         .caption = QStringLiteral("Qualidade"),
         .width = 90},
        {.fieldName = QStringLiteral("percentual_desconto"),
         .caption = QStringLiteral("% Desconto"),
         .width = 90,
         .displayFormat = valor},
        {.fieldName = QStringLiteral("peso_inicial"),
         .caption = QStringLiteral("Peso Inicial"),
         .width = 80,
         .displayFormat = peso},
        {.fieldName = QStringLiteral("peso_final"),
         .caption = QStringLiteral("Peso Final"),
         .width = 80,
         .displayFormat = peso},
        {.fieldName = QStringLiteral("data_alteracao"),
         .caption = QStringLiteral("Data Alteração"),
         .width = 110},
        {.fieldName = QStringLiteral("usuario_alteracao"),
         .caption = QStringLiteral("Usuário Alteração"),
         .width = 100},
        {.fieldName = QStringLiteral("data_criacao"),
         .caption = QStringLiteral("Data Criação"),
         .width = 110},
        {.fieldName = QStringLiteral("usuario_criacao"),
         .caption = QStringLiteral("Usuário Criação"),
         .width = 100},
    });
    return grade;
}

} // namespace

TAbaTabelaDesconto::TAbaTabelaDesconto(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    // Has to come before `ligaTabelaDesconto`, which assigns handlers to the buttons made here.
    monta();
    ligaTabelaDesconto();
}

// The grid comes with the tab's first opening.
void TAbaTabelaDesconto::monta() {
    ui::TabSheet* aba = d_.tabTabelaDesconto;
    btnIncluirTabelaDesconto = ordem::botao(aba, "btnIncluirTabelaDesconto", QStringLiteral("Incluir"),
                                            QStringLiteral("Incluir Itens Tabela Desconto"));
    btnAlterarTabelaDesconto = ordem::botao(aba, "btnAlterarTabelaDesconto", QStringLiteral("Alterar"),
                                            QStringLiteral("Altera Itens Tabela Desconto"));
    // The grid's place is passed as null because the grid does not exist yet.
    ordem::gradeEBotoes(aba, nullptr,
                        ordem::colunaDeBotoes({btnIncluirTabelaDesconto, btnAlterarTabelaDesconto}));
    // The cast is unchecked: it relies on the tab having a `QGridLayout` by the time the grid
    // arrives. Cell 0, 0 is the one kept for the grid.
    ordem::acolhe(aba, QStringLiteral("tbvTabelaDesconto"), [aba](QWidget* grade) {
        static_cast<QGridLayout*>(aba->layout())->addWidget(grade, 0, 0);
    });
}

// Serves both as first opening and as refresh. The query and grid are built once; each call then
// closes the list, takes the current order number and opens it again, which loses the focused row.
void TAbaTabelaDesconto::AbreTabelaDesconto() {
    auto* lista = findChild<db::Query*>(QStringLiteral("Q_TabelaDesconto"));
    if (!lista) {
        lista = criaLista(this);
        criaGrade(d_.tabTabelaDesconto, lista)->onDblClick = [this] { tbvTabelaDescontoDblClick(); };
    }
    lista->close();
    lista->param(u"ID_ORDEM_COMPRA_GADO").setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    lista->open();
}

void TAbaTabelaDesconto::ligaTabelaDesconto() {
    btnIncluirTabelaDesconto->onClick = [this] { btnIncluirTabelaDescontoClick(); };
    btnAlterarTabelaDesconto->onClick = [this] { btnAlterarTabelaDescontoClick(); };
}

// Adds the company's rows the buyer picks by filters.
void TAbaTabelaDesconto::btnIncluirTabelaDescontoClick() {
    // Checked here too, so that a direct call to the handler respects the disabled state like a
    // click does.
    if (!btnIncluirTabelaDesconto->isEnabled())
        return;
    // The links point to the order: a new one is saved first, as for its items.
    if (d_.MainTable->state() == db::Query::State::Insert) {
        // Runs only while the order is being inserted; an order in any other state goes straight
        // to the dialog.
        d_.Grava();
        d_.Altera();
    }
    {
        // The inner block destroys the dialog before the list is reopened. Its result is not
        // looked at, so the list is refreshed even when the buyer picked nothing.
        TF_OrdemCompraDetalheInsereTabelaDesconto dialogo(&d_, d_);
        ui::execModal(dialogo);
    }
    AbreTabelaDesconto();
}

// Changes the negotiated percent of the focused row; the list comes back on it.
void TAbaTabelaDesconto::btnAlterarTabelaDescontoClick() {
    if (!btnAlterarTabelaDesconto->isEnabled())
        return;
    // Null until the first `AbreTabelaDesconto`, which the check below covers before the list is
    // used.
    auto* lista = findChild<db::Query*>(QStringLiteral("Q_TabelaDesconto"));
    // Editing an empty list would start a row the order's list cannot insert.
    if (!lista || !lista->isOpen() || lista->isEmpty())
        return;
    // Kept aside because reopening the list moves the focus. With the focus on link 42, the value
    // 42 is held through the dialog and used to find that row again.
    const db::Value linha = lista->field(u"id_oc_tabela_desconto").value();
    {
        TF_TabelaDescontoDetalhe dialogo(&d_);
        // Both buttons are hidden before the dialog receives the list, leaving it to work on the
        // focused row.
        dialogo.Grava1->setVisible(false);
        dialogo.B_Novo->setVisible(false);
        dialogo.AlteraRegistro(*lista);
    }
    AbreTabelaDesconto();
    // The pointer is still good after the refresh, since `AbreTabelaDesconto` finds this same
    // query and reopens it instead of creating another.
    lista->locate(QStringLiteral("id_oc_tabela_desconto"), {linha});
}

// Goes through the button rather than calling the handler, so a double click follows the same path
// and checks as the button.
void TAbaTabelaDesconto::tbvTabelaDescontoDblClick() {
    btnAlterarTabelaDesconto->click();
}
