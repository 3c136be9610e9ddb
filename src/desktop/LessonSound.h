#pragma once

#include "sweep/Statements.h"

#include <QObject>

#include <memory>

class LessonBoard;
class SoundOutput;

// The lesson as sound, for a learner who cannot see it: off until turned
// on; then each key's sound as the lesson tells what the key did, and the
// whole trail on request. The sound module is loaded when sound is first
// turned on, not before.
class LessonSound : public QObject {
    Q_OBJECT

public:
    explicit LessonSound(LessonBoard *board);
    ~LessonSound() override;

    bool isOn() const { return on_; }
    // False, leaving sound off, where it cannot be played (no module, no
    // sound device).
    bool setOn(bool on);
    // The trail from its left edge to its right, if sound is on, until the
    // next key.
    void playTrail();

signals:
    void switched(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void played(Happening happening);

    const LessonBoard *board_;
    std::unique_ptr<SoundOutput> output_;
    bool on_ = false;
};
