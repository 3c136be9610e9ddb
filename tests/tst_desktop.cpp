// The real program on a real X server: started as a user starts it, driven
// by key events that go through the server, and judged by screenshots.
// Runs under with-x-server.sh; MORVANE is the program to test.
#include "Pixels.h"
#include "Program.h"
#include "sweep/LessonText.h"

#include <QColorSpace>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

constexpr QPoint CanvasOrigin{8, 80};
constexpr QSize CanvasSize{401, 177};
constexpr QSize WindowSize{417, 298};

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

// A file's bytes, or none when it cannot be read.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    void shiftDigitsOfAFrenchKeyboard();
    void zoomStepsScaleTheWindowOnScreen();
    void fullScreenAndBack();
    void canvasMenu_data();
    void canvasMenu();
    void copiedPictureReachesOtherPrograms();
    void zoomIsRememberedAndOverridden();
    void lessonsOpenAndSave();
    void replayDrawsAgainAndStops_data();
    void replayDrawsAgainAndStops();

private:
    void start(const QProcessEnvironment &environment, const QStringList &arguments = {});
    void type(const QStringList &keysyms);
    QImage shot() const;
    // The window's client area, on the screen.
    QRect windowGeometry() const;
    // The device pixels wholly inside the canvas, on screen.
    QRect canvasOnScreen() const
    {
        const double scale = ratio * zoom;
        const QPoint origin(qRound(panel.x() + CanvasOrigin.x() * zoom), qRound(panel.y() + CanvasOrigin.y() * zoom));
        return QRect(origin * ratio,
                     QSize(int(CanvasSize.width() * scale + 1e-9), int(CanvasSize.height() * scale + 1e-9)));
    }
    QImage canvasShot() const { return shot().copy(canvasOnScreen()); }
    // The part of a canvas picture that canvasShot() sees.
    QImage onScreen(const QImage &picture) const { return picture.copy(QRect(QPoint(0, 0), canvasOnScreen().size())); }
    // Waits until the canvas on screen shows the picture, or the time is up.
    QImage awaitCanvas(const QImage &expected, int timeoutMs = 10000) const;

    QProcess program;
    QString window;
    qreal ratio = 1; // device pixels to a pixel, as QT_SCALE_FACTOR makes it
    double zoom = 1; // the window's own zoom
    QPointF panel;   // where the window's 417 x 298 panel starts, in full screen
    std::unique_ptr<QTemporaryDir> settings; // what the program remembers, for this test alone
    QString firstKeys; // the lesson the window opens with
};

void DesktopTest::init()
{
    ratio = 1;
    zoom = 1;
    panel = {};
    firstKeys.clear();
    settings = std::make_unique<QTemporaryDir>();
    const QByteArray test = QTest::currentTestFunction();
    if (test.startsWith("sharpAt") || test.startsWith("instructionReads") || test.startsWith("shiftDigits")
        || test.startsWith("lessons") || test.startsWith("replay"))
        return;
    start(QProcessEnvironment::systemEnvironment());
}

void DesktopTest::start(const QProcessEnvironment &environment, const QStringList &arguments)
{
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment withSettings = environment;
    withSettings.insert("XDG_CONFIG_HOME", settings->path());
    program.setProcessEnvironment(withSettings);
    program.start(programPath(), arguments);
    QVERIFY(program.waitForStarted());
    window = findWindow("^Morvane$");
    QVERIFY2(!window.isEmpty(), "the window never appeared");
    run("xdotool", {"windowactivate", "--sync", window});
    // The first frame already holds the start circle, or the lesson opened.
    const QImage first = canvasAfter(firstKeys, ratio * zoom);
    QCOMPARE(awaitCanvas(first), onScreen(first));
}

QRect DesktopTest::windowGeometry() const
{
    const QStringList place = QString::fromLatin1(run("xdotool", {"getwindowgeometry", "--shell", window})).split('\n');
    auto value = [&](const char *key) {
        for (const QString &line : place)
            if (line.startsWith(QLatin1String(key) + '='))
                return line.section('=', 1).toInt();
        return -1;
    };
    return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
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
    const QRect place = windowGeometry();
    QProcess cover;
    cover.start("xmessage", {"-geometry", QStringLiteral("500x400+%1+%2").arg(place.x()).arg(place.y()),
                             "covering the window"});
    QVERIFY(cover.waitForStarted());
    QVERIFY(!findWindow("^xmessage$").isEmpty());
    QTRY_VERIFY2_WITH_TIMEOUT(canvasShot() != drawn, "the covering window did not cover the canvas", 10000);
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
    // Then a plain digit, which acts: once it shows, every key before it has
    // been taken, and the canvas shows that digit's step alone.
    type({"ctrl+1", "ctrl+9", "ctrl+0", "ctrl+5", "ctrl+3", "alt+6", "super+6", "ctrl+shift+6", "6"});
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
    if (QTest::currentTestFailed())
        return;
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
    if (QTest::currentTestFailed())
        return;
    type({"6", "6", "3", "3", "9"});
    const QImage expected = canvasAfter("66339", scale);
    const QImage seen = awaitCanvas(expected);
    QCOMPARE(seen, onScreen(expected));
    QVERIFY(onlyCanvasColours(seen));
    QCOMPARE(shot().pixelColor(2, 2), QColor(192, 255, 192));
    shot().save(QStringLiteral("desktop-at-%1.png").arg(scale)); // for whoever wants to look
}

