#include "FigureRows.h"

#include <array>
#include <bit>
#include <cstring>

using canvasrows::fillPixels;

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
    cleared_ = 0;
    dropPictures();
}

void RetainedImage::dropPictures()
{
    while (!pictures_.empty())
        dropPicture(pictures_.size() - 1);
}

void RetainedImage::dropPicture(std::size_t at)
{
    std::vector<uint8_t> &packed = pictures_[at].packed;
    pictureBytes_ -= packed.capacity();
    if (spares_ < SparePictures)
        sparePictures_[spares_++] = std::move(packed);
    pictures_.erase(pictures_.begin() + std::ptrdiff_t(at));
}

std::size_t RetainedImage::drawingBytes() const
{
    return journal_.capacity() * sizeof(JournalEntry) + keptBytes_;
}

std::size_t RetainedImage::journalBytes() const
{
    std::size_t bytes = drawingBytes() + pictureBytes_;
    for (const std::vector<uint8_t> &spare : sparePictures_)
        bytes += spare.capacity();
    return bytes;
}

void RetainedImage::forgetOlderHalf()
{
    const std::size_t drop = journal_.size() / 2;
    std::size_t clears = 0;
    for (std::size_t i = 0; i < drop; ++i)
        clears += journal_[i].cleared;
    journal_.erase(journal_.begin(), journal_.begin() + std::ptrdiff_t(drop));
    // The oldest clears' trails go, their storage to the end for use again,
    // and so do their pictures.
    std::rotate(trails_.begin(), trails_.begin() + std::ptrdiff_t(clears), trails_.begin() + std::ptrdiff_t(cleared_));
    cleared_ -= clears;
    journalBase_ += drop;
    while (!pictures_.empty() && pictures_.front().entry < journalBase_)
        dropPicture(0);
}

// Packs the pixels of the area, two bits each, and wipes them, in one pass.
// Runs of equal pixels would take less room, but a rim one pixel wide makes
// them short, and a run cost as much as sixteen pixels packed
// (docs/performance.md gives the figures).
void RetainedImage::packAndWipe(const PixelRect &area, std::vector<uint8_t> &packed)
{
    const int width = area.width;
    const std::size_t rowBytes = (std::size_t(width) + 3) / 4;
    packed.assign(rowBytes * std::size_t(area.height), 0);
    const uint32_t background = colours_.background, fill = colours_.fill;
    uint8_t *out = packed.data();
    // Each pixel's colour as a byte, then four bytes to one: two plain loops
    // the compiler turns into vector instructions.
    indices_.resize(rowBytes * 4);
    // A byte store may alias anything: told otherwise, the compiler vectorizes.
    uint8_t *__restrict const indices = indices_.data();
    for (int row = area.y; row < area.y + area.height; ++row, out += rowBytes) {
        uint32_t *__restrict line = pixels_.data() + std::size_t(row) * pixelWidth_ + area.x;
        for (int x = 0; x < width; ++x) {
            indices[x] = uint8_t(uint8_t(line[x] != background) + uint8_t(line[x] == fill));
            line[x] = background;
        }
        for (int x = width; x < int(rowBytes * 4); ++x)
            indices[x] = 0;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            uint32_t four;
            std::memcpy(&four, indices + 4 * i, sizeof four);
            // The bytes' low bits, little-endian: pixel k at bits 2k.
            four = (four | four >> 6) & 0x000f000f;
            out[i] = uint8_t(four | four >> 12);
        }
    }
}

