// Drawing the largest possible trail again from nothing, as the canvas does
// when the window moves to a screen of another scale: every place the figure
// can reach, redrawn at device pixel ratios 1.5 and 2. The reference draws
// the same discs in the same order into a QImage of the same device pixels
// with QPainter, in the same run.
#include "Fastest.h"
#include "Sweeps.h"
#include "sweep/Lesson.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr CanvasColours Colours{0xffffff80u, 0xff000000u, 0xffff0000u};

// The window's canvas after visiting every place.
RetainedImage fullCanvas()
{
    Lesson lesson(Colours);
    lesson.PlayFromStart(everyPlace());
    return lesson.canvas();
}

void Redraw(benchmark::State &state)
{
    const double ratio = double(state.range(0)) / 100;
    RetainedImage canvas = fullCanvas();
    for (auto _ : state) {
        state.PauseTiming();
        canvas.setRatio(1);
        state.ResumeTiming();
        canvas.setRatio(ratio);
        benchmark::DoNotOptimize(canvas.pixels());
    }
    state.counters["figures"] = double(canvas.trail().Size());
}

void ReferenceRedraw(benchmark::State &state)
{
    const double ratio = double(state.range(0)) / 100;
    std::vector<Figure> figures;
    fullCanvas().trail().ForEachInOrder([&](const Figure &figure) { figures.push_back(figure); });
    QImage image(qCeil(401 * ratio), qCeil(177 * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        image.fill(QColor(255, 255, 128));
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setBrush(QColor(255, 0, 0));
        for (const Figure &f : figures)
            painter.drawEllipse(QPointF(f.a + 0.5, f.b + 0.5), f.c + 0.5, f.c + 0.5);
    }
}

BENCHMARK(Redraw)->ArgName("ratio%")->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceRedraw)->ArgName("ratio%")->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::map<std::string, double> fastest = runFastest(argc, argv, 5); // milliseconds

    std::printf("\n%-22s %12s %12s %7s\n", "whole trail redrawn", "Morvane", "reference", "ratio");
    for (const char *ratio : {"150", "200"}) {
        const double ours = fastest[std::string("Redraw/ratio%:") + ratio];
        const double floor = fastest[std::string("ReferenceRedraw/ratio%:") + ratio];
        std::printf("at %-19s %9.2f ms %9.2f ms %6.2fx (for information)\n",
                    (std::string(ratio) + " %").c_str(), ours, floor, ours / floor);
    }
    return 0;
}
