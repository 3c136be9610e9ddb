/*
 * Turns a lesson's keys into file text and into a link fragment, and reads each back into keys or
 * a LessonProblem. A file is LessonFirstLine, then the digits in lines of DigitsPerLine. Reading
 * skips white space, so written text reads back to the same keys. A link spells the digits as
 * typed but shortens runs of ShortestRun or more to the key, RunMark and a count, and its reader
 * caps the keys at LargestLessonFile, as files are capped.
 */
#include "LessonText.h"

#include <charconv>

namespace {

constexpr std::string_view LinkStart = "keys=";
constexpr char RunMark = 'x';
constexpr char AfterRun = '-'; // between a run's count and a digit that follows it
constexpr std::size_t DigitsPerLine = 72; // as a text editor shows them
constexpr std::size_t ShortestRun = 4; // "6666" is longer than "6x4"

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view bytes)
{
    // Reads one encoded character per step: the lead byte sets its length and the least value that
    // length may hold, so an overlong form falls below least and is refused.
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 1;
        unsigned least = 0;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2, least = 0x80;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, least = 0x800;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, least = 0x10000;
        else
            return false;
        if (i + length > bytes.size())
            return false;
        // 0x7F >> length keeps the lead's payload bits: five of a two-byte lead, four of a
        // three-byte lead, three of a four-byte lead.
        unsigned code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Every failing read returns through here, so keys is empty whenever problem is not None.
ReadLesson Problem(LessonProblem problem) { return {{}, problem}; }

} // namespace

std::string LessonFileText(std::string_view keys)
{
    std::string text(LessonFirstLine);
    text += '\n';
    // 150 keys give lines of 72, 72 and 6 digits, each ending in a newline; no keys give the first
    // line alone.
    for (std::size_t i = 0; i < keys.size(); i += DigitsPerLine) {
        text += keys.substr(i, DigitsPerLine);
        text += '\n';
    }
    return text;
}

ReadLesson ReadLessonFile(std::string_view bytes)
{
    if (bytes.empty())
        return Problem(LessonProblem::Empty);
    if (bytes.size() > LargestLessonFile)
        return Problem(LessonProblem::TooLarge);
    if (!IsUtf8(bytes))
        return Problem(LessonProblem::NotText);
    // The mark some editors put at the start of a UTF-8 file.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        if (bytes.empty())
            return Problem(LessonProblem::Empty);
    }
    // With no newline, first is all the rest of the file and the lesson holds no keys.
    const std::size_t end = bytes.find('\n');
    std::string_view first = bytes.substr(0, end);
    if (first.ends_with('\r')) // as a Windows editor ends its lines
        first.remove_suffix(1);
    if (first != LessonFirstLine)
        return Problem(LessonProblem::WrongFirstLine);
    ReadLesson lesson;
    if (end == std::string_view::npos)
        return lesson;
    // Digits keep their order and white space anywhere, blank lines included, is skipped; any
    // other byte refuses the whole file.
    for (const char c : bytes.substr(end + 1)) {
        if (IsDigit(c))
            lesson.keys += c;
        else if (!IsSpace(c))
            return Problem(LessonProblem::NotDigits);
    }
    return lesson;
}

std::string LinkFragment(std::string_view keys)
{
    std::string fragment(LinkStart);
    // Example: "0666612" gives "keys=06x4-12": the four sixes become 6x4, and AfterRun stops the 1
    // from being read into the count.
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t run = 1;
        while (i + run < keys.size() && keys[i + run] == keys[i])
            ++run;
        if (run >= ShortestRun) {
            fragment += keys[i];
            fragment += RunMark;
            fragment += std::to_string(run);
            if (i + run < keys.size())
                fragment += AfterRun;
        } else {
            fragment.append(run, keys[i]);
        }
        i += run;
    }
    return fragment;
}

ReadLesson ReadLinkFragment(std::string_view fragment)
{
    if (!fragment.starts_with(LinkStart))
        return Problem(LessonProblem::BadLink);
    fragment.remove_prefix(LinkStart.size());
    ReadLesson lesson;
    // Each step takes one key, then, if RunMark follows, a decimal count; a count that is missing,
    // zero or out of range for size_t refuses the link.
    for (std::size_t i = 0; i < fragment.size();) {
        const char key = fragment[i++];
        if (!IsDigit(key))
            return Problem(LessonProblem::BadLink);
        std::size_t run = 1;
        if (i < fragment.size() && fragment[i] == RunMark) {
            const char *from = fragment.data() + i + 1, *to = fragment.data() + fragment.size();
            const auto [after, error] = std::from_chars(from, to, run);
            if (error != std::errc() || after == from || run == 0)
                return Problem(LessonProblem::BadLink);
            i = std::size_t(after - fragment.data());
            if (i < fragment.size() && fragment[i] == AfterRun)
                ++i;
        }
        // No more keys than the largest file holds, however the link was made.
        if (run > LargestLessonFile - lesson.keys.size())
            return Problem(LessonProblem::BadLink);
        // The cap above subtracts instead of adding, so a count near the largest size_t cannot
        // wrap past it.
        lesson.keys.append(run, key);
    }
    return lesson;
}
