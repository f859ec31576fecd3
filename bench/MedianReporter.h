#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

// Keeps the median real time of every benchmark that ran with repetitions,
// for the "name: value" lines the programs print at the end. The library's
// table of every run goes to standard error, so standard output holds each
// figure once.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: piped, the lines stay plain text.
    MedianReporter() : ConsoleReporter(isatty(STDERR_FILENO) ? OO_ColorTabular : OO_Tabular) {
        SetOutputStream(&std::cerr);
        SetErrorStream(&std::cerr);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

// Initializes the library with the repetitions interleaved: the server's pace
// drifts while the benchmarks run, and interleaving keeps that drift from
// favouring whichever runs first. A flag given on the command line comes
// later and wins.
inline void initializeInterleaved(int argc, char** argv) {
    static std::vector<char*> args;
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.assign(argv, argv + argc);
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
}

namespace bench {

// A smoke run (VORTA_BENCH_SMOKE set, as scripts/test runs the programs):
// the same work on a hundredth of the data, to prove that each program runs
// and prints its figures, not to time anything.
inline bool smoke() {
    static const bool s = std::getenv("VORTA_BENCH_SMOKE") != nullptr;
    return s;
}
inline int tamanho(int completo) {
    return smoke() ? std::max(completo / 100, 10) : completo;
}
// The tables around a screen's window at this many times their rows
// (VORTA_BENCH_SCALE, 1 by default): ten years of history instead of one,
// the window the user opens unchanged. A list's figure at 10 over its
// figure at 1 says whether it stays flat as the tables grow.
inline int escala() {
    static const int e = [] {
        const char* v = std::getenv("VORTA_BENCH_SCALE");
        const int n = v ? std::atoi(v) : 1;
        return n > 0 ? n : 1;
    }();
    return e;
}
inline int repeticoes(int completas) {
    return smoke() ? 2 : completas;
}

// A screen opened once per repetition, timed in real milliseconds.
inline void abertura(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

// One figure: a line saying what it measures, then "name: value".
inline void figura(const char* nome, double valor, int casas, const char* mede) {
    std::printf("# %s: %s\n%s: %.*f\n", nome, mede, nome, casas, valor);
}

} // namespace bench
