#pragma once

#include "sweep/Statements.h"

#include <QString>

#include <string>

// A lesson as a file on disk (the format is the core's, LessonText.h).

// Reads a lesson file's keys into keys. Returns why it is not a lesson, in
// one sentence in the language given, or an empty string; keys is then
// untouched, so the lesson on screen can stay as it was.
QString ReadLessonFrom(const QString &file, Language language, std::string &keys);

// Writes these keys as a lesson file, whole or not at all. Returns what went
// wrong, or an empty string.
QString WriteLessonTo(const QString &file, const std::string &keys);

// Whether a name is a lesson file's by its extension.
bool IsLessonFileName(const QString &file);
