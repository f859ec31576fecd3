#pragma once

#include <QString>

namespace ui {

// The simple text prompt: a window captioned caption with the prompt, an
// edit box (object name "Edit") holding defaultValue, and OK and Cancel. It
// runs modally through the seam like every form. Returns the text after OK,
// else defaultValue.
QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue);

} // namespace ui
