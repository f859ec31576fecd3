// The layout pass: walks the bands over the data and places what they print
// on pages.

#include "Report.h"

#include "platform/db/Query.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <cmath>

namespace report {

namespace {

constexpr double Epsilon = 1e-6;

// Text is measured once, at a fine resolution with hinting off, so the same
// layout serves the screen, the PDF and the printer.
class Metrics {
public:
    // The one-pixel image is never drawn on; it only lends its resolution to the font metrics. 600
    // dots per inch over 0.0254 m gives 23622 dots per metre.
    Metrics() : device_(1, 1, QImage::Format_Mono) {
        const int dotsPerMeter = static_cast<int>(std::lround(Dpi / 0.0254));
        device_.setDotsPerMeterX(dotsPerMeter);
        device_.setDotsPerMeterY(dotsPerMeter);
    }

    const QFontMetricsF& of(const QFont& font) {
        const QString key = font.key();
        auto it = cache_.find(key);
        if (it == cache_.end())
            it = cache_.insert(key, std::make_shared<QFontMetricsF>(font, &device_));
        // The reference points into the shared object, not into the hash, so it stays valid when
        // later fonts make the hash grow.
        return **it;
    }
    static double toMm(double px) { return px * 25.4 / Dpi; }
    static double toPx(double mm) { return mm * Dpi / 25.4; }

private:
    static constexpr double Dpi = 600;
    QImage device_;
    QHash<QString, std::shared_ptr<QFontMetricsF>> cache_;
};

// The longest start of the text that fits the width.
QString cut(const QString& text, double widthPx, const QFontMetricsF& fm) {
    if (fm.horizontalAdvance(text) <= widthPx + Epsilon)
        return text;
    // Halves the range of lengths, relying on width growing with length. mid rounds up so that the
    // loop ends: with low 3 and high 4 it tries 4, where rounding down would try 3 for ever. Empty
    // when not even one character fits.
    qsizetype low = 0, high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fm.horizontalAdvance(text.left(mid)) <= widthPx + Epsilon)
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(low);
}

// Breaks at line breaks and blanks; a word wider than the line breaks
// between its characters.
QStringList wrap(const QString& text, double widthPx, const QFontMetricsF& fm) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        const QStringList words = QString(paragraph).remove(QLatin1Char('\r')).split(QLatin1Char(' '));
        for (const QString& word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= widthPx + Epsilon) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            // The word moves to a line of its own. If it is too wide there as well, full lines are
            // cut off it and the rest stays open, so the next word can still join it.
            line = word;
            while (line.size() > 1 && fm.horizontalAdvance(line) > widthPx + Epsilon) {
                const QString head = cut(line, widthPx, fm);
                // At least one character goes each time, or a box narrower than a character would
                // keep the loop running for ever.
                const qsizetype taken = std::max<qsizetype>(1, head.size());
                lines << line.left(taken);
                line = line.mid(taken);
            }
        }
        lines << line;
    }
    return lines;
}

Qt::Alignment horizontal(Qt::Alignment a) {
    const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
    return h ? h : Qt::AlignLeft;
}

Qt::Alignment vertical(Qt::Alignment a) {
    const Qt::Alignment v = a & Qt::AlignVertical_Mask;
    return v ? v : Qt::AlignTop;
}

void translate(Op& op, double dx, double dy) {
    std::visit(
        [dx, dy](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, LineOp>) {
                o.from += QPointF(dx, dy);
                o.to += QPointF(dx, dy);
            } else {
                o.rect.translate(dx, dy);
            }
        },
        op);
}

QRectF fitted(const QRectF& box, const QSizeF& picture, Image::Scale scale, bool center) {
    if (scale == Image::Scale::Stretch || picture.isEmpty())
        return box;
    // Proportional makes a 100 by 50 picture 40 by 20 in a 40 by 40 box; centred, it then stands
    // 10 lower. The picture's own size may exceed the box, since nothing clips it here.
    QSizeF size = picture;
    if (scale == Image::Scale::Proportional)
        size.scale(box.size(), Qt::KeepAspectRatio);
    else // the picture's own size at 96 dpi, as the designers show it
        size = QSizeF(fromDesignUnits(picture.width()), fromDesignUnits(picture.height()));
    QRectF r(box.topLeft(), size);
    if (center)
        r.moveCenter(box.center());
    return r;
}

