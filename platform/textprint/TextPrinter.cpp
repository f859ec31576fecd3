/*
 * Collects texts on a grid of character cells, page by page, and turns that grid into a preview
 * document, a printed job or a Latin-1 text. Callers open a report, write into its last page, add
 * pages, then either save the text or confirm the setup dialog and close the report, which prints
 * or previews it. A page keeps the cells, the texts as placed, and a span for each text that is
 * bold or not at the normal pitch. The outputs read both cells and spans, because a compressed or
 * expanded text does not take the same room on paper as its cells.
 */
#include "TextPrinter.h"

#include "platform/report/Document.h"
#include "platform/report/PageViewer.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Render.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/WholeFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <map>

namespace textprint {

namespace {

// One character in gives one character out, so a text keeps its length and its columns. "é"
// decomposes to "e" plus a combining accent and becomes "e".
QString plainLetters(const QString& text) {
    // A text of ASCII only is returned as it came, without building a copy character by character.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        // The letter without its accents: its canonical decomposition less
        // the combining marks.
        const QString parts = QString(c).normalized(QString::NormalizationForm_D);
        QString plain;
        for (const QChar p : parts)
            if (p.category() != QChar::Mark_NonSpacing)
                plain += p;
        // A character that does not reduce to exactly one letter stays as it was, such as a
        // combining mark standing alone, which would leave nothing, or a Hangul syllable, which
        // splits into several letters.
        out += plain.size() == 1 ? plain : QString(c);
    }
    return out;
}

// The width of a character in inches. Expanded is the printer's double-width
// mode: twice the report's own pitch (6 characters per inch on a 12-cpi
// report), never a fixed 5.
double characterWidth(Pitch pitch, int charactersPerInch) {
    // The lower bound of 1 keeps a zero or negative setting from dividing by zero. At 10
    // characters per inch the widths are 0.1 inch normal, 0.2 expanded and about 0.059 compressed;
    // the last does not depend on the setting.
    const double normal = 1.0 / std::max(1, charactersPerInch);
    switch (pitch) {
    case Pitch::Expanded:
        return 2 * normal;
    case Pitch::Compressed:
        return 1.0 / 17;
    case Pitch::Normal:
        break;
    }
    return normal;
}

} // namespace

TextPrinter::TextPrinter(QObject* parent) : QObject(parent), dialog_(new ui::PrintDialog(this)) {
    dialog_->setObjectName(QStringLiteral("TextPrinterSetup"));
}

TextPrinter::~TextPrinter() = default;

// Each line is filled with spaces to the full width, so that write() can replace cells in place
// and the readers can index any column without checking whether something was written there.
TextPrinter::Page TextPrinter::blankPage() const {
    Page page;
    for (int i = 0; i < lineCount; ++i)
        page.lines.append(QString(columnCount, QLatin1Char(' ')));
    return page;
}

// Drops the pages of the report before, which stay readable after close() until this point.
// Clearing the confirmation means that close() prints nothing unless setup() is accepted for this
// report.
void TextPrinter::open() {
    pages_.clear();
    pages_.push_back(blankPage());
    confirmed_ = false;
    previewChosen_ = false;
    open_ = true;
}

void TextPrinter::write(int line, int column, const QString& text) {
    write(line, column, text, Pitch::Normal);
}

void TextPrinter::write(int line, int column, const QString& text, Pitch pitch) {
    write(line, column, text, pitch, false);
}

// The other overloads end here. The text goes to the last page, and earlier pages can no longer be
// written. A line outside the page drops the whole text, while a column outside it cuts the text.
void TextPrinter::write(int line, int column, const QString& text, Pitch pitch, bool bold) {
    if (!open_)
        open();
    if (line < 1 || line > lineCount || column > columnCount || text.isEmpty())
        return;
    QString placed = transliterate ? plainLetters(text) : text;
    // A start left of the page loses the characters that fall outside: "ABCDE" at column -1 loses
    // two and places "CDE" at column 1.
    int start = column;
    if (start < 1) {
        placed = placed.mid(1 - start);
        start = 1;
    }
    // Kept before the cut at the right edge, because a compressed text may fit on paper although
    // its cells do not. With 90 columns, a text at column 88 keeps 3 cells, but its span still
    // holds all of its characters.
    const QString whole = placed;
    placed.truncate(columnCount - start + 1);
    if (placed.isEmpty())
        return;
    Page& page = pages_.back();
    page.placed.push_back({line, start, whole, pitch});
    // Replaces as many cells as the text has, so the line keeps its length and the columns after
    // it stay in place.
    page.lines[line - 1].replace(start - 1, placed.size(), placed);
    // The length counts cells on the grid, not room on paper. Plain text at the normal pitch needs
    // no span, as its cells say all there is to print.
    if (pitch != Pitch::Normal || bold)
        page.spans.push_back({line, start, static_cast<int>(placed.size()), pitch, bold, whole});
}

