// The browser edition's entry point: the core, compiled to WebAssembly, with
// the handful of calls the page makes. The page owns nothing but the view;
// the one lesson, with its canvas and its sweep state, lives here.
#include "canvas/CanvasDesign.h"
#include "canvas/Export.h"
#include "sweep/Animation.h"
#include "sweep/Catalogue.h"
#include "sweep/Lesson.h"
#include "sweep/LessonText.h"
#include "sweep/Shape.h"
#include "sweep/Sound.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#define MORVANE_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

// An ImageData's bytes are R, G, B, A in memory.
constexpr CanvasColours PageColours = CanvasColoursAs(AsRgbaBytes);

// There from the start, so that no call finds it missing; morvane_start puts
// the figure in it.
Lesson lesson(PageColours);
RetainedImage &canvas = lesson.canvas();
PixelRect changed;
std::vector<uint32_t> picture; // the last one taken out, and its size
int pictureWidth = 0, pictureHeight = 0;
std::vector<char> drawing;
std::vector<uint8_t> animation;
std::string given; // a link's fragment or a file's bytes, which the page writes in
std::string written; // the lesson written down, for the page to take
std::string words; // the last text worded for a screen reader
std::vector<float> sound; // the last sound made: the left channel's samples, then the right's
char tag[256]; // the learner's language preferences, as the page writes them

} // namespace

// Makes the 401 x 177 canvas at this device pixel ratio and puts the figure
// in its middle.
MORVANE_EXPORT("morvane_start") void morvane_start(double ratio)
{
    canvas.setRatio(ratio);
    lesson.Start();
}

// One typed character, as a UTF-16 code unit. What it did, a Happening: 0
// for nothing.
MORVANE_EXPORT("morvane_key") int morvane_key(int code) { return int(lesson.Press(char16_t(code))); }

// Takes back the last key that changed the canvas, or does again the last
// one taken back: what happened, a Happening. Then whether each can be done.
MORVANE_EXPORT("morvane_undo") int morvane_undo() { return int(lesson.Undo()); }
MORVANE_EXPORT("morvane_redo") int morvane_redo() { return int(lesson.Redo()); }
MORVANE_EXPORT("morvane_can_undo") int morvane_can_undo() { return lesson.canUndo(); }
MORVANE_EXPORT("morvane_can_redo") int morvane_can_redo() { return lesson.canRedo(); }

// Replay, by the core's rules (see Lesson.h): started, or stopped if one
// is on; a step done again; stopped with the lesson whole; what each did, a
// Happening (0 for nothing). The page waits morvane_replay_wait()
// milliseconds before each step, while morvane_replaying(). Up and Down:
// a pace faster or slower, and whether a replay took the key.
MORVANE_EXPORT("morvane_replay") int morvane_replay() { return int(lesson.ToggleReplay()); }
MORVANE_EXPORT("morvane_replay_step") int morvane_replay_step() { return int(lesson.ReplayStep()); }
MORVANE_EXPORT("morvane_replay_stop") int morvane_replay_stop() { return int(lesson.StopReplay()); }
MORVANE_EXPORT("morvane_replaying") int morvane_replaying() { return lesson.replaying(); }
MORVANE_EXPORT("morvane_replay_wait") double morvane_replay_wait() { return lesson.replayWait(); }
MORVANE_EXPORT("morvane_replay_pace") int morvane_replay_pace(int faster) { return lesson.ChangeReplayPace(faster != 0); }

// Draws the trail again at another device pixel ratio.
MORVANE_EXPORT("morvane_set_ratio") void morvane_set_ratio(double ratio) { canvas.setRatio(ratio); }

MORVANE_EXPORT("morvane_pixels") const uint32_t *morvane_pixels() { return canvas.pixels(); }
MORVANE_EXPORT("morvane_pixel_width") int morvane_pixel_width() { return canvas.pixelWidth(); }
MORVANE_EXPORT("morvane_pixel_height") int morvane_pixel_height() { return canvas.pixelHeight(); }

// The device pixels changed since the last call, as x, y, width, height.
MORVANE_EXPORT("morvane_take_changed") const PixelRect *morvane_take_changed()
{
    changed = canvas.takeChanged();
    return &changed;
}

