// The window on a screen with more device pixels than pixels: at the ratio
// QT_SCALE_FACTOR gives (whole or not), and moving between screens of
// different ratios (the offscreen platform's screens, from a file).
#include "Pixels.h"
#include "ShownCanvas.h"
#include "desktop/Form1.h"
#include "desktop/Picture1.h"
#include "desktop/StaticElements.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// The screen shows the canvas's own pixels, drawn for the screen's ratio.
void checkCanvas(const Form1 &form, const QString &typed, qreal ratio)
{
    QCOMPARE(form.devicePixelRatioF(), ratio);
    checkShownCanvas(form, typed, ratio, 1);
}

void type(Form1 &form, const QString &keys)
{
    for (const QChar key : keys)
        QTest::keyClick(form.windowHandle(), key.toLatin1());
    QCoreApplication::processEvents();
}

} // namespace

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void canvasIsDrawnAtDeviceResolution();
    void movingToAnotherScreenDrawsTheTrailAgain();

private:
    qreal expectedRatio = 1;
};

void HighDensityTest::initTestCase()
{
    expectedRatio = qEnvironmentVariable("MORVANE_EXPECTED_RATIO", QStringLiteral("1")).toDouble();
}

void HighDensityTest::canvasIsDrawnAtDeviceResolution()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The window is laid out in pixels, and so larger on screen; the sweep
    // still sees a 401 x 177 canvas.
    QCOMPARE(form.size(), QSize(417, 298));
    QCOMPARE(form.picture1()->geometry(), QRect(8, 80, 401, 177));
    QCOMPARE(form.canvas().CanvasWidth(), 401.0f);
    QCOMPARE(form.state().CenterX, 200.0f);
    checkCanvas(form, QString(), expectedRatio);

    type(form, QStringLiteral("63"));
    checkCanvas(form, QStringLiteral("63"), expectedRatio);
    QVERIFY(onlyCanvasColours(shownCanvas(form)));

    // The disc's edge steps by single device pixels, not in blocks of a pixel.
    if (expectedRatio >= 2) {
        const QImage shown = shownCanvas(form);
        bool offGrid = false;
        for (int y = 0; y < shown.height() && !offGrid; ++y) {
            int x = 0;
            while (x < shown.width() && shown.pixel(x, y) == Background)
                ++x;
            offGrid = x < shown.width() && std::fmod(x, expectedRatio) != 0;
        }
        QVERIFY(offGrid);
    }
    type(form, QStringLiteral("03"));
    checkCanvas(form, QStringLiteral("6303"), expectedRatio);

    // The pictures come in the version drawn for this many device pixels.
    const qreal pictureRatio = expectedRatio > 2 ? 3 : expectedRatio > 1 ? 2 : 1;
    for (const char *name : {"Image1", "Image2"})
        QCOMPARE(form.findChild<StaticPicture *>(QLatin1String(name))->pixmap().devicePixelRatio(), pictureRatio);
}

void HighDensityTest::movingToAnotherScreenDrawsTheTrailAgain()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QVERIFY2(screens.size() >= 2, "one screen: run with the offscreen platform's screens file, tests/screens.json");
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QString typed = QStringLiteral("666699");
    type(form, typed);
    checkCanvas(form, typed, screens[0]->devicePixelRatio());

    // To every other screen and back, typing on each: sharp at every ratio,
    // and the trail is the same figures.
    for (QScreen *screen : screens.mid(1) + screens.mid(0, 1)) {
        form.windowHandle()->setScreen(screen);
        form.move(screen->geometry().topLeft() + QPoint(20, 20));
        QTRY_COMPARE(form.devicePixelRatioF(), screen->devicePixelRatio());
        QCoreApplication::processEvents();
        checkCanvas(form, typed, screen->devicePixelRatio());
        const qreal pictureRatio = screen->devicePixelRatio() > 2 ? 3 : screen->devicePixelRatio() > 1 ? 2 : 1;
        QCOMPARE(form.findChild<StaticPicture *>(QStringLiteral("Image2"))->pixmap().devicePixelRatio(), pictureRatio);
        type(form, QStringLiteral("21"));
        typed += QStringLiteral("21");
        checkCanvas(form, typed, screen->devicePixelRatio());
    }
}

QTEST_MAIN(HighDensityTest)
#include "tst_hidpi.moc"
