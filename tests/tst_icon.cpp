// The window icon's decoder: what it reads must be what Qt's own .ico reader
// shows, and a damaged file must give no icon rather than a crash.
#include "Resource.h"
#include "window/WindowIcon.h"

#include <QImage>
#include <QTest>
#include <QtEndian>

#include <vector>

namespace {

// Appends a value in little-endian order, as the .ico directory and the bitmap header store their
// fields.
void put16(QByteArray &bytes, quint16 value)
{
    const qsizetype at = bytes.size();
    bytes.resize(at + 2);
    qToLittleEndian(value, bytes.data() + at);
}

void put32(QByteArray &bytes, quint32 value)
{
    const qsizetype at = bytes.size();
    bytes.resize(at + 4);
    qToLittleEndian(value, bytes.data() + at);
}

// Packs one row of values of `bits` each, most significant first, padded to
// a whole 32-bit word as bitmap rows are.
QByteArray packRow(const QList<int> &values, int bits)
{
    // Row length in bytes, rounded up to a multiple of 4: 33 pixels at 1 bit need 8 bytes, 7
    // pixels at 4 bits need 4, 3 pixels at 8 bits need 4.
    QByteArray row((values.size() * bits + 31) / 32 * 4, '\0');
    for (qsizetype x = 0; x < values.size(); ++x) {
        const qsizetype bit = x * bits;
        // Values are not masked, so each must fit in `bits`, and `bits` must divide 8 so a value
        // never spans two bytes. At 4 bits, x 0 shifts by 4 into the high half and x 1 shifts by 0
        // into the low half.
        row[bit / 8] = char(quint8(row[bit / 8]) | (values[x] << (8 - bits - bit % 8)));
    }
    return row;
}

// An .ico with one paletted image; pixel (x, y) has palette index
// (x + 2y) mod colours, and is transparent where (x + y) % 3 == 0.
QByteArray makeIcon(int width, int height, int bits, const QList<QRgb> &palette)
{
    QByteArray colours, mask;
    for (int y = height - 1; y >= 0; --y) { // bottom-up
        QList<int> indices, transparent;
        for (int x = 0; x < width; ++x) {
            indices << (x + 2 * y) % int(palette.size());
            transparent << ((x + y) % 3 == 0 ? 1 : 0);
        }
        colours += packRow(indices, bits);
        // A mask bit of 1 marks a transparent pixel.
        mask += packRow(transparent, 1);
    }
    QByteArray bitmap;
    // The bitmap header: its 40-byte size, then width and height.
    put32(bitmap, 40);
    put32(bitmap, quint32(width));
    // The height counts the colour rows and the mask rows together, hence twice the image's
    // height.
    put32(bitmap, quint32(2 * height));
    put16(bitmap, 1);
    put16(bitmap, quint16(bits));
    put32(bitmap, 0); // uncompressed
    put32(bitmap, quint32(colours.size() + mask.size()));
    put32(bitmap, 0);
    put32(bitmap, 0);
    put32(bitmap, quint32(palette.size()));
    put32(bitmap, 0);
    // Palette entries are stored blue, green, red, then a zero byte.
    for (const QRgb colour : palette) {
        bitmap += char(qBlue(colour));
        bitmap += char(qGreen(colour));
        bitmap += char(qRed(colour));
        bitmap += '\0';
    }
    bitmap += colours + mask;

    QByteArray ico;
    // The directory: a zero reserved field, type 1 for an icon, and one image.
    put16(ico, 0);
    put16(ico, 1);
    put16(ico, 1);
    // The width and height fields are one byte each, so 256 wraps to 0, which the format reads as
    // 256; the colour count wraps the same way.
    ico += char(width & 0xff);
    ico += char(height & 0xff);
    ico += char(palette.size() & 0xff);
    ico += '\0';
    put16(ico, 1);
    put16(ico, quint16(bits));
    put32(ico, quint32(bitmap.size()));
    // The image starts after the 6-byte directory header and its one 16-byte entry, at offset 22.
    put32(ico, 6 + 16);
    return ico + bitmap;
}

QList<QRgb> somePalette(int colours)
{
    QList<QRgb> palette;
    for (int i = 0; i < colours; ++i)
        palette << qRgb((i * 37) & 0xff, (i * 91 + 20) & 0xff, (255 - i * 13) & 0xff);
    return palette;
}

// Compares what each pixel shows: transparent pixels carry no colour.
void compareShown(const QImage &ours, const QImage &qts)
{
    QCOMPARE(ours.size(), qts.size());
    const QImage theirs = qts.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
            // Alpha must match everywhere; the colour must match only where the pixel is not fully
            // transparent.
            QVERIFY2(qAlpha(a) == qAlpha(b) && (qAlpha(a) == 0 || a == b),
                     qPrintable(QStringLiteral("(%1, %2): %3 vs %4").arg(x).arg(y).arg(a, 8, 16).arg(b, 8, 16)));
        }
}

} // namespace

class IconTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowIconReadsAsQtReadsIt();
    void paletteDepthsAndRowPadding_data();
    void paletteDepthsAndRowPadding();
    void damagedFilesGiveNoIcon_data();
    void damagedFilesGiveNoIcon();
    void everyTruncationGivesNoIcon();
};

void IconTest::theWindowIconReadsAsQtReadsIt()
{
    const QByteArray ico = resource(":/assets/morvane.ico");
    const QImage ours = DecodeIcon(ico);
    QCOMPARE(ours.size(), QSize(32, 32));
    QVERIFY(ours.hasAlphaChannel());
    // QImage::fromData with "ICO" reads the same bytes with Qt's own .ico reader.
    compareShown(ours, QImage::fromData(ico, "ICO"));
}

