#include "Menus.h"

#include "ExceptionGuard.h"
#include "FocusHandling.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <stdexcept>
#include <vector>

namespace ui {

namespace {

const char* const PopupMenuProperty = "vortaPopupMenu";

// Menus alive, in creation order: the first of two menus on the same control
// wins a shared key.
std::vector<PopupMenu*>& liveMenus() {
    static std::vector<PopupMenu*> menus;
    return menus;
}

Qt::Key normalKey(Qt::Key key) {
    return key == Qt::Key_Enter ? Qt::Key_Return : key;
}

QKeyCombination normalized(QKeyCombination k) {
    const Qt::KeyboardModifiers mods = k.keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier |
                                                                Qt::AltModifier | Qt::MetaModifier);
    return QKeyCombination(mods, normalKey(k.key()));
}

// Sees every key press before its widget does, while any menu is alive. It
// goes when the last menu goes, so that nothing of a library that is
// unloaded stays behind in the host's application object.
class ShortCutFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override { return takeShortCut(watched, event); }
};

QObject*& filter() {
    static QObject* f = nullptr;
    return f;
}

// Counts the times the filter was put on the application.
int& filterGeneration() {
    static int generation = 0;
    return generation;
}

} // namespace

// --- MenuItem -----------------------------------------------------------------

MenuItem::MenuItem(QObject* parent) : QAction(parent) {
    // The menu's own short cut handling shows and dispatches the key; Qt's
    // only acts while the open menu has the focus.
    setShortcutContext(Qt::WidgetShortcut);
    connect(this, &QAction::triggered, this, [this] {
        if (onClick)
            guard(this, onClick);
    });
}

MenuItem::MenuItem(const QString& caption, const QString& shortCut, QObject* parent) : MenuItem(parent) {
    setCaption(caption);
    setShortCut(shortCut);
}

void MenuItem::setCaption(const QString& caption) {
    setSeparator(caption == u"-");
    setText(caption);
}

void MenuItem::setShortCut(const QString& text) {
    if (text.trimmed().isEmpty()) {
        shortCut_.clear();
        key_ = {};
        setShortcut({});
        return;
    }
    // Every form's menus name the same few keys, and reading one costs more
    // than the rest of making the item: each text is read once.
    static QHash<QString, QKeySequence> read;
    auto known = read.constFind(text);
    if (known == read.cend())
        known = read.insert(text, QKeySequence::fromString(text, QKeySequence::PortableText));
    const QKeySequence sequence = *known;
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        throw std::invalid_argument("Unknown short cut: " + text.toStdString());
    shortCut_ = text;
    key_ = normalized(sequence[0]);
    setShortcut(sequence);
}

void MenuItem::click() {
    if (isEnabled())
        trigger();
}

// --- PopupMenu ----------------------------------------------------------------

PopupMenu::PopupMenu(QWidget* owner) : QMenu(owner) {
    if (liveMenus().empty() && qApp) {
        filter() = new ShortCutFilter;
        qApp->installEventFilter(filter());
        ++filterGeneration();
    }
    liveMenus().push_back(this);
}

PopupMenu::~PopupMenu() {
    std::erase(liveMenus(), this);
    if (liveMenus().empty()) {
        delete filter();
        filter() = nullptr;
    }
}

MenuItem* PopupMenu::addItem(const QString& name, const QString& caption, const QString& shortCut,
                             std::function<void()> onClick) {
    auto* item = new MenuItem(caption, shortCut, this);
    item->setObjectName(name);
    item->onClick = std::move(onClick);
    addAction(item);
    return item;
}

MenuItem* PopupMenu::addSeparatorItem(const QString& name) {
    return addItem(name, QStringLiteral("-"));
}

QList<MenuItem*> PopupMenu::items() const {
    QList<MenuItem*> out;
    for (QAction* a : actions())
        if (auto* item = qobject_cast<MenuItem*>(a))
            out.append(item);
    return out;
}

MenuItem* PopupMenu::findShortCut(QKeyCombination key) const {
    for (QAction* a : actions()) {
        auto* item = qobject_cast<MenuItem*>(a);
        if (item && item->shortCutKey() != QKeyCombination() && item->shortCutKey() == key)
            return item;
    }
    return nullptr;
}

QList<QWidget*> PopupMenu::attachedTo() const {
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : attached_)
        if (w)
            out.append(w);
    if (out.isEmpty() && parentWidget())
        out.append(parentWidget());
    return out;
}

void setPopupMenu(QWidget* control, PopupMenu* menu) {
    if (PopupMenu* old = popupMenu(control)) {
        old->attached_.removeAll(control);
        QObject::disconnect(control, &QWidget::customContextMenuRequested, old, nullptr);
    }
    control->setProperty(PopupMenuProperty, QVariant::fromValue<QObject*>(menu));
    if (!menu) {
        control->setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    menu->attached_.append(control);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](const QPoint& at) { menu->popup(control->mapToGlobal(at)); });
}

PopupMenu* popupMenu(const QWidget* control) {
    return qobject_cast<PopupMenu*>(control->property(PopupMenuProperty).value<QObject*>());
}

QKeyCombination shortCutKey(const QKeyEvent& event) {
    return normalized(event.keyCombination());
}

bool takeShortCut(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // Only the first receiver: the focused control, or a window with none.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? widget != focus : !widget->isWindow())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (auto* handling = dynamic_cast<FocusHandling*>(widget); handling && handling->claimsKey(*key))
        return false;
    return dispatchShortCut(widget, shortCutKey(*key));
}

int shortCutFilterGeneration() {
    return filter() ? filterGeneration() : 0;
}

bool dispatchShortCut(QWidget* focus, QKeyCombination key) {
    if (key.key() == Qt::Key_unknown || key.key() == 0)
        return false;
    for (QWidget* w = focus; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        for (PopupMenu* menu : std::vector<PopupMenu*>(liveMenus())) {
            if (!menu->attachedTo().contains(w))
                continue;
            MenuItem* item = menu->findShortCut(key);
            if (item && item->isEnabled()) {
                item->click();
                return true;
            }
        }
    }
    return false;
}

} // namespace ui
