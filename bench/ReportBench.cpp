// Time to lay out a 1,000-row listing of a browse grid and write it as a PDF:
// what a user waits for between "Imprime" and the preview, plus the saving.
// Connects with the PG* environment.

#include "framework/U_Listagem5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/Render.h"
#include "platform/ui/DBGrid.h"

#include "Conexao.h"
#include "MedianReporter.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Sizes both the table and the item count of each iteration, so the items per second follow the
// rows really laid out.
const int Rows = bench::tamanho(1000);

using bench::conn;
using bench::run;

// Must run before the first call of tela(), whose constructor selects from this table. The table
// is rebuilt on each run, so rows of another size never stay behind.
void createTable() {
    run("set client_min_messages to warning");
    run("drop table if exists bench_listagem");
    // Each value comes from g alone, so equal sizes give equal rows. For g = 1: 'Lote Fazenda 1
    // Nelore', 11 heads, 450 + 37 / 10.0 = 453.700, 2026-01-02 and 1234.50. For g = 4 the
    // remainder is 0 and the name carries no 'Nelore', which varies the text's length.
    run("create table bench_listagem as select g as id_lote, 'Lote Fazenda ' || g || repeat(' Nelore', g % "
        "4) "
        "as descricao, g % 90 + 10 as cabecas, cast(450 + (g * 37 % 1000) / 10.0 as numeric(12,3)) as "
        "peso_medio, "
        "timestamp '2026-01-01' + g * interval '1 day' as data_abate, cast(g * 1234.5 as numeric(15,2)) as "
        "valor "
        "from generate_series(1, " +
        std::to_string(Rows) + ") g");
}

QImage logotipo() {
    QImage logo(290, 94, QImage::Format_RGB32);
    // A QImage built from a size starts with uninitialised pixels, so the fill has to come before
    // the text.
    logo.fill(QColor(0x1f, 0x4e, 0x79));
    QPainter p(&logo);
    p.setPen(Qt::white);
    p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("VORTA"));
    return logo;
}

// The browse screen's grid over the rows, as the print button finds it.
struct Tela {
    // The order of these members matters: the query is built on the database and the data source
    // on the query, and destruction runs the other way, the grid first.
    db::Database database;
    db::Query lotes{database};
    db::DataSource fonte{&lotes};
    ui::DBGrid grade;
    Tela() {
        database.attach(conn());
        lotes.sql().setText(QStringLiteral("select * from bench_listagem order by id_lote"));
        lotes.open();
        grade.setDataSource(&fonte);
        grade.setColumns({{QStringLiteral("id_lote"), QStringLiteral("Código"), 70},
                          {QStringLiteral("descricao"), QStringLiteral("Descrição"), 260},
                          {QStringLiteral("cabecas"), QStringLiteral("Cabeças"), 70},
                          {QStringLiteral("peso_medio"),
                           QStringLiteral("Peso Médio (kg)"),
                           110,
                           true,
                           {},
                           {},
                           QStringLiteral("#,##0.000")},
                          {QStringLiteral("data_abate"),
                           QStringLiteral("Abate"),
                           80,
                           true,
                           {},
                           {},
                           QStringLiteral("dd/mm/yyyy")},
                          {QStringLiteral("valor"),
                           QStringLiteral("Valor"),
                           100,
                           true,
                           {},
                           {},
                           QStringLiteral("#,##0.00")}});
    }
};

// Built on the first call and shared afterwards. A namespace-level object would be built before
// main has a QApplication for the grid or a table for the query.
Tela& tela() {
    static Tela t;
    return t;
}

void BM_ListagemPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listagem.pdf"));
    const QImage logo = logotipo();
    int pages = 0;
    for (auto _ : state) {
        // A fresh listing per iteration, so its construction and destruction are timed along with
        // the layout and the writing; the logo and the directory are made once, outside the loop.
        TF_Listagem5 listagem(nullptr);
        listagem.QRImage1->picture = logo;
        listagem.QRImage1->tag = 1; // the logo is read from the company once, not measured here
        listagem.CriaRelatorio(&tela().grade);
        listagem.QRLabel1->caption = QStringLiteral("Listagem Lotes de Gado");
        const report::Document document = listagem.relatorio().generate();
        report::writePdf(document, path);
        pages = document.pageCount();
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * Rows);
}

} // namespace

BENCHMARK(BM_ListagemPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::repeticoes(10));

int main(int argc, char** argv) {
    // Has to be set before QApplication is built, which picks its platform then. A value already
    // in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        createTable();
        // Connects and opens the query now; left to the first iteration, that work would be timed.
        tela();
        MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        // A benchmark filter on the command line can leave no median, and then no figure is
        // written.
        if (const auto m = reporter.medians.find("BM_ListagemPdf"); m != reporter.medians.end())
            bench::figura("listing_1000_rows_pdf_ms", m->second, 1,
                          "milliseconds to lay out a 1,000-row listing and write it as PDF (median)");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorta-report-bench: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
