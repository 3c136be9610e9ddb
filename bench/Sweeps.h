#pragma once

#include <cstdint>
#include <random>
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

// The last `moves` of sweepingKeys, then `then` ("5" a clear, "0" a switch),
// over and over, `times` times: the lessons whose undo and redo are the
// dearest, as a teacher draws, clears and draws again.
inline std::string movesThen(std::size_t moves, char then, std::size_t times)
{
    const std::string sweep = sweepingKeys(moves * times);
    std::string keys;
    for (std::size_t i = 0; i < times; ++i)
        keys += sweep.substr(i * moves, moves) + then;
    return keys;
}

// Keys a learner types in a hurry: digits at random, a tenth of them a
// clear or a switch; the same for the same seed.
inline std::string storm(std::size_t count, uint32_t seed = 20261214)
{
    std::mt19937 random(seed);
    std::string keys;
    while (keys.size() < count) {
        const unsigned roll = unsigned(random() % 20);
        keys += roll == 0 ? '5' : roll == 1 ? '0' : "12346789"[random() % 8];
    }
    return keys;
}
