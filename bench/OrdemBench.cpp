// The purchase-order lists the buyers open most, each against its statements
// with the same values fetched by plain libpq (what the layer and the screen
// add to the server's own time):
// - the calendar's search (29 days of a line with 5,000 orders), painted;
// - the search dialog's search for a producer among 50,000 orders of a line,
//   with its totals, the calendar painted after it;
// - the lots of an order with 200 slaughter lots.
// With VORTA_BENCH_SCALE=n the tables hold n times the orders, lots and
// weighings: the years before, settled, on the same lines (the windows the
// buyers open are the same).
// Connects with the PG* environment to a database built from erpdb/.

#include "framework/NumEdit.h"
#include "framework/Startup.h"
#include "platform/db/Query.h"
#include "platform/ui/DBPlanner.h"
#include "platform/ui/DataControls.h"
#include "purchasing/U_OrdemCompra.h"
#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraPesquisa.h"
#include "purchasing/ordem/AbaLotes.h"
#include "runtime/Modulo.h"

#include "Conexao.h"
#include "Instrucao.h"
#include "MedianReporter.h"
#include "Modulo.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QDate>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// At full size these hold 5,000 orders, 50,000 orders and 200 lots. In a smoke run tamanho() gives
// 50, 500 and 10, the last raised by its minimum of 10. They are set before main runs, so the
// environment must hold VORTA_BENCH_SMOKE when the program starts.
const int OrdensCalendario = bench::tamanho(5000);
const int OrdensPesquisa = bench::tamanho(50000);
const int Lotes = bench::tamanho(200);
constexpr int Produtores = 200;
// The SQL in criaCadastro and preparaTelas spells these line and order keys out as literals, so a
// new value here has to be changed there too.
constexpr std::int64_t LinhaCalendario = 800001;
constexpr std::int64_t LinhaPesquisa = 800002;
constexpr std::int64_t OrdemLotes = 82000001;
// The producer searched for: a code of the search line's producers.
constexpr std::int64_t ProdutorPesquisado = 80000007;

using bench::conn;
using bench::run;
using bench::valor;

// The orders of `quantidade` from `primeira` on the line, slaughtered over
// `dias` days from `inicio` days from today, in the states `situacao` (an
// expression of g; by default every state), 200 producers on their
// properties, 20 assessors; two items each, half with a monitoring answer,
// the received ones with their weighings.
const char* const TodasSituacoes = "(array['PE', 'FE', 'RE', 'AP', 'AC', 'CA'])[g % 6 + 1]";

// Keys run from primeira + 1 to primeira + quantidade, and a quantidade of 0 creates nothing. The
// slaughter day is inicio + g % dias from today, with purchase five days and shipment one day
// before it: for inicio -30, dias 60 and g = 7, slaughter falls on day -23, purchase on -28 and
// shipment on -24.
void criaOrdens(std::int64_t primeira, int quantidade, std::int64_t linha, int inicio, int dias,
                const char* situacao = TodasSituacoes) {
    // The arguments are joined into the statement as SQL text. That is what lets situacao be an
    // expression over g, and why a fixed state has to come with its own quotes, as "'AC'" does.
    const std::string de = std::to_string(primeira);
    run("insert into vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,"
        " tipo_registro, data_compra, data_emissao, data_embarque, data_abate, situacao, codigo_indice,"
        " id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural, cabeca, peso_morto, usuario,"
        " km_frete)"
        " select " +
        de + " + g, 1, " + std::to_string(linha) + ", 'C', current_date + (" + std::to_string(inicio) +
        " + g % " + std::to_string(dias) + " - 5), current_date + (" + std::to_string(inicio) + " + g % " +
        std::to_string(dias) + " - 5), current_date + (" + std::to_string(inicio) + " + g % " +
        std::to_string(dias) + " - 1), current_date + (" + std::to_string(inicio) + " + g % " +
        std::to_string(dias) + "), " + situacao +
        ", 1,"
        " 80000001 + g % 200, 80000201 + g % 20, 80000001 + g % 200, 20 + g % 80, g % 2, 'COMPRADOR',"
        " 100 + g % 300 from generate_series(1, " +
        std::to_string(quantidade) + ") g");
    // Selects just the orders inserted above, so the dependent rows below take their keys and
    // values from the stored orders and leave the other lines' orders alone.
    const std::string faixa =
        " o.id_ordem_compra_gado between " + de + " + 1 and " + de + " + " + std::to_string(quantidade);
    // Item keys are twice the order's key plus 0 or 1, so two orders can't share one: order
    // 80000001 gets items 160000002 and 160000003.
    run("insert into vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
        " id_especie_gado, quantidade, peso_medio, valor_arroba, situacao)"
        " select 2 * o.id_ordem_compra_gado + k, o.id_ordem_compra_gado, 1 + k, 10 + o.cabeca / 2, 17.5 + k,"
        " 300 + o.id_ordem_compra_gado % 20, 'PO'"
        " from vorta_pec.ordem_compra_gado o cross join generate_series(0, 1) k where" +
        faixa);
    // Even order keys get an answer, stored under the order's own key; among those, the ones
    // divisible by 7 get 3 and the others 1.
    run("insert into vorta_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, "
        "id_ordem_compra_gado,"
        " id_propriedade_rural, situacao_solicitacao, situacao_monitoramento)"
        " select o.id_ordem_compra_gado, o.id_ordem_compra_gado, o.id_propriedade_rural, 2,"
        " case when o.id_ordem_compra_gado % 7 = 0 then 3 else 1 end"
        " from vorta_pec.ordem_compra_gado o where" +
        faixa + " and o.id_ordem_compra_gado % 2 = 0");
    // Two weighings for each order in RE or AC. With the default states that is a third of the
    // orders: of 5,000, 1,667 qualify and get 3,334 rows.
    run("insert into vorta_pec.pesagem_gado (id_ordem_compra_gado) select o.id_ordem_compra_gado"
        " from vorta_pec.ordem_compra_gado o cross join generate_series(1, 2) where" +
        faixa + " and o.situacao in ('RE', 'AC')");
}