// On a report not yet open, open() adds the first page and this call a second one.
void TextPrinter::newPage() {
    if (!open_)
        open();
    pages_.push_back(blankPage());
}

// Runs after the pages are written, since the page boxes take their limits from pageCount().
// Cancelling also withdraws a confirmation given earlier for the same report.
bool TextPrinter::setup() {
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("TextPrinterSetup"));
    dialog.setWindowTitle(setupCaption);
    auto* visualizar = new QCheckBox(QStringLiteral("Visualizar antes de imprimir"), &dialog);
    visualizar->setObjectName(QStringLiteral("Visualizar"));
    visualizar->setChecked(preview);
    auto* copias = new QSpinBox(&dialog);
    copias->setObjectName(QStringLiteral("Copias"));
    copias->setRange(1, 99);
    copias->setValue(std::max(1, printer().copyCount()));
    auto* de = new QSpinBox(&dialog);
    de->setObjectName(QStringLiteral("PaginaInicial"));
    auto* ate = new QSpinBox(&dialog);
    ate->setObjectName(QStringLiteral("PaginaFinal"));
    de->setRange(1, std::max(1, pageCount()));
    ate->setRange(1, std::max(1, pageCount()));
    de->setValue(1);
    ate->setValue(std::max(1, pageCount()));
    auto* impressora = new QPushButton(QStringLiteral("Impressora..."), &dialog);
    impressora->setObjectName(QStringLiteral("Impressora"));
    auto* nome = new QLabel(printer().printerName(), &dialog);
    // Capturing the local widgets by reference holds because the dialog runs modally inside this
    // method, so they outlive any click.
    QObject::connect(impressora, &QPushButton::clicked, &dialog, [&] {
        ui::guard(&dialog, [&] {
            // The page range is chosen in this dialog's own boxes, so the printer dialog is told
            // not to offer one.
            dialog_->pageRangeSelection = false;
            if (dialog_->execute())
                nome->setText(printer().printerName());
        });
    });
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Impressora:"), nome);
    form->addRow(QString(), impressora);
    form->addRow(QStringLiteral("Cópias:"), copias);
    form->addRow(QStringLiteral("Da página:"), de);
    form->addRow(QStringLiteral("Até a página:"), ate);
    form->addRow(QString(), visualizar);
    form->addRow(botoes);
    confirmed_ = ui::execModal(dialog) == QDialog::Accepted;
    previewChosen_ = confirmed_ && visualizar->isChecked();
    if (confirmed_) {
        printer().setCopyCount(copias->value());
        // The pages chosen stay with the printer, where render() reads them.
        if (de->value() > 1 || ate->value() < pageCount()) {
            printer().setPrintRange(QPrinter::PageRange);
            // A last page below the first is raised to it: pages 3 to 2 print page 3 alone.
            printer().setFromTo(de->value(), std::max(de->value(), ate->value()));
        } else {
            // Resets the range explicitly, since the printer object outlives the report and would
            // otherwise keep the range of an earlier one.
            printer().setPrintRange(QPrinter::AllPages);
            printer().setFromTo(0, 0);
        }
    }
    return confirmed_;
}

