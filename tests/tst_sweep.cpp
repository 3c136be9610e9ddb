// The figure's state and the ten key commands, on canvases of several extents.
#include "RecordingCanvas.h"
#include "canvas/CanvasDesign.h"
#include "sweep/Lesson.h"
#include "sweep/Sweep.h"

#include <QTest>

#include <cmath>

// Drives the sweep core directly through StartSweep, DrawShape and HandleKey on a RecordingCanvas,
// whose calls list holds each drawing as text such as "circle 50 30 20" or "box 30 10 70 50". It
// also drives it through Lesson, which returns a Happening for each key.
class SweepTest : public QObject {
    Q_OBJECT

private slots:
    void startsInTheMiddle_data();
    void startsInTheMiddle();
    void drawsTheFigureOfItsMode_data();
    void drawsTheFigureOfItsMode();
    void keys_data();
    void keys();
    void ignoresEverythingButDigits_data();
    void ignoresEverythingButDigits();
    void heldKeyStopsAtTheEdge_data();
    void heldKeyStopsAtTheEdge();
    void lessonTellsWhatEachKeyDid_data();
    void lessonTellsWhatEachKeyDid();
    void lessonStartsAfresh();
};

void SweepTest::startsInTheMiddle_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    // The centre is the whole part of half each extent: 101 / 2 = 50.5 gives 50, 7.5 / 2 = 3.75
    // gives 3, and the window's 177 / 2 = 88.5 gives 88.
    QTest::newRow("odd extents round down") << 101.0f << 61.0f << 50.0f << 30.0f;
    QTest::newRow("even extents") << 100.0f << 60.0f << 50.0f << 30.0f;
    QTest::newRow("fractional width") << 7.5f << 61.0f << 3.0f << 30.0f;
    QTest::newRow("the window's canvas") << 401.0f << 177.0f << 200.0f << 88.0f;
}

void SweepTest::startsInTheMiddle()
{
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(float, x);
    QFETCH(float, y);
    RecordingCanvas canvas(width, height);
    SweepState state;
    state.ShapeMode = 1; // start-up must reset whatever was there
    StartSweep(state, canvas);
    QCOMPARE(state.CenterX, x);
    QCOMPARE(state.CenterY, y);
    QCOMPARE(state.Radius, int16_t(20));
    QCOMPARE(state.StepSize, int16_t(5));
    QCOMPARE(state.ShapeMode, int16_t(0));
    // One circle and nothing else: the canvas is not cleared first.
    QCOMPARE(canvas.calls, QStringList{QStringLiteral("circle %1 %2 20").arg(x).arg(y)});
}

void SweepTest::drawsTheFigureOfItsMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("call");
    QTest::newRow("circle") << int(CircleMode) << "circle 50 30 20";
    // The box has the circle's extent: centre (50, 30) and radius 20 give left 30, top 10, right
    // 70 and bottom 50.
    QTest::newRow("square around the same circle") << int(SquareMode) << "box 30 10 70 50";
}

void SweepTest::drawsTheFigureOfItsMode()
{
    QFETCH(int, mode);
    QFETCH(QString, call);
    RecordingCanvas canvas(101, 61);
    // Aggregate order is CenterX, CenterY, Radius, StepSize, ShapeMode.
    const SweepState state{50, 30, 20, 5, int16_t(mode)};
    DrawShape(state, canvas);
    QCOMPARE(canvas.calls, QStringList{call});
}