// Unpacks the picture onto the background: its background is passed over,
// and each byte's four pixels are copied from a table of every byte's.
void RetainedImage::unpack(const KeptPicture &picture)
{
    const uint32_t colours[4] = {colours_.background, colours_.outline, colours_.fill, colours_.fill};
    std::array<std::array<uint32_t, 4>, 256> fours;
    for (unsigned four = 0; four < 256; ++four)
        for (unsigned k = 0; k < 4; ++k)
            fours[four][k] = colours[(four >> (2 * k)) & 3];
    const int width = picture.area.width, whole = width / 4;
    const std::size_t rowBytes = (std::size_t(width) + 3) / 4;
    const uint8_t *in = picture.packed.data();
    for (int row = picture.area.y; row < picture.area.y + picture.area.height; ++row, in += rowBytes) {
        uint32_t *line = pixels_.data() + std::size_t(row) * pixelWidth_ + picture.area.x;
        for (int i = 0; i < whole; ++i)
            if (in[i])
                std::memcpy(line + 4 * i, fours[in[i]].data(), sizeof fours[0]);
        for (int x = whole * 4; x < width; ++x)
            line[x] = colours[(in[whole] >> (2 * (x % 4))) & 3];
    }
}

bool RetainedImage::takeBack(std::size_t from)
{
    if (from < journalBase_)
        return false;
    // The trail is taken back entry by entry, and the picture painted again
    // once, where it changed: the pixels of the drawings taken back, and of
    // the trail a clear gave back. A clear whose picture was kept gives it
    // back whole instead, and only what was drawn before it is painted.
    PixelRect area;
    bool cleared = false;
    footprints_.clear();
    while (journalEnd() > from) {
        const std::size_t entryNumber = journalEnd() - 1;
        const JournalEntry entry = journal_.back();
        journal_.pop_back();
        if (entry.cleared) {
            trail_.GiveBack(trails_[--cleared_]);
            if (!pictures_.empty() && pictures_.back().entry == entryNumber) {
                // All that was painted since is wiped, and the picture
                // unpacked over it.
                const KeptPicture &picture = pictures_.back();
                fillBackground(painted_);
                unpack(picture);
                changed_ = changed_.united(painted_).united(picture.area);
                painted_ = picture.area;
                dropPicture(pictures_.size() - 1);
                area = {};
                cleared = false;
                footprints_.clear();
            } else {
                cleared = true;
            }
        } else if (entry.recorded.index != Trail::NoEntry) {
            const Figure &drawing = trail_.At(entry.recorded.index);
            footprints_.push_back({0, drawing});
            area = area.united(boundsOf(drawing));
            trail_.TakeBack(entry.recorded);
        }
    }
    if (cleared)
        trail_.ForEach([&](const Figure &figure, uint64_t) { area = area.united(boundsOf(figure)); });
    // Past a few hundred figures, the whole area is as quick.
    const bool many = footprints_.size() + (cleared ? trail_.Size() : 0) > 512;
    if (many)
        footprints_.clear();
    repaint(area, cleared && !many);
    return true;
}

void RetainedImage::repaintAll()
{
    fillBackground({0, 0, pixelWidth_, pixelHeight_});
    painted_ = {};
    trail_.ForEachInOrder([this](const Figure &figure) { painted_ = painted_.united(paint(figure)); });
    changed_ = {0, 0, pixelWidth_, pixelHeight_};
}

