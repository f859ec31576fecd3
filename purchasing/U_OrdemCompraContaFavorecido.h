#pragma once

#include "C_OrdemCompraContaFavorecido.h"
#include "platform/db/Value.h"
#include "platform/ui/FormPointer.h"

#include <functional>

class OrdemCompraAtual;

// Saves the line with its register account and the supplier's account,
// refusing an account the register holds as inactive.
class TF_OrdemCompraContaFavorecido : public TCF_OrdemCompraContaFavorecido {
    Q_OBJECT
public:
    explicit TF_OrdemCompraContaFavorecido(OrdemCompraAtual& detalhe);

    // Record-dialog conventions without the record dialog.
    std::function<void(int)> OnCommit;
    std::function<void()> OnCancel;
    QWidget* FirstTabField = nullptr;

    void B_GravaClick();
    void B_SairClick();
    void SpeedButton12Click();
    void SpeedButton3Click();
    void DBEdit3Exit();
    void rdgTipoFavorecidoClick();

protected:
    void FormShow() override;
    void FormClose(bool& accept) override;

private:
    db::Query& linha() const;
    OrdemCompraAtual& detalhe_;
};

extern ui::FormPointer<TF_OrdemCompraContaFavorecido> F_OrdemCompraContaFavorecido;
