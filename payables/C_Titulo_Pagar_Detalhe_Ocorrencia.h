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

    // Made the first time the dialog opens.
    ui::DBDateEdit* VuviveDBDateTimeEdit1 = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;
    ui::SpeedButton* b_ocorrencia = nullptr;
    ui::DBText* DBText3 = nullptr;
    ui::Edit* VuviveMaskEdit1 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;

private:
    void montaComponentes(db::DataSource* source);
};

// An occurrence's note, read only.
class TCF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_Titulo_Pagar_Ocorrencia(QWidget* owner);

    ui::Memo* mObservacao;
};
