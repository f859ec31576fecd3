#pragma once

#include <QColor>
#include <QList>

class QObject;
class QWidget;

// The properties that the screens and the control-state routines set on any
// control, whatever Qt widget stands behind it.
namespace ui {

// Background of editable and of read-only fields.
inline constexpr QRgb clWhite = 0xFFFFFFFF;
inline constexpr QRgb clMenu = 0xFFF0F0F0;

// A free number a screen keeps on a control (tool bar order, item codes).
int tag(const QObject* control);
void setTag(QObject* control, int tag);

// The control's own visibility: false only when code hid it, whether or not
// its window is on screen yet.
bool isShown(const QWidget* control);

// Whether Tab (and Enter as Tab) stops at the control; a click still focuses it.
bool tabStop(const QWidget* control);
void setTabStop(QWidget* control, bool on);

// The field background (the palette's Base colour).
QColor color(const QWidget* control);
void setColor(QWidget* control, const QColor& color);

// Through the control's readOnly property; controls without one are never
// read-only and are left alone.
bool isReadOnly(const QWidget* control);
void setReadOnly(QWidget* control, bool readOnly);

// A control that is a window of its own in the original toolkit's sense: any
// widget except the graphic controls (speed buttons, labels).
bool isWindowedControl(const QWidget* control);

// The controls placed on a control, in creation order. Qt's own parts of an
// editor (a memo's viewport and scroll bars, a combo's popup) are not
// controls; popup windows never are.
QList<QWidget*> childControls(const QWidget* control);

} // namespace ui
