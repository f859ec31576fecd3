#pragma once

#include "C_OrdemCompraDetalheRomaneioAbate.h"

#include <cstdint>

// The LAYOUT_N packing list: the lot's slaughtered animals one per line, the
// weight and yield summary, the quality occurrences, the summary by species
// and the negotiation with the producer's taxes, in the preview.
class TF_OrdemCompraDetalheRomaneioAbate : public TCF_OrdemCompraDetalheRomaneioAbate {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheRomaneioAbate(QWidget* owner);
    ~TF_OrdemCompraDetalheRomaneioAbate() override;

    // Reopens the four queries for the lot and shows the report in the
    // preview window, which is released also when the preview fails.
    void visualizarRomaneio(std::int64_t id_lote_abate);
    // Reopens the four queries for the lot.
    void abreRomaneio(std::int64_t id_lote_abate);

    void ppReportBeforePrint();
    void ppTitleBand2BeforePrint();
};
