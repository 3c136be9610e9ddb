#include "FigureRows.h"

#include <bit>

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
}

std::size_t RetainedImage::journalBytes() const
{
    std::size_t bytes = journal_.capacity() * sizeof(JournalEntry);
    for (const Trail::Kept &kept : trails_)
        bytes += kept.bytes();
    for (const std::vector<uint32_t> &picture : pictures_)
        bytes += picture.capacity() * sizeof(uint32_t);
    return bytes;
}

void RetainedImage::forgetOlderHalf()
{
    const std::size_t drop = journal_.size() / 2;
    std::size_t clears = 0;
    for (std::size_t i = 0; i < drop; ++i)
        clears += journal_[i].cleared;
    journal_.erase(journal_.begin(), journal_.begin() + std::ptrdiff_t(drop));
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

bool RetainedImage::takeBack(std::size_t from)
{
    if (from < journalBase_)
        return false;
    // A few entries are taken back area by area. Many at once (a replay
    // going back to the start) cost what drawing the trail costs, however
    // many they are: the trail is taken back alone, and the picture drawn
    // again from it, or given back whole by the clear taken back last.
    constexpr std::size_t Few = 16;
    const bool few = journalEnd() - from <= Few;
    bool whole = false;
    while (journalEnd() > from) {
        const JournalEntry entry = journal_.back();
        journal_.pop_back();
        if (entry.cleared) {
            giveBackClear(few || journalEnd() == from);
            whole = !few && journalEnd() > from;
        } else if (entry.recorded.index != Trail::NoEntry) {
            const PixelRect area = few ? boundsOf(trail_.At(entry.recorded.index)) : PixelRect{};
            trail_.TakeBack(entry.recorded);
            if (few)
                repaint(area);
            else
                whole = true;
        }
    }
    if (whole)
        repaintAll();
    return true;
}

// The trail the last clear kept, and with `picture` its picture too.
void RetainedImage::giveBackClear(bool picture)
{
    trail_.GiveBack(trails_[--cleared_]);
    if (picture) {
        pixels_.swap(pictures_[cleared_]);
        changed_ = {0, 0, pixelWidth_, pixelHeight_};
    }
}

void RetainedImage::repaintAll()
{
    fillBackground();
    trail_.ForEachInOrder([this](const Figure &figure) { paint(figure); });
    changed_ = {0, 0, pixelWidth_, pixelHeight_};
}

// Paints the area again from the trail: each pixel the colour of the latest
// figure that covers it, the background where none does. The figures are
// taken latest first and each paints only the pixels that no later one has,
// so that, with a long trail beneath, most are done with after a few rows.
void RetainedImage::repaint(const PixelRect &area)
{
    if (area.empty())
        return;
    changed_ = changed_.united(area);
    // The figures that may meet the area, from a box around each in canvas
    // units, a unit larger all round than any pixel it paints.
    const double s = ratio_;
    const float left = float(area.x / s) - 1, right = float((area.x + area.width) / s) + 1;
    const float top = float(area.y / s) - 1, bottom = float((area.y + area.height) / s) + 1;
    beneath_.clear();
    trail_.ForEach([&](const Figure &f, uint64_t drawn) {
        const bool circle = f.kind == Figure::Circle;
        const float x1 = circle ? f.a - f.c : std::min(f.a, f.c), x2 = circle ? f.a + f.c : std::max(f.a, f.c);
        const float y1 = circle ? f.b - f.c : std::min(f.b, f.d), y2 = circle ? f.b + f.c : std::max(f.b, f.d);
        if (x2 + 1 >= left && x1 <= right && y2 + 1 >= top && y1 <= bottom)
            beneath_.push_back({drawn, f});
    });
    const auto earlier = [](const Beneath &x, const Beneath &y) { return x.drawn < y.drawn; };
    std::make_heap(beneath_.begin(), beneath_.end(), earlier);

    // A bit for each pixel still open, 64 to a word, and for each row how
    // many of its words have one.
    const long words = (area.width + 63) / 64;
    open_.assign(std::size_t(words) * area.height, ~uint64_t(0));
    openWords_.assign(std::size_t(area.height), uint16_t(words));
    if (const int spare = int(words * 64 - area.width))
        for (long row = 0; row < area.height; ++row)
            open_[std::size_t((row + 1) * words - 1)] = ~uint64_t(0) >> spare;
    // The first and the last row with an open pixel, as far as known.
    long firstOpen = area.y, lastOpen = area.y + area.height - 1;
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
    // Paints the open pixels from device column `from` to `to` of a device
    // row in the colour, and closes them.
    const auto paintOpen = [&](long row, long from, long to, uint32_t colour) {
        from = std::max(from, long(area.x)) - area.x;
        to = std::min(to, long(area.x) + area.width - 1) - area.x;
        if (from > to)
            return;
        uint32_t *line = pixels_.data() + std::size_t(row) * pixelWidth_ + area.x;
        forEachWord(row - area.y, from, to, [&](uint64_t &bits, uint64_t mask, long base) {
            uint64_t open = bits & mask;
            bits &= ~mask;
            openWords_[std::size_t(row - area.y)] -= bits == 0;
            while (open) {
                const int first = std::countr_zero(open);
                const int length = std::countr_one(open >> first);
                fillPixels(line + base + first, line + base + first + length, colour);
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

    for (auto end = beneath_.end(); end != beneath_.begin(); --end) {
        while (firstOpen <= lastOpen && !rowOpen(firstOpen))
            ++firstOpen;
        while (lastOpen > firstOpen && !rowOpen(lastOpen))
            --lastOpen;
        if (firstOpen > lastOpen)
            return;
        std::pop_heap(beneath_.begin(), end, earlier);
        const Figure &figure = (end - 1)->figure;
        // The rows where it may paint an open pixel: none, most often.
        const PixelRect box = boundsOf(figure);
        const long x1 = std::max(box.x, area.x), x2 = std::min(box.x + box.width, area.x + area.width) - 1;
        long y1 = std::max(long(box.y), firstOpen), y2 = std::min(long(box.y) + box.height - 1, lastOpen);
        if (x1 > x2)
            continue;
        while (y1 <= y2 && !anyOpen(y1, x1, x2))
            ++y1;
        while (y2 > y1 && !anyOpen(y2, x1, x2))
            --y2;
        if (y1 > y2)
            continue;
        rowsOf(figure, y1, y2, [&](long row, long rowLeft, long rowRight, long innerLeft, long innerRight) {
            if (!rowOpen(row))
                return;
            innerLeft = std::max(innerLeft, rowLeft);
            innerRight = std::min(innerRight, rowRight);
            if (innerLeft > innerRight) {
                paintOpen(row, rowLeft, rowRight, colours_.outline);
                return;
            }
            paintOpen(row, rowLeft, innerLeft - 1, colours_.outline);
            paintOpen(row, innerLeft, innerRight, colours_.fill);
            paintOpen(row, innerRight + 1, rowRight, colours_.outline);
        });
    }
    for (long row = firstOpen; row <= lastOpen; ++row)
        if (rowOpen(row))
            paintOpen(row, area.x, area.x + area.width - 1, colours_.background);
}
