// What the lesson sounds like, from the core's own samples: a move's tone at
// the pitch of the figure's height and the place of its distance across, a
// knock unlike any tone, a clear's falling sweep, a switch's two notes, and
// the trail played from left to right giving back its top and bottom edges.
#include "Pixels.h"
#include "Trails.h"
#include "design/Design.h"
#include "sweep/Shape.h"
#include "sweep/Sound.h"

#include <QTest>

#include <cmath>

namespace {

// One channel of interleaved stereo samples.
std::vector<double> channel(const std::vector<float> &samples, int which)
{
    std::vector<double> one;
    for (std::size_t i = std::size_t(which); i < samples.size(); i += 2)
        one.push_back(samples[i]);
    return one;
}

double rms(const std::vector<double> &v)
{
    double sum = 0;
    for (double x : v)
        sum += x * x;
    return v.empty() ? 0 : std::sqrt(sum / double(v.size()));
}

// The pitch of a tone, from the rising zero crossings between its first
// and its last: whole periods over the time they take.
double pitchOf(const std::vector<double> &v)
{
    long first = -1, last = -1, periods = -1;
    for (std::size_t i = 1; i < v.size(); ++i)
        if (v[i - 1] < 0 && v[i] >= 0) {
            const long at = long(i);
            first = first < 0 ? at : first;
            last = at;
            ++periods;
        }
    return periods > 0 ? periods * double(Design::SoundSampleRate) / double(last - first) : 0;
}

// The largest step from one sample to the next: a click is a step far
// larger than a tone of these pitches ever takes.
double largestStep(const std::vector<double> &v)
{
    double largest = 0;
    for (std::size_t i = 1; i < v.size(); ++i)
        largest = std::max(largest, std::abs(v[i] - v[i - 1]));
    return largest;
}

// A tone at the highest pitch steps at most this far between samples.
const double Smooth = 2 * M_PI * Design::MoveToneLowest * std::exp2(Design::MoveToneOctaves) * 1.4
                      / Design::SoundSampleRate * Design::SoundLevel;

} // namespace

class SoundTest : public QObject {
    Q_OBJECT
private slots:
    void pitchRisesEvenlyWithHeight();
    void eachKeySoundsAsDesigned_data();
    void eachKeySoundsAsDesigned();
    void aMoveIsAToneAtItsPlace_data();
    void aMoveIsAToneAtItsPlace();
    void theTrailGivesBackItsEdges_data();
    void theTrailGivesBackItsEdges();
};

// Higher on the canvas, higher; equal steps up are equal steps by ear (the
// same ratio of pitches), over the design's octaves.
void SoundTest::pitchRisesEvenlyWithHeight()
{
    const RetainedImage canvas = windowCanvas();
    const double height = canvas.CanvasHeight();
    QCOMPARE(PitchAt(height, canvas), Design::MoveToneLowest);
    QCOMPARE(PitchAt(0, canvas), Design::MoveToneLowest * std::exp2(Design::MoveToneOctaves));
    const double step = PitchAt(100, canvas) / PitchAt(105, canvas);
    QVERIFY(step > 1);
    QVERIFY(std::abs(PitchAt(20, canvas) / PitchAt(25, canvas) - step) < 1e-9);
    QCOMPARE(PanAt(0, canvas), -1.0);
    QCOMPARE(PanAt(canvas.CanvasWidth(), canvas), 1.0);
    QCOMPARE(PanAt(canvas.CanvasWidth() / 2, canvas), 0.0);
}

void SoundTest::eachKeySoundsAsDesigned_data()
{
    QTest::addColumn<QString>("keys"); // the last does what is heard
    QTest::addColumn<QString>("heard");
    QTest::newRow("a move") << "6" << "tone";
    QTest::newRow("a refused move") << QString(40, '8') << "knock";
    QTest::newRow("a clear") << "665" << "falling";
    QTest::newRow("to the square") << "0" << "rising";
    QTest::newRow("back to the circle") << "00" << "falling";
    QTest::newRow("a key that does nothing") << "x" << "";
}

void SoundTest::eachKeySoundsAsDesigned()
{
    QFETCH(QString, keys);
    QFETCH(QString, heard);
    Lesson lesson = lessonAfter(keys.chopped(1));
    const Happening happening = lesson.Press(keys.back().unicode());
    const Notes notes = SoundOf(happening, lesson.state(), lesson.canvas());
    const double lowest = Design::MoveToneLowest;
    if (heard.isEmpty()) {
        QVERIFY(notes.empty());
        QVERIFY(SamplesOf(notes).empty());
        return;
    }
    const std::vector<double> left = channel(SamplesOf(notes), 0);
    QVERIFY2(largestStep(left) < Smooth || heard == "knock", "a click");
    if (heard == "tone") {
        QCOMPARE(notes.size(), std::size_t(1));
        QCOMPARE(left.size(), std::size_t(Design::MoveToneLength * Design::SoundSampleRate / 1000));
    } else if (heard == "knock") {
        // Below every move's pitch, and short.
        QVERIFY(notes.size() == 1 && notes[0].knock);
        QVERIFY(notes[0].from < lowest && notes[0].to < lowest);
        QVERIFY(left.size() <= std::size_t(Design::MoveToneLength * Design::SoundSampleRate / 1000));
    } else if (notes.size() == 1) {
        // A sweep from high to low.
        QCOMPARE(heard, QStringLiteral("falling"));
        QVERIFY(notes[0].from > 2 * notes[0].to);
        const std::size_t quarter = left.size() / 4;
        QVERIFY(pitchOf({left.begin(), left.begin() + long(quarter)})
                > 2 * pitchOf({left.end() - long(quarter), left.end()}));
    } else {
        // Two notes a little apart, the second higher when rising.
        QCOMPARE(notes.size(), std::size_t(2));
        QVERIFY(notes[1].start >= notes[0].start + notes[0].length);
        QCOMPARE(notes[1].from > notes[0].from, heard == "rising");
        const long gap = long(std::lround(notes[1].start * Design::SoundSampleRate / 1000));
        const double firstPitch = pitchOf({left.begin(), left.begin() + gap});
        const double secondPitch = pitchOf({left.begin() + gap, left.end()});
        QCOMPARE(secondPitch > firstPitch, heard == "rising");
    }
}

