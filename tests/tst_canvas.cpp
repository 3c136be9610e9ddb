// Pixels of the retained image that the canvas draws into.
#include "Pixels.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr QSize CanvasSize{401, 177};

// The core canvas, each drawing answering with the device pixels it changed.
struct Sheet {
    RetainedImage core;

    explicit Sheet(QSize size, double ratio = 1) : core(size.width(), size.height(), TestColours, ratio)
    {
        // A new canvas is changed all over: it has never been shown.
        QCOMPARE(toQRect(core.takeChanged()), QRect(0, 0, core.pixelWidth(), core.pixelHeight()));
    }
    QRect DrawCircle(float x, float y, float radius)
    {
        core.DrawCircle(x, y, radius);
        return toQRect(core.takeChanged());
    }
    QRect DrawBox(float x1, float y1, float x2, float y2)
    {
        core.DrawBox(x1, y1, x2, y2);
        return toQRect(core.takeChanged());
    }
    QRect Clear()
    {
        core.ClearCanvas();
        return toQRect(core.takeChanged());
    }
    QImage image() const { return imageOf(core); }
};

// Paints the figure alone on a fresh canvas.
QImage alone(QSize size, void (*draw)(Sheet &))
{
    Sheet canvas(size);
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
    void bufferCoversEveryDevicePixel_data();
    void bufferCoversEveryDevicePixel();
    void rimIsClosedAndOneUnitThickAtEveryRatio_data();
    void rimIsClosedAndOneUnitThickAtEveryRatio();
};

void CanvasTest::startsBlank()
{
    Sheet canvas(CanvasSize);
    QCOMPARE(canvas.image().size(), CanvasSize);
    QVERIFY(inkBounds(canvas.image()).isEmpty());
    QCOMPARE(canvas.core.trail().Size(), std::size_t(0));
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
    Sheet canvas(CanvasSize);
    const QRect changed = canvas.DrawCircle(x, y, radius);
    const QRect square(QPoint(x - radius, y - radius), QPoint(x + radius, y + radius));
    QCOMPARE(inkBounds(canvas.image()), square);
    QCOMPARE(changed, square);
    // The four extreme points are on the rim; the centre is filled.
    const QImage &image = canvas.image();
    for (const QPoint p : {QPoint(x - radius, y), QPoint(x + radius, y), QPoint(x, y - radius), QPoint(x, y + radius)})
        QCOMPARE(image.pixel(p), Outline);
    if (radius > 1)
        QCOMPARE(image.pixel(x, y), Fill);
}

void CanvasTest::circleIsRoundAndSymmetric()
{
    Sheet canvas(CanvasSize);
    canvas.DrawCircle(200, 88, 20);
    const QImage disc = canvas.image().copy(180, 68, 41, 41);
    QCOMPARE(disc.mirrored(true, false), disc);
    QCOMPARE(disc.mirrored(false, true), disc);
    QCOMPARE(disc.transformed(QTransform().rotate(90)), disc);
    // Round, not a square with cut corners: the corners of its square are
    // background, and the diagonal reaches out to about r / sqrt(2).
    QCOMPARE(disc.pixel(0, 0), Background);
    QCOMPARE(disc.pixel(20 - 14, 20 - 14), Outline);
    QCOMPARE(disc.pixel(20 - 15, 20 - 15), Background);
}

void CanvasTest::circleRimIsClosedAndOnePixel()
{
    Sheet canvas(CanvasSize);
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
                                                  Background) != neighbours.end();
            if (at(x, y) == Outline)
                QVERIFY2(touchesOutside, qPrintable(QStringLiteral("thick rim at %1,%2").arg(x).arg(y)));
            if (at(x, y) == Fill) {
                ++red;
                QVERIFY2(!touchesOutside, qPrintable(QStringLiteral("gap in rim at %1,%2").arg(x).arg(y)));
            }
        }
    QVERIFY(red > 1000); // pi * 19.5^2 is about 1195
}

void CanvasTest::newerFigureLiesOnTop()
{
    auto older = [](Sheet &c) { c.DrawCircle(100, 88, 20); };
    auto newer = [](Sheet &c) { c.DrawCircle(110, 88, 20); };
    Sheet both(CanvasSize);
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
            const bool underNewer = top != Background;
            QCOMPARE(both.image().pixel(x, y), underNewer ? top : olderAlone.pixel(x, y));
            if (underNewer && olderAlone.pixel(x, y) == Outline && top == Fill)
                ++hiddenOlderRim;
        }
    QVERIFY(hiddenOlderRim > 10); // the older rim really was covered inside the newer disc
}

