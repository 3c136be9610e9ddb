// The built program's command line and its start-up failures, as a user or
// a script meets them. Runs under with-x-server.sh; MORVANE is the program.
#include "Pixels.h"
#include "Program.h"
#include "canvas/Export.h"
#include "sweep/LessonText.h"

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every field starts as a failure (not finished, crash exit, code -1, no output). runProgram fills
// each field after the process has ended, whether it finished in time or was stopped.
struct Outcome {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out;
    QString err;
};

// Runs the program with these arguments and changes to the environment
// ("NAME=value" sets, "NAME" alone removes); one that is still running after
// the time is up is stopped and said not to have finished.
Outcome runProgram(const QStringList &arguments, const QStringList &environment = {}, int timeoutMs = 15000,
                   const QString &folder = {})
{
    // The child starts from the test's own environment. The changes are applied in list order, so
    // a later entry overrides an earlier one. NoDisplay + "DISPLAY=:4321" first removes DISPLAY
    // and then sets it to :4321.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &change : environment) {
        // An entry with '=' sets a variable and one without removes it. The name is the text
        // before the first '=', and the value is everything after it, so "A=b=c" sets A to "b=c".
        if (change.contains('='))
            env.insert(change.section('=', 0, 0), change.section('=', 1));
        else
            env.remove(change);
    }
    // The working folder lets a test pass a relative name such as start.png and find the saved
    // file inside its temporary folder.
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(programPath(), arguments);
    Outcome outcome;
    // waitForFinished returns false when the time runs out, or when the process could not be run
    // at all. Either way the outcome counts as not finished. qtsOwnOptionsStillWork relies on this
    // to mean the window stayed open.
    outcome.finished = process.waitForFinished(timeoutMs);
    if (!outcome.finished) {
        // After a kill the second wait lets the process end fully before its status and output are
        // read. A killed process reports CrashExit.
        process.kill();
        process.waitForFinished();
    }
    outcome.status = process.exitStatus();
    outcome.code = process.exitCode();
    // Both streams are read only once the process has ended, so all of their output is buffered
    // until then. It is decoded with the local 8-bit encoding.
    outcome.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    outcome.err = QString::fromLocal8Bit(process.readAllStandardError());
    return outcome;
}

// Not on any display at all.
const QStringList NoDisplay{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

} // namespace

// Each private slot is one test function. A slot ending in _data fills the rows that the slot of
// the same name reads with QFETCH, and that slot runs once per row.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void mistakesAreNamedAndOpenNoWindow_data();
    void mistakesAreNamedAndOpenNoWindow();
    void qtsOwnOptionsStillWork();
    void startupFailuresSayWhatFailed_data();
    void startupFailuresSayWhatFailed();
    void savesThePlayedKeysWithNoDisplay_data();
    void savesThePlayedKeysWithNoDisplay();
    void aSaveThatCannotBeDoneLeavesNothing_data();
    void aSaveThatCannotBeDoneLeavesNothing();
    void lessonsGoRoundThroughFiles();
    void aFileThatIsNotALessonIsRefused_data();
    void aFileThatIsNotALessonIsRefused();
};

void CommandLineTest::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("said");
    // Each string only has to appear somewhere in standard output, so the help text may change
    // around them. Both -h and --help must give the same pieces.
    const QStringList help{"Usage: morvane [options] [LESSON.morvane]", "-h, --help", "-v, --version", "5 clears the trail"};
    QTest::newRow("--help") << "--help" << help;
    QTest::newRow("-h") << "-h" << help;
    // MORVANE_VERSION is joined to the literal by string concatenation, so it must expand to a
    // string literal. The whole line, newline included, must appear.
    QTest::newRow("--version") << "--version" << QStringList{"morvane " MORVANE_VERSION "\n"};
    QTest::newRow("-v") << "-v" << QStringList{"morvane " MORVANE_VERSION "\n"};
}

void CommandLineTest::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, option);
    QFETCH(QStringList, said);
    // With a display as without, it prints and exits at once.
    for (const QStringList &environment : {NoDisplay, QStringList{}}) {
        const Outcome outcome = runProgram({option}, environment);
        QVERIFY2(outcome.finished, "it opened a window and waited");
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.code, 0);
        for (const QString &text : said)
            QVERIFY2(outcome.out.contains(text), qPrintable(outcome.out));
        // Standard error must be exactly empty, so no warning may be printed alongside the help or
        // version.
        QCOMPARE(outcome.err, QString());
    }
}

