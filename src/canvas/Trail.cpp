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

uint64_t hash(const Figure &f)
{
    uint64_t h = f.kind;
    for (float v : {f.a, f.b, f.c, f.d})
        h = (h ^ bits(v)) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

} // namespace

uint32_t &Trail::SlotFor(const Figure &figure)
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash(figure) & mask;; at = (at + 1) & mask) {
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
    reach(figure);
    if (2 * (figures_.size() + 1) > slots_.size())
        Grow();
    uint32_t &slot = SlotFor(figure);
    if (slot == NoEntry) {
        slot = uint32_t(figures_.size());
        figures_.push_back({figure, ++clock_});
        boxes_.push_back(BoxOf(figure));
        return {slot, 0};
    }
    const uint64_t before = figures_[slot].drawn;
    figures_[slot].drawn = ++clock_;
    return {slot, before};
}

void Trail::TakeBack(const Recorded &recorded)
{
    if (recorded.index == NoEntry || recorded.index >= figures_.size())
        return;
    if (recorded.before != 0) {
        figures_[recorded.index].drawn = recorded.before;
        return;
    }
    // A new figure, so the last entry. Its slot is emptied, and the figures
    // after it in its run of slots move back into the gap where their own
    // probe would have found them, as open addressing asks.
    const std::size_t mask = slots_.size() - 1;
    std::size_t gap = 0;
    for (std::size_t at = hash(figures_[recorded.index].figure) & mask;; at = (at + 1) & mask)
        if (slots_[at] == recorded.index) {
            gap = at;
            break;
        }
    slots_[gap] = NoEntry;
    for (std::size_t at = (gap + 1) & mask; slots_[at] != NoEntry; at = (at + 1) & mask) {
        const std::size_t home = hash(figures_[slots_[at]].figure) & mask;
        // Whether home lies cyclically in (gap, at]: then the entry stays.
        const bool stays = gap < at ? (home > gap && home <= at) : (home > gap || home <= at);
        if (!stays) {
            slots_[gap] = slots_[at];
            slots_[at] = NoEntry;
            gap = at;
        }
    }
    figures_.pop_back();
    boxes_.pop_back();
}

Trail::Box Trail::BoxOf(const Figure &f)
{
    const bool circle = f.kind == Figure::Circle;
    const float x1 = circle ? f.a - f.c : std::min(f.a, f.c), x2 = circle ? f.a + f.c : std::max(f.a, f.c);
    const float y1 = circle ? f.b - f.c : std::min(f.b, f.d), y2 = circle ? f.b + f.c : std::max(f.b, f.d);
    return {x1 - 1, y1 - 1, x2 + 1, y2 + 1};
}

void Trail::reach(const Figure &f)
{
    const bool circle = f.kind == Figure::Circle;
    const float x1 = circle ? f.a - f.c : std::min(f.a, f.c), x2 = circle ? f.a + f.c : std::max(f.a, f.c);
    const float y1 = circle ? f.b - f.c : std::min(f.b, f.d), y2 = circle ? f.b + f.c : std::max(f.b, f.d);
    if (std::isnan(reach_.a)) {
        reach_ = {Figure::Box, x1, y1, x2, y2};
        return;
    }
    reach_ = {Figure::Box, std::min(reach_.a, x1), std::min(reach_.b, y1), std::max(reach_.c, x2),
              std::max(reach_.d, y2)};
}

std::size_t Trail::Kept::bytes() const { return figures_.capacity() * sizeof(Entry); }

void Trail::Keep(Kept &kept) const
{
    kept.figures_.assign(figures_.begin(), figures_.end());
    kept.reach_ = reach_;
}

void Trail::GiveBack(Kept &kept)
{
    figures_.assign(kept.figures_.begin(), kept.figures_.end());
    reach_ = kept.reach_;
    boxes_.clear();
    for (const Entry &entry : figures_)
        boxes_.push_back(BoxOf(entry.figure));
    std::size_t slots = std::max<std::size_t>(64, slots_.size());
    while (2 * figures_.size() > slots)
        slots *= 2;
    Rehash(slots);
}

void Trail::Clear()
{
    figures_.clear();
    boxes_.clear();
    reach_ = Nowhere;
    std::fill(slots_.begin(), slots_.end(), NoEntry);
}

const std::vector<uint32_t> &Trail::Order() const
{
    order_.resize(figures_.size());
    for (uint32_t index = 0; index < figures_.size(); ++index)
        order_[index] = index;
    std::sort(order_.begin(), order_.end(),
              [&](uint32_t x, uint32_t y) { return figures_[x].drawn < figures_[y].drawn; });
    return order_;
}
