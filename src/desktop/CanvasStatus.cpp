#include "CanvasStatus.h"

#include "canvas/Canvas.h"
#include "sweep/Sweep.h"

#include <QWidget>

#include <cstdlib>

namespace {

QString towards(const Direction &direction)
{
    // As on the keypad: the row is up, level or down; the column left, in line or right.
    static const char *const words[3][3] = {
        {QT_TRANSLATE_NOOP("CanvasStatus", "up-left"), QT_TRANSLATE_NOOP("CanvasStatus", "up"),
         QT_TRANSLATE_NOOP("CanvasStatus", "up-right")},
        {QT_TRANSLATE_NOOP("CanvasStatus", "left"), "", QT_TRANSLATE_NOOP("CanvasStatus", "right")},
        {QT_TRANSLATE_NOOP("CanvasStatus", "down-left"), QT_TRANSLATE_NOOP("CanvasStatus", "down"),
         QT_TRANSLATE_NOOP("CanvasStatus", "down-right")},
    };
    return CanvasStatus::tr(words[direction.dy + 1][direction.dx + 1]);
}

// Japanese runs its sentences together; English puts a space between.
QString sentences(const QString &first, const QString &second)
{
    return CanvasStatus::tr("%1 %2", "one sentence after another").arg(first, second);
}

} // namespace

CanvasStatus::CanvasStatus(QWidget *canvas, const SweepState &state, const RetainedImage &pixels)
    : QObject(canvas), canvas_(canvas), state_(state), pixels_(pixels)
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(Interval);
    connect(&quiet_, &QTimer::timeout, this, [this] {
        if (pending_)
            publish();
    });
}

QString CanvasStatus::describe(const SweepState &state, const Canvas &canvas, std::size_t copies)
{
    const QString figure = state.ShapeMode == SquareMode ? tr("Square") : tr("Circle");
    const Steps steps = StepsFromStart(state, canvas);
    QStringList where;
    if (steps.right > 0)
        where << tr("%1 right").arg(steps.right);
    if (steps.right < 0)
        where << tr("%1 left").arg(-steps.right);
    if (steps.up > 0)
        where << tr("%1 up").arg(steps.up);
    if (steps.up < 0)
        where << tr("%1 down").arg(-steps.up);
    if (where.isEmpty())
        where << tr("at the centre");
    return sentences(tr("%1, %2.").arg(figure, where.join(tr(", "))),
                     tr("%n copies in the trail.", nullptr, int(copies)));
}

QString CanvasStatus::statement(Happening happening, const Direction *refused, const SweepState &state,
                                const Canvas &canvas, std::size_t copies)
{
    const QString shown = describe(state, canvas, copies);
    switch (happening) {
    case Cleared:
        return sentences(tr("Trail cleared."), shown);
    case Refused:
        return sentences(tr("Cannot move further %1.").arg(towards(*refused)), shown);
    case Moved:
    case Switched:
        break;
    }
    return shown;
}

void CanvasStatus::noteKey(Happening happening, const Direction *refused)
{
    pending_ = true;
    happening_ = happening;
    refused_ = refused;
    if (!quiet_.isActive())
        publish();
}

void CanvasStatus::publish()
{
    const QString text = statement(happening_, refused_, state_, pixels_, pixels_.trail().Size());
    // Setting the description tells every screen reader that it changed.
    canvas_->setAccessibleDescription(text);
    emit said(text);
    pending_ = false;
    quiet_.start();
}