void CommandLineTest::mistakesAreNamedAndOpenNoWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    // The named column is a substring of the error, not the whole line. For --bogus=1 the message
    // names only the option, without its '=1' value.
    QTest::newRow("--no-such-option") << QStringList{"--no-such-option"} << "unknown option '--no-such-option'";
    QTest::newRow("-x") << QStringList{"-x"} << "unknown option '-x'";
    QTest::newRow("after a Qt option") << QStringList{"-platform", "xcb", "--bogus=1"} << "unknown option '--bogus'";
    // With -platform given no value, the only check is that the error mentions -platform.
    QTest::newRow("a Qt option without its value") << QStringList{"-platform"} << "-platform";
    QTest::newRow("two lesson files") << QStringList{"a.morvane", "b.morvane"} << "unexpected argument 'b.morvane'";
    QTest::newRow("a lesson file and --keys") << QStringList{"a.morvane", "--keys", "666"}
                                              << "give a lesson file or --keys, not both";
}

void CommandLineTest::mistakesAreNamedAndOpenNoWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    for (const QStringList &environment : {QStringList{}, NoDisplay}) {
        const Outcome outcome = runProgram(arguments, environment);
        QVERIFY2(outcome.finished, "it opened a window and waited");
        QCOMPARE(outcome.status, QProcess::NormalExit);
        // Exit code 2 marks a usage mistake. Startup and file failures use 1 instead.
        QCOMPARE(outcome.code, 2);
        // Exactly one newline in standard error means the mistake is reported on a single line.
        // That line must start with "morvane: " and point the user to "morvane --help".
        QCOMPARE(outcome.err.count('\n'), 1);
        QVERIFY2(outcome.err.startsWith("morvane: ") && outcome.err.contains(named), qPrintable(outcome.err));
        QVERIFY2(outcome.err.contains("morvane --help"), qPrintable(outcome.err));
        QCOMPARE(outcome.out, QString());
    }
}

void CommandLineTest::qtsOwnOptionsStillWork()
{
    // -platform: the window opens on the offscreen platform and stays open.
    Outcome outcome = runProgram({"-platform", "offscreen"}, NoDisplay, 1500);
    QVERIFY2(!outcome.finished, qPrintable(outcome.err));

    // Qt reads its options for itself: the window takes the title
    // -qwindowtitle gives, and the others are not taken for mistakes.
    QProcess titled;
    // This process is started directly instead of through runProgram, because the window must be
    // looked for while the program runs. The result is kept in a bool so the process can be killed
    // and reaped before the check.
    titled.start(programPath(), {"-qwindowtitle", "Lesson three", "-reverse", "-style", "Fusion"});
    const bool titledFound = !findWindow("^Lesson three$", 15000).isEmpty();
    titled.kill();
    titled.waitForFinished();
    QVERIFY2(titledFound, "no window with the title -qwindowtitle gave");

    // -display: with no DISPLAY set, the window opens where -display says.
    QProcess program;
    // The display name comes from the test's own environment, and DISPLAY is then removed for the
    // child. A window found on that display can therefore only have got there through -display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString display = env.value("DISPLAY");
    env.remove("DISPLAY");
    program.setProcessEnvironment(env);
    program.start(programPath(), {"-display", display});
    const bool found = !findWindow("^Morvane$", 15000).isEmpty();
    program.kill();
    program.waitForFinished();
    QVERIFY2(found, "no window appeared on the display -display named");
}

void CommandLineTest::startupFailuresSayWhatFailed_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("firstLine");
    // An empty reason means standard error must be one line only. Otherwise Qt's own words must
    // appear somewhere in the lines after the first.
    QTest::addColumn<QString>("reason"); // in Qt's words, on the lines after; empty: one line only
    QTest::newRow("no display set") << QStringList{} << NoDisplay
                                    << "morvane: cannot open a window: no display is set (DISPLAY is empty)" << "";
    QTest::newRow("a display that is not there") << QStringList{} << (NoDisplay + QStringList{"DISPLAY=:4321"})
                                                 << "morvane: cannot open a window: the display :4321 cannot be opened"
                                                 << "could not connect to display :4321";
    QTest::newRow("-display that is not there") << QStringList{"-display", ":4322"} << NoDisplay
                                                << "morvane: cannot open a window: the display :4322 cannot be opened"
                                                << "could not connect to display :4322";
    QTest::newRow("-platform nosuch") << QStringList{"-platform", "nosuch"} << QStringList{}
                                      << "morvane: cannot open a window: the platform plugin \"nosuch\" cannot be loaded"
                                      << "\"nosuch\"";
    // XDG_RUNTIME_DIR points at a folder that does not exist, and every display variable is
    // removed first, so the wayland plugin is left with nothing to connect to.
    QTest::newRow("Wayland with no compositor")
        << QStringList{} << (NoDisplay + QStringList{"QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR=/nonexistent"})
        << "morvane: cannot open a window: the platform plugin \"wayland\" cannot be loaded" << "\"wayland\"";
}

