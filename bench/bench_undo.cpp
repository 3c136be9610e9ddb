// Undo and redo in long lessons of every shape a learner makes, at every
// zoom: each step of the lesson taken back in turn down to the start, then
// done again, each timed, against what a move costs in the same lesson at
// the same ratio, in the same run; and the memory the history holds.
// Budgets: an undo or a redo at most 20 moves at the 99th percentile and
// 200 at worst; the history at most 32 MiB, and 4 MiB for a lesson of 2,000
// typed keys at 100 %.
#include "Sweeps.h"
#include "sweep/Lesson.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr CanvasColours Colours{0xffffff80u, 0xff000000u, 0xffff0000u};
constexpr double UndoBudget = 20, WorstBudget = 200; // in moves
constexpr double HistoryBudget = 32, StormHistoryBudget = 4; // MiB

struct Shape {
    const char *name;
    std::string keys;
};

using Clock = std::chrono::steady_clock;

template <typename Work> double microseconds(Work &&work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// What a move costs in the lesson: the fastest of several batches' means,
// with the figure wholly on the canvas (a copy of the lesson taken there
// first), each move taken back unmeasured so the lesson stays as long.
double moveCost(const Lesson &played)
{
    Lesson lesson = played;
    while (lesson.state().CenterY < 60 || lesson.state().CenterY > 117)
        lesson.Press(lesson.state().CenterY < 60 ? u'2' : u'8');
    while (lesson.state().CenterX < 60 || lesson.state().CenterX > 340)
        lesson.Press(lesson.state().CenterX < 60 ? u'6' : u'4');
    double fastest = 1e300;
    for (int batch = 0; batch < 7; ++batch) {
        double total = 0;
        for (int i = 0; i < 200; ++i) {
            const char16_t key = lesson.state().CenterX > 200 ? u'4' : u'6';
            total += microseconds([&] { lesson.Press(key); });
            lesson.Undo();
            lesson.canvas().takeChanged();
        }
        fastest = std::min(fastest, total / 200);
    }
    return fastest;
}

struct Costs {
    std::vector<double> undo, redo; // each step's fastest, the last step first
};

// Every step taken back down to the start, then done again, each timed;
// three times over, each step's fastest kept.
Costs undoAndRedoAll(Lesson &lesson)
{
    const std::size_t steps = lesson.steps();
    Costs costs{std::vector<double>(steps, 1e300), std::vector<double>(steps, 1e300)};
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < steps; ++i) {
            costs.undo[i] = std::min(costs.undo[i], microseconds([&] { lesson.Undo(); }));
            lesson.canvas().takeChanged();
        }
        for (std::size_t i = steps; i-- > 0;) {
            costs.redo[i] = std::min(costs.redo[i], microseconds([&] { lesson.Redo(); }));
            lesson.canvas().takeChanged();
        }
    }
    return costs;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

double mib(std::size_t bytes) { return double(bytes) / (1 << 20); }

} // namespace

int main(int argc, char *argv[])
{
    // --quick: at 100 % and 400 % only; any other word: only the lessons
    // whose name holds it.
    bool quick = false;
    const char *only = "";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else
            only = argv[i];
    }
    const std::vector<Shape> shapes{
        {"a move then a clear, 2,500 times", movesThen(1, '5', 2500)},
        {"a move then a switch, 2,500 times", movesThen(1, '0', 2500)},
        {"80 moves then a clear, 120 times", movesThen(80, '5', 120)},
        {"a held key, 10,000 steps", sweepingKeys(10'000)},
        {"a storm of 10,000 keys", storm(10'000)},
    };
    const std::vector<double> ratios = quick ? std::vector<double>{1, 4} : std::vector<double>{1, 1.25, 2, 3, 4};

    bool within = true;
    std::printf("%-36s %5s %9s %13s %13s %13s %13s %10s\n", "lesson", "zoom", "a move", "undo p99", "undo worst",
                "redo p99", "redo worst", "history");
    for (const Shape &shape : shapes) {
        if (!std::strstr(shape.name, only))
            continue;
        for (const double ratio : ratios) {
            Lesson lesson(Colours, ratio);
            lesson.PlayFromStart(shape.keys);
            lesson.canvas().takeChanged();
            const double move = moveCost(lesson);
            const std::size_t history = lesson.historyBytes();
            const Costs costs = undoAndRedoAll(lesson);
            const double moves[4] = {percentile(costs.undo, 0.99) / move, percentile(costs.undo, 1) / move,
                                     percentile(costs.redo, 0.99) / move, percentile(costs.redo, 1) / move};
            const bool ok = moves[0] <= UndoBudget && moves[1] <= WorstBudget && moves[2] <= UndoBudget
                && moves[3] <= WorstBudget && mib(history) <= HistoryBudget;
            within &= ok;
            std::printf("%-36s %4.0f%% %6.2f µs %7.1f moves %7.1f moves %7.1f moves %7.1f moves %6.1f MiB %s\n",
                        shape.name, ratio * 100, move, moves[0], moves[1], moves[2], moves[3], mib(history),
                        ok ? "ok" : "OVER BUDGET");
        }
    }
    // The lesson of a hurried learner at 100 %, and its history's budget.
    Lesson typed(Colours, 1);
    typed.PlayFromStart(storm(2'000));
    const double stormHistory = mib(typed.historyBytes());
    within &= stormHistory <= StormHistoryBudget;
    std::printf("\n%-36s %6.1f MiB, budget %.0f MiB %s\n", "history of 2,000 keys at 100 %", stormHistory,
                StormHistoryBudget, stormHistory <= StormHistoryBudget ? "ok" : "OVER BUDGET");
    std::printf("budgets: undo and redo %.0f moves at the 99th percentile, %.0f at worst; history %.0f MiB\n",
                UndoBudget, WorstBudget, HistoryBudget);
    return within ? 0 : 1;
}
