#pragma once

#include "Montagem.h"

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

namespace db {
class DataSource;
class Query;
class UpdateSql;
class Value;
} // namespace db

namespace ui {
class DBGrid;
class MenuItem;
class PopupMenu;
class SpeedButton;
} // namespace ui

// The title detail's "Anexos" page: the files attached to the title, listed
// without their bytes. The attachment dialog adds, changes and deletes them
// through its buttons.
class TPaginaAnexos : public QObject {
    Q_OBJECT
public:
    explicit TPaginaAnexos(QWidget* aba);

    db::Query* Q_TituloPagarAnexos;
    db::UpdateSql* UPD_TituloPagarAnexos;
    db::DataSource* DS_TituloPagarAnexos;
    // Made the first time the page shows; AoMontarGrade runs what needs it then.
    ui::DBGrid* cxGridAnexosDBTV = nullptr;
    ui::SpeedButton* B_AdicionaAnexos;
    ui::SpeedButton* B_ModificaAnexos;
    ui::SpeedButton* B_ExcluiAnexos;
    ui::PopupMenu* PopupMenu7;
    ui::MenuItem* MenuItem4;
    ui::MenuItem* MenuItem5;
    ui::MenuItem* MenuItem7;

    // Opens the list of the title of the key.
    void Abre(const db::Value& chave);
    // Runs `liga` on the grid once it is made (at once when it is).
    void AoMontarGrade(std::function<void(ui::DBGrid&)> liga);

private:
    void monta(QWidget* p);
    void montaGrade(QWidget* p);

    titulo::AoMontar<ui::DBGrid> aoMontar_;
};
