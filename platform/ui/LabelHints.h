#pragma once

#include <QSize>
#include <utility>

class QLabel;
class QToolButton;

namespace ui {

// A label's size hint and minimum size hint. Qt lays out a label's text to
// find them, once for each label made, and a form made at every open lays out
// the same captions again each time. A plain one-line caption gives the same
// sizes for the same text, font, alignment, margins and frame: those are kept
// once QLabel measured them. Any other label is measured every time.
std::pair<QSize, QSize> labelHints(const QLabel& label);
// A tool button's size hint, kept alike for a button of text alone (no icon,
// arrow, menu or action) by its text, font, style and look: the tool bars of
// every form measure the same captions at every open. first: the button was
// never measured before.
QSize toolButtonHint(const QToolButton& button, bool first);

} // namespace ui
