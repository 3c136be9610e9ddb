#pragma once

#include "sweep/Catalogue.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A translated message with its named placeholders ("{file}") filled in, in
// one pass, as the core fills its own: a translator may put them in any order.
inline QString Named(const QString &message, std::initializer_list<std::pair<std::string_view, QString>> values)
{
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const auto &value : values)
        texts.push_back(value.second.toStdString());
    std::vector<std::pair<std::string_view, std::string_view>> named;
    std::size_t i = 0;
    for (const auto &value : values)
        named.emplace_back(value.first, texts[i++]);
    return QString::fromStdString(FillAll(message.toStdString(), named));
}
