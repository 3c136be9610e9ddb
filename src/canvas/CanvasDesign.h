#pragma once

#include "RetainedImage.h"
#include "design/Design.h"

#include <cstdint>

// The window's canvas as both editions show it: its size in canvas units
// (one a pixel at 100 %) and its three colours. Each front end lays the
// colours out as its own pixels.
inline constexpr int CanvasUnitsWide = Design::Picture1Box.width;
inline constexpr int CanvasUnitsHigh = Design::Picture1Box.height;

using Rgb = Design::Rgb;
inline constexpr Rgb BackgroundRgb = Design::CanvasBackground;
inline constexpr Rgb OutlineRgb = Design::CanvasOutline;
inline constexpr Rgb FillRgb = Design::CanvasFill;

// 0xffRRGGBB, Qt's RGB32 and ARGB32.
constexpr uint32_t AsArgb32(Rgb c) { return 0xff000000u | uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue; }
// The bytes R, G, B, A in memory, as in a browser's ImageData, read as a
// little-endian 32-bit pixel.
constexpr uint32_t AsRgbaBytes(Rgb c) { return 0xff000000u | uint32_t(c.blue) << 16 | uint32_t(c.green) << 8 | c.red; }

constexpr CanvasColours CanvasColoursAs(uint32_t (*layout)(Rgb))
{
    return {layout(BackgroundRgb), layout(OutlineRgb), layout(FillRgb)};
}