// A French keyboard types its digits with Shift: the key that gives "-"
// alone gives "6" with Shift, and that 6 moves the figure.
void DesktopTest::shiftDigitsOfAFrenchKeyboard()
{
    run("setxkbmap", {"fr"});
    start(QProcessEnvironment::systemEnvironment());
    if (QTest::currentTestFailed()) {
        run("setxkbmap", {"us"});
        return;
    }
    // Shift held as a hand holds it, not pressed in the same instant as the
    // key: Qt reads Shift from the keyboard's state, which the server sends
    // separately, a moment later.
    type({"minus"});
    run("xdotool", {"keydown", "shift"});
    QTest::qWait(100);
    type({"minus", "minus"});
    run("xdotool", {"keyup", "shift"});
    run("setxkbmap", {"us"});
    QCOMPARE(awaitCanvas(expectedCanvas("66")), expectedCanvas("66"));
}

void DesktopTest::zoomStepsScaleTheWindowOnScreen()
{
    type({"6", "6", "3", "3"});
    // Up through every step with Ctrl and plus (typed with Shift here), and
    // down again with Ctrl and minus.
    const int steps[] = {125, 150, 200, 250, 300, 400, 300, 250, 200, 150, 125, 100};
    int was = 100;
    const QRect screen(0, 0, 1920, 1440);
    for (const int percent : steps) {
        type({percent > was ? "ctrl+plus" : "ctrl+minus"});
        was = percent;
        zoom = percent / 100.0;
        const QSize size(qRound(WindowSize.width() * zoom), qRound(WindowSize.height() * zoom));
        QTRY_COMPARE_WITH_TIMEOUT(windowGeometry().size(), size, 10000);
        // The canvas stays on the screen, however large the window. (Not the
        // whole window to the pixel: under openbox, Qt places its windows a
        // title bar's height lower than it believes.)
        const QRect window = windowGeometry();
        QVERIFY2(screen.contains(QRect(window.topLeft() + canvasOnScreen().topLeft(), canvasOnScreen().size())),
                 qPrintable(QStringLiteral("at %1 %").arg(percent)));
        const QImage expected = canvasAfter("6633", zoom);
        const QImage seen = awaitCanvas(expected);
        QVERIFY2(seen == onScreen(expected), qPrintable(QStringLiteral("the canvas at %1 %").arg(percent)));
        QVERIFY(onlyCanvasColours(seen));
        // Where a picture has a version drawn for this many pixels, the
        // window shows exactly its pixels.
        if (percent == 200 || percent == 300) {
            const QImage banner =
                QImage(QStringLiteral(MORVANE_ASSETS "/banner@%1x.gif").arg(percent / 100)).convertToFormat(QImage::Format_RGB32);
            const QImage shown = shot().copy(QRect(QPoint(8, 8) * zoom, banner.size()));
            QVERIFY2(shown == banner, qPrintable(QStringLiteral("the banner at %1 %").arg(percent)));
        }
    }
    type({"ctrl+plus", "ctrl+plus", "ctrl+0"});
    QTRY_COMPARE(windowGeometry().size(), WindowSize);
    type({"9"});
    QCOMPARE(awaitCanvas(expectedCanvas("66339")), expectedCanvas("66339"));
}

