#pragma once

#include "platform/report/Report.h"

#include <QObject>
#include <memory>

class OrdemCompraAtual;

namespace db {
class Query;
}

// The advance receipt: two copies of one receipt on an A4 page, the first
// "1ª Via", the second "2ª Via" and "Cópia", with the amount in words.
class TF_RAdiantamentoRecibo : public QObject {
    Q_OBJECT
public:
    explicit TF_RAdiantamentoRecibo(OrdemCompraAtual& detalhe);
    ~TF_RAdiantamentoRecibo() override;

    // The paying company, opened by the caller for the order's company.
    db::Query* Q_Empresa;
    std::unique_ptr<report::Report> ppReport1;

    // Lays the receipt out for the current advance and order.
    void Prepara();

private:
    void via(double topo, const QString& titulo, bool copia);
    OrdemCompraAtual& detalhe_;
};
