// What a blind learner hears: the real program read by Orca, the desktop's
// screen reader, whose speech is written to a file (with-screen-reader.sh)
// instead of a sound card. Real keys typed through the X server. Each
// language is heard on a desktop in that language (MORVANE_ORCA_LOCALE, an
// English one when unset), where Orca speaks with that language's voice.
#include "CoreWords.h"
#include "Program.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

namespace {

// Text as heard, whatever the desktop's language: on a Japanese desktop
// Orca, at its default punctuation level ("most"), says "、" and "。" as
// テン and マル (speech-dispatcher's Japanese symbols), a learner's choice
// to keep or turn down; neither the marks nor their names are compared.
QString Unpunctuated(const QString &text)
{
    static const QRegularExpression marks(QStringLiteral("\\s*(テン|マル)?\\s*[、。]\\s*|\\s(テン|マル)(\\s|$)"));
    return QString(text).replace(marks, QStringLiteral(" ")).simplified();
}

} // namespace

class OrcaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyKeyIsHeard_data();
    void everyKeyIsHeard();

private:
    static QString spoken();
    // The languages Orca spoke the utterances in that are part of text.
    static QStringList spokenIn(const QStringList &text);
    // Waits until Orca has said something holding heard, after the first
    // `since` characters it said; utterances run together as one text.
    // With both cores busy Orca was once silent for over ten seconds behind
    // forty keys' echoes, as the page's test found too.
    static bool hear(qsizetype since, const QString &heard, int timeoutMs = 30000);
    // Types keys, then waits until Orca has said something holding heard.
    static bool typeAndHear(const QStringList &keys, const QString &heard);

    QProcess program;
};

void OrcaTest::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("MORVANE_SPOKEN"), "run under tests/with-screen-reader.sh");
}

void OrcaTest::cleanup()
{
    if (QTest::currentTestFailed()) {
        qInfo().noquote() << "Orca said:\n" << spoken();
        // And what it was doing last, from its own log, which Orca writes
        // out in full only as it ends.
        QProcess::execute("pkill", {"-TERM", "-f", "orca --replace"});
        QThread::sleep(2);
        QFile log(qEnvironmentVariable("MORVANE_ORCA_LOG"));
        if (log.open(QIODevice::ReadOnly)) {
            const QStringList lines = QString::fromUtf8(log.readAll()).split('\n');
            qInfo().noquote() << "Orca's log ends:\n" << lines.mid(std::max<qsizetype>(0, lines.size() - 60)).join('\n');
        }
    }
    program.kill();
    program.waitForFinished();
}

