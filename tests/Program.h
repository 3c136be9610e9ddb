#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QThread>
#include <QtGlobal>

// The built program that a test runs, as CTest names it in MORVANE.
inline QString programPath()
{
    const QString path = qEnvironmentVariable("MORVANE");
    if (path.isEmpty())
        qFatal("MORVANE must name the program to test");
    return path;
}

// The first visible window whose title matches the pattern, once it is
// there, or an empty string when none came in the time. xdotool's own
// waiting gives up when a window vanishes while it walks the tree (a
// program that was just closed, a menu), so this asks again instead.
inline QString findWindow(const QString &title, int timeoutMs = 20000)
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        QProcess search;
        search.start("xdotool", {"search", "--onlyvisible", "--name", title});
        search.waitForFinished(5000);
        const QString found = QString::fromLatin1(search.readAllStandardOutput()).section('\n', 0, 0).trimmed();
        if (!found.isEmpty())
            return found;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return {};
}
