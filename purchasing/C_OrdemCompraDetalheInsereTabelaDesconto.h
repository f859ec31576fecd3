/*
 * Declares the discount filter window. Its members come in groups of three per filter, code,
 * search button and description, and are public so that the code that opens the window can read
 * the codes and drive the progress bar.
 */
#pragma once

#include "framework/C_Form5.h"

class QProgressBar;
class TNumEdit;
namespace ui {
class Label;
class SpeedButton;
} // namespace ui

// The filters of the company's discount rows to add to the order.
class TCF_OrdemCompraDetalheInsereTabelaDesconto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraDetalheInsereTabelaDesconto(QWidget* owner);

    ui::SpeedButton* btnConfirma;
    ui::Label* txtEmpresa;
    TNumEdit* nedtEspecie;
    TNumEdit* nedtClassificacao;
    TNumEdit* nedtTipificacao;
    TNumEdit* nedtQualidade;
    ui::SpeedButton* btnEspecie;
    ui::SpeedButton* btnClassificacao;
    ui::SpeedButton* btnTipificacao;
    ui::SpeedButton* btnQualidade;
    ui::Label* txtEspecie;
    ui::Label* txtClassificacao;
    ui::Label* txtTipificacao;
    ui::Label* txtQualidade;
    QProgressBar* barraDeProgresso;
};
