/*
 * Puts a data-entry form on top of TF_Single_Form5 and exposes its controls, query and data source
 * as public pointers. The framework classes are only forward-declared, so code that uses these
 * members must include their headers.
 */
#pragma once

#include "framework/C_Form5.h"

class QGroupBox;

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class DBLookupComboBox;
class Label;
class Memo;
class Panel;
class RadioGroup;
class SpeedButton;
} // namespace ui

// The property, priority and note of a new monitoring request.
class TCF_OrdemCompraDetalhePrioridadeMonitoramento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* owner);

    ui::SpeedButton* btnSolicitar;
    ui::Panel* pnlPropriedade;
    ui::Label* lblPropriedade;
    ui::DBLookupComboBox* cmbPropriedade;
    ui::RadioGroup* rdgPrioridade;
    QGroupBox* grpObservacao;
    ui::Memo* edtObservacao;
    db::Query* Q_Propriedade;
    db::DataSource* DS_Propriedade;
};