// Builds a separate copy of the pages in millimetres, so later writes or a new report do not
// change a document already handed out.
std::shared_ptr<const report::Document> TextPrinter::document() const {
    auto doc = std::make_shared<report::Document>();
    doc->title = title;
    doc->paper = QPageSize::Custom;
    // The sheet of a continuous form: the page's columns and lines at the
    // report's pitch and spacing, with a margin of 10 mm around.
    const double margem = 10;
    const double coluna = 25.4 * characterWidth(Pitch::Normal, charactersPerInch);
    const double linha = 25.4 / (linesPerInch == LinesPerInch::Six ? 6.0 : 8.0);
    // At 10 characters and 6 lines per inch, 90 columns of 2.54 mm and 66 lines of 4.23 mm give a
    // sheet of 248.6 by 299.4 mm with the margins.
    doc->size = QSizeF(2 * margem + coluna * columnCount, 2 * margem + linha * lineCount);
    QFont fonte(QStringLiteral("Liberation Mono"));
    fonte.setStyleHint(QFont::TypeWriter);
    // The letter height is limited by the line and by the column, taking a letter as 0.6 of its
    // height wide. The result goes from millimetres to points and is reduced by a tenth: 4.23 mm
    // gives 12, then 10.8 points.
    fonte.setPointSizeF(std::min(linha, coluna / 0.6) * 72.0 / 25.4 * 0.9);
    QFont negrito = fonte;
    negrito.setBold(true);
    const auto larguraDe = [&](Pitch pitch) { return 25.4 * characterWidth(pitch, charactersPerInch); };
    for (const Page& p : pages_) {
        report::Page page;
        // Each character is its own operation, centred in its cell, so the columns line up
        // whatever the font's real advance is. Here the line counts from 0. At 10 characters per
        // inch, expanded letters stretch to 200 percent and compressed ones to 58.
        const auto desenha = [&](double x, int l, double largura, QChar c, bool bold) {
            if (c == QLatin1Char(' '))
                return;
            report::TextOp op;
            op.rect = QRectF(x, margem + linha * l, largura, linha);
            op.text = QString(c);
            op.font = bold ? negrito : fonte;
            // Narrower or wider letters for the other pitches.
            if (largura < coluna - 0.01 || largura > coluna + 0.01)
                op.font.setStretch(std::clamp(static_cast<int>(100.0 * largura / coluna), 1, 4000));
            op.color = Qt::black;
            op.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
            page.ops.emplace_back(std::move(op));
        };
        for (int l = 0; l < lineCount; ++l) {
            const QString& texto = p.lines[l];
            // Cells of expanded or compressed texts print at their own pitch,
            // from the text as placed; bold marks the cells of the others.
            std::vector<bool> emNegrito(static_cast<std::size_t>(texto.size()), false);
            // Marks the cells that must not be drawn on the normal grid, because their span draws
            // them below at its own width; otherwise those letters would print twice.
            std::vector<bool> outroPasso(static_cast<std::size_t>(texto.size()), false);
            for (const Span& s : p.spans)
                if (s.line == l + 1)
                    for (int c = s.column - 1; c < s.column - 1 + s.length && c < texto.size(); ++c) {
                        emNegrito[static_cast<std::size_t>(c)] = s.bold;
                        outroPasso[static_cast<std::size_t>(c)] = s.pitch != Pitch::Normal;
                    }
            for (int c = 0; c < texto.size(); ++c)
                if (!outroPasso[static_cast<std::size_t>(c)])
                    desenha(margem + coluna * c, l, coluna, texto[c], emNegrito[static_cast<std::size_t>(c)]);
            for (const Span& s : p.spans) {
                if (s.line != l + 1 || s.pitch == Pitch::Normal)
                    continue;
                const double largura = larguraDe(s.pitch);
                // Draws from the uncut text until the paper's edge. From column 81 of 90 at 10
                // characters per inch, 25.4 mm remain, which hold 17 compressed or 5 expanded
                // letters. The 0.01 mm allowance keeps rounding from dropping the last one.
                for (int c = 0; c < s.text.size(); ++c) {
                    const double x = margem + coluna * (s.column - 1) + largura * c;
                    if (x + largura > margem + coluna * columnCount + 0.01)
                        break;
                    desenha(x, l, largura, s.text[c], s.bold);
                }
            }
        }
        doc->pages.push_back(std::move(page));
    }
    return doc;
}

