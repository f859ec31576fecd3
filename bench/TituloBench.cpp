// Time to open the payable-title list on 100,000 open titles (its statement,
// its query and its grid, painted), against the same statement with the same
// values fetched by plain libpq: what the layer and the grid add to the
// server's own time. Connects with the PG* environment to a database built
// from erpdb/.

#include "framework/Startup.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "runtime/Modulo.h"

#include "Conexao.h"
#include "Instrucao.h"
#include "MedianReporter.h"
#include "Modulo.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

const int Titulos = bench::tamanho(100000);

using bench::conn;
using bench::run;
using bench::valor;

// Open titles of 200 suppliers, due over the coming months, created by the
// session's user (who sees its own titles of the kinds it may use).
void criaTitulos() {
    run("set client_min_messages to warning");
    if (valor("select count(*) from vorta_fin.titulo_pagar where sequencial_titulo_pagar > 90000000") ==
        std::to_string(Titulos))
        return;
    // Titles of an earlier run of another size go first.
    run("delete from vorta_fin.titulo_pagar where sequencial_titulo_pagar > 90000000");
    run("insert into vorta.usuario_empresa (usuario, codigo_empresa)"
        " select upper(session_user), 1 where not exists (select 1 from vorta.usuario_empresa"
        " where usuario = upper(session_user) and codigo_empresa = 1)");
    run("insert into vorta_fin.especie_titulo_usuario (id_especie_titulo, usuario)"
        " select e.sequencial_especie_titulo, upper(session_user) from vorta_fin.especie_titulo e"
        " where not exists (select 1 from vorta_fin.especie_titulo_usuario u"
        " where u.id_especie_titulo = e.sequencial_especie_titulo and u.usuario = upper(session_user))");
    run("insert into vorta_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, situacao)"
        " select 90000000 + g, 'FORNECEDOR DE GADO ' || g || ' LTDA', 'FAZENDA ' || g, 'A'"
        " from generate_series(1, 200) g on conflict do nothing");
    run("insert into vorta_fin.titulo_pagar (sequencial_titulo_pagar, codigo_fornecedor, data_emissao,"
        " data_vencimento_original, data_vencimento, valor, numero_titulo, sequencial_especie_titulo, origem,"
        " codigo_empresa, codigo_indice, codigo_empresa_local, usuario_criacao)"
        " select 90000000 + g, 90000000 + g % 200 + 1, current_date - g % 30, current_date + g % 180,"
        " current_date + g % 180, (g * 7919 % 5000000) / 100.0 + 10, 'NF-' || g, 2, 'D', 1, 1, 1,"
        " upper(session_user) from generate_series(1, " +
        std::to_string(Titulos) + ") g");
    run("analyze");
}

std::unique_ptr<TF_Titulo_Pagar> lista;

// The search button as the user presses it, and the grid painted after it.
void BM_ListaTitulos(benchmark::State& state) {
    int linhas = 0;
    for (auto _ : state) {
        lista->B_PesquisaClick();
        lista->DBGrid1->viewport()->repaint();
        linhas = lista->Q_TituloPagar->recordCount();
    }
    state.counters["rows"] = linhas;
}

// The statement of the list's last open, with its values, fetched and every
// value looked at.
void BM_ListaTitulosLibpq(benchmark::State& state) {
    const bench::Instrucao instrucao(*lista->Q_TituloPagar);
    int linhas = 0;
    for (auto _ : state)
        linhas = instrucao.busca(conn());
    state.counters["rows"] = linhas;
}

} // namespace

BENCHMARK(BM_ListaTitulos)->Apply(bench::abertura)->Repetitions(bench::repeticoes(5));
BENCHMARK(BM_ListaTitulosLibpq)->Apply(bench::abertura)->Repetitions(bench::repeticoes(5));

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initializeInterleaved(argc, argv);
    try {
        criaTitulos();
        bench::abreModulo();
        lista = std::make_unique<TF_Titulo_Pagar>(runtime::Application());
        lista->show(); // opens the list once, as the user meets it
        QApplication::processEvents();
        if (lista->Q_TituloPagar->recordCount() != Titulos)
            throw std::runtime_error("the list shows " + std::to_string(lista->Q_TituloPagar->recordCount()) +
                                     " titles, not " + std::to_string(Titulos));
        MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const auto tela = reporter.medians.find("BM_ListaTitulos");
        const auto libpq = reporter.medians.find("BM_ListaTitulosLibpq");
        if (tela != reporter.medians.end() && libpq != reporter.medians.end()) {
            bench::figura(
                "title_list_open_ms", tela->second, 0,
                "milliseconds to search and paint the payable-title list of 100,000 titles (median)");
            bench::figura("title_list_open_ratio", tela->second / libpq->second, 2,
                          "the list's open over its statement and values fetched by plain libpq");
        }
        lista.reset();
        runtime::finalizeModule();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorta-titulo-bench: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