// The saved state of a data set that a section prints: it is opened when it
// was closed, and its position comes back afterwards; the controls that show
// it do not follow the rows meanwhile.
class DataSetScope {
public:
    explicit DataSetScope(db::Query* query) : query_(query) {
        if (!query_)
            return;
        if (!query_->isOpen()) {
            query_->open();
            opened_ = true;
        } else if (!query_->isEmpty()) {
            bookmark_ = query_->bookmark();
        }
        // Comes last because an exception from open() means no destructor runs, and the controls
        // would then stay disabled.
        query_->disableControls();
    }
    ~DataSetScope() {
        if (!query_)
            return;
        // An exception leaving a destructor would end the program. A bookmark whose row is gone is
        // skipped, and for a data set that was open but empty none was taken.
        try {
            if (opened_)
                query_->close();
            else if (bookmark_.isValid() && query_->bookmarkValid(bookmark_))
                query_->gotoBookmark(bookmark_);
        } catch (...) { // NOLINT(bugprone-empty-catch): the print's own error, if any, is the one to report
        }
        query_->enableControls();
    }
    DataSetScope(const DataSetScope&) = delete;
    DataSetScope& operator=(const DataSetScope&) = delete;

private:
    db::Query* query_;
    bool opened_ = false;
    db::Bookmark bookmark_;
};

} // namespace

// Builds one document and serves for one run only, since run() moves doc_ out. y_ is the next free
// position on the current page: printBand() measures a band with layout(), then place() writes it
// there, on a new page or split over several. A band that starts a page gets the page, column and
// group headers printed before it goes on.
class Engine {
public:
    Engine(Report& report, const GenerateOptions& options) : r_(report), options_(options) {}

    Document run() {
        if (r_.beforePrint)
            r_.beforePrint(r_);
        doc_.title = r_.title;
        doc_.paper = r_.page.paper;
        doc_.orientation = r_.page.orientation;
        doc_.size = r_.page.pageSize();
        ctx_.report = &r_;
        ctx_.printedAt = db::localNow();
        ctx_.section = &r_.main();
        collectCalcFields();

        // An empty report that must not print returns with its title and paper but no pages; the
        // test has to come before startPage() adds the first.
        if (!r_.printIfEmpty && isEmpty())
            return std::move(doc_);
        startPage();
        printBand(r_.titleBand());
        for (const auto& s : r_.sections())
            runSection(*s);
        finishPage(true);
        // Only now is the number of pages known. Texts carry the mark until here and were measured
        // with it, so the number goes in without a new layout.
        const QString count = QString::number(doc_.pageCount());
        for (Page& page : doc_.pages)
            for (Op& op : page.ops)
                if (auto* t = std::get_if<TextOp>(&op); t && t->text.contains(PageCountMark))
                    t->text.replace(PageCountMark, count);
        return std::move(doc_);
    }

private:
    struct Block {
        QRectF rect;
        QStringList lines;
        double lineHeight = 0;
        QFont font;
        QColor color;
        Qt::Alignment alignment;
    };
    // A measured band, in millimetres from its own top left without margins. height includes the
    // growth of stretching texts; fixedBottom is the lowest edge of the other elements, the part
    // that must not be split.
    struct BandLayout {
        std::vector<Op> fixed;
        std::vector<Block> blocks;
        double height = 0;
        double fixedBottom = 0;
    };
    struct Snapshot {
        std::size_t pages = 0;
        std::size_t ops = 0;
        double y = 0;
    };

    bool isEmpty() {
        db::Query* q = r_.main().dataSet;
        if (!q)
            return false;
        DataSetScope scope(q);
        return q->isEmpty();
    }

    void collectCalcFields() {
        for (Band* b : r_.bands())
            for (const auto& e : b->elements())
                if (auto* c = dynamic_cast<CalcField*>(e.get()))
                    calcs_.push_back(c);
    }

