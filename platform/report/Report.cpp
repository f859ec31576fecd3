/*
 * Holds the report model: page measures, elements that turn data into text or pictures, and the
 * bands, groups and sections that own them and list them in print order. An element finds its rows
 * through back pointers, from element to band to section, which adopt, addGroup and the Section
 * constructor set. text() and pictureToPrint() read the query's current row, so the query has to
 * stand on the right row before they are called. CalcField is the exception: it prints a total
 * gathered by earlier calls to add since the last reset.
 */
#include "Report.h"

#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/FieldText.h"

#include <algorithm>

namespace report {

namespace {

// An element's own data set wins, then that of its band's section. Page header, page footer and
// report title bands have no section, so elements there use the section being printed.
db::Query* dataSetOf(db::Query* own, const Element& element, const PrintContext& context) {
    if (own)
        return own;
    if (const Band* b = element.band(); b && b->section())
        return b->section()->dataSet;
    return context.section ? context.section->dataSet : nullptr;
}

db::Field* fieldOf(db::Query* query, const QString& name) {
    // Closed and empty queries count as having no field, so the callers print blank instead of
    // reading a row that is not there.
    if (!query || !query->isOpen() || query->isEmpty() || name.isEmpty())
        return nullptr;
    return query->findField(name);
}

QString formatValue(const db::Value& value, const QString& format) {
    return value.type() == db::DataType::Blob ? QString() : ui::displayText(value, value.type(), format);
}

} // namespace

// Qt gives the upright sheet: A4 in landscape becomes 297 x 210 mm, which leaves 277 x 190 mm
// inside margins of 10.
QSizeF PageSetup::pageSize() const {
    const QSizeF portrait = QPageSize(paper).size(QPageSize::Millimeter);
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

double PageSetup::printableWidth() const {
    return pageSize().width() - margins.left() - margins.right();
}

double PageSetup::printableHeight() const {
    return pageSize().height() - margins.top() - margins.bottom();
}

Element::~Element() = default;

QFont defaultFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    // The same advance at every resolution: the layout measures once for
    // the screen, the PDF and the printer.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QString Label::text(const PrintContext&) const {
    return caption;
}

QString DataField::text(const PrintContext& context) const {
    db::Field* field = fieldOf(dataSetOf(dataSet, *this, context), fieldName);
    if (!field)
        return {};
    // Without a format the field decides how it looks, null included; with one, null prints as
    // nothing.
    if (displayFormat.isEmpty())
        return ui::fieldDisplayText(*field);
    return field->isNull() ? QString() : formatValue(field->value(), displayFormat);
}

Memo::Memo() {
    wordWrap = true;
    stretch = true;
}

QString Memo::text(const PrintContext&) const {
    return lines.join(QLatin1Char('\n'));
}

// The page count is known only when the last page is laid out: the text
// carries a mark that the layout replaces at the end.
QString SystemField::text(const PrintContext& context) const {
    const auto page = [this](int n) { return db::formatNumber(displayFormat, db::Decimal(n)); };
    switch (kind) {
    case Kind::DateTime:
        return db::formatDateTime(
            displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : displayFormat, context.printedAt);
    case Kind::Date:
        return db::formatDateTime(displayFormat.isEmpty() ? QStringLiteral("ddddd") : displayFormat,
                                  context.printedAt);
    case Kind::Time:
        return db::formatDateTime(displayFormat.isEmpty() ? QStringLiteral("hh:nn") : displayFormat,
                                  context.printedAt);
    case Kind::PageNumber:
        return page(context.pageNumber);
    case Kind::PageCount:
        return QString(PageCountMark);
    case Kind::PageNumberOfCount:
        // Page 3 gives "3 de " and the mark, which ends as "3 de 12" in a report of 12 pages.
        return page(context.pageNumber) + separator + PageCountMark;
    case Kind::Title:
        return context.report ? context.report->title : QString();
    }
    return {};
}

QString CalcField::text(const PrintContext&) const {
    const db::Value v = value();
    if (v.isNull() && kind == Kind::Count)
        return db::formatNumber(displayFormat, db::Decimal(0));
    return formatValue(v, displayFormat);
}

// Integers and decimals add up exactly in sum_, floats in floatSum_. A Sum turns into a float once
// a float was added: decimal 1.5 and float 2.25 give float 3.75. Average leaves nulls out of its
// divisor, so 10, null and 20 average 15.
db::Value CalcField::value() const {
    switch (kind) {
    case Kind::Count:
        return db::Value(count_);
    case Kind::Sum:
        if (count_ == 0)
            return {};
        return floats_ ? db::Value(floatSum_ + sum_.toDouble()) : db::Value(sum_);
    case Kind::Average:
        if (count_ == 0)
            return {};
        return db::Value((floatSum_ + sum_.toDouble()) / static_cast<double>(count_));
    case Kind::Min:
        return min_;
    case Kind::Max:
        return max_;
    }
    return {};
}

void CalcField::reset() {
    sum_ = db::Decimal();
    floatSum_ = 0;
    floats_ = false;
    count_ = 0;
    min_ = db::Value();
    max_ = db::Value();
}

// Count takes nulls too, so it leaves before the null test. The other kinds all track sum, minimum
// and maximum alike, and value() picks by kind.
void CalcField::add(const db::Value& value) {
    if (kind == Kind::Count) {
        ++count_;
        return;
    }
    if (value.isNull())
        return;
    ++count_;
    if (value.type() == db::DataType::Float) {
        floats_ = true;
        floatSum_ += value.asFloat();
    } else if (value.type() == db::DataType::Integer || value.type() == db::DataType::Decimal) {
        sum_ = sum_ + value.asDecimal();
    }
    // A date-time on either side decides the comparison, then a text, so texts compare by
    // character and "10" comes before "9"; numbers compare as floats.
    const auto less = [](const db::Value& a, const db::Value& b) {
        if (a.type() == db::DataType::DateTime || b.type() == db::DataType::DateTime)
            return a.asDateTime() < b.asDateTime();
        if (a.type() == db::DataType::Text || b.type() == db::DataType::Text)
            return a.asText() < b.asText();
        return a.asFloat() < b.asFloat();
    };
    if (min_.isNull() || less(value, min_))
        min_ = value;
    if (max_.isNull() || less(max_, value))
        max_ = value;
}

bool Image::loadFile(const QString& path) {
    // Loaded into a local image first, so a failed load keeps the old picture.
    QImage loaded;
    if (!loaded.load(path))
        return false;
    picture = loaded;
    return true;
}

// Once fieldName is set, picture is no fallback: a null field, a missing one or bytes that are no
// image give a null image.
QImage Image::pictureToPrint(const PrintContext& context) const {
    if (fieldName.isEmpty())
        return picture;
    db::Field* field = fieldOf(dataSetOf(dataSet, *this, context), fieldName);
    QImage fromBlob;
    if (field && !field->isNull())
        fromBlob.loadFromData(field->asBlob());
    return fromBlob;
}

Band::Band(BandKind kind, QString bandName) : name(std::move(bandName)), kind_(kind) {}

Band::~Band() = default;

void Band::adopt(std::unique_ptr<Element> element) {
    element->band_ = this;
    elements_.push_back(std::move(element));
}

// Pointers to the element from add or find dangle afterwards; an element that is not in this band
// is left alone.
void Band::remove(Element* element) {
    std::erase_if(elements_, [element](const std::unique_ptr<Element>& e) { return e.get() == element; });
}

Section& Band::addSubReport(const QString& sectionName) {
    subReports_.push_back(std::make_unique<Section>(sectionName));
    return *subReports_.back();
}

Element* Band::find(QStringView n) const {
    for (const auto& e : elements_)
        if (e->name.compare(n, Qt::CaseInsensitive) == 0)
            return e.get();
    return nullptr;
}

double Band::rightmostEdge() const {
    double right = 0;
    for (const auto& e : elements_)
        right = std::max(right, e->geometry.right());
    return right;
}

Group::Group(QString groupName)
    : name(std::move(groupName)), header(BandKind::GroupHeader), footer(BandKind::GroupFooter) {}

// The expression wins even when fieldName is set too; a field that cannot be found gives a null
// key.
db::Value Group::key(db::Query& query) const {
    if (expression)
        return expression(query);
    db::Field* field = fieldOf(&query, fieldName);
    return field ? field->value() : db::Value();
}

// The four fixed bands learn their section here, group bands in addGroup; a section cannot be
// copied, which keeps these pointers right.
Section::Section(QString sectionName) : name(std::move(sectionName)) {
    for (Band* b : {&header_, &columnHeader_, &detail_, &summary_})
        b->section_ = this;
}

Section::~Section() = default;

Group& Section::addGroup(const QString& groupName, const QString& keyField) {
    auto group = std::make_unique<Group>(groupName);
    group->fieldName = keyField;
    group->header.section_ = this;
    group->footer.section_ = this;
    groups_.push_back(std::move(group));
    return *groups_.back();
}

// Footers close in reverse: groups A and B give headers A, B, the detail, then footers B, A. The
// recursion puts the bands of a sub-report right after the band that holds it.
std::vector<Band*> Section::bands() {
    std::vector<Band*> own{&header_, &columnHeader_};
    for (const auto& g : groups_)
        own.push_back(&g->header);
    own.push_back(&detail_);
    for (auto g = groups_.rbegin(); g != groups_.rend(); ++g)
        own.push_back(&(*g)->footer);
    own.push_back(&summary_);
    std::vector<Band*> all;
    for (Band* b : own) {
        all.push_back(b);
        for (const auto& sub : b->subReports())
            for (Band* inner : sub->bands())
                all.push_back(inner);
    }
    return all;
}

// main() takes the front of sections_, so there has to be one from the start.
Report::Report() {
    sections_.push_back(std::make_unique<Section>(QStringLiteral("main")));
}

Report::~Report() = default;

Section& Report::addSection(const QString& sectionName) {
    sections_.push_back(std::make_unique<Section>(sectionName));
    return *sections_.back();
}

std::vector<Band*> Report::bands() {
    std::vector<Band*> all{&pageHeader_, &title_};
    for (const auto& s : sections_)
        for (Band* b : s->bands())
            all.push_back(b);
    all.push_back(&pageFooter_);
    return all;
}

// Names ignore case and the first match in print order wins, sub-reports included.
Element* Report::findElement(QStringView name) {
    for (Band* b : bands())
        if (Element* e = b->find(name))
            return e;
    return nullptr;
}

} // namespace report