void IconTest::paletteDepthsAndRowPadding_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("colours");
    QTest::newRow("1-bit, one pixel") << 1 << 1 << 1 << 2;
    // 33 one-bit pixels spill past one 32-bit word, so each row takes 8 bytes.
    QTest::newRow("1-bit, 33 wide: a row of two words") << 33 << 3 << 1 << 2;
    QTest::newRow("4-bit, odd width") << 7 << 5 << 4 << 16;
    QTest::newRow("4-bit, fewer colours than it could hold") << 9 << 4 << 4 << 5;
    QTest::newRow("8-bit, 3 wide: a padded row") << 3 << 2 << 8 << 256;
    QTest::newRow("8-bit, 32 x 32 like ours") << 32 << 32 << 8 << 256;
    // At 256 wide and high the directory's size bytes wrap to 0.
    QTest::newRow("8-bit, 256 x 256") << 256 << 256 << 8 << 200;
}

void IconTest::paletteDepthsAndRowPadding()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    QFETCH(int, colours);
    const QList<QRgb> palette = somePalette(colours);
    const QByteArray ico = makeIcon(width, height, bits, palette);

    const QImage ours = DecodeIcon(ico);
    QCOMPARE(ours.size(), QSize(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Transparent pixels are expected as 0; palette colours made with qRgb are opaque. For
            // example, (1, 1) is not transparent and shows palette[3 % colours].
            const QRgb expected = (x + y) % 3 == 0 ? 0u : palette[(x + 2 * y) % colours];
            QCOMPARE(ours.pixel(x, y), expected);
        }
    compareShown(ours, QImage::fromData(ico, "ICO"));
}

void IconTest::damagedFilesGiveNoIcon_data()
{
    QTest::addColumn<QByteArray>("ico");
    const QByteArray good = makeIcon(4, 4, 8, somePalette(4));
    // The untouched icon must decode, so each row below fails only because of its one change.
    QVERIFY(!DecodeIcon(good).isNull());
    // Copies the good icon and overwrites bytes at one offset, keeping its length.
    auto with = [&good](qsizetype at, QByteArray bytes) { return QByteArray(good).replace(at, bytes.size(), bytes); };
    auto le32 = [](quint32 value) {
        QByteArray bytes;
        put32(bytes, value);
        return bytes;
    };
    constexpr qsizetype header = 22; // where the one image starts

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("directory only") << good.left(6);
    // Type 2 marks a cursor.
    QTest::newRow("a cursor, not an icon") << with(2, QByteArray("\x02\x00", 2));
    QTest::newRow("no images") << with(4, QByteArray("\x00\x00", 2));
    // Offset 18 is the entry's image offset; pointing at the file's size puts the image just past
    // the end.
    QTest::newRow("image offset past the end") << with(18, le32(quint32(good.size())));
    // An offset this large wraps when the image's size is added to it in 32 bits.
    QTest::newRow("image offset near 4 GiB") << with(18, le32(0xfffffff0u));
    // A 12-byte header is the older BITMAPCOREHEADER, not the 40-byte header that is read.
    QTest::newRow("not a BITMAPINFOHEADER") << with(header, le32(12));
    QTest::newRow("zero wide") << with(header + 4, le32(0));
    QTest::newRow("negative width") << with(header + 4, le32(quint32(-4)));
    QTest::newRow("wider than an icon can be") << with(header + 4, le32(257));
    QTest::newRow("no rows") << with(header + 8, le32(0));
    // 400 halves to 200 rows, far more than the 4 rows stored.
    QTest::newRow("rows claimed beyond the data") << with(header + 8, le32(2 * 200));
    QTest::newRow("24-bit") << with(header + 14, QByteArray("\x18\x00", 2));
    QTest::newRow("32-bit") << with(header + 14, QByteArray("\x20\x00", 2));
    QTest::newRow("run-length compressed") << with(header + 16, le32(1));
    QTest::newRow("more colours than 8 bits index") << with(header + 32, le32(257));
    // 256 palette entries are claimed where only 4 are stored.
    QTest::newRow("palette claimed beyond the data") << with(header + 32, le32(256));
    // Dropping the last byte cuts the final mask row.
    QTest::newRow("mask cut short") << good.left(good.size() - 1);
}

void IconTest::damagedFilesGiveNoIcon()
{
    QFETCH(QByteArray, ico);
    QVERIFY(DecodeIcon(ico).isNull());
}

void IconTest::everyTruncationGivesNoIcon()
{
    // Each prefix of the real icon is read in a buffer of exactly its size,
    // so that a read past the end is caught by the sanitizer build.
    const QByteArray ico = resource(":/assets/morvane.ico");
    // Every strict prefix, from empty to one byte short.
    for (qsizetype length = 0; length < ico.size(); ++length) {
        // A QByteArray keeps a terminating byte after its data, which would hide a read one byte
        // past the end; a vector holds exactly the bytes given.
        const std::vector<char> prefix(ico.cbegin(), ico.cbegin() + length);
        QVERIFY2(DecodeIcon(QByteArrayView(prefix.data(), length)).isNull(), qPrintable(QString::number(length)));
    }
    // The whole file decodes, so each null result above comes from the cut alone.
    QVERIFY(!DecodeIcon(ico).isNull());
}

QTEST_MAIN(IconTest)
#include "tst_icon.moc"
