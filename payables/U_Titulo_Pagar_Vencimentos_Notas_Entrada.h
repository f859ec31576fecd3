#pragma once

#include "framework/C_Form5.h"

namespace db {
class DataSource;
class Query;
} // namespace db
namespace ui {
class DBGrid;
}

// Every payable title of one entry invoice, oldest emission first.
class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* owner);

    // The invoice, set before showing.
    int pb_Sequencial_Nota_Entrada = 0;

    db::Query* Q_VencimentosNotaEntrada;
    db::DataSource* DS_VencimentosNotaEntrada;
    ui::DBGrid* DBGrid1;

protected:
    void FormShow() override;
};
