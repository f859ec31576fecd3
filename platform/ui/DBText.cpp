/*
 * Paints a field's display text on a label and elides it when it is wider than the room inside the
 * margins. Painting and the tool tip both ask elided, so the automatic tip appears just where text
 * was cut.
 */
#include "DBText.h"

#include "FieldText.h"
#include "LabelHints.h"
#include "platform/db/Query.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace ui {

DBText::DBText(QWidget* parent) : QLabel(parent) {
    setProperty("elidesWithToolTip", true);
}

QSize DBText::sizeHint() const {
    return labelHints(*this).first;
}

QSize DBText::minimumSizeHint() const {
    return labelHints(*this).second;
}

QRect DBText::room() const {
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

bool DBText::elided() const {
    // Text with a line break does not count as elided and is left to QLabel's painting.
    return !text().contains(u'\n') && fontMetrics().horizontalAdvance(text()) > room().width();
}

bool DBText::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip || !toolTip().isEmpty())
        return QLabel::event(event);
    if (elided())
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void DBText::paintEvent(QPaintEvent* event) {
    if (!elided()) {
        QLabel::paintEvent(event);
        return;
    }
    // Only the frame comes from the base class; QLabel's own painting would put the full text
    // under the shortened one.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room().width());
    style()->drawItemText(&painter, room(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shown, foregroundRole());
}

void DBText::readField() {
    db::Field* f = field();
    setText(f ? fieldDisplayText(*f) : QString());
}

} // namespace ui
