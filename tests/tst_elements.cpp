// The window's static elements look exactly as QLabel would draw them.
#include "desktop/Form1.h"
#include "Pixels.h"
#include "desktop/StaticElements.h"

#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QFontMetricsF>
#include <QTest>

namespace {

// The font the window gives its instruction.
QFont instructionFont()
{
    const Form1 form;
    return form.findChild<StaticLabel *>(QStringLiteral("Label1"))->font();
}

QPalette labelPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(255, 255, 128));
    return palette;
}

// The text centred in a QLabel of that size and font, on the label's colours.
QImage asQLabelDrawsIt(const QString &text, const QFont &font, QSize size)
{
    QWidget window;
    QLabel reference(text, &window);
    reference.setFont(font);
    reference.setAlignment(Qt::AlignCenter);
    reference.setPalette(labelPalette());
    reference.setAutoFillBackground(true);
    reference.resize(size);
    return reference.grab().toImage();
}

} // namespace

class ElementsTest : public QObject {
    Q_OBJECT

private slots:
    void labelDrawsAsQLabel_data();
    void labelDrawsAsQLabel();
    void labelLaysItselfOutAgain_data();
    void labelLaysItselfOutAgain();
    void pictureDrawsAtNaturalSize();
    void zoomedPictureUsesItsLargerVersion();
};

void ElementsTest::labelDrawsAsQLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("ownGlyphs");

    const QFont instruction = instructionFont();
    const QString japanese = QStringLiteral("0\uFF5E9を押そう");
    QFont hinted = instruction;
    hinted.setHintingPreference(QFont::PreferDefaultHinting);
    QFont large = instruction;
    large.setPixelSize(31);

    QTest::newRow("the instruction") << japanese << instruction << QSize(121, 25) << true;
    QTest::newRow("even sizes: centred on a half pixel") << japanese << instruction << QSize(120, 24) << true;
    QTest::newRow("room to spare") << japanese << instruction << QSize(200, 61) << true;
    QTest::newRow("wider than its element") << japanese << instruction << QSize(60, 25) << true;
    QTest::newRow("hinted") << japanese << hinted << QSize(121, 25) << true;
    QTest::newRow("larger") << japanese << large << QSize(170, 40) << true;
    // Latin text that overflows its element is left out: there Qt itself draws
    // a laid-out line and the same line's glyph runs a subpixel apart.
    QTest::newRow("Latin letters") << QStringLiteral("Morvane 1.00") << instruction << QSize(140, 25) << true;
    // Thai is not in a Japanese face: the line goes through Qt's text layout.
    QTest::newRow("a character the face lacks") << QStringLiteral("0\uFF5E9 \u0E01") << instruction << QSize(121, 25)
                                                << false;
    QTest::newRow("empty") << QString() << instruction << QSize(121, 25) << false;
}

void ElementsTest::labelDrawsAsQLabel()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(QSize, size);
    QFETCH(bool, ownGlyphs);

    QWidget window;
    StaticLabel label(text, font, &window);
    label.setPalette(labelPalette());
    label.setAutoFillBackground(true);
    label.resize(size);
    QCOMPARE(label.drawsOwnGlyphs(), ownGlyphs);

    // In its font where the text fits, else in a smaller one in which it does.
    const QFont fitted = label.fittedFont();
    const bool fits = QFontMetricsF(font).horizontalAdvance(text) <= size.width();
    QCOMPARE(fitted.pixelSize() == font.pixelSize(), fits);
    QVERIFY(QFontMetricsF(fitted).horizontalAdvance(text) <= size.width());
    const QImage ours = label.grab().toImage();
    const QImage theirs = asQLabelDrawsIt(text, fitted, size);
    QVERIFY2(ours == theirs, qPrintable(firstDifference(ours, theirs)));
}

void ElementsTest::labelLaysItselfOutAgain_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("resized") << QSize(200, 61) << 19;
    QTest::newRow("given a larger font") << QSize(121, 25) << 23;
    QTest::newRow("both") << QSize(170, 40) << 31;
}

// Once drawn, the line is laid out again when its element or its font changes.
void ElementsTest::labelLaysItselfOutAgain()
{
    QFETCH(QSize, size);
    QFETCH(int, pixelSize);
    const QString text = QStringLiteral("0\uFF5E9を押そう");
    QWidget window;
    StaticLabel label(text, instructionFont(), &window);
    label.setPalette(labelPalette());
    label.setAutoFillBackground(true);
    label.resize(121, 25);
    const QImage first = label.grab().toImage();

    QFont font = instructionFont();
    font.setPixelSize(pixelSize);
    label.setFont(font);
    label.resize(size);
    const QImage ours = label.grab().toImage();
    const QImage theirs = asQLabelDrawsIt(text, label.fittedFont(), size);
    QVERIFY(ours != first);
    QVERIFY2(ours == theirs, qPrintable(firstDifference(ours, theirs)));
}

// Every pixel different, so that any offset or scaling shows.
QImage distinctPixels(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 30 + seed) % 256, (y * 50 + seed) % 256, (255 - x * y) & 255));
    return image;
}

void ElementsTest::pictureDrawsAtNaturalSize()
{
    QTemporaryDir folder;
    const QImage image = distinctPixels({7, 5}, 0);
    QVERIFY(image.save(folder.filePath("picture.png")));
    QWidget window;
    StaticPicture picture(folder.filePath("picture.png"), &window);
    QCOMPARE(picture.sizeHint(), image.size());
    picture.resize(image.size());
    QCOMPARE(picture.grab().toImage().convertToFormat(QImage::Format_RGB32), image);

    // Repainting a part draws that part from the same place in the picture.
    QImage target(image.size(), QImage::Format_RGB32);
    target.fill(Qt::black);
    picture.render(&target, QPoint(2, 1), QRegion(2, 1, 3, 2));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = QRect(2, 1, 3, 2).contains(x, y);
            QCOMPARE(target.pixel(x, y), inside ? image.pixel(x, y) : qRgb(0, 0, 0));
        }
}

// Zoomed, the picture comes from the version drawn for that many pixels,
// pixel for pixel, not from the small one scaled up.
void ElementsTest::zoomedPictureUsesItsLargerVersion()
{
    QTemporaryDir folder;
    const QImage large = distinctPixels({14, 10}, 7);
    QVERIFY(distinctPixels({7, 5}, 0).save(folder.filePath("picture.png")));
    QVERIFY(large.save(folder.filePath("picture@2x.png")));
    QWidget window;
    StaticPicture picture(folder.filePath("picture.png"), &window);
    picture.setZoom(2);
    QCOMPARE(picture.sizeHint(), large.size());
    picture.resize(large.size());
    QCOMPARE(picture.pixmap().devicePixelRatio(), 2.0);
    QCOMPARE(picture.grab().toImage().convertToFormat(QImage::Format_RGB32), large);
}

QTEST_MAIN(ElementsTest)
#include "tst_elements.moc"
