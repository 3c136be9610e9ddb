#include "RetainedImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// A run of device pixels in one row; empty when left > right.
struct Span {
    long left = 1;
    long right = 0;
    bool empty() const { return left > right; }
};

// Device pixels across an extent of canvas units: every pixel the extent
// touches, even in part, so that the front end never shows one unpainted.
int pixelsAcross(float extent, double ratio)
{
    if (!(extent > 0))
        return 0;
    return int(std::min(std::ceil(double(extent) * ratio - 1e-6), 1e6));
}

// Pixels of one colour from one pointer up to the other, two at a time:
// WebAssembly has no wider store than 64 bits without SIMD, and there
// std::fill stores one 32-bit pixel at a time (a move took 1.36 µs in the
// browser's engine, 0.98 µs with this; docs/performance.md gives the figures).
void fillPixels(uint32_t *from, uint32_t *to, uint32_t colour)
{
    const uint64_t two = uint64_t(colour) << 32 | colour;
    for (; to - from >= 2; from += 2)
        std::memcpy(from, &two, sizeof two);
    if (from < to)
        *from = colour;
}

} // namespace

PixelRect PixelRect::united(const PixelRect &other) const
{
    if (other.empty())
        return *this;
    if (empty())
        return other;
    const int left = std::min(x, other.x), top = std::min(y, other.y);
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    return {left, top, right - left, bottom - top};
}

RetainedImage::RetainedImage(float width, float height, CanvasColours colours, double ratio)
    : width_(width), height_(height), colours_(colours), ratio_(0)
{
    setRatio(ratio);
}

void RetainedImage::setRatio(double ratio)
{
    ratio = std::isfinite(ratio) ? std::clamp(ratio, 1.0, LargestRatio) : 1.0;
    if (ratio == ratio_)
        return;
    ratio_ = ratio;
    rim_ = std::max(1, int(std::lround(ratio)));
    pixelWidth_ = pixelsAcross(width_, ratio);
    pixelHeight_ = pixelsAcross(height_, ratio);
    pixels_.resize(std::size_t(pixelWidth_) * pixelHeight_);
    fillBackground();
    trail_.ForEachInOrder([this](const Figure &figure) { paint(figure); });
    changed_ = {0, 0, pixelWidth_, pixelHeight_};
    forgetJournal();
}

PixelRect RetainedImage::takeChanged()
{
    const PixelRect changed = changed_;
    changed_ = {};
    return changed;
}

void RetainedImage::DrawCircle(float x, float y, float radius)
{
    const Figure circle{Figure::Circle, x, y, radius, 0};
    const PixelRect covered = journaling_ ? boundsOf(circle) : PixelRect{};
    const Trail::Recorded recorded = trail_.Record(circle);
    if (journaling_)
        note(covered, recorded, false);
    changed_ = changed_.united(paintCircle(circle));
}

void RetainedImage::DrawBox(float x1, float y1, float x2, float y2)
{
    const Figure box{Figure::Box, x1, y1, x2, y2};
    const PixelRect covered = journaling_ ? boundsOf(box) : PixelRect{};
    const Trail::Recorded recorded = trail_.Record(box);
    if (journaling_)
        note(covered, recorded, false);
    changed_ = changed_.united(paintBox(box));
}

void RetainedImage::ClearCanvas()
{
    if (journaling_) {
        // The storage of pictures and trails kept before is used again: a
        // learner clearing over and over allocates nothing.
        if (cleared_ == trails_.size()) {
            trails_.emplace_back();
            pictures_.emplace_back();
        }
        trail_.Keep(trails_[cleared_]);
        std::vector<uint32_t> &kept = pictures_[cleared_++];
        kept.swap(pixels_);
        pixels_.resize(kept.size());
        note({}, {Trail::NoEntry, 0}, true);
        // Clears are large entries: each is weighed at once.
        if (journalBytes() > JournalBytes)
            forgetOlderHalf();
    }
    trail_.Clear();
    fillBackground();
    changed_ = {0, 0, pixelWidth_, pixelHeight_};
}

