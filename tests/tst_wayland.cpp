// The real program as a Wayland client, on weston (headless, software
// rendering), judged by the compositor's own screenshots: the window opens
// with the canvas exact at 100 % and zoomed.
#include "Pixels.h"
#include "Program.h"

#include <QColorSpace>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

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

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void canvasIsExact_data();
    void canvasIsExact();

private:
    QImage screenshot();

    QTemporaryDir runtime;
    QProcess weston;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

void WaylandTest::initTestCase()
{
    QVERIFY(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("XDG_CONFIG_HOME", runtime.filePath("config"));
    environment.remove("DISPLAY");
    weston.setProcessEnvironment(environment);
    weston.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // --debug lets weston-screenshooter take the picture.
    weston.start("weston", {"--backend=headless-backend.so", "--use-pixman", "--width=1024", "--height=768",
                            "--socket=morvane-test", "--idle-time=0", "--debug", "--no-config",
                            "--log=" + runtime.filePath("weston.log")});
    QVERIFY2(weston.waitForStarted(), "weston is not installed");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.filePath("morvane-test")), 10000);
    environment.insert("WAYLAND_DISPLAY", "morvane-test");
    environment.insert("QT_QPA_PLATFORM", "wayland");
}

void WaylandTest::cleanupTestCase()
{
    weston.terminate();
    weston.waitForFinished();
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

void WaylandTest::canvasIsExact_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<double>("zoom");
    QTest::newRow("100 %") << QStringList{} << 1.0;
    QTest::newRow("150 %") << QStringList{"--zoom", "150"} << 1.5;
    QTest::newRow("200 %") << QStringList{"--zoom", "200"} << 2.0;
}

void WaylandTest::canvasIsExact()
{
    QFETCH(QStringList, arguments);
    QFETCH(double, zoom);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(programPath(), arguments);
    QVERIFY(program.waitForStarted());
    // The canvas's pixels that the window shows whole: the widget is whole
    // pixels, the canvas's extent at 150 % is not.
    const QImage picture = canvasAfter({}, zoom).copy(0, 0, int(401 * zoom), int(177 * zoom));
    QPoint at;
    QImage shot;
    const QDeadlineTimer deadline(20000);
    while (at.isNull() && !deadline.hasExpired()) {
        QThread::msleep(200);
        shot = screenshot();
        at = find(shot, picture);
    }
    program.kill();
    program.waitForFinished();
    if (at.isNull())
        shot.save(QStringLiteral("wayland-%1.png").arg(QTest::currentDataTag()));
    QVERIFY2(!at.isNull(), "the canvas never showed exactly (see wayland-*.png)");
    // The window's own colour around it: the canvas sits in its window.
    QCOMPARE(shot.pixelColor(at - QPoint(2, 2)), QColor(192, 255, 192));
}

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"
