#pragma once

#include <QString>

#include <optional>

// What the command line asks for. Qt's own options (-platform, -display,
// -style, ...) are accepted and left for QApplication, which reads them.
struct CommandLine {
    // Set when the program should stop at once with this status: after
    // printing the help or the version (0), or a mistake on the command line.
    std::optional<int> exitNow;
    QString platform; // -platform's value, if given
    QString display;  // -display's value, if given

    // The lesson to start with: a lesson file's name, or --keys KEYS, played
    // as if typed; neither for an empty canvas.
    QString lessonFile;
    QString keys;
    // --save FILE: write the lesson's picture (or the lesson itself, to a
    // .morvane file) instead of opening the window, at this scale (device
    // pixels to a canvas unit).
    QString save;
    double scale = 1;
    // --replay: the lesson drawn again from the start once the window is
    // open, at --pace steps a second.
    bool replay = false;
    // --sound: the window opens with sound on.
    bool sound = false;
    int pace = 0; // 0: the design's
    // --language TAG: the language of the window's words, a tag of one
    // there are words for; empty for the one chosen last or the system's.
    QString language;
    // --zoom PERCENT: the window's zoom to start at, if given.
    std::optional<int> zoom;
};

// Reads the arguments before any window system is touched, so that --help
// and --version answer without a display, and prints what they ask for, or
// one line naming a mistake.
CommandLine ReadCommandLine(int argc, char *argv[]);
