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
    ui::Panel* Panel16;
    ui::DBText* txtConversao;
    ui::DBText* txtConversaoData;
    ui::DBText* txtConversaoValor;
    QGroupBox* gb_Origem;
    ui::DBGrid* dbg_Origem;
    QGroupBox* gb_Destino;
    ui::DBGrid* dbg_Destino;

    // Opens the lists of the title's last conversion; true when it has one.
    bool Abre();

private:
    void monta();
    // The title on screen in a list: dark blue and bold.
    QVariant destaca(db::Query& lista, int row, int role) const;

    QWidget* aba_;
    TituloAtual& atual_;
};
