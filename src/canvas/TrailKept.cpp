// What the trail keeps and gives back for undo, and its figures in order:
// used now and then, not on every key, so built for size in the page.
#include "Trail.h"

#include <algorithm>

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
    for (std::size_t at = Hash(figures_[recorded.index].figure) & mask;; at = (at + 1) & mask)
        if (slots_[at] == recorded.index) {
            gap = at;
            break;
        }
    slots_[gap] = NoEntry;
    for (std::size_t at = (gap + 1) & mask; slots_[at] != NoEntry; at = (at + 1) & mask) {
        const std::size_t home = Hash(figures_[slots_[at]].figure) & mask;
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

std::size_t Trail::Kept::bytes() const { return figures_.capacity() * sizeof(Entry); }

void Trail::Keep(Kept &kept) const { kept.figures_.assign(figures_.begin(), figures_.end()); }

void Trail::GiveBack(Kept &kept)
{
    figures_.assign(kept.figures_.begin(), kept.figures_.end());
    boxes_.clear();
    for (const Entry &entry : figures_)
        boxes_.push_back(BoxOf(entry.figure));
    std::size_t slots = std::max<std::size_t>(64, slots_.size());
    while (2 * figures_.size() > slots)
        slots *= 2;
    Rehash(slots);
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
