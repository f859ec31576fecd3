#pragma once

#include "framework/C_Form5.h"

class QGroupBox;

namespace db {
class Query;
}

namespace ui {
class DateEdit;
class Edit;
class Label;
class SpeedButton;
} // namespace ui

// The new table's description and validity, for a copy of a price table.
class TCF_PrecoOriginacaoCopiar : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_PrecoOriginacaoCopiar(QWidget* owner);

    ui::SpeedButton* bCancelar;
    QGroupBox* GroupBox1;
    ui::Label* Label1;
    ui::Edit* edtDescricao;
    ui::Label* Label2;
    ui::DateEdit* cxDateVigenciaInicial;
    ui::Label* Label3;
    ui::DateEdit* cxDateVigenciaFinal;
    db::Query* QVigencia;
    db::Query* QCopia;
};