// The language the core words things in for the learner's preferences,
// language tags separated by ',' that the page writes as UTF-8 into the room
// morvane_tag gives: 0 English, then the catalogues' (the page's LANGUAGES).
MORVANE_EXPORT("morvane_tag") char *morvane_tag() { return tag; }
MORVANE_EXPORT("morvane_tag_capacity") int morvane_tag_capacity() { return int(sizeof tag); }
MORVANE_EXPORT("morvane_language") int morvane_language(int length)
{
    return int(LanguageOf(std::string_view(tag, std::size_t(std::clamp(length, 0, int(sizeof tag))))));
}

// The languages: how many, whether one is offered to learners, each's tag
// ("pt-BR") and name in itself, as UTF-8 (its length from
// morvane_words_length), and whether its text runs right to left.
MORVANE_EXPORT("morvane_language_count") int morvane_language_count() { return int(LanguageCount()); }
MORVANE_EXPORT("morvane_language_listed") int morvane_language_listed(int language)
{
    return LanguageListed(Language(language)) ? 1 : 0;
}
MORVANE_EXPORT("morvane_language_tag") const char *morvane_language_tag(int language)
{
    words = LanguageTag(Language(language));
    return words.data();
}
MORVANE_EXPORT("morvane_language_name") const char *morvane_language_name(int language)
{
    words = LanguageName(Language(language));
    return words.data();
}
// One of the page's own messages in a language, as UTF-8: its English
// (after its context and "\x04" where it has one) written as UTF-8 into the
// room morvane_tag gives.
MORVANE_EXPORT("morvane_words") const char *morvane_words(int language, int length)
{
    const std::string_view given(tag, std::size_t(std::clamp(length, 0, int(sizeof tag))));
    const std::size_t split = given.find('\x04');
    words = split == given.npos ? WordsIn(Language(language), {}, given)
                                : WordsIn(Language(language), given.substr(0, split), given.substr(split + 1));
    return words.data();
}

// The instruction on the label, in a language, as UTF-8.
MORVANE_EXPORT("morvane_instruction") const char *morvane_instruction(int language)
{
    words = InstructionText(Language(language));
    return words.data();
}
MORVANE_EXPORT("morvane_right_to_left") int morvane_right_to_left(int language)
{
    return RightToLeft(Language(language)) ? 1 : 0;
}

// What a screen reader hears, in a language (as morvane_language numbers it), as
// UTF-8: the statement of the last key that did something, or everything
// the canvas shows. Then the text's length in bytes.
MORVANE_EXPORT("morvane_statement") const char *morvane_statement(int language)
{
    words = lesson.statement(Language(language));
    return words.data();
}
MORVANE_EXPORT("morvane_description") const char *morvane_description(int language)
{
    words = lesson.description(Language(language));
    return words.data();
}
MORVANE_EXPORT("morvane_words_length") int morvane_words_length() { return int(words.size()); }

// Sound turned on or off, or that it cannot be played (a SoundState), in
// a language, as UTF-8 (its length from morvane_words_length).
MORVANE_EXPORT("morvane_sound_statement") const char *morvane_sound_statement(int language, int state)
{
    words = SoundStatement(Language(language), SoundState(state));
    return words.data();
}

// What a Happening sounds like with the figure where it is now, or the whole
// trail played: its samples at the design's rate, each channel whole (the
// left's, then the right's), as Web Audio takes them. Then how many a channel.
namespace {
const float *made(const Notes &notes)
{
    const std::vector<float> samples = SamplesOf(notes);
    const std::size_t frames = samples.size() / 2;
    sound.resize(samples.size());
    for (std::size_t i = 0; i < frames; ++i) {
        sound[i] = samples[2 * i];
        sound[frames + i] = samples[2 * i + 1];
    }
    return sound.data();
}
} // namespace
MORVANE_EXPORT("morvane_sound") const float *morvane_sound(int happening)
{
    return made(SoundOf(Happening(happening), lesson.state(), canvas));
}
MORVANE_EXPORT("morvane_trail_sound") const float *morvane_trail_sound()
{
    return made(TrailSound(TrailShape(canvas.trail(), canvas), lesson.state(), canvas));
}
MORVANE_EXPORT("morvane_sound_frames") int morvane_sound_frames() { return int(sound.size() / 2); }

