/*
 * Lays out a read-only consultation of the cash planned, committed and left on the next seven
 * business days. A date edit sits above a banded grid, and the grid reads a query that merges the
 * stored purchase limits with a generated calendar, so days without a stored limit still appear.
 * The constructor opens nothing: the company and the base date have to be set as parameters before
 * the query is opened. Column field names, the select list and the bands depend on one another and
 * change together.
 */
#include "C_DisponibilidadeCaixaDetalhe.h"

#include "framework/Disposicao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using framework::nomeia;

TCF_DisponibilidadeCaixaDetalhe::TCF_DisponibilidadeCaixaDetalhe(QWidget* owner) : TF_Consult_Form5(owner) {
    setObjectName(QStringLiteral("F_DisponibilidadeCaixaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Disponibilidade Caixa para os próximos 7 dias úteis"));
    resize(820, 420);
    // A consultation with no further detail and no printout, so both inherited buttons are hidden.
    b_detalhe->hide();
    b_imprime->hide();

    auto* topo = new QWidget(ClientArea);
    topo->setObjectName(QStringLiteral("pnlFiltro"));
    auto* dataBase = framework::rotulo(topo, "lblDataBase", QStringLiteral("Data Base"));
    cxDatalInicioVigencia = framework::largura(nomeia(new ui::DateEdit(topo), "cxDatalInicioVigencia"), 110);
    QHBoxLayout* filtro = framework::fila({dataBase, cxDatalInicioVigencia});
    filtro->setContentsMargins(8, 4, 8, 4);
    topo->setLayout(filtro);

    // With a Wednesday base and no holidays, weekends not counting, the seven days run to Thursday
    // of the following week; the 30-day window leaves room for holidays. A day without a limit row
    // shows zeros, while one with 500 bought and 300 invoiced totals 800 + 0 = 800. The coalesce
    // calls keep that total when one of the two amounts is null.
    Q_AlcadaCompraDiaria = new db::Query(this);
    // The halves of the union match by position, so a new amount goes in the same place in both
    // and in the outer sum. Grouping joins rows with equal timestamps, so the base date must carry
    // the same time of day as the stored dates, or a day would appear twice.
    Q_AlcadaCompraDiaria->setObjectName(QStringLiteral("Q_AlcadaCompraDiaria"));
    // The limit rows of the business days from the base date, and a row of
    // zeros for every business day, seven of each, summed per day.
    for (const char* l :
         {"SELECT data, sum(caixa_previsto) caixa_previsto, sum(valor_comprado) valor_comprado,",
          "       sum(valor_faturado) valor_faturado, sum(caixa_disponivel) caixa_disponivel,",
          "       sum(valor_total) valor_total",
          "  FROM (SELECT * FROM (SELECT a.data, a.caixa_previsto, a.valor_comprado, a.valor_faturado,",
          "                              a.caixa_disponivel,",
          "                              coalesce(a.valor_comprado, 0) + coalesce(a.valor_faturado, 0) "
          "valor_total,",
          "                              row_number() OVER () n",
          "                         FROM (SELECT * FROM vorta_pec.alcada_compra_diaria x",
          "                                WHERE x.codigo_empresa = :codigo_empresa",
          "                                  AND x.data BETWEEN CAST(:data_base AS timestamp)",
          "                                      AND vorta_fin_pkg_financeiro.dia_util(:codigo_empresa,",
          "                                            CAST(:data_base AS timestamp) + interval '30 days')",
          "                                  AND vorta.dias_uteis(:codigo_empresa, x.data) = 1",
          "                                ORDER BY x.data) a) p WHERE p.n <= 7",
          "        UNION ALL",
          "        SELECT * FROM (SELECT d.data, 0, 0, 0, 0, 0, row_number() OVER (ORDER BY d.data) n",
          "                         FROM (SELECT CAST(g AS timestamp(0)) data",
          "                                 FROM generate_series(CAST(:data_base AS timestamp),",
          "                                        vorta_fin_pkg_financeiro.dia_util(:codigo_empresa,",
          "                                          CAST(:data_base AS timestamp) + interval '30 days'),",
          "                                        interval '1 day') g",
          "                                WHERE vorta.dias_uteis(:codigo_empresa, g) = 1) d) z",
          "         WHERE z.n <= 7) t",
          " GROUP BY data",
          " ORDER BY data"})
        Q_AlcadaCompraDiaria->sql().add(QString::fromUtf8(l));
    DS_AlcadaCompraDiaria = new db::DataSource(Q_AlcadaCompraDiaria, this);

    cxGrid1 = nomeia(new ui::CxGrid(ClientArea), "cxGrid1");
    cxGrid1DBBandedTableView1 = cxGrid1->createBandedTableView(QStringLiteral("cxGrid1DBBandedTableView1"));
    auto& v = *cxGrid1DBBandedTableView1;
    v.setDataSource(DS_AlcadaCompraDiaria);
    // Columns refer to these bands by position: 0 for the planned cash, 1 for the amounts payable
    // under the one visible caption, and 2 for what is left.
    v.setBands({{}, {.caption = QStringLiteral("Valor a Pagar")}, {}});
    // Describes an amount column, with the same width, number format and footer sum for all. A
    // hidden column gets no footer sum. Captions are decoded as UTF-8 because they carry accents;
    // names and fields are plain ASCII.
    const auto valor = [](const char* nome, const char* campo, const char* titulo, int banda,
                          bool visivel = true) {
        return ui::CxGridColumn{.name = QString::fromLatin1(nome),
                                .fieldName = QString::fromLatin1(campo),
                                .caption = QString::fromUtf8(titulo),
                                .width = 120,
                                .visible = visivel,
                                .displayFormat = QStringLiteral("##,###,##0.00"),
                                .footerKind = visivel ? ui::SummaryKind::Sum : ui::SummaryKind::None,
                                .footerFormat = QStringLiteral("##,###,##0.00"),
                                .bandIndex = banda,
                                .editable = false};
    };
    // caixa_previsto feeds two columns, which are told apart by their names: one visible, and
    // "Alçada Compra", created hidden. Making the latter visible later does not give it a footer
    // sum, since that is settled here.
    v.setColumns(
        {{.name = QStringLiteral("cxGrid1DBBandedTableView1data"),
          .fieldName = QStringLiteral("data"),
          .caption = QStringLiteral("Data"),
          .width = 100,
          .displayFormat = QStringLiteral("dd/mm/yyyy"),
          .editable = false},
         valor("cxGrid1DBBandedTableView1caixa_previsto", "caixa_previsto", "Caixa Previsto", 0),
         valor("cxGrid1DBBandedTableView1alcada_compra", "caixa_previsto", "Alçada Compra", 0, false),
         valor("cxGrid1DBBandedTableView1valor_comprado", "valor_comprado", "Valor Comprado", 1),
         valor("cxGrid1DBBandedTableView1valor_faturado", "valor_faturado", "Valor Faturado", 1),
         valor("cxGrid1DBBandedTableView1valor_total", "valor_total", "Total a Pagar", 1),
         valor("cxGrid1DBBandedTableView1caixa_disponivel", "caixa_disponivel", "Caixa Disponível", 2)});
    v.setReadOnly(true);
    // The footer adds up the visible amounts over the days listed; the date column has no total.
    v.setFooterVisible(true);

    ClientLayout->addWidget(topo);
    // The stretch factor gives the grid the remaining height, while the filter bar above keeps its
    // own.
    ClientLayout->addWidget(cxGrid1, 1);
}
