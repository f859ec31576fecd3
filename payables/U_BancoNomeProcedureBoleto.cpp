#include "U_BancoNomeProcedureBoleto.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

TF_BancoNomeProcedureBoleto::TF_BancoNomeProcedureBoleto(QWidget* owner, db::DataSource* source)
    : TCF_BancoNomeProcedureBoleto(owner, source), source_(source) {
    B_Ok->onClick = [this] { B_OkClick(); };
    B_Cancel->onClick = [this] { B_CancelClick(); };
}

void TF_BancoNomeProcedureBoleto::B_OkClick() {
    DBEdit1->updateRecord();
    db::Query& banco = *source_->dataSet();
    banco.post();
    banco.edit();
    close();
}

void TF_BancoNomeProcedureBoleto::B_CancelClick() {
    close();
}
