#pragma once

#include <QObject>

class TF_OrdemCompraDetalhe;

// The order detail's "Guia Recolhimento ICMS" tab: the order's ICMS
// collection guides with their entry invoice and its supplier, read only.
class TAbaGuiaRecolhimento : public QObject {
    Q_OBJECT
public:
    explicit TAbaGuiaRecolhimento(TF_OrdemCompraDetalhe& detalhe);

    // The tab's list of the order's guides, built on its first opening.
    void AbreGuiasRecolhimento();
    void Qr_OrdemComprasGuiaAfterOpen();

private:
    // The tab's layout; the guides' grid takes its place when it is made.
    void monta();

    TF_OrdemCompraDetalhe& d_;
};
