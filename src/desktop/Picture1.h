#pragma once

#include "canvas/CanvasDesign.h"
#include "canvas/RetainedImage.h"

#include <QImage>
#include <QWidget>

class CanvasStatus;

// The drawing canvas of the main window: a view of the core's retained
// image. It shows the image's pixels as they are, repaints just what a
// drawing changed, and has the picture drawn again whenever the screen's
// device pixel ratio or the window's zoom changes, so the canvas is sharp
// at every scale.
class Picture1 : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize LogicalSize{CanvasUnitsWide, CanvasUnitsHigh};
    // Qt's RGB32 pixels: background, outline, fill.
    static constexpr CanvasColours Colours = CanvasColoursAs(AsArgb32);

    Picture1(RetainedImage &canvas, QWidget *parent);

    // Repaints what the canvas changed since this was last called.
    void ShowChanges();

    // Shows the canvas this many times its size, drawn afresh at that size
    // if that or the screen's device pixel ratio changed.
    void setZoom(double zoom);

    // The canvas's pixels as Qt sees them, one image pixel a device pixel.
    const QImage &image() const { return image_; }

    // What it tells a screen reader, worded by status; none before it is set.
    void setStatus(const CanvasStatus *status) { status_ = status; }
    const CanvasStatus *status() const { return status_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void matchRatio();
    void viewPixels();

    RetainedImage &canvas_;
    const CanvasStatus *status_ = nullptr;
    QImage image_;
    double zoom_ = 1;
    qreal ratio_ = 0; // the canvas's ratio when it was last drawn: the screen's times the zoom
};
