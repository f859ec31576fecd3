#pragma once

#include "platform/db/Value.h"
#include "platform/report/Document.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Query;
} // namespace db

// A banded report: the model (page set-up, bands, elements, data bindings)
// built once by its owner, and one layout pass (generate) that turns it into
// a Document of pages. Rendering the pages to images, PDF or a printer is in
// Render.h and knows nothing of the model.
namespace report {

// Geometry is in millimetres. Designs given in other units convert here.
constexpr double fromInches(double inches) {
    return inches * 25.4;
}
// The designer units of the screens' reports: pixels of a 96 dpi screen, so
// that 718 units are the 190 mm between the margins of a portrait A4 page.
constexpr double fromDesignUnits(double units) {
    return units * 25.4 / 96.0;
}
constexpr double toDesignUnits(double millimetres) {
    return millimetres * 96.0 / 25.4;
}

struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm

    // The sheet as it lies (landscape swaps the sides), in mm.
    QSizeF pageSize() const;
    // Between the left and right margins: the width of every band.
    double printableWidth() const;
    double printableHeight() const;
};

class Band;
class Group;
class Section;
class Report;
struct PrintContext;

// Where the layout places an element regardless of its left: against the
// band's left or right edge, or centred in it.
enum class BandAlign { None, Left, Center, Right };

// Something printed on a band at a position relative to the band's top left.
class Element {
public:
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    QString name;
    QRectF geometry; // mm
    bool visible = true;
    BandAlign alignToBand = BandAlign::None;
    // Free for the owner (a "loaded once" mark, for instance).
    int tag = 0;

    Band* band() const { return band_; }

protected:
    Element() = default;

private:
    friend class Band;
    Band* band_ = nullptr;
};

// The font the reports use unless told otherwise: 8 pt Arial.
QFont defaultFont();

// An element that prints a text. Without word wrap the text is one line cut
// at the element's width; with it the text breaks at blanks and line breaks
// and the lines beyond the element's height are not printed, unless the
// element stretches: then the band grows with the lines and, when they reach
// the end of the page, goes on at the top of the next page.
class TextElement : public Element {
public:
    QFont font = defaultFont();
    QColor color = Qt::black;
    QColor background = Qt::transparent; // transparent: nothing painted behind the text
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    bool stretch = false;

    // The text as it prints now (the data set's current row, the page).
    virtual QString text(const PrintContext& context) const = 0;
};

class Label : public TextElement {
public:
    QString caption;
    QString text(const PrintContext& context) const override;
};

// A field of a query's current row through a display format ("#,##0.00",
// "dd/mm/yyyy"); without one, as the field itself shows it.
class DataField : public TextElement {
public:
    db::Query* dataSet = nullptr; // null: the data set of the band's section
    QString fieldName;
    QString displayFormat;
    QString text(const PrintContext& context) const override;
};

// A text of lines that stretches over lines and pages.
class Memo : public TextElement {
public:
    Memo();
    QStringList lines;
    QString text(const PrintContext& context) const override;
};

// What the printing itself knows: the time it started and the page.
class SystemField : public TextElement {
public:
    enum class Kind { DateTime, Date, Time, PageNumber, PageCount, PageNumberOfCount, Title };
    Kind kind = Kind::DateTime;
    // Date-time formats for the times ("dd/mm/yyyy hh:nn"), number formats for
    // the pages; empty: the short date and time, and the plain number.
    QString displayFormat;
    // Between the page number and the page count.
    QString separator = QStringLiteral(" de ");
    QString text(const PrintContext& context) const override;
};

// A running total over the rows printed by a section's detail band.
class CalcField : public TextElement {
public:
    enum class Kind { Sum, Count, Average, Min, Max };
    Kind kind = Kind::Sum;
    db::Query* dataSet = nullptr; // null: the data set of the band's section
    QString fieldName;            // not needed to count rows
    QString displayFormat;
    // Starts again when this group's header prints; null: with its section.
    Group* resetGroup = nullptr;
    // Starts again on every page (page totals in the page footer).
    bool resetOnPage = false;
    QString text(const PrintContext& context) const override;

    // The total so far; null before the first value.
    db::Value value() const;

private:
    friend class Engine;
    void reset();
    void add(const db::Value& value);
    // Exact for integers and decimals; floats add up as floats.
    db::Decimal sum_;
    double floatSum_ = 0;
    bool floats_ = false;
    std::int64_t count_ = 0; // values added (rows, for Count)
    db::Value min_, max_;
};

// A picture from an image, a file or a blob field, stretched into the
// element or fitted keeping its proportions.
class Image : public Element {
public:
    enum class Scale { Stretch, Proportional, None };
    QImage picture;
    db::Query* dataSet = nullptr; // with fieldName: the blob of the current row
    QString fieldName;
    Scale scale = Scale::Stretch;
    bool center = false;

    // Loads the picture from a file; false when it cannot be read.
    bool loadFile(const QString& path);
    QImage pictureToPrint(const PrintContext& context) const;
};

// A horizontal line across the middle of the element's height, or a vertical
// one down the middle of its width.
class Line : public Element {
public:
    Qt::Orientation orientation = Qt::Horizontal;
    double penWidth = 0.25; // mm
    QColor color = Qt::black;
};

// A frame or a filled area.
class Shape : public Element {
public:
    ShapeKind kind = ShapeKind::Rectangle;
    double penWidth = 0.25; // mm; 0: no outline
    QColor penColor = Qt::black;
    QColor fill = Qt::transparent;
};

enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter
};