// The orders of the years before, all settled: as many as the lines' own
// times the scale less one, keys from 84000001 (calendar line) and 85000001
// (search line); one lot each for the first of the search line's.
constexpr const char* Ordens = "(o.id_ordem_compra_gado between 80000001 and 82000001"
                               " or o.id_ordem_compra_gado between 84000001 and 85999999)";
// At scale 1 these are all 0 and the history inserts add no rows; at scale 10 they are 45,000
// orders, 450,000 orders and 1,800 lots. The search line's history keys must end by 85999999 to be
// counted and deleted through Ordens, which at full size holds up to scale 20 (950,000 orders).
const int OrdensHistoricoCalendario = OrdensCalendario * (bench::escala() - 1);
const int OrdensHistoricoPesquisa = OrdensPesquisa * (bench::escala() - 1);
const int LotesHistorico = Lotes * (bench::escala() - 1);

// Builds the data when the stored counts differ from the sizes asked for, and otherwise returns
// early. Registration rows are added where missing and kept between runs; orders, receipts and
// lots are deleted and created again.
void criaCadastro() {
    run("set client_min_messages to warning");
    // The extra 1 is the order with the lots. At full size and scale 1 the sum is 55,001; at scale
    // 10 it is 550,001. The history lots are counted apart because their number does not show in
    // the orders' count.
    if (valor(std::string("select count(*) from vorta_pec.ordem_compra_gado o where ") + Ordens) ==
            std::to_string(OrdensCalendario + OrdensPesquisa + 1 + OrdensHistoricoCalendario +
                           OrdensHistoricoPesquisa) &&
        valor(
            "select count(*) from vorta_pec.lote_abate where id_lote_abate between 86000001 and 86999999") ==
            std::to_string(LotesHistorico))
        return;
    // session_user stays the login's name after the SET ROLE in abreModulo, so this row still
    // matches the connection once the role has changed.
    run("insert into vorta.usuario_empresa (usuario, codigo_empresa)"
        " select upper(session_user), 1 where not exists (select 1 from vorta.usuario_empresa"
        " where usuario = upper(session_user) and codigo_empresa = 1)");
    run("insert into vorta_pec.parametros (codigo_empresa) values (1) on conflict do nothing");
    run("insert into vorta_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, codigo_empresa,"
        " unidade_compra, sequencial_especie_titulo) select 800001, 1, 'A', 1 where not exists"
        " (select 1 from vorta_pec.parametro_ordem_compra_gado where codigo_empresa = 1)");
    run("insert into vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa,"
        " tipo_processo) values (800001, 1, 'ABATE BOVINOS - CALENDARIO', 1, 'M'),"
        " (800002, 1, 'ABATE BOVINOS - PESQUISA', 1, 'M') on conflict do nothing");
    run("insert into vorta_fin.cidade (id_cidade, descricao, uf) values (800001, 'NOVA XAVANTINA', 'MT')"
        " on conflict do nothing");
    run("insert into vorta_fin.cep (cep, codigo_cidade) values ('78690999', 800001) on conflict do nothing");
    // Numbers 1 to 200 are the producers and 201 to 220 the assessors. criaOrdens picks its owners
    // with 80000001 + g % 200 and its assessors with 80000201 + g % 20, so these ranges and those
    // formulas must change together.
    run("insert into vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj)"
        " select 80000000 + g, 80000000 + g, case when g <= 200 then 'PECUARISTA ' || g || ' DA SILVA'"
        " else 'ASSESSORIA ' || g || ' LTDA' end, 'F', lpad(cast(10000000000 + g * 7919 as varchar), 11, '0')"
        " from generate_series(1, 220) g on conflict do nothing");
    run("insert into vorta_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)"
        " select 80000000 + g, case when g <= 200 then 105 else 106 end from generate_series(1, 220) g"
        " on conflict do nothing");
    run("insert into vorta_pec.pecuarista (id_pecuarista, id_entidade) select 80000000 + g, 80000000 + g"
        " from generate_series(1, 200) g on conflict do nothing");
    run("insert into vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, numero_car, "
        "cep)"
        " select 80000000 + g, 80000000 + g, 'FAZENDA ' || g, 'MT-' || g, '78690999'"
        " from generate_series(1, 200) g on conflict do nothing");
    // Two rows for each property, one per type, 400 in all, with distances from 10 to 99.
    run("insert into vorta_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, tipo,"
        " distancia) select 80000000 + g, 1, t, 10 + g % 90 from generate_series(1, 200) g,"
        " unnest(array['T', 'A']) t on conflict do nothing");
    // Orders left by an earlier run with other sizes go first.
    run("delete from vorta_pec.lote_abate_curral where id_lote_abate between 82000001 and 86999999");
    // Rows that refer to others are deleted before the ones they refer to: pens, lots, receipt
    // items, receipts, then the orders' own dependents, and the orders last.
    run("delete from vorta_pec.lote_abate where id_ordem_compra_gado = 82000001"
        " or id_lote_abate between 86000001 and 86999999");
    run("delete from vorta_pec.item_recebimento_gado where id_item_recebimento_gado between 82000001 and"
        " 86999999");
    run("delete from vorta_pec.recebimento_gado where id_ordem_compra_gado = 82000001"
        " or id_recebimento_gado between 86000001 and 86999999");
    // The alias o is required, since the Ordens condition names its column through it.
    for (const char* tabela : {"item_ordem_compra_gado", "ordem_compra_monitoramento", "pesagem_gado"})
        run(std::string("delete from vorta_pec.") + tabela + " o where " + Ordens);
    // The forecast goes too, because its insert below has no conflict clause and would otherwise
    // add the same days again.
    run("delete from vorta_pec.previsao_escala_abate where id_linha_producao = 800001");
    run(std::string("delete from vorta_pec.ordem_compra_gado o where ") + Ordens);
    // The calendar's line: 60 days around today, of which it shows 29, and
    // the forecast of every fifth day closed.
    criaOrdens(80000000, OrdensCalendario, LinhaCalendario, -30, 60);
    // Thirteen days, from -30 to 30 in steps of 5.
    run("insert into vorta_pec.previsao_escala_abate (id_linha_producao, data_abate, situacao)"
        " select 800001, current_date + d, 'F' from generate_series(-30, 30, 5) d");
    // The searched line: two years of orders.
    criaOrdens(81000000, OrdensPesquisa, LinhaPesquisa, -700, 730);
    // The order with its lots, each received from the producer into a pen.
    run("insert into vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,"
        " data_compra, data_abate, situacao, codigo_indice, id_entidade_proprietario, id_entidade_acessor,"
        " id_propriedade_rural, cabeca, peso_morto) values (82000001, 1, 800002, current_date - 3,"
        " current_date, 'RE', 1, 80000200, 80000220, 80000200, 8000, 1)");
    // The key follows the rule in criaOrdens, 2 * 82000001, which keeps it clear of the generated
    // items.
    run("insert into vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
        " id_especie_gado, quantidade, peso_medio, valor_arroba, situacao)"
        " values (164000002, 82000001, 1, 8000, 18, 310, 'PO')");
    // The same g ties the four inserts together: receipt, receipt item, lot and pen row number g
    // all carry 82000000 + g. At full size, 200 lots of 40 head add up to the order's 8,000.
    run("insert into vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
        " id_entidade_proprietario, id_propriedade_rural, data_recebimento)"
        " select 82000000 + g, 82000001, 80000200, 80000200, current_date - 1 from generate_series(1, " +
        std::to_string(Lotes) + ") g");
    run("insert into vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
        " id_especie_gado, quantidade) select 82000000 + g, 82000000 + g, 1, 40 from generate_series(1, " +
        std::to_string(Lotes) + ") g");
    run("insert into vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia,"
        " quantidade_prevista, data) select 82000000 + g, 82000001, g, g, 40, current_date"
        " from generate_series(1, " +
        std::to_string(Lotes) + ") g");
    // Pens run from C01 to C40: g = 1 goes to C02 and g = 40 to C01, so 200 lots put five in each
    // pen.
    run("insert into vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral)"
        " select 82000000 + g, 82000000 + g, 'C' || lpad(cast(g % 40 + 1 as varchar), 2, '0')"
        " from generate_series(1, " +
        std::to_string(Lotes) + ") g");
    // The years before: ten years back, ending before the calendar's 60 days.
    criaOrdens(84000000, OrdensHistoricoCalendario, LinhaCalendario, -3680, 3600, "'AC'");
    // Slaughter days here run from -4350 to -751, before the search line's own orders begin at
    // -700. The state AC keeps these orders out of the PE, FE and RE that the search is checked
    // against, and gives each of them its two weighings.
    criaOrdens(85000000, OrdensHistoricoPesquisa, LinhaPesquisa, -4350, 3600, "'AC'");
    // Lot g of the history belongs to order 85000000 + g, so there must be at least as many
    // history orders on the search line as lots: each step of the scale adds 50,000 orders and 200
    // lots, or 500 and 10 in a smoke run.
    const std::string historico = " from generate_series(1, " + std::to_string(LotesHistorico) + ") g";
    // The producer formula is the one criaOrdens used for order 85000000 + g, so receipt and order
    // name the same producer.
    run("insert into vorta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
        " id_entidade_proprietario, id_propriedade_rural, data_recebimento)"
        " select 86000000 + g, 85000000 + g, 80000001 + g % 200, 80000001 + g % 200,"
        " current_date - 800 - g % 3000" +
        historico);
    run("insert into vorta_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
        " id_especie_gado, quantidade) select 86000000 + g, 86000000 + g, 1, 40" +
        historico);
    run("insert into vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia,"
        " quantidade_prevista, data) select 86000000 + g, 85000000 + g, 1, 1, 40,"
        " current_date - 800 - g % 3000" +
        historico);
    run("insert into vorta_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, curral)"
        " select 86000000 + g, 86000000 + g, 'C' || lpad(cast(g % 40 + 1 as varchar), 2, '0')" +
        historico);
    // Refreshes the planner's statistics after the bulk load; without it the server could plan
    // both sides of the comparison from the sizes the tables had before.
    run("analyze");
}

