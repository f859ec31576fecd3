/*
 * Prepares the discount form each time it is shown: binds the row, takes its company and sets what
 * can be edited. The row's state decides, so MainTable must be open and positioned before the
 * show.
 */
#include "U_TabelaDescontoDetalhe.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Menus.h"

TF_TabelaDescontoDetalhe::TF_TabelaDescontoDetalhe(QWidget* owner) : TCF_TabelaDescontoDetalhe(owner) {}

void TF_TabelaDescontoDetalhe::FormShow() {
    TCF_TabelaDescontoDetalhe::FormShow();
    DS_TabelaDesconto->setDataSet(MainTable);
    vCodigoEmpresa = static_cast<int>(MainTable->field(u"CODIGO_EMPRESA").asInteger());
    const bool inserindo = MainTable->state() == db::Query::State::Insert;
    // These describe which row it is, so they open only for a row being inserted; an existing one
    // starts at the percent.
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtEspecie, btnEspecie, edtClassificacao, btnClassificacao,
                                         edtTipificacao, btnTipificacao, edtQualidade, btnQualidade})
        w->setEnabled(inserindo);
    // The order's list cannot insert a row: neither the button nor its short cut starts one.
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    Novo1->setVisible(false);
    (inserindo ? static_cast<QWidget*>(edtEspecie) : edtPercentualDesconto)->setFocus();
}

VORTA_FORM(TF_TabelaDescontoDetalhe) {
    return new TF_TabelaDescontoDetalhe(owner);
}
