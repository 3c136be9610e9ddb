// A lesson written down, as a file and as a link: what is written reads
// back as the same keys and plays the same picture; what is not a lesson is
// refused with its reason, however it is damaged.
#include "Pixels.h"
#include "sweep/LessonText.h"
#include "sweep/Statements.h"

#include <QTest>

// Registers LessonProblem as a metatype so it can be a QTest data column.
Q_DECLARE_METATYPE(LessonProblem)

namespace {

// A held-key storm: each movement key held for a while, as a learner does,
// until the lesson has this many steps. Moves refused at an edge are not steps.
Lesson heldKeyLesson(quint32 seed, std::size_t steps)
{
    // Seeded, so each seed gives the same lesson on every run, which keeps the link-length test
    // repeatable.
    QRandomGenerator random(seed);
    Lesson lesson(TestColours);
    lesson.Start();
    const char16_t moves[] = u"12346789";
    // A key is held for 20 to 59 presses, since bounded's upper limit is excluded. The inner check
    // stops mid-hold, so the lesson ends at exactly steps.
    while (lesson.steps() < steps) {
        const char16_t key = moves[random.bounded(8)];
        for (int held = random.bounded(20, 60); held > 0 && lesson.steps() < steps; --held)
            lesson.Press(key);
    }
    return lesson;
}

// toStdString keeps the array's size, so embedded nul bytes reach the reader.
std::string bytes(const QByteArray &b) { return b.toStdString(); }

} // namespace

class TestLessonText : public QObject {
    Q_OBJECT
private slots:
    void fileReadsBackAsTheSameLesson();
    void filesThatAreNotLessonsAreRefused_data();
    void filesThatAreNotLessonsAreRefused();
    void linkReadsBackAsTheSameLesson();
    void linksThatAreNotLessonsAreRefused_data();
    void linksThatAreNotLessonsAreRefused();
    void aHeldKeyLessonOfTenThousandStepsFitsInAShortLink();
    void everyProblemIsWordedInBothLanguages();
};

// The lesson's keys are the steps still done: undone steps and refused moves
// are not in it, and playing it gives the same picture to the pixel.
void TestLessonText::fileReadsBackAsTheSameLesson()
{
    Lesson lesson(TestColours, 1.25);
    // The keys include a and 0 to 9. Forty undos then leave undone steps that keys() must drop,
    // which is why the key count must equal steps().
    lesson.PlayFromStart(keysOf(randomKeys(25, 3000, u"0123456789a")));
    for (int i = 0; i < 40; ++i)
        lesson.Undo();
    const std::string text = LessonFileText(lesson.keys());
    QVERIFY(text.starts_with("Morvane lesson 1\n"));
    const ReadLesson read = ReadLessonFile(text);
    QCOMPARE(read.problem, LessonProblem::None);
    QCOMPARE(read.keys, lesson.keys());
    QCOMPARE(read.keys.size(), lesson.steps());

    Lesson again(TestColours, 1.25);
    again.PlayFromStart(read.keys);
    // An empty string from firstDifference means the two images match pixel for pixel.
    QCOMPARE(firstDifference(imageOf(again.canvas()), imageOf(lesson.canvas())), QString());
    QCOMPARE(again.description(Language::English), lesson.description(Language::English));
    QCOMPARE(again.keys(), lesson.keys());

    // As another editor may have left it: Windows line ends, spaces, no
    // last line end, and a byte order mark before it all.
    for (const std::string_view start : {"", "\xEF\xBB\xBF"}) {
        const ReadLesson edited = ReadLessonFile(std::string(start) + "Morvane lesson 1\r\n 666 \r\n\t33\n0");
        QCOMPARE(edited.problem, LessonProblem::None);
        QCOMPARE(edited.keys, std::string("666330"));
    }
    // A header with no body is a valid empty lesson, not Empty.
    QCOMPARE(ReadLessonFile("Morvane lesson 1").keys, std::string());
    QCOMPARE(ReadLessonFile("Morvane lesson 1").problem, LessonProblem::None);
}

void TestLessonText::filesThatAreNotLessonsAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<LessonProblem>("problem");
    // good is a valid ten-key file, used as the prefix for the size rows.
    const QByteArray good = QByteArray::fromStdString(LessonFileText("0666333999"));
    QTest::newRow("empty") << QByteArray() << LessonProblem::Empty;
    QTest::newRow("truncated header") << QByteArray("Morvane les") << LessonProblem::WrongFirstLine;
    QTest::newRow("another version") << QByteArray("Morvane lesson 2\n666\n") << LessonProblem::WrongFirstLine;
    QTest::newRow("a byte order mark alone") << QByteArray("\xEF\xBB\xBF") << LessonProblem::Empty;
    // Only one mark is skipped. The second one becomes part of the first line, so the header no
    // longer matches.
    QTest::newRow("a byte order mark twice") << ("\xEF\xBB\xBF\xEF\xBB\xBF" + good) << LessonProblem::WrongFirstLine;
    QTest::newRow("header with space") << QByteArray("Morvane lesson 1 \n666\n") << LessonProblem::WrongFirstLine;
    // The explicit length 16 keeps the nul bytes that a plain C string would end at.
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << LessonProblem::NotText;
    QTest::newRow("Latin-1") << QByteArray("Morvane lesson 1\n66\xE9\n") << LessonProblem::NotText;
    QTest::newRow("letters") << QByteArray("Morvane lesson 1\n666a\n") << LessonProblem::NotDigits;
    QTest::newRow("full-width digits") << QByteArray("Morvane lesson 1\n６６\n") << LessonProblem::NotDigits;
    QTest::newRow("a link's run") << QByteArray("Morvane lesson 1\n6x40\n") << LessonProblem::NotDigits;
    // The explicit length 21 keeps the nul. A nul among the keys is NotDigits, not NotText.
    QTest::newRow("nul") << QByteArray("Morvane lesson 1\n66\0" "6\n", 21) << LessonProblem::NotDigits;
    // The limit applies to the whole file. good followed by exactly enough 6s to reach 1 << 20
    // bytes passes, but a full 1 << 20 of them on top of good does not.
    QTest::newRow("over 1 MiB") << (good + QByteArray(1 << 20, '6')) << LessonProblem::TooLarge;
    QTest::newRow("1 MiB exactly") << (good + QByteArray((1 << 20) - good.size(), '6')) << LessonProblem::None;
}

