#pragma once

#include "C_Consult_Form5.h"

namespace ui {
class ComboBox;
class Edit;
class Label;
class PushButton;
class SaveDialog;
} // namespace ui

// Components of the export dialog: the format and the file to write.
class TCF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TCF_RelatorioExportar(QWidget* owner);

    ui::Label* Label1;
    ui::ComboBox* cxComboFormaExportar;
    ui::Label* Label2;
    ui::Edit* caminho;
    ui::PushButton* b_arquivo;
    ui::SaveDialog* SaveDialog1;
};
