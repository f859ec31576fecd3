// Cost of the data-access layer against plain libpq, and the round trips a
// statement takes inside a transaction. Connects with the PG* environment.

#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/RoundTrips.h"
#include "platform/db/UpdateParts.h"
#include "platform/db/UpdateSql.h"

#include "MedianReporter.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Times the same work done through the data layer and by plain libpq, and reports the first as a
// ratio of the second. There are two pairs, a large fetch and an apply of cached changes, plus
// counts of server round trips. Both sides use the one connection from conn(), which main attaches
// to database() after creating the tables, so they share its session and its temporary table.
// Benchmarks that change data roll back, leaving the rows as they were for the next round.
const int Rows = bench::tamanho(100000);
constexpr int TracedStatements = 200;
constexpr int ApplyRows = 100;
// Run unchanged by the query and by both libpq variants, so the server does the same work for
// each. Its column names are looked up in rawFetch and in BM_QueryFetch.
const char* const FetchSql = "select id, amount, name, created, weight from bench_fetch order by id";

struct ConnCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct ResultCloser {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Connection = std::unique_ptr<PGconn, ConnCloser>;
using Result = std::unique_ptr<PGresult, ResultCloser>;

// Opened on first use. If it fails, the local owner closes the handle and the exception leaves the
// static unset, so a later call would try again.
PGconn* conn() {
    static Connection c = [] {
        Connection opened(PQconnectdb(""));
        if (PQstatus(opened.get()) != CONNECTION_OK)
            throw std::runtime_error(std::string("cannot connect: ") + PQerrorMessage(opened.get()));
        return opened;
    }();
    return c.get();
}

// First built after createTable has used conn(). Statics are destroyed in reverse order, so this
// object goes before the connection it is attached to.
db::Database& database() {
    static db::Database d;
    return d;
}

// Returns the first value of the first row, or an empty text for a command or a result without
// rows. The result is freed on every path, the throwing one included.
std::string run(const std::string& statement) {
    Result r(PQexec(conn(), statement.c_str()));
    const ExecStatusType s = PQresultStatus(r.get());
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        throw std::runtime_error(statement + ": " + PQresultErrorMessage(r.get()));
    return s == PGRES_TUPLES_OK && PQntuples(r.get()) > 0 ? PQgetvalue(r.get(), 0, 0) : "";
}

void createTable() {
    run("set client_min_messages to warning");
    run("create table if not exists bench_fetch (id bigint primary key, amount numeric(15,2) not null, "
        "name varchar(60) not null, created timestamp(0) not null, weight float8 not null)");
    // The filled table is kept between runs. A different Rows makes the counts differ and has it
    // filled again.
    if (run("select count(*) from bench_fetch") == std::to_string(Rows))
        return;
    run("truncate bench_fetch");
    // Deterministic values of everyday shapes: cents, names of varied length,
    // times spread over years, fractional weights.
    const std::string insert =
        "insert into bench_fetch "
        "select g, (g * 7919 % 10000000) / 100.0, 'Customer ' || g || repeat('x', g % 23), "
        "       timestamp '2020-01-01' + g * interval '1 hour 17 minutes 13 seconds', "
        "       (g::bigint * 104729 % 1000003) / 7.0 "
        "from generate_series(1, " +
        std::to_string(Rows) + ") g";
    // The amounts stay below 100,000: row 2000 gives 15,838,000 % 10,000,000 = 5,838,000, or
    // 58,380.00. The weight casts g to bigint because 100,000 * 104,729 would overflow a 32-bit
    // integer.
    run(insert);
    // Refreshes the planner's statistics after the bulk insert, so that the timed statements are
    // planned on the table's real size.
    run("analyze bench_fetch");
}

// --- (a) the layer --------------------------------------------------------

void BM_QueryFetch(benchmark::State& state) {
    db::Query q(database());
    q.sql().setText(QString::fromLatin1(FetchSql));
    for (auto _ : state) {
        // Opening and closing are inside the timed loop, so the figure includes running the
        // statement and receiving its rows, as the libpq variants do.
        q.open();
        for (; !q.eof(); q.next()) {
            // DoNotOptimize keeps the compiler from dropping a conversion whose value goes unused.
            // Each column is read in its own type, and the libpq variants convert the same five.
            benchmark::DoNotOptimize(q.field(u"id").asInteger());
            benchmark::DoNotOptimize(q.field(u"amount").asDecimal());
            benchmark::DoNotOptimize(q.field(u"name").asText());
            benchmark::DoNotOptimize(q.field(u"created").asDateTime());
            benchmark::DoNotOptimize(q.field(u"weight").asFloat());
        }
        q.close();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

// --- (b) plain libpq, the same conversions by hand -------------------------

int digits(const char* p, int n) {
    // Expects n characters that are decimal digits; nothing is checked. "2024" builds up as 2, 20,
    // 202, 2024.
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

// "YYYY-MM-DD HH:MM:SS[.fff]" as timestamp(0) prints it.
QDateTime parseTimestamp(const char* p, int length) {
    // Fields are taken by position, which requires the ISO date style: the year at 0, month at 5,
    // day at 8, and the time from 11 on.
    const QDate date(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    int ms = 0;
    // A fraction needs a point at position 19 and something after it. Missing digits count as
    // zero, so ".5" becomes 5, 50, 500 milliseconds, and digits past the third are ignored.
    if (length > 20 && p[19] == '.')
        for (int i = 0; i < 3; ++i)
            ms = ms * 10 + (20 + i < length ? p[20 + i] - '0' : 0);
    const QTime time(digits(p + 11, 2), digits(p + 14, 2), digits(p + 17, 2), ms);
    return QDateTime(date, time, Qt::UTC);
}

// Column positions looked up by name once per result, so the row loop does not search for names.
struct FetchColumns {
    int id, amount, name, created, weight;
};

// Runs the fetch statement by plain libpq, its rows in the format asked for,
// and has every row read.
template <typename ReadRow> void rawFetch(benchmark::State& state, int format, const ReadRow& read) {
    // The reader is a template parameter, so its call can be inlined and adds little to the
    // per-row time being measured.
    for (auto _ : state) {
        // PQexecParams is used although there are no parameters, because PQexec cannot ask for
        // binary rows. Format 0 returns text and 1 binary, and the reader passed in must match it.
        Result r(PQexecParams(conn(), FetchSql, 0, nullptr, nullptr, nullptr, nullptr, format));
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
            state.SkipWithError(PQresultErrorMessage(r.get()));
            // SkipWithError does not leave the loop body by itself; the break keeps a failed
            // result from being read.
            break;
        }
        PGresult* res = r.get();
        const FetchColumns c{PQfnumber(res, "id"), PQfnumber(res, "amount"), PQfnumber(res, "name"),
                             PQfnumber(res, "created"), PQfnumber(res, "weight")};
        const int n = PQntuples(res);
        for (int row = 0; row < n; ++row)
            read(res, row, c);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_RawFetch(benchmark::State& state) {
    rawFetch(state, 0, [](PGresult* res, int row, const FetchColumns& c) {
        // Null checks as code reading nullable columns must do.
        if (!PQgetisnull(res, row, c.id)) {
            const char* v = PQgetvalue(res, row, c.id);
            std::int64_t i = 0;
            // Parses between two pointers, without making a string first.
            std::from_chars(v, v + PQgetlength(res, row, c.id), i);
            benchmark::DoNotOptimize(i);
        }
        if (!PQgetisnull(res, row, c.amount))
            benchmark::DoNotOptimize(db::Decimal::parse(
                PQgetvalue(res, row, c.amount), static_cast<std::size_t>(PQgetlength(res, row, c.amount))));
        if (!PQgetisnull(res, row, c.name))
            benchmark::DoNotOptimize(
                QString::fromUtf8(PQgetvalue(res, row, c.name), PQgetlength(res, row, c.name)));
        if (!PQgetisnull(res, row, c.created))
            benchmark::DoNotOptimize(
                parseTimestamp(PQgetvalue(res, row, c.created), PQgetlength(res, row, c.created)));
        if (!PQgetisnull(res, row, c.weight))
            benchmark::DoNotOptimize(std::strtod(PQgetvalue(res, row, c.weight), nullptr));
    });
}

// --- (b') plain libpq asking for binary rows, decoded by hand ---------------

template <typename T> T big(const char* p) {
    // PostgreSQL sends binary numbers with the highest byte first, and the swap turns them round
    // for a little-endian host. memcpy is used because p need not be aligned for T. T must be 8 or
    // 2 bytes wide, as other sizes would take the 16-bit branch: the bytes 01 02 give 258.
    T v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (sizeof(T) == 8)
        return static_cast<T>(__builtin_bswap64(static_cast<std::uint64_t>(v)));
    else
        return static_cast<T>(__builtin_bswap16(static_cast<std::uint16_t>(v)));
}

// numeric(15,2): base-10,000 groups after count, weight, sign and scale.
db::Decimal numericAmount(const char* p) {
    // The weight is the power of 10,000 of the first group, so it can be negative. 12345.67
    // arrives as the groups 1, 2345, 6700 with count 3, weight 1 and scale 2.
    const int count = big<std::uint16_t>(p), weight = big<std::int16_t>(p + 2),
              scale = big<std::uint16_t>(p + 6);
    // The decimals rounded up to whole groups of four: a scale of 2 needs one group.
    const int fractionGroups = (scale + 3) / 4;
    db::Decimal::Int v = 0;
    // Walks from the highest group down to the last decimal one. Starting at 0 or above covers
    // values below one, whose weight is negative.
    for (int w = std::max(weight, 0); w >= -fractionGroups; --w) {
        const int i = weight - w;
        // Groups the server left out count as zero. 50,000.00 arrives as the single group 5 with
        // weight 1, and the two missing groups still multiply it up to 500,000,000.
        v = v * 10000 + (i >= 0 && i < count ? big<std::uint16_t>(p + 8 + 2 * i) : 0);
    }
    // Drops the digits that fill the last group beyond the scale. For 12345.67 the loop above
    // gives 123,456,700, and two cuts leave 1,234,567, which with scale 2 is the amount.
    for (int cut = 4 * fractionGroups - scale; cut > 0; --cut)
        v /= 10;
    // 0x4000 in the sign field marks a negative number.
    return db::Decimal::fromUnscaled(big<std::uint16_t>(p + 4) == 0x4000 ? -v : v, scale);
}

void BM_RawFetchBinary(benchmark::State& state) {
    rawFetch(state, 1, [](PGresult* res, int row, const FetchColumns& c) {
        // The microseconds in a day; a binary timestamp counts microseconds from the server's
        // epoch.
        constexpr std::int64_t Day = 86400000000;
        constexpr qint64 ServerEpoch = 2451545; // 2000-01-01
        if (!PQgetisnull(res, row, c.id))
            benchmark::DoNotOptimize(big<std::int64_t>(PQgetvalue(res, row, c.id)));
        if (!PQgetisnull(res, row, c.amount))
            benchmark::DoNotOptimize(numericAmount(PQgetvalue(res, row, c.amount)));
        if (!PQgetisnull(res, row, c.name))
            benchmark::DoNotOptimize(
                QString::fromUtf8(PQgetvalue(res, row, c.name), PQgetlength(res, row, c.name)));
        if (!PQgetisnull(res, row, c.created)) {
            const std::int64_t t = big<std::int64_t>(PQgetvalue(res, row, c.created));
            // Rounds down for times before the epoch too, where plain division would round towards
            // zero. For t = -1 it gives day -1, leaving Day - 1 microseconds, the last instant of
            // the day before.
            const std::int64_t days = t >= 0 ? t / Day : (t - Day + 1) / Day;
            benchmark::DoNotOptimize(QDateTime(
                QDate::fromJulianDay(ServerEpoch + days),
                QTime::fromMSecsSinceStartOfDay(static_cast<int>((t - days * Day) / 1000)), Qt::UTC));
        }
        if (!PQgetisnull(res, row, c.weight)) {
            // The double travels as its eight bytes, highest first. They are swapped as an integer
            // and then copied over, since the bits, not the numeric value, must be kept.
            const std::uint64_t bits = big<std::uint64_t>(PQgetvalue(res, row, c.weight));
            double w = 0;
            std::memcpy(&w, &bits, sizeof w);
            benchmark::DoNotOptimize(w);
        }
    });
}

// --- (c) statements inside a transaction -----------------------------------

void prepareUpdates() {
    // A temporary table is visible to its own session alone, so this works because database() is
    // attached to the same connection.
    run("create temp table if not exists bench_counter as select 1 as id, 0 as hits");
}

void runUpdates(db::Query& q, int count) {
    for (int i = 0; i < count; ++i) {
        // The parameter is set before each execution, so the cost of binding it is part of what is
        // measured.
        q.param(u"id").setInteger(1);
        q.exec();
    }
}

std::unique_ptr<db::Query> updateQuery() {
    auto q = std::make_unique<db::Query>(database());
    q->sql().setText(QStringLiteral("update bench_counter set hits = hits + 1 where id = :id"));
    return q;
}

void BM_ExecInTransaction(benchmark::State& state) {
    auto q = updateQuery();
    // One transaction spans the whole loop, so begin and rollback are not in the time per
    // statement.
    database().startTransaction();
    for (auto _ : state)
        runUpdates(*q, 1);
    database().rollback();
}

double roundTripsPerStatement() {
    auto q = updateQuery();
    runUpdates(*q, 1); // parses the statement's parameters outside the trace
    database().startTransaction();
    int roundTrips = 0;
    {
        // The inner block ends the counting before the rollback, and the transaction was started
        // before it, so neither is counted. 200 round trips over 200 statements would report 1.00.
        db::RoundTripCounter trips(conn());
        runUpdates(*q, TracedStatements);
        roundTrips = trips.count();
    }
    database().rollback();
    return static_cast<double>(roundTrips) / TracedStatements;
}

// --- (d) a cached-update apply of 100 changed rows --------------------------

// As the apply sends it: a row another session changed since it was read is
// not found.
const char* const ApplySql = "update bench_apply set amount = $1, name = $2\nwhere (id = $3\n)"
                             " AND amount IS NOT DISTINCT FROM $4\n AND name IS NOT DISTINCT FROM $5";

void prepareApply() {
    // Built afresh with amount g and name "Lot g". BM_RawApply writes these original values out by
    // hand for its comparisons, so a change here must be made there too.
    run("drop table if exists bench_apply");
    run("create table bench_apply (id bigint primary key, amount numeric(15,2) not null, "
        "name varchar(60) not null)");
    run("insert into bench_apply select g, g, 'Lot ' || g from generate_series(1, " +
        std::to_string(ApplyRows) + ") g");
}

struct ApplyList {
    // Declared before q, which holds its address, so that q is destroyed first.
    db::UpdateSql update;
    db::Query q{database()};

    ApplyList() {
        update.modifySql() << QStringLiteral("update bench_apply set amount = :amount, name = :name")
                           << QStringLiteral("where id = :OLD_id");
        q.sql().setText(QStringLiteral("select id, amount, name from bench_apply order by id"));
        q.setCachedUpdates(true);
        // Called once the modify statement is complete, as the comparisons with the values read
        // are added to it.
        db::checkRowChanges(update);
        q.setUpdateObject(&update);
        q.open();
    }
    // Every row changed, as a save of a long document finds them.
    void changeAll(int round) {
        for (q.first(); !q.eof(); q.next()) {
            q.edit();
            // The round number goes into both columns, so they differ from the values read and
            // from the previous round.
            q.field(u"amount").setDecimal(db::Decimal::parse(QStringLiteral("%1.25").arg(q.recNo() + round)));
            q.field(u"name").setText(QStringLiteral("Lot %1 round %2").arg(q.recNo()).arg(round));
            q.post();
        }
    }
};

void BM_QueryApply(benchmark::State& state) {
    ApplyList list;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Editing the rows and starting the transaction are left out of the timing; applyUpdates
        // alone is measured.
        list.changeAll(++round);
        database().startTransaction();
        state.ResumeTiming();
        list.q.applyUpdates();
        state.PauseTiming();
        // The table and the rows in memory go back together. The next round again compares the
        // original values with rows that hold them; otherwise the updates would find no row.
        database().rollback();
        list.q.cancelUpdates();
        state.ResumeTiming();
    }
}

// The same statements with the same values, in one pipeline, every result
// read and its row count checked.
void BM_RawApply(benchmark::State& state) {
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        // Sent before pipeline mode is entered, as PQexec is not allowed inside it.
        run("begin");
        state.ResumeTiming();
        PGconn* c = conn();
        PQenterPipelineMode(c);
        for (int row = 0; row < ApplyRows; ++row) {
            const std::string amount = std::to_string(row + round) + ".25";
            const std::string name = "Lot " + std::to_string(row) + " round " + std::to_string(round);
            const std::string id = std::to_string(row + 1);
            const std::string oldName = "Lot " + id;
            // In the order of ApplySql's parameters: new amount, new name, key, then the old
            // amount and name. The row's id stands for the old amount because prepareApply stored
            // them equal.
            const char* values[] = {amount.c_str(), name.c_str(), id.c_str(), id.c_str(), oldName.c_str()};
            PQsendQueryParams(c, ApplySql, 5, nullptr, values, nullptr, nullptr, 0);
        }
        // Marks the end of the batch and has it sent; the server answers the mark with its own
        // result, which ends the loop below.
        PQpipelineSync(c);
        int done = 0;
        for (bool synced = false; !synced;) {
            Result r(PQgetResult(c));
            // In pipeline mode a null result separates one statement's answers from the next and
            // does not mean the end, so the loop goes on until the sync result.
            if (!r)
                continue;
            // One row must have been updated; "0" would mean the old values did not match. Reading
            // continues after a failure, so that the connection is drained before pipeline mode is
            // left.
            const ExecStatusType s = PQresultStatus(r.get());
            if (s == PGRES_PIPELINE_SYNC)
                synced = true;
            else if (s != PGRES_COMMAND_OK || std::string_view(PQcmdTuples(r.get())) != "1")
                state.SkipWithError("a statement failed");
            else
                ++done;
        }
        // Possible once the sync result has been read, and needed before the rollback, which goes
        // through PQexec.
        PQexitPipelineMode(c);
        benchmark::DoNotOptimize(done);
        state.PauseTiming();
        run("rollback");
        state.ResumeTiming();
    }
}

int applyRoundTrips() {
    ApplyList list;
    list.changeAll(1);
    database().startTransaction();
    int roundTrips = 0;
    {
        // Counts applyUpdates alone, with the edits and the start of the transaction before it and
        // the rollback after its block.
        db::RoundTripCounter trips(conn());
        list.q.applyUpdates();
        roundTrips = trips.count();
    }
    database().rollback();
    return roundTrips;
}

} // namespace

// Real time is used because much of the work is waiting for the server, which this process's CPU
// time would not show. The repetitions feed the median that main compares.
BENCHMARK(BM_QueryFetch)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::repeticoes(15));
BENCHMARK(BM_RawFetch)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::repeticoes(15));
BENCHMARK(BM_RawFetchBinary)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(bench::repeticoes(15));
// Has no libpq counterpart and no repetitions; main derives no ratio from it.
BENCHMARK(BM_ExecInTransaction)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_QueryApply)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(bench::repeticoes(15));
BENCHMARK(BM_RawApply)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(bench::repeticoes(15));

