/*
 * Keeps one QImage where every disc stays drawn, so discs build up into a trail; key presses draw
 * into that image and repaint only the part that changed, and paintEvent copies that part to the
 * screen at ImageOrigin.
 */
#include "ReferenceWidget.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
// The image's top-left corner in widget coordinates; repaint rectangles and paint offsets both add
// it.
constexpr QPoint ImageOrigin{8, 80};
}

ReferenceWidget::ReferenceWidget(QWidget *parent)
    : QWidget(parent), image_(401, 177, QImage::Format_RGB32)
{
    setWindowTitle(QStringLiteral("Reference"));
    setFixedSize(417, 298);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(qRgb(255, 255, 128));
    drawDisc();
}

void ReferenceWidget::drawDisc()
{
    QPainter painter(&image_);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawEllipse(QPoint(x_, y_), 20, 20);
}

void ReferenceWidget::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (text == QLatin1String("6") || text == QLatin1String("4")) {
        x_ += text == QLatin1String("6") ? 5 : -5;
        drawDisc();
        // Radius 20 plus the rim gives a 43-pixel box from centre minus 21: with x_ at 205, widget
        // x runs from 192 to 234.
        update(QRect(ImageOrigin + QPoint(x_ - 21, y_ - 21), QSize(43, 43)));
    } else if (text == QLatin1String("5") || text == QLatin1String("0")) {
        image_.fill(qRgb(255, 255, 128));
        drawDisc();
        update(QRect(ImageOrigin, image_.size()));
    }
}

void ReferenceWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    const QRect shown = dirty & QRect(ImageOrigin, image_.size());
    // Paints the green margin only when the dirty area reaches past the image, as the opaque-paint
    // attribute requires every dirty pixel to be covered.
    if (shown != dirty)
        painter.fillRect(dirty, QColor(192, 255, 192));
    painter.drawImage(shown.topLeft(), image_, shown.translated(-ImageOrigin));
}
