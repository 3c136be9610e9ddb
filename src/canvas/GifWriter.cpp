#include "GifWriter.h"

#include "CanvasDesign.h"

#include <array>

namespace {

// Bits to a colour in the palette: the canvas's three colours.
constexpr int ColourBits = 2;
constexpr int LargestCodeBits = 12;

void Put16(std::vector<uint8_t> &out, int value)
{
    out.push_back(uint8_t(value & 0xFF));
    out.push_back(uint8_t(value >> 8 & 0xFF));
}

void PutRgb(std::vector<uint8_t> &out, Rgb c) { out.insert(out.end(), {c.red, c.green, c.blue}); }

// Codes of varying width, least significant bit first, in sub-blocks of
// at most 255 bytes, as GIF packs them.
class CodeWriter {
public:
    explicit CodeWriter(std::vector<uint8_t> &out) : out_(out) {}
    void put(unsigned code, int width)
    {
        bits_ |= uint32_t(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            byte(uint8_t(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    void finish()
    {
        if (count_ > 0)
            byte(uint8_t(bits_ & 0xFF));
        flushBlock();
        out_.push_back(0); // the end of the image's data
    }

private:
    void byte(uint8_t b)
    {
        block_[length_++] = b;
        if (length_ == 255)
            flushBlock();
    }
    void flushBlock()
    {
        if (length_ == 0)
            return;
        out_.push_back(uint8_t(length_));
        out_.insert(out_.end(), block_.begin(), block_.begin() + length_);
        length_ = 0;
    }
    std::vector<uint8_t> &out_;
    std::array<uint8_t, 255> block_{};
    int length_ = 0;
    uint32_t bits_ = 0;
    int count_ = 0;
};

} // namespace

// GIF's LZW of palette indices, each below 1 << ColourBits. The table of
// strings is a tree with four branches a node, so finding a string's
// longer form is one look-up.
class GifWriter::Compressor {
public:
    void compress(const std::vector<uint8_t> &indices, std::vector<uint8_t> &out)
    {
        out.push_back(ColourBits);
        CodeWriter codes(out);
        reset();
        codes.put(Clear, width_);
        unsigned prefix = indices.empty() ? 0 : indices[0];
        for (std::size_t i = 1; i < indices.size(); ++i) {
            const uint8_t next = indices[i];
            const uint16_t longer = table_[prefix][next];
            if (longer) {
                prefix = longer;
                continue;
            }
            codes.put(prefix, width_);
            table_[prefix][next] = uint16_t(next_++);
            // The reader widens its codes one code later than the writer
            // adds to the table, since it adds its entry on the next code.
            if (next_ > (1u << width_) && width_ < LargestCodeBits)
                ++width_;
            if (next_ == 1u << LargestCodeBits) {
                codes.put(Clear, width_);
                reset();
            }
            prefix = next;
        }
        if (!indices.empty())
            codes.put(prefix, width_);
        codes.put(End, width_);
        codes.finish();
    }

private:
    static constexpr unsigned Clear = 1u << ColourBits, End = Clear + 1;
    void reset()
    {
        for (auto &branches : table_)
            branches = {};
        next_ = End + 1;
        width_ = ColourBits + 1;
    }
    std::array<std::array<uint16_t, 1 << ColourBits>, 1 << LargestCodeBits> table_{};
    unsigned next_ = 0;
    int width_ = 0;
};


GifWriter::GifWriter(std::vector<uint8_t> &out, int width, int height, const CanvasColours &colours)
    : out_(out), colours_(colours), compressor_(std::make_unique<Compressor>())
{
    out.insert(out.end(), {'G', 'I', 'F', '8', '9', 'a'});
    Put16(out, width);
    Put16(out, height);
    // A global table of four colours at two bits each; background index 0.
    // The fourth, which a table of two bits must have, is never used.
    out.insert(out.end(), {0x80 | (ColourBits - 1) << 4 | (ColourBits - 1), 0, 0});
    PutRgb(out, BackgroundRgb);
    PutRgb(out, OutlineRgb);
    PutRgb(out, FillRgb);
    PutRgb(out, OutlineRgb);
    // Looping for ever.
    out.insert(out.end(), {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
}

GifWriter::~GifWriter() = default;

void GifWriter::frame(const RetainedImage &canvas, const PixelRect &r, int delay)
{
    indices_.clear();
    for (int y = r.y; y < r.y + r.height; ++y) {
        const uint32_t *row = canvas.pixels() + std::size_t(y) * canvas.stride();
        for (int x = r.x; x < r.x + r.width; ++x)
            indices_.push_back(row[x] == colours_.background ? 0 : row[x] == colours_.outline ? 1 : 2);
    }
    frame(indices_, r, delay);
}

void GifWriter::frame(const std::vector<uint8_t> &indices, const PixelRect &r, int delay)
{
    out_.insert(out_.end(), {0x21, 0xF9, 4, 1 << 2}); // kept under the next frame
    Put16(out_, delay);
    out_.insert(out_.end(), {0, 0});
    out_.push_back(0x2C);
    Put16(out_, r.x);
    Put16(out_, r.y);
    Put16(out_, r.width);
    Put16(out_, r.height);
    out_.push_back(0); // no table of its own, not interlaced
    compressor_->compress(indices, out_);
}

void GifWriter::finish() { out_.push_back(0x3B); }
