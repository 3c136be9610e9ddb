// The lesson as the speakers receive it: the real program, or the page in a
// headed browser (MORVANE_AUDIBLE_BROWSER: "Chromium" or "Firefox ESR"),
// playing into a private sound server's null sink, real keys typed through
// the X server, and what the sink's monitor recorded read back: a tone for
// every move at the pitch of the figure's height and the balance of its
// place across, a knock at the edge, the trail played from left to right
// giving back its edges; and with sound off, no sound connection at all.
#include "Pixels.h"
#include "Trails.h"
#include "Program.h"
#include "Recording.h"
#include "design/Design.h"
#include "sweep/LessonText.h"
#include "sweep/Shape.h"
#include "sweep/Sound.h"

#include <QFile>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

void type(const QString &key) { QProcess::execute("xdotool", {"key", key}); }

// The clients of the sound server other than the test's own (the silence
// playing, the recording, pactl itself): the player's connections.
QStringList soundClients()
{
    QProcess pactl;
    pactl.start("pactl", {"list", "short", "clients"});
    pactl.waitForFinished();
    QStringList clients;
    for (const QString &line : QString::fromUtf8(pactl.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QString name = line.section('\t', 2);
        if (name != "pacat" && name != "parec" && name != "pactl")
            clients.append(name);
    }
    return clients;
}

// The lesson as a learner plays it: the desktop program, or the page in the
// browser the test is run for, the same one from open to open (a page
// keeps what the learner chose, as the program's settings do).
class Player {
public:
    // The browser the page is played in; empty for the program.
    static QString browser() { return qEnvironmentVariable("MORVANE_AUDIBLE_BROWSER"); }
    ~Player() { close(); }
    // Opens the lesson after these keys, with sound turned on first if
    // asked, and the window in front; true once it is open.
    bool open(const QString &keys, bool sound)
    {
        if (browser().isEmpty()) {
            close();
            QStringList arguments;
            if (!keys.isEmpty())
                arguments << "--keys" << keys;
            if (sound)
                arguments.append("--sound");
            program_.start(programPath(), arguments);
            return program_.waitForStarted() && !findWindow("^Morvane$").isEmpty();
        }
        if (program_.state() == QProcess::NotRunning) {
            program_.setProcessChannelMode(QProcess::ForwardedErrorChannel); // why it failed, if it does
            program_.start("node", {qEnvironmentVariable("MORVANE_PLAY_PAGE"), browser()});
            if (!program_.waitForStarted())
                return false;
        }
        QUrl page = QUrl::fromLocalFile(qEnvironmentVariable("MORVANE_PAGE"));
        page.setFragment(QString::fromStdString(LinkFragment(keys.toStdString())));
        program_.write("open " + page.toString(QUrl::FullyEncoded).toUtf8() + "\n");
        const QDeadlineTimer deadline(60000);
        while (!program_.canReadLine() && program_.waitForReadyRead(int(deadline.remainingTime()))) {
        }
        if (program_.readLine().trimmed() != "ready")
            return false;
        if (sound)
            type("s");
        return true;
    }
    // What is mapped into the program's memory; empty for a browser.
    QString mapped() const
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program_.processId()));
        return browser().isEmpty() && maps.open(QIODevice::ReadOnly) ? QString::fromLatin1(maps.readAll()) : QString();
    }

private:
    void close()
    {
        if (program_.state() == QProcess::NotRunning)
            return;
        if (browser().isEmpty())
            program_.kill();
        else
            program_.closeWriteChannel();
        if (!program_.waitForFinished(20000))
            program_.kill();
        program_.waitForFinished();
    }
    QProcess program_;
};

// Records what `play` does (which opens a player of its own, starts the
// recording, and says whether all went as it should), and again
// while the sound server says the player's stream ran dry in it: on a
// machine busy elsewhere a browser's sound thread is now and then late with
// its samples, and the speakers get silence in their place, which says
// nothing of the lesson's sound. The last of a few takes is judged whatever
// it holds. Null if playing failed.
std::unique_ptr<Recording> take(const std::function<bool(Recording &)> &play)
{
    constexpr int Takes = 8;
    for (int take = 1;; ++take) {
        auto recording = std::make_unique<Recording>();
        if (!play(*recording))
            return nullptr;
        recording->stop();
        if (recording->underruns().isEmpty() || take == Takes)
            return recording;
        qInfo("take %d: the sound server ran out of %s's samples; taken again", take,
              qPrintable(recording->underruns().join(", ")));
    }
}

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
    void keysFromTheFirstAreHeard();
    void aHeldKeyLeavesNoBacklogAndNoClick();
    void theTrailIsPlayedFromLeftToRight_data();
    void theTrailIsPlayedFromLeftToRight();
    void anyKeyStopsTheTrail();
};

