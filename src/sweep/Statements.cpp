/*
 * Words what the learner is told after a key, an undo, a redo or a replay, and the description of
 * the whole canvas, in the given language. Each sentence is taken from the catalogue through
 * Words, WordsIn or WordsFor, the last choosing a plural form by a count, and Fill puts the named
 * parts in. Places come from StepsFromStart: Across and Upright word one way, Place joins them,
 * and Where, PlaceInSentence and Describe wrap that. Fixed messages sit in tables indexed by a
 * direction or by an enum's value, so their order follows those values.
 */
#include "Statements.h"

#include "Catalogue.h"
#include "Shape.h"

#include <array>
#include <string>

// Every message is whole, with named placeholders, so that a translator
// words and orders it as the language does; where one counts, it has the
// language's plural forms. The contexts tell a translator what a message is.

namespace {

std::string Number(long n) { return std::to_string(n); }

std::string_view FigureName(Language language, const SweepState &state)
{
    // Any mode other than SquareMode is named as the circle.
    return state.ShapeMode == SquareMode ? WordsIn(language, "figure", "Square") : WordsIn(language, "figure", "Circle");
}

// Steps from the centre along one way: "3 right".
std::string Across(Language language, int n)
{
    // The count is the absolute value and the sign picks the wording, so -3 reads as "3 left";
    // callers pass only nonzero n, since zero would take the left wording.
    const unsigned long steps = n < 0 ? -n : n;
    return Fill(n > 0 ? WordsFor(language, "{n} right", "{n} right", steps) : WordsFor(language, "{n} left", "{n} left", steps),
                {{"n", Number(steps)}});
}

std::string Upright(Language language, int n)
{
    // As Across, with a positive n worded up and a negative one down.
    const unsigned long steps = n < 0 ? -n : n;
    return Fill(n > 0 ? WordsFor(language, "{n} up", "{n} up", steps) : WordsFor(language, "{n} down", "{n} down", steps),
                {{"n", Number(steps)}});
}

// Where the figure is: "3 right, 1 up", "3 right", or empty at the centre.
std::string Place(Language language, const Steps &steps)
{
    // Example: Steps{3, 1} gives "3 right, 1 up", Steps{0, -2} gives "2 down", and Steps{0, 0}
    // gives the empty string, which callers turn into the centre.
    if (steps.right != 0 && steps.up != 0)
        return Fill(WordsIn(language, "a place: steps across, then up or down", "{across}, {upright}"),
                    {{"across", Across(language, steps.right)}, {"upright", Upright(language, steps.up)}});
    if (steps.right != 0)
        return Across(language, steps.right);
    if (steps.up != 0)
        return Upright(language, steps.up);
    return {};
}

std::string PlaceInSentence(Language language, const SweepState &state, const Canvas &canvas)
{
    const std::string place = Place(language, StepsFromStart(state, canvas));
    // A phrase to sit inside Describe's sentence, where Where would give a whole sentence with its
    // full stop.
    return place.empty() ? std::string(WordsIn(language, "a place", "at the centre")) : place;
}

// The statement of a move, or of a figure where it now stands.
std::string Where(Language language, const SweepState &state, const Canvas &canvas)
{
    const std::string place = Place(language, StepsFromStart(state, canvas));
    // The centre has its own sentence, since Place gives nothing there.
    if (place.empty())
        return std::string(Words(language, "At the centre."));
    return Fill(WordsIn(language, "where the figure is after a move", "{place}."), {{"place", place}});
}

// As on the keypad, by dy then dx.
constexpr std::array<std::array<std::string_view, 3>, 3> kRefusals{{
    {Marked("Edge. Cannot move further up-left."), Marked("Edge. Cannot move further up."),
     Marked("Edge. Cannot move further up-right.")},
    {Marked("Edge. Cannot move further left."), std::string_view(), Marked("Edge. Cannot move further right.")},
    {Marked("Edge. Cannot move further down-left."), Marked("Edge. Cannot move further down."),
     Marked("Edge. Cannot move further down-right.")},
}};

// Indexed by a SoundState's value, so the three entries follow that enum's order.
constexpr std::array<std::string_view, 3> kSound{
    Marked("Sound off."), Marked("Sound on."), Marked("Sound cannot be played here.")};

// Indexed by LessonProblem's value, from None at 0 through BadLink at 6; the size and first-line
// wording match LargestLessonFile (1 << 20 bytes) and LessonFirstLine.
constexpr std::array<std::string_view, 7> kProblems{
    std::string_view(),
    Marked("The file is empty: it is not a lesson."),
    Marked("The file is over 1 MiB: too large for a lesson."),
    Marked("The file is not UTF-8 text."),
    Marked("The file's first line is not \"Morvane lesson 1\"."),
    Marked("The file holds something other than digits after its first line."),
    Marked("The link's lesson cannot be read: starting afresh."),
};

} // namespace

