#pragma once

#include "Language.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// The words of each language the learner may choose, from its gettext
// catalogue (po/LANG.po), compiled into the core by tools/catalogue.py.
// English is the language the sources are written in: its words are the
// messages themselves.

// The messages of the template, sorted by context and then English: a
// catalogue's words are in the same order.
struct CatalogueMessage {
    const char *context;
    const char *id;
};

struct Catalogue {
    const char *tag; // "ja"
    int (*plural)(unsigned long n); // the catalogue's Plural-Forms
    int plurals; // how many forms a message that counts has
    const char *const *words; // a message's each, its plural forms after the last one's '\0'
    bool listed; // offered to learners; the tests' pseudo-language is not
};

// Written by tools/catalogue.py into the build folder.
extern const CatalogueMessage kMessages[];
extern const std::size_t kMessageCount;
extern const Catalogue kCatalogues[]; // one a language after English
extern const std::size_t kCatalogueCount;

// These are what xgettext looks for in the sources (tools/catalogue.py
// names them), so that every message a learner hears is in the template.
// A message in the language.
std::string_view Words(Language language, std::string_view id);
// The same, for one of the things one English word stands for.
std::string_view WordsIn(Language language, std::string_view context, std::string_view id);
// A message that counts: the language's plural form for n.
std::string_view WordsFor(Language language, std::string_view one, std::string_view many, unsigned long n);
// A message in a table, looked up later with Words.
constexpr std::string_view Marked(std::string_view id) { return id; }

// A message's pattern with each named placeholder ("{n}") replaced by its
// value, in one pass: a value is never read as a pattern.
std::string Fill(std::string_view pattern,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> values);
std::string FillAll(std::string_view pattern, std::span<const std::pair<std::string_view, std::string_view>> values);
