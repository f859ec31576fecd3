/*
 * Lists the advance titles that paid the current title, with the amount each one paid and their
 * sum. The constructor prepares the query, and the grid and total are built on the first show over
 * that same query. Abre reads the title's key through TituloAtual each time it runs, so the page
 * keeps no key of its own. The TituloAtual object is held by reference and must outlive the page.
 */
#include "PaginaTitulosAdiantamento.h"
#include "Montagem.h"
#include "TituloAtual.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TPaginaTitulosAdiantamento::TPaginaTitulosAdiantamento(QWidget* aba, TituloAtual& atual)
    : QObject(aba), atual_(atual) {
    // The window sum repeats the total of the whole list on every row: payments of 100 and 50 both
    // carry a total_pago of 150. The joined title is the advance, not the title being paid, so
    // number, amount and supplier are the advance's.
    Q_TitulosAdiantamento = titulo::consulta(
        this, "Q_TitulosAdiantamento",
        {"SELECT /*PRG #4044*/ a.sequencial_titulo_pagar, a.numero_titulo, a.valor, a.data_baixa,",
         "       a.codigo_fornecedor, f.razao_social, p.valor_pago, sum(p.valor_pago) OVER () total_pago",
         "  FROM vorta_fin.pagamento_tit_com_adiantamento p",
         "  JOIN vorta_fin.titulo_pagar a ON a.sequencial_titulo_pagar = p.sequencial_titulo_adiantamento",
         "  LEFT JOIN vorta_mat.fornecedor f ON f.codigo_fornecedor = a.codigo_fornecedor",
         " WHERE p.sequencial_titulo_pagar = :sequencial_titulo_pagar",
         " ORDER BY p.id_pagamento_tit_com_adiantamento"});
    titulo::montaAoMostrar(aba, [this, aba] { monta(aba); });
    // The formats are set at each opening, on the fields of the result just opened. The part after
    // the semicolon is for negative amounts.
    Q_TitulosAdiantamento->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"})
            q.fieldOptions(QString::fromLatin1(c)).displayFormat = QStringLiteral(",0.00;-,0.00");
    };
}

void TPaginaTitulosAdiantamento::monta(QWidget* p) {
    auto* fonte = new db::DataSource(Q_TitulosAdiantamento, this);
    DBGrid_TitulosAdiantamento = titulo::grade(p, "DBGrid_TitulosAdiantamento", fonte,
                                               {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                                                {"NUMERO_TITULO", "Número Título"},
                                                {"VALOR", "Valor Título"},
                                                {"DATA_BAIXA", "Data Baixa"},
                                                {"RAZAO_SOCIAL", "Fornecedor"},
                                                {"VALOR_PAGO", "Valor Pago"}});
    txtTotalPago = new ui::DBText(p);
    txtTotalPago->setObjectName(QStringLiteral("txtTotalPago"));
    // The total is read from the current row of the grid's own source. Since each row carries the
    // same sum, moving through the grid does not change it.
    txtTotalPago->setDataSource(fonte);
    txtTotalPago->setDataField(QStringLiteral("TOTAL_PAGO"));
    titulo::negrito(txtTotalPago);
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(titulo::rotulo(p, QStringLiteral("Total Pago")));
    total->addWidget(txtTotalPago);
    auto* v = new QVBoxLayout(p);
    v->addWidget(DBGrid_TitulosAdiantamento, 1);
    v->addLayout(total);
}

bool TPaginaTitulosAdiantamento::Abre() {
    titulo::abre(Q_TitulosAdiantamento, "sequencial_titulo_pagar",
                 atual_.titulo().field(u"SEQUENCIAL_TITULO_PAGAR").value());
    // The answer comes from the query alone, so it holds even before the page has been shown and
    // its grid made.
    return !Q_TitulosAdiantamento->isEmpty();
}
