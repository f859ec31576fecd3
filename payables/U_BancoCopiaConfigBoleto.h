#pragma once

#include "C_BancoCopiaConfigBoleto.h"
#include "framework/Pesquisa.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <functional>

// The copy of a bank's slip field map to another bank, in one transaction:
// a failure leaves the destination as it was.
class TF_BancoCopiaConfigBoleto : public TCF_BancoCopiaConfigBoleto {
    Q_OBJECT
public:
    explicit TF_BancoCopiaConfigBoleto(QWidget* owner);
    ~TF_BancoCopiaConfigBoleto() override;

    void B_OkClick();
    void B_CancelClick();
    void b_bancoClick();
    void NumEdit1Exit();

    // The bank lookup.
    FuncaoPesquisa PesquisaBanco = abrePesquisa;

protected:
    void showEvent(QShowEvent* event) override;
};

extern ui::FormPointer<TF_BancoCopiaConfigBoleto> F_BancoCopiaConfigBoleto;
