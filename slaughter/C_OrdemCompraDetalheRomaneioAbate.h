#pragma once

#include "framework/C_Print_Form5.h"

#include <memory>

namespace db {
class Query;
}

namespace report {
class Band;
class Image;
class Label;
class Report;
class Section;
} // namespace report

// The slaughter report of a lot ("Romaneio Abate"): its four queries and
// its A4 portrait report. The form is never shown.
class TCF_OrdemCompraDetalheRomaneioAbate : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraDetalheRomaneioAbate(QWidget* owner);
    ~TCF_OrdemCompraDetalheRomaneioAbate() override;

    // One row per slaughter record of the lot, with the lot-wide weights and
    // yields on every row.
    db::Query* QRelatorio;
    // The records' occurrences that take weight off.
    db::Query* Q_Ocorrencias;
    // The lot's carcass-weight prices by species, destination, class, age
    // and quality.
    db::Query* Q_ResumoAbate;
    // The negotiation with the producer, with its taxes; empty unless the
    // company groups its items by unit price.
    db::Query* Q_Negociacao;

    report::Report* ppReport;
    report::Band* ppTitleBand1;
    report::Image* ppImageLogo;
    report::Band* ppTitleBand2; // the negotiation section's title
    report::Label* ppLabelNegociacao;
    report::Label* ppLabelValorUnitario;
    report::Label* ppLabelUsuario;

private:
    // The report's bands, top to bottom.
    void montaRelatorio();
    void montaTitulo(report::Report& r);
    void montaAnimais(report::Report& r);
    void montaResumo(report::Report& r);
    void montaSecoes(report::Report& r);
    void montaRodape(report::Report& r);
    std::unique_ptr<report::Report> relatorio_;
};