// Keys and replay with sound off: no connection to the sound server, the
// sound module, Qt Multimedia and the sound server's library not even
// loaded into the program, and the speakers silent.
void AudibleTest::nothingIsOpenedWithSoundOff()
{
    Recording recording;
    QVERIFY(recording.start());
    Player player;
    QVERIFY(player.open({}, false));
    for (const char *key : {"6", "6", "8", "5", "0", "t"})
        type(key);
    recording.runFor(500);
    recording.stop();
    QVERIFY(recording.sounds().isEmpty());
    QCOMPARE(soundClients(), QStringList());
    if (!Player::browser().isEmpty())
        return;
    const QString mapped = player.mapped();
    QVERIFY(!mapped.isEmpty());
    for (const char *library : {"morvane-sound", "libQt6Multimedia", "libpulse"})
        QVERIFY2(!mapped.contains(QLatin1String(library)), library);
}

// S turns sound on, and a move is heard; opened again, sound is on again,
// and S turns it off for good.
void AudibleTest::soundIsTurnedOnAndRemembered()
{
    // Moves heard over these keys, a learner's pace apart, and a while after
    // the last for sound that is slow to start on a busy machine.
    const auto movesHeard = [](const QStringList &keys) {
        Recording recording;
        if (!recording.start())
            return -1;
        for (const QString &key : keys) {
            type(key);
            recording.runFor(250);
        }
        recording.runFor(750);
        recording.stop();
        // A tone broken by a late sound thread (see take(), above) is one.
        return int(recording.sounds(100).size());
    };
    Player player;
    QVERIFY(player.open({}, false));
    QCOMPARE(movesHeard({"6", "s", "6"}), 1);
    QVERIFY(player.open({}, false));
    QCOMPARE(movesHeard({"6"}), 1);
    QCOMPARE(movesHeard({"s", "6"}), 0);
    QVERIFY(player.open({}, false));
    QCOMPARE(movesHeard({"6", "4"}), 0);
}

// From the top edge: up is refused (a knock, below every tone), then moves
// down and across, each a tone whose pitch is the figure's height and whose
// balance is its place, the first typed as soon as the window is there. How
// long a key takes to be heard is measured.
void AudibleTest::aToneForEveryMoveAndAKnockAtTheEdge()
{
    const QString start(14, '8');
    // The first key as soon as the window is there, while sound starts up.
    const QStringList keys{"8", "2", "2", "6", "6", "6", "4", "1"};
    QVector<qint64> typed;
    const std::unique_ptr<Recording> taken = take([&](Recording &recording) {
        typed.clear();
        Player player;
        if (!recording.start() || !player.open(start, true))
            return false;
        for (const QString &key : keys) {
            // After the first, a while for sound to start on a busy
            // machine: a key before it would take the first tone's place.
            if (!typed.isEmpty())
                recording.runFor(typed.size() == 1 ? 1000 : 250);
            typed.append(recording.elapsed());
            type(key);
        }
        recording.runFor(400);
        return true;
    });
    QVERIFY(taken);
    const Recording &recording = *taken;
    const QVector<Recording::Sound> sounds = recording.sounds();
    QString heard;
    for (int i = 0; i < std::max(sounds.size(), typed.size()); ++i)
        heard += QStringLiteral(" key at %1 ms, sound at %2 ms;")
                     .arg(i < typed.size() ? QString::number(typed[i]) : "-")
                     .arg(i < sounds.size() ? QString::number(sounds[i].startMs()) : "-");
    QVERIFY2(sounds.size() == keys.size(), qPrintable(heard));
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
    const QString who = Player::browser().isEmpty() ? QStringLiteral("Morvane") : Player::browser();
    qInfo("%s: key to tone: %.0f ms at the median, %.0f to %.0f ms", qPrintable(who), latencies[latencies.size() / 2],
          latencies.front(), latencies.back());
}

// A key held down, at a keyboard's repeat pace (30 a second): each step's
// tone takes the last one's place, with no click anywhere; let go, the
// sound ends with the last step's tone, at its height, with no backlog
// behind it.
// With sound on from the start, keys typed one after another as soon as the
// window is there are each heard, the first as soon after its key as the
// last.
void AudibleTest::keysFromTheFirstAreHeard()
{
    if (!Player::browser().isEmpty())
        QSKIP("a browser starts sound on the learner's first key after sound is on, not with the page");
    const QStringList keys{"6", "6", "6", "4", "4", "4", "6", "6", "6", "4", "4", "4"};
    QVector<qint64> typed;
    const std::unique_ptr<Recording> taken = take([&](Recording &recording) {
        typed.clear();
        Player player;
        if (!recording.start() || !player.open({}, true))
            return false;
        for (const QString &key : keys) {
            if (!typed.isEmpty())
                recording.runFor(250);
            typed.append(recording.elapsed());
            type(key);
        }
        recording.runFor(400);
        return true;
    });
    QVERIFY(taken);
    const QVector<Recording::Sound> sounds = taken->sounds();
    QString heard;
    for (int i = 0; i < std::max(sounds.size(), typed.size()); ++i)
        heard += QStringLiteral(" key at %1 ms, sound at %2 ms;")
                     .arg(i < typed.size() ? QString::number(typed[i]) : "-")
                     .arg(i < sounds.size() ? QString::number(sounds[i].startMs()) : "-");
    qInfo("%s", qPrintable(heard));
    QVERIFY2(sounds.size() == keys.size(), qPrintable(heard));
    // The first key's delay to its tone is one of the others' (75 to 110 ms
    // here, idle or with both cores busy), not a sound server starting up.
    QVector<double> later;
    for (int i = 1; i < keys.size(); ++i)
        later.append(sounds[i].startMs() - double(typed[i]));
    std::sort(later.begin(), later.end());
    const double first = sounds[0].startMs() - double(typed[0]), usual = later[later.size() / 2];
    QVERIFY2(first <= usual + 60, qPrintable(QStringLiteral("the first key %1 ms, the others' median %2 ms;%3").arg(first).arg(usual).arg(heard)));
}