// Each row places the figure, types some keys and lists exactly what they
// drew and where the figure ends up. The canvas is 101 x 61 unless a row
// says otherwise.
void SweepTest::keys_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("fromX");
    QTest::addColumn<float>("fromY");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("drawn");
    QTest::addColumn<float>("toX");
    QTest::addColumn<float>("toY");
    QTest::addColumn<int>("mode");

    auto row = [](const char *name, float width, float fromX, float fromY, const char *typed,
                  QStringList drawn, float toX, float toY, int mode = 0) {
        QTest::newRow(name) << width << fromX << fromY << QString::fromLatin1(typed) << drawn
                            << toX << toY << mode;
    };
    // One step in each keypad direction.
    row("1 down-left", 101, 50, 30, "1", {"circle 45 35 20"}, 45, 35);
    row("2 down", 101, 50, 30, "2", {"circle 50 35 20"}, 50, 35);
    row("3 down-right", 101, 50, 30, "3", {"circle 55 35 20"}, 55, 35);
    row("4 left", 101, 50, 30, "4", {"circle 45 30 20"}, 45, 30);
    row("6 right", 101, 50, 30, "6", {"circle 55 30 20"}, 55, 30);
    row("7 up-left", 101, 50, 30, "7", {"circle 45 25 20"}, 45, 25);
    row("8 up", 101, 50, 30, "8", {"circle 50 25 20"}, 50, 25);
    row("9 up-right", 101, 50, 30, "9", {"circle 55 25 20"}, 55, 25);

    // The last step towards an edge may pass it; the next one is refused.
    row("6 past the right edge, then refused", 101, 80, 30, "66", {"circle 85 30 20"}, 85, 30);
    row("8 twice, third refused at the top", 101, 50, 30, "888",
        {"circle 50 25 20", "circle 50 20 20"}, 50, 20);
    // 41 + 20 = 61 is not below the height 61, so the figure cannot go down.
    row("2 refused against the bottom", 101, 50, 41, "2", {}, 50, 41);
    // At x 20, 20 - 20 = 0 is not above 0, so 4, 1 and 7 are all refused.
    row("left tests are strict at 20", 101, 20, 30, "417", {}, 20, 30);
    row("right-up still moves from the left edge", 101, 20, 30, "9", {"circle 25 25 20"}, 25, 25);
    row("3 refused at the bottom, 6 still moves", 101, 50, 45, "36", {"circle 55 45 20"}, 55, 45);
    // A diagonal is refused whole when either of its axes is blocked; it never moves along the
    // free axis alone.
    row("diagonal does not slide along the top", 101, 50, 20, "79", {}, 50, 20);
    row("three 6 leave three more figures", 101, 50, 30, "666",
        {"circle 55 30 20", "circle 60 30 20", "circle 65 30 20"}, 65, 30);
    // Both sides are blocked at once: 3 - 20 is below 0 and 3 + 20 passes 7.5.
    row("nowhere to go on a 7.5 wide canvas", 7.5f, 3, 30, "46", {}, 3, 30);

    // "5" wipes the trail and "0" also swaps the figure; neither moves it.
    row("5 clears and redraws in place", 101, 50, 30, "5", {"clear", "circle 50 30 20"}, 50, 30);
    row("0 gives a square", 101, 50, 30, "0", {"clear", "box 30 10 70 50"}, 50, 30, 1);
    row("0 twice gives the circle back", 101, 50, 30, "00",
        {"clear", "box 30 10 70 50", "clear", "circle 50 30 20"}, 50, 30, 0);
    // After 0 the square steps like the circle, with the same edge tests and one box per step, and
    // nothing is cleared.
    row("a square moves like the circle", 101, 50, 30, "06",
        {"clear", "box 30 10 70 50", "box 35 10 75 50"}, 55, 30, 1);
    row("5 keeps the square", 101, 50, 30, "065",
        {"clear", "box 30 10 70 50", "box 35 10 75 50", "clear", "box 35 10 75 50"}, 55, 30, 1);
}

void SweepTest::keys()
{
    QFETCH(float, width);
    QFETCH(float, fromX);
    QFETCH(float, fromY);
    QFETCH(QString, typed);
    QFETCH(QStringList, drawn);
    QFETCH(float, toX);
    QFETCH(float, toY);
    QFETCH(int, mode);

    // The height is 61 for every row; only the width varies.
    RecordingCanvas canvas(width, 61);
    SweepState state;
    // StartSweep sets radius, step and mode. The centre is then set directly, which draws nothing,
    // and the start circle is wiped from calls, so only what the typed keys drew is compared.
    StartSweep(state, canvas);
    state.CenterX = fromX;
    state.CenterY = fromY;
    canvas.calls.clear();
    for (const QChar key : typed)
        HandleKey(state, canvas, key.unicode());
    QCOMPARE(canvas.calls, drawn);
    QCOMPARE(state.CenterX, toX);
    QCOMPARE(state.CenterY, toY);
    QCOMPARE(state.ShapeMode, int16_t(mode));
    // Radius and step never change, whatever the keys.
    QCOMPARE(state.Radius, int16_t(20));
    QCOMPARE(state.StepSize, int16_t(5));
}

