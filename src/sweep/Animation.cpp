#include "Animation.h"

#include "Sweep.h"
#include "canvas/CanvasDesign.h"
#include "canvas/GifWriter.h"

#include <cmath>

void WriteAnimation(std::string_view keys, double scale, std::vector<uint8_t> &out, AnimationGoing going, void *context)
{
    constexpr CanvasColours Colours = CanvasColoursAs(AsArgb32);
    // The keys played on a canvas of their own, which keeps no history.
    RetainedImage canvas(CanvasUnitsWide, CanvasUnitsHigh, Colours, scale);
    SweepState state;
    StartSweep(state, canvas);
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
        HandleKey(state, canvas, char16_t(static_cast<unsigned char>(keys[i])));
        PixelRect changed = canvas.takeChanged();
        // A key that changed nothing still takes its time on screen.
        if (changed.empty())
            changed = {0, 0, 1, 1};
        gif.frame(canvas, changed, delayOf(i + 1));
        if (going && !going(context, i + 1, keys.size()))
            return;
    }
    gif.finish();
}