    // The section whose rows a total adds up.
    Section* sectionOf(const CalcField& c) const {
        // The band's own section wins; for a band without one, the first section over the same
        // data set; failing both, the main section.
        if (c.band() && c.band()->section())
            return c.band()->section();
        for (const auto& s : r_.sections())
            if (c.dataSet && s->dataSet == c.dataSet)
                return s.get();
        return &r_.main();
    }

    void accumulate(Section& s) {
        for (CalcField* c : calcs_) {
            if (sectionOf(*c) != &s)
                continue;
            db::Query* q = c->dataSet ? c->dataSet : s.dataSet;
            db::Field* f = q && !c->fieldName.isEmpty() ? q->findField(c->fieldName) : nullptr;
            c->add(f ? f->value() : db::Value());
        }
    }

    void resetCalcs(const std::function<bool(const CalcField&)>& which) {
        for (CalcField* c : calcs_)
            if (which(*c))
                c->reset();
    }

    double contentBottom() const {
        // On a 297 mm sheet with a 10 mm margin and a visible 15 mm footer, content ends at 272
        // mm. The footer's design height counts, as it is laid out only when the page ends.
        const Band& footer = r_.pageFooter();
        return doc_.size.height() - r_.page.margins.bottom() - (footer.visible ? footer.height : 0);
    }

    // True also when only headers stand on the page. place() relies on it to tell that a new page
    // would give no more room.
    bool atPageTop() const { return y_ <= contentTop_ + Epsilon; }

    void startPage() {
        if (options_.progress && !options_.progress(doc_.pageCount()))
            throw Cancelled();
        doc_.pages.emplace_back();
        ctx_.pageNumber = doc_.pageCount();
        resetCalcs([](const CalcField& c) { return c.resetOnPage; });
        y_ = r_.page.margins.top();
        contentTop_ = y_;
        Band& header = r_.pageHeader();
        if (ctx_.pageNumber > 1 || header.printOnFirstPage) {
            if (header.beforePrint)
                header.beforePrint(header);
            if (header.visible) {
                // Written directly instead of through printBand(): place() could ask for a new
                // page, which would print this header again.
                const BandLayout l = layout(header);
                emitAll(l, y_);
                y_ += l.height;
            }
        }
        // Set before the column header prints, so that place() sees an unused page and does not
        // break to another for a header that is too tall.
        contentTop_ = y_;
        if (running_) {
            printBand(running_->columnHeader());
            if (inRows_)
                for (const auto& g : running_->groups())
                    if (g->reprintHeaderOnNewPage)
                        printBand(g->header);
            contentTop_ = y_;
        }
    }

    void finishPage(bool last) {
        Band& footer = r_.pageFooter();
        if ((ctx_.pageNumber > 1 || footer.printOnFirstPage) && (!last || footer.printOnLastPage)) {
            if (footer.beforePrint)
                footer.beforePrint(footer);
            if (footer.visible)
                emitAll(layout(footer), doc_.size.height() - r_.page.margins.bottom() - footer.height);
        }
    }

    void newPage() {
        finishPage(false);
        startPage();
    }

    void printBand(Band& band) {
        if (band.beforePrint)
            band.beforePrint(band);
        // Tested after the handler, which may hide the band. A hidden band's sub-reports do not
        // run either.
        if (!band.visible)
            return;
        place(band, layout(band));
        for (const auto& sub : band.subReports())
            runSubReport(*sub);
    }

    // Runs inside the band that owns it; the owner's section goes on afterwards.
    void runSubReport(Section& s) {
        // Closed so that runSection() opens it afresh for the owner's current row; DataSetScope
        // would otherwise reuse the rows it already holds.
        if (s.dataSet && s.dataSet->isOpen())
            s.dataSet->close();
        // printSection() leaves running_ null and inRows_ false. Without the copies the owner
        // would lose its repeated headers on later pages.
        Section* const running = running_;
        const bool inRows = inRows_;
        const Section* const section = ctx_.section;
        runSection(s);
        running_ = running;
        inRows_ = inRows;
        ctx_.section = section;
    }

