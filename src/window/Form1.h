#pragma once

#include "sweep/SweepState.h"

#include <QWidget>

class Picture1;
class QLabel;

// The program's one window: the title banner, the drawing canvas, the
// instruction and the credit strip. It owns the canvas and the one sweep
// state, and sees every typed character before the focused element does.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

    const SweepState &state() const { return state_; }
    Picture1 *canvas() const { return Picture1_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();

    SweepState state_;
    QLabel *Image2 = nullptr;
    Picture1 *Picture1_ = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Image1 = nullptr;
};