// Paints the area again from the trail: each pixel the colour of the latest
// figure that covers it, the background where none does. The figures are
// taken latest first and each paints only the pixels that no later one has,
// so that, with a long trail beneath, most are done with after a few rows.
void RetainedImage::repaint(const PixelRect &area, bool trail)
{
    if (area.empty())
        return;
    changed_ = changed_.united(area);
    painted_ = painted_.united(area);
    // The figures that may meet the area, latest first.
    const double s = ratio_;
    const auto units = [s](long left, long top, long right, long bottom) {
        return Trail::Box{float(left / s), float(top / s), float((right + 1) / s), float((bottom + 1) / s)};
    };
    beneath_.clear();
    trail_.ForEachMeeting(units(area.x, area.y, area.x + area.width - 1, area.y + area.height - 1),
                          [&](const Figure &f, uint64_t drawn) { beneath_.push_back({drawn, f}); });
    // Latest first, taken from a heap: most are never reached.
    const auto earlier = [](const Beneath &x, const Beneath &y) { return x.drawn < y.drawn; };
    std::make_heap(beneath_.begin(), beneath_.end(), earlier);

    // A bit for each pixel still open, 64 to a word, and for each row how
    // many of its words have one.
    const long words = (area.width + 63) / 64;
    // Every pixel of the area open, or only those the footprints painted.
    const bool whole = footprints_.empty() && !trail;
    open_.assign(std::size_t(words) * area.height, whole ? ~uint64_t(0) : 0);
    openWords_.assign(std::size_t(area.height), uint16_t(whole ? words : 0));
    if (whole) {
        if (const int spare = int(words * 64 - area.width))
            for (long row = 0; row < area.height; ++row)
                open_[std::size_t((row + 1) * words - 1)] = ~uint64_t(0) >> spare;
    }
    // The first and the last row with an open pixel, and the first and the
    // last column, as far as known: once a few figures have painted, what
    // is still open is often a sliver, which most figures beneath miss.
    long firstOpen = area.y, lastOpen = area.y + area.height - 1;
    long leftOpen = area.x, rightOpen = area.x + area.width - 1;
    bool closedSome = !whole; // the bounds are to be found
    // The open bits of a row from column `from` to `to` (the area's own).
    const auto forEachWord = [&](long row, long from, long to, auto &&visit) {
        uint64_t *bits = open_.data() + std::size_t(row) * words;
        for (long word = from / 64; word <= to / 64; ++word) {
            const long lo = std::max(from, word * 64) - word * 64, hi = std::min(to, word * 64 + 63) - word * 64;
            const uint64_t mask = (hi == 63 ? ~uint64_t(0) : (uint64_t(1) << (hi + 1)) - 1) & ~((uint64_t(1) << lo) - 1);
            if (bits[word] & mask)
                visit(bits[word], mask, word * 64);
        }
    };
    // Paints the open pixels of a device row from column `left` to `right`,
    // within the columns `clip`, and closes them: the fill from `innerLeft`
    // to `innerRight`, the outline on either side; all in `colour` when the
    // fill is empty.
    long clipLeft = area.x, clipRight = area.x + area.width - 1;
    const auto paintOpen = [&](long row, long left, long right, long innerLeft, long innerRight, uint32_t colour) {
        const long from = std::max(left, clipLeft) - area.x, to = std::min(right, clipRight) - area.x;
        if (from > to)
            return;
        innerLeft -= area.x;
        innerRight -= area.x;
        uint32_t *line = pixels_.data() + std::size_t(row) * pixelWidth_ + area.x;
        const auto fill = [&](long a, long b, uint32_t c) {
            if (a <= b)
                fillPixels(line + a, line + b + 1, c);
        };
        forEachWord(row - area.y, from, to, [&](uint64_t &bits, uint64_t mask, long base) {
            uint64_t open = bits & mask;
            bits &= ~mask;
            closedSome = true;
            openWords_[std::size_t(row - area.y)] -= bits == 0;
            while (open) {
                const int first = std::countr_zero(open);
                const int length = std::countr_one(open >> first);
                const long a = base + first, b = a + length - 1;
                if (innerLeft > innerRight) {
                    fill(a, b, colour);
                } else {
                    fill(a, std::min(b, innerLeft - 1), colours_.outline);
                    fill(std::max(a, innerLeft), std::min(b, innerRight), colours_.fill);
                    fill(std::max(a, innerRight + 1), b, colours_.outline);
                }
                open &= length == 64 ? 0 : ~(((uint64_t(1) << length) - 1) << first);
            }
        });
    };
    const auto rowOpen = [&](long row) { return openWords_[std::size_t(row - area.y)] != 0; };
    const auto anyOpen = [&](long row, long from, long to) {
        bool any = false;
        if (rowOpen(row))
            forEachWord(row - area.y, from - area.x, to - area.x, [&](uint64_t, uint64_t, long) { any = true; });
        return any;
    };

    // The open pixels' bounds, found again row by row.
    const auto findOpen = [&] {
        while (firstOpen <= lastOpen && !rowOpen(firstOpen))
            ++firstOpen;
        while (lastOpen > firstOpen && !rowOpen(lastOpen))
            --lastOpen;
        long left = area.width, right = -1;
        for (long row = firstOpen; row <= lastOpen; ++row) {
            if (!rowOpen(row))
                continue;
            const uint64_t *bits = open_.data() + std::size_t(row - area.y) * words;
            long word = 0;
            while (!bits[word])
                ++word;
            left = std::min(left, word * 64 + std::countr_zero(bits[word]));
            word = words - 1;
            while (!bits[word])
                --word;
            right = std::max(right, word * 64 + 63 - std::countl_zero(bits[word]));
        }
        leftOpen = area.x + left;
        rightOpen = area.x + right;
    };

    // One visitor of a figure's rows, which marks them open or paints what
    // is open of them: one copy of the rows' code, not two (the page's file
    // has a budget).
    bool opening = true;
    const auto visit = [&](long row, long left, long right, long innerLeft, long innerRight) {
        if (!opening) {
            if (rowOpen(row))
                paintOpen(row, left, right, std::max(innerLeft, left), std::min(innerRight, right), colours_.outline);
            return;
        }
        left = std::max(left, long(area.x)) - area.x;
        right = std::min(right, long(area.x) + area.width - 1) - area.x;
        if (left > right)
            return;
        uint64_t *bits = open_.data() + std::size_t(row - area.y) * words;
        uint16_t &count = openWords_[std::size_t(row - area.y)];
        for (long word = left / 64; word <= right / 64; ++word) {
            const long lo = std::max(left, word * 64) - word * 64, hi = std::min(right, word * 64 + 63) - word * 64;
            count += bits[word] == 0;
            bits[word] |= (hi == 63 ? ~uint64_t(0) : (uint64_t(1) << (hi + 1)) - 1) & ~((uint64_t(1) << lo) - 1);
        }
    };
    for (const Beneath &footprint : footprints_)
        rowsOf(footprint.figure, area.y, area.y + area.height - 1, visit);
    if (trail)
        trail_.ForEach([&](const Figure &figure, uint64_t) { rowsOf(figure, area.y, area.y + area.height - 1, visit); });
    opening = false;

    // Those that miss the open pixels' bounds are passed over.
    Trail::Box openBox = units(leftOpen, firstOpen, rightOpen, lastOpen);
    for (auto end = beneath_.end(); end != beneath_.begin(); --end) {
        std::pop_heap(beneath_.begin(), end, earlier);
        const Beneath &beneath = *(end - 1);
        if (closedSome) {
            findOpen();
            closedSome = false;
            if (firstOpen > lastOpen || leftOpen > rightOpen)
                return;
            openBox = units(leftOpen, firstOpen, rightOpen, lastOpen);
        }
        if (!Trail::BoxOf(beneath.figure).meets(openBox))
            continue;
        const Figure &figure = beneath.figure;
        // The rows where it may paint an open pixel: none, most often.
        const PixelRect box = boundsOf(figure);
        const long x1 = std::max(long(box.x), leftOpen), x2 = std::min(long(box.x) + box.width - 1, rightOpen);
        long y1 = std::max(long(box.y), firstOpen), y2 = std::min(long(box.y) + box.height - 1, lastOpen);
        if (x1 > x2 || y1 > y2)
            continue;
        while (y1 <= y2 && !anyOpen(y1, x1, x2))
            ++y1;
        while (y2 > y1 && !anyOpen(y2, x1, x2))
            --y2;
        if (y1 > y2)
            continue;
        clipLeft = x1;
        clipRight = x2;
        rowsOf(figure, y1, y2, visit);
    }
    if (closedSome)
        findOpen();
    clipLeft = area.x;
    clipRight = area.x + area.width - 1;
    for (long row = firstOpen; row <= lastOpen; ++row)
        if (rowOpen(row))
            paintOpen(row, area.x, area.x + area.width - 1, 1, 0, colours_.background);
}