void SweepTest::ignoresEverythingButDigits_data()
{
    QTest::addColumn<int>("code");
    // Each code must be ignored outright. The list covers the neighbours of ASCII '0'..'9' ('/'
    // and ':'), controls, another script's five, lone surrogates and a non-character.
    const std::pair<const char *, int> codes[] = {
        {"letter a", 'a'}, {"letter Z", 'Z'}, {"space", ' '}, {"Enter", '\r'},
        {"line feed", '\n'}, {"tab", '\t'}, {"NUL", 0}, {"Escape", 0x1B},
        {"slash, below 0", '/'}, {"colon, above 9", ':'}, {"minus", '-'},
        {"DEL", 0x7F}, {"Arabic-Indic five", 0x0665}, {"lone high surrogate", 0xD800},
        {"lone low surrogate", 0xDC35}, {"non-character", 0xFFFF},
    };
    for (const auto &[name, code] : codes)
        QTest::newRow(name) << code;
    // Full-width digits U+FF10 to U+FF19 look like digits but are not ASCII '0'..'9', so they too
    // must do nothing.
    for (int digit = 0; digit <= 9; ++digit)
        QTest::addRow("full-width %d", digit) << 0xFF10 + digit;
}

void SweepTest::ignoresEverythingButDigits()
{
    QFETCH(int, code);
    RecordingCanvas canvas(101, 61);
    SweepState state;
    StartSweep(state, canvas);
    canvas.calls.clear();
    // Every code here is below 0x10000, so narrowing it to char16_t keeps it whole.
    HandleKey(state, canvas, char16_t(code));
    // Not even a clear is drawn.
    QVERIFY(canvas.calls.isEmpty());
    QCOMPARE(state.CenterX, 50.0f);
    QCOMPARE(state.CenterY, 30.0f);
    QCOMPARE(state.ShapeMode, int16_t(0));
}

void SweepTest::heldKeyStopsAtTheEdge_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<float>("toX");
    QTest::addColumn<float>("toY");
    // From (200, 88) on the window's 401 x 177 canvas.
    QTest::newRow("6 right") << QChar('6') << 385.0f << 88.0f;
    QTest::newRow("4 left stops exactly on the edge") << QChar('4') << 20.0f << 88.0f;
    QTest::newRow("8 up") << QChar('8') << 200.0f << 18.0f;
    QTest::newRow("2 down") << QChar('2') << 200.0f << 158.0f;
    // A diagonal stops when its first axis is blocked: 14 steps down reach 158, which takes x to
    // 200 + 70 = 270.
    QTest::newRow("3 down-right stops at the bottom") << QChar('3') << 270.0f << 158.0f;
    QTest::newRow("7 up-left stops at the top") << QChar('7') << 130.0f << 18.0f;
}

void SweepTest::heldKeyStopsAtTheEdge()
{
    QFETCH(QChar, key);
    QFETCH(float, toX);
    QFETCH(float, toY);
    RecordingCanvas canvas(401, 177);
    SweepState state;
    StartSweep(state, canvas);
    // 500 presses are far more than the 37 steps at most that any direction takes here, so every
    // row ends held against its edge.
    for (int repeat = 0; repeat < 500; ++repeat)
        HandleKey(state, canvas, key.unicode());
    QCOMPARE(state.CenterX, toX);
    QCOMPARE(state.CenterY, toY);
    // Every accepted press drew exactly one figure, and none was drawn after
    // the figure stopped.
    const int steps = int(std::max(std::abs(toX - 200), std::abs(toY - 88)) / 5);
    // The extra 1 is the start circle from StartSweep, since calls are not cleared in this test.
    QCOMPARE(canvas.calls.size(), 1 + steps);
}