// Owns the form for the whole run. main releases it before the module is finalized.
std::unique_ptr<TF_OrdemCompra> calendario;
// The statements as each screen last sent them.
std::optional<bench::Instrucao> calendarioSql, pesquisaSql, totaisSql, lotesSql;

// Puts the form on the given line and on today's date. Both screens share this form, so whichever
// benchmark runs next has to choose its line again.
void escolheLinha(std::int64_t linha) {
    if (!calendario->Q_Empresa->locate(QStringLiteral("id_linha_producao"), {linha}))
        throw std::runtime_error("line " + std::to_string(linha) + " is not offered");
    calendario->cxDatePeriodo->setDate(QDate::currentDate());
}

// repaint() paints before it returns, while update() would only queue the work and leave it
// outside the timed stretch.
void pintaCalendario() {
    calendario->DBPlanner2->viewport()->repaint();
}

// The calendar's search button on the calendar line, and the planner painted.
void abreCalendario() {
    // click() calls the connected handler directly, so the search runs inside this call.
    calendario->B_Localiza->click();
    pintaCalendario();
}

// The search dialog's search for one producer's orders in the default states.
void pesquisa() {
    // Uses the producer that preparaTelas left in the dialog's field, so it can only be called
    // after that.
    F_OrdemCompraPesquisa->SpeedButton1Click();
    pintaCalendario();
}

