#pragma once

#include "framework/C_DetailGrid5.h"

namespace db {
class DataSource;
}

namespace ui {
class DBEdit;
class DBText;
class Label;
class SpeedButton;
} // namespace ui

// One discount row of the order: its company, classification (with the
// weight range), typification and quality, and the negotiated percent.
class TCF_TabelaDescontoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_TabelaDescontoDetalhe(QWidget* owner);

    db::DataSource* DS_TabelaDesconto;
    ui::DBText* txtEmpresa;
    ui::DBEdit* edtEspecie;
    ui::SpeedButton* btnEspecie;
    ui::DBText* txtEspecie;
    ui::DBEdit* edtClassificacao;
    ui::SpeedButton* btnClassificacao;
    ui::DBText* txtClassificacao;
    ui::Label* lblPesoInicial;
    ui::DBText* txtPesoInicial;
    ui::Label* lblPesoFinal;
    ui::DBText* txtPesoFinal;
    ui::DBEdit* edtTipificacao;
    ui::SpeedButton* btnTipificacao;
    ui::DBText* txtTipificacao;
    ui::DBEdit* edtQualidade;
    ui::SpeedButton* btnQualidade;
    ui::DBText* txtQualidade;
    ui::DBEdit* edtPercentualDesconto;
};
