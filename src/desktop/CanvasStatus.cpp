/*
 * Turns lesson changes into what a screen reader hears of the canvas. noteKey marks a statement as
 * pending and speaks at once unless the quiet timer is running. Every announcement restarts that
 * timer, and its timeout speaks only if a key came in the meantime, so a held key gives one
 * statement per Interval and the last one is still said.
 */
#include "CanvasStatus.h"

#include "Languages.h"
#include "Platform.h"

#include <QWidget>

CanvasStatus::CanvasStatus(QWidget *canvas, const LessonBoard &board)
    : QObject(canvas), canvas_(canvas), lesson_(board.lesson())
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(Interval);
    connect(&quiet_, &QTimer::timeout, this, [this] {
        if (pending_)
            publish();
    });
    connect(&board, &LessonBoard::changed, this, &CanvasStatus::noteKey);
    // Once the window shows: as it opens, a screen reader reads it all anyway.
    connect(&board, &LessonBoard::replaced, this, [this] {
        if (canvas_->isVisible())
            announce(description());
    });
}

QString CanvasStatus::description() const
{
    return QString::fromStdString(lesson_.description(language()));
}

void CanvasStatus::noteKey()
{
    pending_ = true;
    if (!quiet_.isActive())
        publish();
}

void CanvasStatus::publish() { announce(QString::fromStdString(lesson_.statement(language()))); }

void CanvasStatus::announce(const QString &text)
{
    Platform::Announce(canvas_, text);
    emit said(text);
    // Cleared only after speaking, so the timeout repeats nothing unless noteKey ran again during
    // the quiet spell.
    pending_ = false;
    quiet_.start();
}

Language CanvasStatus::language() const { return CurrentLanguage(); }
