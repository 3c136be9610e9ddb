#include "Statements.h"

#include "Shape.h"

#include <array>
#include <string>

namespace {

// A number with the words around it: "3 right", "右に3".
struct Around {
    std::string_view before, after;
};

struct Wording {
    std::array<std::string_view, 2> figure; // by ShapeMode
    Around right, left, up, down;
    std::string_view comma, stop, between; // between two places, after a sentence, between two
    std::string_view centre, centreAlone; // in a sentence, and as one
    Around copy, copies; // in the trail, one and more
    Around trailCopy, trailCopies; // the same, the sentence going on
    std::string_view centreUnit; // a place in a range of them
    std::array<Around, 2> range; // around its two ends: the first range, and one after it
    std::string_view rangeBetween;
    Around covering; // the share of the canvas, in per cent, in words: it is heard, not seen
    std::string_view cleared;
    Around refused; // around the way the figure would have gone
    std::array<std::array<std::string_view, 3>, 3> ways; // as on the keypad, by dy then dx
    std::string_view undone, redone, nothingToUndo, nothingToRedo;
    std::string_view replayStarted, replayStopped;
    std::array<std::string_view, 3> sound; // off, on, cannot be played
    std::array<std::string_view, 7> problems; // by LessonProblem
};

constexpr Wording English{
    {"Circle", "Square"},
    {"", " right"}, {"", " left"}, {"", " up"}, {"", " down"},
    ", ", ".", " ",
    "at the centre", "At the centre",
    {"", " copy in the trail."}, {"", " copies in the trail."},
    {"", " copy in the trail"}, {"", " copies in the trail"},
    "the centre", {{{"from ", ""}, {"", ""}}}, " to ",
    {"covering ", " percent of the canvas"},
    "Trail cleared.",
    {"Edge. Cannot move further ", "."},
    {{{"up-left", "up", "up-right"}, {"left", "", "right"}, {"down-left", "down", "down-right"}}},
    "Undone.", "Redone.", "Nothing to undo.", "Nothing to redo.",
    "Replay from the start.", "Replay stopped.",
    {"Sound off.", "Sound on.", "Sound cannot be played here."},
    {"", "The file is empty: it is not a lesson.", "The file is over 1 MiB: too large for a lesson.",
     "The file is not UTF-8 text.", "The file's first line is not \"Morvane lesson 1\".",
     "The file holds something other than digits after its first line.",
     "The link's lesson cannot be read: starting afresh."},
};

// Japanese needs no space between sentences, nor a plural.
constexpr Wording Japanese{
    {"円", "正方形"},
    {"右に", ""}, {"左に", ""}, {"上に", ""}, {"下に", ""},
    "、", "。", "",
    "中央", "中央",
    {"跡に図形", "個。"}, {"跡に図形", "個。"},
    {"跡に図形", "個"}, {"跡に図形", "個"},
    "中央", {{{"", "まで"}, {"", "まで"}}}, "から",
    {"キャンバスの", "パーセント"},
    "跡を消しました。",
    {"端です。これ以上", "へは動けません。"},
    {{{"左上", "上", "右上"}, {"左", "", "右"}, {"左下", "下", "右下"}}},
    "元に戻しました。", "やり直しました。", "元に戻すものはありません。", "やり直すものはありません。",
    "最初から再生します。", "再生を止めました。",
    {"音を止めました。", "音を出します。", "ここでは音を出せません。"},
    {"", "ファイルが空です。レッスンではありません。", "ファイルが1 MiBを超えています。レッスンには大きすぎます。",
     "ファイルがUTF-8のテキストではありません。", "ファイルの1行目が「Morvane lesson 1」ではありません。",
     "ファイルの2行目から後に数字以外のものがあります。",
     "リンクのレッスンを読めません。最初から始めます。"},
};

const Wording &WordingFor(Language language) { return language == Language::Japanese ? Japanese : English; }

std::string Say(const Around &around, std::string_view middle)
{
    std::string text(around.before);
    text += middle;
    text += around.after;
    return text;
}

std::string Say(const Around &around, int n) { return Say(around, std::to_string(n)); }

// "3 right, 1 up", or the centre.
std::string Place(const Wording &words, const SweepState &state, const Canvas &canvas, std::string_view centre)
{
    const Steps steps = StepsFromStart(state, canvas);
    std::string place;
    if (steps.right != 0)
        place = steps.right > 0 ? Say(words.right, steps.right) : Say(words.left, -steps.right);
    if (steps.up != 0) {
        if (!place.empty())
            place += words.comma;
        place += steps.up > 0 ? Say(words.up, steps.up) : Say(words.down, -steps.up);
    }
    return place.empty() ? std::string(centre) : place;
}

} // namespace

