#pragma once

#include <cstddef>
#include <string_view>

// The languages a learner may choose: English, the language the sources are
// written in, then one a catalogue in the order po/LINGUAS names them,
// numbered so (as the browser edition passes them). Japanese comes first.
enum class Language : int { English = 0, Japanese = 1 };

// How many there are, English included, and whether one is offered to
// learners: the tests' pseudo-language ("en-XA", every message accented,
// bracketed and longer) is there, chosen only by its tag, never offered.
std::size_t LanguageCount();
bool LanguageListed(Language language);

// A language's tag, as a page's lang attribute takes it: "en", "pt-BR".
std::string_view LanguageTag(Language language);

// The language's name in itself ("日本語"), for a learner to choose it by.
std::string_view LanguageName(Language language);

// Whether its text runs right to left (its pictures and geometry never do).
bool RightToLeft(Language language);

// The first language there is words for among preferences, most wanted
// first: language tags or locale names ("pt-BR", "ja_JP.UTF-8"), separated
// by ':' (as LANGUAGE lists them) or ','. A region the catalogues lack
// takes the language's catalogue ("es-MX": "es"); Chinese in traditional
// characters takes none. English for no match, or "C".
Language LanguageOf(std::string_view preferences);
