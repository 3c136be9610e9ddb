// The pictures compiled into the program and the icon files, read byte by byte.
#include "Resource.h"
#include "desktop/Form1.h"

#include <QImage>
#include <QTest>
#include <QtEndian>

namespace {

quint16 word(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint8 byte(const QByteArray &bytes, qsizetype at) { return quint8(bytes.at(at)); }

// What the GIF's blocks say about it.
struct GifLayout {
    QByteArray version;
    QSize size;
    int globalPalette = 0; // entries, 0 when there is none
    int frames = 0;
    bool interlaced = false;
    bool localPalette = false;
    bool transparency = false;
    bool trailer = false;
};

// Skips a chain of data sub-blocks, returning the offset after its terminator.
qsizetype skipSubBlocks(const QByteArray &gif, qsizetype at)
{
    while (at < gif.size() && byte(gif, at) != 0)
        at += 1 + byte(gif, at);
    return at + 1;
}

GifLayout readGif(const QByteArray &gif)
{
    GifLayout layout;
    layout.version = gif.left(6);
    layout.size = QSize(word(gif, 6), word(gif, 8));
    const quint8 packed = byte(gif, 10);
    if (packed & 0x80)
        layout.globalPalette = 2 << (packed & 0x07);
    qsizetype at = 13 + 3 * layout.globalPalette;
    while (at < gif.size()) {
        const quint8 kind = byte(gif, at);
        if (kind == 0x3B) { // trailer
            layout.trailer = true;
            break;
        }
        if (kind == 0x21) { // extension: a graphic control one may ask for transparency
            if (byte(gif, at + 1) == 0xF9 && (byte(gif, at + 3) & 0x01))
                layout.transparency = true;
            at = skipSubBlocks(gif, at + 2);
        } else if (kind == 0x2C) { // image
            ++layout.frames;
            const quint8 flags = byte(gif, at + 9);
            layout.interlaced |= (flags & 0x40) != 0;
            layout.localPalette |= (flags & 0x80) != 0;
            at += 10;
            if (flags & 0x80)
                at += 3 * (2 << (flags & 0x07));
            at = skipSubBlocks(gif, at + 1); // after the LZW code size
        } else {
            qWarning("unknown GIF block 0x%02x at %lld", kind, qlonglong(at));
            break;
        }
    }
    return layout;
}

// The window icon's .ico, which the browser edition uses as its favicon.
QByteArray iconFile()
{
    QFile file(QStringLiteral(MORVANE_ASSETS "/morvane.ico"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", MORVANE_ASSETS "/morvane.ico");
    return file.readAll();
}

} // namespace

class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    void picturesAreSingleFrameGif89a_data();
    void picturesAreSingleFrameGif89a();
    void iconIs32By32With256Colours();
    void windowIconIsTheIconsPicture();
};

void AssetsTest::picturesAreSingleFrameGif89a_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("title banner") << ":/assets/banner.gif" << QSize(401, 65);
    QTest::newRow("credit strip") << ":/assets/credit.gif" << QSize(277, 26);
    // The same pictures drawn again for screens with 2 and 3 device pixels
    // to a pixel, by the names Qt looks for.
    QTest::newRow("title banner at 2 x") << ":/assets/banner@2x.gif" << QSize(802, 130);
    QTest::newRow("credit strip at 2 x") << ":/assets/credit@2x.gif" << QSize(554, 52);
    QTest::newRow("title banner at 3 x") << ":/assets/banner@3x.gif" << QSize(1203, 195);
    QTest::newRow("credit strip at 3 x") << ":/assets/credit@3x.gif" << QSize(831, 78);
}

void AssetsTest::picturesAreSingleFrameGif89a()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QByteArray gif = resource(qPrintable(path));
    const GifLayout layout = readGif(gif);
    QCOMPARE(layout.version, QByteArray("GIF89a"));
    QCOMPARE(layout.size, size);
    QCOMPARE(layout.globalPalette, 128);
    QCOMPARE(layout.frames, 1);
    QVERIFY(!layout.localPalette);
    QVERIFY(!layout.interlaced);
    QVERIFY(!layout.transparency);
    QVERIFY(layout.trailer);

    const QImage decoded = QImage::fromData(gif, "GIF");
    QCOMPARE(decoded.size(), size);
    QVERIFY(!decoded.hasAlphaChannel());
}

void AssetsTest::iconIs32By32With256Colours()
{
    const QByteArray ico = iconFile();
    QCOMPARE(word(ico, 0), quint16(0)); // reserved
    QCOMPARE(word(ico, 2), quint16(1)); // an icon, not a cursor
    QCOMPARE(word(ico, 4), quint16(1)); // one image
    QCOMPARE(byte(ico, 6), quint8(32));
    QCOMPARE(byte(ico, 7), quint8(32));
    QCOMPARE(word(ico, 12), quint16(8)); // bits per pixel
    const quint32 offset = qFromLittleEndian<quint32>(ico.constData() + 18);
    const QByteArray bitmap = ico.mid(offset);
    QCOMPARE(qFromLittleEndian<quint32>(bitmap.constData()), quint32(40)); // BITMAPINFOHEADER
    QCOMPARE(word(bitmap, 14), quint16(8));
    const quint32 coloursUsed = qFromLittleEndian<quint32>(bitmap.constData() + 32);
    QVERIFY(coloursUsed == 256 || coloursUsed == 0); // 0 also means all 256

    const QImage decoded = QImage::fromData(ico, "ICO");
    QCOMPARE(decoded.size(), QSize(32, 32));
}

void AssetsTest::windowIconIsTheIconsPicture()
{
    // The window's icon is compiled in as XPM; it shows what the .ico shows.
    const Form1 form;
    const QImage shown = form.windowIcon().pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage ico = QImage::fromData(iconFile(), "ICO").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(32, 32));
    int opaque = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb a = shown.pixel(x, y), b = ico.pixel(x, y);
            QVERIFY2(qAlpha(a) == qAlpha(b) && (qAlpha(a) == 0 || a == b),
                     qPrintable(QStringLiteral("(%1, %2): %3 vs %4").arg(x).arg(y).arg(a, 8, 16).arg(b, 8, 16)));
            opaque += qAlpha(a) == 255;
        }
    QVERIFY(opaque > 500); // a picture, not an empty square
}

QTEST_MAIN(AssetsTest)
#include "tst_assets.moc"
