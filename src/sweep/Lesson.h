#pragma once

#include "Statements.h"
#include "SweepState.h"
#include "canvas/RetainedImage.h"
#include "design/Design.h"

#include <string>
#include <string_view>
#include <vector>

// One lesson on the window's canvas: the figure's state, the canvas and the
// trail it holds. Each edition owns one and is a view of it: keys go in
// through Press, which runs HandleKey once and tells what the key did;
// the picture and the words come out.
class Lesson {
public:
    // The window's canvas in these colours, at a device pixel ratio; empty
    // until Start.
    explicit Lesson(CanvasColours colours, double ratio = 1);

    // The start picture: the canvas emptied and the circle in its middle.
    void Start();

    // One typed character, and what it did, as HandleKey judged it.
    Happening Press(char16_t code);

    // The start picture, then each key in turn as if typed: the one way
    // every place that replays a lesson plays it. A string of bytes is
    // taken a byte a key, which is what digits are in UTF-8.
    void PlayFromStart(std::u16string_view keys);
    void PlayFromStart(std::string_view keys);

    // Takes back the last key that changed the canvas (a move, a clear, a
    // switch), leaving the figure, the picture and the trail exactly as they
    // were before it; or does again the last one taken back. A key that
    // changes the canvas drops what could have been done again. What it did:
    // Undone or Redone, or NothingToUndo or NothingToRedo.
    Happening Undo();
    Happening Redo();
    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    // How many keys changed the canvas, and can be taken back.
    std::size_t steps() const { return done_.size(); }
    // The lesson as it stands, written down: the keys of the steps done, as
    // digits. Played from the start, they make the same picture.
    std::string keys() const;
    // The memory the history holds: what undo keeps of every step.
    std::size_t historyBytes() const;

    // Replay for a class: the lesson taken back to its start picture, then
    // its steps done again one at a time, each said as its key was; stopped,
    // the rest are done at once, so that the lesson is whole again. Its
    // rules are here for every edition, which only keeps time: it waits
    // replayWait() milliseconds, does ReplayStep, and again while
    // replaying(). ReplayStep tells what the step did, Nothing once there
    // are no more; the last step ends the replay.
    // During a replay a lesson key (a digit) only stops it, and other
    // characters do nothing; an undo or a redo stops it first; the replay
    // command (ToggleReplay) stops it too.
    Happening StartReplay();
    Happening ToggleReplay() { return replaying() ? StopReplay() : StartReplay(); }
    Happening ReplayStep();
    Happening StopReplay();
    bool replaying() const { return replayLeft_ > 0; }
    // The start picture stays first, for "Replay from the start.", then each
    // step takes one beat of the pace.
    double replayWait() const;
    // Steps a second, kept from one replay to the next: the design's, one of
    // its paces, or any whole number between the slowest and the fastest.
    int replayPace() const { return replayPace_; }
    void setReplayPace(int stepsPerSecond);
    // Up and Down: the next pace faster or slower, from the next step on
    // (a wait under way, the start picture's hold too, is kept). Whether a
    // replay took the key: none does when none is on.
    bool ChangeReplayPace(bool faster);

    const SweepState &state() const { return state_; }
    const RetainedImage &canvas() const { return canvas_; }
    // For a view: to draw at another ratio and take what changed.
    RetainedImage &canvas() { return canvas_; }

    // The last key that did something, and what it did; Nothing before any.
    Happening lastHappening() const { return lastHappening_; }
    char16_t lastKey() const { return lastKey_; }

    // What a screen reader hears: the last key's statement ("3 right, 1
    // up."), empty before any key did something; everything the canvas
    // shows ("Circle, 3 right, 1 up. 4 copies in the trail.").
    std::string statement(Language language) const;
    std::string description(Language language) const;

private:
    // A key that changed the canvas: what it did, the state before it, and
    // where the canvas's journal stood.
    struct Step {
        char16_t key;
        Happening happening;
        SweepState before;
        std::size_t mark;
    };
    void startPicture();
    void rebuild();
    Happening redo();

    SweepState state_;
    RetainedImage canvas_;
    std::vector<Step> done_;
    std::vector<Step> undone_; // the latest taken back last
    Happening lastHappening_ = Happening::Nothing;
    Happening lastWhat_ = Happening::Nothing; // what the key undone or redone did
    char16_t lastKey_ = 0;
    std::size_t replayLeft_ = 0; // steps still to do again
    bool replayHeld_ = false;    // the start picture still showing
    int replayPace_ = Design::ReplayStepsPerSecond;
};
