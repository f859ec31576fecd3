/*
 * Reads a laid-out page back as text: texts() in drawing order, lines() as the rows a reader sees.
 */
#include "Document.h"

#include <algorithm>

namespace report {

QStringList Page::texts() const {
    QStringList all;
    for (const Op& op : ops)
        if (const auto* t = std::get_if<TextOp>(&op))
            all << t->text;
    return all;
}

QStringList Page::lines() const {
    std::vector<const TextOp*> texts;
    for (const Op& op : ops)
        if (const auto* t = std::get_if<TextOp>(&op))
            texts.push_back(t);
    std::stable_sort(texts.begin(), texts.end(), [](const TextOp* a, const TextOp* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList lines;
    double top = -1;
    for (const TextOp* t : texts) {
        // The top of a line's first text stays the measure for the rest: of tops 10.0, 10.4 and
        // 10.8 met in that order, the third starts a new line, 0.8 from the first.
        if (lines.isEmpty() || std::abs(t->rect.top() - top) > 0.5) {
            lines << t->text;
            top = t->rect.top();
        } else {
            lines.back() += QLatin1Char(' ') + t->text;
        }
    }
    return lines;
}

} // namespace report
