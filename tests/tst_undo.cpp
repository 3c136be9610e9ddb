// Undo and redo in the core's lesson: after an undo the figure, the picture
// and the trail are exactly those of the shorter lesson, to the pixel, at
// every ratio; a redo does the key again; a new key drops what could be
// redone.
#include "Pixels.h"
#include "Sweeps.h"

#include <QTest>

#include <functional>
#include <map>
#include <string_view>

namespace {

// Keys typed, with 'u' for an undo and 'r' for a redo, 'p' to start a
// replay, 's' for its next step and 'x' to stop it; and the keys that, typed
// from the start, make the same lesson once a replay is over.
struct Played {
    Lesson lesson;
    QString same;
};

Played play(const QString &script, double ratio)
{
    Played played{Lesson(TestColours, ratio), {}};
    played.lesson.Start();
    QStringList undone;
    QStringList done; // each acting key's own
    for (const QChar key : script) {
        if (key == 'u') {
            if (played.lesson.Undo() == Happening::Undone)
                undone << done.takeLast();
        } else if (key == 'r') {
            if (played.lesson.Redo() == Happening::Redone)
                done << undone.takeLast();
        } else if (key == 'p') {
            played.lesson.StartReplay();
        } else if (key == 's') {
            played.lesson.ReplayStep();
        } else if (key == 'x') {
            played.lesson.StopReplay();
        } else {
            const Happening happening = played.lesson.Press(key.unicode());
            if (happening == Happening::Moved || happening == Happening::Cleared || happening == Happening::Switched) {
                done << QString(key);
                undone.clear();
            }
        }
    }
    played.same = done.join(QString());
    return played;
}

QList<Figure> trailOf(const Lesson &lesson)
{
    QList<Figure> figures;
    lesson.canvas().trail().ForEachInOrder([&](const Figure &figure) { figures << figure; });
    return figures;
}

// Digits, undos and redos.
QString randomScript(quint32 seed, int length) { return randomKeys(seed, length, u"1234567890uur"); }

std::size_t hashOf(const RetainedImage &canvas)
{
    const auto *bytes = reinterpret_cast<const char *>(canvas.pixels());
    return std::hash<std::string_view>()({bytes, std::size_t(canvas.pixelWidth()) * canvas.pixelHeight() * 4});
}

// The picture after each step of the keys played from the start, by its
// hash: every step, or where a clear or a switch is and every `every`th.
std::map<std::size_t, std::size_t> picturesOf(const std::string &keys, double ratio, std::size_t every)
{
    std::map<std::size_t, std::size_t> pictures;
    Lesson lesson(TestColours, ratio);
    lesson.Start();
    pictures[0] = hashOf(lesson.canvas());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        lesson.Press(char16_t(keys[i]));
        const bool clearing = keys[i] == '5' || keys[i] == '0' || (i + 1 < keys.size() && (keys[i + 1] == '5' || keys[i + 1] == '0'));
        if (lesson.steps() % every == 0 || clearing)
            pictures[lesson.steps()] = hashOf(lesson.canvas());
    }
    return pictures;
}

