#pragma once

#include "canvas/RetainedImage.h"
#include "sweep/SweepState.h"

#include <QWidget>

class CanvasStatus;
class Picture1;
class StaticLabel;
class StaticPicture;

// The program's one window: the title banner, the drawing canvas, the
// instruction and the credit strip. It owns the canvas and the one sweep
// state, and acts on every character typed while it is active.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

    const SweepState &state() const { return state_; }
    const RetainedImage &canvas() const { return canvas_; }
    Picture1 *picture1() const { return picture1_; }
    // What a screen reader is told of the canvas.
    const CanvasStatus *canvasStatus() const { return status_; }
    // The title banner, whose text is the window's own name.
    const QWidget *titlePicture() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Form_Load();
    void act(char16_t code);
    void matchLabelColours();

    SweepState state_;
    RetainedImage canvas_;
    StaticPicture *image2_ = nullptr;
    Picture1 *picture1_ = nullptr;
    StaticLabel *label1_ = nullptr;
    StaticPicture *image1_ = nullptr;
    CanvasStatus *status_ = nullptr;
};
