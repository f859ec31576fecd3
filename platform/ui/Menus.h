#pragma once

#include <QAction>
#include <QKeyCombination>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <functional>

// Pop-up menus whose items carry the screens' keyboard short cuts.
//
// As in the original, a short cut belongs to the menu, not to a visible
// widget: it works while the focus is in a control the menu is attached to
// (or in one of its children), even if the menu is never shown. A menu that
// is attached nowhere works for its whole form (its parent). Looking from the
// focused control outwards, the nearest menu that has an item for the key
// wins, so a grid's own menu beats the form's for the same key. The short
// cuts come before the focused control's own handling of the key.
namespace ui {

class MenuItem : public QAction {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TMenuItem")
    Q_CLASSINFO("vclAncestors", "TComponent")
public:
    explicit MenuItem(QObject* parent = nullptr);
    // caption "-" makes a separator.
    MenuItem(const QString& caption, const QString& shortCut, QObject* parent);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    // As the screens write them: "Insert", "Alt+Enter", "Ctrl+Delete", "F3",
    // "Escape"; empty for none. Throws std::invalid_argument on an unknown key.
    QString shortCut() const { return shortCut_; }
    void setShortCut(const QString& text);
    // Enter stands for both Enter keys.
    QKeyCombination shortCutKey() const { return key_; }

    // Runs onClick when the item is enabled, as the user's click does.
    void click();
    std::function<void()> onClick;

private:
    QString shortCut_;
    QKeyCombination key_;
};

class PopupMenu : public QMenu {
    Q_OBJECT
    Q_CLASSINFO("vclClass", "TPopupMenu")
    Q_CLASSINFO("vclAncestors", "TMenu,TComponent")
public:
    // The owner is the form (or control) the menu belongs to.
    explicit PopupMenu(QWidget* owner);
    ~PopupMenu() override;

    MenuItem* addItem(const QString& name, const QString& caption, const QString& shortCut = {},
                      std::function<void()> onClick = {});
    MenuItem* addSeparatorItem(const QString& name = {});
    QList<MenuItem*> items() const;

    // The first item whose short cut is the key, enabled or not.
    MenuItem* findShortCut(QKeyCombination key) const;
    // The controls whose focus activates the short cuts: those attached, else
    // the owner.
    QList<QWidget*> attachedTo() const;

private:
    friend void setPopupMenu(QWidget* control, PopupMenu* menu);
    QList<QPointer<QWidget>> attached_;
};

// Attaches the menu to a control: a right click there shows it, and its short
// cuts work while the focus is inside the control. Null detaches.
void setPopupMenu(QWidget* control, PopupMenu* menu);
PopupMenu* popupMenu(const QWidget* control);

// The key of a key event as menus match it.
QKeyCombination shortCutKey(const QKeyEvent& event);
// Finds and clicks the enabled item whose short cut the key is, looking from
// the control outwards to its window; true when one ran.
bool dispatchShortCut(QWidget* focus, QKeyCombination key);
// What the menus' filter on the application does with an event it sees: a
// key press to the focused control that is an enabled item's short cut runs
// the item; true when one ran.
bool takeShortCut(QObject* watched, QEvent* event);
// Which putting of that filter on the application is in force, counted from
// 1; 0 while no menu lives and the filter is off.
int shortCutFilterGeneration();

} // namespace ui
