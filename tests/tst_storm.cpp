// A storm of typed characters through the window's real key path: nothing
// may crash, break the figure's invariants, stain the canvas or grow.
#include "Pixels.h"
#include "desktop/Form1.h"
#include "desktop/Picture1.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>

namespace {

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

class StormTest : public QObject {
    Q_OBJECT

private slots:
    void survivesTwoHundredThousandCharacters();
};

void StormTest::survivesTwoHundredThousandCharacters()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWindow *window = form.windowHandle();
    const SweepState &state = form.state();
    const float width = form.canvas().CanvasWidth();
    const float height = form.canvas().CanvasHeight();

    // Half digits, half anything from the Basic Multilingual Plane: controls,
    // lone surrogates, full-width digits and all the rest.
    QRandomGenerator random(20261212);
    const int total = 200'000;
    qint64 baseline = 0;
    int moves = 0, clears = 0;
    for (int i = 1; i <= total; ++i) {
        const char16_t code = random.bounded(2) ? char16_t(u'0' + random.bounded(10))
                                                : char16_t(random.bounded(0x10000));
        const float beforeX = state.CenterX, beforeY = state.CenterY;
        QTest::sendKeyEvent(QTest::Press, window, Qt::Key_unknown, QString(QChar(code)), Qt::NoModifier);
        moves += beforeX != state.CenterX || beforeY != state.CenterY;
        clears += code == u'5' || code == u'0';

        // The figure's invariants hold after every single character.
        if (state.ShapeMode != 0 && state.ShapeMode != 1)
            QFAIL(qPrintable(QStringLiteral("ShapeMode %1 after character %2").arg(state.ShapeMode).arg(i)));
        if (std::floor(state.CenterX) != state.CenterX || std::floor(state.CenterY) != state.CenterY)
            QFAIL(qPrintable(QStringLiteral("centre (%1, %2) is not whole").arg(state.CenterX).arg(state.CenterY)));
        // At most one step past any edge.
        const float r = state.Radius, step = state.StepSize;
        if (!(state.CenterX - r > -step && state.CenterX + r < width + step
              && state.CenterY - r > -step && state.CenterY + r < height + step))
            QFAIL(qPrintable(QStringLiteral("centre (%1, %2) left the canvas").arg(state.CenterX).arg(state.CenterY)));
        if (state.Radius != 20 || state.StepSize != 5)
            QFAIL("radius or step changed");

        // Let the window repaint now and then, as it would between key repeats.
        if (i % 100 == 0)
            QCoreApplication::processEvents();
        if (i % 10'000 == 0)
            QVERIFY2(onlyCanvasColours(form.picture1()->image()), qPrintable(QStringLiteral("after %1").arg(i)));
        if (i == 1'000)
            baseline = residentKiB();
    }
    QCoreApplication::processEvents();
    QVERIFY(onlyCanvasColours(form.grab().toImage().copy(8, 80, 401, 177).convertToFormat(QImage::Format_RGB32)));
    QVERIFY2(moves > 10'000 && clears > 5'000, "the storm hardly moved the figure");
    // The trail holds at most one figure for each place on the canvas.
    QVERIFY(form.canvas().trail().Size() <= std::size_t(74 * 29));

    const qint64 grown = residentKiB() - baseline;
    qInfo("resident memory grew by %lld KiB over the storm", grown);
#ifdef MORVANE_SANITIZE
    // AddressSanitizer holds freed memory in quarantine, so resident memory
    // says nothing here; the ordinary build checks it.
    QSKIP("resident memory is not meaningful under AddressSanitizer");
#endif
    // What grows is the lesson's history, for undo: the canvas's journal,
    // which forgets its older half past its bound, the pictures of clears,
    // within theirs, and a few bytes a step.
    const qint64 history =
        qint64(RetainedImage::JournalBytes + RetainedImage::PictureBytes + form.lesson().steps() * 64) / 1024;
    QVERIFY2(baseline > 0 && grown <= history + 1024,
             qPrintable(QStringLiteral("grew by %1 KiB, the history's bound %2 KiB").arg(grown).arg(history)));
}

QTEST_MAIN(StormTest)
#include "tst_storm.moc"
