/*
 * Asks for the reason of a changed lot price and writes it to that price row.
 * PedeJustificativaPreco builds the dialog for one row id, runs it modally and takes mrOk as the
 * sign that the reason was stored. Showing it reloads the reasons and clears the choice, which
 * lets the OK handler refuse when none was picked.
 */
#include "U_OrdemCompraDetalheJustificativa.h"

#include "ConsultaOrdemCompra.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

#include <memory>

TF_OrdemCompraDetalheJustificativa::TF_OrdemCompraDetalheJustificativa(QWidget* owner,
                                                                       std::int64_t id_lote_abate_preco)
    : TCF_OrdemCompraDetalheJustificativa(owner), id_lote_abate_preco_(id_lote_abate_preco) {
    // The button runs OkClick first; the inherited handler is called from there, once the reason
    // is stored.
    SpeedButton2->onClick = [this] { OkClick(); };
}

void TF_OrdemCompraDetalheJustificativa::FormShow() {
    TCF_OrdemCompraDetalheJustificativa::FormShow();
    Q_MotivoReclassificacao->close();
    Q_MotivoReclassificacao->open();
    // No reason until the user picks one.
    DBLookupComboBox1->setKeyValue(db::Value());
}

void TF_OrdemCompraDetalheJustificativa::OkClick() {
    const db::Value motivo = DBLookupComboBox1->keyValue();
    if (motivo.isNull()) {
        ui::messageDlg(QStringLiteral("É necessário informar a Justificativa! "), ui::MsgType::Error, ui::Ok);
        return;
    }
    auto q = ordemcompra::consulta(QStringLiteral("/*PRG# 3362*/"),
                                   {QStringLiteral("UPDATE vorta_pec.lote_abate_preco"),
                                    QStringLiteral("   SET id_motivo_reclassificacao = :motivo"),
                                    QStringLiteral(" WHERE id_lote_abate_preco = :id")});
    q->param(u"motivo").setValue(motivo);
    q->param(u"id").setInteger(id_lote_abate_preco_);
    q->exec();
    // Reached only after the update: if that throws, the inherited handler does not run.
    SpeedButton2Click();
}

bool PedeJustificativaPreco(QWidget* owner, std::int64_t id_lote_abate_preco) {
    auto dialogo = std::make_unique<TF_OrdemCompraDetalheJustificativa>(owner, id_lote_abate_preco);
    return ui::execModal(*dialogo) == ui::mrOk;
}

VORTA_FORM(TF_OrdemCompraDetalheJustificativa) {
    return new TF_OrdemCompraDetalheJustificativa(owner, 0);
}
