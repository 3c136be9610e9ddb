#pragma once

#include "Canvas.h"
#include "Trail.h"
#include "design/Design.h"

#include <array>
#include <cstdint>
#include <vector>

// A rectangle of device pixels: columns x ... x + width - 1, rows likewise.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    PixelRect united(const PixelRect &other) const;
};

// The canvas's three colours as 32-bit pixels, in whatever layout the front
// end shows without converting: 0xffRRGGBB for Qt's RGB32, the bytes R, G, B,
// A in memory for a browser's ImageData.
struct CanvasColours {
    uint32_t background;
    uint32_t outline;
    uint32_t fill;
};

// The canvas and its retained picture. Every figure is painted into one
// buffer of the whole canvas, in device pixels, and stays there until
// ClearCanvas; the trail remembers the figures so that the picture can be
// drawn again from nothing at another device pixel ratio, and in part where
// a drawing is taken back.
//
// Figures are rasterised here rather than by a toolkit so that the core
// needs none, a key press allocates nothing, a ratio such as 1.25 or 1.5 is
// drawn directly in the screen's own pixels instead of being resampled, and
// a key repeat costs a few microseconds. Only the three colours ever appear.
//
// Coverage is decided in device pixels, with s device pixels to a canvas
// unit: a pixel belongs to the disc around canvas point (x, y) when its
// centre lies within (radius + 1/2) * s of ((x + 1/2) * s, (y + 1/2) * s),
// and to the box from x1 to x2 when its centre lies in [x1 * s, (x2 + 1) * s)
// and likewise down. At s = 1 the disc covers exactly the columns
// x - radius ... x + radius, round and symmetric, and the box is exactly the
// square around the same disc. The rim is one canvas unit rounded to whole
// device pixels, the same on every side.
class RetainedImage final : public Canvas {
public:
    static constexpr double LargestRatio = Design::LargestScale;

    // A canvas of width x height units drawn at the given device pixel ratio
    // (taken as at least 1 and at most LargestRatio).
    RetainedImage(float width, float height, CanvasColours colours, double ratio = 1.0);

    float CanvasWidth() const override { return width_; }
    float CanvasHeight() const override { return height_; }
    void DrawCircle(float x, float y, float radius) override;
    void DrawBox(float x1, float y1, float x2, float y2) override;
    void ClearCanvas() override;

    double ratio() const { return ratio_; }
    // Device pixels of rim: one canvas unit, rounded, at least one.
    int rim() const { return rim_; }
    // Draws the trail again, from nothing, at another device pixel ratio.
    void setRatio(double ratio);

    // The buffer: pixelWidth() x pixelHeight() pixels, stride() pixels from
    // one row to the next. It covers every device pixel the canvas touches.
    // A clear or its undo may give the canvas another buffer: a view of it
    // asks for pixels() again when it shows what changed.
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    int stride() const { return pixelWidth_; }
    const uint32_t *pixels() const { return pixels_.data(); }
    uint32_t pixel(int x, int y) const { return pixels_[std::size_t(y) * pixelWidth_ + x]; }
    const CanvasColours &colours() const { return colours_; }
    const Trail &trail() const { return trail_; }

    // The device pixels changed since the last call; forgets them.
    PixelRect takeChanged();