void SoundTest::aMoveIsAToneAtItsPlace_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("at the centre") << "64";
    QTest::newRow("up and left") << "7777777";
    QTest::newRow("far right") << QString(37, '6');
    QTest::newRow("down to the bottom edge") << QString(14, '3');
    QTest::newRow("up to the top edge") << QString(14, '7');
}

// The tone's pitch is the figure's height and its balance the figure's
// place across, as the samples have them.
void SoundTest::aMoveIsAToneAtItsPlace()
{
    QFETCH(QString, keys);
    Lesson lesson = lessonAfter(keys.chopped(1));
    const Happening happening = lesson.Press(keys.back().unicode());
    QCOMPARE(happening, Happening::Moved);
    const std::vector<float> samples = SamplesOf(SoundOf(happening, lesson.state(), lesson.canvas()));
    const std::vector<double> left = channel(samples, 0), right = channel(samples, 1);
    const double expected = PitchAt(lesson.state().CenterY, lesson.canvas());
    const double pitch = pitchOf(rms(left) > rms(right) ? left : right);
    QVERIFY2(std::abs(pitch / expected - 1) < 0.02, qPrintable(QStringLiteral("%1 Hz, not %2").arg(pitch).arg(expected)));
    // Equal power: the right's share of the power is sin² of the angle.
    const double pan = PanAt(lesson.state().CenterX, lesson.canvas());
    const double share = rms(right) * rms(right) / (rms(left) * rms(left) + rms(right) * rms(right));
    QVERIFY2(std::abs(share - std::pow(std::sin((pan + 1) * M_PI / 4), 2)) < 0.01, qPrintable(QString::number(share)));
    QVERIFY(std::abs(left.front()) < 0.01 && std::abs(left.back()) < 0.01);
}

void SoundTest::theTrailGivesBackItsEdges_data() { addTrailLessons(); }

// Played in the design's time from the left edge to the right, panned left
// to right: in every column the notes' pitches, read back as heights, are
// the trail's top and bottom edges within a step, and the samples run on
// without a click.
void SoundTest::theTrailGivesBackItsEdges()
{
    QFETCH(QString, keys);
    const Lesson lesson = lessonAfter(keys);
    const RetainedImage &canvas = lesson.canvas();
    const TrailShape shape(canvas.trail(), canvas);
    const Notes notes = TrailSound(shape, lesson.state(), canvas);
    const double step = lesson.state().StepSize;
    const auto heightOf = [&](double pitch) {
        return canvas.CanvasHeight() * (1 - std::log2(pitch / Design::MoveToneLowest) / Design::MoveToneOctaves);
    };
    const int columns = shape.lastColumn() - shape.firstColumn() + 1;
    const double each = Design::TrailSoundLength / columns;
    double lastPan = -2;
    for (int x = shape.firstColumn(); x <= shape.lastColumn(); ++x) {
        const double start = (x - shape.firstColumn()) * each;
        double top = canvas.CanvasHeight(), bottom = 0;
        int heard = 0;
        for (const Note &note : notes)
            if (std::abs(note.start - start) < each / 2) {
                top = std::min(top, heightOf(note.from));
                bottom = std::max(bottom, heightOf(note.from));
                QVERIFY(note.pan >= lastPan);
                lastPan = note.pan;
                ++heard;
            }
        const TrailShape::Column column = shape.column(x);
        if (column.empty()) {
            QCOMPARE(heard, 0);
            continue;
        }
        QVERIFY2(heard >= 1 && std::abs(top - column.top) <= step && std::abs(bottom - (column.bottom + 1)) <= step,
                 qPrintable(QStringLiteral("column %1: heard %2 to %3, the trail %4 to %5")
                                .arg(x).arg(top).arg(bottom).arg(column.top).arg(column.bottom + 1)));
    }
    const std::vector<float> samples = SamplesOf(notes);
    QCOMPARE(double(samples.size() / 2), std::round(Design::TrailSoundLength * Design::SoundSampleRate / 1000));
    QVERIFY2(largestStep(channel(samples, 0)) < 2 * Smooth, "a click");
    QVERIFY2(largestStep(channel(samples, 1)) < 2 * Smooth, "a click");
}

QTEST_APPLESS_MAIN(SoundTest)
#include "tst_sound.moc"
