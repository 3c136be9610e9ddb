#pragma once

#include <QImage>
#include <QWidget>

// The floor that Morvane is measured against: the plainest Qt program that
// does the same visible work. A widget of the window's size shows a 401 x 177
// image; a key press draws the same disc into it with QPainter and asks for a
// repaint of its bounding box. "5" and "0" fill the whole image and draw one
// disc, as a clear does.
class ReferenceWidget : public QWidget {
public:
    explicit ReferenceWidget(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void drawDisc();

    QImage image_;
    int x_ = 200;
    int y_ = 88;
};
