#pragma once

#include <QSize>
#include <utility>

class QLabel;

namespace ui {

// A label's size hint and minimum size hint. Qt lays out a label's text to
// find them, once for each label made, and a form made at every open lays out
// the same captions again each time. A plain one-line caption gives the same
// sizes for the same text, font, alignment, margins and frame: those are kept
// once QLabel measured them. Any other label is measured every time.
std::pair<QSize, QSize> labelHints(const QLabel& label);

} // namespace ui
