/*
 * Reads the program's arguments into a CommandLine with QCommandLineParser, before any application
 * object exists. Our options, one positional lesson file and Qt's own options (hidden from help)
 * are all registered. A parse failure, an unknown option or a second positional argument becomes
 * one line on stderr with exit status 2, through the mistake lambda; help and version print to
 * stdout with status 0. After that each value is range-checked and clashing options are refused in
 * a fixed order, so the first problem met is the one reported.
 */
#include "CommandLine.h"

#include "LessonFile.h"
#include "PictureFile.h"
#include "Zoom.h"
#include "design/Design.h"
#include "canvas/Export.h"
#include "sweep/Language.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

// Steps a second a replay may go at.
constexpr int SlowestPace = 1, FastestPace = 60;

// The options that QGuiApplication, QApplication and the X11 platform
// plugin read for themselves, and whether each takes a value. They are
// accepted here only so that they are not taken for mistakes.
struct QtOption {
    const char *name;
    bool takesValue;
};
// With takesValue true the parser consumes the next argument as the value, so "-display :1" is not
// taken for a lesson file.
constexpr QtOption QtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"geometry", true},
    {"title", true}, {"icon", true}, {"display", true}, {"name", true}, {"visual", true},
    {"style", true}, {"stylesheet", true}, {"session", true}, {"qmljsdebugger", true},
    {"reverse", false}, {"widgetcount", false}, {"sync", false}, {"nograb", false}, {"dograb", false},
};