    void place(const Band& band, const BandLayout& l) {
        if (l.height <= contentBottom() - y_ + Epsilon) {
            emitAll(l, y_);
            y_ += l.height;
            return;
        }
        // With 40 mm left, a 60 mm band whose fixed part ends at 10 mm is split here; it moves to
        // a new page first if keepTogether is set, if it has no stretching text, or if the fixed
        // part needs more than the 40 mm.
        if (!atPageTop() && (l.blocks.empty() || band.keepTogether || l.fixedBottom > contentBottom() - y_)) {
            newPage();
            if (l.height <= contentBottom() - y_ + Epsilon || l.blocks.empty()) {
                emitAll(l, y_);
                y_ += l.height;
                return;
            }
        }
        // A band without stretching text comes here only from the top of a page: it is too tall
        // for the page and runs past the bottom in one piece.
        split(l);
    }

    // A band taller than what is left: its stretching texts go on at the top
    // of the next pages.
    void split(const BandLayout& l) {
        std::vector<qsizetype> next(l.blocks.size(), 0);
        for (bool first = true;; first = false) {
            const double avail = contentBottom() - y_;
            double used = 0;
            if (first) {
                emitFixed(l, y_);
                used = l.fixedBottom;
            }
            bool done = true;
            for (std::size_t k = 0; k < l.blocks.size(); ++k) {
                const Block& b = l.blocks[k];
                const double top = first ? b.rect.top() : 0;
                // With 50 mm left, a block at 10 mm and lines of 4.5 mm, 40 / 4.5 gives 8 whole
                // lines. The number turns negative when the block starts below the limit, and
                // clamp makes that none.
                qsizetype fit = static_cast<qsizetype>(std::floor((avail - top) / b.lineHeight + Epsilon));
                if (fit <= 0 && atPageTop() && !first)
                    fit = 1; // a line taller than a page prints anyway
                const qsizetype count = std::clamp<qsizetype>(fit, 0, b.lines.size() - next[k]);
                for (qsizetype i = 0; i < count; ++i) {
                    const QRectF rect(r_.page.margins.left() + b.rect.left(),
                                      y_ + top + static_cast<double>(i) * b.lineHeight, b.rect.width(),
                                      b.lineHeight);
                    page().ops.emplace_back(
                        TextOp{rect, b.lines[next[k] + i], b.font, b.color, horizontal(b.alignment)});
                }
                next[k] += count;
                used = std::max(used, top + static_cast<double>(count) * b.lineHeight);
                if (next[k] < b.lines.size())
                    done = false;
            }
            if (done) {
                // Done on the first page, the band takes its full height, empty space included; on
                // a later page only the lines just printed count.
                y_ += first ? l.height : used;
                return;
            }
            newPage();
        }
    }

    Page& page() { return doc_.pages.back(); }

    void emitFixed(const BandLayout& l, double top) {
        for (Op op : l.fixed) {
            translate(op, r_.page.margins.left(), top);
            page().ops.push_back(std::move(op));
        }
    }

    void emitAll(const BandLayout& l, double top) {
        // Fixed operations go first, so backgrounds lie under the stretching texts. y_ stays as it
        // is: callers that print content advance it, the page footer does not.
        emitFixed(l, top);
        for (const Block& b : l.blocks)
            for (qsizetype i = 0; i < b.lines.size(); ++i) {
                const QRectF rect(r_.page.margins.left() + b.rect.left(),
                                  top + b.rect.top() + static_cast<double>(i) * b.lineHeight, b.rect.width(),
                                  b.lineHeight);
                page().ops.emplace_back(TextOp{rect, b.lines[i], b.font, b.color, horizontal(b.alignment)});
            }
    }

