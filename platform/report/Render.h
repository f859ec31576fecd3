#pragma once

#include "platform/report/Document.h"

#include <QImage>
#include <QString>
#include <stdexcept>
#include <utility>

class QPainter;
class QPrinter;
class QWidget;

// Laid-out pages to the screen, a PDF file or a printer.
namespace report {

// Draws a page with its top left at the painter's origin, at the given scale.
void renderPage(const Page& page, QPainter& painter, double pixelsPerMm);
// A page as a white image at the resolution (dots per inch).
QImage pageImage(const Document& document, int index, double dpi);
// Writes every page to a PDF file, without asking anything; throws
// std::runtime_error when the file cannot be written.
void writePdf(const Document& document, const QString& path);
// Prints the pages the printer's range selects (all by default). A printer
// that cannot be opened raises printerError.
void print(const Document& document, QPrinter& printer);
// The first and last page (1-based) of pageCount that the printer's range
// selects; first > last when none.
std::pair<int, int> pagesToPrint(const QPrinter& printer, int pageCount);
// A printer that could not be opened (before anything was printed) or that
// failed on the way, worded for the user.
std::runtime_error printerError(const QPrinter& printer, bool started);
// Asks for the printer and the pages in the print dialog (through the
// screens' seam), then prints; false when the user cancelled.
bool printWithDialog(const Document& document, QWidget* parent = nullptr);

} // namespace report