void TestLessonText::filesThatAreNotLessonsAreRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(LessonProblem, problem);
    const ReadLesson read = ReadLessonFile(bytes(file));
    QCOMPARE(read.problem, problem);
    // A refused file yields no keys, never a partial prefix of them.
    if (problem != LessonProblem::None)
        QVERIFY(read.keys.empty());
}

void TestLessonText::linkReadsBackAsTheSameLesson()
{
    // Held keys make long runs of one digit, which the link writes as key, x, count.
    const Lesson lesson = heldKeyLesson(7, 2000);
    const std::string link = LinkFragment(lesson.keys());
    const ReadLesson read = ReadLinkFragment(link);
    QCOMPARE(read.problem, LessonProblem::None);
    QCOMPARE(read.keys, lesson.keys());

    // 0x1 is a run of one and decodes to a single 0. An empty list after keys= is a valid empty
    // lesson.
    const struct {
        const char *fragment, *keys;
    } cases[] = {
        {"keys=0666333", "0666333"}, // plain digits, as a teacher types them
        {"keys=6x4", "6666"},
        {"keys=0x1", "0"},
        {"keys=6x10", "6666666666"},
        {"keys=6x3-4x2-9", "666449"},
        {"keys=", ""},
    };
    for (const auto &c : cases) {
        QCOMPARE(ReadLinkFragment(c.fragment).problem, LessonProblem::None);
        QCOMPARE(ReadLinkFragment(c.fragment).keys, std::string(c.keys));
    }
    // A run is written only where it is shorter, so 666 stays plain. A - follows a count only when
    // a key comes next, since a following digit would be read as part of the count: 6x10-9, but
    // 96x4.
    QCOMPARE(LinkFragment("0666333"), std::string("keys=0666333"));
    QCOMPARE(LinkFragment("66666666669"), std::string("keys=6x10-9"));
    QCOMPARE(LinkFragment("96666"), std::string("keys=96x4"));
}

void TestLessonText::linksThatAreNotLessonsAreRefused_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::newRow("another page's fragment") << "top";
    QTest::newRow("no keys=") << "0666";
    QTest::newRow("letters") << "keys=66a6";
    QTest::newRow("percent-encoded") << "keys=66%206";
    QTest::newRow("run without a count") << "keys=6x";
    // A count of zero is refused, even though x1 is accepted.
    QTest::newRow("run of nothing") << "keys=6x0";
    QTest::newRow("run without a key") << "keys=x4";
    QTest::newRow("two marks") << "keys=6x4--4";
    QTest::newRow("mark without a run") << "keys=6-4";
    QTest::newRow("run after a count") << "keys=6x3x2";
    QTest::newRow("negative run") << "keys=6x-4";
    // 1048577 is one key more than 1 << 20, the file limit.
    QTest::newRow("run over a file's worth") << "keys=6x1048577";
    QTest::newRow("runs adding up over a file's worth") << "keys=6x1048576" "4x1";
    QTest::newRow("a count too large for any number") << "keys=6x99999999999999999999999";
}

void TestLessonText::linksThatAreNotLessonsAreRefused()
{
    QFETCH(QString, fragment);
    const ReadLesson read = ReadLinkFragment(fragment.toStdString());
    // Every bad fragment gives the single problem BadLink and no keys.
    QCOMPARE(read.problem, LessonProblem::BadLink);
    QVERIFY(read.keys.empty());
}

void TestLessonText::aHeldKeyLessonOfTenThousandStepsFitsInAShortLink()
{
    for (const quint32 seed : {1u, 2u, 3u}) {
        const Lesson lesson = heldKeyLesson(seed, 10000);
        // Exactly 10000 keys, because the held-key lesson stops at that step count and only the
        // steps done are kept.
        QCOMPARE(lesson.keys().size(), std::size_t(10000));
        const std::size_t length = LinkFragment(lesson.keys()).size();
        // sizeof counts the literal's nul, so the page name with its # adds 14 to the fragment's
        // length under the 2000 limit.
        QVERIFY2(length + sizeof "morvane.html#" <= 2000, qPrintable(QString::number(length)));
    }
}

void TestLessonText::everyProblemIsWordedInBothLanguages()
{
    // Walks the enum as integers from Empty to BadLink, so it covers every refusal only while
    // those are the first and last and the values between them are contiguous. None is left out.
    for (int p = int(LessonProblem::Empty); p <= int(LessonProblem::BadLink); ++p)
        for (const Language language : {Language::English, Language::Japanese}) {
            const std::string said = LessonProblemStatement(language, LessonProblem(p));
            // Each wording must be non-empty and end in a full stop, either . or the ideographic
            // 。.
            QVERIFY2(!said.empty() && (said.ends_with(".") || said.ends_with("。")), said.c_str());
        }
}

QTEST_APPLESS_MAIN(TestLessonText)
#include "tst_lessontext.moc"
