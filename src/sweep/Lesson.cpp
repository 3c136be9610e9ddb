/*
 * Keeps a lesson's undo history as steps. Each step holds its key, what the key did, the state
 * before it and where the canvas journal ended. Undo asks the canvas to take back to that mark and
 * restores the state; if the journal no longer reaches the mark, it draws every remaining step
 * again. Redo and replay run the same key through HandleKey again. Replay moves every done step
 * onto undone_, and redo brings them back one at a time; replayLeft_ counts the steps left and
 * doubles as the replaying flag.
 */
#include "Lesson.h"

#include "Shape.h"
#include "Sweep.h"
#include "canvas/CanvasDesign.h"

#include <algorithm>

Lesson::Lesson(CanvasColours colours, double ratio) : canvas_(CanvasUnitsWide, CanvasUnitsHigh, colours, ratio) {}

// The start picture on an empty canvas, with an empty journal kept from it.
void Lesson::startPicture()
{
    // The journal is off while the start picture is drawn, so no undo can take it back.
    canvas_.keepJournal(false);
    canvas_.ClearCanvas();
    StartSweep(state_, canvas_);
    canvas_.keepJournal(true);
}

void Lesson::Start()
{
    replayLeft_ = 0;
    startPicture();
    done_.clear();
    undone_.clear();
    lastHappening_ = Happening::Nothing;
    lastKey_ = 0;
}

Happening Lesson::Press(char16_t code)
{
    if (replaying())
        return IsLessonKey(code) ? StopReplay() : Happening::Nothing;
    // The state and the journal's end are taken before HandleKey, so an undo returns exactly here.
    const SweepState before = state_;
    const std::size_t mark = canvas_.journalEnd();
    const Happening happening = HandleKey(state_, canvas_, code);
    if (happening != Happening::Nothing) {
        lastHappening_ = happening;
        lastKey_ = code;
    }
    // A refused key is remembered for the statement, but it is not a step: it cannot be undone and
    // it keeps the redo list.
    if (happening != Happening::Nothing && happening != Happening::Refused) {
        done_.push_back({code, happening, before, mark});
        undone_.clear();
    }
    return happening;
}

Happening Lesson::Undo()
{
    // Stopping first finishes any replay, so done_ holds every step before the last one is taken
    // back.
    StopReplay();
    if (done_.empty())
        return lastHappening_ = Happening::NothingToUndo;
    const Step step = done_.back();
    done_.pop_back();
    // The canvas takes its drawings back from its journal, unless a lesson
    // of hundreds of thousands of steps has made it forget them: then the
    // lesson is drawn again.
    if (canvas_.takeBack(step.mark))
        state_ = step.before;
    else
        rebuild();
    undone_.push_back(step);
    // lastWhat_ keeps what the step did, for UndoStatement to say.
    lastWhat_ = step.happening;
    lastKey_ = step.key;
    return lastHappening_ = Happening::Undone;
}

Happening Lesson::Redo()
{
    StopReplay();
    return redo();
}

Happening Lesson::redo()
{
    if (undone_.empty())
        return lastHappening_ = Happening::NothingToRedo;
    Step step = undone_.back();
    undone_.pop_back();
    // before and mark are taken again where the canvas stands now, because a rebuild may have
    // moved the journal's positions.
    step.before = state_;
    step.mark = canvas_.journalEnd();
    // HandleKey's result is ignored: the step keeps the happening it had when first pressed.
    HandleKey(state_, canvas_, step.key);
    done_.push_back(step);
    lastWhat_ = step.happening;
    lastKey_ = step.key;
    return lastHappening_ = Happening::Redone;
}

// The start picture and every step still done, with the journal kept.
void Lesson::rebuild()
{
    startPicture();
    for (Step &step : done_) {
        // Marks from a journal that was forgotten no longer apply, so each step gets fresh ones.
        step.before = state_;
        step.mark = canvas_.journalEnd();
        HandleKey(state_, canvas_, step.key);
    }
}

