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
