#pragma once

#include <QObject>

class TF_OrdemCompraDetalhe;

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class DBGrid;
}

// The order detail's "Recebimento" tab: the order's cattle receipts and the
// heads of the receipt in focus, read only.
class TAbaRecebimento : public QObject {
    Q_OBJECT
public:
    explicit TAbaRecebimento(TF_OrdemCompraDetalhe& detalhe);

    db::Query* Q_Recebimento = nullptr;
    db::DataSource* DS_Recebimento = nullptr;
    db::Query* Q_GadoRecebido = nullptr;
    db::DataSource* DS_GadoRecebido = nullptr;
    ui::DBGrid* DBGrid16 = nullptr;
    ui::DBGrid* DBGrid17 = nullptr;

    void AbreRecebimentos();
    // The heads of the receipt in focus.
    void AbreGadoRecebido();

private:
    // The receipts over the heads of the one in focus.
    void monta();

    TF_OrdemCompraDetalhe& d_;
};
