#include "CanvasStatus.h"

#include "Announcement.h"

#include <QWidget>

CanvasStatus::CanvasStatus(QWidget *canvas, const SweepState &state, const RetainedImage &pixels)
    : QObject(canvas), canvas_(canvas), state_(state), pixels_(pixels),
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
}

QString CanvasStatus::description() const
{
    return QString::fromStdString(Describe(language_, state_, pixels_, pixels_.trail().Size()));
}

void CanvasStatus::noteKey(Happening happening, char16_t key)
{
    pending_ = true;
    happening_ = happening;
    key_ = key;
    if (!quiet_.isActive())
        publish();
}

void CanvasStatus::publish()
{
    const QString text = QString::fromStdString(Statement(language_, happening_, key_, state_, pixels_));
    Announce(canvas_, text);
    emit said(text);
    pending_ = false;
    quiet_.start();
}
