#pragma once

#include "platform/db/Decimal.h"

#include "framework/C_Form.h"
#include "framework/Verificacoes.h"
#include "platform/report/Report.h"

#include <QDate>
#include <memory>
#include <span>
#include <vector>

namespace db {
class Query;
}
namespace ui {
class DateEdit;
class Label;
} // namespace ui

// The payment-date prompt, and the payment receipts of the titles selected
// in the title list (written under key 0 of the IN-list work table): their
// queries and reports.
class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* owner);
    ~TF_Titulo_Pagar_DataPagamento() override;

    ui::Label* Label_DataPagamento;
    ui::DateEdit* DataPagamento;

    db::Query* Q_Empresa_Report;
    db::Query* Q_Firma;
    db::Query* Q_Recibo;
    db::Query* Q_Pagamento;
    db::Query* Q_Recibo_layoutA;
    db::Query* Q_HistoricoPagamento;
    // The payment lines of a supplier's selected titles (layout F).
    db::Query* Q_FormaPagamento;

    // The receipt of one title a page (no configured layout).
    std::unique_ptr<report::Report> ppReport4;
    // One receipt per supplier, in two copies.
    std::unique_ptr<report::Report> ppReport1;
    // Layout D: one copy a supplier, with its own group header and footer.
    std::unique_ptr<report::Report> ppReport3;
    // Layout F: one receipt a page, its second copy a report of its own
    // below the first; both list the payment lines (Q_FormaPagamento).
    std::unique_ptr<report::Report> ppRLayout_F;
    // The report of the configured layout.
    report::Report& Relatorio();
    // Puts the company's logo into every receipt, once for the form's life;
    // without a readable logo the receipts print without it.
    void CarregaLogotipo();

    // The configured layout ("LAYOUT_B" ... "LAYOUT_F"; anything else is layout A).
    QString Layout;
    QString v_lista_valor_liquidado = QStringLiteral("N");
    db::Decimal v_valor_titulo;

    void B_OKClick() override;

    // The date the receipt queries use: the prompt's when it is a sensible
    // date, else none (today).
    QDate data_pagamento() const;
    // Opens Q_Pagamento for a supplier; returns its valor_pago.
    db::Decimal ValorPago(const db::Value& fornecedor);

    // The phrase of layouts C and D from the supplier's first payment of the
    // day: total, final or partial; empty without payments.
    static QString FrasePagamento(int qtdBaixas, const QDate& dataBaixa, const QDate& dataPagamento);

    // The steps of the form's making, in the order they run; a test may
    // list them or run one.
    using Passo = framework::Passo<TF_Titulo_Pagar_DataPagamento>;
    static std::span<const Passo> Passos();
    // The receipts' layouts, made the first time a receipt is asked for: most
    // uses of the title list print none.
    static std::span<const Passo> Layouts();
    void MontaRelatorios();

private:
    void MontaPrompt();
    void CriaConsultasEmpresa();
    void CriaConsultaRecibo();
    void CriaConsultaHistorico();
    void CriaConsultaPagamento();
    void CriaConsultaFormaPagamento();
    void CriaConsultaReciboLayoutA();
    void MontaLayoutA();
    void MontaLayoutB();
    void MontaLayoutD();
    void MontaLayoutF();
    // One copy of layout F: its top in the band, its payment lines and closing
    // in the band's sub-report.
    void CopiaLayoutF(report::Band& topo, report::Section& formas, int via);
    std::vector<report::Image*> logotipos_;
    bool logotipoCarregado_ = false;
    bool relatoriosMontados_ = false;
    // Opens the band supplier's payments of the day; their total and phrase.
    void LeHistorico(db::Decimal& total, QString& frase);
};
