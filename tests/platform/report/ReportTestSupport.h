#pragma once

#include "platform/db/DbTestSupport.h"
#include "platform/report/Document.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace reporttest {

// The text of a PDF file as a reader would copy it (poppler's pdftotext),
// line by line as laid out, runs of blanks made one.
inline QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines.join(QLatin1Char('\n'));
}

// The number of pages of a PDF file (poppler's pdfinfo); -1 when unreadable.
inline int pdfPageCount(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.section(QLatin1Char(':'), 1).trimmed().toInt();
    return -1;
}

// Every page's lines, pages in order.
inline QStringList allLines(const report::Document& d) {
    QStringList lines;
    for (const report::Page& p : d.pages)
        lines << p.lines();
    return lines;
}

} // namespace reporttest