void CommandLineTest::startupFailuresSayWhatFailed()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, firstLine);
    QFETCH(QString, reason);
    const Outcome outcome = runProgram(arguments, environment);
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.status, QProcess::NormalExit); // no abort, no core dump
    // Startup failures exit with 1, unlike the usage mistakes, which exit with 2.
    QCOMPARE(outcome.code, 1);
    // Empty parts are skipped so the trailing newline does not count as a line. lines.value(0)
    // gives an empty string when standard error is empty, so that case fails the comparison rather
    // than indexing past the list.
    const QStringList lines = outcome.err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), firstLine);
    if (reason.isEmpty()) {
        QCOMPARE(lines.size(), 1);
    } else {
        QVERIFY2(lines.size() > 1 && lines.mid(1).join('\n').contains(reason), qPrintable(outcome.err));
    }
}

void CommandLineTest::savesThePlayedKeysWithNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("typed"); // what the keys amount to, typed in the window
    QTest::addColumn<double>("scale");
    QTest::newRow("the start") << QStringList{"--save", "start.png"} << "start.png" << "" << 1.0;
    QTest::newRow("a trail at scale 2") << QStringList{"--keys", "666333", "--save", "trail.png", "--scale", "2"}
                                        << "trail.png" << "666333" << 2.0;
    QTest::newRow("at scale 1.5, options in any order")
        << QStringList{"--scale=1.5", "--save=s.PNG", "--keys=0999"} << "s.PNG" << "0999" << 1.5;
    // As typed: 5 clears, 0 switches, anything but a digit does nothing.
    QTest::newRow("other characters do nothing") << QStringList{"--keys", "6a6 -5x０9", "--save", "t.png"} << "t.png"
                                                 << "665" "9" << 1.0;
    QTest::newRow("a drawing") << QStringList{"--keys", "66602", "--save", "drawing.svg"} << "drawing.svg" << "66602"
                               << 1.0;
    QTest::newRow("an animation at scale 2") << QStringList{"--keys", "0666a5333", "--save", "sweep.gif", "--scale", "2"}
                                             << "sweep.gif" << "0666a5333" << 2.0;
}

void CommandLineTest::savesThePlayedKeysWithNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QString, typed);
    QFETCH(double, scale);
    // Each row gets its own empty temporary folder as the working directory, so the saved file
    // lands there and any stray file would be seen.
    QTemporaryDir folder;
    const Outcome outcome = runProgram(arguments, NoDisplay, 15000, folder.path());
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.out, QString());
    QCOMPARE(outcome.code, 0);
    // The folder must hold exactly the one named file, so no extra or temporary file may be left
    // beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{file});
    if (file.endsWith(".svg")) {
        const Lesson lesson = lessonAfter(typed);
        QFile drawing(folder.filePath(file));
        QVERIFY(drawing.open(QIODevice::ReadOnly));
        // The SVG must equal SvgOf of the lesson canvas byte for byte, not just look the same.
        QCOMPARE(drawing.readAll(), QByteArray::fromStdString(SvgOf(lesson.canvas())));
    } else if (file.endsWith(".gif")) {
        // A frame for the start and one for each step; the last is the picture.
        QImageReader reader(folder.filePath(file));
        // The frame count comes from the lesson's keys, not from the typed string, because
        // characters that are not digits add no step.
        QCOMPARE(reader.imageCount(), int(lessonAfter(typed).keys().size()) + 1);
        QImage last;
        // Each read moves on to the next frame, and only the last is kept. It is converted to
        // RGB32 so that the comparison sees pixels, not the stored format.
        for (int frame = 0; frame < reader.imageCount(); ++frame)
            last = reader.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(last, canvasAfter(typed, scale));
    } else {
        const QImage written = QImage(folder.filePath(file)).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(written, canvasAfter(typed, scale));
    }
}

