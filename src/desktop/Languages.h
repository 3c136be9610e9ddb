#pragma once

#include "sweep/Language.h"

#include <QString>

// The language of the program's words, on screen and for a screen reader,
// for every window: Qt's translation for it, made from the same catalogue
// as the core's (po/), and the layout's direction. Only its own translation
// is loaded.

// The language the program's words are in now; English until one is used.
Language CurrentLanguage();

// Puts the program's words in a language: its translation in place of the
// last one's, and right to left where the language is written so (the
// canvas and the keys' ways never are). Every widget is sent
// QEvent::LanguageChange.
void UseLanguage(Language language);

// The language to start in: the command line's (a tag), else the one the
// learner chose last, else the system's (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG, as gettext reads them).
Language StartingLanguage(const QString &commandLine);

// Keeps the learner's choice for the next start.
void RememberLanguage(Language language);