    BandLayout layout(const Band& band) {
        BandLayout l;
        l.height = band.height;
        const double width = r_.page.printableWidth();
        if (band.background.alpha() > 0)
            l.fixed.emplace_back(
                RectOp{QRectF(0, 0, width, band.height), ShapeKind::Rectangle, 0, {}, band.background});
        for (const auto& element : band.elements()) {
            const Element& e = *element;
            if (!e.visible)
                continue;
            QRectF rect = e.geometry;
            switch (e.alignToBand) {
            case BandAlign::None:
                break;
            case BandAlign::Left:
                rect.moveLeft(0);
                break;
            case BandAlign::Center:
                rect.moveLeft((width - rect.width()) / 2);
                break;
            case BandAlign::Right:
                rect.moveRight(width);
                break;
            }
            if (const auto* t = dynamic_cast<const TextElement*>(&e)) {
                layoutText(*t, rect, l);
                continue;
            }
            l.fixedBottom = std::max(l.fixedBottom, rect.bottom());
            if (const auto* image = dynamic_cast<const Image*>(&e)) {
                const QImage picture = image->pictureToPrint(ctx_);
                if (!picture.isNull())
                    l.fixed.emplace_back(
                        ImageOp{fitted(rect, picture.size(), image->scale, image->center), picture});
            } else if (const auto* line = dynamic_cast<const Line*>(&e)) {
                if (line->orientation == Qt::Horizontal)
                    l.fixed.emplace_back(LineOp{QPointF(rect.left(), rect.center().y()),
                                                QPointF(rect.right(), rect.center().y()), line->penWidth,
                                                line->color});
                else
                    l.fixed.emplace_back(LineOp{QPointF(rect.center().x(), rect.top()),
                                                QPointF(rect.center().x(), rect.bottom()), line->penWidth,
                                                line->color});
            } else if (const auto* shape = dynamic_cast<const Shape*>(&e)) {
                l.fixed.emplace_back(
                    RectOp{rect, shape->kind, shape->penWidth, shape->penColor, shape->fill});
            }
        }
        return l;
    }

    void layoutText(const TextElement& t, const QRectF& rect, BandLayout& l) {
        const QFontMetricsF& fm = metrics_.of(t.font);
        const double lineHeight = Metrics::toMm(fm.lineSpacing());
        const double widthPx = Metrics::toPx(rect.width());
        const QString text = t.text(ctx_);
        if (t.background.alpha() > 0)
            l.fixed.emplace_back(RectOp{rect, ShapeKind::Rectangle, 0, {}, t.background});
        if (t.stretch) {
            QStringList lines;
            if (t.wordWrap) {
                lines = wrap(text, widthPx, fm);
            } else {
                for (const QString& line : text.split(QLatin1Char('\n')))
                    lines << cut(line, widthPx, fm);
            }
            // Blank lines at the end would only make the band taller. A text of nothing else ends
            // with no lines and adds no height.
            while (!lines.isEmpty() && lines.back().isEmpty())
                lines.removeLast();
            // Five lines of 4 mm in a box at 2 mm need 22 mm, so a 10 mm band grows to 22.
            l.height = std::max(l.height, rect.top() + static_cast<double>(lines.size()) * lineHeight);
            l.blocks.push_back(Block{rect, lines, lineHeight, t.font, t.color, t.alignment});
            return;
        }
        l.fixedBottom = std::max(l.fixedBottom, rect.bottom());
        if (t.wordWrap) {
            const QStringList lines = wrap(text, widthPx, fm);
            // A 10 mm box holds 2 lines of 4 mm and the rest is dropped; a box lower than one line
            // still prints one.
            const auto room = std::max<qsizetype>(
                1, static_cast<qsizetype>(std::floor(rect.height() / lineHeight + Epsilon)));
            for (qsizetype i = 0; i < std::min(room, lines.size()); ++i)
                l.fixed.emplace_back(
                    TextOp{QRectF(rect.left(), rect.top() + static_cast<double>(i) * lineHeight, rect.width(),
                                  lineHeight),
                           lines[i], t.font, t.color, horizontal(t.alignment)});
            return;
        }
        // One line only, so line breaks turn into blanks. The operation keeps the whole box, which
        // is why the vertical alignment matters here and not for texts split into lines of their
        // own height.
        QString line = text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        if (!line.isEmpty())
            l.fixed.emplace_back(TextOp{rect, cut(line, widthPx, fm), t.font, t.color,
                                        horizontal(t.alignment) | vertical(t.alignment)});
    }

    Snapshot snapshot() const { return {doc_.pages.size(), doc_.pages.back().ops.size(), y_}; }

    // Leaves contentTop_ as it was on the removed page, so newPage() has to follow and set it.
    void rollback(const Snapshot& s) {
        doc_.pages.resize(s.pages);
        doc_.pages.back().ops.resize(s.ops);
        y_ = s.y;
        ctx_.pageNumber = doc_.pageCount();
    }

