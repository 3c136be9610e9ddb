#include "Export.h"

#include "CanvasDesign.h"

#include <cmath>

namespace {

// A number as SVG writes it, to a thousandth of a unit, which is finer than
// any device pixel the canvas is drawn at: "200.5", "20", "-3.25". Written
// by hand because printf's machinery would double the browser edition's
// WebAssembly.
std::string number(double v)
{
    const bool negative = v < 0;
    const long long thousandths = std::llround(std::fabs(v) * 1000);
    std::string text;
    for (long long whole = thousandths / 1000; text.empty() || whole; whole /= 10)
        text.insert(text.begin(), char('0' + whole % 10));
    if (const long long fraction = thousandths % 1000) {
        text += '.';
        for (long long unit = 100, rest = fraction; rest; unit /= 10) {
            text += char('0' + rest / unit);
            rest %= unit;
        }
    }
    return negative && thousandths ? '-' + text : text;
}

std::string colour(Rgb c)
{
    constexpr char Hex[] = "0123456789abcdef";
    std::string text = "#";
    for (const uint8_t component : {c.red, c.green, c.blue}) {
        text += Hex[component >> 4];
        text += Hex[component & 15];
    }
    return text;
}

} // namespace

RetainedImage PictureAtScale(const RetainedImage &canvas, double scale)
{
    RetainedImage picture = canvas;
    picture.setRatio(scale);
    return picture;
}

std::string SvgOf(const RetainedImage &canvas)
{
    const std::string width = number(canvas.CanvasWidth()), height = number(canvas.CanvasHeight());
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width
        + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + ' ' + height + "\">\n"
        + "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" + colour(BackgroundRgb) + "\"/>\n"
        + "<g fill=\"" + colour(FillRgb) + "\" stroke=\"" + colour(OutlineRgb) + "\" stroke-width=\"1\">\n";
    // A one-unit stroke straddles its path, so the path runs half a unit
    // inside the shape's outer edge.
    canvas.trail().ForEachInOrder([&svg](const Figure &f) {
        if (f.kind == Figure::Circle) {
            if (!(f.c >= 0))
                return;
            svg += "<circle cx=\"" + number(f.a + 0.5) + "\" cy=\"" + number(f.b + 0.5) + "\" r=\"" + number(f.c)
                + "\"/>\n";
        } else {
            const double left = std::fmin(f.a, f.c), right = std::fmax(f.a, f.c);
            const double top = std::fmin(f.b, f.d), bottom = std::fmax(f.b, f.d);
            svg += "<rect x=\"" + number(left + 0.5) + "\" y=\"" + number(top + 0.5) + "\" width=\""
                + number(right - left) + "\" height=\"" + number(bottom - top) + "\"/>\n";
        }
    });
    svg += "</g>\n</svg>\n";
    return svg;
}
