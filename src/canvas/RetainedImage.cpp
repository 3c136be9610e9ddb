#include "RetainedImage.h"
#include "FigureRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using canvasrows::fillPixels;

namespace {

// Device pixels across an extent of canvas units: every pixel the extent
// touches, even in part, so that the front end never shows one unpainted.
int pixelsAcross(float extent, double ratio)
{
    if (!(extent > 0))
        return 0;
    return int(std::min(std::ceil(double(extent) * ratio - 1e-6), 1e6));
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
    // The kept pictures are the old ratio's; the journal holds in any.
    dropPictures();
    pixels_.resize(std::size_t(pixelWidth_) * pixelHeight_);
    repaintAll();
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
    const Trail::Recorded recorded = trail_.Record(circle);
    if (journaling_)
        journal_.push_back({recorded, false});
    const PixelRect area = paint(circle);
    changed_ = changed_.united(area);
    painted_ = painted_.united(area);
}

void RetainedImage::DrawBox(float x1, float y1, float x2, float y2)
{
    const Figure box{Figure::Box, x1, y1, x2, y2};
    const Trail::Recorded recorded = trail_.Record(box);
    if (journaling_)
        journal_.push_back({recorded, false});
    const PixelRect area = paint(box);
    changed_ = changed_.united(area);
    painted_ = painted_.united(area);
}

void RetainedImage::ClearCanvas()
{
    // Only where something was painted is there anything to wipe.
    const PixelRect painted = painted_;
    bool wiped = false;
    if (journaling_) {
        // The storage of trails kept before is used again: a learner
        // clearing over and over allocates nothing.
        if (cleared_ == trails_.size())
            trails_.emplace_back();
        Trail::Kept &kept = trails_[cleared_++];
        keptBytes_ -= kept.bytes();
        trail_.Keep(kept);
        keptBytes_ += kept.bytes();
        if (trail_.Size() >= PictureFromFigures) {
            std::vector<uint8_t> packed;
            if (spares_ > 0)
                packed = std::move(sparePictures_[--spares_]);
            packAndWipe(painted, packed);
            wiped = true;
            pictureBytes_ += packed.capacity();
            pictures_.push_back({journalEnd(), painted, std::move(packed)});
            while (pictureBytes_ > PictureBytes)
                dropPicture(0);
        }
        journal_.push_back({{Trail::NoEntry, 0}, true});
        // Weighed at each clear, which keeps a trail and perhaps a picture.
        if (drawingBytes() > JournalBytes)
            forgetOlderHalf();
    }
    if (!wiped)
        fillBackground(painted);
    trail_.Clear();
    painted_ = {};
    changed_ = changed_.united(painted);
}

// Every device pixel a figure can paint, clipped to the buffer: the square
// around the disc, or the box, as rowsOf works them out.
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

void RetainedImage::fillBackground(const PixelRect &area)
{
    // One row, then copies of it: the library's block copy beats storing the
    // colour pixel by pixel, and a clear is the dearest key press
    // (docs/performance.md gives the figures).
    if (area.empty())
        return;
    uint32_t *first = pixels_.data() + std::size_t(area.y) * pixelWidth_ + area.x;
    fillPixels(first, first + area.width, colours_.background);
    for (int row = 1; row < area.height; ++row)
        std::memcpy(first + std::size_t(row) * pixelWidth_, first, std::size_t(area.width) * sizeof(uint32_t));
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
        canvasrows::fillPixels(line + left, line + right + 1, colours_.outline);
        return;
    }
    // Each pixel written once: the rim on either side, the fill between.
    canvasrows::fillPixels(line + left, line + innerLeft, colours_.outline);
    canvasrows::fillPixels(line + innerLeft, line + innerRight + 1, colours_.fill);
    canvasrows::fillPixels(line + innerRight + 1, line + right + 1, colours_.outline);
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

PixelRect RetainedImage::paint(const Figure &figure)
{
    long left = pixelWidth_, right = -1, top = -1, bottom = -1;
    rowsOf(figure, 0, pixelHeight_ - 1, [&](long row, long rowLeft, long rowRight, long innerLeft, long innerRight) {
        paintRow(row, rowLeft, rowRight, innerLeft, innerRight);
        left = std::min(left, rowLeft);
        right = std::max(right, rowRight);
        top = top < 0 ? row : top;
        bottom = row;
    });
    return top < 0 ? PixelRect{} : clipped(left, top, right, bottom);
}
