#pragma once

#include "Dialogs.h"

#include <QString>

namespace ui {

// The language of the platform's own texts: the standard buttons of message
// dialogs, the conversion errors of the controls and Qt's own dialogs (print,
// file), through Qt's translations. 1 Portuguese, 2 Spanish, 3 English;
// anything else is Portuguese, the language until one is set.
void setInterfaceLanguage(int language);
int interfaceLanguage();
// Back to Portuguese texts, with Qt's translations taken off the application
// (the library is being unloaded).
void releaseInterfaceLanguage();

// The caption of a standard button in the interface language ("&Sim").
QString buttonCaption(Button button);

} // namespace ui
