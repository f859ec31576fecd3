#pragma once

#include <QObject>

class TituloAtual;
class QWidget;

namespace db {
class Query;
} // namespace db

namespace ui {
class DBGrid;
class DBText;
} // namespace ui

// The title detail's "Títulos de Adiantamento" page: the advance titles
// that paid the title, with what each paid and their total.
class TPaginaTitulosAdiantamento : public QObject {
    Q_OBJECT
public:
    TPaginaTitulosAdiantamento(QWidget* aba, TituloAtual& atual);

    db::Query* Q_TitulosAdiantamento;
    // Made the first time the page shows.
    ui::DBGrid* DBGrid_TitulosAdiantamento = nullptr;
    ui::DBText* txtTotalPago = nullptr;

    // Opens the list of the title; true when an advance paid it.
    bool Abre();

private:
    void monta(QWidget* aba);

    TituloAtual& atual_;
};
