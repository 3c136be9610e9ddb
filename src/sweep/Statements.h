#pragma once

#include "Language.h"
#include "LessonText.h"
#include "Sweep.h"

#include <cstddef>
#include <string>
#include <string_view>

class Canvas;
struct TrailSummary;

// What a screen reader hears of the canvas, worded here once for every
// edition in the language's catalogue, as UTF-8.

// Everything the canvas shows, for a learner who asks: the figure, where it
// is in steps from the centre, how many copies the trail holds, where they
// reach and how much of the canvas they cover ("Circle, 3 right, 1 up. 4
// copies in the trail, from the centre to 3 right, 1 up to the centre,
// covering 4 percent of the canvas.").
std::string Describe(Language language, const SweepState &state, const Canvas &canvas, const TrailSummary &trail);

// What a key did, short and the change first, since the next key cuts the
// speech off: a move says where the figure now is ("3 right, 1 up."); a
// clear, a switch and a refused move say what happened ("Edge. Cannot move
// further right."). key is the key that did it.
std::string Statement(Language language, Happening happening, char16_t key, const SweepState &state,
                      const Canvas &canvas);

// What an undo or a redo did, the change first: "Undone. 2 right.", "Undone.
// 4 copies in the trail.", "Redone. Trail cleared."; or that there was
// nothing to undo or redo. what is what the key taken back or done again
// did, key the key; copies, how many the trail now holds.
std::string UndoStatement(Language language, Happening happening, Happening what, char16_t key,
                          const SweepState &state, const Canvas &canvas, std::size_t copies);

// What a replay did: it started from the start picture ("Replay from the
// start."), or it was stopped, leaving the whole lesson ("Replay stopped."
// and everything the canvas shows).
std::string ReplayStatement(Language language, Happening happening, const SweepState &state, const Canvas &canvas,
                            const TrailSummary &trail);

// Sound turned off or on, or that it cannot be played ("Sound on.").
enum class SoundState { Off = 0, On = 1, Unavailable = 2 };
std::string SoundStatement(Language language, SoundState state);

// Why a file or a link cannot be opened as a lesson, in one sentence.
std::string LessonProblemStatement(Language language, LessonProblem problem);

// The instruction on the window's label, short enough for its box ("Press
// 0–9"; in Japanese the design's own "0～9を押そう").
std::string_view InstructionText(Language language);
