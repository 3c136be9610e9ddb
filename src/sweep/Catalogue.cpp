#include "Catalogue.h"

#include <algorithm>
#include <tuple>

namespace {

const Catalogue *CatalogueOf(Language language)
{
    const std::size_t index = std::size_t(language);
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
    const CatalogueMessage *found = std::lower_bound(kMessages, end, wanted,
        [&](const CatalogueMessage &message, const auto &value) { return key(message) < value; });
    return found != end && key(*found) == wanted ? std::size_t(found - kMessages) : kMessageCount;
}

// The form'th of a message's words.
std::string_view Form(const char *words, int form, int forms)
{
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
        const std::size_t close = open == pattern.npos ? open : pattern.find('}', open);
        if (close == pattern.npos) {
            text += pattern;
            break;
        }
        text += pattern.substr(0, open);
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(), [&](const auto &v) { return v.first == name; });
        text += value != values.end() ? value->second : pattern.substr(open, close - open + 1);
        pattern.remove_prefix(close + 1);
    }
    return text;
}
