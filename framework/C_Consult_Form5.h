#pragma once

#include "C_Form5.h"

namespace db {
class Query;
}

namespace ui {
class PrintDialog;
}

// A consultation screen: read-only lists with details, print and chart buttons.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* owner);

    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* b_detalhe;
    ui::SpeedButton* b_imprime;
    ui::SpeedButton* b_grafico;
    ui::PrintDialog* PrintDialog1;

    virtual void B_LocalizaClick();
    // Orders the query by the column; the WHERE marker is added whenever no
    // ORDER BY marker was found.
    void CliqueTitulo(db::Query& query, const QString& fieldName);
};
