/*
 * Implements a text list with optional sorted insertion, the conversion of such lists to and from
 * one comma-separated line, and tabbed pages. Every way of filling the list goes through add,
 * which is where the order is kept. For the pages, insertions and page changes lead to fitPage,
 * which lets only the current page influence the size of the control.
 */
#include "ListBox.h"

#include "ExceptionGuard.h"

namespace ui {

ListBox::ListBox(QWidget* parent) : FocusControl<QListWidget>(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (onDblClick)
            guard(this, onDblClick);
    });
}

QStringList ListBox::items() const {
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << item(i)->text();
    return list;
}

void ListBox::setItems(const QStringList& items) {
    clear();
    for (const QString& text : items)
        add(text);
}

int ListBox::add(const QString& text) {
    int at = count();
    // A linear search for the first item greater than the text, so equal texts stay in the order
    // they were added: "b" added to "A", "B", "c" goes to index 2.
    if (sorted_) {
        at = 0;
        while (at < count() && QString::compare(item(at)->text(), text, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    insertItem(at, text);
    return at;
}

void ListBox::remove(int index) {
    // takeItem hands the item's ownership to the caller, hence the delete. An index out of range
    // is ignored.
    if (index >= 0 && index < count())
        delete takeItem(index);
}

int ListBox::indexOf(const QString& text) const {
    for (int i = 0; i < count(); ++i)
        if (QString::compare(item(i)->text(), text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void ListBox::setSorted(bool sorted) {
    sorted_ = sorted;
    // items() has copied the texts before setItems clears the list, and add then puts each in its
    // place. Turning sorting off leaves the present order.
    if (sorted)
        setItems(items());
}

QString ListBox::commaText() const {
    return ui::commaText(items());
}

void ListBox::setCommaText(const QString& text) {
    setItems(splitCommaText(text));
}

QString commaText(const QStringList& items) {
    QStringList parts;
    for (const QString& item : items) {
        // The items x, an empty one and a"b become x,"","a""b". Quoting the empty item keeps a
        // list of one empty text ("") apart from an empty list, which gives an empty line.
        const bool quote = item.isEmpty() || std::any_of(item.begin(), item.end(), [](QChar c) {
                               return c.unicode() <= ' ' || c == QLatin1Char(',') || c == QLatin1Char('"');
                           });
        if (quote) {
            QString inner = item;
            inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            parts << QLatin1Char('"') + inner + QLatin1Char('"');
        } else {
            parts << item;
        }
    }
    return parts.join(QLatin1Char(','));
}

QStringList splitCommaText(QStringView text) {
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Like commaText, counts every character up to the space as blank, tabs and line breaks
    // included. It is false past the end, so the skipping loops stop there.
    const auto blank = [&](qsizetype at) { return at < n && text[at].unicode() <= ' '; };
    while (blank(i))
        ++i;
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    // A doubled quote stands for one quote inside the item; a single one ends it.
                    // When the closing quote is absent, the item runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && text[i].unicode() > ' ' && text[i] != QLatin1Char(','))
                item += text[i++];
        }
        items << item;
        while (blank(i))
            ++i;
        // The comma is optional, so a blank alone also separates: "a b" gives two items. "a,,b"
        // gives an empty middle item, but a comma at the very end adds none, as the outer loop
        // stops there.
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            while (blank(i))
                ++i;
        }
    }
    return items;
}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this] { fitCurrentPage(); });
}

void PageControl::setTabVisible(int index, bool visible) {
    if (index >= 0 && index < count() && isTabVisible(index) == visible)
        return;
    QTabWidget::setTabVisible(index, visible);
}

void PageControl::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    // The pages already in place keep their fit: only the new one needs it
    // (a first page becomes the current one, which refits them all).
    fitPage(index);
    updateGeometry();
}

void PageControl::fitCurrentPage() {
    // All pages are refitted, because the signal tells only the new index and the page just left
    // must give up its room too.
    for (int i = 0; i < count(); ++i)
        fitPage(i);
    updateGeometry();
}

// A hidden page's own size policy is kept aside and given back when it shows.
void PageControl::fitPage(int index) {
    static const char* const propria = "vortaPagePolicy";
    QWidget* page = widget(index);
    if (!page)
        return;
    // Saved only the first time. Later the page may already carry the Ignored policy, and saving
    // that would lose its own for good.
    if (!page->property(propria).isValid())
        page->setProperty(propria, QVariant::fromValue(page->sizePolicy()));
    page->setSizePolicy(index == currentIndex() ? page->property(propria).value<QSizePolicy>()
                                                : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
}

TabSheet::TabSheet(PageControl* pages, const QString& caption) : QWidget(pages) {
    pages->addTab(this, caption);
}

} // namespace ui
