#pragma once

#include <QObject>
#include <QTimer>

#include "design/Design.h"
#include "LessonBoard.h"

class QWidget;

// What a screen reader hears of the canvas. After a key that changed
// something, or a move refused at an edge, a short statement of what
// happened, the change first ("3 right, 1 up.", "Trail cleared."), worded by
// the core as the browser edition words it. Everything the canvas shows
// ("Circle, 3 right, 1 up. 4 copies in the trail.") is its description, for
// a learner who asks. A held key does not flood the speech: a statement goes
// out at most every Interval, and the last one always does.
class CanvasStatus : public QObject {
    Q_OBJECT

public:
    static constexpr int Interval = Design::StatementInterval; // milliseconds

    // Speaks for the canvas widget, of this lesson, in the program's
    // language: each change as the lesson tells it, and a
    // lesson put in its place (opened) as a whole.
    CanvasStatus(QWidget *canvas, const LessonBoard &board);

    // Everything the canvas shows, in words.
    QString description() const;

    // Notes that a key did something. The lesson's statement of its last
    // key is made now, or as soon as the last one has had its time, and then
    // only once for all the keys between: a key repeat costs no words that
    // are never heard.
    void noteKey();

    // Says something other than a key's statement now: why a lesson could
    // not be opened, sound turned on.
    void announce(const QString &text);

    // The language the statements are worded in: the program's.
    Language language() const;

signals:
    // A statement went out to screen readers.
    void said(const QString &text);

private:
    void publish();

    QWidget *canvas_;
    const Lesson &lesson_;
    bool pending_ = false;
    QTimer quiet_;
};
