#pragma once

#include "sweep/Lesson.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <string_view>

// The window's lesson: every change to it goes through here, and its views
// (the canvas, what a screen reader hears, the sound, the commands) are told
// what changed through its signals, as the page's are through its one
// funnel. The lesson's own rules decide what a key does, a replay's keys and
// paces too; this only keeps a replay's time.
class LessonBoard : public QObject {
    Q_OBJECT

public:
    // A lesson whose canvas is in these colours.
    LessonBoard(CanvasColours colours, QObject *parent);

    const Lesson &lesson() const { return lesson_; }
    // For the window's picture, which draws it at its own ratio.
    RetainedImage &canvas() { return lesson_.canvas(); }
    bool replaying() const { return lesson_.replaying(); }
    int replayPace() const { return lesson_.replayPace(); }
    void setReplayPace(int stepsPerSecond) { lesson_.setReplayPace(stepsPerSecond); }

    // One typed character; an undo; a redo.
    void press(char16_t code);
    void undo();
    void redo();
    // Replay (the command again stops it), stopped (Escape, a click), and
    // made faster or slower (Up, Down; false when no replay took the key).
    void toggleReplay();
    void stopReplay();
    bool changeReplayPace(bool faster);
    // A lesson in place of this one, played from the start picture.
    void play(std::u16string_view keys);

signals:
    // A key, a command or a replay's step did something to the lesson.
    void changed(Happening happening);
    // Another lesson took its place: started, opened or played from keys.
    void replaced();
    // A replay began or ended.
    void replayingChanged(bool on);

private:
    void tell(Happening happening);
    void keepReplayTime();
    void replayStep();
    void waitForNextStep();

    Lesson lesson_;
    QTimer replayTimer_;
    QElapsedTimer clock_;
    double due_ = 0; // when the replay's next step is due, on clock_, in milliseconds
    bool replayOn_ = false;
};