// What a key did, from the state before and after it: each row plays keys
// from the start, then presses one more.
void SweepTest::lessonTellsWhatEachKeyDid_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<int>("happening");
    QTest::addColumn<bool>("drew");
    // drew is true for every happening except Nothing and Refused, so even a clear of an empty
    // trail must redraw the figure.
    const auto row = [](const char *name, const QString &before, char key, Happening happening) {
        QTest::newRow(name) << before << QChar(key) << int(happening) << (happening != Happening::Nothing
                                                                           && happening != Happening::Refused);
    };
    row("a move", "", '6', Happening::Moved);
    row("a diagonal", "66", '9', Happening::Moved);
    // From x 200, as on the window's canvas in heldKeyStopsAtTheEdge, 36 sixes reach 380, the 37th
    // passes the edge to 385 and a 38th is refused.
    row("the last move that passes the edge", QString(36, '6'), '6', Happening::Moved);
    row("a move refused at the edge", QString(37, '6'), '6', Happening::Refused);
    // Fourteen 8s take y from 88 to 18, where the top blocks the up half of 9.
    row("a diagonal refused along the top", QString(14, '8'), '9', Happening::Refused);
    row("a clear", "66", '5', Happening::Cleared);
    row("a clear of nothing", "", '5', Happening::Cleared);
    row("a switch to the square", "6", '0', Happening::Switched);
    row("a switch back", "0", '0', Happening::Switched);
    row("a letter", "6", 'a', Happening::Nothing);
    row("a full-width digit", "6", char(0), Happening::Nothing);
}

void SweepTest::lessonTellsWhatEachKeyDid()
{
    QFETCH(QString, before);
    QFETCH(QChar, key);
    QFETCH(int, happening);
    QFETCH(bool, drew);
    Lesson lesson(CanvasColoursAs(AsArgb32));
    // QStringView exposes the QString's UTF-16 buffer, which PlayFromStart reads as a
    // u16string_view without copying.
    lesson.PlayFromStart(std::u16string_view(QStringView(before).utf16(), before.size()));
    const SweepState was = lesson.state();
    // The trail size and the changed region are taken now, and takeChanged drains what the earlier
    // keys changed, so only this press is measured.
    const std::size_t copies = lesson.canvas().trail().Size();
    lesson.canvas().takeChanged();
    // A row with a null key presses U+FF16, the full-width six, which must count as Nothing.
    const char16_t code = key.isNull() ? u'\uFF16' : key.unicode();
    QCOMPARE(int(lesson.Press(code)), happening);
    QCOMPARE(!lesson.canvas().takeChanged().empty(), drew);
    // Nothing and Refused leave the position and the trail untouched.
    if (happening == int(Happening::Nothing) || happening == int(Happening::Refused)) {
        QCOMPARE(lesson.state().CenterX, was.CenterX);
        QCOMPARE(lesson.canvas().trail().Size(), copies);
    } else {
        // The lesson's statement is now this key's.
        QCOMPARE(int(lesson.lastHappening()), happening);
        QCOMPARE(lesson.lastKey(), code);
    }
    if (happening == int(Happening::Refused))
        QCOMPARE(lesson.statement(Language::English), "Edge. Cannot move further " + std::string(key == '6' ? "right" : "up-right") + ".");
}

// Starting again empties the canvas, puts the circle back in the middle and
// forgets the last key, which has no statement before any key.
void SweepTest::lessonStartsAfresh()
{
    Lesson lesson(CanvasColoursAs(AsArgb32));
    // The trailing 'a' does nothing, so the statement and the last key stay those of the third 6.
    lesson.PlayFromStart("0666a");
    QCOMPARE(lesson.statement(Language::English), std::string("3 right."));
    QCOMPARE(lesson.lastKey(), u'6');
    lesson.PlayFromStart(std::string_view());
    QCOMPARE(lesson.statement(Language::English), std::string());
    QCOMPARE(lesson.description(Language::English), std::string("Circle, at the centre. 1 copy in the trail, covering 2 percent of the canvas."));
    QCOMPARE(lesson.state().CenterX, 200.0f);
    QCOMPARE(lesson.state().ShapeMode, CircleMode);
}

QTEST_APPLESS_MAIN(SweepTest)
#include "tst_sweep.moc"
