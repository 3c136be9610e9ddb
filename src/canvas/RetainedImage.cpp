#include "RetainedImage.h"

#include <algorithm>
#include <cmath>

namespace {

// A run of device pixels in one row; empty when left > right.
struct Span {
    long left = 1;
    long right = 0;
    bool empty() const { return left > right; }
};

// Converts a device coordinate to an integer, pinned to a little beyond the
// image on either side. Pixels farther out can never be seen, and pinning
// keeps absurd or enormous inputs from overflowing the conversion.
long pin(double v, long limit, int ratio)
{
    const double low = -2.0 * ratio - 2.0;
    const double high = double(limit) + 2.0 * ratio + 2.0;
    return long(std::clamp(v, low, high));
}

} // namespace

RetainedImage::RetainedImage(QSize logicalSize, int devicePixelRatio)
    : logicalSize_(logicalSize),
      ratio_(std::max(1, devicePixelRatio)),
      image_(logicalSize * ratio_, QImage::Format_RGB32)
{
    image_.setDevicePixelRatio(ratio_);
    image_.fill(Background);
}

QRect RetainedImage::Clear()
{
    image_.fill(Background);
    return QRect(QPoint(0, 0), logicalSize_);
}

void RetainedImage::paintRow(int row, long left, long right, long innerLeft, long innerRight)
{
    const long width = image_.width();
    left = std::max(left, 0L);
    right = std::min(right, width - 1);
    if (left > right)
        return;
    auto *line = reinterpret_cast<QRgb *>(image_.scanLine(row));
    std::fill(line + left, line + right + 1, Outline);
    innerLeft = std::max(innerLeft, left);
    innerRight = std::min(innerRight, right);
    if (innerLeft <= innerRight)
        std::fill(line + innerLeft, line + innerRight + 1, Fill);
}

QRect RetainedImage::toLogical(long left, long top, long right, long bottom) const
{
    left = std::max(left, 0L);
    top = std::max(top, 0L);
    right = std::min(right, long(image_.width()) - 1);
    bottom = std::min(bottom, long(image_.height()) - 1);
    if (left > right || top > bottom)
        return {};
    return QRect(QPoint(int(left / ratio_), int(top / ratio_)),
                 QPoint(int(right / ratio_), int(bottom / ratio_)));
}

QRect RetainedImage::DrawCircle(float x, float y, float radius)
{
    if (!(radius >= 0) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius))
        return {};

    // Work in device pixels: a device pixel belongs to the disc when its
    // centre lies within reach of the disc's centre.
    const int s = ratio_;
    const double cx = (double(x) + 0.5) * s;
    const double cy = (double(y) + 0.5) * s;
    const double reach = (double(radius) + 0.5) * s;
    const long width = image_.width();
    const long height = image_.height();

    auto span = [&](long row) {
        const double dy = double(row) + 0.5 - cy;
        const double h2 = reach * reach - dy * dy;
        if (h2 < 0)
            return Span{};
        const double h = std::sqrt(h2);
        return Span{pin(std::ceil(cx - h - 0.5), width, s), pin(std::floor(cx + h - 0.5), width, s)};
    };

    const long top = std::max(pin(std::ceil(cy - reach - 0.5), height, s), 0L);
    const long bottom = std::min(pin(std::floor(cy + reach - 0.5), height, s), height - 1);
    long changedLeft = width, changedRight = -1;
    for (long row = top; row <= bottom; ++row) {
        const Span run = span(row);
        if (run.empty())
            continue;
        // The rim is one canvas unit (s device pixels) thick: a pixel is
        // inside it when the disc ends within s pixels to its left, right,
        // top or bottom.
        long innerLeft = run.left + s, innerRight = run.right - s;
        for (long k = 1; k <= s && innerLeft <= innerRight; ++k) {
            for (const Span &near : {span(row - k), span(row + k)}) {
                innerLeft = std::max(innerLeft, near.left);
                innerRight = std::min(innerRight, near.right);
            }
        }
        paintRow(int(row), run.left, run.right, innerLeft, innerRight);
        changedLeft = std::min(changedLeft, run.left);
        changedRight = std::max(changedRight, run.right);
    }
    return toLogical(changedLeft, top, changedRight, bottom);
}

QRect RetainedImage::DrawBox(float x1, float y1, float x2, float y2)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return {};

    // Logical column c covers device columns c*s ... (c+1)*s - 1, so the box
    // from lo to hi (both included) covers device pixels whose centres lie
    // in [lo*s, (hi+1)*s).
    const int s = ratio_;
    const long width = image_.width();
    const long height = image_.height();
    auto first = [&](float lo, long limit) { return pin(std::ceil(double(lo) * s - 0.5), limit, s); };
    auto last = [&](float hi, long limit) {
        return pin(std::ceil((double(hi) + 1) * s - 0.5), limit, s) - 1;
    };
    const long left = first(std::min(x1, x2), width);
    const long right = last(std::max(x1, x2), width);
    const long top = first(std::min(y1, y2), height);
    const long bottom = last(std::max(y1, y2), height);
    if (left > right || top > bottom)
        return {};

    const long firstRow = std::max(top, 0L);
    const long lastRow = std::min(bottom, height - 1);
    for (long row = firstRow; row <= lastRow; ++row) {
        const bool rimRow = row < top + s || row > bottom - s;
        if (rimRow)
            paintRow(int(row), left, right, right + 1, right); // no interior
        else
            paintRow(int(row), left, right, left + s, right - s);
    }
    return toLogical(left, top, right, bottom);
}
