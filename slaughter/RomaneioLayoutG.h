#pragma once

#include <QString>
#include <cstdint>

namespace textprint {
class TextPrinter;
}

// LAYOUT_G: a compact weighing report of one lot on 80 columns, the carcasses
// sorted by product in two columns, then the summaries of the normal and of
// the sequestered carcasses and the grand total.
namespace slaughter {

// On the order detail's text printer, which the caller has set to 66 x 80
// and opened; the caller shows the print dialog and closes the report.
void ImprimeRomaneioLayoutG(textprint::TextPrinter& RDprint1, std::int64_t id_lote_abate);

// Sets the page, opens the report, draws it, then shows the print dialog
// (imprime) or writes the text file, whose counts have no decimals; closes
// the report on every path.
void GeraArquivoRomaneioLayoutG(textprint::TextPrinter& impressora, bool imprime, const QString& arquivo,
                                std::int64_t id_lote_abate);

// The row at which the list changes to the right column on its last page,
// for n rows: a page holds 112 rows, the left column the larger half of the
// last page's.
int LinhaTrocaColunaLayoutG(int n);

} // namespace slaughter
