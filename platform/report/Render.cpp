/*
 * Draws laid-out pages, whose geometry is in millimetres, onto an image, a PDF or a printer. Each
 * target works out its pixels per millimetre as dots per inch divided by 25.4 and passes that to
 * renderPage, which does the drawing for all of them. PDF and printer share pageLayoutOf, so both
 * are given the document's sheet without margins. printWithDialog sets up a printer and asks the
 * user; print then narrows the pages through pagesToPrint and reports failures through
 * printerError.
 */
#include "Render.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/WholeFile.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>
#include <stdexcept>

namespace report {

namespace {

QRectF scaled(const QRectF& r, double s) {
    return {r.x() * s, r.y() * s, r.width() * s, r.height() * s};
}

// At least one pixel wide, so thin lines do not fade: 0.25 mm is about 0.94 pixels at 96 dpi and
// becomes 1, while at 600 dpi it is about 5.9.
QPen pen(const QColor& color, double widthMm, double s) {
    QPen p(color);
    p.setWidthF(std::max(1.0, widthMm * s));
    p.setCapStyle(Qt::FlatCap);
    return p;
}

QPageLayout::Orientation orientationOf(const Document& d) {
    return d.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The sheet without margins. A custom sheet (a continuous form) has no size
// of its own but the document's: a page size made from the custom id alone is
// empty, and a PDF of empty pages shows nothing.
QPageLayout pageLayoutOf(const Document& d) {
    if (d.paper != QPageSize::Custom)
        return QPageLayout(QPageSize(d.paper), orientationOf(d), QMarginsF());
    // QPageSize takes the upright size and the orientation turns it: a landscape form of 240 x 140
    // mm goes in as 140 x 240. ExactMatch keeps Qt from swapping it for a standard size that is
    // nearly the same.
    const QSizeF portrait = d.orientation == Orientation::Landscape ? d.size.transposed() : d.size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       orientationOf(d), QMarginsF());
}

} // namespace

// Operations are drawn in list order, so later ones cover earlier ones. Geometry and pen widths
// take the scale, but fonts go in as they are: a font in points follows the resolution of the
// painter's device, which therefore has to agree with s.
void renderPage(const Page& page, QPainter& painter, double s) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Op& op : page.ops) {
        if (const auto* t = std::get_if<TextOp>(&op)) {
            painter.setFont(t->font);
            painter.setPen(t->color);
            painter.drawText(scaled(t->rect, s),
                             static_cast<int>(t->alignment) | Qt::TextSingleLine | Qt::TextDontClip, t->text);
        } else if (const auto* l = std::get_if<LineOp>(&op)) {
            painter.setPen(pen(l->color, l->width, s));
            painter.drawLine(l->from * s, l->to * s);
        } else if (const auto* r = std::get_if<RectOp>(&op)) {
            // Zero is tested here because pen() would widen it to one pixel.
            if (r->penWidth > 0)
                painter.setPen(pen(r->penColor, r->penWidth, s));
            else
                painter.setPen(Qt::NoPen);
            painter.setBrush(r->fill.alpha() > 0 ? QBrush(r->fill) : QBrush(Qt::NoBrush));
            const QRectF rect = scaled(r->rect, s);
            switch (r->kind) {
            case ShapeKind::Rectangle:
                painter.drawRect(rect);
                break;
            case ShapeKind::RoundedRectangle:
                painter.drawRoundedRect(rect, 2 * s, 2 * s);
                break;
            case ShapeKind::Ellipse:
                painter.drawEllipse(rect);
                break;
            }
            painter.setBrush(Qt::NoBrush);
        } else if (const auto* i = std::get_if<ImageOp>(&op)) {
            painter.drawImage(scaled(i->rect, s), i->image);
        }
    }
    painter.restore();
}

// A4 at 96 dpi gives 794 x 1123 pixels. An index outside the document gives a blank sheet of the
// same size.
QImage pageImage(const Document& document, int index, double dpi) {
    const double s = dpi / 25.4;
    QImage image(static_cast<int>(std::lround(document.size.width() * s)),
                 static_cast<int>(std::lround(document.size.height() * s)), QImage::Format_RGB32);
    // Gives the image the resolution behind s, so fonts in points match the geometry; 96 dpi is
    // 3780 dots per metre.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    if (index >= 0 && index < document.pageCount()) {
        QPainter painter(&image);
        renderPage(document.pages[static_cast<std::size_t>(index)], painter, s);
    }
    return image;
}

void writePdf(const Document& document, const QString& path) {
    // Rendered in memory and written whole: a full or read-only folder leaves
    // the previous file as it was and no part behind.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // Writer and painter live in this block so that the PDF is finished in the buffer before
        // its bytes are read.
        QPdfWriter writer(&pdf);
        writer.setResolution(600);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("VORTA"));
        writer.setPageLayout(pageLayoutOf(document));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("cannot render the PDF file " + path.toStdString());
        const double s = writer.resolution() / 25.4;
        for (int i = 0; i < document.pageCount(); ++i) {
            // The writer starts out on its first page, so a new one is needed from the second on.
            if (i > 0)
                writer.newPage();
            renderPage(document.pages[static_cast<std::size_t>(i)], painter, s);
        }
        painter.end();
    }
    ui::writeWholeFile(path, pdf.data());
}

std::pair<int, int> pagesToPrint(const QPrinter& printer, int pageCount) {
    int from = 1, to = pageCount;
    // Pages 8 to 12 of a 10-page document become {8, 10}; 12 to 15 become {12, 10}, which print
    // takes as nothing to do. A fromPage of 0 means no range was set.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(from, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    return {from, to};
}

std::runtime_error printerError(const QPrinter& printer, bool started) {
    const QString nome =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
    const QString impressora = nome.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(nome);
    const QString texto =
        started ? QStringLiteral("A impressão na impressora%1 falhou e pode ter ficado incompleta.")
                      .arg(impressora)
                : QStringLiteral("Não foi possível abrir a impressora%1. Verifique se ela está instalada e "
                                 "ligada. Nada foi impresso.")
                      .arg(impressora);
    return std::runtime_error(texto.toStdString());
}

void print(const Document& document, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(document));
    if (printer.docName().isEmpty())
        printer.setDocName(document.title);
    const auto [from, to] = pagesToPrint(printer, document.pageCount());
    if (from > to)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw printerError(printer, false);
    const double s = printer.resolution() / 25.4;
    for (int page = from; page <= to; ++page) {
        if (page > from && !printer.newPage())
            throw printerError(printer, true);
        renderPage(document.pages[static_cast<std::size_t>(page - 1)], painter, s);
    }
    // The job can still fail while it is being closed, so this result counts too.
    if (!painter.end())
        throw printerError(printer, true);
}

bool printWithDialog(const Document& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayoutOf(document));
    printer.setDocName(document.title);
    // The dialog needs a valid range even for an empty document; pagesToPrint then gives {1, 0}
    // and nothing is printed, though the result is true.
    printer.setFromTo(1, std::max(1, document.pageCount()));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setMinMax(1, std::max(1, document.pageCount()));
    if (ui::execModal(dialog) != QDialog::Accepted)
        return false;
    print(document, printer);
    return true;
}

} // namespace report