void CanvasTest::drawingTwiceEqualsOnce()
{
    Sheet once(CanvasSize), twice(CanvasSize);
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
    Sheet clipped(CanvasSize), roomy(CanvasSize + QSize(2 * room, 2 * room));
    auto draw = [&](Sheet &canvas, int dx, int dy) {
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
    Sheet canvas(CanvasSize);
    canvas.DrawCircle(200, 88, 20);
    canvas.DrawBox(0, 0, 400, 176);
    QCOMPARE(canvas.Clear(), QRect(QPoint(0, 0), CanvasSize));
    QVERIFY(inkBounds(canvas.image()).isEmpty());
    QCOMPARE(canvas.image().pixel(0, 0), Background);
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
    Sheet canvas(CanvasSize);
    const QPoint a = reversed ? corners.bottomRight() : corners.topLeft();
    const QPoint b = reversed ? corners.topLeft() : corners.bottomRight();
    QCOMPARE(canvas.DrawBox(a.x(), a.y(), b.x(), b.y()), corners);
    QCOMPARE(inkBounds(canvas.image()), corners);
    for (int y = corners.top(); y <= corners.bottom(); ++y)
        for (int x = corners.left(); x <= corners.right(); ++x) {
            const bool rim = x == corners.left() || x == corners.right() || y == corners.top()
                || y == corners.bottom();
            QCOMPARE(canvas.image().pixel(x, y), rim ? Outline : Fill);
        }
}

void CanvasTest::boxEnclosesTheCircle()
{
    Sheet circle(CanvasSize), box(CanvasSize);
    circle.DrawCircle(200, 88, 20);
    box.DrawBox(180, 68, 220, 108);
    QCOMPARE(inkBounds(box.image()), inkBounds(circle.image()));
}

void CanvasTest::absurdInputsDoNoHarm_data()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float huge = std::numeric_limits<float>::max();
    QTest::addColumn<bool>("box");
    QTest::addColumn<QList<float>>("figure");
    QTest::addColumn<bool>("draws");
    QTest::newRow("circle, not a number") << false << QList<float>{nan, 88, 20} << false;
    QTest::newRow("circle, infinite") << false << QList<float>{inf, 88, 20} << false;
    QTest::newRow("circle, far away") << false << QList<float>{huge, -huge, 20} << false;
    QTest::newRow("circle, negative radius") << false << QList<float>{200, 88, -20} << false;
    QTest::newRow("circle, enormous") << false << QList<float>{200, 88, 1e30f} << true;
    QTest::newRow("circle, enormous, reaching in from the side") << false << QList<float>{-1e6f, 88, 1e6f + 50} << true;
    QTest::newRow("circle, fractions") << false << QList<float>{200.5f, 88.25f, 19.75f} << true;
    QTest::newRow("box, not a number") << true << QList<float>{nan, 0, 10, 10} << false;
    QTest::newRow("box, infinite") << true << QList<float>{0, 0, inf, 10} << false;
    QTest::newRow("box, far away") << true << QList<float>{huge, huge, huge, huge} << false;
    QTest::newRow("box, enormous") << true << QList<float>{-huge, -huge, huge, huge} << true;
    QTest::newRow("box, fractions") << true << QList<float>{3.5f, 4.4f, 9.6f, 12.5f} << true;
}

void CanvasTest::absurdInputsDoNoHarm()
{
    QFETCH(bool, box);
    QFETCH(QList<float>, figure);
    QFETCH(bool, draws);
    for (const double ratio : {1.0, 1.5}) {
        Sheet canvas(CanvasSize, ratio);
        const QRect changed = box ? canvas.DrawBox(figure[0], figure[1], figure[2], figure[3])
                                  : canvas.DrawCircle(figure[0], figure[1], figure[2]);
        const QImage image = canvas.image();
        QVERIFY(onlyCanvasColours(image));
        QCOMPARE(!inkBounds(image).isEmpty(), draws);
        QCOMPARE(changed, inkBounds(image));
    }
}

void CanvasTest::highDensityDrawsAtDeviceResolution()
{
    Sheet canvas(CanvasSize, 2);
    QCOMPARE(canvas.image().size(), CanvasSize * 2);
    QCOMPARE(canvas.core.CanvasWidth(), 401.0f); // positions stay in canvas units
    // The changed rectangle is in device pixels, exactly the ink.
    QCOMPARE(canvas.DrawCircle(200, 88, 20), QRect(QPoint(360, 136), QPoint(441, 217)));
    const QImage image = canvas.image();
    QCOMPARE(inkBounds(image), QRect(QPoint(360, 136), QPoint(441, 217)));
    QVERIFY(onlyCanvasColours(image));
    // The rim is a canvas unit (two device pixels) thick at the sides...
    QCOMPARE(image.pixel(360, 177), Outline);
    QCOMPARE(image.pixel(361, 177), Outline);
    QCOMPARE(image.pixel(362, 177), Fill);
    // ...and its edge is stepped in single device pixels, not 2 x 2 blocks:
    // some row's first ink sits on an odd column, and some pair of rows that
    // one canvas row would cover differ.
    bool oddEdge = false, rowPairsDiffer = false;
    for (int y = 136; y <= 217; ++y) {
        int first = 0;
        while (image.pixel(first, y) == Background)
            ++first;
        oddEdge |= first % 2 == 1;
        if (y % 2 == 0)
            rowPairsDiffer |= image.copy(0, y, image.width(), 1) != image.copy(0, y + 1, image.width(), 1);
    }
    QVERIFY(oddEdge);
    QVERIFY(rowPairsDiffer);
}

