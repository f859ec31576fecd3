/*
 * Keeps each text's language versions in three tables and writes captions and hints into the
 * form's objects through their Qt properties. Adding a text only fills a table; the objects change
 * when apply() runs, which the dispatcher's languageChanged signal also triggers. Strings are not
 * pushed anywhere: text() picks the version at each call, so callers must ask again after a
 * switch.
 */
#include "Translations.h"

#include "LanguageDispatcher.h"

#include <QMetaProperty>
#include <QWidget>

namespace ui {

namespace {

// Sets the first of the properties the object has; captions live in "text"
// (buttons, labels, actions), "title" (group boxes) or "windowTitle" (forms).
void setFirstProperty(QObject* o, std::initializer_list<const char*> names, const QString& value) {
    // Only declared properties count: setProperty() with an unknown name would merely add a
    // dynamic property and show nothing.
    for (const char* name : names)
        if (o->metaObject()->indexOfProperty(name) >= 0) {
            o->setProperty(name, value);
            return;
        }
}

} // namespace

Translations::Translations(QWidget* form, LanguageDispatcher* dispatcher)
    : QObject(form), form_(form), dispatcher_(dispatcher) {
    if (dispatcher_)
        connect(dispatcher_, &LanguageDispatcher::languageChanged, this, [this] { apply(); });
}

void Translations::addCaption(const QString& objectName, const Texts& texts) {
    captions_.insert(objectName, texts);
}
void Translations::addHint(const QString& objectName, const Texts& texts) {
    hints_.insert(objectName, texts);
}
void Translations::addString(const QString& id, const Texts& texts) {
    strings_.insert(id, texts);
}

// Counted from 1; without a dispatcher, or once it is destroyed, the first language applies.
int Translations::language() const {
    return dispatcher_ ? dispatcher_->activeLanguage() : 1;
}

QString Translations::pick(const Texts& texts) const {
    // Language 3 with only two texts gives i = 2, which is out of range, so the first text is
    // taken; an empty list yields an empty string.
    const qsizetype i = language() - 1;
    if (i >= 0 && i < texts.size() && !texts[i].isEmpty())
        return texts[i];
    return texts.value(0);
}

QString Translations::text(const QString& id, const QString& fallback) const {
    const auto it = strings_.constFind(id);
    return it == strings_.cend() ? fallback : pick(*it);
}

QObject* Translations::component(const QString& objectName) const {
    if (!form_)
        return nullptr;
    if (form_->objectName() == objectName)
        return form_;
    return form_->findChild<QObject*>(objectName);
}

void Translations::apply() {
    for (auto it = captions_.cbegin(); it != captions_.cend(); ++it)
        if (QObject* o = component(it.key()))
            setFirstProperty(o,
                             o == form_ ? std::initializer_list<const char*>{"windowTitle"}
                                        : std::initializer_list<const char*>{"text", "title", "windowTitle"},
                             pick(*it));
    for (auto it = hints_.cbegin(); it != hints_.cend(); ++it)
        if (QObject* o = component(it.key()))
            setFirstProperty(o, {"toolTip"}, pick(*it));
}

} // namespace ui
