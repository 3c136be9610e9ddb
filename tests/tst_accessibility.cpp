// What a screen reader gets from the window: roles and names, the canvas's
// statements after each key (in English and in Japanese), their pace under
// a held key, and an instruction that stays readable under a dark theme.
#include "CoreWords.h"
#include "desktop/Accessibility.h"
#include "desktop/CanvasStatus.h"
#include "desktop/Languages.h"
#include "desktop/Form1.h"
#include "desktop/Picture1.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

QString description(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rolesAndNames_data();
    void rolesAndNames();
    void theTitleIsReadOnce();
    void theCanvasSaysWhatItShows_data();
    void theCanvasSaysWhatItShows();
    void inJapaneseInAJapaneseLocale();
    void aHeldKeyDoesNotFloodTheSpeech();
    void theInstructionStaysReadable_data();
    void theInstructionStaysReadable();

private:
    void type(const QString &keys);
    std::unique_ptr<Form1> form;
    QStringList spoken; // every statement that went out, in order
};

void AccessibilityTest::initTestCase()
{
    InstallAccessibility();
    UseLanguage(Language::English);
}

void AccessibilityTest::init()
{
    form = std::make_unique<Form1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    spoken.clear();
    connect(form->canvasStatus(), &CanvasStatus::said, this, [this](const QString &text) { spoken << text; });
}

void AccessibilityTest::cleanup() { form.reset(); }

void AccessibilityTest::type(const QString &keys)
{
    for (const QChar key : keys)
        QTest::keyClick(form->windowHandle(), key.toLatin1());
}

void AccessibilityTest::rolesAndNames_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("described"); // a phrase the description holds
    QTest::newRow("window") << "Form1" << QAccessible::Window << "Morvane" << "Watch a figure sweep out solids.";
    QTest::newRow("canvas") << "Picture1" << QAccessible::Canvas << "Drawing"
                            << "Circle, at the centre. 1 copy in the trail, covering 2 percent of the canvas.";
    // The instruction's name says in words what it shows, "0～9を押そう".
    QTest::newRow("instruction") << "Label1" << QAccessible::StaticText << "Press 0 to 9"
                                 << "Keys 1 to 4 and 6 to 9 move the figure as on a numeric keypad, "
                                    "5 clears the trail, 0 switches between circle and square.";
    QTest::newRow("credit") << "Image1" << QAccessible::Graphic << "by the Morvane developers" << "Credits";
}

void AccessibilityTest::rolesAndNames()
{
    QFETCH(QString, element);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, described);
    QWidget *widget = element == "Form1" ? form.get() : form->findChild<QWidget *>(element);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QVERIFY2(accessible->text(QAccessible::Description).contains(described),
             qPrintable(accessible->text(QAccessible::Description)));
}

void AccessibilityTest::theTitleIsReadOnce()
{
    // The window's children, as a screen reader walks them: the title
    // picture, whose text is the window's name, is not among them.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
    QStringList names;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        QCOMPARE(window->indexOfChild(child), i);
        names << child->text(QAccessible::Name);
    }
    QCOMPARE(names, QStringList({"Drawing", "Press 0 to 9", "by the Morvane developers"}));
}

void AccessibilityTest::theCanvasSaysWhatItShows_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("a move") << "6";
    QTest::newRow("two ways at once") << "1";
    QTest::newRow("back to the centre") << "64";
    QTest::newRow("a clear") << "665";
    QTest::newRow("the square") << "60";
    QTest::newRow("and back") << "600";
    QTest::newRow("a refused move") << QString(15, '8');
    QTest::newRow("a refused diagonal") << QString(14, '8') + "9";
    QTest::newRow("an ignored key says nothing") << "x";
}

// After the keys, the last word said is the core's statement of the last
// (nothing for a key that did nothing), and the canvas's description the
// core's.
void AccessibilityTest::theCanvasSaysWhatItShows()
{
    QFETCH(QString, keys);
    const CoreWords core = CoreSays(Language::English, keys.toStdString());
    const QString said = QString::fromStdString(core.statement), shown = QString::fromStdString(core.description);
    type(keys);
    QTRY_COMPARE(spoken.value(spoken.size() - 1), said);
    QCOMPARE(description(form->picture1()), shown);
    QTest::qWait(2 * CanvasStatus::Interval);
    QCOMPARE(spoken.value(spoken.size() - 1), said); // and it stays the last word
    QCOMPARE(description(form->picture1()), shown);
}

