#pragma once

#include "Sweep.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class Canvas;

// What a screen reader hears of the canvas, worded here once for every
// edition, as UTF-8.

// Numbered, as the browser edition passes them.
enum class Language { English = 0, Japanese = 1 };

// The language for a language tag or a locale's name ("ja", "ja-JP",
// "ja_JP.UTF-8"): Japanese for Japanese, English for any other.
Language LanguageOf(std::string_view tag);

// What a key did.
enum class Happening { Moved = 0, Cleared = 1, Switched = 2, Refused = 3 };

// What a key is about to do, judged before HandleKey acts on it: nothing
// for a key that does nothing.
std::optional<Happening> HappeningOf(const SweepState &state, const Canvas &canvas, char16_t code);

// Everything the canvas shows, for a learner who asks: the figure, where it
// is in steps from the centre and how many copies the trail holds ("Circle,
// 3 right, 1 up. 4 copies in the trail.").
std::string Describe(Language language, const SweepState &state, const Canvas &canvas, std::size_t copies);

// What a key did, short and the change first, since the next key cuts the
// speech off: a move says where the figure now is ("3 right, 1 up."); a
// clear, a switch and a refused move say what happened ("Edge. Cannot move
// further right."). key is the key that did it.
std::string Statement(Language language, Happening happening, char16_t key, const SweepState &state,
                      const Canvas &canvas);
