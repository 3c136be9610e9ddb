#pragma once

#include "RetainedImage.h"

#include <cstdint>

// The window's canvas as both editions show it: its size in canvas units and
// its three colours. Each front end lays the colours out as its own pixels.
inline constexpr int CanvasUnitsWide = 401;
inline constexpr int CanvasUnitsHigh = 177;

struct Rgb {
    uint8_t red, green, blue;
};
inline constexpr Rgb BackgroundRgb{255, 255, 128};
inline constexpr Rgb OutlineRgb{0, 0, 0};
inline constexpr Rgb FillRgb{255, 0, 0};

// 0xffRRGGBB, Qt's RGB32 and ARGB32.
constexpr uint32_t AsArgb32(Rgb c) { return 0xff000000u | uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue; }
// The bytes R, G, B, A in memory, as in a browser's ImageData, read as a
// little-endian 32-bit pixel.
constexpr uint32_t AsRgbaBytes(Rgb c) { return 0xff000000u | uint32_t(c.blue) << 16 | uint32_t(c.green) << 8 | c.red; }

constexpr CanvasColours CanvasColoursAs(uint32_t (*layout)(Rgb))
{
    return {layout(BackgroundRgb), layout(OutlineRgb), layout(FillRgb)};
}
