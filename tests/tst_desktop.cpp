// The real program on a real X server: started as a user starts it, driven
// by key events that go through the server, and judged by screenshots.
// Runs under with-x-server.sh; MORVANE is the program to test.
#include "Pixels.h"
#include "Program.h"

#include <QColorSpace>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTest>

namespace {

constexpr QPoint CanvasOrigin{8, 80};
constexpr QSize CanvasSize{401, 177};

QByteArray run(const QString &program, const QStringList &arguments, int timeoutMs = 20000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        qWarning("%s %s timed out", qPrintable(program), qPrintable(arguments.join(' ')));
    }
    return process.readAllStandardOutput();
}

// What the canvas should show after these characters, from a fresh start.
QImage expectedCanvas(const QString &typed) { return canvasAfter(typed); }

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keysDriveTheCanvas_data();
    void keysDriveTheCanvas();
    void heldKeyStopsAtTheEdgeAndStaysResponsive();
    void coveringAndMovingKeepTheDrawing();
    void closingEndsTheProgramCleanly();
    void shortcutsDoNothing();
    void instructionReadsUnderADarkTheme();
    void sharpAtFractionalScale_data();
    void sharpAtFractionalScale();

private:
    void start(const QProcessEnvironment &environment);
    void type(const QStringList &keysyms);
    QImage shot() const;
    // The device pixels wholly inside the canvas, on screen.
    QRect canvasOnScreen() const
    {
        return QRect(CanvasOrigin * ratio, QSize(int(CanvasSize.width() * ratio), int(CanvasSize.height() * ratio)));
    }
    QImage canvasShot() const { return shot().copy(canvasOnScreen()); }
    // The part of a canvas picture that canvasShot() sees.
    QImage onScreen(const QImage &picture) const { return picture.copy(QRect(QPoint(0, 0), canvasOnScreen().size())); }
    // Waits until the canvas on screen shows the picture, or the time is up.
    QImage awaitCanvas(const QImage &expected, int timeoutMs = 10000) const;

    QProcess program;
    QString window;
    qreal ratio = 1; // device pixels to a pixel, as QT_SCALE_FACTOR makes it
};

void DesktopTest::init()
{
    ratio = 1;
    const QByteArray test = QTest::currentTestFunction();
    if (test.startsWith("sharpAt") || test.startsWith("instructionReads"))
        return;
    start(QProcessEnvironment::systemEnvironment());
}

