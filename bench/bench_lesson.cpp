// A lesson opened from a link or a file, against playing its keys into the
// core, in the same run: a held-key lesson of 10,000 steps at 200 %. Budget:
// opening costs at most 1.2 x playing. And the animated GIF of 1,000 steps
// at scale 2, written natively: budget, under a second.
#include "Fastest.h"
#include "Sweeps.h"
#include "sweep/Animation.h"
#include "sweep/Lesson.h"
#include "sweep/LessonText.h"

#include <cstdio>

namespace {

constexpr CanvasColours Colours{0xffffff80u, 0xff000000u, 0xffff0000u};
constexpr double Ratio = 2;
const std::string Keys = sweepingKeys(10'000);

Lesson &lesson()
{
    static Lesson lesson(Colours, Ratio);
    return lesson;
}

void Play(benchmark::State &state)
{
    for (auto _ : state)
        lesson().PlayFromStart(Keys);
}

void OpenLink(benchmark::State &state)
{
    const std::string link = LinkFragment(Keys);
    for (auto _ : state)
        lesson().PlayFromStart(ReadLinkFragment(link).keys);
}

void OpenFile(benchmark::State &state)
{
    const std::string file = LessonFileText(Keys);
    for (auto _ : state)
        lesson().PlayFromStart(ReadLessonFile(file).keys);
}

void Animation(benchmark::State &state)
{
    const std::string keys = Keys.substr(0, 1000);
    std::vector<uint8_t> gif;
    for (auto _ : state) {
        gif.clear();
        WriteAnimation(keys, 2, gif);
    }
    state.counters["bytes"] = double(gif.size());
}

} // namespace

BENCHMARK(Play)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenLink)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenFile)->Unit(benchmark::kMillisecond);
BENCHMARK(Animation)->Unit(benchmark::kMillisecond);

int main(int argc, char *argv[])
{
    std::map<std::string, double> fastest = runFastest(argc, argv, 5);
    bool within = true;
    std::printf("\n%-34s %10s %10s %7s %7s\n", "10,000 steps at 200 %", "opening", "playing", "ratio", "budget");
    for (const char *how : {"OpenLink", "OpenFile"}) {
        const double ratio = fastest[how] / fastest["Play"];
        within &= ratio <= 1.2;
        std::printf("%-34s %7.2f ms %7.2f ms %7.2f %7.1f %s\n", how, fastest[how], fastest["Play"], ratio, 1.2,
                    ratio <= 1.2 ? "ok" : "OVER BUDGET");
    }
    const double gif = fastest["Animation"];
    within &= gif < 1000;
    std::printf("%-34s %7.1f ms %26s %s\n", "GIF of 1,000 steps at scale 2", gif, "1000 ms",
                gif < 1000 ? "ok" : "OVER BUDGET");
    return within ? 0 : 1;
}