// A horizontal strip of elements printed as a whole: once (title, summary),
// per page (headers and footers), per row (detail) or per group.
class Band {
public:
    explicit Band(BandKind kind, QString bandName = {});
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return kind_; }
    QString name;
    double height = 0; // mm; stretching elements make it taller
    bool visible = true;
    // Page headers and footers: whether they print on the first and last page.
    bool printOnFirstPage = true;
    bool printOnLastPage = true;
    // Moves to the next page rather than split there.
    bool keepTogether = false;
    QColor background = Qt::transparent;
    // Runs every time the band is about to print; it may change the band
    // and its elements (texts, visibility) for this print.
    std::function<void(Band&)> beforePrint;

    template <class T> T* add(const QString& elementName, const QRectF& geometry) {
        auto element = std::make_unique<T>();
        element->name = elementName;
        element->geometry = geometry;
        T* added = element.get();
        adopt(std::move(element));
        return added;
    }
    // Takes the element out of the band and frees it.
    void remove(Element* element);
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    Element* find(QStringView name) const;
    // The rightmost right edge of the band's elements; 0 when it has none.
    double rightmostEdge() const;

    Section* section() const { return section_; }

    // A report of its own that prints right below the band each time the
    // band prints (page headers and footers take none), over rows that
    // depend on the band's current row (the lines of one supplier, say): its
    // data set is opened afresh for each print, so its parameters can read
    // the band's row, and closed again.
    Section& addSubReport(const QString& sectionName);
    const std::vector<std::unique_ptr<Section>>& subReports() const { return subReports_; }

private:
    friend class Section;
    friend class Report;
    void adopt(std::unique_ptr<Element> element);

    BandKind kind_;
    std::vector<std::unique_ptr<Element>> elements_;
    std::vector<std::unique_ptr<Section>> subReports_;
    Section* section_ = nullptr;
};

// Rows with the same value of a field (or of an expression) print between a
// header and a footer.
class Group {
public:
    explicit Group(QString groupName);
    QString name;
    QString fieldName;
    // Takes the place of the field when set.
    std::function<db::Value(db::Query&)> expression;
    Band header;
    Band footer;
    // The header prints again at the top of each page the group goes on.
    bool reprintHeaderOnNewPage = false;
    bool startNewPage = false;

    db::Value key(db::Query& query) const;
};

// A run of bands over the rows of one data set: a header printed once, the
// column header (again on each page the rows go on), the groups, the detail
// per row and a summary. A report has one; more print one after the other.
class Section {
public:
    explicit Section(QString sectionName = {});
    ~Section();
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    QString name;
    // Iterated from its first row; its position is kept. Null: the detail
    // prints once. A closed data set is opened for the print and closed again.
    db::Query* dataSet = nullptr;
    // Starts on a new page when it does not fit in what is left of the page.
    bool keepTogether = false;

    Band& header() { return header_; }
    Band& columnHeader() { return columnHeader_; }
    Band& detail() { return detail_; }
    Band& summary() { return summary_; }
    Group& addGroup(const QString& groupName, const QString& keyField);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

    // Every band of the section, in print order, each followed by the bands
    // of its sub-reports.
    std::vector<Band*> bands();

private:
    Band header_{BandKind::Title};
    Band columnHeader_{BandKind::ColumnHeader};
    Band detail_{BandKind::Detail};
    Band summary_{BandKind::Summary};
    std::vector<std::unique_ptr<Group>> groups_;
};

// Cancels a generation from its progress callback.
struct Cancelled : std::exception {
    const char* what() const noexcept override { return "report generation cancelled"; }
};

struct GenerateOptions {
    // Called as each page is started, with the number of pages so far;
    // returning false cancels (generate throws Cancelled).
    std::function<bool(int pages)> progress;
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString title;
    PageSetup page;
    // Without rows the report still prints a page with its headers and footers.
    bool printIfEmpty = true;
    // Runs before every generation.
    std::function<void(Report&)> beforePrint;

    Band& titleBand() { return title_; }
    Band& pageHeader() { return pageHeader_; }
    Band& pageFooter() { return pageFooter_; }

    // The first section; the shortcuts below are its.
    Section& main() { return *sections_.front(); }
    void setDataSet(db::Query* dataSet) { main().dataSet = dataSet; }
    db::Query* dataSet() { return main().dataSet; }
    Band& columnHeader() { return main().columnHeader(); }
    Band& detail() { return main().detail(); }
    Band& summary() { return main().summary(); }
    Group& addGroup(const QString& groupName, const QString& keyField) {
        return main().addGroup(groupName, keyField);
    }

    // A further section, printed after the previous one's summary.
    Section& addSection(const QString& sectionName = {});
    const std::vector<std::unique_ptr<Section>>& sections() const { return sections_; }

    // Every band, in print order.
    std::vector<Band*> bands();
    Element* findElement(QStringView name);
    template <class T> T* find(QStringView name) { return dynamic_cast<T*>(findElement(name)); }

    // One layout pass over the data: the pages as they print now.
    Document generate(const GenerateOptions& options = {});

private:
    Band title_{BandKind::Title};
    Band pageHeader_{BandKind::PageHeader};
    Band pageFooter_{BandKind::PageFooter};
    std::vector<std::unique_ptr<Section>> sections_;
};

// Stands for the page count in a laid-out text until the last page is known.
inline constexpr QChar PageCountMark{u'\uE000'};

// What a text element prints depends on: the page and the time.
struct PrintContext {
    const Report* report = nullptr;
    const Section* section = nullptr;
    int pageNumber = 0;
    QDateTime printedAt;
};

} // namespace report
