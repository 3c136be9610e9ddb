#pragma once

#include "Sweep.h"
#include "canvas/Trail.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Canvas;

// The trail as a learner who cannot see it is told it and hears it: the
// canvas units it covers, as the canvas shows them at a ratio of 1 (so the
// same at every zoom and on every screen), read from the trail's figures.
class TrailShape {
public:
    TrailShape(const Trail &trail, const Canvas &canvas);

    int width() const { return width_; }
    int height() const { return height_; }
    // How many canvas units the trail covers, and what share of the canvas.
    std::size_t covered() const { return covered_; }
    double share() const;
    // The top and the bottom row it covers in a column, in canvas units
    // downwards; top > bottom where the column is empty.
    struct Column {
        int top;
        int bottom;
        bool empty() const { return top > bottom; }
    };
    Column column(int x) const { return columns_[std::size_t(x)]; }
    // The first and the last column it covers; first > last when none.
    int firstColumn() const { return firstColumn_; }
    int lastColumn() const { return lastColumn_; }

private:
    void cover(int row, long left, long right);

    int width_;
    int height_;
    int words_; // to a row
    std::vector<uint64_t> rows_; // a bit a unit, row by row
    std::vector<Column> columns_;
    std::size_t covered_ = 0;
    int firstColumn_ = 0;
    int lastColumn_ = -1;
};

// What the description tells of the trail: how many copies it holds, where
// their places reach, in steps from the centre, and the share of the canvas
// it covers, in whole per cent.
struct TrailSummary {
    std::size_t copies = 0;
    Steps least{0, 0}; // the leftmost and the lowest place
    Steps most{0, 0};  // the rightmost and the highest
    int percent = 0;
};
TrailSummary SummaryOf(const Trail &trail, const SweepState &state, const Canvas &canvas);
