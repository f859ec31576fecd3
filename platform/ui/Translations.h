#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace ui {

class LanguageDispatcher;

// A form's texts in the three languages: the captions and hints of its
// components (by object name) and its own strings (by id). It follows the
// library's dispatcher, so switching the language translates open forms again.
class Translations : public QObject {
    Q_OBJECT
public:
    // Texts in the dispatcher's order: Portuguese, Spanish, English.
    using Texts = QStringList;

    Translations(QWidget* form, LanguageDispatcher* dispatcher);

    // The caption of a component, or of the form itself under its own name.
    void addCaption(const QString& objectName, const Texts& texts);
    void addHint(const QString& objectName, const Texts& texts);
    void addString(const QString& id, const Texts& texts);

    // The string in the active language; the Portuguese one when that
    // language has none; fallback when the id is unknown.
    QString text(const QString& id, const QString& fallback = {}) const;
    int language() const;
    // Applies the active language to the form's components.
    void apply();

private:
    QString pick(const Texts& texts) const;
    QObject* component(const QString& objectName) const;

    QPointer<QWidget> form_;
    QPointer<LanguageDispatcher> dispatcher_;
    QHash<QString, Texts> captions_, hints_, strings_;
};

} // namespace ui