void DesktopTest::fullScreenAndBack()
{
    type({"6", "6", "9", "F11"});
    const QSize screen(1920, 1440);
    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry(), QRect(QPoint(0, 0), screen), 10000);
    // The panel as large as fits, centred, on the window's colour.
    zoom = std::min(screen.width() / double(WindowSize.width()), screen.height() / double(WindowSize.height()));
    panel = QPointF(screen.width() - WindowSize.width() * zoom, screen.height() - WindowSize.height() * zoom) / 2;
    QCOMPARE(awaitCanvas(canvasAfter("669", zoom)), onScreen(canvasAfter("669", zoom)));
    QCOMPARE(shot().pixelColor(screen.width() / 2, 5), QColor(192, 255, 192));
    type({"3"});
    QCOMPARE(awaitCanvas(canvasAfter("6693", zoom)), onScreen(canvasAfter("6693", zoom)));

    type({"Escape"});
    zoom = 1;
    panel = {};
    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry().size(), WindowSize, 10000);
    QCOMPARE(awaitCanvas(expectedCanvas("6693")), expectedCanvas("6693"));
}

void DesktopTest::canvasMenu_data()
{
    QTest::addColumn<QStringList>("open");
    QTest::newRow("the menu key") << QStringList{"Menu"};
    QTest::newRow("shift+F10") << QStringList{"shift+F10"};
    QTest::newRow("a right click") << QStringList{};
}

// The menu opens once, and its ninth entry, Zoom in (after Undo, Redo,
// Replay, Open lesson, Save lesson, Save picture, Copy picture and Save
// animation), zooms.
void DesktopTest::canvasMenu()
{
    QFETCH(QStringList, open);
    auto windows = [] {
        return QString::fromLatin1(run("xdotool", {"search", "--onlyvisible", "--class", "morvane"})).split('\n', Qt::SkipEmptyParts).size();
    };
    const int before = windows();
    if (open.isEmpty())
        run("xdotool", {"mousemove", "--window", window, "200", "150", "click", "3"});
    else
        type(open);
    QTRY_COMPARE(windows(), before + 1);
    type({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return"});
    QTRY_COMPARE(windows(), before);
    zoom = 1.25;
    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry().size(), QSize(521, 373), 10000);
    // No second menu took the keys: a digit moves the figure.
    type({"6"});
    QCOMPARE(awaitCanvas(canvasAfter("6", zoom)), onScreen(canvasAfter("6", zoom)));
}

// Another program pasting gets the picture at twice the canvas's size, and
// the drawing beside it.
void DesktopTest::copiedPictureReachesOtherPrograms()
{
    type({"0", "6", "6", "ctrl+c"});
    QTRY_VERIFY(run("xclip", {"-selection", "clipboard", "-t", "TARGETS", "-o"}).contains("image/png"));
    QVERIFY(run("xclip", {"-selection", "clipboard", "-t", "TARGETS", "-o"}).contains("image/svg+xml"));
    const QImage pasted = QImage::fromData(run("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"}), "PNG")
                              .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(pasted, canvasAfter("066", 2));
    QVERIFY(run("xclip", {"-selection", "clipboard", "-t", "image/svg+xml", "-o"}).startsWith("<?xml"));
}

void DesktopTest::zoomIsRememberedAndOverridden()
{
    type({"ctrl+plus", "ctrl+plus"});
    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry().size(), QSize(626, 447), 10000);
    type({"alt+F4"});
    QVERIFY(program.waitForFinished(10000));

    // The next start opens at the zoom the teacher left it at...
    zoom = 1.5;
    start(QProcessEnvironment::systemEnvironment());
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(windowGeometry().size(), QSize(626, 447));
    cleanup();
    // ...unless --zoom says otherwise, which is not remembered.
    zoom = 1;
    start(QProcessEnvironment::systemEnvironment(), {"--zoom", "100"});
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(windowGeometry().size(), WindowSize);
    cleanup();
    zoom = 2.5;
    start(QProcessEnvironment::systemEnvironment(), {"--zoom=250"});
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(windowGeometry().size(), QSize(1043, 745));
    cleanup();
    zoom = 1.5;
    start(QProcessEnvironment::systemEnvironment());
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(windowGeometry().size(), QSize(626, 447));
}