void CanvasTest::bufferCoversEveryDevicePixel_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("1") << 1.0 << QSize(401, 177);
    QTest::newRow("1.25: 501.25 x 221.25 rounded up") << 1.25 << QSize(502, 222);
    QTest::newRow("1.5") << 1.5 << QSize(602, 266);
    QTest::newRow("1.75") << 1.75 << QSize(702, 310);
    QTest::newRow("2") << 2.0 << QSize(802, 354);
    QTest::newRow("3") << 3.0 << QSize(1203, 531);
    QTest::newRow("below 1 is taken as 1") << 0.5 << QSize(401, 177);
    QTest::newRow("not a number is taken as 1") << std::numeric_limits<double>::quiet_NaN() << QSize(401, 177);
}

void CanvasTest::bufferCoversEveryDevicePixel()
{
    QFETCH(double, ratio);
    QFETCH(QSize, pixels);
    const Sheet canvas(CanvasSize, ratio);
    QCOMPARE(QSize(canvas.core.pixelWidth(), canvas.core.pixelHeight()), pixels);
}

void CanvasTest::rimIsClosedAndOneUnitThickAtEveryRatio_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("box");
    QTest::addColumn<int>("rim"); // device pixels
    for (const auto &[ratio, rim] : {std::pair{1.0, 1}, {1.25, 1}, {1.5, 2}, {1.75, 2}, {2.0, 2}, {3.0, 3}}) {
        QTest::addRow("circle at %g", ratio) << ratio << false << rim;
        QTest::addRow("square at %g", ratio) << ratio << true << rim;
    }
}

// A pixel is outline exactly when the figure ends within `rim` pixels of it
// to the left, right, top or bottom: so the rim is closed, never thinner and
// never thicker than one canvas unit in device pixels, on every side.
void CanvasTest::rimIsClosedAndOneUnitThickAtEveryRatio()
{
    QFETCH(double, ratio);
    QFETCH(bool, box);
    QFETCH(int, rim);
    Sheet canvas(CanvasSize, ratio);
    const QRect ink = box ? canvas.DrawBox(180, 68, 220, 108) : canvas.DrawCircle(200, 88, 20);
    QCOMPARE(canvas.core.rim(), rim);
    const QImage image = canvas.image();
    auto inside = [&](int x, int y) { return ink.contains(x, y) && image.pixel(x, y) != Background; };
    int outline = 0, fill = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            if (!inside(x, y))
                continue;
            bool nearEdge = false;
            for (int k = 1; k <= rim; ++k)
                nearEdge |= !inside(x - k, y) || !inside(x + k, y) || !inside(x, y - k) || !inside(x, y + k);
            const QRgb expected = nearEdge ? Outline : Fill;
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) should be %3").arg(x).arg(y).arg(nearEdge ? "rim" : "fill")));
            ++(nearEdge ? outline : fill);
        }
    QVERIFY(fill > outline);
    // Across the middle row and column the rim is exactly `rim` pixels on
    // both sides, whether the centre falls on a pixel or between two.
    const QPoint c = ink.center();
    auto firstInk = [&](QPoint from, QPoint step) {
        while (!inside(from.x(), from.y()))
            from += step;
        return from;
    };
    const QPoint starts[] = {firstInk({ink.left(), c.y()}, {1, 0}), firstInk({ink.right(), c.y()}, {-1, 0}),
                             firstInk({c.x(), ink.top()}, {0, 1}), firstInk({c.x(), ink.bottom()}, {0, -1})};
    const QPoint steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int side = 0; side < 4; ++side) {
        for (int k = 0; k < rim; ++k)
            QCOMPARE(image.pixel(starts[side] + k * steps[side]), Outline);
        QCOMPARE(image.pixel(starts[side] + rim * steps[side]), Fill);
    }
    // The figure is as wide and high as 41 canvas units, in whole device pixels.
    QVERIFY(qAbs(ink.width() - 41 * ratio) <= 1);
    QVERIFY(qAbs(ink.height() - 41 * ratio) <= 1);
}

QTEST_APPLESS_MAIN(CanvasTest)
#include "tst_canvas.moc"
