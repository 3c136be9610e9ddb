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

void Trail::Grow()
{
    slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), NoEntry);
    for (uint32_t index = 0; index < figures_.size(); ++index)
        SlotFor(figures_[index].figure) = index;
}

void Trail::Record(const Figure &figure)
{
    if (!std::isfinite(figure.a) || !std::isfinite(figure.b) || !std::isfinite(figure.c)
        || !std::isfinite(figure.d))
        return;
    if (2 * (figures_.size() + 1) > slots_.size())
        Grow();
    uint32_t &slot = SlotFor(figure);
    if (slot == NoEntry) {
        slot = uint32_t(figures_.size());
        figures_.push_back({figure, ++clock_});
    } else {
        figures_[slot].drawn = ++clock_;
    }
}

void Trail::Clear()
{
    figures_.clear();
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
