// Pixels of the retained image that the canvas draws into.
#include "Pixels.h"
#include "canvas/RetainedImage.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

constexpr QSize CanvasSize{401, 177};

// Paints the figure alone on a fresh canvas.
QImage alone(QSize size, void (*draw)(RetainedImage &))
{
    RetainedImage canvas(size);
    draw(canvas);
    return canvas.image();
}

} // namespace

class CanvasTest : public QObject {
    Q_OBJECT

private slots:
    void startsBlank();
    void circleCoversExactlyItsSquare_data();
    void circleCoversExactlyItsSquare();
    void circleIsRoundAndSymmetric();
    void circleRimIsClosedAndOnePixel();
    void newerFigureLiesOnTop();
    void drawingTwiceEqualsOnce();
    void clipsAtEveryBorder_data();
    void clipsAtEveryBorder();
    void clearLeavesOnlyBackground();
    void boxHasRimAndRedInterior_data();
    void boxHasRimAndRedInterior();
    void boxEnclosesTheCircle();
    void absurdInputsDoNoHarm_data();
    void absurdInputsDoNoHarm();
    void highDensityDrawsAtDeviceResolution();
};

void CanvasTest::startsBlank()
{
    RetainedImage canvas(CanvasSize);
    QCOMPARE(canvas.image().size(), CanvasSize);
    QVERIFY(inkBounds(canvas.image()).isEmpty());
}

void CanvasTest::circleCoversExactlyItsSquare_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("radius");
    QTest::newRow("the start circle") << 200 << 88 << 20;
    QTest::newRow("small") << 50 << 30 << 3;
    QTest::newRow("one pixel") << 10 << 10 << 0;
}

void CanvasTest::circleCoversExactlyItsSquare()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, radius);
    RetainedImage canvas(CanvasSize);
    const QRect changed = canvas.DrawCircle(x, y, radius);
    const QRect square(QPoint(x - radius, y - radius), QPoint(x + radius, y + radius));
    QCOMPARE(inkBounds(canvas.image()), square);
    QCOMPARE(changed, square);
    // The four extreme points are on the rim; the centre is filled.
    const QImage &image = canvas.image();
    for (const QPoint p : {QPoint(x - radius, y), QPoint(x + radius, y), QPoint(x, y - radius), QPoint(x, y + radius)})
        QCOMPARE(image.pixel(p), RetainedImage::Outline);
    if (radius > 1)
        QCOMPARE(image.pixel(x, y), RetainedImage::Fill);
}

void CanvasTest::circleIsRoundAndSymmetric()
{
    RetainedImage canvas(CanvasSize);
    canvas.DrawCircle(200, 88, 20);
    const QImage disc = canvas.image().copy(180, 68, 41, 41);
    QCOMPARE(disc.mirrored(true, false), disc);
    QCOMPARE(disc.mirrored(false, true), disc);
    QCOMPARE(disc.transformed(QTransform().rotate(90)), disc);
    // Round, not a square with cut corners: the corners of its square are
    // background, and the diagonal reaches out to about r / sqrt(2).
    QCOMPARE(disc.pixel(0, 0), RetainedImage::Background);
    QCOMPARE(disc.pixel(20 - 14, 20 - 14), RetainedImage::Outline);
    QCOMPARE(disc.pixel(20 - 15, 20 - 15), RetainedImage::Background);
}

void CanvasTest::circleRimIsClosedAndOnePixel()
{
    RetainedImage canvas(CanvasSize);
    canvas.DrawCircle(200, 88, 20);
    const QImage &image = canvas.image();
    auto at = [&](int x, int y) { return image.pixel(x, y); };

    // Every black pixel touches the outside: the rim is one pixel thick.
    // Every red pixel is surrounded by disc: the rim closes it in.
    int red = 0;
    for (int y = 67; y <= 109; ++y)
        for (int x = 179; x <= 221; ++x) {
            const auto neighbours = {at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)};
            const bool touchesOutside = std::find(neighbours.begin(), neighbours.end(),
                                                  RetainedImage::Background) != neighbours.end();
            if (at(x, y) == RetainedImage::Outline)
                QVERIFY2(touchesOutside, qPrintable(QStringLiteral("thick rim at %1,%2").arg(x).arg(y)));
            if (at(x, y) == RetainedImage::Fill) {
                ++red;
                QVERIFY2(!touchesOutside, qPrintable(QStringLiteral("gap in rim at %1,%2").arg(x).arg(y)));
            }
        }
    QVERIFY(red > 1000); // pi * 19.5^2 is about 1195
}

