#pragma once

#include "sweep/SweepState.h"

#include <QWidget>

class Picture1;
class StaticLabel;
class StaticPicture;

// The program's one window: the title banner, the drawing canvas, the
// instruction and the credit strip. It owns the canvas and the one sweep
// state, and sees every typed character before the focused element does.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

    const SweepState &state() const { return state_; }
    Picture1 *canvas() const { return picture1_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();

    SweepState state_;
    StaticPicture *image2_ = nullptr;
    Picture1 *picture1_ = nullptr;
    StaticLabel *label1_ = nullptr;
    StaticPicture *image1_ = nullptr;
};
