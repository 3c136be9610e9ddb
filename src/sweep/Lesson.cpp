#include "Lesson.h"

#include "Sweep.h"
#include "canvas/CanvasDesign.h"

Lesson::Lesson(CanvasColours colours, double ratio) : canvas_(CanvasUnitsWide, CanvasUnitsHigh, colours, ratio) {}

void Lesson::Start()
{
    canvas_.ClearCanvas();
    StartSweep(state_, canvas_);
    lastHappening_ = Happening::Nothing;
    lastKey_ = 0;
}

Happening Lesson::Press(char16_t code)
{
    const SweepState before = state_;
    HandleKey(state_, canvas_, code);
    Happening happening = Happening::Nothing;
    if (state_.ShapeMode != before.ShapeMode)
        happening = Happening::Switched;
    else if (state_.CenterX != before.CenterX || state_.CenterY != before.CenterY)
        happening = Happening::Moved;
    else if (MoveOf(code))
        happening = Happening::Refused;
    else if (code == u'5')
        happening = Happening::Cleared;
    if (happening != Happening::Nothing) {
        lastHappening_ = happening;
        lastKey_ = code;
    }
    return happening;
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

std::string Lesson::statement(Language language) const
{
    if (lastHappening_ == Happening::Nothing)
        return {};
    return Statement(language, lastHappening_, lastKey_, state_, canvas_);
}

std::string Lesson::description(Language language) const
{
    return Describe(language, state_, canvas_, canvas_.trail().Size());
}
