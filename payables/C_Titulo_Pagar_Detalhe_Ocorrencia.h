#pragma once

#include "framework/C_DetailGrid2.h"
#include "framework/C_Form5.h"

namespace db {
class DataSource;
}
namespace ui {
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
class Edit;
class Label;
class Memo;
class SpeedButton;
} // namespace ui

// One occurrence of a payable title as designed: the day, the kind, its
// complement and a note. It edits the title detail's occurrence list in place.
class TCF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // source: the detail's occurrence list.
    TCF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget* owner, db::DataSource* source);

    ui::DBDateEdit* VuviveDBDateTimeEdit1;
    ui::DBEdit* DBEdit1;
    ui::SpeedButton* b_ocorrencia;
    ui::DBText* DBText3;
    ui::Edit* VuviveMaskEdit1;
    ui::DBMemo* DBMemo1;
};

// An occurrence's note, read only.
class TCF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_Titulo_Pagar_Ocorrencia(QWidget* owner);

    ui::Memo* mObservacao;
};
