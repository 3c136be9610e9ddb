// Writes what the core words for a screen reader after some keys, for the
// browser edition's tests to hold the page's words against: the statement
// the last key that did something makes, then everything the canvas shows,
// a line each, in UTF-8.
// usage: core_words en|ja KEYS
#include "canvas/CanvasDesign.h"
#include "canvas/RetainedImage.h"
#include "sweep/Statements.h"
#include "sweep/Sweep.h"

#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s en|ja KEYS\n", argv[0]);
        return 2;
    }
    const Language language = LanguageOf(argv[1]);
    RetainedImage canvas(CanvasUnitsWide, CanvasUnitsHigh, CanvasColoursAs(AsRgbaBytes));
    SweepState state;
    StartSweep(state, canvas);
    std::optional<Happening> last;
    char16_t lastKey = 0;
    for (const char *key = argv[2]; *key; ++key) {
        if (const std::optional<Happening> happening = HappeningOf(state, canvas, char16_t(*key))) {
            last = happening;
            lastKey = char16_t(*key);
        }
        HandleKey(state, canvas, char16_t(*key));
    }
    std::printf("%s\n%s\n", last ? Statement(language, *last, lastKey, state, canvas).c_str() : "",
                Describe(language, state, canvas, canvas.trail().Size()).c_str());
    return 0;
}
