// Writes what the core words for a screen reader after some keys, for the
// browser edition's tests to hold the page's words against: the statement
// the last key that did something makes, then everything the canvas shows,
// a line each, in UTF-8.
// usage: core_words en|ja KEYS
#include "canvas/CanvasDesign.h"
#include "sweep/Lesson.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s en|ja KEYS\n", argv[0]);
        return 2;
    }
    const Language language = LanguageOf(argv[1]);
    Lesson lesson(CanvasColoursAs(AsRgbaBytes));
    lesson.PlayFromStart(argv[2]);
    std::printf("%s\n%s\n", lesson.statement(language).c_str(), lesson.description(language).c_str());
    return 0;
}