std::string Describe(Language language, const SweepState &state, const Canvas &canvas, const TrailSummary &trail)
{
    const unsigned long copies = trail.copies;
    // A negative percent is read as zero, since the plural choice takes an unsigned count.
    const unsigned long percent = trail.percent > 0 ? trail.percent : 0;
    const std::string share = Fill(
        WordsFor(language, "{percent} percent of the canvas", "{percent} percent of the canvas", percent),
        {{"percent", Number(long(percent))}});
    // Where the copies reach, across and then from top to bottom, each way
    // only where they spread along it.
    const std::string_view centre = WordsIn(language, "an end of the trail's reach", "the centre");
    // An end at zero steps along its way is called the centre rather than "0 right".
    const auto across = [&](int n) { return n != 0 ? Across(language, n) : std::string(centre); };
    const auto upright = [&](int n) { return n != 0 ? Upright(language, n) : std::string(centre); };
    std::array<std::string, 4> ends;
    std::size_t ranges = 0;
    // ends fills in pairs: first the across pair, where the copies differ left to right, then the
    // up-and-down pair, top first. That pair lands at 0 and 1 when it is the only range, or at 2
    // and 3 after the across pair. Example: least {-2, 1} and most {3, 1} give one range, from 2
    // left to 3 right.
    if (trail.least.right != trail.most.right) {
        ends[0] = across(trail.least.right);
        ends[1] = across(trail.most.right);
        ++ranges;
    }
    if (trail.least.up != trail.most.up) {
        ends[2 * ranges] = upright(trail.most.up);
        ends[2 * ranges + 1] = upright(trail.least.up);
        ++ranges;
    }
    const std::string number = Number(long(copies));
    std::string reach;
    // No range at all means no copies, one copy, or copies all at one place; the count still picks
    // the plural form.
    if (ranges == 0)
        reach = Fill(WordsFor(language, "{n} copy in the trail, covering {share}.",
                              "{n} copies in the trail, covering {share}.", copies),
                     {{"n", number}, {"share", share}});
    else if (ranges == 1)
        reach = Fill(WordsFor(language, "{n} copy in the trail, from {from} to {to}, covering {share}.",
                              "{n} copies in the trail, from {from} to {to}, covering {share}.", copies),
                     {{"n", number}, {"from", ends[0]}, {"to", ends[1]}, {"share", share}});
    else
        reach = Fill(WordsFor(language, "{n} copy in the trail, from {from} to {to}, {from2} to {to2}, covering {share}.",
                              "{n} copies in the trail, from {from} to {to}, {from2} to {to2}, covering {share}.", copies),
                     {{"n", number}, {"from", ends[0]}, {"to", ends[1]}, {"from2", ends[2]}, {"to2", ends[3]},
                      {"share", share}});
    // The figure, its place and the trail go into one message, so a translator can reorder the
    // three.
    return Fill(WordsIn(language, "everything the canvas shows", "{figure}, {place}. {trail}"),
                {{"figure", FigureName(language, state)}, {"place", PlaceInSentence(language, state, canvas)},
                 {"trail", reach}});
}

std::string Statement(Language language, Happening happening, char16_t key, const SweepState &state,
                      const Canvas &canvas)
{
    switch (happening) {
    case Happening::Cleared:
        return std::string(Words(language, "Trail cleared."));
    case Happening::Switched:
        return std::string(state.ShapeMode == SquareMode ? WordsIn(language, "the figure after a switch", "Square.")
                                                         : WordsIn(language, "the figure after a switch", "Circle."));
    case Happening::Refused:
        // A refusal names the blocked way from kRefusals, indexed by dy then dx, each shifted from
        // -1..1 to 0..2; a key that MoveOf does not know as a move falls through to the place.
        if (const Direction *way = MoveOf(key))
            return std::string(Words(language, kRefusals[way->dy + 1][way->dx + 1]));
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
    // A move, and every case that breaks out of the switch above, is stated as the place where the
    // figure now stands.
    return Where(language, state, canvas);
}

std::string UndoStatement(Language language, Happening happening, Happening what, char16_t key,
                          const SweepState &state, const Canvas &canvas, std::size_t copies)
{
    if (happening == Happening::NothingToUndo)
        return std::string(Words(language, "Nothing to undo."));
    if (happening == Happening::NothingToRedo)
        return std::string(Words(language, "Nothing to redo."));
    // A redo restates what was redone in the words it had when it first happened.
    if (happening == Happening::Redone)
        return Fill(Words(language, "Redone. {statement}"), {{"statement", Statement(language, what, key, state, canvas)}});
    // Taken back: where the figure is again, what it is again, or the trail
    // that came back.
    if (what == Happening::Cleared)
        return Fill(WordsFor(language, "Undone. {n} copy in the trail.", "Undone. {n} copies in the trail.", copies),
                    {{"n", Number(long(copies))}});
    // Undoing a switch names the figure again; undoing anything else, a move or a refusal among
    // them, states the place once more.
    const Happening again = what == Happening::Switched ? Happening::Switched : Happening::Moved;
    return Fill(Words(language, "Undone. {statement}"), {{"statement", Statement(language, again, key, state, canvas)}});
}

std::string ReplayStatement(Language language, Happening happening, const SweepState &state, const Canvas &canvas,
                            const TrailSummary &trail)
{
    // Any other happening is taken as a stop, followed by the full description.
    if (happening == Happening::ReplayStarted)
        return std::string(Words(language, "Replay from the start."));
    return Fill(Words(language, "Replay stopped. {description}"),
                {{"description", Describe(language, state, canvas, trail)}});
}

std::string LessonProblemStatement(Language language, LessonProblem problem)
{
    // Relies on problem being one of the seven LessonProblem values, since kProblems is indexed
    // without a check.
    return std::string(Words(language, kProblems[std::size_t(problem)]));
}

std::string SoundStatement(Language language, SoundState state)
{
    // kSound is indexed by the SoundState's value in the same way, without a bound check.
    return std::string(Words(language, kSound[std::size_t(state)]));
}

std::string_view InstructionText(Language language)
{
    // TRANSLATORS: shown on the window's label, whose box is about 6 letters of
    // a bold face wide: as short as it can be said.
    return WordsIn(language, "the instruction on the window's label", "Press 0–9");
}
