// The picture taken out of the program: the PNG in the core's own pixels at
// any scale, the SVG drawing of the trail, and how writing either fails.
#include "Pixels.h"
#include "canvas/Export.h"
#include "desktop/PictureFile.h"

#include <QDir>
#include <QImageReader>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <csignal>

#include <sys/resource.h>

namespace {

// The window's canvas after these keys, as the program keeps it.
RetainedImage playedCanvas(const QString &keys, double ratio = 1) { return lessonAfter(keys, ratio).canvas(); }

// One element of the drawing other than the svg, the group and the background: its tag name, and
// each of its attributes read as a number (any attribute that isn't a number reads as 0).
struct SvgShape {
    QString kind;
    // Reading a name that was never set through operator[] gives 0, so a circle asked for "x"
    // reads 0 rather than failing.
    QMap<QString, double> at;
};

// What the tests compare: the viewBox from the svg element, the background from a rect directly
// inside it, and the fill and stroke from a g element (a later g overwrites an earlier one).
struct Svg {
    QString viewBox, background, fill, stroke, strokeWidth;
    QList<SvgShape> shapes;
};

// Reads the drawing as any SVG reader would: the background rectangle, then
// the shapes of the group and what they inherit from it.
Svg parse(const QByteArray &text)
{
    Svg svg;
    QXmlStreamReader xml(text);
    // This stack tells a rect directly inside the svg, which is the background, from a rect inside
    // the group, which is a shape.
    QStringList open; // the elements the reader is inside
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            open.removeLast();
        // Text, comments and the document's start and end carry nothing the tests read.
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString name = xml.name().toString();
        if (name == "svg") {
            svg.viewBox = a.value("viewBox").toString();
        } else if (name == "g") {
            svg.fill = a.value("fill").toString();
            svg.stroke = a.value("stroke").toString();
            svg.strokeWidth = a.value("stroke-width").toString();
        } else if (open == QStringList{"svg"} && name == "rect") {
            svg.background = a.value("fill").toString();
        } else {
            SvgShape shape{name, {}};
            for (const QXmlStreamAttribute &attribute : a)
                shape.at[attribute.name().toString()] = attribute.value().toDouble();
            svg.shapes << shape;
        }
        // The name is pushed only after the checks above, so an element is never counted as inside
        // itself.
        open << name;
    }
    // A parse error only warns, and the shapes read up to that point are returned, so the test's
    // comparisons fail rather than the parser stopping.
    if (xml.hasError())
        qWarning("%s", qPrintable(xml.errorString()));
    return svg;
}

// The pixels of the drawing at a scale that any shape covers, judged at
// each pixel's centre: inside a stroke's outer edge.
QImage coverage(const Svg &svg, QSize size, double s)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Background);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // The pixel's centre in canvas units: at scale 2, pixel 0 samples 0.25 and pixel 1
            // samples 0.75.
            const double px = (x + 0.5) / s, py = (y + 0.5) / s;
            for (const SvgShape &shape : svg.shapes) {
                // A circle covers out to r + 0.5: with r 20 centred at 200.5, pixel 220 (centre
                // 220.5, distance 20) is inside and pixel 221 (distance 21) is not. A square
                // covers [x - 0.5, x + width + 0.5): with x 185.5 and width 40, pixels 185 to 225
                // are inside.
                const double half = 0.5; // of the one-unit stroke
                bool inside;
                if (shape.kind == "circle")
                    inside = std::hypot(px - shape.at["cx"], py - shape.at["cy"]) <= shape.at["r"] + half;
                else
                    inside = px >= shape.at["x"] - half && px < shape.at["x"] + shape.at["width"] + half
                        && py >= shape.at["y"] - half && py < shape.at["y"] + shape.at["height"] + half;
                if (inside) {
                    image.setPixel(x, y, Fill);
                    // Each shape sets the same colour, so the first shape that covers a pixel
                    // settles it.
                    break;
                }
            }
        }
    return image;
}

// Takes its own copy and turns every pixel that isn't the background into Fill, so outline and
// inside count as one, as coverage draws them.
QImage inkOf(QImage image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != Background)
                image.setPixel(x, y, Fill);
    return image;
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void pngIsTheCanvasDrawnAfreshAtTheScale_data();
    void pngIsTheCanvasDrawnAfreshAtTheScale();
    void svgHoldsTheTrailInItsOrder_data();
    void svgHoldsTheTrailInItsOrder();
    void svgCoversWhatTheCanvasCovers_data();
    void svgCoversWhatTheCanvasCovers();
    void pictureScaleFollowsTheScreen_data();
    void pictureScaleFollowsTheScreen();
    void aFailedWriteLeavesNothing_data();
    void aFailedWriteLeavesNothing();
    void aFailedWriteKeepsTheFileThatWasThere();
    void clipboardGetsBothPictures();
};