void CommandLineTest::aSaveThatCannotBeDoneLeavesNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");
    // Usage errors found before any work exit with 2: bad extension, scale, pace or zoom, missing
    // values and clashing options. Failures met while opening or writing exit with 1.
    QTest::newRow("an unknown extension") << QStringList{"--save", "x.jpg"} << 2
                                          << "morvane: cannot save 'x.jpg': the name must end in .png, .svg, .gif or .morvane";
    QTest::newRow("no extension") << QStringList{"--keys", "6", "--save", "x"} << 2
                                  << "morvane: cannot save 'x': the name must end in .png, .svg, .gif or .morvane";
    // Only the prefix up to ": " is fixed. The rest of the line is the system's reason, and it is
    // not checked.
    QTest::newRow("a folder that is not there") << QStringList{"--save", "missing/x.png"} << 1
                                                << "morvane: cannot save 'missing/x.png': ";
    QTest::newRow("a folder no one may write to") << QStringList{"--save", "/proc/x.png"} << 1
                                                  << "morvane: cannot save '/proc/x.png': ";
    // The accepted ranges are 1 to 8 for scale, 1 to 60 steps a second for pace, and 100 to 400
    // percent for zoom. The offending text is quoted as given.
    QTest::newRow("scale 0") << QStringList{"--save", "x.png", "--scale", "0"} << 2
                             << "morvane: the scale must be a number from 1 to 8, not '0'";
    QTest::newRow("scale 9") << QStringList{"--save", "x.png", "--scale", "9"} << 2
                             << "morvane: the scale must be a number from 1 to 8, not '9'";
    QTest::newRow("scale not a number") << QStringList{"--save", "x.svg", "--scale", "big"} << 2
                                        << "morvane: the scale must be a number from 1 to 8, not 'big'";
    QTest::newRow("--save without a file") << QStringList{"--save"} << 2 << "morvane: missing value after '--save'";
    QTest::newRow("--scale without --save") << QStringList{"--keys", "666", "--scale", "2"} << 2
                                            << "morvane: --scale goes with --save FILE";
    QTest::newRow("a lesson file that is not there") << QStringList{"gone.morvane", "--save", "x.png"} << 1
                                                     << "morvane: cannot open 'gone.morvane': It cannot be read: ";
    QTest::newRow("--pace without --replay") << QStringList{"--pace", "4"} << 2 << "morvane: --pace goes with --replay";
    QTest::newRow("--pace 0") << QStringList{"--replay", "--pace", "0"} << 2
                              << "morvane: the pace must be a whole number of steps a second from 1 to 60, not '0'";
    QTest::newRow("--replay with --save") << QStringList{"--replay", "--save", "x.png"} << 2
                                          << "morvane: --replay opens the window, and --save opens none";
    QTest::newRow("--zoom below 100") << QStringList{"--zoom", "50"} << 2
                                      << "morvane: the zoom must be a whole percentage from 100 to 400, not '50'";
    QTest::newRow("--zoom not a number") << QStringList{"--zoom", "big"} << 2
                                         << "morvane: the zoom must be a whole percentage from 100 to 400, not 'big'";
}

void CommandLineTest::aSaveThatCannotBeDoneLeavesNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, said);
    QTemporaryDir folder;
    const Outcome outcome = runProgram(arguments, NoDisplay, 15000, folder.path());
    QVERIFY2(outcome.finished, "it opened a window and waited");
    QCOMPARE(outcome.status, QProcess::NormalExit);
    QCOMPARE(outcome.code, code);
    QCOMPARE(outcome.err.count('\n'), 1);
    QVERIFY2(outcome.err.startsWith(said), qPrintable(outcome.err));
    QCOMPARE(outcome.out, QString());
    // Hidden entries are listed too, so a refused or failed save must leave no file at all in the
    // folder, not even a partial or hidden one.
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
}

namespace {

// A failed check returns from this helper only. The failure is still recorded for the test that
// called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Keys to a lesson file, the file to a picture and back to a file: the same
// lesson and the same picture as the keys typed, with no display.
void CommandLineTest::lessonsGoRoundThroughFiles()
{
    QTemporaryDir folder;
    // The adjacent literals form one string, "0666a33399957777".
    const QString typed = "0666a333999" "5" "7777";
    Outcome outcome = runProgram({"--keys", typed, "--save", "first.morvane"}, NoDisplay, 15000, folder.path());
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.code, 0);
    QFile first(folder.filePath("first.morvane"));
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray text = first.readAll();
    // The first save must write exactly the text LessonFileText gives for the lesson's keys.
    QCOMPARE(text, QByteArray::fromStdString(LessonFileText(lessonAfter(typed).keys())));

