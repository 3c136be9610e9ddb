#include "LessonBoard.h"

#include <algorithm>
#include <cmath>

LessonBoard::LessonBoard(CanvasColours colours, QObject *parent) : QObject(parent), lesson_(colours)
{
    replayTimer_.setSingleShot(true);
    replayTimer_.setTimerType(Qt::PreciseTimer);
    connect(&replayTimer_, &QTimer::timeout, this, &LessonBoard::replayStep);
    clock_.start();
}

void LessonBoard::press(char16_t code) { tell(lesson_.Press(code)); }
void LessonBoard::undo() { tell(lesson_.Undo()); }
void LessonBoard::redo() { tell(lesson_.Redo()); }
void LessonBoard::toggleReplay() { tell(lesson_.ToggleReplay()); }
void LessonBoard::stopReplay() { tell(lesson_.StopReplay()); }
bool LessonBoard::changeReplayPace(bool faster) { return lesson_.ChangeReplayPace(faster); }

void LessonBoard::play(std::u16string_view keys)
{
    lesson_.PlayFromStart(keys);
    emit replaced();
    keepReplayTime();
}

void LessonBoard::tell(Happening happening)
{
    if (happening != Happening::Nothing)
        emit changed(happening);
    keepReplayTime();
}

// Whatever ended a replay (its last step, a key, an undo), its timer ends
// with it.
void LessonBoard::keepReplayTime()
{
    const bool on = lesson_.replaying();
    if (on == replayOn_)
        return;
    replayOn_ = on;
    if (on) {
        due_ = double(clock_.nsecsElapsed()) / 1e6;
        waitForNextStep();
    } else {
        replayTimer_.stop();
    }
    emit replayingChanged(on);
}

void LessonBoard::replayStep()
{
    tell(lesson_.ReplayStep());
    if (replayOn_)
        waitForNextStep();
}

// Steps are due a beat apart from the replay's start, however long each
// took to show, so that the pace holds.
void LessonBoard::waitForNextStep()
{
    // A step shown late (a busy machine) is not made up for by a burst.
    const double now = double(clock_.nsecsElapsed()) / 1e6;
    due_ = std::max(due_ + lesson_.replayWait(), now);
    replayTimer_.start(int(std::lround(due_ - now)));
}