QString OrcaTest::spoken()
{
    QFile file(qEnvironmentVariable("MORVANE_SPOKEN"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList OrcaTest::spokenIn(const QStringList &text)
{
    QFile file(qEnvironmentVariable("MORVANE_SPOKEN_LANGUAGES"));
    QStringList languages;
    if (!file.open(QIODevice::ReadOnly))
        return languages;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString language = line.section('\t', 0, 0), said = Unpunctuated(line.section('\t', 1));
        if (said.size() > 2
            && std::any_of(text.begin(), text.end(), [&](const QString &t) { return Unpunctuated(t).contains(said); }))
            languages << language;
    }
    return languages;
}

bool OrcaTest::hear(qsizetype since, const QString &heard, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!Unpunctuated(spoken().mid(since)).contains(Unpunctuated(heard))) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

bool OrcaTest::typeAndHear(const QStringList &keys, const QString &heard)
{
    const qsizetype before = spoken().size();
    QProcess::execute("xdotool", QStringList{"key", "--delay", "20"} + keys);
    return hear(before, heard);
}

void OrcaTest::everyKeyIsHeard_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en_GB";
    QTest::newRow("Japanese") << "ja_JP";
    QTest::newRow("Spanish") << "es_ES";
    QTest::newRow("Russian") << "ru_RU";
    QTest::newRow("Arabic") << "ar_EG";
}

// The canvas's state when the window opens, and a statement after each key
// that changes something and after a refused move, in the learner's
// language; and Orca refuses nothing it is sent.
void OrcaTest::everyKeyIsHeard()
{
    QFETCH(QString, language);
    if (language != qEnvironmentVariable("MORVANE_ORCA_LOCALE", QStringLiteral("en_GB")))
        QSKIP("heard on a desktop in its own language, in a run of its own");
    // What the core says at start, then after 6, 5, 0 and a refused 4, then
    // what Where Am I (and D) says, then after an undo and a redo, a replay
    // started and stopped, and sound turned on and off.
    const Language words = LanguageOf(language.toStdString());
    const std::string keys = "650" + std::string(41, '4');
    QStringList heard{QString::fromStdString(CoreSays(words, "").description)};
    for (const std::string script : {"6", "65", "650", keys.c_str()})
        heard << QString::fromStdString(CoreSays(words, script).statement);
    heard << QString::fromStdString(CoreSays(words, keys).description);
    for (const char *then : {"u", "ur", "urp", "urpx"})
        heard << QString::fromStdString(CoreSays(words, keys + then).statement);
    for (const SoundState state : {SoundState::On, SoundState::Off})
        heard << QString::fromStdString(SoundStatement(words, state));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LANG", language + ".UTF-8");
    environment.insert("LANGUAGE", language);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    const qsizetype before = spoken().size();
    program.start(programPath(), {});
    QVERIFY(program.waitForStarted());
    QVERIFY(!findWindow("^Morvane$").isEmpty());
    // A new program's first words wait for Orca to meet its window, which
    // on a machine with both cores busy took more than ten seconds once.
    QVERIFY2(hear(before, heard[0], 30000), "the canvas's state was not heard at start");
    // A quick, clean start: nothing read aloud that is punctuation or a role
    // word said twice, and in English no more than ten words (some three
    // seconds at Orca's default rate) before the canvas's state.
    const QString start = spoken().mid(before).simplified().section(heard[0], 0, 0);
    for (const char *noise : {"colon", "tilde", "canvas canvas", "キャンバス canvas"})
        QVERIFY2(!start.contains(QLatin1String(noise), Qt::CaseInsensitive), qPrintable(start));
    if (language.startsWith("en"))
        QVERIFY2(start.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).size() <= 10, qPrintable(start));

    const qsizetype beforeMove = spoken().size();
    QVERIFY2(typeAndHear({"6"}, heard[1]), "a move was not heard");
    // Short, since the next key cuts it off: in English no more than the
    // key's own echo and three words (about a second at Orca's default rate).
    if (language.startsWith("en"))
        QCOMPARE(spoken().mid(beforeMove).simplified(), QStringLiteral("6 ") + heard[1]);
    QVERIFY2(typeAndHear({"5"}, heard[2]), "a clear was not heard");
    QVERIFY2(typeAndHear({"0"}, heard[3]), "a switch was not heard");
    // Against the left edge: the last press of many is refused, and heard.
    QVERIFY(typeAndHear(QStringList(40, "4"), heard[4]));
    QVERIFY2(typeAndHear({"4"}, heard[4]), "a refused move, pressed again, was not heard");
    // Everything the canvas shows, when the learner asks (Orca's desktop
    // layout has Where Am I on the keypad's Enter).
    QVERIFY2(typeAndHear({"KP_Enter"}, heard[5]), "Where Am I did not tell the canvas's state");
    QVERIFY2(typeAndHear({"d"}, heard[5]), "D did not tell the canvas's state");
    QVERIFY2(typeAndHear({"ctrl+z"}, heard[6]), "an undo was not heard");
    QVERIFY2(typeAndHear({"ctrl+y"}, heard[7]), "a redo was not heard");
    QVERIFY2(typeAndHear({"r"}, heard[8]), "a replay's start was not heard");
    QVERIFY2(typeAndHear({"Escape"}, heard[9]), "a replay stopped was not heard");
    QVERIFY2(typeAndHear({"s"}, heard[10]), "sound turned on was not heard");
    QVERIFY2(typeAndHear({"s"}, heard[11]), "sound turned off was not heard");

    QFile log(qEnvironmentVariable("MORVANE_ORCA_LOG"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY2(!log.readAll().contains("bad content"), "Orca refused what it was sent to speak");
    // Every statement in the language's own voice.
    const QStringList voices = spokenIn(heard);
    QVERIFY(voices.size() >= heard.size());
    QCOMPARE(voices.filter(QRegularExpression("^" + language.section('_', 0, 0) + "$")).size(), voices.size());
}

QTEST_MAIN(OrcaTest)
#include "tst_orca.moc"