Happening Lesson::StartReplay()
{
    StopReplay();
    if (done_.empty())
        return Happening::Nothing;
    // Back to the start picture in one go, from the journal or afresh; the
    // steps wait to be done again, the first last.
    const Step first = done_.front();
    // The first step's mark is where the lesson's journal starts, so taking back to it undoes
    // every step at once.
    if (canvas_.takeBack(first.mark))
        state_ = first.before;
    else
        startPicture();
    replayLeft_ = done_.size();
    replayHeld_ = true;
    // Moving from the back leaves the first step last in undone_, where redo takes from: done
    // [a,b,c] becomes undone [c,b,a].
    while (!done_.empty()) {
        undone_.push_back(done_.back());
        done_.pop_back();
    }
    return lastHappening_ = Happening::ReplayStarted;
}

Happening Lesson::ReplayStep()
{
    if (replayLeft_ == 0)
        return Happening::Nothing;
    --replayLeft_;
    replayHeld_ = false;
    redo();
    // The replayed step's own happening is returned rather than Redone, so each step is said as
    // its key was.
    return lastHappening_ = lastWhat_;
}

Happening Lesson::StopReplay()
{
    if (replayLeft_ == 0)
        return Happening::Nothing;
    // Each ReplayStep lowers replayLeft_, so this loop ends at 0.
    while (replayLeft_ > 0)
        ReplayStep();
    return lastHappening_ = Happening::ReplayStopped;
}

double Lesson::replayWait() const
{
    // Between steps the wait is 1000/pace milliseconds: 4 steps a second waits 250.
    return replayHeld_ ? Design::ReplayFirstHold : 1000.0 / replayPace_;
}

void Lesson::setReplayPace(int stepsPerSecond)
{
    // clamp, and the searches below, need ReplayPaces in ascending order.
    replayPace_ = std::clamp(stepsPerSecond, Design::ReplayPaces.front(), Design::ReplayPaces.back());
}

bool Lesson::ChangeReplayPace(bool faster)
{
    if (!replaying())
        return false;
    constexpr auto &paces = Design::ReplayPaces;
    if (faster) {
        // With paces 4 and 8 and a set pace of 5, faster finds 8; slower takes the one before the
        // first pace not below 5, which is 4.
        const auto next = std::upper_bound(paces.begin(), paces.end(), replayPace_);
        if (next != paces.end())
            replayPace_ = *next;
    } else {
        const auto next = std::lower_bound(paces.begin(), paces.end(), replayPace_);
        if (next != paces.begin())
            replayPace_ = *(next - 1);
    }
    return true;
}

void Lesson::PlayFromStart(std::u16string_view keys)
{
    Start();
    for (const char16_t key : keys)
        Press(key);
}

void Lesson::PlayFromStart(std::string_view keys)
{
    Start();
    for (const char key : keys)
        Press(char16_t(static_cast<unsigned char>(key)));
}

std::string Lesson::keys() const
{
    std::string keys;
    keys.reserve(done_.size());
    for (const Step &step : done_)
        keys += char(step.key);
    return keys;
}

std::size_t Lesson::historyBytes() const
{
    // Capacity rather than size, since both vectors keep room they have reserved.
    return canvas_.journalBytes() + (done_.capacity() + undone_.capacity()) * sizeof(Step);
}

std::string Lesson::statement(Language language) const
{
    switch (lastHappening_) {
    case Happening::Nothing:
        return {};
    case Happening::ReplayStarted:
    case Happening::ReplayStopped:
        // Replay statements summarise the whole trail; the undo ones below tell what the undone or
        // redone step did.
        return ReplayStatement(language, lastHappening_, state_, canvas_, SummaryOf(canvas_.trail(), state_, canvas_));
    case Happening::Undone:
    case Happening::Redone:
    case Happening::NothingToUndo:
    case Happening::NothingToRedo:
        return UndoStatement(language, lastHappening_, lastWhat_, lastKey_, state_, canvas_, canvas_.trail().Size());
    default:
        return Statement(language, lastHappening_, lastKey_, state_, canvas_);
    }
}

std::string Lesson::description(Language language) const
{
    return Describe(language, state_, canvas_, SummaryOf(canvas_.trail(), state_, canvas_));
}
