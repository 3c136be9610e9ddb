#pragma once

// What drawing and painting again share: the rows a figure covers, and how
// a run of pixels is filled. Only the canvas's own sources include this.
#include "RetainedImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace canvasrows {

// A run of device pixels in one row; empty when left > right.
struct Span {
    long left = 1;
    long right = 0;
    bool empty() const { return left > right; }
};

// Pixels of one colour from one pointer up to the other, two at a time:
// WebAssembly has no wider store than 64 bits without SIMD, and there
// std::fill stores one 32-bit pixel at a time (a move took 1.36 µs in the
// browser's engine, 0.98 µs with this; docs/performance.md gives the figures).
inline void fillPixels(uint32_t *from, uint32_t *to, uint32_t colour)
{
    const uint64_t two = uint64_t(colour) << 32 | colour;
    for (; to - from >= 2; from += 2)
        std::memcpy(from, &two, sizeof two);
    if (from < to)
        *from = colour;
}

} // namespace canvasrows

template <typename Row> void RetainedImage::rowsOf(const Figure &figure, long first, long last, Row &&row) const
{
    first = std::max(first, 0L);
    last = std::min(last, long(pixelHeight_) - 1);
    const double s = ratio_;
    const long t = rim_;
    if (figure.kind == Figure::Box) {
        const float x1 = figure.a, y1 = figure.b, x2 = figure.c, y2 = figure.d;
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
            return;
        // The pixels whose centres lie in [lo * s, (hi + 1) * s).
        auto from = [&](float lo, long limit) { return pin(std::ceil(double(lo) * s - 0.5), limit); };
        auto to = [&](float hi, long limit) { return pin(std::ceil((double(hi) + 1) * s - 0.5), limit) - 1; };
        const long left = from(std::min(x1, x2), pixelWidth_);
        const long right = to(std::max(x1, x2), pixelWidth_);
        const long top = from(std::min(y1, y2), pixelHeight_);
        const long bottom = to(std::max(y1, y2), pixelHeight_);
        if (left > right)
            return;
        for (long r = std::max(top, first); r <= std::min(bottom, last); ++r) {
            const bool rimRow = r < top + t || r > bottom - t;
            row(r, left, right, rimRow ? right + 1 : left + t, right - t);
        }
        return;
    }

    const float x = figure.a, y = figure.b, radius = figure.c;
    if (!(radius >= 0) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius))
        return;
    const double cx = (double(x) + 0.5) * s;
    const double cy = (double(y) + 0.5) * s;
    const double reach = (double(radius) + 0.5) * s;
    auto span = [&](long r) {
        const double dy = double(r) + 0.5 - cy;
        const double h2 = reach * reach - dy * dy;
        if (h2 < 0)
            return canvasrows::Span{};
        const double h = std::sqrt(h2);
        return canvasrows::Span{pin(std::ceil(cx - h - 0.5), pixelWidth_), pin(std::floor(cx + h - 0.5), pixelWidth_)};
    };
    const long top = std::max(pin(std::ceil(cy - reach - 0.5), pixelHeight_), first);
    const long bottom = std::min(pin(std::floor(cy + reach - 0.5), pixelHeight_), last);
    // Each row's span is wanted for itself and for the rows t above and t
    // below it: worked out once, and kept while those rows are drawn.
    constexpr long Kept = 32;
    static_assert(Kept >= 2 * LargestRatio + 1, "the rows t above and below, and this one");
    std::array<canvasrows::Span, Kept> kept;
    const long start = top - t;
    auto slot = [&](long r) -> canvasrows::Span & { return kept[std::size_t(r - start) % Kept]; };
    for (long r = start; r < top + t; ++r)
        slot(r) = span(r);
    for (long r = top; r <= bottom; ++r) {
        slot(r + t) = span(r + t);
        const canvasrows::Span run = slot(r);
        if (run.empty())
            continue;
        // Inside the rim means the disc goes on for t more pixels left,
        // right, up and down. The disc is convex, so the rows t above and
        // t below decide for the whole column between.
        const canvasrows::Span above = slot(r - t), below = slot(r + t);
        const long innerLeft = std::max({run.left + t, above.left, below.left});
        const long innerRight = std::min({run.right - t, above.right, below.right});
        const bool anyInside = !above.empty() && !below.empty();
        row(r, run.left, run.right, innerLeft, anyInside ? innerRight : innerLeft - 1);
    }
}