// Takes back every step of the lesson one by one, then does them all again:
// after each, the picture is the one the same steps make from the start.
void undoAndRedoAll(Lesson &lesson, const std::map<std::size_t, std::size_t> &pictures, const std::string &keys,
                    double ratio)
{
    const auto check = [&](const char *what) {
        const auto expected = pictures.find(lesson.steps());
        if (expected == pictures.end() || hashOf(lesson.canvas()) == expected->second)
            return true;
        Lesson same(TestColours, ratio);
        same.Start();
        for (const char key : keys)
            if (same.steps() < lesson.steps())
                same.Press(char16_t(key));
        qWarning("%s to step %zu at %g: %s", what, lesson.steps(), ratio,
                 qPrintable(firstDifference(imageOf(lesson.canvas()), imageOf(same.canvas()))));
        return false;
    };
    const std::size_t steps = lesson.steps();
    for (std::size_t i = 0; i < steps; ++i) {
        QCOMPARE(lesson.Undo(), Happening::Undone);
        QVERIFY(check("undone"));
    }
    QCOMPARE(lesson.Undo(), Happening::NothingToUndo);
    for (std::size_t i = 0; i < steps; ++i) {
        QCOMPARE(lesson.Redo(), Happening::Redone);
        QVERIFY(check("redone"));
    }
    QCOMPARE(lesson.Redo(), Happening::NothingToRedo);
}

} // namespace

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void undoneIsTheShorterLesson_data();
    void undoneIsTheShorterLesson();
    void undoAfterANewRatio();
    void everyStepOfLongLessons_data();
    void everyStepOfLongLessons();
    void aNewRatioKeepsTheHistory();
    void pastTheBudgetForPictures();
    void whatEachSays_data();
    void whatEachSays();
    void replayDrawsTheLessonAgainAndStopsWhole_data();
    void replayDrawsTheLessonAgainAndStopsWhole();
    void replayKeysAndPaces_data();
    void replayKeysAndPaces();
};

void UndoTest::undoneIsTheShorterLesson_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("a move") << "6u";
    QTest::newRow("moves, then back two") << "66699uu";
    QTest::newRow("a move over its own trail") << "6644u";
    QTest::newRow("refused moves are not steps") << QString(40, '6') + "u";
    QTest::newRow("edges") << QString(40, '8') + QString(40, '4') + "uuu";
    QTest::newRow("a clear brings the trail back") << "66335u";
    QTest::newRow("a switch brings circle and trail back") << "6630u";
    QTest::newRow("undo all, redo all") << "6630669" "uuuuuuu" "rrrrrrr";
    QTest::newRow("a key after an undo drops the redo") << "666uu8r";
    QTest::newRow("more undos than steps") << "66uuuu";
    QTest::newRow("clears and switches undone and redone") << "650650" "uuu" "rr" "u";
    QTest::newRow("a random lesson") << randomScript(5, 4000);
    QTest::newRow("another") << randomScript(9, 4000);
}

void UndoTest::undoneIsTheShorterLesson()
{
    QFETCH(QString, script);
    for (const double ratio : {1.0, 1.25, 2.0}) {
        const Played played = play(script, ratio);
        const Lesson same = lessonAfter(played.same, ratio);
        const QImage undone = imageOf(played.lesson.canvas()), expected = imageOf(same.canvas());
        QVERIFY2(undone == expected, qPrintable(QStringLiteral("at %1: %2").arg(ratio).arg(firstDifference(undone, expected))));
        QCOMPARE(played.lesson.state().CenterX, same.state().CenterX);
        QCOMPARE(played.lesson.state().CenterY, same.state().CenterY);
        QCOMPARE(played.lesson.state().ShapeMode, same.state().ShapeMode);
        QVERIFY(trailOf(played.lesson) == trailOf(same));
        QCOMPARE(played.lesson.steps(), same.steps());
        QCOMPARE(played.lesson.description(Language::English), same.description(Language::English));
    }
}

// A new ratio makes the canvas forget its journal: an undo then draws the
// shorter lesson again, and the journal is kept from there on.
void UndoTest::undoAfterANewRatio()
{
    Played played = play("66633", 1);
    played.lesson.canvas().setRatio(2);
    QCOMPARE(played.lesson.Undo(), Happening::Undone);
    QCOMPARE(imageOf(played.lesson.canvas()), imageOf(lessonAfter("6663", 2).canvas()));
    QCOMPARE(played.lesson.Undo(), Happening::Undone);
    QCOMPARE(imageOf(played.lesson.canvas()), imageOf(lessonAfter("666", 2).canvas()));
    QCOMPARE(played.lesson.Redo(), Happening::Redone);
    QCOMPARE(played.lesson.Redo(), Happening::Redone);
    QCOMPARE(imageOf(played.lesson.canvas()), imageOf(lessonAfter("66633", 2).canvas()));
}

