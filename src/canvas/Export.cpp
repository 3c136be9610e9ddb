#include "Export.h"

#include "CanvasDesign.h"

#include <cmath>

namespace {

// The drawing's text, built up without std::string, whose out-of-line
// members would grow the browser edition's WebAssembly by a third. The
// operators are defined outside the class so that they stay calls: inlined
// at every use they made the writer ten times its size.
struct Text {
    std::vector<char> &out;

    Text &operator<<(const char *text);
    Text &operator<<(char c);
    // A number to a thousandth of a unit, which is finer than any device
    // pixel the canvas is drawn at: "200.5", "20", "-3.25".
    Text &operator<<(double v);
    Text &operator<<(Rgb c);
};

Text &Text::operator<<(const char *text)
{
    while (*text)
        out.push_back(*text++);
    return *this;
}

Text &Text::operator<<(char c)
{
    out.push_back(c);
    return *this;
}

Text &Text::operator<<(double v)
{
    const long long thousandths = std::llround(std::fabs(v) * 1000);
    if (v < 0 && thousandths)
        out.push_back('-');
    char digits[24];
    int n = 0;
    for (long long whole = thousandths / 1000; n == 0 || whole; whole /= 10)
        digits[n++] = char('0' + whole % 10);
    while (n)
        out.push_back(digits[--n]);
    if (long long fraction = thousandths % 1000) {
        out.push_back('.');
        for (long long unit = 100; fraction; unit /= 10) {
            out.push_back(char('0' + fraction / unit));
            fraction %= unit;
        }
    }
    return *this;
}

Text &Text::operator<<(Rgb c)
{
    constexpr char Hex[] = "0123456789abcdef";
    out.push_back('#');
    for (const uint8_t component : {c.red, c.green, c.blue}) {
        out.push_back(Hex[component >> 4]);
        out.push_back(Hex[component & 15]);
    }
    return *this;
}

} // namespace

RetainedImage PictureAtScale(const RetainedImage &canvas, double scale)
{
    // Drawn from the trail alone: the canvas's history and pictures are not
    // the picture's.
    RetainedImage picture(canvas.CanvasWidth(), canvas.CanvasHeight(), canvas.colours(), scale);
    canvas.trail().ForEachInOrder([&picture](const Figure &f) {
        if (f.kind == Figure::Circle)
            picture.DrawCircle(f.a, f.b, f.c);
        else
            picture.DrawBox(f.a, f.b, f.c, f.d);
    });
    picture.takeChanged();
    return picture;
}

void WriteSvg(const RetainedImage &canvas, std::vector<char> &out)
{
    const double width = canvas.CanvasWidth(), height = canvas.CanvasHeight();
    Text svg{out};
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width << "\" height=\""
        << height << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n"
        << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"" << BackgroundRgb << "\"/>\n"
        << "<g fill=\"" << FillRgb << "\" stroke=\"" << OutlineRgb << "\" stroke-width=\"1\">\n";
    // A one-unit stroke straddles its path, so the path runs half a unit
    // inside the shape's outer edge.
    canvas.trail().ForEachInOrder([&svg](const Figure &f) {
        if (f.kind == Figure::Circle) {
            if (!(f.c >= 0))
                return;
            svg << "<circle cx=\"" << f.a + 0.5 << "\" cy=\"" << f.b + 0.5 << "\" r=\"" << double(f.c) << "\"/>\n";
        } else {
            const double left = std::fmin(f.a, f.c), right = std::fmax(f.a, f.c);
            const double top = std::fmin(f.b, f.d), bottom = std::fmax(f.b, f.d);
            svg << "<rect x=\"" << left + 0.5 << "\" y=\"" << top + 0.5 << "\" width=\"" << right - left
                << "\" height=\"" << bottom - top << "\"/>\n";
        }
    });
    svg << "</g>\n</svg>\n";
}
