#pragma once

#include <cstdint>
#include <vector>

// One figure as the canvas was asked to draw it, in canvas units.
struct Figure {
    enum Kind : uint8_t { Circle, Box };
    Kind kind = Circle;
    float a = 0, b = 0, c = 0, d = 0; // circle: x, y, radius; box: x1, y1, x2, y2

    bool operator==(const Figure &) const = default;
};

// What is needed to draw the picture again from nothing: the figures drawn
// since the last clear, each distinct figure once, in the order of its
// latest drawing. A figure drawn again at the same place covers its earlier
// copy exactly, so only its latest place in the order matters, and the trail
// is bounded by the number of places a figure can be, however long the keys
// are pressed.
//
// Recording a figure that is already known changes one number; a new figure
// grows the storage, which a clear keeps, so a learner going back and forth
// over places already visited allocates nothing.
class Trail {
    struct Entry;

public:
    // What Record did, so that it can be taken back.
    struct Recorded {
        uint32_t index; // the figure's entry; NoEntry when it was not kept
        uint64_t before; // when it was drawn before; 0 when it was new
    };
    // The figures as they were, to be given back after a clear.
    class Kept {
        friend class Trail;
        std::vector<Entry> figures_;

    public:
        std::size_t bytes() const;
    };

    // Notes that the figure was just drawn. Figures with a coordinate that is
    // not finite draw nothing and are not kept.
    Recorded Record(const Figure &figure);
    void Clear();

    // Takes back what Record did, the latest first: the trail is again as it
    // was before.
    void TakeBack(const Recorded &recorded);
    // The figures as they are, into kept (whose storage is used again), and
    // the same figures given back.
    void Keep(Kept &kept) const;
    void GiveBack(Kept &kept);

    std::size_t Size() const { return figures_.size(); }

    // The figure a drawing recorded, while it is in the trail.
    const Figure &At(uint32_t index) const { return figures_[index].figure; }

    // A box around a figure in canvas units, a unit larger all round than
    // any pixel it can paint.
    struct Box {
        float left, top, right, bottom;
        bool meets(const Box &other) const
        {
            return right >= other.left && left <= other.right && bottom >= other.top && top <= other.bottom;
        }
    };
    static Box BoxOf(const Figure &figure);

    // Calls visit(figure, drawn) for every figure whose box meets this one,
    // in no order.
    template <typename Visit> void ForEachMeeting(const Box &box, Visit &&visit) const
    {
        for (std::size_t index = 0; index < boxes_.size(); ++index)
            if (boxes_[index].meets(box))
                visit(figures_[index].figure, figures_[index].drawn);
    }

    // Calls visit(figure, drawn) for every figure, in no order: a larger
    // drawn is a later drawing.
    template <typename Visit> void ForEach(Visit &&visit) const
    {
        for (const Entry &entry : figures_)
            visit(entry.figure, entry.drawn);
    }

    // Calls draw(figure) for every figure, oldest drawing first.
    template <typename Draw> void ForEachInOrder(Draw &&draw) const
    {
        for (uint32_t index : Order())
            draw(figures_[index].figure);
    }

    static constexpr uint32_t NoEntry = UINT32_MAX;

private:
    struct Entry {
        Figure figure;
        uint64_t drawn; // when it was last drawn: larger is later
    };

    const std::vector<uint32_t> &Order() const;
    uint32_t &SlotFor(const Figure &figure);
    static uint64_t Hash(const Figure &figure);
    void Grow();
    void Rehash(std::size_t slots);

    std::vector<Entry> figures_;
    std::vector<Box> boxes_; // each figure's, to find those in a place quickly
    // Open addressing over figures_, a power of two long and never more
    // than half full: a lookup is a hash and a probe or two.
    std::vector<uint32_t> slots_;
    uint64_t clock_ = 0;
    mutable std::vector<uint32_t> order_; // scratch for ForEachInOrder
};