void CanvasTest::newerFigureLiesOnTop()
{
    auto older = [](RetainedImage &c) { c.DrawCircle(100, 88, 20); };
    auto newer = [](RetainedImage &c) { c.DrawCircle(110, 88, 20); };
    RetainedImage both(CanvasSize);
    older(both);
    newer(both);

    // Wherever the newer disc lies it shows whole, rim included; elsewhere
    // the older one shows as it was.
    const QImage olderAlone = alone(CanvasSize, older);
    const QImage newerAlone = alone(CanvasSize, newer);
    int hiddenOlderRim = 0;
    for (int y = 0; y < CanvasSize.height(); ++y)
        for (int x = 0; x < CanvasSize.width(); ++x) {
            const QRgb top = newerAlone.pixel(x, y);
            const bool underNewer = top != RetainedImage::Background;
            QCOMPARE(both.image().pixel(x, y), underNewer ? top : olderAlone.pixel(x, y));
            if (underNewer && olderAlone.pixel(x, y) == RetainedImage::Outline && top == RetainedImage::Fill)
                ++hiddenOlderRim;
        }
    QVERIFY(hiddenOlderRim > 10); // the older rim really was covered inside the newer disc
}

void CanvasTest::drawingTwiceEqualsOnce()
{
    RetainedImage once(CanvasSize), twice(CanvasSize);
    once.DrawCircle(200, 88, 20);
    once.DrawBox(10, 10, 50, 50);
    for (int i = 0; i < 2; ++i) {
        twice.DrawCircle(200, 88, 20);
        twice.DrawBox(10, 10, 50, 50);
    }
    QCOMPARE(twice.image(), once.image());
}

void CanvasTest::clipsAtEveryBorder_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("box");
    QTest::newRow("circle on the left edge") << 0 << 88 << false;
    QTest::newRow("circle on the right edge") << 400 << 88 << false;
    QTest::newRow("circle on the top edge") << 200 << 0 << false;
    QTest::newRow("circle on the bottom edge") << 200 << 176 << false;
    QTest::newRow("circle mostly outside, top left") << -15 << -15 << false;
    QTest::newRow("circle wholly outside") << -30 << 88 << false;
    QTest::newRow("box past the right edge") << 395 << 88 << true;
    QTest::newRow("box past the bottom left corner") << 5 << 170 << true;
    QTest::newRow("box wholly outside") << 200 << 220 << true;
}

void CanvasTest::clipsAtEveryBorder()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, box);
    // The same figure on a canvas with 60 pixels of room all round, then
    // cut down to the real canvas, is what the clipped drawing must be.
    const int room = 60;
    RetainedImage clipped(CanvasSize), roomy(CanvasSize + QSize(2 * room, 2 * room));
    auto draw = [&](RetainedImage &canvas, int dx, int dy) {
        return box ? canvas.DrawBox(x + dx - 20, y + dy - 20, x + dx + 20, y + dy + 20)
                   : canvas.DrawCircle(x + dx, y + dy, 20);
    };
    const QRect changed = draw(clipped, 0, 0);
    draw(roomy, room, room);
    QCOMPARE(clipped.image(), roomy.image().copy(QRect(QPoint(room, room), CanvasSize)));
    QCOMPARE(changed, inkBounds(clipped.image()));
}

void CanvasTest::clearLeavesOnlyBackground()
{
    RetainedImage canvas(CanvasSize);
    canvas.DrawCircle(200, 88, 20);
    canvas.DrawBox(0, 0, 400, 176);
    QCOMPARE(canvas.Clear(), QRect(QPoint(0, 0), CanvasSize));
    QVERIFY(inkBounds(canvas.image()).isEmpty());
    QCOMPARE(canvas.image().pixel(0, 0), RetainedImage::Background);
}

void CanvasTest::boxHasRimAndRedInterior_data()
{
    QTest::addColumn<QRect>("corners");
    QTest::addColumn<bool>("reversed");
    QTest::newRow("corners in order") << QRect(QPoint(180, 68), QPoint(220, 108)) << false;
    QTest::newRow("corners swapped") << QRect(QPoint(180, 68), QPoint(220, 108)) << true;
    QTest::newRow("a thin box is all rim") << QRect(QPoint(10, 10), QPoint(11, 40)) << false;
}

