/*
 * Declares the lookup form's components as public pointers, all assigned by the constructor.
 */
#pragma once

#include "framework/C_Form5.h"

class QRadioButton;

namespace ui {
class ComboBox;
class Edit;
class Label;
class Panel;
class PushButton;
} // namespace ui

// Components of the taxpayer-registration lookup.
class TCF_SEFAZ : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TCF_SEFAZ(QWidget* owner);

    // Captions starting with L and an underscore hold results; the constructor leaves their text
    // unset.
    ui::Label* LUF;
    ui::ComboBox* cmbUF;
    ui::Label* LTipoDocumento;
    ui::Edit* EDocumento;
    ui::Label* LProgressoTitulo;
    ui::Label* LProgresso;
    ui::PushButton* cxButton1;
    // The registration found, shown after a lookup.
    ui::Panel* Panel1;
    ui::Label* LNome;
    ui::Label* L_nome;
    ui::Label* LEndereco;
    // Forms one exclusive pair with R_endereco2; this one starts checked.
    QRadioButton* R_endereco1;
    ui::Label* LEnderecoCep;
    QRadioButton* R_endereco2;
    ui::Label* L_cep;
    ui::PushButton* b_confirmar;
};
