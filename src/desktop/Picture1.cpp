#include "Picture1.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

Picture1::Picture1(RetainedImage &canvas, QWidget *parent) : QWidget(parent), canvas_(canvas)
{
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(LogicalSize);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers every pixel it is asked for from the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    matchRatio();
}

void Picture1::setZoom(double zoom)
{
    zoom_ = zoom;
    setFixedSize(qRound(LogicalSize.width() * zoom), qRound(LogicalSize.height() * zoom));
    matchRatio();
}

void Picture1::matchRatio()
{
    if (devicePixelRatioF() * zoom_ == ratio_)
        return;
    ratio_ = devicePixelRatioF() * zoom_;
    canvas_.setRatio(ratio_);
    viewPixels();
    update();
}

// A view of the canvas's own pixels, not a copy.
void Picture1::viewPixels()
{
    image_ = QImage(reinterpret_cast<const uchar *>(canvas_.pixels()), canvas_.pixelWidth(), canvas_.pixelHeight(),
                    qsizetype(canvas_.stride()) * 4, QImage::Format_RGB32);
}

void Picture1::ShowChanges()
{
    const PixelRect changed = canvas_.takeChanged();
    if (changed.empty())
        return;
    // A clear, or its undo, gives the canvas another buffer.
    if (image_.constBits() != reinterpret_cast<const uchar *>(canvas_.pixels()))
        viewPixels();
    // Device pixels to the widget's pixels that hold them, and one of margin
    // so that whatever the platform rounds at the edge of a scaled update is
    // repainted too.
    const double s = canvas_.ratio() / zoom_;
    const QRect units(QPoint(int(std::floor(changed.x / s)) - 1, int(std::floor(changed.y / s)) - 1),
                      QPoint(int(std::ceil((changed.x + changed.width) / s)),
                             int(std::ceil((changed.y + changed.height) / s))));
    update(units & rect());
}

void Picture1::paintEvent(QPaintEvent *event)
{
    matchRatio(); // a scale change on the same screen shows first as a repaint
    if (image_.constBits() != reinterpret_cast<const uchar *>(canvas_.pixels()))
        viewPixels();
    QPainter painter(this);
    // Device pixels to a widget pixel: the canvas's own ratio, which it may
    // have had to keep within its limits, over the zoom.
    const double s = canvas_.ratio() / zoom_;
    const QRectF dirty = event->rect();
    const QRectF source(dirty.topLeft() * s, dirty.size() * s);
    const QRectF inside = source & QRectF(image_.rect());
    // A widget rounded to whole pixels can reach a device pixel past the
    // canvas's last unit; outside the canvas there is only background.
    if (inside != source)
        painter.fillRect(dirty, QColor::fromRgb(Colours.background));
    painter.drawImage(QRectF(inside.topLeft() / s, inside.size() / s), image_, inside);
}
