/*
 * Records each distinct figure once, in an open-addressed table keyed by its exact coordinates, so
 * drawing a figure again only renews its drawn time. figures_ and boxes_ share indexes. Record
 * grows the slot table before it inserts, so the table stays at most half full.
 */
#include "Trail.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// -0 and +0 draw the same figure, so they are the same key.
uint32_t bits(float v)
{
    if (v == 0.0f)
        v = 0.0f;
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

} // namespace

uint64_t Trail::Hash(const Figure &f)
{
    uint64_t h = f.kind;
    for (float v : {f.a, f.b, f.c, f.d})
        h = (h ^ bits(v)) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

uint32_t &Trail::SlotFor(const Figure &figure)
{
    const std::size_t mask = slots_.size() - 1;
    // Linear probing stops only at an empty slot or an equal figure, so the table must never be
    // full.
    for (std::size_t at = Hash(figure) & mask;; at = (at + 1) & mask) {
        uint32_t &slot = slots_[at];
        if (slot == NoEntry || figures_[slot].figure == figure)
            return slot;
    }
}

void Trail::Grow() { Rehash(std::max<std::size_t>(64, slots_.size() * 2)); }

void Trail::Rehash(std::size_t slots)
{
    slots_.assign(slots, NoEntry);
    for (uint32_t index = 0; index < figures_.size(); ++index)
        SlotFor(figures_[index].figure) = index;
}

Trail::Recorded Trail::Record(const Figure &figure)
{
    if (!std::isfinite(figure.a) || !std::isfinite(figure.b) || !std::isfinite(figure.c)
        || !std::isfinite(figure.d))
        return {NoEntry, 0};
    // With no slots yet, 2 > 0 grows the table to 64 slots; the 33rd figure gives 66 > 64 and
    // doubles it to 128.
    if (2 * (figures_.size() + 1) > slots_.size())
        Grow();
    uint32_t &slot = SlotFor(figure);
    if (slot == NoEntry) {
        slot = uint32_t(figures_.size());
        figures_.push_back({figure, ++clock_});
        boxes_.push_back(BoxOf(figure));
        return {slot, 0};
    }
    // clock_ is raised before each use, so every drawn time is at least 1 and a before of 0 can
    // only mean a new figure.
    const uint64_t before = figures_[slot].drawn;
    figures_[slot].drawn = ++clock_;
    return {slot, before};
}

Trail::Box Trail::BoxOf(const Figure &f)
{
    const bool circle = f.kind == Figure::Circle;
    const float x1 = circle ? f.a - f.c : std::min(f.a, f.c), x2 = circle ? f.a + f.c : std::max(f.a, f.c);
    const float y1 = circle ? f.b - f.c : std::min(f.b, f.d), y2 = circle ? f.b + f.c : std::max(f.b, f.d);
    return {x1 - 1, y1 - 1, x2 + 1, y2 + 1};
}

void Trail::Clear()
{
    figures_.clear();
    boxes_.clear();
    // Capacities and clock_ are kept, so later records reuse the storage.
    std::fill(slots_.begin(), slots_.end(), NoEntry);
}
