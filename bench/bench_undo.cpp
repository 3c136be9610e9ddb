// Undo in a long lesson: a lesson of 10,000 steps drawn at 200 %, a step
// taken back at several depths, against what a move costs in the same
// lesson, in the same run; and the memory its history holds. Budgets: an
// undo at most 20 moves, the history of 10,000 steps at most 32 MiB.
#include "Fastest.h"
#include "Sweeps.h"
#include "sweep/Lesson.h"

#include <cstdio>
#include <string>

namespace {

constexpr CanvasColours Colours{0xffffff80u, 0xff000000u, 0xffff0000u};
constexpr int LessonSteps = 10'000;
constexpr double Ratio = 2;

Lesson &longLesson()
{
    static Lesson lesson = [] {
        Lesson played(Colours, Ratio);
        played.PlayFromStart(sweepingKeys(LessonSteps));
        return played;
    }();
    return lesson;
}

// A move there, and the same move taken back unmeasured, so that the
// lesson stays as long.
void Move(benchmark::State &state)
{
    Lesson &lesson = longLesson();
    const char16_t keys[2] = {u'6', u'4'};
    int i = 0;
    for (auto _ : state) {
        lesson.Press(keys[i++ & 1]);
        state.PauseTiming();
        lesson.Undo();
        lesson.canvas().takeChanged();
        state.ResumeTiming();
    }
}

// One step taken back with this many steps still before it, and done
// again unmeasured.
void Undo(benchmark::State &state)
{
    Lesson &lesson = longLesson();
    const std::size_t depth = std::size_t(state.range(0));
    while (lesson.steps() > depth)
        lesson.Undo();
    for (auto _ : state) {
        lesson.Undo();
        state.PauseTiming();
        lesson.Redo();
        lesson.canvas().takeChanged();
        state.ResumeTiming();
    }
    while (lesson.canRedo())
        lesson.Redo();
}

} // namespace

BENCHMARK(Move);
BENCHMARK(Undo)->Arg(LessonSteps)->Arg(LessonSteps / 2)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char *argv[])
{
    const std::size_t history = longLesson().canvas().journalBytes() + longLesson().steps() * 64;
    std::map<std::string, double> fastest = runFastest(argc, argv, 7);
    const double move = fastest["Move"] / 1000; // in µs, as the undos are
    bool within = true;
    std::printf("\n%-26s %12s %12s %7s %7s\n", "10,000 steps at 200 %", "undo", "a move", "moves", "budget");
    for (const int depth : {LessonSteps, LessonSteps / 2, 1}) {
        const double undo = fastest["Undo/" + std::to_string(depth)];
        const double moves = undo / move;
        within &= moves <= 20;
        std::printf("%-26s %9.2f µs %9.2f µs %7.1f %7d %s\n", ("undo at depth " + std::to_string(depth)).c_str(),
                    undo, move, moves, 20, moves <= 20 ? "ok" : "OVER BUDGET");
    }
    const double mib = double(history) / (1 << 20);
    within &= mib <= 32;
    std::printf("%-26s %9.1f MiB %34s %s\n", "history of 10,000 steps", mib, "32 MiB", mib <= 32 ? "ok" : "OVER BUDGET");
    return within ? 0 : 1;
}