void AccessibilityTest::inJapaneseInAJapaneseLocale()
{
    UseLanguage(LanguageOf("ja_JP.UTF-8"));
    Form1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList said;
    connect(window.canvasStatus(), &CanvasStatus::said, this, [&said](const QString &text) { said << text; });
    QCOMPARE(description(window.picture1()), QString::fromStdString(CoreSays(Language::Japanese, "").description));
    std::string typed;
    for (const std::string &keys : {std::string("6"), std::string("5"), std::string("0"), std::string(15, '2')}) {
        for (const char key : keys)
            QTest::keyClick(window.windowHandle(), key);
        typed += keys;
        const CoreWords core = CoreSays(Language::Japanese, typed);
        QTRY_COMPARE(said.value(said.size() - 1), QString::fromStdString(core.statement));
        QCOMPARE(description(window.picture1()), QString::fromStdString(core.description));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(window.picture1())->text(QAccessible::Name),
             QStringLiteral("描画"));
    QCOMPARE(QAccessible::queryAccessibleInterface(window.findChild<QWidget *>("Label1"))->text(QAccessible::Name),
             QStringLiteral("0から9を押そう"));
    UseLanguage(Language::English);
}

void AccessibilityTest::aHeldKeyDoesNotFloodTheSpeech()
{
    // A key held as a keyboard repeats it: some 60 times, 15 ms or more
    // apart, to the edge and on against it. When each key went and each
    // statement came out is measured, not assumed.
    QElapsedTimer clock;
    clock.start();
    QList<qint64> saidAt;
    connect(form->canvasStatus(), &CanvasStatus::said, this, [&] { saidAt << clock.elapsed(); });
    constexpr int Presses = 60;
    for (int press = 0; press < Presses; ++press) {
        QTest::keyClick(form->windowHandle(), '6');
        QTest::qWait(15);
    }
    const qint64 lastKey = clock.elapsed();
    const QString final = QString::fromStdString(form->lesson().statement(Language::English));
    QCOMPARE(final, QString::fromStdString(CoreSays(Language::English, std::string(Presses, '6')).statement));
    // The last key's statement always goes out, once its turn comes.
    QTRY_COMPARE(spoken.value(spoken.size() - 1), final);
    // At most one statement each interval (a coarse timer may be 5 % early),
    // the first at once...
    QCOMPARE(spoken.size(), saidAt.size());
    for (qsizetype i = 1; i < saidAt.size(); ++i)
        QVERIFY2(saidAt[i] - saidAt[i - 1] >= CanvasStatus::Interval * 95 / 100,
                 qPrintable(QStringLiteral("statements %1 ms apart").arg(saidAt[i] - saidAt[i - 1])));
    QVERIFY2(spoken.size() <= lastKey / CanvasStatus::Interval + 2, qPrintable(QString::number(spoken.size())));
    // ...and the learner hears where the figure is while the key is held,
    // not only once it is let go.
    const auto during = std::count_if(saidAt.begin(), saidAt.end(), [&](qint64 at) { return at < lastKey; });
    QVERIFY2(during >= 2, qPrintable(QStringLiteral("%1 statements in %2 ms of keys").arg(during).arg(lastKey)));
}

void AccessibilityTest::theInstructionStaysReadable_data()
{
    QTest::addColumn<QColor>("systemText");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("a light theme's black") << QColor(Qt::black) << QColor(Qt::black);
    QTest::newRow("a light theme's dark blue is kept") << QColor(0, 0, 128) << QColor(0, 0, 128);
    QTest::newRow("a dark theme's near-white") << QColor(240, 240, 240) << QColor(Qt::black);
    QTest::newRow("a mid grey reads too faintly") << QColor(128, 128, 128) << QColor(Qt::black);
    QTest::newRow("a dark grey reads well enough") << QColor(80, 80, 80) << QColor(80, 80, 80);
}

void AccessibilityTest::theInstructionStaysReadable()
{
    QFETCH(QColor, systemText);
    QFETCH(QColor, shown);
    const QPalette original = QApplication::palette();
    QPalette theme = original;
    theme.setColor(QPalette::WindowText, systemText);
    theme.setColor(QPalette::Window, systemText.lightness() > 128 ? QColor(40, 40, 40) : QColor(240, 240, 240));
    QApplication::setPalette(theme); // as the desktop's theme changes while the program runs
    QWidget *label = form->findChild<QWidget *>("Label1");
    QTRY_COMPARE(label->palette().color(QPalette::WindowText), shown);
    // On screen: the darkest pixel of the text is the colour shown, on the label's yellow.
    const QImage drawn = label->grab().toImage();
    int darkest = 255 * 3;
    QColor ink;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < darkest) {
                darkest = c.red() + c.green() + c.blue();
                ink = c;
            }
        }
    QCOMPARE(ink, shown);
    QCOMPARE(drawn.pixelColor(1, 1), QColor(255, 255, 128));
    QApplication::setPalette(original);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
