// Writes the core's picture of the window's canvas after some keys, at a
// device pixel ratio, for the browser edition's tests to hold the page's
// canvas against: width and height on one line, then the pixels as bytes
// R, G, B, A, row after row.
// With "svg" after the keys it writes the canvas's SVG drawing instead;
// with "gif", the lesson's animated GIF at RATIO as a scale.
// usage: core_picture RATIO KEYS [svg|gif]
#include "canvas/CanvasDesign.h"
#include "canvas/Export.h"
#include "sweep/Animation.h"
#include "sweep/Lesson.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc != 3 && !(argc == 4 && (std::strcmp(argv[3], "svg") == 0 || std::strcmp(argv[3], "gif") == 0))) {
        std::fprintf(stderr, "usage: %s RATIO KEYS [svg|gif]\n", argv[0]);
        return 2;
    }
    // R, G, B, A in memory, as in a browser's ImageData.
    Lesson lesson(CanvasColoursAs(AsRgbaBytes), std::atof(argv[1]));
    lesson.PlayFromStart(argv[2]);
    const RetainedImage &canvas = lesson.canvas();
    if (argc == 4 && argv[3][0] == 'g') {
        std::vector<uint8_t> gif;
        WriteAnimation(lesson.keys(), std::atof(argv[1]), gif);
        std::fwrite(gif.data(), 1, gif.size(), stdout);
        return 0;
    }
    if (argc == 4) {
        const std::string svg = SvgOf(canvas);
        std::fwrite(svg.data(), 1, svg.size(), stdout);
        return 0;
    }
    std::printf("%d %d\n", canvas.pixelWidth(), canvas.pixelHeight());
    for (int y = 0; y < canvas.pixelHeight(); ++y)
        for (int x = 0; x < canvas.pixelWidth(); ++x) {
            const uint32_t p = canvas.pixel(x, y);
            const unsigned char bytes[4] = {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)};
            std::fwrite(bytes, 1, 4, stdout);
        }
    return 0;
}