// The lots tab's query (its statement, a query of the layer), opened on the
// order as the tab opens it; the tab itself wants a whole order on screen.
std::unique_ptr<db::Query> consultaLotes;

// Closes the previous result and binds the order before opening, so each call starts again from a
// closed query.
void abreLotes() {
    db::Query& lotes = *consultaLotes;
    lotes.close();
    lotes.param(u"ID_ORDEM_COMPRA").setInteger(OrdemLotes);
    lotes.open();
}

// Choosing the line happens with the clock stopped, leaving search and paint in the figure. It is
// repeated in each iteration because, with repetitions interleaved, the producer search may have
// just moved the form to the other line.
void BM_Calendario(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        escolheLinha(LinhaCalendario);
        state.ResumeTiming();
        abreCalendario();
    }
    state.counters["rows"] = calendario->MainTable->recordCount();
}

// Sends the captured statement with its text and reads every value, with no painting. The
// statement exists only once preparaTelas has run, which main does before starting the benchmarks.
void BM_CalendarioLibpq(benchmark::State& state) {
    int linhas = 0;
    for (auto _ : state)
        linhas = calendarioSql->busca(conn());
    state.counters["rows"] = linhas;
}

void BM_Pesquisa(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        escolheLinha(LinhaPesquisa);
        state.ResumeTiming();
        pesquisa();
    }
    state.counters["rows"] = calendario->MainTable->recordCount();
}

