// Time to write the default packing list of a 2,000-head slaughter lot as the
// settlement e-mail's text file, and the same statements run and fully read
// through plain libpq: what the layer and the drawing add to the database's
// own time. With VORTA_BENCH_SCALE=n the weighings table holds n - 1 other
// lots of the same size besides it. Connects with the PG* environment to a
// database built from erpdb/.

#include "framework/Startup.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/textprint/TextPrinter.h"
#include "runtime/Modulo.h"
#include "slaughter/DadosRomaneio.h"
#include "slaughter/RomaneioPadrao.h"

#include "Conexao.h"
#include "MedianReporter.h"
#include "Modulo.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Carcasses in each lot. comandos() derives the last carcass key from it, so both benchmarks cover
// the same rows.
const int Cabecas = bench::tamanho(2000);
// The measured lot. criaLote() also writes this key as a literal in its SQL, and the other lots
// take the keys after it, so a change here has to be made there too.
constexpr std::int64_t Lote = 900001;

using bench::conn;
using bench::run;

// The carcasses of `lote` (keys from `primeira` on): two species (Boi Gordo
// in halves, Bezerro whole), three classes, three typifications (every tenth
// carcass with its own side B), three qualities.
void pesaCarcacas(std::int64_t lote, std::int64_t primeira) {
    // Each head comes from g. For g = 1 and primeira = 9000001: key 9000001, sides 1 and 2 of 111
    // and 110, class 900002, quality 25. For g = 8: species 7, one piece numbered 15 of 78, no
    // second piece, class 900004. The test on g % 8 stands first in each case it shares with
    // others, so a calf never gets a cattle class. The class cycles with g and does not follow the
    // weight.
    run("insert into vorta_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1,"
        " peso1, carcaca2, peso2, id_classificacao_pesagem, id_qualidade_carcaca, id_qualidade_carcaca_b,"
        " id_tipificacao_gado, id_tipificacao_gado_b)"
        " select " +
        std::to_string(primeira - 1) + " + g, " + std::to_string(lote) +
        ", case when g % 8 = 0 then 7 else 1 end, 2 * g - 1,"
        "        case when g % 8 = 0 then 70 + g % 15 else 110 + g % 35 end,"
        "        case when g % 8 = 0 then null else 2 * g end,"
        "        case when g % 8 = 0 then 0 else 109 + g % 33 end,"
        "        case when g % 8 = 0 then 900004 when g % 3 = 0 then 900001 when g % 3 = 1 then 900002"
        "             else 900003 end,"
        "        24 + g % 3, case when g % 10 = 0 then 25 end,"
        "        case when g % 8 = 0 then 900003 when g % 4 = 0 then 900002 else 900001 end,"
        "        case when g % 10 = 0 then 900002 end"
        "   from generate_series(1, " +
        std::to_string(Cabecas) + ") g");
}