void CanvasTest::boxHasRimAndRedInterior()
{
    QFETCH(QRect, corners);
    QFETCH(bool, reversed);
    RetainedImage canvas(CanvasSize);
    const QPoint a = reversed ? corners.bottomRight() : corners.topLeft();
    const QPoint b = reversed ? corners.topLeft() : corners.bottomRight();
    QCOMPARE(canvas.DrawBox(a.x(), a.y(), b.x(), b.y()), corners);
    QCOMPARE(inkBounds(canvas.image()), corners);
    for (int y = corners.top(); y <= corners.bottom(); ++y)
        for (int x = corners.left(); x <= corners.right(); ++x) {
            const bool rim = x == corners.left() || x == corners.right() || y == corners.top()
                || y == corners.bottom();
            QCOMPARE(canvas.image().pixel(x, y), rim ? RetainedImage::Outline : RetainedImage::Fill);
        }
}

void CanvasTest::boxEnclosesTheCircle()
{
    RetainedImage circle(CanvasSize), box(CanvasSize);
    circle.DrawCircle(200, 88, 20);
    box.DrawBox(180, 68, 220, 108);
    QCOMPARE(inkBounds(box.image()), inkBounds(circle.image()));
}

void CanvasTest::absurdInputsDoNoHarm_data()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float huge = std::numeric_limits<float>::max();
    QTest::addColumn<QList<float>>("circle");
    QTest::addColumn<QList<float>>("box");
    QTest::addColumn<bool>("draws");
    QTest::newRow("not a number") << QList<float>{nan, 88, 20} << QList<float>{nan, 0, 10, 10} << false;
    QTest::newRow("infinite") << QList<float>{inf, 88, 20} << QList<float>{0, 0, inf, 10} << false;
    QTest::newRow("far away") << QList<float>{huge, -huge, 20} << QList<float>{huge, huge, huge, huge} << false;
    QTest::newRow("negative radius") << QList<float>{200, 88, -20} << QList<float>{} << false;
    QTest::newRow("enormous figures") << QList<float>{200, 88, 1e30f} << QList<float>{-huge, -huge, huge, huge} << true;
    QTest::newRow("fractions") << QList<float>{200.5f, 88.25f, 19.75f} << QList<float>{3.5f, 4.4f, 9.6f, 12.5f} << true;
}

void CanvasTest::absurdInputsDoNoHarm()
{
    QFETCH(QList<float>, circle);
    QFETCH(QList<float>, box);
    QFETCH(bool, draws);
    RetainedImage canvas(CanvasSize);
    const QRect a = canvas.DrawCircle(circle[0], circle[1], circle[2]);
    const QRect b = box.isEmpty() ? QRect() : canvas.DrawBox(box[0], box[1], box[2], box[3]);
    QVERIFY(onlyCanvasColours(canvas.image()));
    QCOMPARE(!inkBounds(canvas.image()).isEmpty(), draws);
    QVERIFY(QRect(QPoint(0, 0), CanvasSize).contains(a | b) || (a | b).isEmpty());
}

void CanvasTest::highDensityDrawsAtDeviceResolution()
{
    RetainedImage canvas(CanvasSize, 2);
    QCOMPARE(canvas.image().size(), CanvasSize * 2);
    QCOMPARE(canvas.image().devicePixelRatio(), 2.0);
    // Positions and the changed rectangle stay in canvas units.
    QCOMPARE(canvas.DrawCircle(200, 88, 20), QRect(QPoint(180, 68), QPoint(220, 108)));
    const QImage &image = canvas.image();
    QCOMPARE(inkBounds(image), QRect(QPoint(360, 136), QPoint(441, 217)));
    QVERIFY(onlyCanvasColours(image));
    // The rim is a canvas unit (two device pixels) thick at the sides...
    QCOMPARE(image.pixel(360, 177), RetainedImage::Outline);
    QCOMPARE(image.pixel(361, 177), RetainedImage::Outline);
    QCOMPARE(image.pixel(362, 177), RetainedImage::Fill);
    // ...and its edge is stepped in single device pixels, not 2 x 2 blocks:
    // some row's first ink sits on an odd column, and some pair of rows that
    // one canvas row would cover differ.
    bool oddEdge = false, rowPairsDiffer = false;
    for (int y = 136; y <= 217; ++y) {
        int first = 0;
        while (image.pixel(first, y) == RetainedImage::Background)
            ++first;
        oddEdge |= first % 2 == 1;
        if (y % 2 == 0)
            rowPairsDiffer |= image.copy(0, y, image.width(), 1) != image.copy(0, y + 1, image.width(), 1);
    }
    QVERIFY(oddEdge);
    QVERIFY(rowPairsDiffer);
}

QTEST_APPLESS_MAIN(CanvasTest)
#include "tst_canvas.moc"
