#pragma once

#include "canvas/Canvas.h"
#include "canvas/RetainedImage.h"

// The canvas logic without a window, to tell what the screen should show.
class ModelCanvas : public Canvas {
public:
    RetainedImage picture{QSize(401, 177)};

    float CanvasWidth() const override { return 401; }
    float CanvasHeight() const override { return 177; }
    void DrawCircle(float x, float y, float radius) override { picture.DrawCircle(x, y, radius); }
    void DrawBox(float x1, float y1, float x2, float y2) override { picture.DrawBox(x1, y1, x2, y2); }
    void ClearCanvas() override { picture.Clear(); }
};
