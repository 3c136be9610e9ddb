#include "Picture1.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// The image holds whole device pixels per canvas unit, so that figures are
// drawn at the screen's full resolution and copied without resampling.
int wholeRatio(const QWidget &widget)
{
    return std::max(1, int(std::lround(widget.devicePixelRatioF())));
}

} // namespace

Picture1::Picture1(QWidget *parent)
    : QWidget(parent), image_(LogicalSize, wholeRatio(*this))
{
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(LogicalSize);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers every pixel it is asked for from the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

float Picture1::CanvasWidth() const { return float(LogicalSize.width()); }
float Picture1::CanvasHeight() const { return float(LogicalSize.height()); }

void Picture1::DrawCircle(float x, float y, float radius) { refresh(image_.DrawCircle(x, y, radius)); }

void Picture1::DrawBox(float x1, float y1, float x2, float y2) { refresh(image_.DrawBox(x1, y1, x2, y2)); }

void Picture1::ClearCanvas() { refresh(image_.Clear()); }

void Picture1::refresh(const QRect &changed)
{
    // A pixel of margin, so that whatever the platform rounds at the edge
    // of a scaled update is repainted too.
    if (!changed.isEmpty())
        update(changed.adjusted(-1, -1, 1, 1) & rect());
}

void Picture1::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    const int ratio = image_.devicePixelRatio();
    painter.drawImage(dirty, image_.image(), QRect(dirty.topLeft() * ratio, dirty.size() * ratio));
}
