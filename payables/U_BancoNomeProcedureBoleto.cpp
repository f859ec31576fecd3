/*
 * Checks the procedure name typed for a bank and writes it to the bank row shared through source_,
 * while cancelling just closes the dialog.
 */
#include "U_BancoNomeProcedureBoleto.h"

#include "U_Banco.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

TF_BancoNomeProcedureBoleto::TF_BancoNomeProcedureBoleto(QWidget* owner, db::DataSource* source)
    : TCF_BancoNomeProcedureBoleto(owner, source), source_(source) {
    B_Ok->onClick = [this] { B_OkClick(); };
    B_Cancel->onClick = [this] { B_CancelClick(); };
}

void TF_BancoNomeProcedureBoleto::B_OkClick() {
    // Other parts of the ERP call this procedure by name: only a name goes in.
    if (!ValidaNomeProcedimento(DBEdit1->text())) {
        ui::recusa(MensagemNomeProcedimento, ui::MsgType::Warning, {}, DBEdit1);
    }
    // Moves the typed text into the field first, so that post stores it.
    DBEdit1->updateRecord();
    db::Query& banco = *source_->dataSet();
    banco.post();
    // Puts the row back in edit state for whoever shares it.
    banco.edit();
    close();
}

void TF_BancoNomeProcedureBoleto::B_CancelClick() {
    close();
}
