#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace ui {

// The grid's own texts in the user's language, read from an ini file whose
// sections are languages ("[name]" then "key=value" lines).
class GridLocalizer {
public:
    // Loads the file; false when it cannot be read.
    bool loadFromFile(const QString& path);
    qsizetype languageCount() const { return static_cast<qsizetype>(sections_.size()); }
    QStringList languages() const;
    // Selects the language by its position in the file, from 0.
    void setLanguageIndex(qsizetype index) { index_ = index; }
    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }
    // The text for key in the selected language, or fallback.
    QString translate(const QString& key, const QString& fallback) const;

private:
    struct Section {
        QString name;
        QHash<QString, QString> texts;
    };
    std::vector<Section> sections_;
    qsizetype index_ = 0;
    bool active_ = false;
};

} // namespace ui
