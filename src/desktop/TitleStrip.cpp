#include "TitleStrip.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

namespace {

// The strip's colours are its own, whatever the desktop's theme, so its
// text is too: a dark theme's light text would not read on it.
constexpr QColor StripColour{160, 224, 160};
constexpr QColor RuleColour{112, 176, 112};
constexpr QColor TitleColour{0, 0, 0};

// A cross as plain as the title, drawn for the screen's device pixels:
// styles draw their title bar close icon small, or in a box.
QIcon crossIcon(QSize size, qreal ratio, const QColor &colour)
{
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, size.width() / 8.0, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = QRectF(QPointF(), size).adjusted(size.width() / 4.0, size.height() / 4.0,
                                                          -size.width() / 4.0, -size.height() / 4.0);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.bottomLeft(), cross.topRight());
    return QIcon(pixmap);
}

} // namespace

TitleStrip::TitleStrip(QWidget *window) : QWidget(window), close_(new QToolButton(this))
{
    setObjectName(QStringLiteral("TitleStrip"));
    close_->setObjectName(QStringLiteral("CloseButton"));
    close_->setAutoRaise(true);
    close_->setFocusPolicy(Qt::NoFocus);
    close_->setToolTip(tr("Close"));
    close_->setAccessibleName(tr("Close"));
    connect(close_, &QToolButton::clicked, window, &QWidget::close);
    setZoom(1);
}

void TitleStrip::setZoom(double zoom)
{
    zoom_ = zoom;
    const int side = qRound((Height - 4) * zoom);
    close_->setFixedSize(side, side);
    close_->setIconSize(QSize(side, side) * 2 / 3);
    close_->setIcon(crossIcon(close_->iconSize(), devicePixelRatioF(), TitleColour));
    QFont title = font();
    title.setPixelSize(qRound(14 * zoom));
    setFont(title);
    update();
}

void TitleStrip::resizeEvent(QResizeEvent *event)
{
    const int margin = (height() - close_->height()) / 2;
    close_->move(width() - margin - close_->width(), margin);
    QWidget::resizeEvent(event);
}

void TitleStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int rule = std::max(1, qRound(zoom_));
    painter.fillRect(rect(), StripColour);
    painter.fillRect(0, height() - rule, width(), rule, RuleColour);
    painter.setPen(TitleColour);
    painter.drawText(rect().adjusted(0, 0, 0, -rule), Qt::AlignCenter, window()->windowTitle());
}

void TitleStrip::mousePressEvent(QMouseEvent *event)
{
    // The compositor moves the window, as it would by its own title bar.
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}
