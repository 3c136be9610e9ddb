// Writes what the core words for a screen reader, for the browser edition's
// tests to hold the page's words against: after a script (see CoreWords.h),
// the statement the last key that did something makes, then everything the
// canvas shows, then the instruction on the label, a line each; or what
// turning sound on or off says. UTF-8.
// usage: core_words en|ja SCRIPT
//        core_words en|ja sound off|on|unavailable
#include "CoreWords.h"
#include "sweep/Statements.h"

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc != 3 && !(argc == 4 && std::strcmp(argv[2], "sound") == 0)) {
        std::fprintf(stderr, "usage: %s en|ja SCRIPT\n       %s en|ja sound off|on|unavailable\n", argv[0], argv[0]);
        return 2;
    }
    const Language language = LanguageOf(argv[1]);
    if (argc == 4) {
        const SoundState state = std::strcmp(argv[3], "on") == 0 ? SoundState::On
            : std::strcmp(argv[3], "off") == 0                   ? SoundState::Off
                                                                 : SoundState::Unavailable;
        std::printf("%s\n", SoundStatement(language, state).c_str());
        return 0;
    }
    const CoreWords words = CoreSays(language, argv[2]);
    std::printf("%s\n%s\n%s\n", words.statement.c_str(), words.description.c_str(),
                std::string(InstructionText(language)).c_str());
    return 0;
}