void DesktopTest::start(const QProcessEnvironment &environment)
{
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setProcessEnvironment(environment);
    program.start(programPath(), {});
    QVERIFY(program.waitForStarted());
    window = QString::fromLatin1(
                 run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Morvane$"}))
                 .split('\n')
                 .value(0)
                 .trimmed();
    QVERIFY2(!window.isEmpty(), "the window never appeared");
    run("xdotool", {"windowactivate", "--sync", window});
    // The first frame already holds the start circle.
    const QImage first = canvasAfter({}, ratio);
    QCOMPARE(awaitCanvas(first), onScreen(first));
}

void DesktopTest::cleanup()
{
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
}

void DesktopTest::type(const QStringList &keysyms)
{
    if (!keysyms.isEmpty())
        run("xdotool", QStringList{"key", "--delay", "30"} + keysyms);
}

QImage DesktopTest::shot() const
{
    QImage image = QImage::fromData(run("import", {"-window", window, "png:-"}), "PNG")
                       .convertToFormat(QImage::Format_RGB32);
    // The screenshot carries the screen's gamma; the pixels are what count.
    image.setColorSpace(QColorSpace());
    return image;
}

QImage DesktopTest::awaitCanvas(const QImage &picture, int timeoutMs) const
{
    const QImage expected = onScreen(picture);
    QElapsedTimer clock;
    clock.start();
    QImage seen = canvasShot();
    while (seen != expected && clock.elapsed() < timeoutMs) {
        QTest::qWait(100);
        seen = canvasShot();
    }
    if (seen != expected) {
        // Keep both pictures for whoever reads the failure.
        const QString name = QStringLiteral("%1-%2").arg(QTest::currentTestFunction(),
                                                          QTest::currentDataTag() ? QTest::currentDataTag() : "");
        seen.save(name + "-seen.png");
        expected.save(name + "-expected.png");
        qWarning("canvas differs: see %s-seen.png and %s-expected.png in %s", qPrintable(name),
                 qPrintable(name), qPrintable(QDir::currentPath()));
    }
    return seen;
}

void DesktopTest::keysDriveTheCanvas_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<QPoint>>("red");   // canvas pixels that must be red...
    QTest::addColumn<QList<QPoint>>("black"); // ...black...
    QTest::addColumn<QList<QPoint>>("yellow"); // ...and background
    QTest::newRow("start circle") << QStringList{} << ""
        << QList<QPoint>{{200, 88}} << QList<QPoint>{{180, 88}, {220, 88}, {200, 68}, {200, 108}}
        << QList<QPoint>{{179, 88}, {221, 88}, {181, 69}};
    QTest::newRow("666 leaves a trail") << QStringList{"6", "6", "6"} << "666"
        << QList<QPoint>{{200, 88}, {230, 88}} << QList<QPoint>{{180, 88}, {235, 88}}
        << QList<QPoint>{{236, 88}, {179, 88}};
    QTest::newRow("5 clears the trail") << QStringList{"6", "6", "6", "5"} << "6665"
        << QList<QPoint>{{215, 88}} << QList<QPoint>{{195, 88}, {235, 88}}
        << QList<QPoint>{{190, 88}, {181, 88}};
    QTest::newRow("0 gives a square") << QStringList{"0"} << "0"
        << QList<QPoint>{{181, 69}, {200, 88}} << QList<QPoint>{{180, 68}, {220, 108}, {180, 108}}
        << QList<QPoint>{{179, 67}};
    QStringList ups(20, QStringLiteral("8"));
    QTest::newRow("a move at the edge is refused") << ups << QString(20, '8')
        << QList<QPoint>{{200, 18}, {200, 0}} << QList<QPoint>{{180, 18}, {200, 38}}
        << QList<QPoint>{{179, 18}, {221, 60}};
    QTest::newRow("letters and other keys do nothing")
        << QStringList{"a", "Z", "space", "Return", "Right", "KP_Enter", "minus"} << ""
        << QList<QPoint>{{200, 88}} << QList<QPoint>{{180, 88}} << QList<QPoint>{{179, 88}};
}

void DesktopTest::keysDriveTheCanvas()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, typed);
    QFETCH(QList<QPoint>, red);
    QFETCH(QList<QPoint>, black);
    QFETCH(QList<QPoint>, yellow);

    type(keys);
    const QImage expected = expectedCanvas(typed);
    const QImage seen = awaitCanvas(expected);
    for (const QPoint p : red)
        QCOMPARE(seen.pixelColor(p), QColor(255, 0, 0));
    for (const QPoint p : black)
        QCOMPARE(seen.pixelColor(p), QColor(0, 0, 0));
    for (const QPoint p : yellow)
        QCOMPARE(seen.pixelColor(p), QColor(255, 255, 128));
    QVERIFY2(seen == expected, "the canvas on screen differs from what the keys should draw");
    // The rest of the window is untouched by drawing.
    QCOMPARE(shot().pixelColor(2, 2), QColor(192, 255, 192));
}

void DesktopTest::heldKeyStopsAtTheEdgeAndStaysResponsive()
{
    // Held down, the key repeats until the figure's edge test fails at 385.
    const QImage atEdge = expectedCanvas(QString(60, '6'));
    run("xdotool", {"keydown", "6"});
    const QImage reached = awaitCanvas(atEdge, 30000);
    QTest::qWait(700); // several more repeats, all refused
    run("xdotool", {"keyup", "6"});
    QVERIFY2(reached == atEdge, "the held key did not carry the figure to the edge");
    QCOMPARE(canvasShot(), atEdge);

    type({"5"});
    QCOMPARE(awaitCanvas(expectedCanvas(QString(60, '6') + '5'), 2000),
             expectedCanvas(QString(60, '6') + '5'));
}

