#pragma once

#include <string>

// Keys that take the figure from the start through every place it can reach
// on the window's canvas: to the top left corner, then along each row in
// turn, so that the trail ends up as large as it can be.
inline std::string everyPlace()
{
    std::string keys = std::string(40, '7') + std::string(80, '4');
    for (int row = 0; row < 30; ++row)
        keys += std::string(80, row % 2 ? '4' : '6') + '2';
    return keys;
}

// Moves that sweep the canvas row by row, back and forth, as a learner
// holding keys would, until there are this many: every one a step that
// changes the canvas.
inline std::string sweepingKeys(std::size_t steps)
{
    std::string keys = std::string(14, '8') + std::string(36, '4');
    while (keys.size() < steps) {
        for (int row = 0; row < 28 && keys.size() < steps; ++row)
            keys += std::string(73, row % 2 ? '4' : '6') + '2';
        for (int row = 0; row < 28 && keys.size() < steps; ++row)
            keys += std::string(73, row % 2 ? '4' : '6') + '8';
    }
    keys.resize(steps);
    return keys;
}