// The lot of the list and 40 sanitary-slaughter animals; at a scale above 1
// the lots of other orders, slaughtered on the days before.
void criaLote() {
    run("set client_min_messages to warning");
    // An earlier run's lots go first, so that the program runs again on the
    // same database.
    run("delete from vorta_pec.abate_sanitario where id_lote_abate = 900001");
    // Rows go before the rows whose keys they hold: carcasses, then lots, then orders, and the
    // classes and typifications last. The range runs to 909999, beyond the lot measured, so that a
    // run at a smaller scale also clears the lots a larger one left.
    run("delete from vorta_pec.carcaca_pesagem where id_lote_abate between 900001 and 909999");
    run("delete from vorta_pec.lote_abate where id_lote_abate between 900001 and 909999");
    run("delete from vorta_pec.ordem_compra_gado where id_ordem_compra_gado between 900001 and 909999");
    run("delete from vorta_pec.classificacao_pesagem where id_classificacao_pesagem between 900001 and "
        "900004");
    run("delete from vorta_pec.tipificacao_gado where id_tipificacao_gado between 900001 and 900003");
    run("insert into vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate)"
        " values (900001, 1, timestamp '2026-12-10 00:00:00')");
    // The 2040 expected animals are the 2,000 weighed at full size and the 40 of the sanitary
    // slaughter inserted below.
    run("insert into vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia,"
        " quantidade_prevista, observacoes, data_inicio) values (900001, 900001, 1, 1, 2040, 'Lote de teste',"
        " timestamp '2026-12-10 07:00:00')");
    // The three cattle ranges meet without overlapping at three decimals: 240 belongs to the
    // first, 240.001 to the second. The calves' class belongs to species 7, the one pesaCarcacas
    // gives them.
    run("insert into vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial,"
        " peso_final, codigo_empresa, id_especie_gado) values (900001, 'ATE 240', 0, 240, 1, 1),"
        " (900002, '240 A 280', 240.001, 280, 1, 1), (900003, 'ACIMA 280', 280.001, 999, 1, 1),"
        " (900004, 'VITELO', 0, 999, 1, 7)");
    run("insert into vorta_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao) values"
        " (900001, 'BC', 'BOI CASTRADO'), (900002, 'BI', 'BOI INTEIRO'), (900003, 'VT', 'VITELA')");
    // The first key is repeated in comandos(), where it starts the range of carcasses; the two
    // must stay equal.
    pesaCarcacas(Lote, 9000001);
    // At scale 1 the body never runs. At scale 3 it adds lots 900002 and 900003, dated 2026-12-09
    // and 2026-12-08, each under an order with the lot's own key.
    for (int outro = 1; outro < bench::escala(); ++outro) {
        const std::string id = std::to_string(Lote + outro);
        // An SQL expression, not a value: it is pasted into both inserts, and the lot's adds seven
        // hours to it.
        const std::string dia =
            "timestamp '2026-12-10 00:00:00' - interval '" + std::to_string(outro) + " days'";
        run("insert into vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate)"
            " values (" +
            id + ", 1, " + dia + ")");
        run("insert into vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia,"
            " quantidade_prevista, data_inicio) values (" +
            id + ", " + id + ", 1, 1, 2040, " + dia + " + interval '7 hours')");
        // Each lot gets its own block of 100,000 keys, the second starting at 9100001, so the
        // blocks stay apart while a lot has no more heads than that. The multiplication is done in
        // 64 bits.
        pesaCarcacas(Lote + outro, 9000001 + std::int64_t{outro} * 100000);
    }
    run("insert into vorta_pec.abate_sanitario (id_lote_abate, id_especie_gado, id_tipificacao_gado,"
        " id_qualidade_carcaca, peso_medio) select 900001, 1, 900002, 26, 200 + g from generate_series(1, "
        "40) g");
    // Refreshes the planner's statistics after the bulk inserts, so that plans rest on the new row
    // counts and not on whether autovacuum has come by yet.
    run("analyze");
}

void BM_RomaneioArquivo(benchmark::State& state) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("ROMANEIO.txt"));
    textprint::TextPrinter impressora;
    int paginas = 0;
    for (auto _ : state) {
        // The whole call is timed. The printer is built once and reused, and each iteration is
        // given the same path in the temporary directory.
        slaughter::GeraArquivoRomaneioPadrao(impressora, false, arquivo, db::Value(std::int64_t{1}), Lote);
        paginas = impressora.pageCount();
    }
    state.counters["pages"] = paginas;
}

// One statement as the layer sends it: its text with "$n" parameters and the
// values in that order.
struct Comando {
    std::string sql;
    std::vector<std::string> valores;
};

// Turns a query's named parameters into the positional list libpq takes: parsed.names gives the
// order, and each name is looked up in valores without regard to case. Extra pairs are ignored, so
// one list serves several queries; a name given twice takes its last value, and one not found goes
// out as an empty string.
Comando comando(const db::Query& q, const std::vector<std::pair<QString, std::string>>& valores) {
    const db::ParsedSql parsed = db::parseSql(q.sql().text());
    Comando c{parsed.text.toStdString(), {}};
    for (const QString& nome : parsed.names) {
        std::string valor;
        for (const auto& [n, v] : valores)
            if (n.compare(nome, Qt::CaseInsensitive) == 0)
                valor = v;
        c.valores.push_back(valor);
    }
    return c;
}

