#pragma once

#include "SweepState.h"

class Canvas;

// Puts the figure, a circle, in the middle of the canvas and paints it.
void StartSweep(SweepState &state, Canvas &canvas);

// Paints the figure for the current state on top of whatever is there.
void DrawShape(const SweepState &state, Canvas &canvas);

// Acts on one typed character: "1" to "4" and "6" to "9" move the figure a
// step the way the key points on a numeric keypad, "5" wipes the trail and
// "0" swaps circle and square. Everything else is ignored.
void HandleKey(SweepState &state, Canvas &canvas, char16_t code);
