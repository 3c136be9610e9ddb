#include "Sweep.h"

#include "canvas/Canvas.h"

#include <array>
#include <cmath>

namespace {

struct Direction {
    char16_t key;
    int dx; // -1 left, +1 right
    int dy; // -1 up, +1 down (y grows downwards)
};

// The movement keys, laid out as on a numeric keypad.
constexpr std::array<Direction, 8> Directions{{
    {u'7', -1, -1}, {u'8', 0, -1}, {u'9', +1, -1},
    {u'4', -1, 0},                 {u'6', +1, 0},
    {u'1', -1, +1}, {u'2', 0, +1}, {u'3', +1, +1},
}};

// A move is allowed while the figure has not yet reached the edge it moves
// towards, judged before the move. The last step can therefore carry it up
// to one step past the edge; the next one towards that edge is refused.
bool CanMove(float center, float radius, float extent, int towards)
{
    if (towards < 0)
        return center - radius > 0.0f;
    if (towards > 0)
        return center + radius < extent;
    return true;
}

void Move(SweepState &state, Canvas &canvas, const Direction &direction)
{
    const float radius = state.Radius;
    if (!CanMove(state.CenterX, radius, canvas.CanvasWidth(), direction.dx)
        || !CanMove(state.CenterY, radius, canvas.CanvasHeight(), direction.dy))
        return;
    const float step = state.StepSize;
    state.CenterX += float(direction.dx) * step;
    state.CenterY += float(direction.dy) * step;
    DrawShape(state, canvas);
}

} // namespace

void StartSweep(SweepState &state, Canvas &canvas)
{
    state.CenterX = std::floor(canvas.CanvasWidth() / 2.0f);
    state.CenterY = std::floor(canvas.CanvasHeight() / 2.0f);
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

void HandleKey(SweepState &state, Canvas &canvas, char16_t code)
{
    if (code == u'0') {
        state.ShapeMode = state.ShapeMode == CircleMode ? SquareMode : CircleMode;
        canvas.ClearCanvas();
        DrawShape(state, canvas);
        return;
    }
    if (code == u'5') {
        canvas.ClearCanvas();
        DrawShape(state, canvas);
        return;
    }
    for (const Direction &direction : Directions) {
        if (direction.key == code) {
            Move(state, canvas, direction);
            return;
        }
    }
}
