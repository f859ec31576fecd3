#pragma once

#include "framework/C_DetailGrid2.h"
#include "platform/ui/FormPointer.h"

namespace db {
class Query;
}
namespace ui {
class DBEdit;
class RadioGroup;
class SpeedButton;
} // namespace ui

// The title's record dialog as far as the title browser and its record rules
// reach it: its editable state, the instalment button, the totals and cost
// lists, the origin group and the editors the rules put the focus on. The
// tabs of the title are laid out on this frame.
class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(QWidget* owner);

    ui::SpeedButton* b_parcela;
    // Totals of the title, reopened by the browser with its key in Chave.
    db::Query* Q_Total;
    // The title's cost distribution; the due-date horizon applies only while it holds rows.
    db::Query* Q_CustoTituloPagar;
    ui::RadioGroup* RG_Origem;
    ui::DBEdit* DBEdit_DataEmissao;
    ui::DBEdit* DBEdit_DataDesconto;
    ui::DBEdit* DBEdit_CodigoEspecie;
    ui::DBEdit* DBEdit_Empresa;
    ui::SpeedButton* B_Empresa;

    // The supplier-advance screen opened the title: "Adiantamento" may be chosen.
    bool AdiantamentoFornecedorDetalhe = false;

    // Editable (True) or view-only (False).
    void setAtivaOuDesativa(bool ativa);
    bool AtivaOuDesativa() const { return ativa_; }

    // The rows of the cost distribution, 0 while it is closed.
    int QuantidadeCustos() const;

private:
    bool ativa_ = true;
};

// The one detail form of the title browser.
extern ui::FormPointer<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;