// Lessons of the shapes whose undo is dearest: many clears or switches,
// clears of long trails (whose pictures are packed), a held key, a storm.
void UndoTest::everyStepOfLongLessons_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<double>("ratio");
    const std::pair<const char *, std::string> shapes[] = {
        {"a move then a clear", movesThen(1, '5', 40)},
        {"a move then a switch", movesThen(1, '0', 40)},
        {"20 moves then a clear", movesThen(20, '5', 10)},
        {"a held key", sweepingKeys(300)},
        {"a storm", storm(300, 7)},
    };
    for (const auto &[name, keys] : shapes)
        for (const double ratio : {1.0, 1.25, 2.0, 4.0})
            QTest::addRow("%s at %g", name, ratio) << QByteArray::fromStdString(keys) << ratio;
}

void UndoTest::everyStepOfLongLessons()
{
    QFETCH(QByteArray, keys);
    QFETCH(double, ratio);
    Lesson lesson(TestColours, ratio);
    lesson.PlayFromStart(keys.toStdString());
    undoAndRedoAll(lesson, picturesOf(keys.toStdString(), ratio, 1), keys.toStdString(), ratio);
}

// The canvas drawn at another ratio keeps the whole history, and every step
// is still taken back exactly, at the new ratio.
void UndoTest::aNewRatioKeepsTheHistory()
{
    const std::string keys = movesThen(20, '5', 6) + movesThen(1, '0', 10);
    Lesson lesson(TestColours, 1.25);
    lesson.PlayFromStart(keys);
    const std::size_t start = lesson.canvas().journalStart(), end = lesson.canvas().journalEnd();
    lesson.canvas().setRatio(2);
    QCOMPARE(lesson.canvas().journalStart(), start);
    QCOMPARE(lesson.canvas().journalEnd(), end);
    undoAndRedoAll(lesson, picturesOf(keys, 2, 1), keys, 2);
}

// At the largest ratio, the packed pictures of many clears of long trails
// pass their budget: the oldest give way, the history stays within its
// budget, and their clears are still taken back exactly, from the trail.
void UndoTest::pastTheBudgetForPictures()
{
    const double ratio = RetainedImage::LargestRatio;
    const std::string keys = movesThen(150, '5', 70);
    Lesson lesson(TestColours, ratio);
    lesson.PlayFromStart(keys);
    QVERIFY(lesson.historyBytes() <= RetainedImage::JournalBytes + RetainedImage::PictureBytes + keys.size() * 64);
    undoAndRedoAll(lesson, picturesOf(keys, ratio, 500), keys, ratio);
}

void UndoTest::whatEachSays_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");
    QTest::newRow("a move undone") << "666u" << "Undone. 2 right." << "元に戻しました。右に2。";
    QTest::newRow("back to the centre") << "6u" << "Undone. At the centre." << "元に戻しました。中央。";
    QTest::newRow("a clear undone") << "6665u" << "Undone. 4 copies in the trail." << "元に戻しました。跡に図形4個。";
    QTest::newRow("a switch undone") << "60u" << "Undone. Circle." << "元に戻しました。円。";
    QTest::newRow("a move redone") << "666ur" << "Redone. 3 right." << "やり直しました。右に3。";
    QTest::newRow("a clear redone") << "65ur" << "Redone. Trail cleared." << "やり直しました。跡を消しました。";
    QTest::newRow("nothing to undo") << "u" << "Nothing to undo." << "元に戻すものはありません。";
    QTest::newRow("nothing to redo") << "6r" << "Nothing to redo." << "やり直すものはありません。";
    QTest::newRow("a key after them speaks for itself") << "66u8" << "1 right, 1 up." << "右に1、上に1。";
    QTest::newRow("a replay starting") << "66p" << "Replay from the start." << "最初から再生します。";
    QTest::newRow("a replay's step speaks as its key") << "660ps" << "1 right." << "右に1。";
    QTest::newRow("a replay stopped")
        << "660pss" "x" << "Replay stopped. Square, 2 right. 1 copy in the trail, covering 2 percent of the canvas." << "再生を止めました。正方形、右に2。跡に図形1個、キャンバスの2パーセント。";
}