// The picture to take out, drawn afresh from the trail for a canvas shown at
// this scale: its pixels, then its size.
MORVANE_EXPORT("morvane_picture") const uint32_t *morvane_picture(double shownAt)
{
    const RetainedImage drawn = PictureAtScale(canvas, PictureScaleFor(shownAt));
    pictureWidth = drawn.pixelWidth();
    pictureHeight = drawn.pixelHeight();
    picture.assign(drawn.pixels(), drawn.pixels() + std::size_t(pictureWidth) * std::size_t(pictureHeight));
    return picture.data();
}
MORVANE_EXPORT("morvane_picture_width") int morvane_picture_width() { return pictureWidth; }
// The page has copied what it took out: the picture's, the drawing's and
// the animation's memory goes back to the core's heap, for the next.
MORVANE_EXPORT("morvane_taken") void morvane_taken()
{
    std::vector<uint32_t>().swap(picture);
    std::vector<char>().swap(drawing);
    std::vector<uint8_t>().swap(animation);
}
MORVANE_EXPORT("morvane_picture_height") int morvane_picture_height() { return pictureHeight; }

// The canvas as an SVG drawing: its UTF-8 bytes, then how many.
MORVANE_EXPORT("morvane_svg") const char *morvane_svg()
{
    drawing.clear();
    WriteSvg(canvas, drawing);
    return drawing.data();
}
MORVANE_EXPORT("morvane_svg_length") int morvane_svg_length() { return int(drawing.size()); }

// The largest lesson file, in bytes: past it a file is refused unread.
MORVANE_EXPORT("morvane_largest_lesson_file") int morvane_largest_lesson_file() { return int(LargestLessonFile); }

// Room for a link's fragment or a file's bytes, which the page writes in.
MORVANE_EXPORT("morvane_given") char *morvane_given(int length)
{
    given.assign(std::size_t(std::clamp(length, 0, int(LargestLessonFile) * 4)), '\0');
    return given.data();
}

// Opens the lesson that a link's fragment (without "#") or a lesson file's
// bytes, given above, hold: played from the start as if typed. What was
// wrong, a LessonProblem, 0 for nothing; then the lesson on the canvas is
// untouched.
namespace {
int playRead(const ReadLesson &read)
{
    if (read.problem == LessonProblem::None)
        lesson.PlayFromStart(read.keys);
    return int(read.problem);
}
} // namespace
MORVANE_EXPORT("morvane_open_link") int morvane_open_link() { return playRead(ReadLinkFragment(given)); }
MORVANE_EXPORT("morvane_open_file") int morvane_open_file() { return playRead(ReadLessonFile(given)); }

// Why a link or a file is not a lesson, in a language, as UTF-8 (its
// length from morvane_words_length).
MORVANE_EXPORT("morvane_problem") const char *morvane_problem(int language, int problem)
{
    words = LessonProblemStatement(Language(language), LessonProblem(problem));
    return words.data();
}

// The lesson written down, as UTF-8: the link's fragment, or a lesson
// file's text. Then its length in bytes.
MORVANE_EXPORT("morvane_link") const char *morvane_link()
{
    written = LinkFragment(lesson.keys());
    return written.data();
}
MORVANE_EXPORT("morvane_lesson_file") const char *morvane_lesson_file()
{
    written = LessonFileText(lesson.keys());
    return written.data();
}
MORVANE_EXPORT("morvane_written_length") int morvane_written_length() { return int(written.size()); }

// The lesson as an animated GIF, at the scale a picture is taken out at for
// a canvas shown at this scale: its bytes, then how many.
MORVANE_EXPORT("morvane_animation") const uint8_t *morvane_animation(double shownAt)
{
    animation.clear();
    WriteAnimation(lesson.keys(), PictureScaleFor(shownAt), animation);
    return animation.data();
}
MORVANE_EXPORT("morvane_animation_length") int morvane_animation_length() { return int(animation.size()); }
