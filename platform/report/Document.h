#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

// The laid-out pages of a report: drawing operations in millimetres from the
// sheet's top left. Whoever renders them needs nothing else.
namespace report {

enum class Orientation { Portrait, Landscape };
enum class ShapeKind { Rectangle, RoundedRectangle, Ellipse };

// One line of text in its box; the font's size is in points.
struct TextOp {
    QRectF rect;
    QString text;
    QFont font;
    QColor color;
    Qt::Alignment alignment;
};

struct LineOp {
    QPointF from;
    QPointF to;
    double width = 0.25;
    QColor color;
};

struct RectOp {
    QRectF rect;
    ShapeKind kind = ShapeKind::Rectangle;
    double penWidth = 0; // 0: no outline
    QColor penColor;
    QColor fill; // transparent: not filled
};

struct ImageOp {
    QRectF rect;
    QImage image;
};

using Op = std::variant<TextOp, LineOp, RectOp, ImageOp>;

struct Page {
    std::vector<Op> ops;
    // The page's texts in drawing order.
    QStringList texts() const;
    // The texts that lie on one line (their boxes' tops within half a
    // millimetre), left to right, joined with a blank: how a reader sees it.
    QStringList lines() const;
};

struct Document {
    QString title;
    QPageSize::PageSizeId paper = QPageSize::A4;
    Orientation orientation = Orientation::Portrait;
    QSizeF size; // mm, as the sheet lies
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
};

} // namespace report
