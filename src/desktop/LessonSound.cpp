#include "LessonSound.h"

#include "LessonBoard.h"
#include "sound/SoundOutput.h"
#include "sweep/Shape.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>

namespace {

// The sound module: beside the program in its build folder, or where the
// package installs it, relative to the program.
MakeSoundOutput loadModule()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString &folder : {here.path(), here.filePath(QStringLiteral(MORVANE_MODULE_DIR_FROM_BIN))}) {
        QLibrary module(QDir(folder).filePath(QStringLiteral("morvane-sound")));
        if (auto make = reinterpret_cast<MakeSoundOutput>(module.resolve(MakeSoundOutputName)))
            return make;
    }
    return nullptr;
}

} // namespace

LessonSound::LessonSound(LessonBoard *board) : QObject(board), board_(board)
{
    connect(board, &LessonBoard::changed, this, &LessonSound::played);
}

LessonSound::~LessonSound() = default;

bool LessonSound::setOn(bool on)
{
    if (on && !output_) {
        if (const MakeSoundOutput make = loadModule())
            output_.reset(make());
        if (!output_)
            return false;
    }
    if (!on && output_)
        output_->stop();
    if (on_ != on) {
        on_ = on;
        emit switched(on);
    }
    return true;
}

void LessonSound::played(Happening happening)
{
    if (on_)
        output_->play(SoundOf(happening, board_->lesson().state(), board_->lesson().canvas()));
}

void LessonSound::playTrail()
{
    if (!on_)
        return;
    const Lesson &lesson = board_->lesson();
    const RetainedImage &canvas = lesson.canvas();
    output_->play(TrailSound(TrailShape(canvas.trail(), canvas), lesson.state(), canvas));
    qApp->installEventFilter(this);
}

// Any key stops the trail: every key press, a command's shortcut too, is
// first offered to the focused element as a shortcut override.
bool LessonSound::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        qApp->removeEventFilter(this);
        if (on_)
            output_->stop();
    }
    return false;
}