    // Taking drawings back. While the journal is kept, every drawing notes
    // what it did to the trail, and every clear keeps the trail it cleared;
    // entries are numbered from the start. The journal is in canvas units,
    // so a new ratio keeps it. Past JournalBytes, weighed at each clear, the
    // older half is forgotten, so that a lesson stays in bounds: that takes
    // hundreds of thousands of steps.
    //
    // A clear taken back would draw its trail again, which for a large
    // trail costs many moves; so the clear of a large trail packs its
    // picture as it wipes it, two bits a pixel, and its undo unpacks it.
    // Packed pictures take at most PictureBytes, the oldest giving way, and
    // a new ratio drops them.
    static constexpr std::size_t JournalBytes = std::size_t(8) << 20;
    static constexpr std::size_t PictureBytes = std::size_t(20) << 20;
    // Figures in a trail from which its clear's picture is packed.
    static constexpr std::size_t PictureFromFigures = 8;
    void keepJournal(bool keep);
    // The memory the journal holds, its pictures included.
    std::size_t journalBytes() const;
    // The number of the oldest entry kept, and the number the next gets.
    std::size_t journalStart() const { return journalBase_; }
    std::size_t journalEnd() const { return journalBase_ + journal_.size(); }
    // Takes back every drawing and clear from entry `from` on, the latest
    // first: the picture and the trail are exactly as they were before them.
    // False, changing nothing, when the journal no longer reaches back so far.
    bool takeBack(std::size_t from);

private:
    struct JournalEntry {
        Trail::Recorded recorded; // a drawing's, to take back from the trail
        bool cleared;             // a clear's: its trail is the last kept
    };
    // A clear's picture: the number of its entry, the rectangle outside
    // which all was background, and its pixels within it, row by row, two
    // bits each, four to a byte, the first lowest: 0 background, 1 outline,
    // 2 fill.
    struct KeptPicture {
        std::size_t entry;
        PixelRect area;
        std::vector<uint8_t> packed;
    };
    // A figure that may show in an area being painted again.
    struct Beneath {
        uint64_t drawn;
        Figure figure;
    };
    PixelRect boundsOf(const Figure &figure) const;
    void forgetJournal();
    void forgetOlderHalf();
    std::size_t drawingBytes() const;
    void packAndWipe(const PixelRect &area, std::vector<uint8_t> &packed);
    void dropPicture(std::size_t at);
    void dropPictures();
    void unpack(const KeptPicture &picture);
    // Paints the area again from the trail: only the pixels of the figures
    // in footprints_ (and with `trail`, of the trail's), when there are
    // any, else all of them.
    void repaint(const PixelRect &area, bool trail = false);
    void repaintAll();

    // Calls row(row, left, right, innerLeft, innerRight) for each device row
    // from first to last that the figure covers: its pixels from left to
    // right, unclipped across, and the fill from innerLeft to innerRight
    // within them, none when innerLeft > innerRight.
    template <typename Row> void rowsOf(const Figure &figure, long first, long last, Row &&row) const;
    PixelRect paint(const Figure &figure);
    void fillBackground(const PixelRect &area);
    // Paints one device row: [left, right] in the outline colour, then the
    // interior [innerLeft, innerRight] in the fill colour, clipped to the buffer.
    void paintRow(long row, long left, long right, long innerLeft, long innerRight);
    PixelRect clipped(long left, long top, long right, long bottom) const;
    long pin(double v, long limit) const;

    float width_;
    float height_;
    CanvasColours colours_;
    double ratio_ = 1;
    int rim_ = 1;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    std::vector<uint32_t> pixels_;
    Trail trail_;
    PixelRect changed_;
    PixelRect painted_; // holds every pixel that is not the background
    bool journaling_ = false;
    std::size_t journalBase_ = 0; // entries forgotten
    std::vector<JournalEntry> journal_;
    // Scratch for repaint: the figures beneath, a bit for each pixel of the
    // area that no later figure has painted yet, row by row, and how many
    // words of each row have one.
    std::vector<Beneath> beneath_;
    // The drawings being taken back, whose pixels are painted again (kept
    // as Beneath, drawn unused, so that the page has one vector's code).
    std::vector<Beneath> footprints_;
    std::vector<uint8_t> indices_; // a row's colours, for packing
    std::vector<uint64_t> open_;
    std::vector<uint16_t> openWords_;
    // The trails that clears kept: the first cleared_ are theirs, the rest
    // storage to use again. The pictures packed, oldest first, and their
    // bytes.
    std::vector<Trail::Kept> trails_;
    std::size_t cleared_ = 0;
    std::size_t keptBytes_ = 0; // of every trail kept, and their storage
    std::vector<KeptPicture> pictures_;
    std::size_t pictureBytes_ = 0;
    // Storage of pictures dropped, used again: a lesson played again
    // allocates nothing.
    static constexpr std::size_t SparePictures = 4;
    std::array<std::vector<uint8_t>, SparePictures> sparePictures_;
    std::size_t spares_ = 0;
};
