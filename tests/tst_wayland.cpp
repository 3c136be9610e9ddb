// The real program as a Wayland client of weston, a compositor that draws
// no title bars, judged by the compositor's own screenshots and by what the
// program asks of it. Weston runs as a window of a private X server, so
// that real pointer and key events typed there reach the program through
// the compositor, as a learner's would.
#include "Pixels.h"
#include "Program.h"

#include <QColorSpace>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

constexpr QColor WindowColour(192, 255, 192);
constexpr QColor StripColour(160, 224, 160);
// The canvas's place in the window at 100 %, below the 28-unit title strip.
constexpr QPoint CanvasInWindow(8, 80 + 28);

// Where the picture stands in the screenshot, pixel for pixel, or a null point.
QPoint find(const QImage &shot, const QImage &picture)
{
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y + picture.height() <= shot.height(); ++y)
        for (int x = 0; x + picture.width() <= shot.width(); ++x) {
            if (shot.pixel(x, y) != first)
                continue;
            bool same = true;
            for (int py = 0; same && py < picture.height(); ++py)
                same = std::equal(reinterpret_cast<const QRgb *>(picture.constScanLine(py)),
                                  reinterpret_cast<const QRgb *>(picture.constScanLine(py)) + picture.width(),
                                  reinterpret_cast<const QRgb *>(shot.constScanLine(y + py)) + x);
            if (same)
                return QPoint(x, y);
        }
    return {};
}

// The last size the program gave for one of its requests in its Wayland
// log, such as "xdg_toplevel@14.set_min_size(417, 326)".
QSize lastSize(const QString &log, const QString &request)
{
    QSize size;
    const QRegularExpression pattern(QRegularExpression::escape(request) + R"(\((?:-?\d+, -?\d+, )?(\d+), (\d+)\))");
    for (auto match = pattern.globalMatch(log); match.hasNext();) {
        const auto found = match.next();
        size = QSize(found.captured(1).toInt(), found.captured(2).toInt());
    }
    return size;
}

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void windowIsExactAndFixed_data();
    void windowIsExactAndFixed();
    void titleStripMovesTheWindow();
    void titleStripClosesTheWindow_data();
    void titleStripClosesTheWindow();
    void fullScreenHasNoTitleStrip();

private:
    void start(const QStringList &arguments = {});
    QImage screenshot();
    // Where the canvas is on the compositor's screen, showing picture;
    // a null point if it does not within the time.
    QPoint waitForCanvas(const QImage &picture, int timeoutMs = 20000);
    static void xdotool(const QStringList &arguments);
    // Puts the pointer on a point of the compositor's screen.
    static void point(const QPoint &at);

    QTemporaryDir runtime;
    QProcess weston;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QImage shot;
};

void WaylandTest::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run under tests/with-x-server.sh");
    QVERIFY(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("XDG_CONFIG_HOME", runtime.filePath("config"));
    weston.setProcessEnvironment(environment);
    weston.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Software rendering, so that the screenshots are the clients' own
    // pixels; --debug lets weston-screenshooter take them.
    weston.start("weston", {"--backend=x11-backend.so", "--use-pixman", "--width=1024", "--height=768",
                            "--socket=morvane-test", "--idle-time=0", "--debug", "--no-config",
                            "--log=" + runtime.filePath("weston.log")});
    QVERIFY2(weston.waitForStarted(), "weston is not installed");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.filePath("morvane-test")), 10000);
    // Weston's output is its X window, at the X screen's top left corner:
    // X's coordinates are the compositor's.
    environment.remove("DISPLAY");
    environment.insert("WAYLAND_DISPLAY", "morvane-test");
    environment.insert("QT_QPA_PLATFORM", "wayland");
    environment.insert("WAYLAND_DEBUG", "client");
}

void WaylandTest::cleanupTestCase()
{
    weston.terminate();
    weston.waitForFinished();
}

void WaylandTest::cleanup()
{
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
    if (QTest::currentTestFailed())
        shot.save(QStringLiteral("wayland-%1-%2.png").arg(QTest::currentTestFunction(), QTest::currentDataTag()));
}

void WaylandTest::start(const QStringList &arguments)
{
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(programPath(), arguments);
    QVERIFY(program.waitForStarted());
}

QImage WaylandTest::screenshot()
{
    QDir folder(runtime.filePath("shots"));
    folder.removeRecursively();
    folder.mkpath(".");
    QProcess shooter;
    shooter.setProcessEnvironment(environment);
    shooter.setWorkingDirectory(folder.path());
    shooter.start("weston-screenshooter", {});
    shooter.waitForFinished(10000);
    const QStringList shots = folder.entryList({"*.png"});
    if (shots.isEmpty())
        return {};
    QImage image(folder.filePath(shots.first()));
    image.setColorSpace(QColorSpace());
    return image.convertToFormat(QImage::Format_RGB32);
}

