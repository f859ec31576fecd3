#include "InterfaceLanguage.h"

#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <utility>

namespace ui {

namespace {

int language_ = 1;
// A plain pointer, not a static owner: the library's data module releases it
// while the library's statics are being destroyed, in no fixed order.
QTranslator* qtTexts = nullptr;

void removeQtTexts() {
    if (qtTexts && QCoreApplication::instance())
        QCoreApplication::removeTranslator(qtTexts);
    delete std::exchange(qtTexts, nullptr);
}

// Qt's dialogs speak English by themselves; the other two come from Qt's
// translations of its base module.
void installQtTexts(int language) {
    removeQtTexts();
    if (language == 3 || !QCoreApplication::instance())
        return;
    auto translator = std::make_unique<QTranslator>();
    const QLocale locale(language == 2 ? QLocale::Spanish : QLocale::Portuguese,
                         language == 2 ? QLocale::Spain : QLocale::Brazil);
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        qtTexts = translator.release();
}

} // namespace

void setInterfaceLanguage(int language) {
    if (language < 1 || language > 3)
        language = 1;
    language_ = language;
    db::setConversionLanguage(language);
    installQtTexts(language);
}

int interfaceLanguage() {
    return language_;
}

void releaseInterfaceLanguage() {
    removeQtTexts();
    language_ = 1;
    db::setConversionLanguage(1);
}

QString buttonCaption(Button button) {
    static const char* const captions[3][4] = {
        {"OK", "&Cancelar", "&Sim", "&Não"},
        {"OK", "&Cancelar", "&Sí", "&No"},
        {"OK", "&Cancel", "&Yes", "&No"},
    };
    const int index = button == Ok ? 0 : button == Cancel ? 1 : button == Yes ? 2 : 3;
    return QString::fromUtf8(captions[language_ - 1][index]);
}

} // namespace ui
