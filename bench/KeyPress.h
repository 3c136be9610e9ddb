#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

// Presses a key through the window system, as a real key press arrives, and
// runs the event loop until the repaint it asked for is done.
inline void pressKey(QWidget *widget, char key)
{
    QTest::sendKeyEvent(QTest::Press, widget->windowHandle(), Qt::Key_unknown, key, Qt::NoModifier);
    QCoreApplication::processEvents();
}
