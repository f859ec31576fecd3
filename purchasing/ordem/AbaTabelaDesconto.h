#pragma once

#include <QObject>

class TF_OrdemCompraDetalhe;

namespace ui {
class SpeedButton;
}

// The order detail's "&Tabela de Descontos" tab: the company's discount rows
// linked to the order, with the percent negotiated for each. Rows are added
// by filters and their percent changed in the discount table's own dialog.
class TAbaTabelaDesconto : public QObject {
    Q_OBJECT
public:
    explicit TAbaTabelaDesconto(TF_OrdemCompraDetalhe& detalhe);

    ui::SpeedButton* btnIncluirTabelaDesconto = nullptr;
    ui::SpeedButton* btnAlterarTabelaDesconto = nullptr;

    // The tab's list, built on its first opening and reopened after every change.
    void AbreTabelaDesconto();
    void btnIncluirTabelaDescontoClick();
    void btnAlterarTabelaDescontoClick();
    void tbvTabelaDescontoDblClick();

private:
    // The tab's buttons and layout; the grid takes its place when it is made.
    void monta();
    void ligaTabelaDesconto();

    TF_OrdemCompraDetalhe& d_;
};