    // Reading the saved lesson back and saving it again must reproduce the same bytes, so a lesson
    // survives a round trip through its file.
    outcome = runProgram({"first.morvane", "--save", "again.morvane"}, NoDisplay, 15000, folder.path());
    QCOMPARE(outcome.err, QString());
    QFile again(folder.filePath("again.morvane"));
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), text);

    // The picture drawn from the file must equal the canvas drawn from the typed keys, at scale 2.
    outcome = runProgram({"first.morvane", "--save", "picture.png", "--scale", "2"}, NoDisplay, 15000, folder.path());
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.code, 0);
    QCOMPARE(QImage(folder.filePath("picture.png")).convertToFormat(QImage::Format_RGB32), canvasAfter(typed, 2));
}

void CommandLineTest::aFileThatIsNotALessonIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // written to name; none for a folder
    QTest::addColumn<QString>("reason");
    // good is a complete valid lesson. Each row below breaks it in one way.
    const QByteArray good = "Morvane lesson 1\n0666333\n";
    // left(10) keeps "Morvane le", so the first line is incomplete.
    QTest::newRow("truncated") << "cut.morvane" << good.left(10) << "The file's first line is not \"Morvane lesson 1\".";
    QTest::newRow("binary") << "picture.morvane" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)
                            << "The file is not UTF-8 text.";
    // 1 << 20 is 1048576 extra '6' characters. The file is valid digits but over 1 MiB, so size
    // alone refuses it.
    QTest::newRow("over the limit") << "huge.morvane" << good + QByteArray(1 << 20, '6')
                                    << "The file is over 1 MiB: too large for a lesson.";
    // Fullwidth digits are valid UTF-8 but are not the digits a lesson may hold.
    QTest::newRow("other digits") << "wide.morvane" << QByteArray("Morvane lesson 1\n６６６\n")
                                  << "The file holds something other than digits after its first line.";
    // The empty file and the folder both carry empty bytes; the data tag decides which one is
    // made.
    QTest::newRow("empty") << "empty.morvane" << QByteArray("") << "The file is empty: it is not a lesson.";
    QTest::newRow("a folder") << "folder.morvane" << QByteArray() << "It is a folder, not a lesson file.";
    QTest::newRow("unreadable") << "locked.morvane" << good << "It cannot be read: ";
    // Opens, then fails as it is read, even for root: memory not mapped at 0.
    QTest::newRow("a read that fails") << "/proc/self/mem" << QByteArray() << "It cannot be read: ";
}

// One line naming the file and why, status 1, no window and nothing
// written, whether the lesson was to be shown or saved.
void CommandLineTest::aFileThatIsNotALessonIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QStringList left{name};
    // The data tag picks the setup. A folder is created with mkdir. An absolute name is opened
    // where it is, so nothing is placed in the folder and left is emptied. Any other name is
    // written as a file.
    if (QTest::currentDataTag() == QByteArray("a folder")) {
        QVERIFY(QDir(folder.path()).mkdir(name));
    } else if (QDir::isAbsolutePath(name)) {
        left.clear();
    } else {
        writeFile(path, bytes);
        if (QTest::currentDataTag() == QByteArray("unreadable")) {
            // Clearing every permission makes the file unreadable. If the test can still open it,
            // it runs as a user who ignores permissions, and the row is skipped.
            QVERIFY(QFile::setPermissions(path, {}));
            if (QFile(path).open(QIODevice::ReadOnly))
                QSKIP("this user reads files whatever their permissions (root)");
        }
    }
    // The same file is tried once to be shown and once with --save out.png. Both tries must fail
    // the same way.
    for (const QStringList &extra : {QStringList{}, QStringList{"--save", "out.png"}}) {
        // The inherited environment is kept, so a display may be present. The failure must come
        // before any window opens.
        const Outcome outcome = runProgram(QStringList{name} + extra, {}, 15000, folder.path());
        QVERIFY2(outcome.finished, "it opened a window and waited");
        QCOMPARE(outcome.code, 1);
        QCOMPARE(outcome.err.count('\n'), 1);
        // The two-argument arg replaces %1 and %2 in one pass, so a '%' inside the name is not
        // treated as a placeholder.
        const QString said = QStringLiteral("morvane: cannot open '%1': %2").arg(name, reason);
        QVERIFY2(outcome.err.startsWith(said), qPrintable(outcome.err));
        // Only the prepared entry may remain afterwards, so out.png must not have been created.
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), left);
    }
}

// QTEST_MAIN builds an application object and runs every slot. The .moc include supplies the
// meta-object code that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
