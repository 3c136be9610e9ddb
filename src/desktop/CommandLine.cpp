#include "CommandLine.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

// The options that QGuiApplication, QApplication and the X11 platform
// plugin read for themselves, and whether each takes a value. They are
// accepted here only so that they are not taken for mistakes.
struct QtOption {
    const char *name;
    bool takesValue;
};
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
        "Qt's own options, such as -platform NAME and -display DISPLAY, are accepted too."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption &qt : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString(),
                                  qt.takesValue ? QStringLiteral("value") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine line;
    const bool understood = parser.parse(arguments);
    if (!understood || !parser.positionalArguments().isEmpty()) {
        const QString mistake = !parser.unknownOptionNames().isEmpty()
            ? QStringLiteral("unknown option '%1'").arg(asTyped(arguments, parser.unknownOptionNames().constFirst()))
            : !understood ? parser.errorText().chopped(1).toLower()
                          : QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst());
        print(stderr, QStringLiteral("morvane: %1; see 'morvane --help'\n").arg(mistake));
        line.exitNow = 2;
        return line;
    }
    if (parser.isSet(help)) {
        // Without an application object the parser cannot know our name.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(QLatin1Char('\n')), QStringLiteral("Usage: morvane [options]"));
        print(stdout, text);
        line.exitNow = 0;
    } else if (parser.isSet(version)) {
        print(stdout, QStringLiteral("morvane %1\n").arg(QStringLiteral(MORVANE_VERSION)));
        line.exitNow = 0;
    }
    line.platform = parser.value(QStringLiteral("platform"));
    line.display = parser.value(QStringLiteral("display"));
    return line;
}
