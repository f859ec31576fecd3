#include "LanguageDispatcher.h"

#include "InterfaceLanguage.h"

namespace ui {

LanguageDispatcher::~LanguageDispatcher() {
    releaseInterfaceLanguage();
}

void LanguageDispatcher::setActiveLanguage(int language) {
    if (language < Portuguese || language > English)
        language = Portuguese;
    // The platform's own texts (standard buttons, conversion errors, Qt's
    // dialogs) follow the library's language.
    setInterfaceLanguage(language);
    if (language == active_)
        return;
    active_ = language;
    emit languageChanged(active_);
}

} // namespace ui
