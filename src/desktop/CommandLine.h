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

    // --save FILE: play the keys and write the picture instead of opening
    // the window, at this scale (device pixels to a canvas unit).
    QString save;
    QString keys;
    double scale = 1;
    // --zoom PERCENT: the window's zoom to start at, if given.
    std::optional<int> zoom;
};

// Reads the arguments before any window system is touched, so that --help
// and --version answer without a display, and prints what they ask for, or
// one line naming a mistake.
CommandLine ReadCommandLine(int argc, char *argv[]);
