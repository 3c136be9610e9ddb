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

// Acts on one typed character: "1" to "4" and "6" to "9" move the figure a
// step the way the key points on a numeric keypad, "5" wipes the trail and
// "0" swaps circle and square. Everything else is ignored.
void HandleKey(SweepState &state, Canvas &canvas, char16_t code);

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
