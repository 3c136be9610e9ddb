// The browser edition's entry point: the core, compiled to WebAssembly, with
// the handful of calls the page makes. The page owns nothing but the view;
// the one canvas and the one sweep state live here.
#include "canvas/CanvasDesign.h"
#include "canvas/Export.h"
#include "canvas/RetainedImage.h"
#include "sweep/Statements.h"
#include "sweep/Sweep.h"

#include <optional>
#include <string>
#include <vector>

#define MORVANE_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

// An ImageData's bytes are R, G, B, A in memory.
constexpr CanvasColours PageColours = CanvasColoursAs(AsRgbaBytes);

// There from the start, so that no call finds it missing; morvane_start puts
// the figure in it.
RetainedImage canvas(CanvasUnitsWide, CanvasUnitsHigh, PageColours);
SweepState state;
PixelRect changed;
RetainedImage picture(0, 0, PageColours); // the last one taken out, none yet
std::vector<char> drawing;
std::string words; // the last text worded for a screen reader

} // namespace

// Makes the 401 x 177 canvas at this device pixel ratio and puts the figure
// in its middle.
MORVANE_EXPORT("morvane_start") void morvane_start(double ratio)
{
    canvas.ClearCanvas();
    canvas.setRatio(ratio);
    StartSweep(state, canvas);
}

// One typed character, as a UTF-16 code unit. What it did, for a screen
// reader: 0 nothing, or 1 + a Happening.
MORVANE_EXPORT("morvane_key") int morvane_key(int code)
{
    const std::optional<Happening> happening = HappeningOf(state, canvas, char16_t(code));
    HandleKey(state, canvas, char16_t(code));
    return happening ? 1 + int(*happening) : 0;
}

// Draws the trail again at another device pixel ratio.
MORVANE_EXPORT("morvane_set_ratio") void morvane_set_ratio(double ratio) { canvas.setRatio(ratio); }

MORVANE_EXPORT("morvane_pixels") const uint32_t *morvane_pixels() { return canvas.pixels(); }
MORVANE_EXPORT("morvane_pixel_width") int morvane_pixel_width() { return canvas.pixelWidth(); }
MORVANE_EXPORT("morvane_pixel_height") int morvane_pixel_height() { return canvas.pixelHeight(); }

// The device pixels changed since the last call, as x, y, width, height.
MORVANE_EXPORT("morvane_take_changed") const PixelRect *morvane_take_changed()
{
    changed = canvas.takeChanged();
    return &changed;
}

// What a screen reader hears, in a language (0 English, 1 Japanese), as
// UTF-8: the statement after a key, which morvane_key said happened, or
// everything the canvas shows. Then the text's length in bytes.
MORVANE_EXPORT("morvane_statement") const char *morvane_statement(int happening, int key, int language)
{
    words = Statement(Language(language), Happening(happening - 1), char16_t(key), state, canvas);
    return words.data();
}
MORVANE_EXPORT("morvane_description") const char *morvane_description(int language)
{
    words = Describe(Language(language), state, canvas, canvas.trail().Size());
    return words.data();
}
MORVANE_EXPORT("morvane_words_length") int morvane_words_length() { return int(words.size()); }

// The picture to take out, drawn afresh from the trail for a canvas shown at
// this scale: its pixels, then its size.
MORVANE_EXPORT("morvane_picture") const uint32_t *morvane_picture(double shownAt)
{
    picture = PictureAtScale(canvas, PictureScaleFor(shownAt));
    return picture.pixels();
}
MORVANE_EXPORT("morvane_picture_width") int morvane_picture_width() { return picture.pixelWidth(); }
MORVANE_EXPORT("morvane_picture_height") int morvane_picture_height() { return picture.pixelHeight(); }

// The canvas as an SVG drawing: its UTF-8 bytes, then how many.
MORVANE_EXPORT("morvane_svg") const char *morvane_svg()
{
    drawing.clear();
    WriteSvg(canvas, drawing);
    return drawing.data();
}
MORVANE_EXPORT("morvane_svg_length") int morvane_svg_length() { return int(drawing.size()); }
