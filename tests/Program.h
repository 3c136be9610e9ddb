#pragma once

#include <QString>
#include <QtGlobal>

// The built program that a test runs, as CTest names it in MORVANE.
inline QString programPath()
{
    const QString path = qEnvironmentVariable("MORVANE");
    if (path.isEmpty())
        qFatal("MORVANE must name the program to test");
    return path;
}