// Lays the pieces of a line out from left to right, padding up to a piece's column when there is
// room and pushing it right when there is not. Expanded texts stay as their cells, one character
// each.
QString TextPrinter::composedLine(const Page& p, int line) const {
    const QString& cells = p.lines[line - 1];
    std::vector<const Span*> compressed;
    for (const Span& s : p.spans)
        if (s.line == line && s.pitch == Pitch::Compressed)
            compressed.push_back(&s);
    if (compressed.empty())
        return cells;
    // The line's pieces by column: each compressed text whole (the last
    // placed at a column wins), and the runs of other cells between them.
    std::map<int, QString> pecas;
    std::vector<bool> coberta(static_cast<std::size_t>(cells.size()), false);
    for (const Span* s : compressed) {
        pecas[s->column] = s->text;
        // Needs no bounds check, since write() cut the length to the page width; that relies on
        // columnCount staying unchanged while the report exists.
        for (int c = s->column - 1; c < s->column - 1 + s->length; ++c)
            coberta[static_cast<std::size_t>(c)] = true;
    }
    for (int c = 0; c < cells.size();) {
        if (coberta[static_cast<std::size_t>(c)] || cells[c] == QLatin1Char(' ')) {
            ++c;
            continue;
        }
        const int inicio = c;
        // A run goes on over spaces until a compressed text begins, so the spacing between plain
        // words is kept.
        while (c < cells.size() && !coberta[static_cast<std::size_t>(c)])
            ++c;
        pecas.emplace(inicio + 1, cells.mid(inicio, c - inicio));
    }
    QString out;
    // The map yields the pieces by column. With compressed texts of 20 characters at column 1 and
    // another at column 13, the second finds 20 characters already out, gets one space and starts
    // at column 22. Pieces that merely touch are also parted by a space.
    for (const auto& [coluna, texto] : pecas) {
        if (out.size() < coluna - 1)
            out += QString(coluna - 1 - out.size(), QLatin1Char(' '));
        else if (!out.isEmpty() && !out.endsWith(QLatin1Char(' ')))
            out += QLatin1Char(' ');
        out += texto;
    }
    // Drops the spaces that a pushed run carried beyond the page width, then pads back, so the
    // line is longer than columnCount only when visible text needs it.
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    if (out.size() < columnCount)
        out += QString(columnCount - out.size(), QLatin1Char(' '));
    return out;
}

// The index counts from 0, unlike lines and columns, and one out of range throws
// std::out_of_range. The same holds for pitchAt(), boldAt() and placed().
QStringList TextPrinter::page(int index) const {
    const Page& p = pages_.at(static_cast<std::size_t>(index));
    QStringList lines;
    for (int l = 1; l <= lineCount; ++l)
        lines << composedLine(p, l);
    return lines;
}

// The column is that of the grid as written. On a line where page() pushed text to the right, it
// may differ from the position in the returned string.
Pitch TextPrinter::pitchAt(int pageIndex, int line, int column) const {
    const Page& p = pages_.at(static_cast<std::size_t>(pageIndex));
    Pitch result = Pitch::Normal;
    // The last text placed over a column decides.
    for (const Span& s : p.spans)
        if (s.line == line && column >= s.column && column < s.column + s.length)
            result = s.pitch;
    return result;
}

// The reference points into the page list, so newPage() or open() may invalidate it.
const std::vector<TextPrinter::Placed>& TextPrinter::placed(int pageIndex) const {
    return pages_.at(static_cast<std::size_t>(pageIndex)).placed;
}

bool TextPrinter::boldAt(int pageIndex, int line, int column) const {
    const Page& p = pages_.at(static_cast<std::size_t>(pageIndex));
    bool result = false;
    for (const Span& s : p.spans)
        if (s.line == line && column >= s.column && column < s.column + s.length)
            result = s.bold;
    return result;
}

// Blank lines between written ones are kept as bare line ends, so texts stay on their line. A page
// with nothing written adds no lines, only its form feed when it is not the first.
QByteArray TextPrinter::text() const {
    QByteArray out;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (i > 0)
            out += '\f';
        const QStringList lines = page(static_cast<int>(i));
        qsizetype last = lines.size();
        while (last > 0 && lines[last - 1].trimmed().isEmpty())
            --last;
        for (qsizetype l = 0; l < last; ++l) {
            QString line = lines[l];
            qsizetype end = line.size();
            while (end > 0 && line[end - 1] == QLatin1Char(' '))
                --end;
            line.truncate(end);
            // Characters beyond Latin-1, such as the euro sign, become a question mark before the
            // conversion, one for one, so the columns after them do not move.
            for (QChar& c : line)
                if (c.unicode() > 0xFF)
                    c = QLatin1Char('?');
            out += line.toLatin1();
            out += "\r\n";
        }
    }
    return out;
}