void RetainedImage::keepJournal(bool keep)
{
    if (!keep)
        forgetJournal();
    journaling_ = keep;
}

void RetainedImage::forgetJournal()
{
    journalBase_ += journal_.size();
    journal_.clear();
    runs_.clear();
    cleared_ = 0;
}

std::size_t RetainedImage::journalBytes() const
{
    std::size_t bytes = journal_.capacity() * sizeof(JournalEntry) + runs_.capacity() * sizeof(uint16_t);
    for (const Trail::Kept &kept : trails_)
        bytes += kept.bytes();
    for (const std::vector<uint32_t> &picture : pictures_)
        bytes += picture.capacity() * sizeof(uint32_t);
    return bytes;
}

void RetainedImage::forgetOlderHalf()
{
    const std::size_t drop = journal_.size() / 2;
    const std::size_t runs = journal_[drop].runs;
    std::size_t clears = 0;
    for (std::size_t i = 0; i < drop; ++i)
        clears += journal_[i].cleared;
    runs_.erase(runs_.begin(), runs_.begin() + std::ptrdiff_t(runs));
    journal_.erase(journal_.begin(), journal_.begin() + std::ptrdiff_t(drop));
    for (JournalEntry &entry : journal_)
        entry.runs -= runs;
    // The oldest clears' pictures and trails go, their storage to the end
    // for use again.
    const auto rotate = [&](auto &kept) {
        std::rotate(kept.begin(), kept.begin() + std::ptrdiff_t(clears), kept.begin() + std::ptrdiff_t(cleared_));
    };
    rotate(trails_);
    rotate(pictures_);
    cleared_ -= clears;
    journalBase_ += drop;
}

// The pixels as they are, row by row, as runs of one colour.
void RetainedImage::note(const PixelRect &pixels, Trail::Recorded recorded, bool cleared)
{
    journal_.push_back({pixels, runs_.size(), recorded, cleared});
    constexpr uint32_t Longest = (1u << 14) - 1;
    auto shade = [this](uint32_t pixel) -> uint16_t {
        return pixel == colours_.background ? 0 : pixel == colours_.outline ? 1 : 2;
    };
    for (int y = pixels.y; y < pixels.y + pixels.height; ++y) {
        const uint32_t *at = pixels_.data() + std::size_t(y) * pixelWidth_ + pixels.x;
        const uint32_t *end = at + pixels.width;
        while (at < end) {
            const uint32_t colour = *at;
            const uint32_t *run = at + 1;
            const uint32_t *const last = end - at > std::ptrdiff_t(Longest) ? at + Longest : end;
            // Two pixels at a time while both are the run's colour: a key in
            // the page cost 0.45 µs less in V8 (1.95 µs against 2.4).
            const uint64_t pair = uint64_t(colour) << 32 | colour;
            uint64_t two;
            while (run + 2 <= last && (std::memcpy(&two, run, sizeof two), two == pair))
                run += 2;
            while (run < last && *run == colour)
                ++run;
            runs_.push_back(uint16_t(shade(colour) << 14 | uint16_t(run - at)));
            at = run;
        }
    }
    // Measured now and then: adding up the kept trails costs a little.
    if (journal_.size() % 256 == 0 && journal_.size() > 1 && journalBytes() > JournalBytes)
        forgetOlderHalf();
}

void RetainedImage::restore(const JournalEntry &entry)
{
    const uint32_t colours[3] = {colours_.background, colours_.outline, colours_.fill};
    const uint16_t *run = runs_.data() + entry.runs;
    const PixelRect &pixels = entry.kept;
    for (int y = pixels.y; y < pixels.y + pixels.height; ++y) {
        uint32_t *at = pixels_.data() + std::size_t(y) * pixelWidth_ + pixels.x;
        uint32_t *const end = at + pixels.width;
        while (at < end) {
            const std::size_t length = *run & 0x3fff;
            fillPixels(at, at + length, colours[*run >> 14]);
            at += length;
            ++run;
        }
    }
    changed_ = changed_.united(pixels);
}