// Runs both statements of one search, orders and totals, to match what the dialog's search sends.
// The row counter comes from the orders alone.
void BM_PesquisaLibpq(benchmark::State& state) {
    int linhas = 0;
    for (auto _ : state) {
        linhas = pesquisaSql->busca(conn());
        totaisSql->busca(conn());
    }
    state.counters["rows"] = linhas;
}

// Nothing is paused here, so closing the previous result is part of the time.
void BM_Lotes(benchmark::State& state) {
    for (auto _ : state)
        abreLotes();
    state.counters["rows"] = consultaLotes->recordCount();
}

void BM_LotesLibpq(benchmark::State& state) {
    int linhas = 0;
    for (auto _ : state)
        linhas = lotesSql->busca(conn());
    state.counters["rows"] = linhas;
}

// Stops the program when a list doesn't show the expected rows, so no figure is printed for a
// screen that opened on the wrong data. The exception ends in main, with a message such as "the
// lots tab shows 0 rows, not 200".
void confere(const char* lista, int linhas, int esperadas) {
    if (linhas != esperadas)
        throw std::runtime_error(std::string(lista) + " shows " + std::to_string(linhas) + " rows, not " +
                                 std::to_string(esperadas));
}

// Opens each list once as the user meets it, checks what it shows and keeps
// its statements for the libpq side.
void preparaTelas() {
    calendario = std::make_unique<TF_OrdemCompra>(runtime::Application());
    F_OrdemCompra = calendario.get();
    calendario->show();
    // Handles the events that show() queued, so the form's first layout and paint are done before
    // anything is timed.
    QApplication::processEvents();

    escolheLinha(LinhaCalendario);
    abreCalendario();
    // The expected number is asked of the server over the same 29 days, in every state. At full
    // size, on the day the data is created, it is 2,412: 83 orders on 24 of the days and 84 on the
    // other five.
    confere(
        "the calendar", calendario->MainTable->recordCount(),
        std::stoi(valor("select count(*) from vorta_pec.ordem_compra_gado where id_linha_producao = 800001"
                        " and data_abate between current_date - 14 and current_date + 14")));
    // Has to be taken before the producer search below, which fills the same MainTable with its
    // own statement and values.
    calendarioSql.emplace(*calendario->MainTable);

    F_OrdemCompraPesquisa->show();
    QApplication::processEvents();
    F_OrdemCompraPesquisa->NumEdit5->setValue(ProdutorPesquisado);
    // Calls the field's exit handler by hand, since setting the value from code doesn't move the
    // focus out of it.
    F_OrdemCompraPesquisa->NumEdit5Exit();
    escolheLinha(LinhaPesquisa);
    pesquisa();
    // Producer 80000007 owns the orders with g % 200 = 6, which are 250 of 50,000. Their states go
    // round PE, RE and AC, so the three states asked for leave 167 rows, or 2 in a smoke run.
    confere(
        "the search", calendario->MainTable->recordCount(),
        std::stoi(valor("select count(*) from vorta_pec.ordem_compra_gado where id_linha_producao = 800002"
                        " and id_entidade_proprietario = " +
                        std::to_string(ProdutorPesquisado) + " and situacao in ('PE', 'FE', 'RE')")));
    pesquisaSql.emplace(*calendario->MainTable);
    totaisSql.emplace(*calendario->Q_TotalOrdemCompra);

    {
        // The detail form lives just long enough for its lots query's database name and text to be
        // copied; consultaLotes is a query of its own and outlasts it. The form needs the
        // calendar's Regras, so the calendar must already exist.
        TF_OrdemCompraDetalhe detalhe(runtime::Application(), *calendario->Regras);
        consultaLotes = std::make_unique<db::Query>();
        consultaLotes->setDatabaseName(detalhe.lotes().Q_LoteAbate->databaseName());
        consultaLotes->sql().setText(detalhe.lotes().Q_LoteAbate->sql().text());
    }
    // Opened once before the capture, so that the copied values include the order's number. All
    // the lots created for that order must show, hence the check against Lotes itself.
    abreLotes();
    confere("the lots tab", consultaLotes->recordCount(), Lotes);
    lotesSql.emplace(*consultaLotes);
}

} // namespace