// The statements one text file sends, in order, with their values.
std::vector<Comando> comandos() {
    // Used only for the SQL text of its queries, none of which is opened here. The commands hold
    // their own strings, so they outlive it.
    slaughter::DadosRomaneio d(nullptr, {}, slaughter::Contagem::Carcaca);
    const std::string lote = std::to_string(Lote);
    const std::string primeira = "9000001";
    // The last key inclusive, as BETWEEN needs: 9000000 + 2000 = 9002000 for 2,000 heads.
    const std::string ultima = std::to_string(9000000 + Cabecas);
    const std::vector<std::pair<QString, std::string>> faixa = {{QStringLiteral("ID_LOTE_ABATE"), lote},
                                                                {QStringLiteral("LOTE_ABATE"), lote},
                                                                {QStringLiteral("PRIMEIRA_CABECA"), primeira},
                                                                {QStringLiteral("ULTIMA_CABECA"), ultima}};
    // Works on a copy of the common values, so the species of one call does not leak into the
    // next.
    auto especie = [&](const std::string& id) {
        auto v = faixa;
        v.emplace_back(QStringLiteral("ID_ESPECIE_GADO"), id);
        return v;
    };
    const Comando config{"SELECT LAYOUT_ROMANEIO_ORDEM_COMPRA FROM VORTA.CONFIG_VORTA", {}};
    const Comando subLayout{"SELECT layout_pesagem_carcaca FROM VORTA.CONFIG_VORTA", {}};
    // Eighteen statements in all: these four, three typification lookups, the species totals, four
    // for each of the two species, the species count and a last totals run.
    std::vector<Comando> lista{
        config,
        comando(*d.Q_PesagemCarcaca, faixa),
        comando(*d.Q_Principal, faixa),
        subLayout,
    };
    for (const char* sigla : {"900001", "900002", "900003"})
        lista.push_back({"/*PRG# 3362*/\nSELECT sigla, descricao FROM vorta_pec.tipificacao_gado"
                         " WHERE id_tipificacao_gado = $1",
                         {sigla}});
    lista.push_back(comando(*d.Q_TotalEspecie, faixa));
    // The two species pesaCarcacas writes. Another species there would need its own round here, or
    // the comparison would cover less than the file does.
    for (const char* id : {"1", "7"}) {
        lista.push_back(comando(*d.Q_Totalizacao, especie(id)));
        lista.push_back(comando(*d.Q_CalcTotalClassif, especie(id)));
        lista.push_back(comando(*d.Q_TotalTipificacao, especie(id)));
        lista.push_back(comando(*d.Q_TotalQualidade, especie(id)));
    }
    lista.push_back(
        {"/*PRG# 3362*/\nSELECT count(DISTINCT id_especie_gado) qtde FROM vorta_pec.carcaca_pesagem"
         " WHERE id_lote_abate = $1 AND id_carcaca_pesagem BETWEEN $2 AND $3",
         {lote, primeira, ultima}});
    lista.push_back(comando(*d.Q_Totalizacao, especie("0")));
    return lista;
}

void BM_RomaneioLibpq(benchmark::State& state) {
    // Built before the loop, so parsing the statements is not timed.
    const std::vector<Comando> lista = comandos();
    for (auto _ : state) {
        for (const Comando& c : lista) {
            // Holds bare pointers into the strings of c, which stay alive and unchanged until the
            // call returns.
            std::vector<const char*> valores;
            for (const std::string& v : c.valores)
                valores.push_back(v.c_str());
            // Without parameter types the server infers them, and values travel as text both ways.
            // The statement goes with its text, so each run includes its parsing and planning.
            PGresult* r = PQexecParams(conn(), c.sql.c_str(), static_cast<int>(valores.size()), nullptr,
                                       valores.data(), nullptr, nullptr, 0);
            if (PQresultStatus(r) != PGRES_TUPLES_OK) {
                // The message belongs to the result, so it is copied before PQclear frees it.
                const std::string erro = PQresultErrorMessage(r);
                PQclear(r);
                throw std::runtime_error(c.sql + ": " + erro);
            }
            // Fully read, as the layer reads every value.
            std::size_t bytes = 0;
            // A null adds nothing: PQgetvalue gives an empty string for it and PQgetlength 0.
            for (int row = 0; row < PQntuples(r); ++row)
                for (int col = 0; col < PQnfields(r); ++col)
                    bytes += std::string(PQgetvalue(r, row, col),
                                         static_cast<std::size_t>(PQgetlength(r, row, col)))
                                 .size();
            // Without this the compiler could drop the sum, and the reading with it, as nothing
            // else uses it.
            benchmark::DoNotOptimize(bytes);
            PQclear(r);
        }
    }
}

} // namespace

// Wall time, because the server works in another process and this one's CPU time would leave that
// out. The libpq benchmark uses the same clock and unit, which the ratio between them depends on.
BENCHMARK(BM_RomaneioArquivo)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(bench::repeticoes(10));
BENCHMARK(BM_RomaneioLibpq)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::repeticoes(10));

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        criaLote();
        // The benchmarks have to run between this call and finalizeModule().
        bench::abreModulo();
        MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const auto arquivo = reporter.medians.find("BM_RomaneioArquivo");
        const auto libpq = reporter.medians.find("BM_RomaneioLibpq");
        // Both medians are needed for the ratio. If a filter leaves out either benchmark, neither
        // figure is written.
        if (arquivo != reporter.medians.end() && libpq != reporter.medians.end()) {
            bench::figura(
                "packing_list_2000_ms", arquivo->second, 1,
                "milliseconds to write the packing list of a lot of 2,000 heads to its file (median)");
            // With 30 ms for the file and 20 ms for the statements this gives 1.50: half as much
            // again as the database's own time.
            bench::figura("packing_list_ratio", arquivo->second / libpq->second, 2,
                          "the packing list's time over its statements' rows fetched by plain libpq");
        }
        runtime::finalizeModule();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorta-romaneio-bench: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
