#pragma once

#include "RetainedImage.h"

#include <cstdint>
#include <memory>
#include <vector>

// An animated GIF of a canvas in its three colours, written frame by
// frame: each frame a rectangle of pixels drawn over the frames before it
// and shown for a while; the whole looping for ever. Plain C++, so every
// edition writes the same bytes.
class GifWriter {
public:
    // Starts a GIF of width x height pixels in out, with the canvas's
    // colours as its palette.
    GifWriter(std::vector<uint8_t> &out, int width, int height, const CanvasColours &colours);
    ~GifWriter();

    // The canvas's pixels in a rectangle, shown for delay hundredths of a
    // second. A pixel of none of the three colours is taken for the fill.
    void frame(const RetainedImage &canvas, const PixelRect &rect, int delay);
    // Palette indices, 0 background, 1 outline, 2 fill, a row after another.
    void frame(const std::vector<uint8_t> &indices, const PixelRect &rect, int delay);
    // Ends the file.
    void finish();

private:
    class Compressor;
    std::vector<uint8_t> &out_;
    CanvasColours colours_;
    std::unique_ptr<Compressor> compressor_;
    std::vector<uint8_t> indices_;
};
