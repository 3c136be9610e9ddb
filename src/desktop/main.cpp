#include "Accessibility.h"
#include "CommandLine.h"
#include "Form1.h"
#include "Languages.h"
#include "LessonFile.h"
#include "LessonSound.h"
#include "Picture1.h"
#include "PictureFile.h"
#include "Platform.h"
#include "sweep/Lesson.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Qt reports a window system it cannot reach as a fatal error and aborts
// with a core dump, after lines of plugin detail. While the application
// starts, its messages are held back; if start-up fails, one plain line says
// what failed, followed by Qt's own reasons where they add anything.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> held;
CommandLine commandLine;

// The platform plugin Qt was asked for: -platform, else QT_QPA_PLATFORM,
// else the default, without the plugin's own options after a colon.
QString requestedPlatform()
{
    QString platform = commandLine.platform;
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.isEmpty())
        platform = QStringLiteral("xcb");
    return platform.section(QLatin1Char(':'), 0, 0);
}

[[noreturn]] void explainFailedStart(const QString &fatal)
{
    bool displayFailed = false;
    for (const HeldMessage &message : held)
        displayFailed |= message.category == "qt.qpa.xcb";
    const QString display = commandLine.display.isEmpty() ? qEnvironmentVariable("DISPLAY") : commandLine.display;

    QString what;
    bool withReasons = true;
    if (displayFailed && display.isEmpty()) {
        what = QStringLiteral("no display is set (DISPLAY is empty)");
        withReasons = false;
    } else if (displayFailed) {
        what = QStringLiteral("the display %1 cannot be opened").arg(display);
    } else {
        what = QStringLiteral("the platform plugin \"%1\" cannot be loaded").arg(requestedPlatform());
    }
    QString said = QStringLiteral("morvane: cannot open a window: %1\n").arg(what);
    // Qt's reasons: for a display, what the X11 plugin said of it; for a
    // plugin, everything Qt said, down to the list of plugins it has.
    if (withReasons) {
        for (const HeldMessage &message : held)
            if (!displayFailed || message.category == "qt.qpa.xcb")
                said += message.text.trimmed() + QLatin1Char('\n');
        if (!displayFailed)
            said += fatal.trimmed() + QLatin1Char('\n');
    }
    std::fputs(said.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        explainFailedStart(text);
    held.push_back({type, context.category, text});
}

void complain(const QString &what)
{
    std::fputs(QStringLiteral("morvane: %1\n").arg(what).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// The lesson the command line names, as typed keys: a lesson file's, read
// before any window opens, so that one that is not a lesson is refused with
// one line and status 1; or --keys.
std::optional<std::u16string> startingKeys()
{
    if (commandLine.lessonFile.isEmpty())
        return std::u16string(QStringView(commandLine.keys).utf16(), std::size_t(commandLine.keys.size()));
    std::string keys;
    const QString problem = ReadLessonFrom(commandLine.lessonFile, Language::English, keys);
    if (!problem.isEmpty()) {
        complain(QStringLiteral("cannot open '%1': %2").arg(commandLine.lessonFile, problem));
        return std::nullopt;
    }
    return std::u16string(keys.begin(), keys.end());
}

// --save: the lesson played from the start as if typed, and its picture or
// the lesson itself written, with no window and no display.
int saveLesson(const std::u16string &keys)
{
    Lesson lesson(Picture1::Colours);
    lesson.PlayFromStart(keys);
    const QString error = IsLessonFileName(commandLine.save)
        ? WriteLessonTo(commandLine.save, lesson.keys())
        : WritePicture(lesson, commandLine.save, commandLine.scale);
    if (error.isEmpty())
        return 0;
    complain(QStringLiteral("cannot save '%1': %2").arg(commandLine.save, error));
    return 1;
}

constexpr QLatin1StringView ZoomSetting("zoom");
constexpr QLatin1StringView SoundSetting("sound");

// The zoom the user left the window at, if any.
std::optional<int> rememberedZoom()
{
    if (!Platform::SettingsFileExists())
        return std::nullopt;
    bool number = false;
    const int percent = QSettings().value(ZoomSetting).toInt(&number);
    return number ? std::optional(percent) : std::nullopt;
}

// Whether the learner left sound on.
bool rememberedSound() { return Platform::SettingsFileExists() && QSettings().value(SoundSetting).toBool(); }

} // namespace

int main(int argc, char *argv[])
{
    commandLine = ReadCommandLine(argc, argv);
    if (commandLine.exitNow)
        return *commandLine.exitNow;
    const std::optional<std::u16string> keys = startingKeys();
    if (!keys)
        return 1;
    if (!commandLine.save.isEmpty())
        return saveLesson(*keys);

    const QtMessageHandler standard = qInstallMessageHandler(holdStartupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(standard);
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();

    QApplication::setApplicationName(QStringLiteral("Morvane"));
    QApplication::setOrganizationName(QStringLiteral("Morvane"));
    QApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(MORVANE_ID));

    // The window's words and what a screen reader hears, in the learner's language.
    UseLanguage(StartingLanguage(commandLine.language));
    InstallAccessibility();

    Form1 window(Platform::OwnTitleBarNeeded() ? Form1::TitleBar::Own : Form1::TitleBar::Desktops);
    // The zoom a teacher chose last time, unless the command line says otherwise.
    if (const std::optional<int> zoom = commandLine.zoom ? commandLine.zoom : rememberedZoom())
        window.setZoom(*zoom);
    if (!keys->empty())
        window.playLesson(*keys);
    if (commandLine.pace)
        window.setReplayPace(commandLine.pace);
    QObject::connect(&window, &Form1::zoomChanged, [](int percent) { QSettings().setValue(ZoomSetting, percent); });
    // Sound, as the learner left it, or as the command line asks.
    if (commandLine.sound || rememberedSound())
        window.sound()->setOn(true);
    QObject::connect(window.sound(), &LessonSound::switched, [](bool on) { QSettings().setValue(SoundSetting, on); });
    window.show();
    if (commandLine.replay)
        window.replay();
    return Platform::Leave(QApplication::exec());
}
