/*
 * Looks up a message's words in a language's compiled catalogue and falls back to the English
 * message when there is none. It also picks plural forms, fills named placeholders and maps a list
 * of locale preferences to a language. A language's number is one above its catalogue's index, and
 * English, 0, has no catalogue. Find binary-searches the sorted template, and the index it returns
 * also indexes every catalogue's words. WordsIn, WordsFor and LanguageName all go through
 * CatalogueOf and then Find.
 */
#include "Catalogue.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace {

const Catalogue *CatalogueOf(Language language)
{
    const std::size_t index = std::size_t(language);
    // English (0) and any number past the last catalogue give null, which every caller treats as
    // English; Japanese, 1, gives kCatalogues[0].
    return index >= 1 && index <= kCatalogueCount ? &kCatalogues[index - 1] : nullptr;
}

// The message's place in the template, or kMessageCount.
std::size_t Find(std::string_view context, std::string_view id)
{
    const auto key = [](const CatalogueMessage &message) {
        return std::make_tuple(std::string_view(message.context), std::string_view(message.id));
    };
    const auto wanted = std::make_tuple(context, id);
    const CatalogueMessage *end = kMessages + kMessageCount;
    // lower_bound needs kMessages sorted by the (context, id) tuple, compared as string_views,
    // which is the order the header gives the template.
    const CatalogueMessage *found = std::lower_bound(kMessages, end, wanted,
        [&](const CatalogueMessage &message, const auto &value) { return key(message) < value; });
    return found != end && key(*found) == wanted ? std::size_t(found - kMessages) : kMessageCount;
}

// The form'th of a message's words.
std::string_view Form(const char *words, int form, int forms)
{
    // A message's forms lie back to back, each ended by '\0', and this skips past form of them; a
    // rule that answers out of range, 5 where there are 3 forms, gets the last form.
    for (int i = 0; i < std::clamp(form, 0, forms - 1); ++i)
        words += std::string_view(words).size() + 1;
    return words;
}

} // namespace

std::string_view WordsIn(Language language, std::string_view context, std::string_view id)
{
    const Catalogue *catalogue = CatalogueOf(language);
    const std::size_t index = catalogue ? Find(context, id) : kMessageCount;
    // The build refuses a catalogue that lacks a message: English is only
    // for a message not in the template, which its test finds.
    return index < kMessageCount ? std::string_view(catalogue->words[index]) : id;
}

std::string_view Words(Language language, std::string_view id) { return WordsIn(language, {}, id); }

std::string_view WordsFor(Language language, std::string_view one, std::string_view many, unsigned long n)
{
    const Catalogue *catalogue = CatalogueOf(language);
    const std::size_t index = catalogue ? Find({}, one) : kMessageCount;
    // A count with no catalogue entry follows English: n == 1 takes one, and any other n, 0
    // included, takes many.
    if (index == kMessageCount)
        return n == 1 ? one : many;
    return Form(catalogue->words[index], catalogue->plural(n), catalogue->plurals);
}

std::string Fill(std::string_view pattern,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> values)
{
    return FillAll(pattern, std::span(values.begin(), values.size()));
}

std::string FillAll(std::string_view pattern, std::span<const std::pair<std::string_view, std::string_view>> values)
{
    std::string text;
    text.reserve(pattern.size() + 32);
    while (!pattern.empty()) {
        const std::size_t open = pattern.find('{');
        // A '{' with no '}' after it copies the rest as it stands, so "a {b" comes out unchanged.
        const std::size_t close = open == pattern.npos ? open : pattern.find('}', open);
        if (close == pattern.npos) {
            text += pattern;
            break;
        }
        text += pattern.substr(0, open);
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(), [&](const auto &v) { return v.first == name; });
        // An unknown name keeps its braces as written; a value is appended and never scanned, so
        // braces inside a value stay literal.
        text += value != values.end() ? value->second : pattern.substr(open, close - open + 1);
        pattern.remove_prefix(close + 1);
    }
    return text;
}

std::size_t LanguageCount() { return kCatalogueCount + 1; }

bool LanguageListed(Language language)
{
    const Catalogue *catalogue = CatalogueOf(language);
    // English, which has no catalogue, counts as listed; a number past the catalogues does not.
    return catalogue ? catalogue->listed : language == Language::English;
}

std::string_view LanguageTag(Language language)
{
    const Catalogue *catalogue = CatalogueOf(language);
    return catalogue ? catalogue->tag : "en";
}

std::string_view LanguageName(Language language)
{
    // The context keeps this message apart from any other message "English"; with no catalogue it
    // returns "English" itself.
    return WordsIn(language, "the name of this language, in itself", "English");
}

namespace {

// The language subtag of a tag: "pt" of "pt-BR".
std::string_view Subtag(std::string_view tag) { return tag.substr(0, tag.find('-')); }

// A tag as a page writes it, lower case: "pt-br" of "pt_BR.UTF-8@euro".
std::string Normal(std::string_view name)
{
    name = name.substr(0, name.find_first_of(".@"));
    std::string tag;
    for (const char c : name)
        tag += c == '_' ? '-' : char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tag;
}

} // namespace

bool RightToLeft(Language language)
{
    const std::string_view subtag = Subtag(LanguageTag(language));
    return subtag == "ar" || subtag == "fa" || subtag == "he" || subtag == "ur";
}

Language LanguageOf(std::string_view preferences)
{
    while (!preferences.empty()) {
        const std::size_t end = std::min(preferences.find_first_of(":,"), preferences.size());
        std::string tag = Normal(preferences.substr(0, end));
        // min keeps the last piece, which has no separator after it, from stepping past the end:
        // preferences then comes out empty and the loop ends.
        preferences.remove_prefix(std::min(end + 1, preferences.size()));
        // Spaces are dropped after normalising, so "ja, en" reads as "ja" and then "en".
        tag.erase(std::remove(tag.begin(), tag.end(), ' '), tag.end());
        if (tag.empty())
            continue;
        for (std::size_t i = 0; i < kCatalogueCount; ++i)
            if (Normal(kCatalogues[i].tag) == tag)
                return Language(i + 1);
        // A normalised "C" or "POSIX" reaches here as "c" or "posix".
        if (tag == "c" || tag == "posix" || Subtag(tag) == "en")
            return Language::English;
        // Traditional characters are not Simplified Chinese's.
        if (Subtag(tag) == "zh" && (tag.find("hant") != tag.npos || tag.ends_with("-tw") || tag.ends_with("-hk")
                                    || tag.ends_with("-mo")))
            continue;
        // This second pass matches the language subtag alone, and only for listed catalogues, so
        // "es-mx" finds "es". Traditional Chinese, skipped above, moves on to the next preference
        // instead.
        for (std::size_t i = 0; i < kCatalogueCount; ++i)
            if (kCatalogues[i].listed && Subtag(Normal(kCatalogues[i].tag)) == Subtag(tag))
                return Language(i + 1);
    }
    return Language::English;
}
