#pragma once

#include "platform/db/Database.h"
#include "platform/ui/GridLocalizer.h"

#include <QObject>
#include <cstdint>

namespace ui {
class LanguageDispatcher;
}

// The library's shared data module: the connection every query names
// ("Data_Base"), the translation dispatcher of the framework forms and the
// grid's localizer.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner);
    ~TDataModule_Library() override;

    db::Database Database1{QStringLiteral("Data_Base")};
    ui::LanguageDispatcher* siLangDispatcher_Main;
    ui::GridLocalizer cxLocalizer;

    void SetEmpresa(std::int64_t codigo_empresa);
    // A statement waits for a row another session holds only so long (the
    // setting lock_timeout_ms), then fails saying so: the program never
    // freezes behind another user's unfinished work.
    void LimitaEsperaBloqueio();

private:
    void DataModuleCreate();
    void Database1AfterConnect();
};

extern TDataModule_Library* DataModule_Library;

// The grid translation file the data module loads: "traducaodevexpress.ini"
// beside the host program, as the ERP ships it, else the one in the data
// folder of the installed tree (a packaged program's folder holds programs
// only); empty when neither exists.
QString gridTranslationFile(const QString& programFolder, const QString& dataFolder);
