#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <unistd.h>
#include <vector>

// Keeps the median real time of every benchmark that ran with repetitions,
// for the "name: value" lines the programs print at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: piped, the lines stay plain text.
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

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
