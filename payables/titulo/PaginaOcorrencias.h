#pragma once

#include <QObject>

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
    ui::DBGrid* DBGrid4;
    ui::SpeedButton* b_add_ocorrencia;
    ui::SpeedButton* b_del_ocorrencia;
    ui::PopupMenu* PopupMenuOcorrencia;
    ui::MenuItem* Adiciona2;
    ui::MenuItem* Exclui2;

    // Opens the list of the title of the key.
    void Abre(const db::Value& chave);

private:
    void monta(QWidget* p);
};
