#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>

// The canvas's retained picture: every figure is painted into one image of
// the whole canvas and stays there until Clear. Figures are rasterised here
// rather than through QPainter so that the result is exact and aliased (only
// the three canvas colours ever appear), identical on every platform, and
// cheap enough to redraw on every key repeat.
//
// Coordinates are canvas units (logical pixels). The image itself holds
// device pixels, so at a device pixel ratio of 2 a figure's edge is drawn at
// twice the resolution instead of in 2 x 2 blocks.
class RetainedImage {
public:
    static constexpr QRgb Background = qRgb(255, 255, 128);
    static constexpr QRgb Outline = qRgb(0, 0, 0);
    static constexpr QRgb Fill = qRgb(255, 0, 0);

    explicit RetainedImage(QSize logicalSize, int devicePixelRatio = 1);

    QSize logicalSize() const { return logicalSize_; }
    int devicePixelRatio() const { return ratio_; }
    const QImage &image() const { return image_; }

    // Each returns the logical rectangle it changed, clipped to the canvas
    // (empty when nothing visible changed).
    //
    // The disc covers every pixel whose centre lies within radius + 1/2 of
    // the centre of pixel (x, y): for whole numbers exactly the columns
    // x - radius ... x + radius and the same rows, round and symmetric.
    QRect DrawCircle(float x, float y, float radius);
    // The box covers the pixel columns from x1 to x2 and rows y1 to y2, both
    // ends included, so it is exactly the square around the same disc.
    QRect DrawBox(float x1, float y1, float x2, float y2);
    QRect Clear();

private:
    // Paints one device row: [left, right] in outline colour, then the
    // interior [innerLeft, innerRight] in fill colour, clipped to the image.
    void paintRow(int row, long left, long right, long innerLeft, long innerRight);
    QRect toLogical(long left, long top, long right, long bottom) const;

    QSize logicalSize_;
    int ratio_;
    QImage image_;
};