// The expected size is the 401 x 177 canvas times the scale, rounded up where that isn't whole: at
// 1.25, 501.25 x 221.25 becomes 502 x 222.
void ExportTest::pngIsTheCanvasDrawnAfreshAtTheScale_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<double>("shownAt"); // the ratio the canvas is on screen at
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    QTest::newRow("start, scale 1") << "" << 1.0 << 1.0 << QSize(401, 177);
    QTest::newRow("a trail, scale 2") << "666333999" << 1.0 << 2.0 << QSize(802, 354);
    // The scale differs from the ratio the canvas was shown at, so a copy of the on-screen pixels
    // would not match the expected picture.
    QTest::newRow("squares, from 150 % to 3") << "0777111" << 1.5 << 3.0 << QSize(1203, 531);
    QTest::newRow("from 2 down to 1.25") << "4444448888" << 2.0 << 1.25 << QSize(502, 222);
    QTest::newRow("a long lesson with its history, from 4 to 4")
        << randomKeys(3, 3000, u"12346789" "12346789" "50") << 4.0 << 4.0 << QSize(1604, 708);
}

void ExportTest::pngIsTheCanvasDrawnAfreshAtTheScale()
{
    QFETCH(QString, keys);
    QFETCH(double, shownAt);
    QFETCH(double, scale);
    QFETCH(QSize, size);
    QTemporaryDir folder;
    const QString file = folder.filePath("picture.png");
    const Lesson lesson = lessonAfter(keys, shownAt);
    const std::size_t history = lesson.historyBytes();
    // An empty message means the write succeeded.
    QCOMPARE(WritePicture(lesson, file, scale), QString());
    // Drawn from the trail: the picture takes none of the lesson's history,
    // and leaves it whole.
    QCOMPARE(PictureAtScale(lesson.canvas(), scale).journalBytes(), std::size_t(0));
    QCOMPARE(lesson.historyBytes(), history);
    QImageReader reader(file);
    QCOMPARE(reader.format(), QByteArray("png"));
    // QImage equality also compares formats, so the decoded PNG is brought to the format of the
    // expected canvas first.
    const QImage written = reader.read().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(written.size(), size);
    const QImage expected = canvasAfter(keys, scale);
    QVERIFY2(written == expected, qPrintable(firstDifference(written, expected)));
    // Only the picture is left in the folder, with no file written on the way to it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"picture.png"});
}

void ExportTest::svgHoldsTheTrailInItsOrder_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shapes");
    QTest::addColumn<QList<QPointF>>("centres"); // of the shapes, in order, in canvas units
    QTest::newRow("start") << "" << "circle" << QList<QPointF>{{200.5, 88.5}};
    QTest::newRow("two steps right") << "66" << "circle"
                                     << QList<QPointF>{{200.5, 88.5}, {205.5, 88.5}, {210.5, 88.5}};
    // Clearing drops the earlier places and keeps one shape where the figure stands.
    QTest::newRow("a clear keeps only the figure") << "665" << "circle" << QList<QPointF>{{210.5, 88.5}};
    QTest::newRow("square, then back over its start") << "064" << "rect"
                                                      << QList<QPointF>{{205.5, 88.5}, {200.5, 88.5}};
    // Each press moves up by 5 from 88.5, so the centres run from 88.5 to 18.5: the start and 14
    // moves make 15 shapes, and the last 6 of the 20 presses add none.
    QTest::newRow("refused moves add nothing") << QString(20, '8') << "circle"
                                               << [] {
                                                      QList<QPointF> centres;
                                                      for (int y = 88; y >= 18; y -= 5)
                                                          centres << QPointF(200.5, y + 0.5);
                                                      return centres;
                                                  }();
}

void ExportTest::svgHoldsTheTrailInItsOrder()
{
    QFETCH(QString, keys);
    QFETCH(QString, shapes);
    QFETCH(QList<QPointF>, centres);
    const std::string text = SvgOf(playedCanvas(keys));
    const Svg svg = parse(QByteArray::fromStdString(text));
    // The viewBox is the canvas in its own units, whatever the ratio it is shown at.
    QCOMPARE(svg.viewBox, QStringLiteral("0 0 401 177"));
    QCOMPARE(svg.background, QStringLiteral("#ffff80"));
    QCOMPARE(svg.fill, QStringLiteral("#ff0000"));
    QCOMPARE(svg.stroke, QStringLiteral("#000000"));
    QCOMPARE(svg.strokeWidth, QStringLiteral("1"));
    // The count is checked first, so that indexing the shapes below stays in range.
    QCOMPARE(svg.shapes.size(), centres.size());
    for (int i = 0; i < centres.size(); ++i) {
        const SvgShape &shape = svg.shapes[i];
        QCOMPARE(shape.kind, shapes);
        if (shape.kind == "circle") {
            QCOMPARE(QPointF(shape.at["cx"], shape.at["cy"]), centres[i]);
            QCOMPARE(shape.at["r"], 20.0);
        } else {
            // A square is compared by its centre: x 185.5 and width 40 give 205.5.
            QCOMPARE(QPointF(shape.at["x"] + shape.at["width"] / 2, shape.at["y"] + shape.at["height"] / 2),
                     centres[i]);
            // A square's side is 40, the same as the circle's diameter.
            QCOMPARE(shape.at["width"], 40.0);
            QCOMPARE(shape.at["height"], 40.0);
        }
    }
}

