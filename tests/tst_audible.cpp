// The lesson as the speakers receive it: the real program playing into a
// private sound server's null sink, real keys typed through the X server,
// and what the sink's monitor recorded read back: a tone for every move at
// the pitch of the figure's height and the balance of its place across, a
// knock at the edge, the trail played from left to right giving back its
// edges; and with sound off, no sound connection at all.
#include "Pixels.h"
#include "Trails.h"
#include "Program.h"
#include "Recording.h"
#include "design/Design.h"
#include "sweep/Shape.h"
#include "sweep/Sound.h"

#include <QFile>
#include <QTest>

namespace {

// The program, its window open, and its process id.
struct Running {
    QProcess program;
    bool started(const QStringList &arguments)
    {
        program.start(programPath(), arguments);
        return program.waitForStarted() && !findWindow("^Morvane$").isEmpty();
    }
    ~Running()
    {
        program.kill();
        program.waitForFinished();
    }
    QString mapped() const
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        return maps.open(QIODevice::ReadOnly) ? QString::fromLatin1(maps.readAll()) : QString();
    }
};

void type(const QString &key) { QProcess::execute("xdotool", {"key", key}); }

// A pitch one step of the figure apart from another, as a ratio.
double stepRatio(const RetainedImage &canvas)
{
    return PitchAt(100, canvas) / PitchAt(100 + StartStepSize, canvas);
}

} // namespace

class AudibleTest : public QObject {
    Q_OBJECT
private slots:
    void nothingIsOpenedWithSoundOff();
    void soundIsTurnedOnAndRemembered();
    void aToneForEveryMoveAndAKnockAtTheEdge();
    void theTrailIsPlayedFromLeftToRight_data();
    void theTrailIsPlayedFromLeftToRight();
};

// Keys and replay with sound off: the sound module, Qt Multimedia and the
// sound server's library are not even loaded, and the speakers stay silent.
void AudibleTest::nothingIsOpenedWithSoundOff()
{
    Recording recording;
    QVERIFY(recording.start());
    Running running;
    QVERIFY(running.started({}));
    for (const char *key : {"6", "6", "8", "5", "0", "t"})
        type(key);
    recording.runFor(500);
    recording.stop();
    QVERIFY(recording.sounds().isEmpty());
    const QString mapped = running.mapped();
    QVERIFY(!mapped.isEmpty());
    for (const char *library : {"morvane-sound", "libQt6Multimedia", "libpulse"})
        QVERIFY2(!mapped.contains(QLatin1String(library)), library);
}

// S turns sound on, and a move is heard; the next start, sound is on again,
// and S turns it off for good.
void AudibleTest::soundIsTurnedOnAndRemembered()
{
    const auto movesHeard = [](const QStringList &keys) {
        Recording recording;
        if (!recording.start())
            return -1;
        for (const QString &key : keys) {
            type(key);
            recording.runFor(250);
        }
        recording.stop();
        return int(recording.sounds().size());
    };
    {
        Running running;
        QVERIFY(running.started({}));
        QCOMPARE(movesHeard({"6", "s", "6", "6"}), 2);
    }
    {
        Running running;
        QVERIFY(running.started({}));
        QCOMPARE(movesHeard({"6", "s", "6"}), 1);
    }
    Running running;
    QVERIFY(running.started({}));
    QCOMPARE(movesHeard({"6", "4"}), 0);
}

// From the top edge: up is refused (a knock, below every tone), then moves
// down and across, each a tone whose pitch is the figure's height and whose
// balance is its place. How long a key takes to be heard is measured.
void AudibleTest::aToneForEveryMoveAndAKnockAtTheEdge()
{
    const QString start(14, '8');
    Running running;
    QVERIFY(running.started({"--sound", "--keys", start}));
    Recording recording;
    QVERIFY(recording.start());
    const QStringList keys{"8", "2", "2", "6", "6", "6", "4", "1"};
    QVector<qint64> typed;
    for (const QString &key : keys) {
        recording.runFor(250);
        typed.append(recording.elapsed());
        type(key);
    }
    recording.runFor(400);
    recording.stop();

    const QVector<Recording::Sound> sounds = recording.sounds();
    QCOMPARE(sounds.size(), keys.size());
    const RetainedImage canvas = windowCanvas();
    QString played = start;
    QVector<double> latencies;
    for (int i = 0; i < keys.size(); ++i) {
        const Recording::Sound &sound = sounds[i];
        latencies.append(sound.startMs() - double(typed[i]));
        played += keys[i];
        const SweepState state = lessonAfter(played).state();
        // Its steady middle, away from the rise and fall.
        const int margin = int(Design::SoundRamp * 2 * Recording::Rate / 1000);
        const int first = sound.first + margin, end = sound.end - margin;
        QVERIFY2(end > first, qPrintable(QString::number(sound.ms())));
        const double pitch = recording.pitches(first, end, 40, 1000).value(0);
        if (i == 0) {
            QVERIFY2(pitch < Design::MoveToneLowest / stepRatio(canvas), qPrintable(QString::number(pitch)));
            QVERIFY(sound.ms() <= Design::MoveToneLength + 10);
            continue;
        }
        const double expected = PitchAt(state.CenterY, canvas);
        QVERIFY2(std::abs(pitch / expected - 1) < (stepRatio(canvas) - 1) / 3,
                 qPrintable(QStringLiteral("key %1: %2 Hz, not %3").arg(i).arg(pitch).arg(expected)));
        QVERIFY2(std::abs(sound.ms() - Design::MoveToneLength) < 10, qPrintable(QString::number(sound.ms())));
        const double pan = PanAt(state.CenterX, canvas);
        const double balance = recording.balance(first, end);
        QVERIFY2(std::abs(balance - std::pow(std::sin((pan + 1) * M_PI / 4), 2)) < 0.02,
                 qPrintable(QStringLiteral("key %1: %2 to the right").arg(i).arg(balance)));
    }
    std::sort(latencies.begin(), latencies.end());
    qInfo("key to tone: %.0f ms at the median, %.0f to %.0f ms", latencies[latencies.size() / 2], latencies.front(),
          latencies.back());
}

