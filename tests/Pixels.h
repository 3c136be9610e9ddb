#pragma once

#include "canvas/RetainedImage.h"

#include <QImage>
#include <QRect>

// The smallest rectangle holding every pixel that is not canvas background.
inline QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != RetainedImage::Background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// True when every pixel is background, fill or outline.
inline bool onlyCanvasColours(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p != RetainedImage::Background && p != RetainedImage::Fill && p != RetainedImage::Outline)
                return false;
        }
    return true;
}
