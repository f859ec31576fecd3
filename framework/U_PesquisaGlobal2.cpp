/*
 * A thin form over TCF_PesquisaGlobal2: Open passes its arguments to abre with an empty order, and
 * searches go to localiza, whose row count is ignored here.
 */
#include "U_PesquisaGlobal2.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormRegistry.h"

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner) : TCF_PesquisaGlobal2(owner) {
    DBGrid1->onTitleClick = [this](ui::GridColumn& c) { DBGrid1TitleClick(c); };
}

db::Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style) {
    return abre(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
}

void TF_PesquisaGlobal2::FormShow() {
    // isVisibleTo(this) asks whether the box would show along with the form, so it also works
    // before the form itself is visible.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    localiza();
}

VORTA_FORM(TF_PesquisaGlobal2) {
    return new TF_PesquisaGlobal2(owner);
}
