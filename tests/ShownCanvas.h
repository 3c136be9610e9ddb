#pragma once

#include "Pixels.h"
#include "desktop/Form1.h"
#include "desktop/Picture1.h"

#include <QPainter>
#include <QTest>

#include <cmath>

// What the window shows of its canvas, one image pixel a device pixel.
inline QImage shownCanvas(const Form1 &form)
{
    QImage grab = form.picture1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    grab.setDevicePixelRatio(1);
    return grab;
}

// The window's canvas is the picture of these keys drawn from the start at
// this ratio, and the screen shows its own pixels, not a resampled copy. The
// widget is whole pixels, so its edge is within slack device pixels of the
// canvas's; past the canvas there is background.
inline void checkShownCanvas(const Form1 &form, const QString &typed, double ratio, double slack)
{
    QCOMPARE(form.canvas().ratio(), ratio);
    const QImage expected = canvasAfter(typed, ratio);
    const QImage &image = form.picture1()->image();
    QVERIFY2(image == expected, qPrintable(firstDifference(image, expected)));
    const QImage shown = shownCanvas(form);
    QVERIFY2(std::abs(shown.width() - CanvasUnitsWide * ratio) <= slack
                 && std::abs(shown.height() - CanvasUnitsHigh * ratio) <= slack,
             qPrintable(QStringLiteral("%1 x %2 shown").arg(shown.width()).arg(shown.height())));
    QImage same(shown.size(), QImage::Format_RGB32);
    same.fill(Background);
    QPainter(&same).drawImage(0, 0, expected);
    QVERIFY2(shown == same, qPrintable(firstDifference(shown, same)));
}
