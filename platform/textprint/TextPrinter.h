#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPrinter;

namespace ui {
class PrintDialog;
}
namespace report {
struct Document;
}

namespace textprint {

// How a text is printed: the default pitch, double width, or 17 characters per inch.
enum class Pitch { Normal, Expanded, Compressed };

// Line spacing of the printed page.
enum class LinesPerInch { Six, Eight };

// A text-mode (dot-matrix style) report: pages of a fixed number of lines and
// columns on which texts are placed at a line and a column, both counted from
// 1. The report is either printed on a printer, after the print dialog, or
// written to a text file.
class TextPrinter : public QObject {
    Q_OBJECT
public:
    explicit TextPrinter(QObject* parent = nullptr);
    ~TextPrinter() override;

    // Page geometry, set before open().
    int lineCount = 66;
    int columnCount = 90;
    LinesPerInch linesPerInch = LinesPerInch::Six;
    // Pitch of the default font: 10, 12 or 17 characters per inch.
    int charactersPerInch = 10;
    // Printing goes through the system's spooler (the only way here).
    bool useSpooler = true;
    QString title = QStringLiteral("Vorta");
    // Accented letters are placed as their plain letters ("Espécie" as
    // "Especie"), for printers without them in their character set.
    bool transliterate = false;
    // Whether the print dialog starts with the preview chosen.
    bool preview = false;
    QString setupCaption = QStringLiteral("Rdprint Setup");
    QString previewCaption = QStringLiteral("Rdprint Preview");

    // Starts an empty report of one page.
    void open();
    bool isOpen() const { return open_; }
    // Places a text; what falls outside the page is cut.
    void write(int line, int column, const QString& text);
    void write(int line, int column, const QString& text, Pitch pitch);
    // The same, in bold (the printer's emphasized mode).
    void write(int line, int column, const QString& text, Pitch pitch, bool bold);
    void newPage();
    // A block that starts at this line begins a new page first: two lines
    // short of the page's end (line 64 of a 66-line page).
    bool pageFull(int line) const { return line >= lineCount - 2; }

    // The print dialog: the printer, the copies and pages, and whether to
    // preview the report first. False when cancelled: the report is then
    // abandoned and close() prints nothing. The pages chosen are the
    // printer's range.
    bool setup();
    // What the dialog chose: the preview (close() shows the pages, from
    // which the user may print) or printing at once.
    bool previewChosen() const { return previewChosen_; }
    // Writes the report as text: ISO-8859-1, CRLF line ends, trailing spaces
    // dropped, each page up to its last written line, a form feed before
    // every page after the first. False when the file cannot be written;
    // the previous file then stays as it was.
    bool saveText(const QString& path) const;
    QByteArray text() const;
    // Ends the report: when the print dialog was confirmed, shows the
    // preview or prints. A printer that cannot be opened or fails raises
    // std::runtime_error with a message for the user; the report is ended
    // all the same.
    void close();
    // The pages as a document of the report preview: each character in its
    // cell of the page.
    std::shared_ptr<const report::Document> document() const;

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The page's lines as they read, each at least columnCount characters
    // long: a compressed text is written out whole, pushing what follows it
    // on its line (a text file has no narrower letters).
    QStringList page(int index) const;
    // The pitch at a line and column of a page (1-based).
    Pitch pitchAt(int page, int line, int column) const;
    bool boldAt(int page, int line, int column) const;
    // A text as it was placed on a page (after transliteration, before the
    // page's right edge cut it), for whoever checks that fields keep apart.
    struct Placed {
        int line;
        int column;
        QString text;
        Pitch pitch;
    };
    // The page's texts in the order they were placed.
    const std::vector<Placed>& placed(int page) const;

    // The printer the dialog chose, where close() prints.
    QPrinter& printer();
    // Renders the pages of the printer's range (all by default) at the
    // pitches the preview shows; raises as close() does.
    void render(QPrinter& printer) const;

signals:
    // An open report was ended by close().
    void closed();

private:
    struct Span {
        int line;
        int column;
        int length;
        Pitch pitch;
        bool bold = false;
        QString text; // as placed, not cut at the page's right edge
    };
    struct Page {
        QStringList lines;
        std::vector<Span> spans;
        std::vector<Placed> placed;
    };
    Page blankPage() const;
    // A line as it reads: the page's cells, where compressed texts, which
    // take less room on paper than their cells, are written out whole.
    QString composedLine(const Page& page, int line) const;

    bool open_ = false;
    bool confirmed_ = false;
    bool previewChosen_ = false;
    std::vector<Page> pages_;
    ui::PrintDialog* dialog_;
};

} // namespace textprint
