#include "CanvasStatus.h"

#include "Platform.h"

#include <QWidget>

CanvasStatus::CanvasStatus(QWidget *canvas, const LessonBoard &board)
    : QObject(canvas), canvas_(canvas), lesson_(board.lesson()),
      // Each translation names its language, so that the statements are in
      // the language of everything else the window shows.
      language_(LanguageOf(tr("en", "the language tag of this translation").toStdString()))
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
    return QString::fromStdString(lesson_.description(language_));
}

void CanvasStatus::noteKey()
{
    pending_ = true;
    if (!quiet_.isActive())
        publish();
}

void CanvasStatus::publish() { announce(QString::fromStdString(lesson_.statement(language_))); }

void CanvasStatus::announce(const QString &text)
{
    Platform::Announce(canvas_, text);
    emit said(text);
    pending_ = false;
    quiet_.start();
}
