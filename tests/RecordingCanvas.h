#pragma once

#include "canvas/Canvas.h"

#include <QString>
#include <QStringList>

// A canvas of any extent that writes down what it is asked to draw, one
// line a call: "circle 50 30 20", "box 30 10 70 50", "clear".
class RecordingCanvas : public Canvas {
public:
    RecordingCanvas(float width, float height) : width_(width), height_(height) {}

    float CanvasWidth() const override { return width_; }
    float CanvasHeight() const override { return height_; }
    void DrawCircle(float x, float y, float radius) override
    {
        calls << QStringLiteral("circle %1 %2 %3").arg(x).arg(y).arg(radius);
    }
    void DrawBox(float x1, float y1, float x2, float y2) override
    {
        calls << QStringLiteral("box %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void ClearCanvas() override { calls << QStringLiteral("clear"); }

    QStringList calls;

private:
    float width_;
    float height_;
};