// Only std::runtime_error turns into false; other exceptions pass on to the caller.
bool TextPrinter::saveText(const QString& path) const {
    try {
        ui::writeWholeFile(path, text());
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

QPrinter& TextPrinter::printer() {
    return dialog_->printer();
}

// Without a confirmed setup() this just ends the report, as after saving it to a file. On a report
// that is not open it does nothing, and closed() is not emitted.
void TextPrinter::close() {
    if (open_ && confirmed_ && previewChosen_) {
        report::PreviewWindow janela(QApplication::activeWindow());
        janela.setObjectName(QStringLiteral("TextPrinterPreview"));
        janela.setWindowTitle(previewCaption);
        // The window gets its own copy of the pages, so a new report can be opened while the
        // preview is still showing.
        janela.viewer()->setDocument(document());
        janela.viewer()->setZoomPercentage(100);
        janela.zoomList()->setCurrentIndex(janela.zoomList()->findText(QStringLiteral("100%")));
        janela.pageBox()->setRange(1, std::max(1, pageCount()));
        janela.pageBox()->setValue(1);
        // Whatever happens in the preview, the report ends here.
        open_ = false;
        confirmed_ = false;
        previewChosen_ = false;
        emit closed();
        ui::execModal(janela);
        return;
    }
    const bool wasOpen = open_;
    // Taken before the flags are cleared. The pages themselves are kept, because render() reads
    // them after closed() has been emitted.
    const bool prints = open_ && confirmed_;
    // The report ends here also when the printer fails below.
    open_ = false;
    confirmed_ = false;
    previewChosen_ = false;
    if (wasOpen)
        emit closed();
    if (prints)
        render(dialog_->printer());
}

void TextPrinter::render(QPrinter& printer) const {
    printer.setDocName(title);
    const auto [from, to] = report::pagesToPrint(printer, pageCount());
    // Returns before the painter begins, so an empty range starts no print job.
    if (from > to)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw report::printerError(printer, false);
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    const double lineHeight = dpiY / (linesPerInch == LinesPerInch::Six ? 6.0 : 8.0);
    // Measures the font on this printer and stretches it to the pitch. At 600 dpi and 6 lines per
    // inch a line is 100 units high and the font 9.6 points; at 10 characters per inch a cell is
    // 60 units wide. The stretch is a whole percentage, so letters are placed one by one rather
    // than as strings.
    auto pitchFont = [&](Pitch pitch, bool bold = false) {
        QFont font(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        font.setBold(bold);
        font.setPointSizeF(lineHeight * 72.0 / dpiY * 0.8);
        const double width = dpiX * characterWidth(pitch, charactersPerInch);
        QFontMetricsF metrics(font, &printer);
        const double natural = metrics.horizontalAdvance(QLatin1Char('M'));
        if (natural > 0)
            font.setStretch(std::clamp(static_cast<int>(100.0 * width / natural), 1, 4000));
        return std::pair{font, width};
    };
    const auto [normalFont, normalWidth] = pitchFont(Pitch::Normal);
    for (int i = from; i <= to; ++i) {
        // The painter starts on the first sheet, so a new one is asked for only from the second
        // page of the range on.
        if (i > from && !printer.newPage())
            throw report::printerError(printer, true);
        const Page& p = pages_[static_cast<std::size_t>(i - 1)];
        for (int l = 0; l < lineCount; ++l) {
            // The text is drawn from its baseline, so the first line sits one line height below
            // the top of the printable area.
            const double y = lineHeight * (l + 1);
            QString line = p.lines[l];
            // Blanks the cells of all spans, bold ones included, because the loop below draws them
            // with their own font. The same number of spaces goes in, which keeps the other
            // columns in place.
            for (const Span& s : p.spans)
                if (s.line == l + 1)
                    line.replace(s.column - 1, s.length, QString(s.length, QLatin1Char(' ')));
            painter.setFont(normalFont);
            for (int c = 0; c < line.size(); ++c)
                if (line[c] != QLatin1Char(' '))
                    painter.drawText(QPointF(normalWidth * c, y), QString(line[c]));
            for (const Span& s : p.spans) {
                if (s.line != l + 1)
                    continue;
                // Bold text at the normal pitch is read back from the cells, where it is already
                // cut at the right edge; the other pitches use the uncut text and rely on the
                // check below.
                const auto [font, width] = pitchFont(s.pitch, s.bold);
                painter.setFont(font);
                // Compressed and expanded texts print whole at their pitch.
                const QString part =
                    s.pitch == Pitch::Normal ? p.lines[l].mid(s.column - 1, s.length) : s.text;
                for (int c = 0; c < part.size(); ++c) {
                    const double x = normalWidth * (s.column - 1) + width * c;
                    // What would pass the page's right edge is cut, as in the preview.
                    if (x + width > normalWidth * columnCount + 0.5)
                        break;
                    painter.drawText(QPointF(x, y), QString(part[c]));
                }
            }
        }
    }
    // Ended explicitly so that a failure while finishing the job reaches the caller; the painter's
    // destructor would give no result.
    if (!painter.end())
        throw report::printerError(printer, true);
}

} // namespace textprint
