/*
 * Reads an ini file into one table of texts per section, kept in file order, and looks keys up in
 * the section picked by index. Until the localizer is active and the index fits a loaded section,
 * lookups return the fallback.
 */
#include "GridLocalizer.h"

#include <QFile>
#include <QStringDecoder>

namespace ui {

bool GridLocalizer::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Written by Windows tools: UTF-8 when it decodes cleanly, else Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // Cleared only once the file has opened, so a failed open keeps the texts loaded before.
    sections_.clear();
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections_.push_back({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines before the first section or with nothing before the equals sign are dropped. The
        // value keeps its leading blanks: "a = b" stores " b" under "a". A repeated key keeps its
        // last value.
        if (eq > 0 && !sections_.empty())
            sections_.back().texts.insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    return true;
}

QStringList GridLocalizer::languages() const {
    QStringList names;
    for (const Section& s : sections_)
        names << s.name;
    return names;
}

QString GridLocalizer::translate(const QString& key, const QString& fallback) const {
    if (!active_ || index_ < 0 || index_ >= languageCount())
        return fallback;
    return sections_[static_cast<std::size_t>(index_)].texts.value(key, fallback);
}

} // namespace ui
