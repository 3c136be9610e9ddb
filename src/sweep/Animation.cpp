#include "Animation.h"

#include "Lesson.h"
#include "canvas/CanvasDesign.h"
#include "canvas/GifWriter.h"

#include <cmath>

void WriteAnimation(std::string_view keys, double scale, std::vector<uint8_t> &out)
{
    constexpr CanvasColours Colours = CanvasColoursAs(AsArgb32);
    Lesson lesson(Colours, scale);
    lesson.Start();
    RetainedImage &canvas = lesson.canvas();
    GifWriter gif(out, canvas.pixelWidth(), canvas.pixelHeight(), Colours);

    // A GIF counts time in hundredths: the pace's steps fall on the nearest
    // hundredth of their true time, so the whole keeps the pace exactly.
    const double step = 100.0 / Design::ReplayStepsPerSecond;
    const int last = Design::ReplayLastHold / 10;
    auto delayOf = [&](std::size_t frame) {
        return frame == keys.size() ? last
                                    : int(std::lround(double(frame + 1) * step) - std::lround(double(frame) * step));
    };

    canvas.takeChanged();
    gif.frame(canvas, {0, 0, canvas.pixelWidth(), canvas.pixelHeight()}, delayOf(0));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        lesson.Press(char16_t(static_cast<unsigned char>(keys[i])));
        PixelRect changed = canvas.takeChanged();
        // A key that changed nothing still takes its time on screen.
        if (changed.empty())
            changed = {0, 0, 1, 1};
        gif.frame(canvas, changed, delayOf(i + 1));
    }
    gif.finish();
}
