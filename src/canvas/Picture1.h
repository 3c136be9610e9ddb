#pragma once

#include "Canvas.h"
#include "RetainedImage.h"

#include <QWidget>

// The drawing canvas of the main window. It keeps the retained image and
// shows it; each drawing operation repaints just the rectangle it changed.
class Picture1 : public QWidget, public Canvas {
    Q_OBJECT

public:
    static constexpr QSize LogicalSize{401, 177};

    explicit Picture1(QWidget *parent = nullptr);

    float CanvasWidth() const override;
    float CanvasHeight() const override;
    void DrawCircle(float x, float y, float radius) override;
    void DrawBox(float x1, float y1, float x2, float y2) override;
    void ClearCanvas() override;

    const QImage &image() const { return image_.image(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh(const QRect &changed);

    RetainedImage image_;
};
