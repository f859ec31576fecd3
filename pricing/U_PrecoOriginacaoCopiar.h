#pragma once

#include "C_PrecoOriginacaoCopiar.h"
#include "platform/ui/FormPointer.h"

#include <cstdint>

// A copy of an origination price table for a new period and description:
// proposes the period, checks the input and has the package copy.
class TF_PrecoOriginacaoCopiar : public TCF_PrecoOriginacaoCopiar {
    Q_OBJECT
public:
    explicit TF_PrecoOriginacaoCopiar(QWidget* owner);
    ~TF_PrecoOriginacaoCopiar() override;

    // Set by the list before showing: the company listed and the table to copy.
    std::int64_t vcodigoEmpresa = 0;
    std::int64_t vid_preco_copiar = 0;

    void B_SairClick() override;
    void bCancelarClick();

protected:
    void FormShow() override;
};

extern ui::FormPointer<TF_PrecoOriginacaoCopiar> F_PrecoOriginacaoCopiar;