    void runSection(Section& s) {
        const Snapshot before = snapshot();
        const bool startedAtTop = atPageTop();
        printSection(s);
        // A section that spilled over is taken back and printed once more from a new page. The
        // second try stays even if it spills again, so a long section cannot loop. The bands'
        // handlers run again too.
        if (s.keepTogether && !startedAtTop && doc_.pages.size() > before.pages) {
            rollback(before);
            newPage();
            printSection(s);
        }
    }

    void printSection(Section& s) {
        DataSetScope scope(s.dataSet);
        ctx_.section = &s;
        // Clears the section's own totals; those of a group or page are cleared by
        // printGroupHeaders() and startPage().
        resetCalcs([&](const CalcField& c) { return !c.resetGroup && !c.resetOnPage && sectionOf(c) == &s; });
        printBand(s.header());
        printBand(s.columnHeader());
        // Set only after the column header, or a page break caused by that header would print it
        // twice.
        running_ = &s;
        if (db::Query* q = s.dataSet)
            printRows(s, *q);
        else
            printDetail(s);
        // A page started by the summary repeats the column header but no longer the group headers.
        inRows_ = false;
        printBand(s.summary());
        running_ = nullptr;
    }

    void printDetail(Section& s) {
        // Adds the row first, so a total shown in the detail band already includes it.
        accumulate(s);
        printBand(s.detail());
    }

    void printRows(Section& s, db::Query& q) {
        if (q.isEmpty())
            return;
        const auto& groups = s.groups();
        const auto keysOf = [&] {
            std::vector<db::Value> keys;
            keys.reserve(groups.size());
            for (const auto& g : groups)
                keys.push_back(g->key(q));
            return keys;
        };
        q.first();
        std::vector<db::Value> keys = keysOf();
        inRows_ = true;
        printGroupHeaders(s, 0, true);
        for (;;) {
            printDetail(s);
            q.next();
            if (q.eof())
                break;
            std::vector<db::Value> current = keysOf();
            // Finds the outermost group that changed. From (A, 1) to (A, 2) gives 1 and closes the
            // inner group only; from (A, 1) to (B, 1) gives 0 and closes both, although the inner
            // key is the same.
            std::size_t changed = 0;
            while (changed < keys.size() && current[changed] == keys[changed])
                ++changed;
            if (changed < keys.size()) {
                // The footers show the last row of their group.
                q.prior();
                // Footers come before the new headers, because the headers clear the totals that
                // the footers print.
                printGroupFooters(s, changed);
                q.next();
                printGroupHeaders(s, changed, false);
            }
            keys = std::move(current);
        }
        printGroupFooters(s, 0);
    }

    void printGroupHeaders(Section& s, std::size_t from, bool first) {
        const auto& groups = s.groups();
        for (std::size_t i = from; i < groups.size(); ++i) {
            Group& g = *groups[i];
            // The first row's group needs no new page of its own, and a page holding only headers
            // is not left behind empty.
            if (g.startNewPage && !first && !atPageTop())
                newPage();
            resetCalcs([&](const CalcField& c) { return c.resetGroup == &g; });
            printBand(g.header);
        }
    }

    void printGroupFooters(Section& s, std::size_t downTo) {
        const auto& groups = s.groups();
        // Innermost first. Testing before the decrement keeps the unsigned index from passing
        // below 0: three groups down to 1 gives 2, then 1.
        for (std::size_t i = groups.size(); i-- > downTo;)
            printBand(groups[i]->footer);
    }

    Report& r_;
    // A reference, so the options must outlive the engine; generate() keeps to this by running it
    // within one call.
    const GenerateOptions& options_;
    Document doc_;
    PrintContext ctx_;
    Metrics metrics_;
    std::vector<CalcField*> calcs_;
    double y_ = 0;
    double contentTop_ = 0;
    Section* running_ = nullptr; // its column header repeats on new pages
    bool inRows_ = false;
};

Document Report::generate(const GenerateOptions& options) {
    return Engine(*this, options).run();
}

} // namespace report
