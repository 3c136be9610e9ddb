#pragma once

// The drawing surface that the sweep logic paints on. Positions are canvas
// units as floats, origin at the top-left corner, x to the right, y down.
// The canvas applies its own colours; callers never pass one. Anything that
// falls outside the canvas is clipped, and no operation can fail.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual float CanvasWidth() const = 0;
    virtual float CanvasHeight() const = 0;

    // A red disc with a one-unit black rim, centred at (x, y).
    virtual void DrawCircle(float x, float y, float radius) = 0;
    // A red box with a one-unit black rim, corners (x1, y1) and (x2, y2).
    virtual void DrawBox(float x1, float y1, float x2, float y2) = 0;
    // Erases everything: the whole canvas becomes the background colour.
    virtual void ClearCanvas() = 0;
};