// Registered before main, run later by RunSpecifiedBenchmarks. The function names are the keys
// under which main looks the medians up, so renaming one means changing its text there. Nine
// repetitions make the median the fifth time in order; a smoke run makes two.
BENCHMARK(BM_Calendario)->Apply(bench::abertura)->Repetitions(bench::repeticoes(9));
BENCHMARK(BM_CalendarioLibpq)->Apply(bench::abertura)->Repetitions(bench::repeticoes(9));
BENCHMARK(BM_Pesquisa)->Apply(bench::abertura)->Repetitions(bench::repeticoes(9));
BENCHMARK(BM_PesquisaLibpq)->Apply(bench::abertura)->Repetitions(bench::repeticoes(9));
// Each repetition's time is the mean of five opens, and the median is taken over those means. The
// libpq side below uses the same counts, so that the ratio compares like with like.
BENCHMARK(BM_Lotes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(bench::repeticoes(9));
BENCHMARK(BM_LotesLibpq)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(bench::repeticoes(9));

// The steps depend on each other: data first, then the module's session, then the screens that
// capture the statements, and only then the benchmarks that use them.
int main(int argc, char** argv) {
    // Qt picks its platform plugin in the QApplication constructor, so this has to come first. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Comes after QApplication, which takes the arguments it knows out of argc and argv and leaves
    // the rest for the benchmark library.
    initializeInterleaved(argc, argv);
    try {
        // Runs before abreModulo changes the role, so the tables are filled with the login's own
        // rights.
        criaCadastro();
        bench::abreModulo();
        preparaTelas();
        MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        // Prints nothing when either median is missing, as when a filter on the command line left
        // one of the pair out.
        const auto figuras = [&](const char* tela, const char* libpq, const char* nome, const char* razao,
                                 const char* mede, const char* medeRazao) {
            const auto a = reporter.medians.find(tela);
            const auto b = reporter.medians.find(libpq);
            if (a == reporter.medians.end() || b == reporter.medians.end())
                return;
            bench::figura(nome, a->second, 1, mede);
            // Both medians are in milliseconds, so the ratio has no unit: 3.0 on the screen over
            // 2.0 by libpq prints 1.50.
            bench::figura(razao, a->second / b->second, 2, medeRazao);
        };
        figuras("BM_Calendario", "BM_CalendarioLibpq", "calendar_open_ms", "calendar_open_ratio",
                "milliseconds to search and paint the order calendar's 29 days of a line with 5,000 orders "
                "(median)",
                "the calendar's search over its statement and values fetched by plain libpq");
        // The libpq side has no painting, so the calendar's repaint counts in this ratio as part
        // of what the screen adds.
        figuras("BM_Pesquisa", "BM_PesquisaLibpq", "order_search_ms", "order_search_ratio",
                "milliseconds for the order search of a producer's orders among 50,000, with its totals "
                "and the calendar painted (median)",
                "the order search over its two statements and values fetched by plain libpq");
        figuras("BM_Lotes", "BM_LotesLibpq", "order_lots_open_ms", "order_lots_open_ratio",
                "milliseconds to open the lots of an order with 200 slaughter lots (median)",
                "the lots' open over their statement and values fetched by plain libpq");
        // The query and the form go while the module and QApplication still exist. Left to the
        // namespace-scope pointers, they would be destroyed only after main had returned.
        consultaLotes.reset();
        calendario.reset();
        runtime::finalizeModule();
    } catch (const std::exception& e) {
        // The message goes to standard error, keeping standard output to the figures, and the exit
        // code 1 tells a calling script that the run failed.
        std::fprintf(stderr, "vorta-ordem-bench: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