void AudibleTest::aHeldKeyLeavesNoBacklogAndNoClick()
{
    const QString start(16, '2');
    constexpr int Steps = 25;
    qint64 released = 0;
    const std::unique_ptr<Recording> taken = take([&](Recording &recording) {
        Player player;
        if (!player.open(start, true) || !recording.start())
            return false;
        recording.runFor(200);
        QProcess::execute("xdotool", QStringList{"key", "--delay", "33"} + QStringList(Steps, "8"));
        released = recording.elapsed();
        recording.runFor(500);
        return true;
    });
    QVERIFY(taken);
    const Recording &recording = *taken;

    // Sound nearly all the while: a key now and then comes late, after the
    // last tone's 60 ms.
    const QVector<Recording::Sound> sounds = recording.sounds();
    QVERIFY(!sounds.isEmpty());
    QString heard;
    double sounding = 0;
    for (const Recording::Sound &sound : sounds) {
        heard += QStringLiteral(" %1 ms from %2,").arg(sound.ms()).arg(sound.startMs());
        sounding += sound.ms();
    }
    const Recording::Sound sound = sounds.back();
    QVERIFY2(sounding > 0.8 * (sound.startMs() + sound.ms() - sounds.front().startMs()), qPrintable(heard));
    QVERIFY2(sound.startMs() + sound.ms() < double(released) + 250,
             qPrintable(QStringLiteral("the sound went on %1 ms after the last key").arg(sound.startMs() + sound.ms() - double(released))));
    const double click = recording.largestStep(0, recording.frames());
    QVERIFY2(click < 0.08, qPrintable(QStringLiteral("a jump of %1 from one sample to the next").arg(click)));
    // The last tone's steady middle.
    const int margin = int(Design::SoundRamp * 2 * Recording::Rate / 1000);
    const int toneFrames = int(Design::MoveToneLength * Recording::Rate / 1000);
    const double pitch = recording.pitches(sound.end - toneFrames + margin, sound.end - margin, 150, 1000).value(0);
    const RetainedImage canvas = windowCanvas();
    const double expected = PitchAt(lessonAfter(start + QString(Steps, '8')).state().CenterY, canvas);
    QVERIFY2(std::abs(pitch / expected - 1) < (stepRatio(canvas) - 1) / 3,
             qPrintable(QStringLiteral("the last tone at %1 Hz, not the last step's %2").arg(pitch).arg(expected)));
}

void AudibleTest::theTrailIsPlayedFromLeftToRight_data() { addTrailLessons(); }

// T plays the trail in the design's time; in each tenth of a second the
// pitches heard are those of the top and bottom edges of the trail's
// columns then, within a step, and the balance moves from left to right.
void AudibleTest::theTrailIsPlayedFromLeftToRight()
{
    QFETCH(QString, keys);
    const std::unique_ptr<Recording> taken = take([&](Recording &recording) {
        Player player;
        if (!player.open(keys, true) || !recording.start())
            return false;
        recording.runFor(200);
        type("t");
        recording.runFor(int(Design::TrailSoundLength) + 500);
        return true;
    });
    QVERIFY(taken);
    const Recording &recording = *taken;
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

// The trail stops at the next key, whatever it is: one that does nothing
// here (Left), a command's (D), or a move, whose short tone takes its place.
void AudibleTest::anyKeyStopsTheTrail()
{
    for (const char *key : {"Left", "d", "6"}) {
        qint64 typed = 0;
        const std::unique_ptr<Recording> recording = take([&](Recording &recording) {
            Player player;
            if (!player.open(QString(10, '6'), true) || !recording.start())
                return false;
            type("t");
            recording.runFor(1000);
            typed = recording.elapsed();
            type(key);
            recording.runFor(500);
            return true;
        });
        QVERIFY(recording);
        const QVector<Recording::Sound> sounds = recording->sounds();
        QVERIFY2(!sounds.isEmpty(), key);
        const double ended = sounds.front().startMs() + sounds.front().ms();
        QVERIFY2(ended > double(typed) && ended < double(typed) + 250,
                 qPrintable(QStringLiteral("%1: the trail went on %2 ms after it").arg(key).arg(ended - double(typed))));
    }
}

QTEST_GUILESS_MAIN(AudibleTest)
#include "tst_audible.moc"
