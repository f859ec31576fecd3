#pragma once

#include "platform/report/Report.h"

#include <QObject>
#include <memory>

namespace db {
class Query;
}

// The cheque request of the selected payable titles: one line per title with
// its amount, the interest for the days late and the discount.
class TF_Relatorio_Solicitacao_Cheque : public QObject {
    Q_OBJECT
public:
    explicit TF_Relatorio_Solicitacao_Cheque(QObject* owner);
    ~TF_Relatorio_Solicitacao_Cheque() override;

    // As designed: one title by :SEQUENCIAL_TITULO_PAGAR.
    db::Query* Query1;
    std::unique_ptr<report::Report> QuickRep1;

    // Makes the query select the titles of the comma-separated keys.
    void SelecionaTitulos(const QString& chaves);
};
