#pragma once

#include "SweepState.h"

class Canvas;

// The way a movement key moves the figure: dx -1 left, +1 right; dy -1 up,
// +1 down (y grows downwards).
struct Direction {
    char16_t key;
    int dx;
    int dy;
};

// Puts the figure, a circle, in the middle of the canvas and paints it.
void StartSweep(SweepState &state, Canvas &canvas);

// Paints the figure for the current state on top of whatever is there.
void DrawShape(const SweepState &state, Canvas &canvas);

// What a key did, numbered as the browser edition passes it: a digit's,
// undo's and redo's, or a replay's.
enum class Happening {
    Nothing = 0, Moved = 1, Cleared = 2, Switched = 3, Refused = 4,
    Undone = 5, Redone = 6, NothingToUndo = 7, NothingToRedo = 8,
    ReplayStarted = 9, ReplayStopped = 10,
};

// Acts on one typed character: "1" to "4" and "6" to "9" move the figure a
// step the way the key points on a numeric keypad (Moved, or Refused at the
// edge), "5" wipes the trail (Cleared) and "0" swaps circle and square
// (Switched). Everything else is ignored (Nothing).
Happening HandleKey(SweepState &state, Canvas &canvas, char16_t code);

// Whether a key is one of the lesson's: a digit, "0" to "9".
constexpr bool IsLessonKey(char16_t code) { return code >= u'0' && code <= u'9'; }

// The way a key moves the figure, or null for a key that does not move it.
const Direction *MoveOf(char16_t code);

// Whether a move that way is allowed now: the figure has not yet reached the
// edge it would move towards. A diagonal needs both of its edges free.
bool CanMove(const SweepState &state, const Canvas &canvas, const Direction &direction);

// Where the figure is, in steps from where it started: right and up count
// as positive.
struct Steps {
    int right;
    int up;
};
Steps StepsFromStart(const SweepState &state, const Canvas &canvas);
