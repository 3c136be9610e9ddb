#pragma once

#include "Statements.h"
#include "SweepState.h"

#include <vector>

class Canvas;
class TrailShape;

// What the lesson sounds like, made here once for every edition: a key's
// sound and the trail played, as notes, and the notes as samples.
//
// Height is pitch, evenly spaced by ear: a figure's centre at the canvas's
// bottom edge sounds the design's lowest pitch, at its top edge octaves
// higher. Left and right is the place across the stereo field, from -1 (the
// left speaker alone) to +1 (the right alone).

// One note: a pitch gliding evenly by ear from `from` to `to` over its
// length, or a knock. A voice's notes come in time order; those that follow
// on one another without a gap sound as one tone changing pitch, with no
// break or click between.
struct Note {
    double start = 0;  // milliseconds from the sound's start
    double length = 0; // milliseconds
    double from = 0;   // hertz
    double to = 0;
    double pan = 0;
    int voice = 0;
    bool knock = false;
};
using Notes = std::vector<Note>;

// The pitch for a height on the canvas, in canvas units downwards, and the
// place across the stereo field for a distance from its left edge.
double PitchAt(double y, const Canvas &canvas);
double PanAt(double x, const Canvas &canvas);

// What a key, an undo or a redo sounds like after it did what it did: a move
// a short tone at the figure's height and place, a refused move a dull
// knock, a clear a falling sweep, a switch two notes (rising to the square,
// falling to the circle); an undo or a redo the figure's place as a move's
// tone. Nothing for anything else.
Notes SoundOf(Happening happening, const SweepState &state, const Canvas &canvas);

// The whole trail from its left edge to its right, panned from left to
// right: in each column the pitches of the top and the bottom edge of what
// the trail covers (one, where they are no further apart than a step),
// silence in an empty column.
Notes TrailSound(const TrailShape &shape, const SweepState &state, const Canvas &canvas);

// The notes as samples: stereo, left then right, at Design::SoundSampleRate,
// each between -1 and 1, until the last note ends.
std::vector<float> SamplesOf(const Notes &notes);
