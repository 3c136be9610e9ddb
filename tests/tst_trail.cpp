// The trail the canvas keeps, and the picture drawn again from it at another
// device pixel ratio.
#include "Pixels.h"

#include <QTest>

namespace {

// Every place the figure can reach on the window's canvas: x from 20 to 385
// and y from 18 to 158 in steps of 5.
constexpr std::size_t ReachablePlaces = 74 * 29;

// storm's alphabet includes 5 and 0, so its runs clear and switch. moves's alphabet holds the
// eight directions only, so its trail is never cleared and the figure stays a circle.
QString storm(quint32 seed, int length) { return randomKeys(seed, length, u"0123456789"); }
QString moves(quint32 seed, int length) { return randomKeys(seed, length, u"12346789"); }

} // namespace

class TrailTest : public QObject {
    Q_OBJECT

private slots:
    void redrawnAtANewRatioAsIfDrawnThereFromTheStart_data();
    void redrawnAtANewRatioAsIfDrawnThereFromTheStart();
    void redrawingAtTheSameRatioChangesNothing();
    void holdsEachDistinctFigureOnceInTheOrderOfItsLatestDrawing();
    void clearingEmptiesIt();
    void isBoundedByThePlacesAFigureCanReach();
    void ignoresFiguresThatCannotBeDrawn();
};

void TrailTest::redrawnAtANewRatioAsIfDrawnThereFromTheStart_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("the start circle") << "";
    QTest::newRow("a trail to the right") << "666666";
    QTest::newRow("back over its own trail") << "6666644444666";
    // Each run is far longer than the steps to its edge (37 right, 14 up, 73 left, 28 down), so
    // many presses are refused.
    QTest::newRow("held against every edge") << QString(60, '6') + QString(30, '8') + QString(90, '4') + QString(40, '2');
    // After 14 nines the top refuses every further 9, and it refuses the 7 as well; only the final
    // 3 moves.
    QTest::newRow("refused diagonals at a corner") << QString(40, '9') + "9999" + "7" + "3";
    QTest::newRow("cleared, then on") << "6663" "5" "9988";
    QTest::newRow("squares") << "0" "6662228";
    QTest::newRow("toggled back and forth") << "0660" "44" "0" "1";
    QTest::newRow("a long random run") << moves(7, 3000);
    QTest::newRow("a random storm with clears and toggles") << storm(11, 3000);
}

void TrailTest::redrawnAtANewRatioAsIfDrawnThereFromTheStart()
{
    QFETCH(QString, keys);
    const double ratios[] = {1, 1.25, 1.5, 2, 3};
    for (const double from : ratios) {
        // The canvas is held as its own object, so it outlives the temporary lesson it came from.
        RetainedImage canvas = lessonAfter(keys, from).canvas();
        // The same canvas is set to each other ratio in turn, so from the second pass on it is
        // redrawn from the last ratio set, not from `from`. Each redraw must still match the
        // direct drawing.
        for (const double to : ratios) {
            if (to == from)
                continue;
            canvas.setRatio(to);
            QCOMPARE(canvas.ratio(), to);
            const QImage redrawn = imageOf(canvas);
            const QImage direct = canvasAfter(keys, to);
            QVERIFY2(redrawn == direct, qPrintable(QStringLiteral("drawn at %1, redrawn at %2: %3")
                                                        .arg(from).arg(to).arg(firstDifference(redrawn, direct))));
            // The whole picture changed.
            QCOMPARE(toQRect(canvas.takeChanged()), QRect(0, 0, redrawn.width(), redrawn.height()));
        }
    }
}

void TrailTest::redrawingAtTheSameRatioChangesNothing()
{
    RetainedImage canvas = lessonAfter("", 1.5).canvas();
    // This drains the changes of the start drawing, so only what setRatio does is seen.
    canvas.takeChanged();
    canvas.setRatio(1.5);
    QVERIFY(canvas.takeChanged().empty());
}

void TrailTest::holdsEachDistinctFigureOnceInTheOrderOfItsLatestDrawing()
{
    RetainedImage canvas = windowCanvas();
    canvas.DrawCircle(100, 88, 20); // A
    canvas.DrawCircle(110, 88, 20); // B, over the right of A
    canvas.DrawBox(90, 78, 130, 98); // C
    canvas.DrawCircle(100, 88, 20); // A again, now on top
    // Drawing the same figure as the newest one adds nothing, so the count stays 3.
    canvas.DrawCircle(100, 88, 20);
    QCOMPARE(canvas.trail().Size(), std::size_t(3));
    QList<Figure> order;
    canvas.trail().ForEachInOrder([&](const Figure &figure) { order << figure; });
    // A circle carries 0 in its last field. The order runs from oldest to newest, and A comes last
    // because it was drawn last.
    const QList<Figure> expected{{Figure::Circle, 110, 88, 20, 0}, {Figure::Box, 90, 78, 130, 98},
                                 {Figure::Circle, 100, 88, 20, 0}};
    QVERIFY(order == expected);

    // Redrawn from the trail, A still lies on top of B and C.
    const QImage before = imageOf(canvas);
    // The round trip through ratio 2 redraws twice, from the trail alone.
    canvas.setRatio(2);
    canvas.setRatio(1);
    QCOMPARE(imageOf(canvas), before);
    QCOMPARE(before.pixel(100, 88), Fill);
    QCOMPARE(before.pixel(120, 88), Outline); // A's rim across B's middle
}

void TrailTest::clearingEmptiesIt()
{
    Lesson lesson = lessonAfter("6635");
    RetainedImage &canvas = lesson.canvas();
    QCOMPARE(canvas.trail().Size(), std::size_t(1)); // the figure redrawn after the clear
    lesson.Press(u'0');
    // A switch also empties the trail and then draws the square, leaving one figure.
    QCOMPARE(canvas.trail().Size(), std::size_t(1));
    // ClearCanvas leaves nothing, so the redraw at ratio 2 shows no ink.
    canvas.ClearCanvas();
    QCOMPARE(canvas.trail().Size(), std::size_t(0));
    canvas.setRatio(2);
    QVERIFY(inkBounds(imageOf(canvas)).isEmpty());
}

void TrailTest::isBoundedByThePlacesAFigureCanReach()
{
    Lesson lesson = lessonAfter("");
    const QString keys = moves(3, 200'000);
    std::size_t largest = 0;
    for (const QChar key : keys) {
        lesson.Press(key.unicode());
        largest = std::max(largest, lesson.canvas().trail().Size());
    }
    // The bound is 74 x 29 = 2146 places; passing half of it shows that the run reached enough of
    // them for the bound to matter.
    QVERIFY2(largest <= ReachablePlaces, qPrintable(QString::number(largest)));
    QVERIFY2(largest > ReachablePlaces / 2, "the run hardly covered the canvas");
}

void TrailTest::ignoresFiguresThatCannotBeDrawn()
{
    RetainedImage canvas = windowCanvas();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each is repeated a hundred times, so any figure kept by mistake would show as growth.
    for (int i = 0; i < 100; ++i) {
        canvas.DrawCircle(nan, 88, 20);
        canvas.DrawBox(0, 0, inf, 10);
    }
    QCOMPARE(canvas.trail().Size(), std::size_t(0));
    // Minus zero is zero: the same figure.
    canvas.DrawCircle(0.0f, 10, 20);
    canvas.DrawCircle(-0.0f, 10, 20);
    QCOMPARE(canvas.trail().Size(), std::size_t(1));
}

QTEST_APPLESS_MAIN(TrailTest)
#include "tst_trail.moc"
