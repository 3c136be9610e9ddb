#pragma once

class QString;
class QWidget;

// Has a screen reader say text now, on behalf of an element (the focused
// one, for a reader that speaks only for the focus), without changing
// anything the element shows or says of itself.
void Announce(QWidget *element, const QString &text);
