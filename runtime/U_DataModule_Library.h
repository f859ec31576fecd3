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

private:
    void DataModuleCreate();
    void Database1AfterConnect();
};

extern TDataModule_Library* DataModule_Library;
