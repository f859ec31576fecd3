// On 100,000 open titles with their payments, approvals and modalities:
// - the title a buyer opens from an order's advance ("Modifica Título"): the
//   browser created, its list opened on the title's key, the change path with
//   the detail form shown and painted, the browser released;
// - the whole payable-title list (its statement, its query and its grid,
//   painted), for information: no screen of the library shows it.
// Each against the same statements with the same values fetched by plain
// libpq, each sent with its text: what the layer and the screens add to the
// server's own time. The title by key also against those statements prepared
// once and run by name, as the layer runs a statement it has run before. With
// VORTA_BENCH_SCALE=10 only the title by key runs, among ten times the titles.
// Connects with the PG* environment to a database built from erpdb/.

#include "framework/Startup.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/db/Query.h"
#include "platform/db/StatementWatch.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "runtime/Modulo.h"

#include "Conexao.h"
#include "Instrucao.h"
#include "MedianReporter.h"
#include "Modulo.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QDialog>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const int Titulos = bench::tamanho(100000) * bench::escala();
// The advance's title the buyer opens: of the order's origin, in the middle
// of the keys, with no approval yet (so the change path puts it in edit).
const std::int64_t TituloAdiantamento = 90000000 + bench::tamanho(100000) / 2 / 6 * 6 + 1;

using bench::conn;
using bench::run;
using bench::valor;

// Open titles of 200 suppliers, due over the coming months, created by the
// session's user (who sees its own titles of the kinds it may use). Every
// title has a modality (every tenth two), every third was seen and every
// sixth approved, every fourth partly paid.
void criaTitulos() {
    run("set client_min_messages to warning");
    // The payments go in last: their count says whether an earlier run made
    // these titles to the end.
    if (valor("select count(*) from vorta_fin.pagamento_titulo where sequencial_titulo_pagar > 90000000") ==
        std::to_string(Titulos / 4))
        return;
    // Titles of an earlier run of another size go first, their rows before
    // them (history does not go with its title).
    for (const char* tabela : {"pagamento_titulo", "titulo_pagar_modalidade", "titulo_pagar_aprovacao"})
        run(std::string("delete from vorta_fin.") + tabela + " where sequencial_titulo_pagar > 90000000");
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
        " current_date + g % 180, (g::bigint * 7919 % 5000000) / 100.0 + 10, 'NF-' || g, 2, 'D', 1, 1, 1,"
        " upper(session_user) from generate_series(1, " +
        std::to_string(Titulos) + ") g");
    run("update vorta_fin.titulo_pagar set origem = 'A', sequencial_especie_titulo = 4"
        " where sequencial_titulo_pagar = " +
        std::to_string(TituloAdiantamento));
    const std::string titulos = " from vorta_fin.titulo_pagar t where t.sequencial_titulo_pagar > 90000000";
    run("insert into vorta_fin.titulo_pagar_modalidade (sequencial_titulo_pagar, modalidade_pagamento,"
        " descricao_modalidade, valor) select t.sequencial_titulo_pagar, '01', 'CRÉDITO EM CONTA', t.valor" +
        titulos);
    run("insert into vorta_fin.titulo_pagar_modalidade (sequencial_titulo_pagar, modalidade_pagamento,"
        " descricao_modalidade, valor) select t.sequencial_titulo_pagar, '31', 'BOLETO', 0" +
        titulos + " and t.sequencial_titulo_pagar % 10 = 0");
    run("insert into vorta_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data)"
        " select t.sequencial_titulo_pagar, 'V', 'VORTA', current_date - CAST(t.sequencial_titulo_pagar % 30 "
        "AS integer)" +
        titulos + " and t.sequencial_titulo_pagar % 3 = 0");
    run("insert into vorta_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data)"
        " select t.sequencial_titulo_pagar, 'A', 'VORTA', current_date - CAST(t.sequencial_titulo_pagar % 20 "
        "AS integer)" +
        titulos + " and t.sequencial_titulo_pagar % 6 = 0");
    run("update vorta_fin.titulo_pagar t set situacao_aprovacao = case when t.sequencial_titulo_pagar % 6 = 0"
        " then 'A' else 'V' end where t.sequencial_titulo_pagar > 90000000 and t.sequencial_titulo_pagar % 3 "
        "= 0");
    run("insert into vorta_fin.pagamento_titulo (sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento,"
        " valor_liquido, documento, codigo_banco) select t.sequencial_titulo_pagar, 1,"
        " current_date - CAST(t.sequencial_titulo_pagar % 15 AS integer), round(t.valor / 3, 2), 'DOC-' || "
        "t.numero_titulo, "
        "1" +
        titulos + " and t.sequencial_titulo_pagar % 4 = 0");
    run("analyze");
}

// Stands in for the buyer at the screen: a modal form is shown, painted and
// left with Esc; a message is answered OK and counted.
class Tela : public ui::Seam {
public:
    int formularios = 0;
    std::vector<QString> mensagens;
    int message(const ui::Message& m) override {
        mensagens.push_back(m.text);
        return ui::mrOk;
    }
    int runModal(QDialog& form) override {
        ++formularios;
        form.show();
        form.repaint();
        form.hide();
        return ui::mrCancel;
    }
};
std::shared_ptr<Tela> tela;