void UndoTest::whatEachSays()
{
    QFETCH(QString, script);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    const Played played = play(script, 1);
    QCOMPARE(QString::fromStdString(played.lesson.statement(Language::English)), english);
    QCOMPARE(QString::fromStdString(played.lesson.statement(Language::Japanese)), japanese);
}

void UndoTest::replayDrawsTheLessonAgainAndStopsWhole_data()
{
    QTest::addColumn<QString>("script"); // what the lesson was before the replay
    QTest::addColumn<double>("newRatio"); // a ratio the canvas is drawn at before it, if any
    QTest::newRow("moves, a clear, a switch") << "6663330" "5" "99" << 0.0;
    QTest::newRow("with steps to redo") << "666333999uu" << 0.0;
    QTest::newRow("starting with a clear") << "5" "666333999666333" << 0.0;
    QTest::newRow("a random lesson at 1.25") << randomScript(11, 600) << 0.0;
    QTest::newRow("after a new ratio") << "66633305" << 2.0;
}

// Each step of a replay shows the lesson up to it, to the pixel; stopped
// half-way, or played to its end, the lesson is whole: the same picture,
// trail, steps and what could be redone.
void UndoTest::replayDrawsTheLessonAgainAndStopsWhole()
{
    QFETCH(QString, script);
    QFETCH(double, newRatio);
    const double ratio = newRatio ? newRatio : 1.25;
    for (const bool stopped : {false, true}) {
        Played played = play(script, 1.25);
        Lesson &lesson = played.lesson;
        if (newRatio)
            lesson.canvas().setRatio(newRatio);
        const std::string keys = lesson.keys();
        const QImage whole = imageOf(lessonAfter(played.same, ratio).canvas());
        const bool couldRedo = lesson.canRedo();
        QCOMPARE(lesson.StartReplay(), Happening::ReplayStarted);
        QVERIFY(lesson.replaying());
        QCOMPARE(imageOf(lesson.canvas()), imageOf(lessonAfter("", ratio).canvas()));
        const std::size_t until = stopped ? keys.size() / 2 : keys.size();
        for (std::size_t step = 1; step <= until; ++step) {
            QVERIFY(lesson.ReplayStep() != Happening::Nothing);
            const QImage shown = imageOf(lesson.canvas());
            const QImage expected = imageOf(lessonAfter(QString::fromStdString(keys.substr(0, step)), ratio).canvas());
            QVERIFY2(shown == expected, qPrintable(QStringLiteral("step %1: %2").arg(step).arg(firstDifference(shown, expected))));
        }
        if (stopped)
            QCOMPARE(lesson.StopReplay(), keys.size() > 1 ? Happening::ReplayStopped : Happening::Nothing);
        else
            QCOMPARE(lesson.ReplayStep(), Happening::Nothing);
        QVERIFY(!lesson.replaying());
        QCOMPARE(firstDifference(imageOf(lesson.canvas()), whole), QString());
        QCOMPARE(lesson.keys(), keys);
        QCOMPARE(lesson.canRedo(), couldRedo);
        QVERIFY(trailOf(lesson) == trailOf(lessonAfter(played.same, ratio)));
        // And every step can still be taken back.
        lesson.Undo();
        QCOMPARE(imageOf(lesson.canvas()),
                 imageOf(lessonAfter(QString::fromStdString(keys.substr(0, keys.size() - 1)), ratio).canvas()));
    }
}