bool RetainedImage::takeBack(std::size_t from)
{
    if (from < journalBase_)
        return false;
    while (journalEnd() > from) {
        const JournalEntry entry = journal_.back();
        journal_.pop_back();
        if (entry.cleared) {
            pixels_.swap(pictures_[--cleared_]);
            changed_ = {0, 0, pixelWidth_, pixelHeight_};
            trail_.GiveBack(trails_[cleared_]);
        } else {
            restore(entry);
            trail_.TakeBack(entry.recorded);
        }
        runs_.resize(entry.runs);
    }
    return true;
}

// Every device pixel a figure can paint, clipped to the buffer: the square
// around the disc, or the box, as paintCircle and paintBox work them out.
PixelRect RetainedImage::boundsOf(const Figure &figure) const
{
    const double s = ratio_;
    if (figure.kind == Figure::Circle) {
        if (!(figure.c >= 0) || !std::isfinite(figure.a) || !std::isfinite(figure.b) || !std::isfinite(figure.c))
            return {};
        const double cx = (double(figure.a) + 0.5) * s, cy = (double(figure.b) + 0.5) * s;
        const double reach = (double(figure.c) + 0.5) * s;
        return clipped(pin(std::ceil(cx - reach - 0.5), pixelWidth_), pin(std::ceil(cy - reach - 0.5), pixelHeight_),
                       pin(std::floor(cx + reach - 0.5), pixelWidth_), pin(std::floor(cy + reach - 0.5), pixelHeight_));
    }
    if (!std::isfinite(figure.a) || !std::isfinite(figure.b) || !std::isfinite(figure.c) || !std::isfinite(figure.d))
        return {};
    auto first = [&](float lo, long limit) { return pin(std::ceil(double(lo) * s - 0.5), limit); };
    auto last = [&](float hi, long limit) { return pin(std::ceil((double(hi) + 1) * s - 0.5), limit) - 1; };
    return clipped(first(std::min(figure.a, figure.c), pixelWidth_), first(std::min(figure.b, figure.d), pixelHeight_),
                   last(std::max(figure.a, figure.c), pixelWidth_), last(std::max(figure.b, figure.d), pixelHeight_));
}

void RetainedImage::fillBackground()
{
    // One row, then copies of it: the library's block copy beats storing the
    // colour pixel by pixel, and a clear is the dearest key press
    // (docs/performance.md gives the figures).
    if (pixels_.empty())
        return;
    const auto row = pixels_.begin() + pixelWidth_;
    std::fill(pixels_.begin(), row, colours_.background);
    for (auto at = row; at != pixels_.end(); at += pixelWidth_)
        std::copy(pixels_.begin(), row, at);
}

void RetainedImage::paint(const Figure &figure)
{
    if (figure.kind == Figure::Circle)
        paintCircle(figure);
    else
        paintBox(figure);
}

// Converts a device coordinate to an integer, pinned to a little beyond the
// buffer on either side. Pixels farther out can never be seen, not even
// through the rim, and pinning keeps absurd or enormous inputs from
// overflowing the conversion.
long RetainedImage::pin(double v, long limit) const
{
    const double margin = 2.0 * rim_ + 2.0;
    return long(std::clamp(v, -margin, double(limit) + margin));
}


void RetainedImage::paintRow(long row, long left, long right, long innerLeft, long innerRight)
{
    left = std::max(left, 0L);
    right = std::min(right, long(pixelWidth_) - 1);
    if (left > right)
        return;
    uint32_t *line = pixels_.data() + std::size_t(row) * pixelWidth_;
    innerLeft = std::max(innerLeft, left);
    innerRight = std::min(innerRight, right);
    if (innerLeft > innerRight) {
        fillPixels(line + left, line + right + 1, colours_.outline);
        return;
    }
    // Each pixel written once: the rim on either side, the fill between.
    fillPixels(line + left, line + innerLeft, colours_.outline);
    fillPixels(line + innerLeft, line + innerRight + 1, colours_.fill);
    fillPixels(line + innerRight + 1, line + right + 1, colours_.outline);
}

