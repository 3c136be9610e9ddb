// The built program's command line and its start-up failures, as a user or
// a script meets them. Runs under with-x-server.sh; MORVANE is the program.
#include "Program.h"

#include <QProcess>
#include <QTest>

namespace {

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
Outcome runProgram(const QStringList &arguments, const QStringList &environment = {}, int timeoutMs = 15000)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &change : environment) {
        if (change.contains('='))
            env.insert(change.section('=', 0, 0), change.section('=', 1));
        else
            env.remove(change);
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(programPath(), arguments);
    Outcome outcome;
    outcome.finished = process.waitForFinished(timeoutMs);
    if (!outcome.finished) {
        process.kill();
        process.waitForFinished();
    }
    outcome.status = process.exitStatus();
    outcome.code = process.exitCode();
    outcome.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    outcome.err = QString::fromLocal8Bit(process.readAllStandardError());
    return outcome;
}

// Not on any display at all.
const QStringList NoDisplay{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

} // namespace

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
};

void CommandLineTest::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("said");
    const QStringList help{"Usage: morvane [options]", "-h, --help", "-v, --version", "5 clears the trail"};
    QTest::newRow("--help") << "--help" << help;
    QTest::newRow("-h") << "-h" << help;
    QTest::newRow("--version") << "--version" << QStringList{"morvane 1.00\n"};
    QTest::newRow("-v") << "-v" << QStringList{"morvane 1.00\n"};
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
        QCOMPARE(outcome.err, QString());
    }
}

void CommandLineTest::mistakesAreNamedAndOpenNoWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("--no-such-option") << QStringList{"--no-such-option"} << "unknown option '--no-such-option'";
    QTest::newRow("-x") << QStringList{"-x"} << "unknown option '-x'";
    QTest::newRow("after a Qt option") << QStringList{"-platform", "xcb", "--bogus=1"} << "unknown option '--bogus'";
    QTest::newRow("a Qt option without its value") << QStringList{"-platform"} << "-platform";
    QTest::newRow("a file name") << QStringList{"lesson.txt"} << "unexpected argument 'lesson.txt'";
}

void CommandLineTest::mistakesAreNamedAndOpenNoWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    for (const QStringList &environment : {QStringList{}, NoDisplay}) {
        const Outcome outcome = runProgram(arguments, environment);
        QVERIFY2(outcome.finished, "it opened a window and waited");
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.code, 2);
        QCOMPARE(outcome.err.count('\n'), 1);
        QVERIFY2(outcome.err.startsWith("morvane: ") && outcome.err.contains(named), qPrintable(outcome.err));
        QVERIFY2(outcome.err.contains("morvane --help"), qPrintable(outcome.err));
        QCOMPARE(outcome.out, QString());
    }
}

void CommandLineTest::qtsOwnOptionsStillWork()
{
    // -platform: the window opens on the offscreen platform and stays open.
    Outcome outcome = runProgram({"-platform", "offscreen", "-reverse", "-style", "Fusion"}, NoDisplay, 1500);
    QVERIFY2(!outcome.finished, qPrintable(outcome.err));

    // -display: with no DISPLAY set, the window opens where -display says.
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString display = env.value("DISPLAY");
    env.remove("DISPLAY");
    program.setProcessEnvironment(env);
    program.start(programPath(), {"-display", display});
    QProcess search;
    search.start("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Morvane$"});
    const bool found = search.waitForFinished(15000) && !search.readAllStandardOutput().trimmed().isEmpty();
    program.kill();
    program.waitForFinished();
    QVERIFY2(found, "no window appeared on the display -display named");
}

void CommandLineTest::startupFailuresSayWhatFailed_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("firstLine");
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
    QCOMPARE(outcome.code, 1);
    const QStringList lines = outcome.err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), firstLine);
    if (reason.isEmpty()) {
        QCOMPARE(lines.size(), 1);
    } else {
        QVERIFY2(lines.size() > 1 && lines.mid(1).join('\n').contains(reason), qPrintable(outcome.err));
    }
}

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
