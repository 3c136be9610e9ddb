#pragma once

// Every place the desktop program works around the platform it runs on: Qt
// 6.4 as Debian 12 ships it, its Wayland plugin, and the screen reader's
// side of the accessibility bus. Each says what it works around and when it
// can go; nothing else in the program reaches into Qt's internals.

#include <optional>

class QEvent;
class QString;
class QWidget;

namespace Platform {

// Whether the event tells a widget that its window moved to another screen,
// whose device pixel ratio may differ.
bool IsScreenChange(const QEvent *event);

// The file of a picture drawn for a device pixel ratio: NAME@2x.gif and so
// on beside NAME.gif, the nearest at or above the ratio; and that file's
// ratio in chosen.
QString PictureFileFor(const QString &file, double ratio, double *chosen);

// Has a screen reader say text now, on behalf of an element (the focused
// one, for a reader that speaks only for the focus), without changing
// anything the element shows or says of itself.
void Announce(QWidget *element, const QString &text);

// True where the program runs as a Wayland client of a compositor that
// draws no title bars: there Qt draws its own, whose buttons the window
// cannot choose, and the window uses a TitleStrip instead.
bool OwnTitleBarNeeded();

// Whether the application's settings file is there, found without making a
// QSettings.
bool SettingsFileExists();

// Ends the process once the window has closed, with this status: at once
// where Qt's own teardown may hang.
int Leave(int status);

} // namespace Platform
