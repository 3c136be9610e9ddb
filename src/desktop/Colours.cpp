#include "Colours.h"

#include <algorithm>
#include <array>

namespace {

// A colour component's share of light, 0 to 1, as sRGB defines it: for each
// 8-bit value, worked out when the program is compiled. Computing it with
// std::pow at start-up would page in the maths library's power function and
// its tables for this one check (docs/performance.md).
constexpr double fifthRoot(double x) // for x in (0, 1]: Newton's method
{
    double y = 1;
    for (int i = 0; i < 64; ++i)
        y = (4 * y + x / (y * y * y * y)) / 5;
    return y;
}
constexpr std::array<double, 256> LinearLight = [] {
    std::array<double, 256> light{};
    for (int i = 0; i < 256; ++i) {
        const double c = i / 255.0;
        const double x = (c + 0.055) / 1.055;
        light[i] = c <= 0.04045 ? c / 12.92 : x * x * fifthRoot(x * x); // x to the power 2.4
    }
    return light;
}();
static_assert(LinearLight[128] > 0.2158604 && LinearLight[128] < 0.2158606 && LinearLight[255] > 0.9999999);

double luminance(const QColor &colour)
{
    return 0.2126 * LinearLight[colour.red()] + 0.7152 * LinearLight[colour.green()]
        + 0.0722 * LinearLight[colour.blue()];
}

} // namespace

double Contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableText(const QColor &system, const QColor &background)
{
    return Contrast(system, background) >= 4.5 ? system : QColor(Qt::black);
}