// An unknown option as it was typed, with its dashes.
QString asTyped(const QStringList &arguments, const QString &name)
{
    // Drops any "=value" and every leading dash to compare with the parser's bare name: for
    // "--zoomx=5" and the name "zoomx" it returns "--zoomx". When no argument matches, the bare
    // name comes back unchanged.
    for (const QString &argument : arguments) {
        QString bare = argument.section(QLatin1Char('='), 0, 0);
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (argument.startsWith(QLatin1Char('-')) && bare == name)
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return name;
}

void print(std::FILE *stream, const QString &text)
{
    // Converted to the locale's encoding for the terminal, and flushed at once so the text is out
    // even if the program stops right after.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

CommandLine ReadCommandLine(int argc, char *argv[])
{
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform), so ours read the same way.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Watch a moving figure sweep out a solid. In the window, the keys 1 to 4 and 6 to 9\n"
        "move a red disc one step the way they point on a numeric keypad, leaving a copy\n"
        "behind at every step; 5 clears the trail; 0 switches between circle and square.\n"
        "Ctrl+S saves the picture, Ctrl+C copies it, Ctrl+plus and Ctrl+minus zoom the\n"
        "window, F11 fills the screen, R replays the lesson from the start, S turns sound\n"
        "on and off, T plays the trail, D says everything the canvas shows.\n"
        "A lesson, from a .morvane file or --keys, is played from the start as if typed.\n"
        "With --save, no window opens: the lesson's picture is written to FILE, a PNG or\n"
        "an SVG drawing by its name's extension, an animated GIF of it building up step\n"
        "by step, or the lesson itself to a .morvane file.\n"
        "Qt's own options, such as -platform NAME and -display DISPLAY, are accepted too."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption zoom(QStringLiteral("zoom"),
                                  QStringLiteral("Open the window at this zoom, %1 to %2 %, not at the\n"
                                                 "last one.").arg(SmallestZoom).arg(LargestZoom),
                                  QStringLiteral("percent"));
    // tags keeps only the listed languages, for help and messages; all keeps every tag, so
    // --language still accepts an unlisted one.
    QStringList tags, all;
    for (std::size_t i = 0; i < LanguageCount(); ++i) {
        all << QString::fromUtf8(LanguageTag(Language(i)));
        if (LanguageListed(Language(i)))
            tags << all.last();
    }
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("Show the window's words in this language, not the one chosen\n"
                                                     "last or the system's: %1.").arg(tags.join(QStringLiteral(", "))),
                                      QStringLiteral("tag"));
    const QCommandLineOption replay(QStringLiteral("replay"),
                                    QStringLiteral("Open the window and draw the lesson again from the start,\n"
                                                   "a step at a time, for a class to watch."));
    const QCommandLineOption sound(QStringLiteral("sound"),
                                   QStringLiteral("Open the window with sound on: a tone for every move, its pitch\n"
                                                  "the figure's height; T plays the trail from left to right."));
    const QCommandLineOption pace(QStringLiteral("pace"),
                                  QStringLiteral("With --replay: steps a second, %1 to %2 (default %3).")
                                      .arg(SlowestPace).arg(FastestPace).arg(Design::ReplayStepsPerSecond),
                                  QStringLiteral("steps"));
    const QCommandLineOption keys(QStringLiteral("keys"),
                                  QStringLiteral("The keys to play from the start, as if typed (\"6663\")."),
                                  QStringLiteral("keys"));
    const QCommandLineOption save(QStringLiteral("save"),
                                  QStringLiteral("Write the picture to file (.png or .svg), the animation\n"
                                                 "(.gif) or the lesson (.morvane), and exit."),
                                  QStringLiteral("file"));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("With --save: pixels to a canvas unit in a PNG or GIF, %1 to %2\n"
                                                  "(default 1: 401 x 177).")
                                       // Whole numbers: formatting a double would load a library at every start.
                                       .arg(int(SmallestScale)).arg(int(LargestScale)),
                                   QStringLiteral("scale"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(zoom);
    parser.addOption(language);
    parser.addOption(replay);
    parser.addOption(sound);
    parser.addOption(pace);
    parser.addOption(keys);
    parser.addOption(save);
    parser.addOption(scale);
    parser.addPositionalArgument(QStringLiteral("lesson"), QStringLiteral("A lesson file (.morvane) to open."),
                                 QStringLiteral("[LESSON.morvane]"));
    // An empty description plus HiddenFromHelp keeps these out of --help, while a value name makes
    // the parser expect a value for them.
    for (const QtOption &qt : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString(),
                                  qt.takesValue ? QStringLiteral("value") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    QStringList arguments;
    // argv[0] is kept because QCommandLineParser::parse takes the first entry as the program's
    // name and skips it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine line;
    // One line naming the mistake, and status 2.
    auto mistake = [&line](const QString &what) {
        print(stderr, QStringLiteral("morvane: %1; see 'morvane --help'\n").arg(what));
        line.exitNow = 2;
        // Returns a copy of line with exitNow set to 2, so each check can simply return
        // mistake(...).
        return line;
    };
    const bool understood = parser.parse(arguments);
    // The message prefers the first unknown option as it was typed, then the parser's own error
    // lower-cased with its last character dropped, and otherwise the second positional argument.
    if (!understood || parser.positionalArguments().size() > 1)
        return mistake(!parser.unknownOptionNames().isEmpty()
                ? QStringLiteral("unknown option '%1'").arg(asTyped(arguments, parser.unknownOptionNames().constFirst()))
                : !understood ? parser.errorText().chopped(1).toLower()
                              : QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().at(1)));
    if (parser.isSet(help)) {
        // Without an application object the parser cannot know our name.
        QString text = parser.helpText();
        // Everything before the help text's first newline is replaced by our usage line.
        text.replace(0, text.indexOf(QLatin1Char('\n')), QStringLiteral("Usage: morvane [options] [LESSON.morvane]"));
        print(stdout, text);
        line.exitNow = 0;
    } else if (parser.isSet(version)) {
        print(stdout, QStringLiteral("morvane %1\n").arg(QStringLiteral(MORVANE_VERSION)));
        line.exitNow = 0;
    }
    // Help wins when both help and version are given, and either one stops here before any value
    // is checked, so "--help --zoom 5" prints the help, not a mistake. exitNow is an optional, so
    // a status of 0 still counts as set.
    if (line.exitNow)
        return line;
    // Read by name, since these were registered from the table; each stays empty when the option
    // was not given.
    line.platform = parser.value(QStringLiteral("platform"));
    line.display = parser.value(QStringLiteral("display"));

    if (parser.isSet(zoom)) {
        bool number = false;
        // Spaces and any percent sign are removed first, so " 150%" reads as 150, while something
        // like "1.5" still fails toInt.
        const int percent = parser.value(zoom).trimmed().remove(QLatin1Char('%')).toInt(&number);
        if (!number || percent < SmallestZoom || percent > LargestZoom)
            return mistake(QStringLiteral("the zoom must be a whole percentage from %1 to %2, not '%3'")
                               .arg(SmallestZoom).arg(LargestZoom).arg(parser.value(zoom)));
        line.zoom = percent;
    }
    if (parser.isSet(language)) {
        line.language = parser.value(language);
        // Accepted if it equals one of all's tags, ignoring case, or if LanguageOf maps it to a
        // language other than English. The text is kept exactly as typed.
        if (!all.contains(line.language, Qt::CaseInsensitive)
            && LanguageOf(line.language.toStdString()) == Language::English)
            return mistake(QStringLiteral("there are no words in '%1': the languages are %2")
                               .arg(line.language, tags.join(QStringLiteral(", "))));
    }
    if (!parser.positionalArguments().isEmpty())
        line.lessonFile = parser.positionalArguments().constFirst();
    // An absent --keys gives an empty value, so keys is set either way; an explicitly empty --keys
    // still counts as given for the check below.
    line.keys = parser.value(keys);
    if (parser.isSet(keys) && !line.lessonFile.isEmpty())
        return mistake(QStringLiteral("give a lesson file or --keys, not both"));
    line.replay = parser.isSet(replay);
    line.sound = parser.isSet(sound);
    if (line.sound && parser.isSet(save))
        return mistake(QStringLiteral("--sound opens the window, and --save opens none"));
    if (parser.isSet(pace)) {
        bool number = false;
        // Read before the --replay check, so a missing --replay is reported ahead of a bad number;
        // pace stays 0 when the option is not given.
        line.pace = parser.value(pace).toInt(&number);
        if (!parser.isSet(replay))
            return mistake(QStringLiteral("--pace goes with --replay"));
        if (!number || line.pace < SlowestPace || line.pace > FastestPace)
            return mistake(QStringLiteral("the pace must be a whole number of steps a second from %1 to %2, not '%3'")
                               .arg(SlowestPace).arg(FastestPace).arg(parser.value(pace)));
    }
    if (line.replay && parser.isSet(save))
        return mistake(QStringLiteral("--replay opens the window, and --save opens none"));
    if (parser.isSet(scale) && !parser.isSet(save))
        return mistake(QStringLiteral("--scale goes with --save FILE"));
    if (parser.isSet(save)) {
        line.save = parser.value(save);
        // Only the name is checked here: it must be a kind PictureKindOf recognises (a non-empty
        // result) or a lesson file name.
        if (PictureKindOf(line.save).isEmpty() && !IsLessonFileName(line.save))
            return mistake(QStringLiteral("cannot save '%1': the name must end in .png, .svg, .gif or .morvane").arg(line.save));
        if (parser.isSet(scale)) {
            bool number = false;
            line.scale = parser.value(scale).toDouble(&number);
            // Written as a negated range test, so a value for which both comparisons are false,
            // such as one that is not a number, is refused too.
            if (!number || !(line.scale >= SmallestScale && line.scale <= LargestScale))
                return mistake(QStringLiteral("the scale must be a number from %1 to %2, not '%3'")
                                   .arg(SmallestScale).arg(LargestScale).arg(parser.value(scale)));
        }
    }
    // Every check passed: exitNow is left empty and the caller carries on with the values set
    // above.
    return line;
}
