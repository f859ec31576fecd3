#pragma once

#include "C_RMonitoramentoPrecoOriginacao.h"
#include "platform/ui/FormPointer.h"

// The price monitoring report: a company's purchase-order items slaughtered
// in a period next to the price of the origination table each order was
// negotiated under, on screen or on paper.
class TF_RMonitoramentoPrecoOriginacao : public TCF_RMonitoramentoPrecoOriginacao {
    Q_OBJECT
public:
    explicit TF_RMonitoramentoPrecoOriginacao(QWidget* owner);
    ~TF_RMonitoramentoPrecoOriginacao() override;

    // Both buttons produce the report; the one clicked says where it goes.
    void B_VisualizaClick() override { B_VisualizaClick(B_Visualiza); }
    void B_ImprimeClick() override { B_VisualizaClick(B_Imprime); }
    void B_VisualizaClick(ui::SpeedButton* Sender);
    void btnFornecedorClick();
    void edtFornecedorExit();
    void ppHeaderBand2BeforePrint();

    // Opens the report's query for the parameters and places its last
    // columns; false, after the warning, when the dates are out of order.
    bool AbreRelatorio();

    // Word search preselected on the lookup's second column, "Contendo" (the
    // lookup counts both from 1).
    static constexpr int PesquisaColunaNome = 2;
    static constexpr int PesquisaOperadorContendo = 3;

protected:
    void FormShow() override;
};

extern ui::FormPointer<TF_RMonitoramentoPrecoOriginacao> F_RMonitoramentoPrecoOriginacao;
