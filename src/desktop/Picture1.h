#pragma once

#include "canvas/RetainedImage.h"

#include <QImage>
#include <QWidget>

// The drawing canvas of the main window: a view of the core's retained
// image. It shows the image's pixels as they are, repaints just what a
// drawing changed, and has the picture drawn again whenever the screen's
// device pixel ratio changes, so the canvas is sharp at every scale.
class Picture1 : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize LogicalSize{401, 177};
    // Qt's RGB32 pixels: background, outline, fill.
    static constexpr CanvasColours Colours{0xffffff80u, 0xff000000u, 0xffff0000u};

    Picture1(RetainedImage &canvas, QWidget *parent);

    // Repaints what the canvas changed since this was last called.
    void ShowChanges();

    // The canvas's pixels as Qt sees them, one image pixel a device pixel.
    const QImage &image() const { return image_; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void matchRatio();

    RetainedImage &canvas_;
    QImage image_;
    qreal ratio_ = 0; // the device pixel ratio the canvas was last drawn for
};
