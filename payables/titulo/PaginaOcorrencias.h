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

// The title detail's "Ocorrências" page: the occurrences recorded on the
// title. The occurrence dialog adds and deletes them through its buttons.
class TPaginaOcorrencias : public QObject {
    Q_OBJECT
public:
    explicit TPaginaOcorrencias(QWidget* aba);

    db::Query* Q_HistoricoOcorrencia;
    db::UpdateSql* Upd_HistoricoOcorrencia;
    db::DataSource* DS_HistoricoOcorrencia;
    // Made the first time the page shows; AoMontarGrade runs what needs it then.
    ui::DBGrid* DBGrid4 = nullptr;
    ui::SpeedButton* b_add_ocorrencia;
    ui::SpeedButton* b_del_ocorrencia;
    ui::PopupMenu* PopupMenuOcorrencia;
    ui::MenuItem* Adiciona2;
    ui::MenuItem* Exclui2;

    // Opens the list of the title of the key.
    void Abre(const db::Value& chave);
    // Runs `liga` on the grid once it is made (at once when it is).
    void AoMontarGrade(std::function<void(ui::DBGrid&)> liga);

private:
    void monta(QWidget* p);
    void montaGrade(QWidget* p);

    titulo::AoMontar<ui::DBGrid> aoMontar_;
};
