/*
 * Builds a dialog whose memo is bound straight to JUSTIFICATIVA_CANCELAMENTO of the data source
 * passed in, so the text lands in the caller's current row and this class adds no query.
 */
#include "C_JustificativaOrdemCompraGado.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QVBoxLayout>

TCF_JustificativaOrdemCompraGado::TCF_JustificativaOrdemCompraGado(QWidget* owner, db::DataSource* ordem)
    : TF_Single_Form5(owner),
      LabelInstrucao(
          new ui::Label(QStringLiteral("Informe o motivo do cancelamento da ordem de compra:"), ClientArea)),
      DBMemo1(new ui::DBMemo(ClientArea)) {
    setObjectName(QStringLiteral("F_JustificativaOrdemCompraGado"));
    setWindowTitle(QStringLiteral("Justificativa Ordem de Compra Gado"));
    // Only the inherited button's caption changes here, not what a click on it does.
    B_Sair->setCaption(QStringLiteral("&Gravar"));
    LabelInstrucao->setObjectName(QStringLiteral("LabelInstrucao"));
    ClientLayout->addWidget(LabelInstrucao);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataSource(ordem);
    DBMemo1->setDataField(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"));
    ClientLayout->addWidget(DBMemo1);
    resize(520, 260);
}
