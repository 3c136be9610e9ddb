// One key press, from the key event to the end of the repaint it causes, in
// Morvane's window and in the bare reference widget, in the same run. Prints
// each ratio beside its budget and fails when one is over.
#include "KeyPress.h"
#include "ReferenceWidget.h"
#include "desktop/Form1.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

std::unique_ptr<Form1> morvane;
std::unique_ptr<ReferenceWidget> reference;

QWidget *target(int which)
{
    return which == 0 ? static_cast<QWidget *>(morvane.get()) : reference.get();
}

// "6" then "4", so the figure goes back and forth and never meets an edge.
void Move(benchmark::State &state)
{
    QWidget *widget = target(int(state.range(0)));
    for (auto _ : state) {
        pressKey(widget, '6');
        pressKey(widget, '4');
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void Clear(benchmark::State &state)
{
    QWidget *widget = target(int(state.range(0)));
    for (auto _ : state)
        pressKey(widget, '5');
    state.SetItemsProcessed(state.iterations());
}

void Toggle(benchmark::State &state)
{
    QWidget *widget = target(int(state.range(0)));
    for (auto _ : state)
        pressKey(widget, '0');
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(Move)->ArgName("reference")->Arg(0)->Arg(1);
BENCHMARK(Clear)->ArgName("reference")->Arg(0)->Arg(1);
BENCHMARK(Toggle)->ArgName("reference")->Arg(0)->Arg(1);

// Keeps the fastest repetition of each benchmark: the one least disturbed by
// whatever else the machine was doing.
class FastestReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> fastest; // nanoseconds per key press

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.run_name.str();
            const double keys = name.rfind("Move", 0) == 0 ? 2 : 1;
            const double perKey = run.GetAdjustedRealTime() / keys;
            auto [it, fresh] = fastest.try_emplace(name, perKey);
            if (!fresh)
                it->second = std::min(it->second, perKey);
        }
    }
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    morvane = std::make_unique<Form1>();
    reference = std::make_unique<ReferenceWidget>();
    for (QWidget *widget : {target(0), target(1)}) {
        widget->show();
        if (!QTest::qWaitForWindowExposed(widget))
            return 2;
    }

    std::vector<char *> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=7";
    args.push_back(repetitions.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    FastestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    struct Budget { const char *what, *name; double limit; };
    const Budget budgets[] = {{"one move", "Move", 1.2}, {"clear (5)", "Clear", 1.5}, {"toggle (0)", "Toggle", 1.5}};
    bool within = true;
    std::printf("\n%-12s %12s %12s %7s %7s\n", "key press", "Morvane", "reference", "ratio", "budget");
    for (const Budget &budget : budgets) {
        const double ours = reporter.fastest[std::string(budget.name) + "/reference:0"];
        const double floor = reporter.fastest[std::string(budget.name) + "/reference:1"];
        const double ratio = ours / floor;
        within &= ratio <= budget.limit;
        std::printf("%-12s %9.2f µs %9.2f µs %6.2fx %6.2fx %s\n", budget.what, ours / 1000, floor / 1000,
                    ratio, budget.limit, ratio <= budget.limit ? "ok" : "OVER BUDGET");
    }
    morvane.reset();
    reference.reset();
    return within ? 0 : 1;
}
