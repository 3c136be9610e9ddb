// One key press, from the key event to the end of the repaint it causes, in
// Morvane's window and in the bare reference widget, in the same run. Prints
// each ratio beside its budget and fails when one is over.
#include "Fastest.h"
#include "KeyPress.h"
#include "ReferenceWidget.h"
#include "Sweeps.h"
#include "desktop/Form1.h"
#include "desktop/LessonSound.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

std::unique_ptr<Form1> morvane;
std::unique_ptr<ReferenceWidget> reference;
// Morvane with sound on, where there is a sound device.
std::unique_ptr<Form1> sounding;

QWidget *target(int which)
{
    return which == 0 ? static_cast<QWidget *>(morvane.get())
        : which == 1  ? static_cast<QWidget *>(reference.get())
                      : sounding.get();
}

// "6" then "4", so the figure goes back and forth and never meets an edge.
void Move(benchmark::State &state)
{
    QWidget *widget = target(int(state.range(0)));
    if (!widget) {
        state.SkipWithError("no sound device");
        return;
    }
    for (auto _ : state) {
        pressKey(widget, '6');
        pressKey(widget, '4');
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// The same, with the trail already holding every place the figure can be:
// the trail's lookup at its fullest. The reference keeps no trail.
void MoveAlongAFullTrail(benchmark::State &state)
{
    QWidget *widget = target(int(state.range(0)));
    // Every place, then back up and across to the middle.
    if (widget == morvane.get())
        for (const char key : everyPlace() + std::string(14, '8') + std::string(36, '6'))
            pressKey(widget, key);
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

// A clear of the largest trail, every place the figure can be: its picture
// is packed as it is wiped, for undo. Taken back unmeasured, so that each
// clear wipes the same trail. The reference keeps no trail.
void ClearAFullTrail(benchmark::State &state)
{
    QWidget *widget = target(int(state.range(0)));
    if (widget == morvane.get()) {
        for (const char key : everyPlace())
            pressKey(widget, key);
    }
    for (auto _ : state) {
        pressKey(widget, '5');
        if (widget == morvane.get()) {
            state.PauseTiming();
            morvane->undo();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    if (widget == morvane.get())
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
// 2: Morvane with sound on, against itself with sound off.
BENCHMARK(Move)->Name("MoveWithSound")->Arg(2);
BENCHMARK(MoveAlongAFullTrail)->ArgName("reference")->Arg(0)->Arg(1);
BENCHMARK(Clear)->ArgName("reference")->Arg(0)->Arg(1);
BENCHMARK(Toggle)->ArgName("reference")->Arg(0)->Arg(1);
BENCHMARK(ClearAFullTrail)->ArgName("reference")->Arg(0)->Arg(1);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    morvane = std::make_unique<Form1>();
    reference = std::make_unique<ReferenceWidget>();
    sounding = std::make_unique<Form1>();
    const bool sound = sounding->sound()->setOn(true);
    if (!sound)
        sounding.reset();
    for (QWidget *widget : {target(0), target(1), target(2)}) {
        if (!widget)
            continue;
        widget->show();
        if (!QTest::qWaitForWindowExposed(widget))
            return 2;
    }

    std::map<std::string, double> fastest = runFastest(argc, argv, 7); // nanoseconds an iteration

    struct Budget { const char *what, *name; double limit; };
    const Budget budgets[] = {{"one move", "Move", 1.2},
                              {"move, full trail", "MoveAlongAFullTrail", 1.2},
                              {"clear (5)", "Clear", 1.5},
                              {"clear, full trail", "ClearAFullTrail", 1.5},
                              {"toggle (0)", "Toggle", 1.5}};
    bool within = true;
    std::printf("\n%-16s %12s %12s %7s %7s\n", "key press", "Morvane", "reference", "ratio", "budget");
    for (const Budget &budget : budgets) {
        const double keys = std::string(budget.name).starts_with("Move") ? 2 : 1; // a 6 and a 4
        const double ours = fastest[std::string(budget.name) + "/reference:0"] / keys;
        const double floor = fastest[std::string(budget.name) + "/reference:1"] / keys;
        const double ratio = ours / floor;
        within &= ratio <= budget.limit;
        std::printf("%-16s %9.2f µs %9.2f µs %6.2fx %6.2fx %s\n", budget.what, ours / 1000, floor / 1000,
                    ratio, budget.limit, ratio <= budget.limit ? "ok" : "OVER BUDGET");
    }
    if (sound) {
        // A move with sound on, against the same with it off: the tone is
        // made off the window's thread.
        const double on = fastest["MoveWithSound/2"] / 2, off = fastest["Move/reference:0"] / 2;
        within &= on / off <= 1.2;
        std::printf("%-16s %9.2f µs %9.2f µs %6.2fx %6.2fx %s\n", "move, sound on", on / 1000, off / 1000, on / off, 1.2,
                    on / off <= 1.2 ? "ok (against sound off)" : "OVER BUDGET (against sound off)");
    } else {
        std::printf("move, sound on: no sound device here, not measured\n");
    }
    sounding.reset();
    morvane.reset();
    reference.reset();
    return within ? 0 : 1;
}
