#pragma once

#include "canvas/CanvasDesign.h"
#include "canvas/RetainedImage.h"
#include "sweep/Lesson.h"

#include <QImage>
#include <QRandomGenerator>
#include <QRect>
#include <QString>

// The canvas colours, as the desktop program shows them.
constexpr QRgb Background = AsArgb32(BackgroundRgb);
constexpr QRgb Outline = AsArgb32(OutlineRgb);
constexpr QRgb Fill = AsArgb32(FillRgb);
constexpr CanvasColours TestColours = CanvasColoursAs(AsArgb32);

// The window's canvas, 401 x 177 units, at a device pixel ratio.
inline RetainedImage windowCanvas(double ratio = 1)
{
    return RetainedImage(CanvasUnitsWide, CanvasUnitsHigh, TestColours, ratio);
}

// A copy of the canvas's pixels.
inline QImage imageOf(const RetainedImage &canvas)
{
    return QImage(reinterpret_cast<const uchar *>(canvas.pixels()), canvas.pixelWidth(), canvas.pixelHeight(),
                  canvas.stride() * 4, QImage::Format_RGB32)
        .copy();
}

inline QRect toQRect(const PixelRect &r) { return r.empty() ? QRect() : QRect(r.x, r.y, r.width, r.height); }

// length characters drawn from these, the same for the same seed.
inline QString randomKeys(quint32 seed, int length, QStringView from)
{
    QRandomGenerator random(seed);
    QString keys;
    for (int i = 0; i < length; ++i)
        keys += from[random.bounded(int(from.size()))];
    return keys;
}

// Characters as the lesson takes them.
inline std::u16string_view keysOf(QStringView typed) { return {typed.utf16(), std::size_t(typed.size())}; }

// The lesson after these characters, from the start picture.
inline Lesson lessonAfter(const QString &typed, double ratio = 1)
{
    Lesson lesson(TestColours, ratio);
    lesson.PlayFromStart(keysOf(typed));
    return lesson;
}

// What the window's canvas shows after these characters, from a fresh start.
inline QImage canvasAfter(const QString &typed, double ratio = 1) { return imageOf(lessonAfter(typed, ratio).canvas()); }

// The smallest rectangle holding every pixel that is not canvas background.
inline QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != Background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// True when every pixel is background, fill or outline.
inline bool onlyCanvasColours(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p != Background && p != Fill && p != Outline)
                return false;
        }
    return true;
}

// Names the first pixel where two pictures differ, or says nothing.
inline QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ: %1 x %2 vs %3 x %4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 vs %4").arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
    return {};
}
