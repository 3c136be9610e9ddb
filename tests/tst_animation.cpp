// The lesson as an animated GIF, read back by Qt's own GIF reader frame by
// frame: the start picture, then each step's picture exactly as the core
// draws it, at the replay's pace, the last frame the picture taken out at
// the same scale and held, looping; small enough to hand round.
#include "Pixels.h"
#include "canvas/Export.h"
#include "canvas/GifWriter.h"
#include "design/Design.h"
#include "sweep/Animation.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>

namespace {

QByteArray animationOf(const std::string &keys, double scale)
{
    std::vector<uint8_t> gif;
    WriteAnimation(keys, scale, gif);
    return QByteArray(reinterpret_cast<const char *>(gif.data()), qsizetype(gif.size()));
}

} // namespace

class TestAnimation : public QObject {
    Q_OBJECT
private slots:
    void everyFrameIsTheCoresPicture_data();
    void everyFrameIsTheCoresPicture();
    void aThousandStepsAtScaleTwoFitInAMebibyte();
    void framesOfNoiseReadBack();
};

void TestAnimation::everyFrameIsTheCoresPicture_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("scale");
    QTest::newRow("no steps") << "" << 1.0;
    QTest::newRow("one step") << "6" << 1.0;
    QTest::newRow("clears, switches and edges at 2") << "0666333" "5" "9999999999" "0" "4444" << 2.0;
    QTest::newRow("random at 1.5") << randomKeys(26, 300, u"01234567899999") << 1.5;
    // Enough steps that the compressor's table fills and starts again.
    QTest::newRow("a long lesson at 3") << randomKeys(27, 400, u"123456789") << 3.0;
}

void TestAnimation::everyFrameIsTheCoresPicture()
{
    QFETCH(QString, typed);
    QFETCH(double, scale);
    const std::string keys = lessonAfter(typed).keys();
    QByteArray gif = animationOf(keys, scale);
    QBuffer buffer(&gif);
    QImageReader reader(&buffer, "gif");
    QVERIFY(reader.supportsAnimation());
    QCOMPARE(reader.imageCount(), int(keys.size()) + 1);
    QCOMPARE(reader.loopCount(), -1); // for ever

    Lesson lesson(TestColours, scale);
    lesson.Start();
    int elapsed = 0;
    for (std::size_t frame = 0; frame <= keys.size(); ++frame) {
        if (frame > 0)
            lesson.Press(char16_t(keys[frame - 1]));
        const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
        const QImage expected = imageOf(lesson.canvas());
        QVERIFY2(read == expected, qPrintable(QStringLiteral("frame %1: %2").arg(frame).arg(firstDifference(read, expected))));
        const int delay = reader.nextImageDelay();
        if (frame == keys.size()) {
            QCOMPARE(delay, Design::ReplayLastHold);
        } else {
            // At the replay's pace, to the hundredth of a second GIF counts in.
            elapsed += delay;
            QVERIFY(qAbs(elapsed - int(frame + 1) * 1000 / Design::ReplayStepsPerSecond) <= 5);
        }
    }
    // The last frame is the picture taken out at the same scale.
    const QImage last = imageOf(lesson.canvas());
    QCOMPARE(firstDifference(last, imageOf(PictureAtScale(lessonAfter(typed).canvas(), scale))), QString());
}

void TestAnimation::aThousandStepsAtScaleTwoFitInAMebibyte()
{
    Lesson lesson(TestColours);
    lesson.Start();
    const QString moves = randomKeys(28, 4000, u"12346789");
    for (int i = 0; lesson.steps() < 1000; ++i)
        lesson.Press(moves[i].unicode());
    const QByteArray gif = animationOf(lesson.keys(), 2);
    QVERIFY2(gif.size() < 1 << 20, qPrintable(QString::number(gif.size())));
}

// Pixels with no order to them fill the compressor's table many times over,
// and a frame may sit anywhere: each is read back as written.
void TestAnimation::framesOfNoiseReadBack()
{
    const QRgb colours[] = {Background, Outline, Fill};
    std::vector<uint8_t> out;
    GifWriter gif(out, 300, 200, TestColours);
    const PixelRect rects[] = {{0, 0, 300, 200}, {17, 3, 250, 101}, {299, 199, 1, 1}};
    QImage expected(300, 200, QImage::Format_RGB32);
    QList<QImage> frames;
    QRandomGenerator random(29);
    for (const PixelRect &r : rects) {
        std::vector<uint8_t> indices;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                indices.push_back(uint8_t(random.bounded(3)));
                expected.setPixel(x, y, colours[indices.back()]);
            }
        gif.frame(indices, r, 7);
        frames << expected.copy();
    }
    gif.finish();
    QByteArray bytes(reinterpret_cast<const char *>(out.data()), qsizetype(out.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    QCOMPARE(reader.imageCount(), 3);
    for (const QImage &frame : frames) {
        const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(firstDifference(read, frame), QString());
        QCOMPARE(reader.nextImageDelay(), 70);
    }
}

QTEST_MAIN(TestAnimation)
#include "tst_animation.moc"
