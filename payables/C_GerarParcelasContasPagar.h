#pragma once

#include "framework/C_Form.h"

namespace ui {
class CxRadioGroup;
class DateEdit;
class Edit;
class Label;
class Panel;
class PushButton;
class SpeedButton;
} // namespace ui

// The instalment generator as designed: how many, how their due dates run,
// and the origin of the new titles.
class TCF_GerarParcelasContasPagar : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TCF_GerarParcelasContasPagar(QWidget* owner);

    ui::Edit* Edit1;
    ui::CxRadioGroup* VuviveRadioGroup1;
    ui::DateEdit* cxDateEdit1;
    ui::Label* Label_Prazo;
    ui::Edit* Edit2;
    ui::Label* Label_DiaFixo;
    ui::Edit* edtDiaFixo;
    ui::Label* Label7;
    ui::CxRadioGroup* cxRadioGroup1;
    ui::Panel* Panel2;
    ui::Edit* EditEmpresaLocal;
    ui::SpeedButton* B_Local;
    ui::Label* Label10;
    ui::DateEdit* cxDateEdit2;
    ui::Label* Label5;
    ui::Label* Label6;
    ui::Label* Label8;
    ui::Label* DBText1;
    ui::SpeedButton* B_OK;
};
