#include "Export.h"

#include "CanvasDesign.h"

#include <cmath>
#include <cstdio>

namespace {

// A number as SVG writes it: as short as it can be and still exact for a
// float, without an exponent for anything a canvas holds.
std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

std::string colour(Rgb c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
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