// "Modifica Título" on the advance's title, as the order detail does it.
void abreTituloPorChave() {
    const int antes = tela->formularios;
    const auto browser = AbreTituloChave(runtime::Application(), db::Value(TituloAdiantamento));
    if (!browser->AbreTituloAdiantamento() || tela->formularios != antes + 1 || !tela->mensagens.empty())
        throw std::runtime_error("the advance's title did not open for change");
}

// The statements one open of the title sends, as the layer sent them.
std::vector<bench::Instrucao> instrucoesTitulo;

void BM_TituloPorChave(benchmark::State& state) {
    for (auto _ : state)
        abreTituloPorChave();
}

void BM_TituloPorChaveLibpq(benchmark::State& state) {
    for (auto _ : state)
        for (const bench::Instrucao& i : instrucoesTitulo)
            i.busca(conn());
    state.counters["statements"] = static_cast<double>(instrucoesTitulo.size());
}

// The same statements, each prepared once and run by name, as the layer runs
// a statement it has run before.
void BM_TituloPorChaveLibpqPreparada(benchmark::State& state) {
    for (auto _ : state)
        for (const bench::Instrucao& i : instrucoesTitulo)
            i.buscaPreparada(conn());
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

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initializeInterleaved(argc, argv);
    try {
        criaTitulos();
        bench::abreModulo();
        tela = std::make_shared<Tela>();
        ui::setSeam(tela);
        // The title as the buyer meets it; the statements of a second open
        // kept (what is read once per session is not read again).
        abreTituloPorChave();
        db::watchStatements(
            [](const std::string& sql, const db::Params& p) { instrucoesTitulo.emplace_back(sql, p); });
        abreTituloPorChave();
        db::watchStatements(nullptr);
        benchmark::RegisterBenchmark("BM_TituloPorChave", BM_TituloPorChave)
            ->Apply(bench::abertura)
            ->Repetitions(bench::repeticoes(15));
        benchmark::RegisterBenchmark("BM_TituloPorChaveLibpq", BM_TituloPorChaveLibpq)
            ->Apply(bench::abertura)
            ->Repetitions(bench::repeticoes(15));
        benchmark::RegisterBenchmark("BM_TituloPorChaveLibpqPreparada", BM_TituloPorChaveLibpqPreparada)
            ->Apply(bench::abertura)
            ->Repetitions(bench::repeticoes(15));
        // The whole list at its own size only: ten times the titles would be
        // another window.
        if (bench::escala() == 1) {
            lista = std::make_unique<TF_Titulo_Pagar>(runtime::Application());
            lista->show(); // opens the list once, as the user meets it
            QApplication::processEvents();
            if (lista->Q_TituloPagar->recordCount() != Titulos)
                throw std::runtime_error("the list shows " +
                                         std::to_string(lista->Q_TituloPagar->recordCount()) +
                                         " titles, not " + std::to_string(Titulos));
            benchmark::RegisterBenchmark("BM_ListaTitulos", BM_ListaTitulos)
                ->Apply(bench::abertura)
                ->Repetitions(bench::repeticoes(5));
            benchmark::RegisterBenchmark("BM_ListaTitulosLibpq", BM_ListaTitulosLibpq)
                ->Apply(bench::abertura)
                ->Repetitions(bench::repeticoes(5));
        }
        MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const auto figuras = [&](const char* telaNome, const char* libpq, const char* nome, int casas,
                                 const char* razao, const char* mede, const char* medeRazao) {
            const auto a = reporter.medians.find(telaNome);
            const auto b = reporter.medians.find(libpq);
            if (a == reporter.medians.end() || b == reporter.medians.end())
                return;
            bench::figura(nome, a->second, casas, mede);
            bench::figura(razao, a->second / b->second, 2, medeRazao);
        };
        figuras("BM_TituloPorChave", "BM_TituloPorChaveLibpq", "title_open_by_key_ms", 1,
                "title_open_by_key_ratio",
                "milliseconds to open an order advance's title for change among 100,000 titles: the browser "
                "on the title's key, the detail form shown and painted (median)",
                "the title's open over the statements it sends, with their values, fetched by plain libpq");
        if (const auto a = reporter.medians.find("BM_TituloPorChave"),
            b = reporter.medians.find("BM_TituloPorChaveLibpqPreparada");
            a != reporter.medians.end() && b != reporter.medians.end())
            bench::figura("title_open_by_key_prepared_ratio", a->second / b->second, 2,
                          "the title's open over the same statements fetched by plain libpq, each prepared "
                          "once and run by name");
        figuras("BM_ListaTitulos", "BM_ListaTitulosLibpq", "title_list_open_ms", 0, "title_list_open_ratio",
                "milliseconds to search and paint the payable-title list of 100,000 titles (median)",
                "the list's open over its statement and values fetched by plain libpq");
        lista.reset();
        ui::setSeam(nullptr);
        runtime::finalizeModule();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorta-titulo-bench: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
