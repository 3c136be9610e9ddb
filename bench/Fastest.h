#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Runs every benchmark given on the command line, each repeated, and gives
// the fastest repetition of each by name (in its own time unit): the one
// least disturbed by whatever else the machine was doing.
inline std::map<std::string, double> runFastest(int argc, char *argv[], int repetitions)
{
    class Reporter : public benchmark::ConsoleReporter {
    public:
        std::map<std::string, double> fastest;

        void ReportRuns(const std::vector<Run> &runs) override
        {
            ConsoleReporter::ReportRuns(runs);
            for (const Run &run : runs) {
                if (run.run_type != Run::RT_Iteration)
                    continue;
                auto [it, fresh] = fastest.try_emplace(run.run_name.str(), run.GetAdjustedRealTime());
                if (!fresh)
                    it->second = std::min(it->second, run.GetAdjustedRealTime());
            }
        }
    };

    std::vector<char *> args(argv, argv + argc);
    std::string repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
    args.push_back(repeat.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.fastest;
}
