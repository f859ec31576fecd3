#pragma once

#include "C_OrdemCompraItens.h"
#include "ordem/OrdemCompraAtual.h"
#include "platform/ui/FormPointer.h"

// The item dialog of the order detail form: it edits the current row of the
// form's item list, whose save rules run when it posts.
class TF_OrdemCompraItens : public TCF_OrdemCompraItens {
    Q_OBJECT
public:
    TF_OrdemCompraItens(QWidget* owner, OrdemCompraAtual& detalhe);

    OrdemCompraAtual& Detalhe;
    // The commission type of the order's assessor, read at show.
    TComissaoEspecie Comissao;

    void DBEdit1Exit();
    void DBEdit5Exit();
    void SpeedButton12Click();
    void b_racaClick();
    void B_NovoClick() override;
    // The item, the order's totals and its instalments in one unit of work.
    void Grava() override;

protected:
    void FormShow() override;

private:
    bool precoPorOrdem();
    // The item edited: the current row of the detail's item list.
    db::Query& item();
};

extern ui::FormPointer<TF_OrdemCompraItens> F_OrdemCompraItens;