PixelRect RetainedImage::clipped(long left, long top, long right, long bottom) const
{
    left = std::max(left, 0L);
    top = std::max(top, 0L);
    right = std::min(right, long(pixelWidth_) - 1);
    bottom = std::min(bottom, long(pixelHeight_) - 1);
    if (left > right || top > bottom)
        return {};
    return {int(left), int(top), int(right - left + 1), int(bottom - top + 1)};
}

PixelRect RetainedImage::paintCircle(const Figure &circle)
{
    const float x = circle.a, y = circle.b, radius = circle.c;
    if (!(radius >= 0) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius))
        return {};

    const double s = ratio_;
    const double cx = (double(x) + 0.5) * s;
    const double cy = (double(y) + 0.5) * s;
    const double reach = (double(radius) + 0.5) * s;
    auto span = [&](long row) {
        const double dy = double(row) + 0.5 - cy;
        const double h2 = reach * reach - dy * dy;
        if (h2 < 0)
            return Span{};
        const double h = std::sqrt(h2);
        return Span{pin(std::ceil(cx - h - 0.5), pixelWidth_), pin(std::floor(cx + h - 0.5), pixelWidth_)};
    };

    const long top = std::max(pin(std::ceil(cy - reach - 0.5), pixelHeight_), 0L);
    const long bottom = std::min(pin(std::floor(cy + reach - 0.5), pixelHeight_), long(pixelHeight_) - 1);
    const long t = rim_;
    // Each row's span is wanted for itself and for the rows t above and t
    // below it: worked out once, and kept while those rows are drawn.
    constexpr long Kept = 32;
    static_assert(Kept >= 2 * LargestRatio + 1, "the rows t above and below, and this one");
    std::array<Span, Kept> kept;
    const long first = top - t;
    auto slot = [&](long row) -> Span & { return kept[std::size_t(row - first) % Kept]; };
    for (long row = first; row < top + t; ++row)
        slot(row) = span(row);
    long changedLeft = pixelWidth_, changedRight = -1, changedTop = -1, changedBottom = -1;
    for (long row = top; row <= bottom; ++row) {
        slot(row + t) = span(row + t);
        const Span run = slot(row);
        if (run.empty())
            continue;
        // Inside the rim means the disc goes on for t more pixels left,
        // right, up and down. The disc is convex, so the rows t above and
        // t below decide for the whole column between.
        const Span above = slot(row - t), below = slot(row + t);
        const long innerLeft = std::max({run.left + t, above.left, below.left});
        const long innerRight = std::min({run.right - t, above.right, below.right});
        const bool anyInside = !above.empty() && !below.empty();
        paintRow(row, run.left, run.right, innerLeft, anyInside ? innerRight : innerLeft - 1);
        changedLeft = std::min(changedLeft, run.left);
        changedRight = std::max(changedRight, run.right);
        changedTop = changedTop < 0 ? row : changedTop;
        changedBottom = row;
    }
    return changedTop < 0 ? PixelRect{} : clipped(changedLeft, changedTop, changedRight, changedBottom);
}

PixelRect RetainedImage::paintBox(const Figure &box)
{
    const float x1 = box.a, y1 = box.b, x2 = box.c, y2 = box.d;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return {};

    // The pixels whose centres lie in [lo * s, (hi + 1) * s).
    const double s = ratio_;
    auto first = [&](float lo, long limit) { return pin(std::ceil(double(lo) * s - 0.5), limit); };
    auto last = [&](float hi, long limit) { return pin(std::ceil((double(hi) + 1) * s - 0.5), limit) - 1; };
    const long left = first(std::min(x1, x2), pixelWidth_);
    const long right = last(std::max(x1, x2), pixelWidth_);
    const long top = first(std::min(y1, y2), pixelHeight_);
    const long bottom = last(std::max(y1, y2), pixelHeight_);
    if (left > right || top > bottom)
        return {};

    const long t = rim_;
    const long lastRow = std::min(bottom, long(pixelHeight_) - 1);
    for (long row = std::max(top, 0L); row <= lastRow; ++row) {
        const bool rimRow = row < top + t || row > bottom - t;
        paintRow(row, left, right, rimRow ? right + 1 : left + t, right - t);
    }
    return clipped(left, top, right, bottom);
}
