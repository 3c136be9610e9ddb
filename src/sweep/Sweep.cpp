/*
 * Turns each typed digit into a change of the sweep state and a paint on the canvas. HandleKey
 * sorts the key: "0" flips the shape, and "0" and "5" wipe the canvas and repaint the figure
 * alone. Movement keys are looked up in the keypad table by MoveOf, checked on both axes by
 * CanMove, then shift the centre by one StepSize and paint another copy over the old ones, which
 * builds the trail. StepsFromStart reads the centre back as whole steps from the floored middle
 * that StartSweep sets.
 */
#include "Sweep.h"

#include "canvas/Canvas.h"

#include <array>
#include <cmath>

namespace {

// The movement keys, laid out as on a numeric keypad.
constexpr std::array<Direction, 8> Directions{{
    {u'7', -1, -1}, {u'8', 0, -1}, {u'9', +1, -1},
    {u'4', -1, 0},                 {u'6', +1, 0},
    {u'1', -1, +1}, {u'2', 0, +1}, {u'3', +1, +1},
}};

// A move is allowed while the figure has not yet reached the edge it moves
// towards, judged before the move. The last step can therefore carry it up
// to one step past the edge; the next one towards that edge is refused.
bool CanMoveAlong(float center, float radius, float extent, int towards)
{
    // An axis the move leaves alone never blocks it. With radius 20 moving left: a centre at 25
    // passes (5 > 0) and lands on 20; from 20 the next left is refused (0 is not > 0).
    if (towards < 0)
        return center - radius > 0.0f;
    if (towards > 0)
        return center + radius < extent;
    return true;
}

// Floored so that the centre starts, and with whole steps stays, a whole number: a width of 401
// gives 200.
float StartX(const Canvas &canvas) { return std::floor(canvas.CanvasWidth() / 2.0f); }
float StartY(const Canvas &canvas) { return std::floor(canvas.CanvasHeight() / 2.0f); }

// Nothing is cleared here, so every allowed move leaves the previous figure on the canvas as a
// trail copy.
Happening Move(SweepState &state, Canvas &canvas, const Direction &direction)
{
    if (!CanMove(state, canvas, direction))
        return Happening::Refused;
    const float step = state.StepSize;
    state.CenterX += float(direction.dx) * step;
    state.CenterY += float(direction.dy) * step;
    DrawShape(state, canvas);
    return Happening::Moved;
}

} // namespace

const Direction *MoveOf(char16_t code)
{
    for (const Direction &direction : Directions)
        if (direction.key == code)
            return &direction;
    return nullptr;
}

Steps StepsFromStart(const SweepState &state, const Canvas &canvas)
{
    const float step = state.StepSize;
    // Rounded to the nearest step, and y taken the other way so that up counts positive: centre x
    // 215, start 200, step 5 gives 3 right.
    return {int(std::lround((state.CenterX - StartX(canvas)) / step)),
            int(std::lround((StartY(canvas) - state.CenterY) / step))};
}

bool CanMove(const SweepState &state, const Canvas &canvas, const Direction &direction)
{
    const float radius = state.Radius;
    return CanMoveAlong(state.CenterX, radius, canvas.CanvasWidth(), direction.dx)
        && CanMoveAlong(state.CenterY, radius, canvas.CanvasHeight(), direction.dy);
}

void StartSweep(SweepState &state, Canvas &canvas)
{
    state.CenterX = StartX(canvas);
    state.CenterY = StartY(canvas);
    state.Radius = StartRadius;
    state.StepSize = StartStepSize;
    state.ShapeMode = CircleMode;
    DrawShape(state, canvas);
}

void DrawShape(const SweepState &state, Canvas &canvas)
{
    const float radius = state.Radius;
    if (state.ShapeMode == CircleMode)
        canvas.DrawCircle(state.CenterX, state.CenterY, radius);
    if (state.ShapeMode == SquareMode)
        canvas.DrawBox(state.CenterX - radius, state.CenterY - radius,
                       state.CenterX + radius, state.CenterY + radius);
}

Happening HandleKey(SweepState &state, Canvas &canvas, char16_t code)
{
    if (code == u'0') {
        // The canvas is wiped first, so the trail and the old shape go and only the switched
        // figure shows.
        state.ShapeMode = state.ShapeMode == CircleMode ? SquareMode : CircleMode;
        canvas.ClearCanvas();
        DrawShape(state, canvas);
        return Happening::Switched;
    }
    // Keeps the figure where it is; only the trail behind it goes.
    if (code == u'5') {
        canvas.ClearCanvas();
        DrawShape(state, canvas);
        return Happening::Cleared;
    }
    if (const Direction *direction = MoveOf(code))
        return Move(state, canvas, *direction);
    return Happening::Nothing;
}
