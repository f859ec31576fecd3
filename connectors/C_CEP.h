/*
 * Declares the dialog's components as public pointers, so that the derived form can wire and read
 * them.
 */
#pragma once

#include "framework/C_Form5.h"

class QSpinBox;

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class DBGrid;
class Edit;
class Label;
class MenuItem;
class PopupMenu;
class PushButton;
} // namespace ui

// Components of the postal-code search dialog.
class TCF_CEP : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TCF_CEP(QWidget* owner);

    // The pointers have no initial value here; the constructor in C_CEP.cpp assigns each of them,
    // and the Qt parent frees the widgets.
    ui::Label* LMunic;
    ui::Edit* edtMunic;
    ui::Label* LUf;
    ui::Edit* edtUf;
    ui::Label* LEnd;
    ui::Edit* edtEnd;
    ui::Label* LBairro;
    ui::Edit* edtBairro;
    ui::Label* LLimite;
    QSpinBox* spnLimite;
    ui::Label* LResultados;
    // The codes found: rows only in memory.
    db::Query* CDS;
    // Links CDS to Grid.
    db::DataSource* DS;
    ui::DBGrid* Grid;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* MLocalizar;
    ui::MenuItem* MOK;
    ui::MenuItem* MCancela;
    ui::PushButton* B_OK;
    ui::PushButton* B_Cancela;
    ui::PushButton* B_Localizar;
};
