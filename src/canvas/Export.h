#pragma once

#include "RetainedImage.h"
#include "design/Design.h"

#include <string>
#include <vector>

// The smallest and largest scale a picture is written at: device pixels to a
// canvas unit, as the canvas itself allows.
inline constexpr double SmallestScale = Design::SmallestScale;
inline constexpr double LargestScale = Design::LargestScale;

// The canvas's picture drawn afresh from its trail at another scale (device
// pixels to a canvas unit), not resampled: at scale 2 the window's canvas is
// 802 x 354 pixels, every rim two pixels wide.
RetainedImage PictureAtScale(const RetainedImage &canvas, double scale);

// The canvas as an SVG drawing in canvas units: the background, then every
// figure of the trail in the order it was drawn, red with a black rim one
// unit wide. Shapes cover what the canvas's own pixels cover: a disc of
// radius r at (x, y) reaches r + 1/2 from the centre of the unit at (x, y),
// and a box covers its corner units whole. Appended to out.
void WriteSvg(const RetainedImage &canvas, std::vector<char> &out);
inline std::string SvgOf(const RetainedImage &canvas)
{
    std::vector<char> text;
    WriteSvg(canvas, text);
    return std::string(text.begin(), text.end());
}

// The scale a picture is given out at, for a canvas drawn at this scale on
// screen: twice the canvas's size, or what the screen shows if that is more,
// so that a picture put on a worksheet or a slide stays sharp.
inline double PictureScaleFor(double screenScale)
{
    const double scale = screenScale > 2 ? screenScale : 2;
    return scale < LargestScale ? scale : LargestScale;
}
