#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A lesson as an animated GIF, built up as the class would watch it: the
// start picture, then a frame for each step at the replay's pace, the last
// held a while, looping. Drawn at a scale (device pixels to a canvas unit)
// as a picture taken out at that scale is, so its last frame is that
// picture; each frame holds only the rectangle its step changed, in the
// canvas's three colours. The same bytes in every edition.
//
// A long lesson takes a while: when given, going(context, done, steps) is
// called after each step, and returning false stops the writing there,
// leaving `out` incomplete.
using AnimationGoing = bool (*)(void *context, std::size_t done, std::size_t steps);
void WriteAnimation(std::string_view keys, double scale, std::vector<uint8_t> &out, AnimationGoing going = nullptr,
                    void *context = nullptr);
