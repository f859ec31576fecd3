#pragma once

#include "framework/C_Filter5.h"

namespace db {
class DataSource;
class Query;
} // namespace db
namespace ui {
class DBLookupComboBox;
class Label;
} // namespace ui

// The reason asked for a change of a lot price's unit value.
class TCF_OrdemCompraDetalheJustificativa : public TFilter5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraDetalheJustificativa(QWidget* owner);

    ui::Label* Label1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    db::Query* Q_MotivoReclassificacao;
    db::DataSource* DS_MotivoReclassificacao;
};
