/*
 * Builds a small dialog that asks for the reason of a changed unit price. The reasons come from a
 * query ordered by description and reach the lookup box through a data source; the box shows the
 * description and stands for the id. The constructor sets the query's text but does not open it.
 */
#include "C_OrdemCompraDetalheJustificativa.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QVBoxLayout>

// Members are initialised in the order of their declaration, not of this list.
// Q_MotivoReclassificacao must stay declared before DS_MotivoReclassificacao, which receives it.
TCF_OrdemCompraDetalheJustificativa::TCF_OrdemCompraDetalheJustificativa(QWidget* owner)
    : TFilter5(owner),
      Label1(new ui::Label(QStringLiteral("Informe a justificativa por modificar o valor unitário"),
                           ClientArea)),
      DBLookupComboBox1(new ui::DBLookupComboBox(ClientArea)), Q_MotivoReclassificacao(new db::Query(this)),
      DS_MotivoReclassificacao(new db::DataSource(Q_MotivoReclassificacao, this)) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheJustificativa"));
    setWindowTitle(QStringLiteral("Justificativa"));
    Label1->setObjectName(QStringLiteral("Label1"));
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    Q_MotivoReclassificacao->setObjectName(QStringLiteral("Q_MotivoReclassificacao"));
    Q_MotivoReclassificacao->sql().add(QStringLiteral("/*PRG# 3362*/"));
    Q_MotivoReclassificacao->sql().add(QStringLiteral("SELECT id_motivo_reclassificacao, descricao FROM "
                                                      "vorta_pec.motivo_reclassificacao ORDER BY descricao"));
    DBLookupComboBox1->setListSource(DS_MotivoReclassificacao);
    DBLookupComboBox1->setKeyField(QStringLiteral("ID_MOTIVO_RECLASSIFICACAO"));
    DBLookupComboBox1->setListField(QStringLiteral("DESCRICAO"));
    ClientLayout->addWidget(Label1);
    ClientLayout->addWidget(DBLookupComboBox1);
    ClientLayout->addStretch(1);
    resize(420, 140);
}
