/*
 * Helpers shared by report tests: PDF text and page counting under this namespace, and a
 * document's lines flattened into one list for searching.
 */
#pragma once

#include "fixtures/PdfTools.h"
#include "platform/db/DbTestSupport.h"
#include "platform/report/Document.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace reporttest {

using fixtures::pdfPageCount;
using fixtures::pdfText;

// Every page's lines, pages in order.
inline QStringList allLines(const report::Document& d) {
    QStringList lines;
    for (const report::Page& p : d.pages)
        lines << p.lines();
    return lines;
}

} // namespace reporttest
