#include "Shape.h"

#include "canvas/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// A coordinate in whole units, pinned to a little beyond any canvas so that
// no figure, however placed, overflows the conversion.
long unit(double v) { return long(std::clamp(v, -2.0, 1e6)); }

} // namespace

TrailShape::TrailShape(const Trail &trail, const Canvas &canvas)
    : width_(std::max(0, int(std::ceil(canvas.CanvasWidth())))),
      height_(std::max(0, int(std::ceil(canvas.CanvasHeight())))), words_((width_ + 63) / 64),
      rows_(std::size_t(words_) * std::size_t(height_)), columns_(std::size_t(width_), Column{height_, -1})
{
    // Each figure's units row by row, as the canvas covers pixels at a
    // ratio of 1: a unit belongs to the disc when its centre lies within
    // radius + 1/2 of the disc's, and to the box from x1 to x2 when its
    // centre lies in [x1, x2 + 1) (RetainedImage gives the rule at every
    // ratio).
    trail.ForEach([this](const Figure &f, uint64_t) {
        if (f.kind == Figure::Circle) {
            const double reach = double(f.c) + 0.5;
            const long top = std::max(unit(std::ceil(f.b - reach)), 0L);
            const long bottom = std::min(unit(std::floor(f.b + reach)), long(height_) - 1);
            for (long row = top; row <= bottom; ++row) {
                const double dy = double(row) - f.b, h2 = reach * reach - dy * dy;
                if (h2 < 0)
                    continue;
                const double h = std::sqrt(h2);
                cover(int(row), unit(std::ceil(f.a - h)), unit(std::floor(f.a + h)));
            }
            return;
        }
        const auto first = [](float lo) { return unit(std::ceil(double(lo) - 0.5)); };
        const auto last = [](float hi) { return unit(std::ceil(double(hi) + 0.5)) - 1; };
        const long top = std::max(first(std::min(f.b, f.d)), 0L);
        const long bottom = std::min(last(std::max(f.b, f.d)), long(height_) - 1);
        for (long row = top; row <= bottom; ++row)
            cover(int(row), first(std::min(f.a, f.c)), last(std::max(f.a, f.c)));
    });
    for (int row = 0; row < height_; ++row) {
        const uint64_t *bits = rows_.data() + std::size_t(row) * std::size_t(words_);
        for (int word = 0; word < words_; ++word) {
            covered_ += std::size_t(std::popcount(bits[word]));
            for (uint64_t rest = bits[word]; rest; rest &= rest - 1) {
                Column &column = columns_[std::size_t(word * 64 + std::countr_zero(rest))];
                column.top = std::min(column.top, row);
                column.bottom = row;
            }
        }
    }
    const auto filled = [](const Column &column) { return !column.empty(); };
    const auto first = std::find_if(columns_.begin(), columns_.end(), filled);
    if (first != columns_.end()) {
        firstColumn_ = int(first - columns_.begin());
        lastColumn_ = int(std::find_if(columns_.rbegin(), columns_.rend(), filled).base() - columns_.begin()) - 1;
    }
}

// Units left to right of one row, those on the canvas.
void TrailShape::cover(int row, long left, long right)
{
    left = std::max(left, 0L);
    right = std::min(right, long(width_) - 1);
    uint64_t *bits = rows_.data() + std::size_t(row) * std::size_t(words_);
    for (long word = left / 64; left <= right && word <= right / 64; ++word) {
        const long lo = std::max(left, word * 64) - word * 64, hi = std::min(right, word * 64 + 63) - word * 64;
        bits[word] |= (hi == 63 ? ~uint64_t(0) : (uint64_t(1) << (hi + 1)) - 1) & ~((uint64_t(1) << lo) - 1);
    }
}

double TrailShape::share() const
{
    const std::size_t all = std::size_t(width_) * std::size_t(height_);
    return all ? double(covered_) / double(all) : 0;
}

TrailSummary SummaryOf(const Trail &trail, const SweepState &state, const Canvas &canvas)
{
    TrailSummary summary;
    summary.copies = trail.Size();
    summary.percent = int(std::lround(TrailShape(trail, canvas).share() * 100));
    bool first = true;
    trail.ForEach([&](const Figure &f, uint64_t) {
        SweepState at = state;
        at.CenterX = f.kind == Figure::Circle ? f.a : (f.a + f.c) / 2;
        at.CenterY = f.kind == Figure::Circle ? f.b : (f.b + f.d) / 2;
        const Steps place = StepsFromStart(at, canvas);
        summary.least = first ? place : Steps{std::min(summary.least.right, place.right), std::min(summary.least.up, place.up)};
        summary.most = first ? place : Steps{std::max(summary.most.right, place.right), std::max(summary.most.up, place.up)};
        first = false;
    });
    return summary;
}
