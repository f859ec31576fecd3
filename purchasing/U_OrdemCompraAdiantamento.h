#pragma once

#include "C_OrdemCompraAdiantamento.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

class OrdemCompraAtual;

// The advance dialog: it edits the detail form's current advance.
class TF_OrdemCompraAdiantamento : public TCF_OrdemCompraAdiantamento {
    Q_OBJECT
public:
    explicit TF_OrdemCompraAdiantamento(OrdemCompraAtual& detalhe);

    int plano_contas_unificado = 0;

    void B_GravaClick() override;
    void B_ImprimirClick();
    void DBComboBox1Exit();
    void DBEdit4Exit();
    void SpeedButton12Click();
    void DBEdit2Exit();
    void SpeedButton1Click();
    void DBEdit9Exit();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void rdgTipoFavorecidoClick();
    // Fills the sheet with the current advance (the preview shows it).
    void PreparaFicha();

protected:
    void FormShow() override;

private:
    db::Query& adiantamento() const;
    void escreve(const char16_t* campo, const db::Value& valor);
    OrdemCompraAtual& detalhe_;
};

extern ui::FormPointer<TF_OrdemCompraAdiantamento> F_OrdemCompraAdiantamento;

// The rule of the unified chart of accounts: an active financial commitment
// that is a leaf ledger account of the company or of a company listing it
// among its branches.
bool ContaContabilValida(const db::Value& empenho, const db::Value& empresa);