void UndoTest::replayKeysAndPaces_data()
{
    // What is done during a replay of "6663": 's' its next step, '+' Up and
    // '-' Down, 'R' the replay command again, 'u' an undo, any other
    // character typed; then what the last did, whether the replay goes on,
    // its pace, and the wait before its next step.
    QTest::addColumn<int>("pace"); // as it was set before
    QTest::addColumn<QString>("during");
    QTest::addColumn<Happening>("last");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<int>("paceAfter");
    QTest::addColumn<double>("wait");
    const double hold = Design::ReplayFirstHold;
    QTest::newRow("the start picture held first") << 8 << "" << Happening::ReplayStarted << true << 8 << hold;
    QTest::newRow("then a beat a step") << 8 << "s" << Happening::Moved << true << 8 << 125.0;
    QTest::newRow("a digit only stops it") << 8 << "s6" << Happening::ReplayStopped << false << 8 << 0.0;
    QTest::newRow("a clear's digit too") << 8 << "5" << Happening::ReplayStopped << false << 8 << 0.0;
    QTest::newRow("a letter does nothing") << 8 << "sa" << Happening::Nothing << true << 8 << 125.0;
    QTest::newRow("nor a space") << 8 << " " << Happening::Nothing << true << 8 << hold;
    QTest::newRow("the command again stops it") << 8 << "ssR" << Happening::ReplayStopped << false << 8 << 0.0;
    QTest::newRow("an undo stops it first") << 8 << "su" << Happening::Undone << false << 8 << 0.0;
    QTest::newRow("played to its end") << 8 << "ssss" << Happening::Moved << false << 8 << 0.0;
    QTest::newRow("Up, from the next step") << 8 << "s+" << Happening::Moved << true << 16 << 62.5;
    QTest::newRow("Up keeps the start picture's hold") << 8 << "+" << Happening::ReplayStarted << true << 16 << hold;
    QTest::newRow("Up to the fastest, and no further") << 8 << "s+++" << Happening::Moved << true << 32 << 31.25;
    QTest::newRow("Down to the slowest, and no further") << 8 << "s----" << Happening::Moved << true << 1 << 1000.0;
    QTest::newRow("from the command line's pace, Up") << 5 << "s+" << Happening::Moved << true << 8 << 125.0;
    QTest::newRow("from the command line's pace, Down") << 5 << "s-" << Happening::Moved << true << 4 << 250.0;
}

// The rules every edition keeps a replay by: the keys that stop it, the
// holds, the paces. A pace is kept for the next replay, and Up and Down do
// nothing for a lesson not replaying (the key is left to the page or the
// window).
void UndoTest::replayKeysAndPaces()
{
    QFETCH(int, pace);
    QFETCH(QString, during);
    QFETCH(Happening, last);
    QFETCH(bool, goesOn);
    QFETCH(int, paceAfter);
    QFETCH(double, wait);
    Lesson lesson = lessonAfter("6663", 1);
    lesson.setReplayPace(pace);
    QVERIFY(!lesson.ChangeReplayPace(true));
    QCOMPARE(lesson.replayPace(), pace);
    Happening happening = lesson.StartReplay();
    for (const QChar key : during) {
        if (key == 's')
            happening = lesson.ReplayStep();
        else if (key == '+' || key == '-')
            QVERIFY(lesson.ChangeReplayPace(key == '+'));
        else if (key == 'R')
            happening = lesson.ToggleReplay();
        else if (key == 'u')
            happening = lesson.Undo();
        else
            happening = lesson.Press(key.unicode());
    }
    QCOMPARE(happening, last);
    QCOMPARE(lesson.replaying(), goesOn);
    QCOMPARE(lesson.replayPace(), paceAfter);
    if (goesOn)
        QCOMPARE(lesson.replayWait(), wait);
    // Whatever stopped it, the lesson is whole (less the step undone).
    lesson.StopReplay();
    QCOMPARE(lesson.keys(), during.contains('u') ? "666" : "6663");
    QCOMPARE(lesson.ToggleReplay(), Happening::ReplayStarted);
    QCOMPARE(lesson.replayPace(), paceAfter);
}

QTEST_APPLESS_MAIN(UndoTest)
#include "tst_undo.moc"
