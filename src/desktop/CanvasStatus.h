#pragma once

#include <QObject>
#include <QTimer>

#include "canvas/RetainedImage.h"

class QWidget;
struct Direction;
struct SweepState;

// What a screen reader hears of the canvas. After a key that changed
// something it states what happened and what the canvas shows: the figure,
// where it is in steps from the centre and how many copies the trail holds
// ("Trail cleared. Circle, 3 right, 1 up. 1 copy in the trail."), as the
// canvas's accessible description, which the screen reader speaks for the
// focused canvas. A held key does not flood the speech: a statement goes out
// at most every Interval, and the last one always does.
class CanvasStatus : public QObject {
    Q_OBJECT

public:
    static constexpr int Interval = 250; // milliseconds

    enum Happening { Moved, Cleared, Switched, Refused };

    // Speaks for the canvas widget, of this state and this canvas.
    CanvasStatus(QWidget *canvas, const SweepState &state, const RetainedImage &pixels);

    // What the canvas shows, in words.
    static QString describe(const SweepState &state, const Canvas &canvas, std::size_t copies);
    // What a key did, then what the canvas shows; refused names the way a
    // refused move would have gone.
    static QString statement(Happening happening, const Direction *refused, const SweepState &state,
                             const Canvas &canvas, std::size_t copies);

    // Notes what a key did. The statement is made now, or as soon as the
    // last one has had its time, and then only once for all the keys
    // between: a key repeat costs no words that are never heard.
    void noteKey(Happening happening, const Direction *refused);

signals:
    // A statement went out to screen readers.
    void said(const QString &text);

private:
    void publish();

    QWidget *canvas_;
    const SweepState &state_;
    const RetainedImage &pixels_;
    bool pending_ = false;
    Happening happening_ = Moved;
    const Direction *refused_ = nullptr;
    QTimer quiet_;
};
