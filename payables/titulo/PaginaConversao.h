#pragma once

#include <QObject>
#include <QVariant>

class TituloAtual;
class QGroupBox;
class QWidget;

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class DBGrid;
class DBText;
class Panel;
} // namespace ui

// The title detail's "Conversão" page: the conversion the title took part
// in, its origin and destination titles, the title on screen standing out
// in both lists.
class TPaginaConversao : public QObject {
    Q_OBJECT
public:
    TPaginaConversao(QWidget* aba, TituloAtual& atual);

    db::Query* Q_ConversaoOrigem;
    db::Query* Q_ConversaoDestino;
    db::DataSource* DS_ConversaoDestino;
    // Made the first time the page shows.
    ui::Panel* Panel16 = nullptr;
    ui::DBText* txtConversao = nullptr;
    ui::DBText* txtConversaoData = nullptr;
    ui::DBText* txtConversaoValor = nullptr;
    QGroupBox* gb_Origem = nullptr;
    ui::DBGrid* dbg_Origem = nullptr;
    QGroupBox* gb_Destino = nullptr;
    ui::DBGrid* dbg_Destino = nullptr;

    // Opens the lists of the title's last conversion; true when it has one.
    bool Abre();

private:
    void monta();
    // The title on screen in a list: dark blue and bold.
    QVariant destaca(db::Query& lista, int row, int role) const;

    QWidget* aba_;
    TituloAtual& atual_;
};
