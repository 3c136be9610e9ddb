#include "StaticElements.h"

#include "Platform.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>

#include <cmath>

StaticPicture::StaticPicture(const QString &file, QWidget *parent) : QWidget(parent), file_(file) { pick(); }

void StaticPicture::setZoom(double zoom)
{
    zoom_ = zoom;
    pick();
    update();
}

void StaticPicture::pick()
{
    double ratio = 1;
    const QString chosen = Platform::PictureFileFor(file_, devicePixelRatioF() * zoom_, &ratio);
    if (!pixmap_.isNull() && pixmap_.devicePixelRatio() == ratio)
        return;
    pixmap_ = QPixmap(chosen);
    pixmap_.setDevicePixelRatio(ratio);
    update();
}

QSize StaticPicture::sizeHint() const { return (pixmap_.deviceIndependentSize() * zoom_).toSize(); }

void StaticPicture::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Between the versions' ratios (at 150 %, say) the picture is scaled,
    // and smoothly, so that its lettering stays even.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, pixmap_.devicePixelRatio() != devicePixelRatioF() * zoom_);
    const QRectF dirty = event->rect();
    const qreal ratio = pixmap_.devicePixelRatio() / zoom_;
    painter.drawPixmap(dirty, pixmap_, QRectF(dirty.topLeft() * ratio, dirty.size() * ratio));
}

StaticLabel::StaticLabel(const QString &text, const QFont &font, QWidget *parent) : QWidget(parent), text_(text)
{
    setFont(font);
}

void StaticLabel::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    laidOut_ = false;
    update();
}

namespace {

// The text's width in a font: from the face's own advances where it has
// every character, as the label draws it then; else as Qt's text layout
// lays it out (which, shaping, pages in HarfBuzz: half a MiB at start).
qreal NaturalWidth(const QString &text, const QFont &font)
{
    const QRawFont face = QRawFont::fromFont(font);
    const QList<quint32> glyphs = face.glyphIndexesForString(text);
    if (!face.isValid() || glyphs.isEmpty() || glyphs.contains(0))
        return QFontMetricsF(font).horizontalAdvance(text);
    qreal width = 0;
    for (const QPointF &advance : face.advancesForGlyphIndexes(glyphs))
        width += advance.x();
    return width;
}

} // namespace

QFont StaticLabel::fittedFont() const
{
    QFont fitted = font();
    const qreal natural = NaturalWidth(text_, fitted);
    if (natural > width() && natural > 0 && fitted.pixelSize() > 0)
        fitted.setPixelSize(qMax(1, int(fitted.pixelSize() * width() / natural)));
    return fitted;
}

const QGlyphRun &StaticLabel::run() const
{
    if (laidOut_)
        return run_;
    laidOut_ = true;
    run_ = QGlyphRun();
    const QRawFont face = QRawFont::fromFont(fittedFont());
    const QList<quint32> glyphs = face.glyphIndexesForString(text_);
    if (!face.isValid() || glyphs.isEmpty() || glyphs.contains(0)) // glyph 0 is the face's "missing"
        return run_;

    // Placed as Qt's text layout places one centred line: the line's top on
    // a whole pixel below the leading, its height the face's ascent and
    // descent, the line centred in the element in both directions.
    const QList<QPointF> advances = face.advancesForGlyphIndexes(glyphs);
    qreal width = 0;
    for (const QPointF &advance : advances)
        width += advance.x();
    const qreal top = std::ceil(qMax(face.leading(), 0.0));
    const qreal height = top + face.ascent() + face.descent();
    QPointF pen((this->width() - width) / 2, (this->height() - height) / 2 + top + face.ascent());
    QList<QPointF> positions;
    positions.reserve(advances.size());
    for (const QPointF &advance : advances) {
        positions.append(pen);
        pen += advance;
    }
    run_.setRawFont(face);
    run_.setGlyphIndexes(glyphs);
    run_.setPositions(positions);
    return run_;
}

void StaticLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    if (drawsOwnGlyphs())
        painter.drawGlyphRun(QPointF(), run());
    else {
        painter.setFont(fittedFont());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
    }
}

void StaticLabel::resizeEvent(QResizeEvent *) { laidOut_ = false; }

void StaticLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        laidOut_ = false;
    QWidget::changeEvent(event);
}
