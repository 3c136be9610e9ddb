// The trail's shape as a learner who cannot see it is told it: what it
// covers is what the canvas shows at a ratio of 1, unit for pixel, and the
// description says where its copies reach and how much of the canvas they
// cover, in English and Japanese.
#include "Pixels.h"
#include "sweep/Shape.h"

#include <QTest>

// The _data slots give key sequences, and each test slot replays them as lessons to compare with
// the canvas.
class ShapeTest : public QObject {
    Q_OBJECT
private slots:
    void coversWhatTheCanvasShows_data();
    void coversWhatTheCanvasShows();
    void describesWhereTheTrailReaches_data();
    void describesWhereTheTrailReaches();
};

void ShapeTest::coversWhatTheCanvasShows_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("the start picture") << "";
    // The rows reach the edges. Fifty 7s hold the figure in a corner, and a square pushed 60 times
    // by 3 and then 30 times by 9 reaches the far edges, so those columns are checked too.
    QTest::newRow("a disc moved right") << QString(12, '6');
    QTest::newRow("a square moved diagonally") << "0" + QString(9, '3');
    QTest::newRow("held against the corner") << QString(50, '7');
    QTest::newRow("a square at the far edges") << "0" + QString(60, '3') + QString(30, '9');
    QTest::newRow("a random lesson") << randomKeys(3, 600, u"12346789");
    QTest::newRow("squares, with clears") << randomKeys(8, 600, u"123467890");
}

// Every unit the shape covers is a pixel the canvas paints at a ratio of 1,
// and the top and bottom of each column are the canvas's own.
void ShapeTest::coversWhatTheCanvasShows()
{
    QFETCH(QString, keys);
    // At ratio 1, one shape unit is one canvas pixel, so shape and canvas compare index for index.
    const Lesson lesson = lessonAfter(keys, 1);
    const RetainedImage &canvas = lesson.canvas();
    const TrailShape shape(canvas.trail(), canvas);
    QCOMPARE(shape.width(), canvas.pixelWidth());
    QCOMPARE(shape.height(), canvas.pixelHeight());
    std::size_t painted = 0;
    // If no column is painted, these stay at the width and -1, and firstColumn and lastColumn must
    // return those same values.
    int first = canvas.pixelWidth(), last = -1;
    for (int x = 0; x < canvas.pixelWidth(); ++x) {
        // An unpainted column keeps top at the height and bottom at -1, and the shape's column
        // must hold the same empty pair.
        int top = canvas.pixelHeight(), bottom = -1;
        for (int y = 0; y < canvas.pixelHeight(); ++y)
            if (canvas.pixel(x, y) != Background) {
                ++painted;
                top = std::min(top, y);
                // y only increases, so bottom ends as the lowest painted row.
                bottom = y;
            }
        QVERIFY2(shape.column(x).top == top && shape.column(x).bottom == bottom,
                 qPrintable(QStringLiteral("column %1: %2 to %3, the canvas %4 to %5")
                                .arg(x).arg(shape.column(x).top).arg(shape.column(x).bottom).arg(top).arg(bottom)));
        if (bottom >= 0) {
            first = std::min(first, x);
            last = x;
        }
    }
    // covered counts painted pixels, so a gap inside a column does not count.
    QCOMPARE(shape.covered(), painted);
    QCOMPARE(shape.firstColumn(), first);
    QCOMPARE(shape.lastColumn(), last);
}

void ShapeTest::describesWhereTheTrailReaches_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");
    // With only one copy, no from-to reach is given.
    QTest::newRow("one copy") << "" << "Circle, at the centre. 1 copy in the trail, covering 2 percent of the canvas."
                              << "円、中央。跡に図形1個、キャンバスの2パーセント。";
    QTest::newRow("across only") << "666"
                                 << "Circle, 3 right. 4 copies in the trail, from the centre to 3 right, covering 3 percent of the canvas."
                                 << "円、右に3。跡に図形4個、中央から右に3まで、キャンバスの3パーセント。";
    // Sixteen presses of 8 move 14 up; the last two are refused at the top edge. That gives 1 + 14
    // = 15 copies.
    QTest::newRow("up and down only") << QString(16, '8')
                                      << "Circle, 14 up. 15 copies in the trail, from 14 up to the centre, covering 6 percent of the canvas."
                                      << "円、上に14。跡に図形15個、上に14から中央まで、キャンバスの6パーセント。";
    // Four lefts reach 4 left. Seven 9s reach 3 right and 7 up, and the 2 brings the figure back
    // to 6 up. That makes 1 + 4 + 7 + 1 = 13 copies, with a reach given for each axis.
    QTest::newRow("both ways, from the top down")
        << "44449999999" "2"
        << "Circle, 3 right, 6 up. 13 copies in the trail, from 4 left to 3 right, 7 up to the centre, covering 5 percent of the canvas."
        << "円、右に3、上に6。跡に図形13個、左に4から右に3まで、上に7から中央まで、キャンバスの5パーセント。";
    // Going back and forth over two places gives 2 copies, not 8, because copies are counted by
    // place.
    QTest::newRow("back over its own places") << "6464646"
                                              << "Circle, 1 right. 2 copies in the trail, from the centre to 1 right, covering 2 percent of the canvas."
                                              << "円、右に1。跡に図形2個、中央から右に1まで、キャンバスの2パーセント。";
    // After the clear (5), the trail is only the figure where it stands: 1 copy at 4 right, with
    // no reach.
    QTest::newRow("after a clear") << "66665"
                                   << "Circle, 4 right. 1 copy in the trail, covering 2 percent of the canvas."
                                   << "円、右に4。跡に図形1個、キャンバスの2パーセント。";
}

void ShapeTest::describesWhereTheTrailReaches()
{
    QFETCH(QString, keys);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    // The same wording is expected at every ratio, so places and percentages do not depend on the
    // pixel scale.
    for (const double ratio : {1.0, 1.25, 2.0}) {
        const Lesson lesson = lessonAfter(keys, ratio);
        QCOMPARE(QString::fromStdString(lesson.description(Language::English)), english);
        QCOMPARE(QString::fromStdString(lesson.description(Language::Japanese)), japanese);
    }
}

QTEST_APPLESS_MAIN(ShapeTest)
#include "tst_shape.moc"
