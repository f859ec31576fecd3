/*
 * Builds a form over one lot's row: a select with one parameter feeds six bound edits, laid out as
 * three lines of count and weight, and an update statement carries the counts back. The select
 * also yields computed and placeholder columns, so reading and writing use different column sets.
 * The constructor only wires this up; the lot's id has to be set on the query before it is opened.
 */
#include "C_LoteAbateQuantidadeMortos.h"

#include "framework/Consulta.h"
#include "framework/Disposicao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <tuple>

using framework::nomeia;
using framework::rotulo;

// Members are initialised in the header's order, not this list's, so the query must stay declared
// before its data source and GroupBox1 before the labels and edits parented to it. A null count is
// read as 0: a lot with no travel deaths recorded and 3 in the other count totals 3, where a plain
// sum would give null.
TCF_LoteAbateQuantidadeMortos::TCF_LoteAbateQuantidadeMortos(QWidget* owner)
    : TF_DetailGrid5(owner),
      // The lot's confirmed dead counts; the weights, the company and the
      // weighed heads are filled in by the caller.
      Q_MainTable(framework::consulta(
          this, "MainTable",
          {"SELECT l.id_lote_abate,", "       coalesce(l.qtde_mortos_viagem, 0) qtde_mortos_viagem,",
           "       coalesce(l.qtde_mortos_sequestro, 0) qtde_mortos_sequestro,",
           "       coalesce(l.qtde_mortos_viagem, 0) + coalesce(l.qtde_mortos_sequestro, 0) total_mortos,",
           "       CAST(0 AS numeric(14, 3)) peso_mortos_viagem, CAST(0 AS numeric(14, 3)) "
           "peso_mortos_sequestro,",
           "       CAST(0 AS numeric(14, 3)) peso_total_mortos, CAST(NULL AS numeric(4)) codigo_empresa,",
           "       CAST(0 AS numeric(10)) qtde_pesadas", "  FROM vorta_pec.lote_abate l",
           " WHERE l.id_lote_abate = :ID_LOTE_ABATE"})),
      DS_MainTable(new db::DataSource(Q_MainTable, this)), UPD_MainTable(new db::UpdateSql(this)),
      GroupBox1(nomeia(new QGroupBox(QString(), ClientArea), "GroupBox1")),
      Label1(rotulo(GroupBox1, "Label1", QStringLiteral("Mortos Viagem"))),
      edtMortosViagem(nomeia(new ui::DBEdit(GroupBox1), "edtMortosViagem")),
      Label2(rotulo(GroupBox1, "Label2", QStringLiteral("Mortos Sequestro"))),
      edtMortosSequestro(nomeia(new ui::DBEdit(GroupBox1), "edtMortosSequestro")),
      Label3(rotulo(GroupBox1, "Label3", QStringLiteral("Total Mortos"))),
      edtTotalMortos(nomeia(new ui::DBEdit(GroupBox1), "edtTotalMortos")),
      Label4(rotulo(GroupBox1, "Label4", QStringLiteral("Peso"))),
      edtPesoMortosViagem(nomeia(new ui::DBEdit(GroupBox1), "edtPesoMortosViagem")),
      edtPesoMortosSequestro(nomeia(new ui::DBEdit(GroupBox1), "edtPesoMortosSequestro")),
      edtPesoTotalMortos(nomeia(new ui::DBEdit(GroupBox1), "edtPesoTotalMortos")) {
    setObjectName(QStringLiteral("F_LoteAbateQuantidadeMortos"));
    setWindowTitle(QStringLiteral("Quantidade Animais Mortos Lote"));
    auto* g = new QGridLayout(GroupBox1);
    // The weight heading stands alone in row 0, above column 2; the lines of data start at row 1.
    g->addWidget(Label4, 0, 2);
    const std::tuple<ui::Label*, ui::DBEdit*, ui::DBEdit*> linhas[] = {
        {Label1, edtMortosViagem, edtPesoMortosViagem},
        {Label2, edtMortosSequestro, edtPesoMortosSequestro},
        {Label3, edtTotalMortos, edtPesoTotalMortos}};
    // Runs from 1 to 3 in the loop and leaves it as 4, the empty row that then takes the spare
    // height, so the three lines stay together at the top.
    int linha = 1;
    for (const auto& [legenda, quantidade, peso] : linhas) {
        g->addWidget(legenda, linha, 0);
        g->addWidget(quantidade, linha, 1);
        g->addWidget(peso, linha, 2);
        quantidade->setFixedWidth(80);
        peso->setMinimumWidth(160);
        ++linha;
    }
    g->setColumnStretch(2, 1);
    g->setRowStretch(linha, 1);
    resize(460, 220);
    // Aims the inherited pointer at this query, so what the base does through MainTable reaches
    // the lot's row.
    MainTable = Q_MainTable;
    // Only the lot's own record is edited here.
    B_Novo->hide();
    ClientLayout->addWidget(GroupBox1, 1);
    // Only the two counts are the lot's own.
    UPD_MainTable->setObjectName(QStringLiteral("UPD_MainTable"));
    // The total, the weights, the company and the weighed heads do not appear in this statement,
    // so values set in them stay in the row in memory and never reach the table.
    UPD_MainTable->modifySql() = {QStringLiteral("UPDATE vorta_pec.lote_abate"),
                                  QStringLiteral("   SET qtde_mortos_viagem = :QTDE_MORTOS_VIAGEM,"),
                                  QStringLiteral("       qtde_mortos_sequestro = :QTDE_MORTOS_SEQUESTRO"),
                                  QStringLiteral(" WHERE id_lote_abate = :OLD_ID_LOTE_ABATE")};
    // Changes are held in the cache until they are applied, and then written with the statement
    // above instead of one derived from the select.
    Q_MainTable->setCachedUpdates(true);
    Q_MainTable->setUpdateObject(UPD_MainTable);
    const QString peso = QStringLiteral("##,###,##0.00");
    // Shows two decimals although the columns hold three; only the display is rounded.
    for (const char16_t* f : {u"PESO_MORTOS_VIAGEM", u"PESO_MORTOS_SEQUESTRO", u"PESO_TOTAL_MORTOS"})
        Q_MainTable->fieldOptions(f).displayFormat = peso;
    const std::pair<ui::DBEdit*, const char*> campos[] = {{edtMortosViagem, "QTDE_MORTOS_VIAGEM"},
                                                          {edtMortosSequestro, "QTDE_MORTOS_SEQUESTRO"},
                                                          {edtTotalMortos, "TOTAL_MORTOS"},
                                                          {edtPesoMortosViagem, "PESO_MORTOS_VIAGEM"},
                                                          {edtPesoMortosSequestro, "PESO_MORTOS_SEQUESTRO"},
                                                          {edtPesoTotalMortos, "PESO_TOTAL_MORTOS"}};
    for (const auto& [edit, campo] : campos) {
        edit->setDataSource(DS_MainTable);
        edit->setDataField(QString::fromLatin1(campo));
        edit->setAlignment(Qt::AlignRight);
    }
    // Read-only stops typing and the missing focus keeps Tab and the mouse out, so the two counts
    // are the only edits of the group that can be entered.
    for (ui::DBEdit* e : {edtTotalMortos, edtPesoMortosViagem, edtPesoMortosSequestro, edtPesoTotalMortos}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    setTabOrder(edtMortosViagem, edtMortosSequestro);
}
