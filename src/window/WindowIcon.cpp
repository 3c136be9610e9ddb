/*
 * Decodes the first image of an icon file into an ARGB32 QImage, provided it is an uncompressed
 * palette bitmap of 1, 4 or 8 bits per pixel; anything else gives a null image. Bytes wraps the
 * data, and before its readers touch a range the code calls has() on a span that covers it. The
 * path runs from the directory to the first entry's offset, then to the info header, the palette,
 * the colour rows and finally the one-bit transparency mask.
 */
#include "WindowIcon.h"

#include <QtEndian>

namespace {

// Reads little-endian fields at byte offsets that the caller has checked.
class Bytes {
public:
    explicit Bytes(QByteArrayView data) : data_(data) {}

    // Both the offset and the length must be non-negative, and their end must lie within the data.
    bool has(qint64 at, qint64 length) const { return at >= 0 && length >= 0 && at + length <= data_.size(); }
    quint8 u8(qint64 at) const { return quint8(data_[at]); }
    quint16 u16(qint64 at) const { return qFromLittleEndian<quint16>(data_.data() + at); }
    quint32 u32(qint64 at) const { return qFromLittleEndian<quint32>(data_.data() + at); }
    qint32 i32(qint64 at) const { return qFromLittleEndian<qint32>(data_.data() + at); }

private:
    QByteArrayView data_;
};

constexpr qint64 DirectorySize = 6;
constexpr qint64 EntrySize = 16;
constexpr qint64 InfoHeaderSize = 40; // BITMAPINFOHEADER

// Bitmap rows are padded to whole 32-bit words.
qint64 rowBytes(int width, int bits) { return (qint64(width) * bits + 31) / 32 * 4; }

} // namespace

QImage DecodeIcon(QByteArrayView ico)
{
    const Bytes file(ico);
    // The directory: reserved 0, type 1 (icon), at least one entry.
    if (!file.has(0, DirectorySize + EntrySize) || file.u16(0) != 0 || file.u16(2) != 1 || file.u16(4) == 0)
        return {};
    // The image offset sits 12 bytes into the first 16-byte entry; the other entries are never
    // read.
    const qint64 at = file.u32(DirectorySize + 12);
    if (!file.has(at, InfoHeaderSize) || file.u32(at) != InfoHeaderSize)
        return {};

    // The bitmap's height counts the colour rows and the mask rows together.
    const qint32 width = file.i32(at + 4);
    // A 32 x 32 icon stores 64 here, so halving gives the height of the colour rows alone.
    const qint32 height = file.i32(at + 8) / 2;
    const int bits = file.u16(at + 14);
    const quint32 compression = file.u32(at + 16);
    if (width < 1 || width > 256 || height < 1 || height > 256 || compression != 0
        || (bits != 1 && bits != 4 && bits != 8))
        return {};
    const quint32 maxColours = 1u << bits;
    const quint32 used = file.u32(at + 32);
    // A zero count means the full palette for the bit depth: 16 entries at 4 bits.
    const quint32 colours = used == 0 ? maxColours : used;
    if (colours > maxColours)
        return {};

    const qint64 palette = at + InfoHeaderSize;
    const qint64 pixels = palette + 4 * qint64(colours);
    // Rows are padded to 4 bytes: at width 32 and 4 bits a colour row takes (128+31)/32*4 = 16
    // bytes and a mask row (32+31)/32*4 = 4.
    const qint64 mask = pixels + rowBytes(width, bits) * height;
    if (!file.has(mask, rowBytes(width, 1) * height))
        return {};

    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const quint32 indexMask = maxColours - 1;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const qint64 row = pixels + rowBytes(width, bits) * (height - 1 - y);
        const qint64 maskRow = mask + rowBytes(width, 1) * (height - 1 - y);
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const qint64 bit = qint64(x) * bits;
            // The leftmost pixel is in the high bits: at 4 bits, x 0 shifts by 4 and gives the
            // high nibble, while x 1 shifts by 0 and gives the low one.
            const quint32 index = (file.u8(row + bit / 8) >> (8 - bits - bit % 8)) & indexMask;
            const bool transparent = (file.u8(maskRow + x / 8) >> (7 - x % 8)) & 1;
            // A set mask bit, or an index past the colours used, gives a fully transparent pixel.
            if (transparent || index >= colours) {
                line[x] = 0;
                continue;
            }
            const qint64 entry = palette + 4 * qint64(index); // blue, green, red, unused
            // Palette entries are stored blue first, so their bytes are swapped into RGB order.
            line[x] = qRgb(file.u8(entry + 2), file.u8(entry + 1), file.u8(entry));
        }
    }
    return image;
}
