#pragma once

#include <QWidget>

class QToolButton;

// The window's own title bar, for desktops where the program would
// otherwise get Qt's drawn one (see Platform::OwnTitleBarNeeded). It shows the
// window's title and offers only what the window does: close it, and move
// it by dragging. It takes no keyboard focus, so keys stay the canvas's.
class TitleStrip : public QWidget {
    Q_OBJECT

public:
    // Its height at 100 %, in the window's units.
    static constexpr int Height = 28;

    explicit TitleStrip(QWidget *window);

    // Draws it for this zoom and the screen's device pixels.
    void setZoom(double zoom);
    QToolButton *closeButton() const { return close_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *close_;
    double zoom_ = 1;
};
