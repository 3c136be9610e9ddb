#pragma once

// What the core says, for the tests of what the editions say to hold it
// against rather than spell the sentences again. A script is characters
// typed, with 'u' for an undo, 'r' a redo, 'p' a replay started and 'x'
// stopped.
#include "canvas/CanvasDesign.h"
#include "sweep/Lesson.h"

#include <string>
#include <string_view>

struct CoreWords {
    std::string statement; // of the last key that did something
    std::string description; // everything the canvas shows
};

inline CoreWords CoreSays(Language language, std::string_view script)
{
    Lesson lesson(CanvasColoursAs(AsRgbaBytes));
    lesson.Start();
    for (const char key : script) {
        switch (key) {
        case 'u': lesson.Undo(); break;
        case 'r': lesson.Redo(); break;
        case 'p': lesson.StartReplay(); break;
        case 'x': lesson.StopReplay(); break;
        default: lesson.Press(char16_t(static_cast<unsigned char>(key)));
        }
    }
    return {lesson.statement(language), lesson.description(language)};
}
