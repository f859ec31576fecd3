#pragma once

#include "C_LoteAbateQuantidadeMortos.h"

#include <cstdint>

// The dead counts of a lot at its close: saved only when they match the
// lot's weighings and the weighed heads do not exceed the received ones.
class TF_LoteAbateQuantidadeMortos : public TCF_LoteAbateQuantidadeMortos {
    Q_OBJECT
public:
    explicit TF_LoteAbateQuantidadeMortos(QWidget* owner);

    // The counts were saved: the lot may be closed.
    bool vConfirmado = false;

    // Opens the lot's record.
    void AbreLote(std::int64_t idLoteAbate);
    void Grava() override;
    void MainTableBeforePost();
    // Leaving a count recomputes the total.
    void CalculaTotal();

protected:
    void FormShow() override;
};