QPoint WaylandTest::waitForCanvas(const QImage &picture, int timeoutMs)
{
    QPoint at;
    const QDeadlineTimer deadline(timeoutMs);
    while (at.isNull() && !deadline.hasExpired()) {
        QThread::msleep(200);
        shot = screenshot();
        at = find(shot, picture);
    }
    return at;
}

void WaylandTest::xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    QVERIFY2(tool.waitForFinished(10000) && tool.exitCode() == 0, qPrintable(arguments.join(' ')));
}

void WaylandTest::point(const QPoint &at)
{
    // Weston's X backend takes the pointer's position from where it enters
    // the output's window and follows its moves from there: leave and enter.
    xdotool({"mousemove", "1500", "1100"});
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
}

void WaylandTest::windowIsExactAndFixed_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<double>("zoom");
    QTest::newRow("100 %") << QStringList{} << 1.0;
    QTest::newRow("150 %") << QStringList{"--zoom", "150"} << 1.5;
    QTest::newRow("200 %") << QStringList{"--zoom", "200"} << 2.0;
}

// The canvas exact, under the program's own title strip, and the window
// fixed at its size: the minimum and maximum the compositor is given are
// the window's whole extent, title bar and all.
void WaylandTest::windowIsExactAndFixed()
{
    QFETCH(QStringList, arguments);
    QFETCH(double, zoom);
    start(arguments);
    // The canvas's pixels that the window shows whole: the widget is whole
    // pixels, the canvas's extent at 150 % is not.
    const QImage picture = canvasAfter({}, zoom).copy(0, 0, int(401 * zoom), int(177 * zoom));
    const QPoint at = waitForCanvas(picture);
    QVERIFY2(!at.isNull(), "the canvas never showed exactly (see wayland-*.png)");
    QCOMPARE(shot.pixelColor(at - QPoint(2, 2)), WindowColour);
    // The strip, with nothing of Qt's own decorations above it.
    const QPoint strip = at - CanvasInWindow * zoom + QPoint(qRound(40 * zoom), qRound(4 * zoom));
    QCOMPARE(shot.pixelColor(strip), StripColour);
    QVERIFY(shot.pixelColor(strip - QPoint(0, qRound(5 * zoom))) != StripColour);

    const QSize window(qRound(417 * zoom), qRound(28 * zoom) + qRound(298 * zoom));
    program.kill();
    program.waitForFinished();
    const QString log = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(lastSize(log, "set_min_size"), window);
    QCOMPARE(lastSize(log, "set_max_size"), window);
    const QSize geometry = lastSize(log, "set_window_geometry");
    QVERIFY(geometry.isEmpty() || geometry == window);
}

// Dragging the title strip moves the window, by the compositor's own move;
// the keys typed after it reach the canvas.
void WaylandTest::titleStripMovesTheWindow()
{
    start();
    const QPoint at = waitForCanvas(canvasAfter({}));
    QVERIFY(!at.isNull());
    const QPoint grab = at - CanvasInWindow + QPoint(60, 14);
    const QPoint by(120, 90);
    point(grab);
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= 4; ++step) {
        const QPoint to = grab + by * step / 4;
        xdotool({"mousemove", QString::number(to.x()), QString::number(to.y())});
        QThread::msleep(50);
    }
    xdotool({"mouseup", "1"});
    xdotool({"key", "6", "6", "8"});
    const QPoint moved = waitForCanvas(canvasAfter(QStringLiteral("668")));
    QVERIFY2(!moved.isNull(), "the keys did not reach the canvas (see wayland-*.png)");
    QCOMPARE(moved - at, by);
}

// The cross closes the window, and the program ends as it does when the
// desktop closes it: every time, as Qt's own teardown under Wayland did not.
void WaylandTest::titleStripClosesTheWindow_data()
{
    QTest::addColumn<int>("time");
    for (int time = 1; time <= 6; ++time)
        QTest::addRow("%d", time) << time;
}

void WaylandTest::titleStripClosesTheWindow()
{
    start();
    const QPoint at = waitForCanvas(canvasAfter({}));
    QVERIFY(!at.isNull());
    const QPoint cross = at - CanvasInWindow + QPoint(417 - 2 - 12, 14);
    point(cross);
    xdotool({"click", "1"});
    QVERIFY2(program.waitForFinished(10000), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// In full screen the panel alone fills the compositor's screen, centred on
// the window's colour.
void WaylandTest::fullScreenHasNoTitleStrip()
{
    start();
    const QPoint at = waitForCanvas(canvasAfter({}));
    QVERIFY(!at.isNull());
    point(at + QPoint(200, 80));
    xdotool({"key", "F11"});
    const QDeadlineTimer deadline(10000);
    do {
        QThread::msleep(200);
        shot = screenshot();
    } while (shot.pixelColor(shot.width() / 2, 2) != WindowColour && !deadline.hasExpired());
    for (int x = 0; x < shot.width(); x += 16)
        QCOMPARE(shot.pixelColor(x, 2), WindowColour);
}

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"