void DesktopTest::coveringAndMovingKeepTheDrawing()
{
    type({"6", "6", "3", "0", "7", "7"});
    const QImage drawn = expectedCanvas("66307" "7");
    QCOMPARE(awaitCanvas(drawn), drawn);

    // Another window right over ours, then gone again.
    const QStringList place = QString::fromLatin1(
        run("xdotool", {"getwindowgeometry", "--shell", window})).split('\n');
    auto value = [&](const char *key) {
        for (const QString &line : place)
            if (line.startsWith(QLatin1String(key) + '='))
                return line.section('=', 1);
        return QString();
    };
    QProcess cover;
    cover.start("xmessage", {"-geometry", QStringLiteral("500x400+%1+%2").arg(value("X"), value("Y")),
                             "covering the window"});
    QVERIFY(cover.waitForStarted());
    run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^xmessage$"});
    QTest::qWait(300);
    QVERIFY2(canvasShot() != drawn, "the covering window did not cover the canvas");
    cover.kill();
    cover.waitForFinished();
    QCOMPARE(awaitCanvas(drawn), drawn);

    run("xdotool", {"windowmove", "--sync", window, "300", "250"});
    QCOMPARE(awaitCanvas(drawn), drawn);
}

void DesktopTest::closingEndsTheProgramCleanly()
{
    // Alt+F4 asks the window manager to close the window, as the close
    // button does.
    type({"alt+F4"});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void DesktopTest::shortcutsDoNothing()
{
    // Whatever text the X server attaches to them (Ctrl+1, Ctrl+9 and Ctrl+0
    // come with their digit, Ctrl+3 with an Escape), these are shortcuts.
    type({"ctrl+1", "ctrl+9", "ctrl+0", "ctrl+5", "ctrl+3", "alt+6", "super+6", "ctrl+shift+6"});
    QTest::qWait(300);
    QCOMPARE(canvasShot(), expectedCanvas({}));
    // A plain digit still acts, and so does one typed with Shift held.
    type({"6", "shift+KP_6"});
    QCOMPARE(awaitCanvas(expectedCanvas("6")), expectedCanvas("6"));
}

// Under Qt's GTK theme with a dark GTK theme, the system's text colour is
// near white, which would vanish on the instruction's fixed yellow.
void DesktopTest::instructionReadsUnderADarkTheme()
{
    QVERIFY2(QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platformthemes/libqgtk3.so"),
             "Qt's GTK platform theme is not installed (qt6-gtk-platformtheme)");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORMTHEME", "gtk3");
    environment.insert("GTK_THEME", "Adwaita:dark");
    start(environment);
    const QImage label = shot().copy(8, 264, 121, 25);
    int ink = 0, light = 0;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x) {
            const QColor c = label.pixelColor(x, y);
            ink += c == QColor(0, 0, 0);
            // Anything lighter than the yellow's own blue is text in a light colour.
            light += c.blue() > 128 && c != QColor(255, 255, 128);
        }
    QVERIFY2(ink > 100, qPrintable(QStringLiteral("%1 black pixels").arg(ink)));
    QCOMPARE(light, 0);
}

void DesktopTest::sharpAtFractionalScale_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("125 %") << 1.25;
    QTest::newRow("150 %") << 1.5;
}

// Most school laptops run at 125 % or 150 %: the canvas is drawn in the
// screen's own pixels, and is exactly what the keys draw at that scale.
void DesktopTest::sharpAtFractionalScale()
{
    QFETCH(qreal, scale);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", QString::number(scale));
    ratio = scale;
    start(environment);
    type({"6", "6", "3", "3", "9"});
    const QImage expected = canvasAfter("66339", scale);
    QCOMPARE(awaitCanvas(expected), onScreen(expected));
    QVERIFY(onlyCanvasColours(expected));
    QCOMPARE(shot().pixelColor(2, 2), QColor(192, 255, 192));
    shot().save(QStringLiteral("desktop-at-%1.png").arg(scale)); // for whoever wants to look
}

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