// A lesson opened from the command line or with Ctrl+O, played as if typed
// and every step undoable; a file that is not a lesson is refused and leaves
// the canvas as it was; Ctrl+Shift+S writes the lesson that is on the canvas.
void DesktopTest::lessonsOpenAndSave()
{
    QTemporaryDir folder;
    const QString lesson = folder.filePath("sweep.morvane");
    const QString notALesson = folder.filePath("notes.morvane");
    QFile file(lesson);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(LessonFileText("0777111")));
    file.close();
    QFile notes(notALesson);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("Morvane lesson 1\n777 and then 111\n");
    notes.close();

    firstKeys = "0666333";
    start(QProcessEnvironment::systemEnvironment(), {"--keys", firstKeys});
    QVERIFY(!QTest::currentTestFailed());
    type({"ctrl+z", "ctrl+z"});
    QCOMPARE(awaitCanvas(canvasAfter("06663")), onScreen(canvasAfter("06663")));
    cleanup();

    firstKeys = "0777111";
    start(QProcessEnvironment::systemEnvironment(), {lesson});
    QVERIFY(!QTest::currentTestFailed());

    // Through the dialog, by typing the file's name as a teacher would.
    auto openThroughDialog = [this](const QString &name) {
        type({"ctrl+o"});
        const QString dialog = findWindow("^Open lesson$");
        run("xdotool", {"type", "--delay", "10", name});
        type({"Return"});
        return dialog;
    };
    const QString dialog = openThroughDialog(notALesson);
    QVERIFY2(!dialog.isEmpty(), "no dialog opened");
    // One line, seen: a message box over the canvas, which stays as it was.
    QString box;
    QTRY_VERIFY_WITH_TIMEOUT(!(box = findWindow("^Open lesson$", 100)).isEmpty() && box != dialog, 10000);
    type({"Return"});
    QTRY_VERIFY_WITH_TIMEOUT(findWindow("^Open lesson$", 100).isEmpty(), 10000);
    run("xdotool", {"windowactivate", "--sync", window});
    QCOMPARE(awaitCanvas(canvasAfter("0777111")), onScreen(canvasAfter("0777111")));

    type({"6", "6"});
    const QString saved = folder.filePath("saved.morvane");
    type({"ctrl+shift+s"});
    QVERIFY2(!findWindow("^Save lesson$").isEmpty(), "no dialog opened");
    run("xdotool", {"type", "--delay", "10", saved});
    type({"Return"});
    const QByteArray expected = QByteArray::fromStdString(LessonFileText(lessonAfter("0777111" "66").keys()));
    // Written whole under its name at once, through a temporary file.
    QTRY_COMPARE_WITH_TIMEOUT(contentsOf(saved), expected, 10000);

    run("xdotool", {"windowactivate", "--sync", window});
    type({"5"});
    QVERIFY2(!openThroughDialog(lesson).isEmpty(), "no dialog opened");
    QCOMPARE(awaitCanvas(canvasAfter("0777111")), onScreen(canvasAfter("0777111")));
    type({"ctrl+z"});
    QCOMPARE(awaitCanvas(canvasAfter("077711")), onScreen(canvasAfter("077711")));
}

void DesktopTest::replayDrawsAgainAndStops_data()
{
    QTest::addColumn<QStringList>("stop"); // keys that stop it; none: a click on the canvas
    QTest::newRow("a digit") << QStringList{"6"};
    QTest::newRow("Escape") << QStringList{"Escape"};
    QTest::newRow("a click") << QStringList{};
    QTest::newRow("R again") << QStringList{"r"};
    // Had the letter stopped it, the digit would move the figure.
    QTest::newRow("not a letter, then a digit") << QStringList{"a", "6"};
}

// R draws the lesson again from the start: the canvas goes back to a
// shorter lesson's picture; a digit (which does nothing else), Escape, a
// click or R again stops it, and the lesson is whole and every step
// undoable.
void DesktopTest::replayDrawsAgainAndStops()
{
    QFETCH(QStringList, stop);
    firstKeys = "0666333999888444";
    start(QProcessEnvironment::systemEnvironment(), {"--keys", firstKeys});
    QVERIFY(!QTest::currentTestFailed());
    QList<QImage> partial;
    for (int i = 0; i < firstKeys.size(); ++i)
        partial << onScreen(canvasAfter(firstKeys.left(i)));
    // At the slowest pace, so that on a busy machine the replay cannot end
    // on its own before the keys that stop it arrive.
    type({"r", "Down", "Down", "Down"});
    QElapsedTimer clock;
    clock.start();
    bool drawingAgain = false;
    while (!drawingAgain && clock.elapsed() < 10000)
        drawingAgain = partial.contains(canvasShot());
    QVERIFY2(drawingAgain, "the canvas never showed the lesson part-way");
    if (stop.isEmpty())
        run("xdotool", {"mousemove", "--window", window, "200", "150", "click", "1"});
    else
        type(stop);
    const QImage whole = canvasAfter(firstKeys);
    QCOMPARE(awaitCanvas(whole), onScreen(whole));
    type({"ctrl+z"});
    QCOMPARE(awaitCanvas(canvasAfter(firstKeys.chopped(1))), onScreen(canvasAfter(firstKeys.chopped(1))));
    type({"6"});
    QCOMPARE(awaitCanvas(canvasAfter(firstKeys.chopped(1) + "6")), onScreen(canvasAfter(firstKeys.chopped(1) + "6")));
}

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
