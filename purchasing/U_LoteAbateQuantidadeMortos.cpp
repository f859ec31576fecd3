/*
 * Records how many animals of a lot died, on the way or in holding, and tells the caller through
 * vConfirmado whether the lot may close. The flag is lowered when the form is shown, raised when a
 * post begins, and lowered again if the counts are refused or the save fails. AbreLote must have
 * opened the lot's record before there is anything to edit.
 */
#include "U_LoteAbateQuantidadeMortos.h"

#include "ConsultaOrdemCompra.h"
#include "ReclassificacaoPesagens.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormRegistry.h"

TF_LoteAbateQuantidadeMortos::TF_LoteAbateQuantidadeMortos(QWidget* owner)
    : TCF_LoteAbateQuantidadeMortos(owner) {
    NO_Insert = true;
    NO_Delete = true;
    MainTable->beforePost = [this](db::Query&) { MainTableBeforePost(); };
    for (const char16_t* f : {u"QTDE_MORTOS_VIAGEM", u"QTDE_MORTOS_SEQUESTRO"})
        MainTable->fieldOptions(f).onChange = [this](db::Field&) { CalculaTotal(); };
}

void TF_LoteAbateQuantidadeMortos::AbreLote(std::int64_t idLoteAbate) {
    MainTable->close();
    MainTable->param(u"ID_LOTE_ABATE").setValue(idLoteAbate);
    MainTable->open();
}

void TF_LoteAbateQuantidadeMortos::FormShow() {
    TCF_LoteAbateQuantidadeMortos::FormShow();
    vConfirmado = false;
    edtMortosSequestro->setFocus();
}

void TF_LoteAbateQuantidadeMortos::CalculaTotal() {
    // Setting the counts while the row is not being edited leaves the total alone. In an edit, 2
    // and 3 give 5.
    if (!MainTable->isEditing())
        return;
    MainTable->field(u"TOTAL_MORTOS")
        .setInteger(MainTable->field(u"QTDE_MORTOS_VIAGEM").asInteger() +
                    MainTable->field(u"QTDE_MORTOS_SEQUESTRO").asInteger());
}

void TF_LoteAbateQuantidadeMortos::Grava() {
    // Counts that did not reach the database do not let the lot close.
    try {
        TCF_LoteAbateQuantidadeMortos::Grava();
    } catch (...) {
        vConfirmado = false;
        throw;
    }
}

void TF_LoteAbateQuantidadeMortos::MainTableBeforePost() {
    // Raised before the check and before the row is written, so both the refusal below and the
    // catch in Grava have to lower it.
    vConfirmado = true;
    db::Query& t = *MainTable;
    const QString recusa = reclassificacao::ValidaMortos(
        t.field(u"ID_LOTE_ABATE").asInteger(), t.field(u"CODIGO_EMPRESA").asInteger(),
        t.field(u"QTDE_MORTOS_VIAGEM").asInteger(), t.field(u"QTDE_MORTOS_SEQUESTRO").asInteger(),
        t.field(u"QTDE_PESADAS").asInteger());
    if (!recusa.isEmpty()) {
        vConfirmado = false;
        ui::recusa(recusa);
    }
}

VORTA_FORM(TF_LoteAbateQuantidadeMortos) {
    return new TF_LoteAbateQuantidadeMortos(owner);
}
