#pragma once

#include <QString>
#include <cstdint>

namespace textprint {
class TextPrinter;
}

// LAYOUT_J and LAYOUT_I: the lot's carcasses in slaughter order, at 12
// characters per inch, with the header repeated on every page and a summary
// by species, weight class and destination. J also prints each carcass's
// weights after its discount.
namespace slaughter {

// Each sets the page and opens the report, draws it, then shows the print
// dialog (imprime) or writes the text file, and closes the report on every
// path; a file that cannot be written is an error and leaves none behind.
void EmiteRomaneioLayoutJ(textprint::TextPrinter& impressora, bool imprime, const QString& arquivo,
                          std::int64_t id_lote_abate);
// Producer, property and city come from the lot header of the lot printed.
void EmiteRomaneioLayoutI(textprint::TextPrinter& impressora, bool imprime, const QString& arquivo,
                          std::int64_t id_lote_abate);

} // namespace slaughter