Language LanguageOf(std::string_view tag)
{
    const bool japanese = tag.substr(0, 2) == "ja" && (tag.size() == 2 || tag[2] == '-' || tag[2] == '_');
    return japanese ? Language::Japanese : Language::English;
}

std::string Describe(Language language, const SweepState &state, const Canvas &canvas, const TrailSummary &trail)
{
    const Wording &words = WordingFor(language);
    std::string text(words.figure[state.ShapeMode == SquareMode]);
    text += words.comma;
    text += Place(words, state, canvas, words.centre);
    text += words.stop;
    text += words.between;
    text += Say(trail.copies == 1 ? words.trailCopy : words.trailCopies, int(trail.copies));
    // Where the copies reach, across and then from top to bottom, each way
    // only where they spread along it.
    const auto across = [&](int n) { return n > 0 ? Say(words.right, n) : n < 0 ? Say(words.left, -n) : std::string(words.centreUnit); };
    const auto upright = [&](int n) { return n > 0 ? Say(words.up, n) : n < 0 ? Say(words.down, -n) : std::string(words.centreUnit); };
    std::size_t ranges = 0;
    const auto range = [&](const std::string &from, const std::string &to) {
        const Around &around = words.range[std::min<std::size_t>(ranges++, 1)];
        text += words.comma;
        text += Say(around, from + std::string(words.rangeBetween) + to);
    };
    if (trail.least.right != trail.most.right)
        range(across(trail.least.right), across(trail.most.right));
    if (trail.least.up != trail.most.up)
        range(upright(trail.most.up), upright(trail.least.up));
    text += words.comma;
    text += Say(words.covering, trail.percent);
    text += words.stop;
    return text;
}

std::string Statement(Language language, Happening happening, char16_t key, const SweepState &state,
                      const Canvas &canvas)
{
    const Wording &words = WordingFor(language);
    switch (happening) {
    case Happening::Cleared:
        return std::string(words.cleared);
    case Happening::Switched:
        return std::string(words.figure[state.ShapeMode == SquareMode]) + std::string(words.stop);
    case Happening::Refused:
        if (const Direction *way = MoveOf(key))
            return Say(words.refused, words.ways[way->dy + 1][way->dx + 1]);
        break;
    case Happening::Moved:
    case Happening::Nothing:
    // Worded by UndoStatement, which knows what was undone or redone, and
    // by ReplayStatement.
    case Happening::Undone:
    case Happening::Redone:
    case Happening::NothingToUndo:
    case Happening::NothingToRedo:
    case Happening::ReplayStarted:
    case Happening::ReplayStopped:
        break;
    }
    return Place(words, state, canvas, words.centreAlone) + std::string(words.stop);
}

std::string UndoStatement(Language language, Happening happening, Happening what, char16_t key,
                          const SweepState &state, const Canvas &canvas, std::size_t copies)
{
    const Wording &words = WordingFor(language);
    if (happening == Happening::NothingToUndo)
        return std::string(words.nothingToUndo);
    if (happening == Happening::NothingToRedo)
        return std::string(words.nothingToRedo);
    std::string text(happening == Happening::Redone ? words.redone : words.undone);
    text += words.between;
    if (happening == Happening::Redone)
        return text + Statement(language, what, key, state, canvas);
    // Taken back: where the figure is again, what it is again, or the trail
    // that came back.
    if (what == Happening::Cleared)
        return text + Say(copies == 1 ? words.copy : words.copies, int(copies));
    return text + Statement(language, what == Happening::Switched ? Happening::Switched : Happening::Moved, key, state,
                            canvas);
}

std::string ReplayStatement(Language language, Happening happening, const SweepState &state, const Canvas &canvas,
                            const TrailSummary &trail)
{
    const Wording &words = WordingFor(language);
    if (happening == Happening::ReplayStarted)
        return std::string(words.replayStarted);
    return std::string(words.replayStopped) + std::string(words.between) + Describe(language, state, canvas, trail);
}

std::string LessonProblemStatement(Language language, LessonProblem problem)
{
    return std::string(WordingFor(language).problems[std::size_t(problem)]);
}

std::string SoundStatement(Language language, SoundState state)
{
    return std::string(WordingFor(language).sound[std::size_t(state)]);
}
