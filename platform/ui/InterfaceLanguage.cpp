#include "InterfaceLanguage.h"

#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

namespace ui {

namespace {

int language_ = 1;
// Plain pointers, not static owners: the library's data module releases them
// while the library's statics are being destroyed, in no fixed order.
QTranslator* qtTexts = nullptr;
QTranslator* ownTexts = nullptr;
// The host's default locale, given back when the library goes, where there
// is no application object to keep it on.
std::optional<QLocale> hostLocale;

// Texts of Qt's own dialogs that users meet and Qt's Brazilian catalogue
// lacks, by context and source text.
struct Supplement {
    const char* context;
    const char* source;
    const char* portuguese;
};
constexpr Supplement supplements[] = {
    {"QAbstractFileIconProvider", "Folder", "Pasta"},       {"QAbstractFileIconProvider", "File", "Arquivo"},
    {"QAbstractFileIconProvider", "%1 File", "Arquivo %1"}, {"QAbstractFileIconProvider", "Drive", "Unidade"},
    {"QAbstractFileIconProvider", "Shortcut", "Atalho"},
};

class SupplementTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (!context || !source)
            return {};
        for (const Supplement& s : supplements)
            if (qstrcmp(s.context, context) == 0 && qstrcmp(s.source, source) == 0)
                return QString::fromUtf8(s.portuguese);
        return {};
    }
};

void removeTranslator(QTranslator*& translator) {
    if (translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(translator);
    delete std::exchange(translator, nullptr);
}

void removeQtTexts() {
    removeTranslator(ownTexts);
    removeTranslator(qtTexts);
}

// Qt's dialogs speak English by themselves; the other two come from Qt's
// translations of its base module, Portuguese with our own supplement.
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
    if (language != 1)
        return;
    // Installed last, asked first: it answers only what Qt's catalogue lacks.
    auto supplement = std::make_unique<SupplementTranslator>();
    if (QCoreApplication::installTranslator(supplement.get()))
        ownTexts = supplement.release();
}

// Dates and numbers are Brazilian whatever the interface language, in our
// forms and in Qt's own widgets and dialogs (month names, decimal comma).
// The default locale is the process's, shared with the host and with the
// other libraries it loaded, each with a copy of this code: the first of
// them to come keeps the host's locale on the application object, the last
// to go gives it back, in whatever order they go.
constexpr char HostLocaleProperty[] = "vorta.hostLocale";
constexpr char BrazilianUsersProperty[] = "vorta.brazilianFormatUsers";
bool brazilianUser = false;

void setBrazilianFormats() {
    if (!brazilianUser) {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            const int users = app->property(BrazilianUsersProperty).toInt();
            if (users == 0)
                app->setProperty(HostLocaleProperty, QLocale());
            app->setProperty(BrazilianUsersProperty, users + 1);
        } else if (!hostLocale) {
            hostLocale = QLocale();
        }
        brazilianUser = true;
    }
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void restoreHostFormats() {
    if (!std::exchange(brazilianUser, false))
        return;
    if (hostLocale) {
        QLocale::setDefault(*std::exchange(hostLocale, std::nullopt));
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const int users = app->property(BrazilianUsersProperty).toInt() - 1;
    if (users > 0) {
        app->setProperty(BrazilianUsersProperty, users);
        return;
    }
    const QVariant host = app->property(HostLocaleProperty);
    app->setProperty(BrazilianUsersProperty, QVariant());
    app->setProperty(HostLocaleProperty, QVariant());
    if (host.canConvert<QLocale>())
        QLocale::setDefault(host.value<QLocale>());
}

} // namespace

void setInterfaceLanguage(int language) {
    if (language < 1 || language > 3)
        language = 1;
    language_ = language;
    db::setConversionLanguage(language);
    setBrazilianFormats();
    installQtTexts(language);
}

int interfaceLanguage() {
    return language_;
}

void releaseInterfaceLanguage() {
    removeQtTexts();
    restoreHostFormats();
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
