// The languages, as the core has them: which language preferences choose,
// and each catalogue's plural forms for the counts that tell them apart.
#include "sweep/Language.h"
#include "sweep/Statements.h"
#include "sweep/SweepState.h"
#include "canvas/CanvasDesign.h"
#include "sweep/Lesson.h"

#include <QTest>

// Each slot is a Qt Test function. A slot ending in _data builds rows, and the slot of the same
// name runs once per row, reading that row's columns with QFETCH.
class LanguagesTest : public QObject {
    Q_OBJECT

private slots:
    void preferencesChooseALanguage_data();
    void preferencesChooseALanguage();
    void everyLanguageHasItsWords();
    void countsTakeTheLanguagesPluralForms_data();
    void countsTakeTheLanguagesPluralForms();
};

void LanguagesTest::preferencesChooseALanguage_data()
{
    QTest::addColumn<QString>("preferences");
    QTest::addColumn<QString>("tag");
    QTest::newRow("a locale's name") << "ja_JP.UTF-8" << "ja";
    QTest::newRow("a browser's tag") << "es-MX" << "es";
    QTest::newRow("the region there is words for") << "pt-BR" << "pt-BR";
    // Portugal's region has no catalogue of its own, so it falls back to the one Portuguese
    // catalogue, tagged pt-BR.
    QTest::newRow("another region of it") << "pt_PT.UTF-8@euro" << "pt-BR";
    QTest::newRow("case and a modifier") << "DE_at@euro" << "de";
    QTest::newRow("simplified Chinese by its script") << "zh-Hans-CN" << "zh-CN";
    // zh-TW has no catalogue, so the next entry in the colon-separated list is taken instead of
    // English.
    QTest::newRow("traditional Chinese has none, the next does") << "zh-TW:ja:en" << "ja";
    QTest::newRow("LANGUAGE's list, the first with words") << "xx:fr:en" << "fr";
    QTest::newRow("a browser's list") << "ar-EG,en" << "ar";
    // The first entry that has a catalogue wins, and English counts as one, so French later in the
    // list is never reached.
    QTest::newRow("English first is English") << "en-GB:fr" << "en";
    // The C locale, an empty string and a list of only unknown tags all fall back to English.
    QTest::newRow("the C locale") << "C" << "en";
    QTest::newRow("none") << "" << "en";
    QTest::newRow("nothing known") << "xx,yy" << "en";
}

void LanguagesTest::preferencesChooseALanguage()
{
    QFETCH(QString, preferences);
    QFETCH(QString, tag);
    // Tags are compared rather than enum values, so this also checks the round trip through
    // LanguageTag.
    QCOMPARE(QString::fromUtf8(LanguageTag(LanguageOf(preferences.toStdString()))), tag);
}

// Every language but English has a catalogue of its own: its name in
// itself, its statements in its words, its direction.
void LanguagesTest::everyLanguageHasItsWords()
{
    // The loop below casts each index under LanguageCount to Language, which covers each language
    // only if the enumerators run from 0 without gaps.
    QVERIFY(LanguageCount() >= 12);
    QCOMPARE(LanguageOf("ja"), Language::Japanese);
    // One press of 6 gives one statement to render in every language. If two catalogues worded it
    // alike, removeDuplicates would return more than 0.
    Lesson lesson(CanvasColoursAs(AsRgbaBytes));
    lesson.Start();
    lesson.Press(u'6');
    QStringList names, moves;
    for (std::size_t i = 0; i < LanguageCount(); ++i) {
        const Language language = Language(i);
        QCOMPARE(LanguageOf(LanguageTag(language)), language);
        names << QString::fromUtf8(LanguageName(language));
        moves << QString::fromStdString(lesson.statement(language));
        // Only the language tagged ar may be right-to-left, and it must be.
        QCOMPARE(RightToLeft(language), LanguageTag(language) == "ar");
    }
    QCOMPARE(names.removeDuplicates(), 0);
    QCOMPARE(moves.removeDuplicates(), 0);
    // Index 0 is English, and its own name is written in English.
    QCOMPARE(names.first(), QStringLiteral("English"));
}

void LanguagesTest::countsTakeTheLanguagesPluralForms_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("said"); // for 0, 1, 2, 3, 5, 11, 21 and 101 copies
    QTest::newRow("English") << "en" << QStringList{
        "0 copies", "1 copy", "2 copies", "3 copies", "5 copies", "11 copies", "21 copies", "101 copies"};
    QTest::newRow("French: one for 0 and 1") << "fr" << QStringList{
        "0 copie ", "1 copie ", "2 copies", "3 copies", "5 copies", "11 copies", "21 copies", "101 copies"};
    // The counts 11, 21 and 101 tell apart languages whose form follows the last digits. This row
    // expects 21 and 101 to take 1's form, while 11 takes 5's form.
    QTest::newRow("Russian: three forms by the last digits") << "ru" << QStringList{
        "0 копий", "1 копия", "2 копии", "3 копии", "5 копий", "11 копий", "21 копия", "101 копия"};
    // For 1 and 2 the expected text has no digit, so only the word form is matched.
    QTest::newRow("Arabic: six forms") << "ar" << QStringList{
        "0 نسخة", "نسخة واحدة", "نسختان", "3 نسخ", "5 نسخ", "11 نسخة", "21 نسخة", "101 نسخة"};
    QTest::newRow("Japanese: one form") << "ja" << QStringList{
        "図形0個", "図形1個", "図形2個", "図形3個", "図形5個", "図形11個", "図形21個", "図形101個"};
}

void LanguagesTest::countsTakeTheLanguagesPluralForms()
{
    QFETCH(QString, tag);
    QFETCH(QStringList, said);
    const Language language = LanguageOf(tag.toStdString());
    Lesson lesson(CanvasColoursAs(AsRgbaBytes));
    lesson.Start();
    // These counts follow the order of the said column, and the loop bound of 8 must match both.
    const std::size_t counts[] = {0, 1, 2, 3, 5, 11, 21, 101};
    for (int i = 0; i < 8; ++i) {
        const QString statement = QString::fromStdString(
            UndoStatement(language, Happening::Undone, Happening::Cleared, u'5', lesson.state(), lesson.canvas(), counts[i]));
        // contains is used rather than equality because the statement says more than the count
        // phrase. The trailing space in the French rows keeps 1 copie from matching inside copies.
        QVERIFY2(statement.contains(said[i]), qPrintable(QStringLiteral("%1 copies: %2").arg(counts[i]).arg(statement)));
    }
}

QTEST_GUILESS_MAIN(LanguagesTest)
#include "tst_languages.moc"
