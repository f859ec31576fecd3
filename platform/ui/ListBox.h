#pragma once

#include "FocusHandling.h"

#include <QListWidget>
#include <QStringList>
#include <QTabWidget>
#include <functional>

namespace ui {

// A list of texts to pick from. A sorted list keeps its items in order,
// ignoring letter case, whatever order they are added in.
class ListBox : public FocusControl<QListWidget> {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TListBox")
    Q_CLASSINFO("vclAncestors", "TCustomListBox,TCustomMultiSelectListControl,TCustomListControl,TWinControl,"
                                "TControl")
public:
    explicit ListBox(QWidget* parent = nullptr);

    QStringList items() const;
    void setItems(const QStringList& items);
    // Adds the text (at its place when sorted); returns its index.
    int add(const QString& text);
    void remove(int index);
    // Index of the text, ignoring letter case; -1 when absent.
    int indexOf(const QString& text) const;
    int itemIndex() const { return currentRow(); }
    void setItemIndex(int index) { setCurrentRow(index); }
    bool sorted() const { return sorted_; }
    void setSorted(bool sorted);

    // The items as one line, comma-separated (see commaText below).
    QString commaText() const;
    void setCommaText(const QString& text);

    std::function<void()> onDblClick;

private:
    bool sorted_ = false;
};

// A list as one comma-separated line: an item that is empty or holds a blank,
// a comma or a double quote is enclosed in double quotes (inner ones doubled).
QString commaText(const QStringList& items);
// Reads such a line back: quoted items as written, unquoted ones end at a
// comma or a blank.
QStringList splitCommaText(QStringView text);

// Pages with tabs; each page is a TabSheet. Only the page shown asks for
// room: a window sized for its tallest hidden page would not fit the screen.
class PageControl : public QTabWidget {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TPageControl")
    Q_CLASSINFO("vclAncestors", "TCustomTabControl,TWinControl,TControl")
public:
    explicit PageControl(QWidget* parent = nullptr);
    // Shows or hides a page's tab; one already so is left alone, where the
    // tab widget would lay its tabs out again all the same.
    void setTabVisible(int index, bool visible);

protected:
    void tabInserted(int index) override;

private:
    void fitCurrentPage();
    void fitPage(int index);
};

class TabSheet : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TTabSheet")
    Q_CLASSINFO("vclAncestors", "TWinControl,TControl")
public:
    // Adds itself as the last page of the control, with the caption.
    TabSheet(PageControl* pages, const QString& caption);
};

} // namespace ui
