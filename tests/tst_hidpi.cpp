// The window on a screen with a device pixel ratio of 2.
#include "Pixels.h"
#include "canvas/Picture1.h"
#include "window/Form1.h"

#include <QApplication>
#include <QTest>

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void canvasIsDrawnAtDeviceResolution();
};

void HighDensityTest::canvasIsDrawnAtDeviceResolution()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatio(), 2.0);
    // The window is laid out in logical pixels, and so twice as large on screen.
    QCOMPARE(form.size(), QSize(417, 298));
    QCOMPARE(form.canvas()->geometry(), QRect(8, 80, 401, 177));
    // The sweep still sees a 401 x 177 canvas.
    QCOMPARE(form.canvas()->CanvasWidth(), 401.0f);
    QCOMPARE(form.state().CenterX, 200.0f);

    QTest::keyClick(form.windowHandle(), '6');
    QTest::keyClick(form.windowHandle(), '3');
    QCoreApplication::processEvents();

    // What the screen gets: full device resolution, the three colours only.
    const QImage grab = form.canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(grab.size(), QSize(802, 354));
    QCOMPARE(grab.devicePixelRatio(), 2.0);
    QCOMPARE(grab, form.canvas()->image());
    QVERIFY(onlyCanvasColours(grab));
    // Circles at (200, 88), (205, 88) and (210, 93), in device pixels.
    QCOMPARE(inkBounds(grab), QRect(QPoint(360, 136), QPoint(461, 227)));

    // The disc's edge steps by single device pixels, not 2 x 2 blocks.
    bool oddStep = false;
    for (int y = 136; y <= 227 && !oddStep; ++y) {
        int x = 0;
        while (x < grab.width() && grab.pixel(x, y) == RetainedImage::Background)
            ++x;
        oddStep = x % 2 == 1;
    }
    QVERIFY(oddStep);
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HighDensityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
