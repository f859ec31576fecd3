/*
 * Builds the advances tab and the bank accounts tab of the purchase order. Each tab follows the
 * same path: a query reads the rows of one order, an UpdateSql holds the statements that write
 * them back, a data source passes them to a read-only grid, and a column of buttons stands beside
 * it. Edits are cached in the query until they are applied. The advances have a second query that
 * adds up the stored amounts for the two labels under the grid. DBGrid15, SpeedButton8, the two
 * account buttons and the tab pages are used without being created here, so they must exist before
 * the call.
 */
#include "C_OrdemCompraDetalhe.h"
#include "ordem/Montagem.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateParts.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ListBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace ordem;

// The advances' and payee accounts' tabs: their lists, buttons and totals.
void TCF_OrdemCompraDetalhe::CriaFinanceiro() {
    // "Adiantamentos"
    Q_Adiantamento = consulta(
        this, "Q_Adiantamento",
        {"SELECT a.data_pagamento \"Data Pagamento\", a.valor \"Valor\", a.tipo \"Tipo\",",
         "       a.favorecido \"Favorecido\", a.codigo_banco \"Banco\", a.agencia \"Agência\",",
         "       a.conta_corrente \"Conta Corrente\", b.nome \"Nome Banco\",",
         "       CASE WHEN a.deduz_acerto_final = 0 THEN 'Não' ELSE 'Sim' END \"Deduzir\",",
         "       a.deduz_acerto_final, a.id_adiantamento_compra_gado, a.id_ordem_compra_gado,",
         "       a.sequencial_especie_titulo, a.codigo_empenho, a.codigo_empresa_local, a.digito_agencia,",
         "       a.digito_conta_corrente, a.tipo_conta, a.cnpj_cpf_favorecido, a.tipo_pessoa_favorecido,",
         "       a.sequencial_titulo_pagar, e.descricao descricao_empenho, emp.razao_social "
         "razao_social_empresa",
         "  FROM vorta_pec.adiantamento_compra_gado a",
         "  LEFT JOIN vorta_fin.banco b ON b.codigo_banco = a.codigo_banco",
         "  LEFT JOIN vorta_ger.empenho e ON e.codigo_empenho = a.codigo_empenho",
         "  LEFT JOIN vorta_fis.empresa emp ON emp.codigo_empresa = a.codigo_empresa_local",
         " WHERE a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
         " ORDER BY a.data_pagamento, a.id_adiantamento_compra_gado"});
    // The select joins bank, commitment and company names to each advance, so the statements below
    // spell out which table and columns are written. The joined names are for display and appear
    // in none of them.
    UpdateAdiantamento = new db::UpdateSql(this);
    db::checkRowChanges(*UpdateAdiantamento);
    UpdateAdiantamento->setObjectName(QStringLiteral("UpdateAdiantamento"));
    // Parameters carry the field names of the select, and those with spaces or accents stand in
    // quotes, as in :"Data Pagamento". Renaming an alias in the select means renaming it here, in
    // the update statement and in the grid's columns. The insert leaves out
    // sequencial_titulo_pagar, which the update statement does write.
    linhas(
        UpdateAdiantamento->insertSql(),
        {"INSERT INTO vorta_pec.adiantamento_compra_gado (data_pagamento, valor, tipo, favorecido, "
         "codigo_banco,",
         "  agencia, conta_corrente, deduz_acerto_final, id_adiantamento_compra_gado, id_ordem_compra_gado,",
         "  sequencial_especie_titulo, codigo_empenho, codigo_empresa_local, digito_agencia,",
         "  digito_conta_corrente, tipo_conta, cnpj_cpf_favorecido, tipo_pessoa_favorecido)",
         "VALUES (:\"Data Pagamento\", :\"Valor\", :\"Tipo\", :\"Favorecido\", :\"Banco\", :\"Agência\",",
         "  :\"Conta Corrente\", :deduz_acerto_final, :id_adiantamento_compra_gado, :id_ordem_compra_gado,",
         "  :sequencial_especie_titulo, :codigo_empenho, :codigo_empresa_local, :digito_agencia,",
         "  :digito_conta_corrente, :tipo_conta, :cnpj_cpf_favorecido, :tipo_pessoa_favorecido)"});
    // The account type is stored on a change as well.
    linhas(
        UpdateAdiantamento->modifySql(),
        {"UPDATE vorta_pec.adiantamento_compra_gado",
         "   SET data_pagamento = :\"Data Pagamento\", valor = :\"Valor\", tipo = :\"Tipo\",",
         "       favorecido = :\"Favorecido\", codigo_banco = :\"Banco\", agencia = :\"Agência\",",
         "       digito_agencia = :digito_agencia, conta_corrente = :\"Conta Corrente\",",
         "       digito_conta_corrente = :digito_conta_corrente, deduz_acerto_final = :deduz_acerto_final,",
         "       sequencial_especie_titulo = :sequencial_especie_titulo, codigo_empenho = :codigo_empenho,",
         "       sequencial_titulo_pagar = :sequencial_titulo_pagar,",
         "       codigo_empresa_local = :codigo_empresa_local, cnpj_cpf_favorecido = :cnpj_cpf_favorecido,",
         "       tipo_pessoa_favorecido = :tipo_pessoa_favorecido, tipo_conta = :tipo_conta",
         " WHERE id_adiantamento_compra_gado = :OLD_id_adiantamento_compra_gado"});
    // Finds the row by the advance's own id, so one cached deletion removes one advance and leaves
    // the rest of the order's advances alone.
    linhas(UpdateAdiantamento->deleteSql(),
           {"DELETE FROM vorta_pec.adiantamento_compra_gado",
            " WHERE id_adiantamento_compra_gado = :OLD_id_adiantamento_compra_gado"});
    // Inserted, changed and deleted advances stay in memory until the updates are applied; the
    // three statements above then carry them to the table. Refreshing the query before that would
    // lose them.
    Q_Adiantamento->setCachedUpdates(true);
    Q_Adiantamento->setUpdateObject(UpdateAdiantamento);
    DS_Adiantamento = new db::DataSource(Q_Adiantamento, this);
    DS_Adiantamento->setObjectName(QStringLiteral("DS_Adiantamento"));

    // Adds up all advances of the order and, apart, those marked for deduction at the final
    // settlement. With 1000.00 marked 1 and 500.00 marked 0, the first sum is 1500.00 and the
    // second 1000.00. An order without advances gives null for both, not zero. The sums come from
    // the table, so a cached change counts only after it is written and this query is read again.
    Q_Total_Adiantamento = consulta(
        this, "Q_Total_Adiantamento",
        {"SELECT sum(valor) \"Valor Total\",",
         "       sum(CASE WHEN deduz_acerto_final = 1 THEN valor END) \"TOTAL SIM\"",
         "  FROM vorta_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"});
    DS_Total_Adiantamento = new db::DataSource(Q_Total_Adiantamento, this);

    DBGrid15->setDataSource(DS_Adiantamento);
    // Nothing is typed into the grid; adding, changing and removing belong to the buttons at its
    // side.
    DBGrid15->setReadOnly(true);
    // larguraComTitulo receives the same text as the column's heading, so a new caption has to be
    // changed in both places. Columns without a caption use the field name, which is why the
    // select's aliases are already readable words. "Deduzir" is the text form of
    // deduz_acerto_final: 0 reads "Não".
    DBGrid15->setColumns(
        {{.fieldName = QStringLiteral("Data Pagamento"),
          .caption = QStringLiteral("Data"),
          .width = larguraComTitulo(QStringLiteral("Data"), 80)},
         {.fieldName = QStringLiteral("Tipo"), .width = larguraComTitulo(QStringLiteral("Tipo"), 100)},
         {.fieldName = QStringLiteral("Favorecido"),
          .width = larguraComTitulo(QStringLiteral("Favorecido"), 180)},
         {.fieldName = QStringLiteral("Banco"), .width = larguraComTitulo(QStringLiteral("Banco"), 50)},
         {.fieldName = QStringLiteral("Agência"), .width = larguraComTitulo(QStringLiteral("Agência"), 60)},
         {.fieldName = QStringLiteral("Conta Corrente"),
          .width = larguraComTitulo(QStringLiteral("Conta Corrente"), 90)},
         {.fieldName = QStringLiteral("Valor"), .width = larguraComTitulo(QStringLiteral("Valor"), 90)},
         {.fieldName = QStringLiteral("Deduzir"), .width = larguraComTitulo(QStringLiteral("Deduzir"), 60)},
         {.fieldName = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = QStringLiteral("Chave")}});
    SpeedButton18 = botao(TabSheet5, "SpeedButton18", QStringLiteral("Incluir"),
                          QStringLiteral("Inclui Adiantamento na Ordem de Compra"));
    SpeedButton19 = botao(TabSheet5, "SpeedButton19", QStringLiteral("Alterar"),
                          QStringLiteral("Altera Adiantamento da Ordem de Compra"));
    SpeedButton20 = botao(TabSheet5, "SpeedButton20", QStringLiteral("Excluir"),
                          QStringLiteral("Exclui Adiantamento da Ordem de Compra"));
    SpeedButton7 = botao(TabSheet5, "SpeedButton7", QStringLiteral("Título"), QStringLiteral("Gera Título"));
    // This caption is a local variable because nothing refers to it later; the tab page is its
    // parent and deletes it.
    auto* valorTotal = new ui::Label(QStringLiteral("Valor Total"), TabSheet5);
    valorTotal->setObjectName(QStringLiteral("lblValorTotal"));
    DBTextValorTotal = new ui::DBText(TabSheet5);
    DBTextValorTotal->setObjectName(QStringLiteral("DBTextValorTotal"));
    DBTextValorTotal->setDataSource(DS_Total_Adiantamento);
    // The name is the alias given in Q_Total_Adiantamento, space included, and must match it.
    DBTextValorTotal->setDataField(QStringLiteral("Valor Total"));
    auto* deducao = new ui::Label(QStringLiteral("Dedução no Acerto"), TabSheet5);
    deducao->setObjectName(QStringLiteral("lblDeducao"));
    DBTextDeducao = new ui::DBText(TabSheet5);
    DBTextDeducao->setObjectName(QStringLiteral("DBTextDeducao"));
    DBTextDeducao->setDataSource(DS_Total_Adiantamento);
    // Shows the sum restricted to advances with deduz_acerto_final = 1, not the whole amount.
    DBTextDeducao->setDataField(QStringLiteral("TOTAL SIM"));
    // SpeedButton8 leads the column although it is not created in this method. The returned layout
    // is kept because the totals are added to it further down.
    QGridLayout* adiantamentos = gradeEBotoes(
        TabSheet5, DBGrid15,
        colunaDeBotoes({SpeedButton8, SpeedButton18, SpeedButton19, SpeedButton20, SpeedButton7}));
    auto* totais = new QHBoxLayout;
    // The casts give the braced list one element type; with Label and DBText pointers mixed, the
    // loop could not deduce it.
    for (QWidget* w : {static_cast<QWidget*>(valorTotal), static_cast<QWidget*>(DBTextValorTotal),
                       static_cast<QWidget*>(deducao), static_cast<QWidget*>(DBTextDeducao)}) {
        totais->addWidget(w);
        // The gap comes after the first amount, so the row reads as two pairs of caption and
        // value.
        if (w == DBTextValorTotal)
            totais->addSpacing(24);
    }
    // Keeps room for an amount while the label is still empty, so the second pair does not move
    // when figures arrive.
    DBTextValorTotal->setMinimumWidth(120);
    DBTextDeducao->setMinimumWidth(120);
    // Takes up the spare width at the right and keeps both pairs together at the left.
    totais->addStretch(1);
    // Row 1, column 0 puts the totals directly under the grid, not under the buttons.
    adiantamentos->addLayout(totais, 1, 0);

    // "Contas Bancárias"
    Q_AcertoContasBancarias = consulta(
        this, "Q_AcertoContasBancarias",
        {"SELECT a.id_acerto_conta_bancaria, a.id_ordem_compra_gado, a.id_conta_corrente_entidade,",
         "       c.codigo_banco, b.nome descricao, c.agencia, c.digito_agencia, c.conta, c.digito_conta,",
         "       CASE WHEN c.tipo_conta = 1 THEN 'Corrente' ELSE 'Poupança' END desc_tipo_conta,",
         "       c.tipo_conta, c.tipo, c.tipo_pessoa_favorecido, c.cnpj_cpf_favorecido, e.nome favorecido",
         "  FROM vorta_pec.acerto_conta_bancaria a",
         "  JOIN vorta_fin.conta_corrente_entidade c ON c.id_conta_corrente_entidade = "
         "a.id_conta_corrente_entidade",
         "  LEFT JOIN vorta_fin.banco b ON b.codigo_banco = c.codigo_banco",
         "  JOIN vorta_ven.entidade e ON e.id_entidade = c.id_entidade",
         " WHERE a.id_ordem_compra_gado = :id_ordem_compra_gado", " ORDER BY a.id_acerto_conta_bancaria"});
    // A row here is a link between the order and an account. The account's number, branch and
    // holder come through joins and are not written, so the statements below touch
    // acerto_conta_bancaria alone. The joins to the account and its holder are inner ones: a link
    // without them is not listed, while a missing bank just leaves the bank's name empty.
    UpdateAcertoContasBancarias = new db::UpdateSql(this);
    db::checkRowChanges(*UpdateAcertoContasBancarias);
    linhas(UpdateAcertoContasBancarias->insertSql(),
           {"INSERT INTO vorta_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado,",
            "  id_conta_corrente_entidade)",
            "VALUES (:id_acerto_conta_bancaria, :id_ordem_compra_gado, :id_conta_corrente_entidade)"});
    // The id appears twice with different meanings: the OLD_ parameter finds the stored row, and
    // the plain one is the value it receives. Both are needed for a change of the id to reach the
    // right row.
    linhas(UpdateAcertoContasBancarias->modifySql(),
           {"UPDATE vorta_pec.acerto_conta_bancaria",
            "   SET id_acerto_conta_bancaria = :id_acerto_conta_bancaria,",
            "       id_ordem_compra_gado = :id_ordem_compra_gado,",
            "       id_conta_corrente_entidade = :id_conta_corrente_entidade",
            " WHERE id_acerto_conta_bancaria = :OLD_id_acerto_conta_bancaria"});
    // Removes the link to the order; the account itself stays in conta_corrente_entidade.
    linhas(UpdateAcertoContasBancarias->deleteSql(),
           {"DELETE FROM vorta_pec.acerto_conta_bancaria",
            " WHERE id_acerto_conta_bancaria = :OLD_id_acerto_conta_bancaria"});
    // As with the advances, links added or removed wait in memory until the updates are applied.
    Q_AcertoContasBancarias->setCachedUpdates(true);
    Q_AcertoContasBancarias->setUpdateObject(UpdateAcertoContasBancarias);
    DS_AcertoContasBancarias = new db::DataSource(Q_AcertoContasBancarias, this);
    DS_AcertoContasBancarias->setObjectName(QStringLiteral("DS_AcertoContasBancarias"));
    grdContaBancaria = new ui::DBGrid(tabContaBancaria);
    grdContaBancaria->setObjectName(QStringLiteral("grdContaBancaria"));
    // Places the grid with its add and remove buttons. The layout returned is not kept, since this
    // tab has no totals row to add.
    gradeEBotoes(tabContaBancaria, grdContaBancaria,
                 colunaDeBotoes({btn_NovoContaBancaria, btn_ExcluiContaBancaria}));
    grdContaBancaria->setDataSource(DS_AcertoContasBancarias);
    grdContaBancaria->setReadOnly(true);
    // Bank code and bank name are separate columns, so an account whose bank is not registered
    // still shows its code. "Tipo" comes from the select, where account type 1 reads "Corrente"
    // and any other value "Poupança".
    grdContaBancaria->setColumns({{.fieldName = QStringLiteral("codigo_banco"),
                                   .caption = QStringLiteral("Banco"),
                                   .width = larguraComTitulo(QStringLiteral("Banco"), 50)},
                                  {.fieldName = QStringLiteral("descricao"),
                                   .caption = QStringLiteral("Descrição"),
                                   .width = larguraComTitulo(QStringLiteral("Descrição"), 180)},
                                  {.fieldName = QStringLiteral("agencia"),
                                   .caption = QStringLiteral("Agência"),
                                   .width = larguraComTitulo(QStringLiteral("Agência"), 60)},
                                  {.fieldName = QStringLiteral("digito_agencia"),
                                   .caption = QStringLiteral("DV"),
                                   .width = larguraComTitulo(QStringLiteral("DV"), 30)},
                                  {.fieldName = QStringLiteral("conta"),
                                   .caption = QStringLiteral("Conta"),
                                   .width = larguraComTitulo(QStringLiteral("Conta"), 90)},
                                  {.fieldName = QStringLiteral("desc_tipo_conta"),
                                   .caption = QStringLiteral("Tipo"),
                                   .width = larguraComTitulo(QStringLiteral("Tipo"), 80)},
                                  {.fieldName = QStringLiteral("favorecido"),
                                   .caption = QStringLiteral("Favorecido"),
                                   .width = larguraComTitulo(QStringLiteral("Favorecido"), 200)},
                                  {.fieldName = QStringLiteral("cnpj_cpf_favorecido"),
                                   .caption = QStringLiteral("CNPJ/CPF"),
                                   .width = larguraComTitulo(QStringLiteral("CNPJ/CPF"), 130)}});
}