int main(int argc, char** argv) {
    initializeInterleaved(argc, argv);
    try {
        createTable();
        prepareUpdates();
        prepareApply();
        // After the tables exist and before a benchmark runs. From here the layer and the plain
        // calls share one connection, so a transaction started by one encloses the other's
        // statements.
        database().attach(conn());
        MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const double roundTrips = roundTripsPerStatement();
        // Median of the layer over median of libpq: 60 ms over 40 ms gives 1.5. If either
        // benchmark did not run, -1 is returned, which a ratio of times cannot be, and the callers
        // then leave that figure out.
        const auto ratio = [&](const char* layer, const char* raw) {
            const auto a = reporter.medians.find(layer);
            const auto b = reporter.medians.find(raw);
            return a != reporter.medians.end() && b != reporter.medians.end() ? a->second / b->second : -1.0;
        };
        if (const double r = ratio("BM_QueryFetch", "BM_RawFetch"); r >= 0)
            bench::figura(
                "fetch_ratio", r, 2,
                "time to fetch and read 100,000 rows through a query, over the same by plain libpq, "
                "which reads rows as text unless told otherwise");
        if (const double r = ratio("BM_QueryFetch", "BM_RawFetchBinary"); r >= 0)
            bench::figura("fetch_binary_ratio", r, 2,
                          "the same through a query, over plain libpq asking for binary rows and decoding "
                          "them by hand (the layer's own cost; information)");
        bench::figura("round_trips_per_statement", roundTrips, 2,
                      "server round trips per statement run by the layer inside a transaction");
        bench::figura("apply_100_rows_round_trips", applyRoundTrips(), 0,
                      "server round trips to apply 100 cached row changes");
        if (const double r = ratio("BM_QueryApply", "BM_RawApply"); r >= 0)
            bench::figura(
                "apply_100_rows_ratio", r, 2,
                "time to apply 100 cached row changes, over the same statements sent by plain libpq");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorta-bench: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