void AudibleTest::theTrailIsPlayedFromLeftToRight_data() { addTrailLessons(); }

// T plays the trail in the design's time; in each tenth of a second the
// pitches heard are those of the top and bottom edges of the trail's
// columns then, within a step, and the balance moves from left to right.
void AudibleTest::theTrailIsPlayedFromLeftToRight()
{
    QFETCH(QString, keys);
    Running running;
    QVERIFY(running.started({"--sound", "--keys", keys}));
    Recording recording;
    QVERIFY(recording.start());
    recording.runFor(200);
    type("t");
    recording.runFor(int(Design::TrailSoundLength) + 500);
    recording.stop();
    // A pause of the busy machine's may break it up; none may be long.
    const QVector<Recording::Sound> sounds = recording.sounds(60);
    if (const QVector<Recording::Sound> pieces = recording.sounds(); pieces.size() > 1)
        for (int i = 1; i < pieces.size(); ++i)
            qInfo("the trail broke off for %.0f ms at %.0f ms", pieces[i].startMs() - pieces[i - 1].startMs() - pieces[i - 1].ms(),
                  pieces[i - 1].startMs() + pieces[i - 1].ms() - pieces[0].startMs());
    QString heard;
    for (const Recording::Sound &sound : sounds)
        heard += QStringLiteral(" %1 ms from %2,").arg(sound.ms()).arg(sound.startMs());
    QVERIFY2(sounds.size() == 1, qPrintable(heard));
    const Recording::Sound trail = sounds.front();
    QVERIFY2(std::abs(trail.ms() - Design::TrailSoundLength) < 60, qPrintable(QString::number(trail.ms())));

    const Lesson lesson = lessonAfter(keys);
    const RetainedImage &canvas = lesson.canvas();
    const TrailShape shape(canvas.trail(), canvas);
    const double step = stepRatio(canvas);
    const int columns = shape.lastColumn() - shape.firstColumn() + 1;
    constexpr int Windows = 30;
    const int each = (trail.end - trail.first) / Windows;
    double lastBalance = 0;
    for (int w = 1; w + 1 < Windows; ++w) {
        const int first = trail.first + w * each, end = first + each;
        // The columns played then, and the pitches their edges sound.
        const int from = shape.firstColumn() + w * columns / Windows, to = shape.firstColumn() + (w + 1) * columns / Windows;
        double highest = 0, lowest = 1e9, highestBottom = 0, lowestTop = 1e9;
        for (int x = from; x < std::max(to, from + 1); ++x) {
            const TrailShape::Column column = shape.column(x);
            highest = std::max(highest, PitchAt(column.top, canvas));
            lowestTop = std::min(lowestTop, PitchAt(column.top, canvas));
            lowest = std::min(lowest, PitchAt(column.bottom + 1, canvas));
            highestBottom = std::max(highestBottom, PitchAt(column.bottom + 1, canvas));
        }
        const QVector<double> heard = recording.pitches(first, end, 150, 1000, 2);
        QVERIFY(!heard.isEmpty());
        const double top = *std::max_element(heard.begin(), heard.end());
        const double bottom = *std::min_element(heard.begin(), heard.end());
        QVERIFY2(top <= highest * step && top >= lowestTop / step && bottom >= lowest / step
                     && bottom <= highestBottom * step,
                 qPrintable(QStringLiteral("at %1 of %2: heard %3 to %4 Hz, the trail's edges %5-%6 to %7-%8 Hz")
                                .arg(w).arg(Windows).arg(bottom).arg(top).arg(lowest).arg(highestBottom)
                                .arg(lowestTop).arg(highest)));
        const double balance = recording.balance(first, end);
        QVERIFY2(balance >= lastBalance - 0.02, qPrintable(QString::number(balance)));
        lastBalance = balance;
    }
}

QTEST_GUILESS_MAIN(AudibleTest)
#include "tst_audible.moc"
