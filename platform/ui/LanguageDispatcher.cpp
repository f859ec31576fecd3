#include "LanguageDispatcher.h"

namespace ui {

void LanguageDispatcher::setActiveLanguage(int language) {
    if (language < Portuguese || language > English)
        language = Portuguese;
    if (language == active_)
        return;
    active_ = language;
    emit languageChanged(active_);
}

} // namespace ui