void ExportTest::svgCoversWhatTheCanvasCovers_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<double>("scale");
    QTest::newRow("circles at 1") << "6663332221" << 1.0;
    QTest::newRow("circles at 3") << "666333" << 3.0;
    QTest::newRow("squares at 1") << "0999777" << 1.0;
    QTest::newRow("squares at 2.5") << "0444111" << 2.5;
    // Shapes that reach the canvas edge are cut there: coverage sets only pixels inside its image,
    // as the canvas does.
    QTest::newRow("at the edge, clipped") << QString(30, '6') + QString(20, '2') << 1.0;
}

// Drawn by an SVG renderer at any scale, the drawing covers the pixels that
// the canvas's own picture covers at that scale.
void ExportTest::svgCoversWhatTheCanvasCovers()
{
    QFETCH(QString, keys);
    QFETCH(double, scale);
    const RetainedImage canvas = playedCanvas(keys);
    const QImage drawn = coverage(parse(QByteArray::fromStdString(SvgOf(canvas))),
                                  QSize(canvas.pixelWidth(), canvas.pixelHeight()) * scale, scale);
    // The canvas has an outline and an inside of different colours, while coverage draws all it
    // covers in one colour.
    const QImage expected = inkOf(canvasAfter(keys, scale));
    QVERIFY2(drawn == expected, qPrintable(firstDifference(drawn, expected)));
}

// The rows expect at least 2, the screen's own ratio above that, and no more than 8.
void ExportTest::pictureScaleFollowsTheScreen_data()
{
    QTest::addColumn<double>("screen");
    QTest::addColumn<double>("scale");
    QTest::newRow("100 %: twice") << 1.0 << 2.0;
    QTest::newRow("150 %: twice") << 1.5 << 2.0;
    QTest::newRow("300 %: the screen's") << 3.0 << 3.0;
    QTest::newRow("at most 8") << 12.0 << 8.0;
}

void ExportTest::pictureScaleFollowsTheScreen()
{
    QFETCH(double, screen);
    QFETCH(double, scale);
    QCOMPARE(PictureScaleFor(screen), scale);
}

void ExportTest::aFailedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("name"); // in a fresh folder
    QTest::addColumn<QString>("said");
    QTest::newRow("no such folder") << "missing/picture.png" << "No such file or directory";
    // The name is the folder itself; an empty expected message matches any message, so only a
    // failure is required.
    QTest::newRow("a folder's name") << "." << "";
    QTest::newRow("an unknown extension") << "picture.jpg" << "must end in .png, .svg or .gif";
    QTest::newRow("no extension") << "picture" << "must end in .png, .svg or .gif";
}

void ExportTest::aFailedWriteLeavesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, said);
    QTemporaryDir folder;
    const QString error = WritePicture(lessonAfter("666"), folder.filePath(name), 2);
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(said), qPrintable(error));
    // AllEntries lists folders too, so a write that fails must not leave a folder such as
    // "missing" behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// A write that fails part way leaves the old file as it was: it is replaced
// only once the new one is whole.
void ExportTest::aFailedWriteKeepsTheFileThatWasThere()
{
    QTemporaryDir folder;
    const QString file = folder.filePath("picture.png");
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the old picture");
    old.close();
    // No file of this process may grow past 200 bytes: the PNG cannot be
    // written whole, whoever runs the test.
    rlimit was{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &was), 0);
    // The previous handler is kept to be put back after the write.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    // Starting from the current limits keeps the hard limit, so only the soft limit is lowered and
    // it can be raised again below.
    rlimit small = was;
    small.rlim_cur = 200;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = WritePicture(lessonAfter("666333999"), file, 4);
    // Both limits are restored before any check, because a failing QVERIFY returns at once and
    // would leave later tests unable to write files.
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, handler);
    QVERIFY(!error.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old picture"));
    // No temporary file from the failed write is left beside the old one.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"picture.png"});
}

void ExportTest::clipboardGetsBothPictures()
{
    const RetainedImage canvas = playedCanvas("0666");
    // The test owns the returned data, and the unique_ptr deletes it at the end.
    std::unique_ptr<QMimeData> data(PictureForClipboard(canvas, 2));
    // The bitmap is the PNG picture at the given scale, here 2.
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32), canvasAfter("0666", 2));
    // The SVG is the same bytes SvgOf writes for a file.
    QCOMPARE(data->data("image/svg+xml"), QByteArray::fromStdString(SvgOf(canvas)));
}

QTEST_MAIN(ExportTest)
#include "tst_export.moc"
