#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A lesson written down: its keys, as the digits that were typed. The same
// in both editions, so that a file or a link made by one opens in the other.

// A lesson file: UTF-8 text, this first line, then the keys as digits;
// white space between them is ignored.
inline constexpr std::string_view LessonFirstLine = "Morvane lesson 1";
inline constexpr std::string_view LessonExtension = ".morvane";
inline constexpr std::string_view LessonMediaType = "application/x-morvane-lesson";
// Larger files are refused unread: a lesson of a million keys is far longer
// than any class.
inline constexpr std::size_t LargestLessonFile = 1 << 20;

// Why a file or a link is not a lesson; None when it is.
enum class LessonProblem {
    None = 0, Empty = 1, TooLarge = 2, NotText = 3, WrongFirstLine = 4, NotDigits = 5, BadLink = 6,
};

struct ReadLesson {
    std::string keys; // digits, one a key; empty when there is a problem
    LessonProblem problem = LessonProblem::None;
};

// A lesson file's text for these keys, and the keys a file's bytes hold.
std::string LessonFileText(std::string_view keys);
ReadLesson ReadLessonFile(std::string_view bytes);

// A link's fragment for these keys ("keys=06x12-333": digits as typed, a
// run of four or more of one key as the key, "x" and how many, then "-"
// before the next digit), and the keys a fragment holds (without its "#");
// plain digits are always read.
std::string LinkFragment(std::string_view keys);
ReadLesson ReadLinkFragment(std::string_view fragment);
