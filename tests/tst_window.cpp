// The main window on the offscreen platform: layout, looks, start-up and
// the path from a key event to the canvas.
#include "Pixels.h"
#include "desktop/Form1.h"
#include "desktop/Languages.h"
#include "desktop/Picture1.h"
#include "desktop/StaticElements.h"
#include "sweep/Statements.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRawFont>
#include <QTest>

#include <memory>

namespace {

// Notes the region of every paint event that reaches the widget it watches.
class PaintSpy : public QObject {
public:
    // Grows by the region of each paint event and is never cleared, so it holds the union of
    // everything repainted since the filter was installed, and stays empty if nothing was.
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false passes the event on, so the watched widget still paints as it would
        // unwatched.
        return false;
    }
};

// Notes the text of every key press that reaches the widget it watches.
class KeySpy : public QObject {
public:
    // One entry per key press, in arrival order, holding the event's text, which is empty for keys
    // such as arrows.
    QStringList seen;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            seen << static_cast<QKeyEvent *>(event)->text();
        // The press goes on to the widget, so the focused element keeps its own handling while the
        // test watches it.
        return false;
    }
};

} // namespace

// Each test function, and each data row, gets a freshly built and shown window from init that
// cleanup destroys, so no sweep position or focus carries over; the language is global, so tests
// that change it set Japanese back.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowIsFixedWithCloseButtonOnly();
    void elementsSitWhereTheLayoutPutsThem_data();
    void elementsSitWhereTheLayoutPutsThem();
    void colours();
    void followsTheDesignFile();
    void labelTextFitsInAJapaneseGothicFace();
    void theLabelSaysTheInstructionInEachLanguage();
    void inThePseudoLanguageEveryWordIsTheCatalogues();
    void picturesDecodeFromTheProgram();
    void startsWithOneCircleInTheMiddle();
    void digitsReachTheSweepWhicheverElementHasFocus_data();
    void digitsReachTheSweepWhicheverElementHasFocus();
    void onlyTypedCharactersAct_data();
    void onlyTypedCharactersAct();
    void shortcutsAreNotCharacters_data();
    void shortcutsAreNotCharacters();
    void aKeyRepaintsOnlyWhatChanged_data();
    void aKeyRepaintsOnlyWhatChanged();

private:
    std::unique_ptr<Form1> form;
    // Finds a descendant of the window by object name and type; a missing name ends the whole run
    // through qFatal, so callers never receive null.
    template <typename T = QWidget> T *child(const char *name) const
    {
        T *found = form->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no element named %s", name);
        return found;
    }
};

// The window as designed: its label's words are the design's, which are
// Japanese.
void WindowTest::initTestCase() { UseLanguage(Language::Japanese); }

void WindowTest::init()
{
    form = std::make_unique<Form1>();
    form->show();
    // Grabs and key events sent to the window handle need the window actually shown and exposed
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void WindowTest::cleanup() { form.reset(); }

// Size, minimum and maximum all equal, so the window cannot be resized; CustomizeWindowHint with
// only the title and close hints leaves out the minimise and maximise buttons.
void WindowTest::windowIsFixedWithCloseButtonOnly()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Morvane"));
    QCOMPARE(form->size(), QSize(417, 298));
    QCOMPARE(form->minimumSize(), QSize(417, 298));
    QCOMPARE(form->maximumSize(), QSize(417, 298));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!form->windowIcon().isNull());
    // value(0) yields an invalid size when the icon lists none, so an icon without sizes fails
    // here too.
    QCOMPARE(form->windowIcon().availableSizes().value(0), QSize(32, 32));
}

void WindowTest::elementsSitWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Places are in the window's coordinates: the canvas ends at 80 + 177 = 257, seven pixels
    // above the row shared by the instruction and the credit strip at 264.
    QTest::newRow("title banner") << "Image2" << QRect(8, 8, 401, 65);
    QTest::newRow("canvas") << "Picture1" << QRect(8, 80, 401, 177);
    QTest::newRow("instruction") << "Label1" << QRect(8, 264, 121, 25);
    QTest::newRow("credit strip") << "Image1" << QRect(136, 264, 277, 26);
}

void WindowTest::elementsSitWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QCOMPARE(child(qPrintable(name))->geometry(), place);
    QVERIFY(child(qPrintable(name))->isVisible());
}

void WindowTest::colours()
{
    const QImage shot = form->grab().toImage();
    // Each sample lies just inside a box: (2, 2) is above and left of the banner at (8, 8), (412,
    // 150) is right of the canvas, which ends at x 409, and (9, 265) and (10, 82) are one or two
    // pixels into the label and the canvas.
    QCOMPARE(shot.pixelColor(2, 2), QColor(192, 255, 192));      // window
    QCOMPARE(shot.pixelColor(412, 150), QColor(192, 255, 192));  // right margin
    QCOMPARE(shot.pixelColor(9, 265), QColor(255, 255, 128));    // label corner
    QCOMPARE(shot.pixelColor(10, 82), QColor(255, 255, 128));    // canvas corner
    auto *label = child<StaticLabel>("Label1");
    QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 255, 128));
    // Without auto-fill the palette colour would not be painted, and the label corner would show
    // the window's green.
    QVERIFY(label->autoFillBackground());
}

// The design file, which the page is built from too: the window agrees with
// it on every box and colour, so the two editions cannot drift apart.
void WindowTest::followsTheDesignFile()
{
    QFile file(QStringLiteral(MORVANE_DESIGN));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject design = QJsonDocument::fromJson(file.readAll()).object();
    const auto colour = [](const QJsonValue &rgb) {
        const QJsonArray c = rgb.toArray();
        return QColor(c[0].toInt(), c[1].toInt(), c[2].toInt());
    };
    const QJsonObject window = design["window"].toObject();
    QCOMPARE(form->size(), QSize(window["width"].toInt(), window["height"].toInt()));
    const QJsonObject elements = design["elements"].toObject();
    // QJsonObject keeps its keys sorted, so the expected list is alphabetical; an element added to
    // or dropped from the design fails here before any box is compared.
    QCOMPARE(elements.keys(), QStringList({"Image1", "Image2", "Label1", "Picture1"}));
    for (const QString &name : elements.keys()) {
        const QJsonArray box = elements[name].toArray();
        // Each box is [x, y, width, height] and must equal the widget's geometry within the
        // window.
        QCOMPARE(child(qPrintable(name))->geometry(), QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt()));
    }
    const QImage shot = form->grab().toImage();
    QCOMPARE(shot.pixelColor(2, 2), colour(window["colour"]));
    const QJsonArray canvas = elements["Picture1"].toArray();
    // Two pixels into the canvas's box from the design, (10, 82) for a box at (8, 80), the same
    // point colours() samples.
    QCOMPARE(shot.pixelColor(canvas[0].toInt() + 2, canvas[1].toInt() + 2), colour(design["canvas"]["background"]));
    const QJsonObject label = design["label"].toObject();
    QCOMPARE(child<StaticLabel>("Label1")->palette().color(QPalette::Window), colour(label["background"]));
    QCOMPARE(child<StaticLabel>("Label1")->text(), label["text"].toString());
    QCOMPARE(child<StaticLabel>("Label1")->font().pixelSize(), label["pixelSize"].toInt());
    // Only the design's first font entry is compared, with the first family the label's font asks
    // for.
    QCOMPARE(child<StaticLabel>("Label1")->font().families().first(), label["fonts"][0].toString());
}

void WindowTest::labelTextFitsInAJapaneseGothicFace()
{
    auto *label = child<StaticLabel>("Label1");
    // The design's text, with a full-width tilde between 0 and 9.
    QCOMPARE(label->text(), QStringLiteral("0\uFF5E9を押そう"));

    const QFont font = label->font();
    QVERIFY(font.bold());
    QCOMPARE(font.pixelSize(), 19); // 14.25 pt at 96 dpi
    // QFontInfo reports the face actually matched, not the one asked for, so a fallback to some
    // other face fails the check below.
    const QString family = QFontInfo(font).family();
    const QStringList gothic{"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPAexGothic",
                             "VL PGothic", "Noto Sans CJK JP", "IPAGothic"};
    QVERIFY2(gothic.contains(family), qPrintable("resolved to " + family));

    // Every character comes from the resolved face itself: no empty boxes and
    // no glyphs borrowed from an unrelated fallback.
    const QRawFont face = QRawFont::fromFont(font);
    for (const QChar c : label->text())
        QVERIFY2(face.supportsCharacter(c), qPrintable(QStringLiteral("no glyph for U+%1").arg(c.unicode(), 4, 16)));
    QVERIFY(label->drawsOwnGlyphs());

    const QFontMetrics metrics(font);
    const QRect needed = metrics.boundingRect(label->text());
    // Both measures are checked: the ink's bounding box can reach beyond the advance, and either
    // may exceed the label's 121 pixels.
    QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width()
                 && needed.width() <= label->width(),
             qPrintable(QStringLiteral("text needs %1 pixels").arg(needed.width())));
    QVERIFY(metrics.height() <= label->height());
}

// In each language the label says the instruction in its words, in its
// box: a smaller face where they are longer than the design's.
void WindowTest::theLabelSaysTheInstructionInEachLanguage()
{
    auto *label = child<StaticLabel>("Label1");
    // Each index is cast to Language, so the enumeration is taken as numbered from 0 up to
    // LanguageCount() - 1.
    for (std::size_t i = 0; i < LanguageCount(); ++i) {
        const Language language = Language(i);
        UseLanguage(language);
        const QString words = QString::fromUtf8(InstructionText(language));
        // Polls while processing events, so a label that takes up the new language through the
        // event loop still passes.
        QTRY_COMPARE(label->text(), words);
        QVERIFY2(QFontMetricsF(label->fittedFont()).horizontalAdvance(words) <= label->width(), qPrintable(words));
        // The fitted face may shrink below the design's size but never grows past it.
        QVERIFY(label->fittedFont().pixelSize() <= label->font().pixelSize());
        // Seen: ink on the label, none on its outermost columns.
        const QImage drawn = label->grab().toImage();
        const QColor background = label->palette().color(QPalette::Window);
        bool ink = false, edge = false;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y) != background)
                    (x == 0 || x == drawn.width() - 1 ? edge : ink) = true;
        QVERIFY2(ink && !edge, qPrintable(words));
    }
    // initTestCase sets the language only once, so this restores the design's words for the tests
    // that follow.
    UseLanguage(Language::Japanese);
    QTRY_COMPARE(label->text(), QStringLiteral("0\uFF5E9を押そう"));
}

// In the tests' pseudo-language every message is bracketed: a word the
// window shows or names without brackets is not from the catalogues.
void WindowTest::inThePseudoLanguageEveryWordIsTheCatalogues()
{
    // A language tag the catalogues know, in which every message is wrapped in brackets.
    UseLanguage(LanguageOf("en-XA"));
    QTRY_VERIFY(child<StaticLabel>("Label1")->text().startsWith(QLatin1Char('[')));
    QStringList words{form->accessibleDescription(), child<StaticLabel>("Label1")->text()};
    // Gathers every name, description and tool tip of each child widget and the text of each
    // action; empty strings are dropped below, and the title "Morvane" is exempt.
    for (const QWidget *widget : form->findChildren<QWidget *>())
        words << widget->accessibleName() << widget->accessibleDescription() << widget->toolTip();
    for (const QAction *action : form->findChildren<QAction *>())
        words << action->text();
    QStringList outside;
    for (const QString &word : std::as_const(words))
        if (!word.isEmpty() && word != QLatin1String("Morvane") && !word.startsWith(QLatin1Char('[')))
            outside << word;
    // Restored before the check, because a failing QVERIFY2 returns at once and would leave the
    // pseudo-language for later tests.
    UseLanguage(Language::Japanese);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral(" | "))));
}

void WindowTest::picturesDecodeFromTheProgram()
{
    // A missing GIF decoder would leave a silently empty picture.
    const QImage banner = child<StaticPicture>("Image2")->pixmap().toImage();
    const QImage credit = child<StaticPicture>("Image1")->pixmap().toImage();
    // The decoded sizes equal the boxes of their elements, 401 by 65 and 277 by 26.
    QCOMPARE(banner.size(), QSize(401, 65));
    QCOMPARE(credit.size(), QSize(277, 26));
    // Both sit on the red strip, and the window shows them.
    QCOMPARE(banner.pixelColor(200, 6), QColor(255, 0, 51));
    QCOMPARE(credit.pixelColor(3, 13), QColor(255, 0, 51));
    const QImage shot = form->grab().toImage();
    // QTest compares images by format as well as pixels, so both sides are brought to RGB32 first.
    QCOMPARE(shot.copy(8, 8, 401, 65).convertToFormat(QImage::Format_RGB32),
             banner.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(shot.copy(136, 264, 277, 26).convertToFormat(QImage::Format_RGB32),
             credit.convertToFormat(QImage::Format_RGB32));
}

void WindowTest::startsWithOneCircleInTheMiddle()
{
    // The middle of the 401 by 177 canvas; the ink from (180, 68) to (220, 108) is a figure
    // reaching 20 pixels each side of it.
    QCOMPARE(form->state().CenterX, 200.0f);
    QCOMPARE(form->state().CenterY, 88.0f);
    QCOMPARE(form->state().ShapeMode, int16_t(0));
    QCOMPARE(inkBounds(form->picture1()->image()), QRect(QPoint(180, 68), QPoint(220, 108)));
    // The window shows exactly the retained image.
    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The retained image is compared as it is, so it must already be RGB32 for the comparison to
    // pass.
    QCOMPARE(shot.copy(8, 80, 401, 177), form->picture1()->image());
}

void WindowTest::digitsReachTheSweepWhicheverElementHasFocus_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("canvas") << "Picture1";
    QTest::newRow("label") << "Label1";
    QTest::newRow("banner") << "Image2";
    QTest::newRow("credit") << "Image1";
    QTest::newRow("the window itself") << "Form1";
}

void WindowTest::digitsReachTheSweepWhicheverElementHasFocus()
{
    QFETCH(QString, focus);
    QWidget *target = focus == "Form1" ? form.get() : child(qPrintable(focus));
    // With no element focused the window itself takes the keys.
    if (target == form.get())
        form->focusWidget()->clearFocus();
    else
        target->setFocus();
    KeySpy spy;
    target->installEventFilter(&spy);

    // Through the window system, as a real key press arrives.
    QTest::keyClick(form->windowHandle(), Qt::Key_6, Qt::NoModifier);
    QTest::keyClick(form->windowHandle(), Qt::Key_2, Qt::NoModifier);

    // Each acted exactly once, and the focused element still got them unchanged.
    QCOMPARE(form->state().CenterX, 205.0f);
    QCOMPARE(form->state().CenterY, 93.0f);
    QCOMPARE(spy.seen, QStringList({"6", "2"}));
    QCOMPARE(inkBounds(form->picture1()->image()), QRect(QPoint(180, 68), QPoint(225, 113)));
}

void WindowTest::onlyTypedCharactersAct_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("x");
    // Only a half-width digit as text acts: "6" moves the centre 5 right, "66" in one event moves
    // it twice to 210, and keys with no text, a letter or a full-width six leave it at 200.
    QTest::newRow("keypad 6 types a 6") << int(Qt::Key_6) << int(Qt::KeypadModifier) << "6" << 205.0f;
    QTest::newRow("keypad with NumLock off types nothing")
        << int(Qt::Key_Right) << int(Qt::KeypadModifier) << "" << 200.0f;
    QTest::newRow("arrow key") << int(Qt::Key_Right) << 0 << "" << 200.0f;
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << 200.0f;
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << 200.0f;
    QTest::newRow("full-width six") << int(Qt::Key_unknown) << 0 << "\uFF16" << 200.0f;
    QTest::newRow("two characters in one event act twice") << int(Qt::Key_unknown) << 0 << "66" << 210.0f;
}

void WindowTest::onlyTypedCharactersAct()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(float, x);
    // A press alone with the given text, with no release, so exactly the text supplied is what
    // reaches the window.
    QTest::sendKeyEvent(QTest::Press, form->windowHandle(), Qt::Key(key),
                        text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form->state().CenterX, x);
    // None of these rows moves vertically, so the centre's height stays at the start's 88.
    QCOMPARE(form->state().CenterY, 88.0f);
}

void WindowTest::shortcutsAreNotCharacters_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("x");
    // The shape mode expected afterwards: shift with a typed 0 leaves the centre at 200 but sets
    // mode 1, which shows that '0' changes the shape rather than moving.
    QTest::addColumn<int>("mode");
    // Whatever text the platform attaches to a shortcut, it is not typed.
    QTest::newRow("ctrl+6") << int(Qt::Key_6) << int(Qt::ControlModifier) << "6" << 200.0f << 0;
    QTest::newRow("ctrl+0") << int(Qt::Key_0) << int(Qt::ControlModifier) << "0" << 200.0f << 0;
    QTest::newRow("alt+6") << int(Qt::Key_6) << int(Qt::AltModifier) << "6" << 200.0f << 0;
    QTest::newRow("super+6") << int(Qt::Key_6) << int(Qt::MetaModifier) << "6" << 200.0f << 0;
    QTest::newRow("ctrl+alt+0") << int(Qt::Key_0) << int(Qt::ControlModifier | Qt::AltModifier) << "0" << 200.0f << 0;
    QTest::newRow("ctrl+keypad 6") << int(Qt::Key_6) << int(Qt::ControlModifier | Qt::KeypadModifier) << "6"
                                   << 200.0f << 0;
    // Shift only chooses what is typed: a French keyboard types digits with it.
    QTest::newRow("shift+6 typing a 6") << int(Qt::Key_6) << int(Qt::ShiftModifier) << "6" << 205.0f << 0;
    QTest::newRow("shift+0 typing a 0") << int(Qt::Key_0) << int(Qt::ShiftModifier) << "0" << 200.0f << 1;
    QTest::newRow("shift+& typing an &") << int(Qt::Key_Ampersand) << int(Qt::ShiftModifier) << "&" << 200.0f << 0;
}

void WindowTest::shortcutsAreNotCharacters()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(float, x);
    QFETCH(int, mode);
    QTest::sendKeyEvent(QTest::Press, form->windowHandle(), Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form->state().CenterX, x);
    // Both values are checked, so a shortcut that wrongly acted either as a move or as a mode
    // change fails.
    QCOMPARE(form->state().ShapeMode, int16_t(mode));
}

void WindowTest::aKeyRepaintsOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<char>("key");
    QTest::addColumn<QRect>("repainted"); // in canvas coordinates
    // The new figure's box, one pixel of margin all round.
    QTest::newRow("a move") << "" << '6' << QRect(QPoint(184, 67), QPoint(226, 109));
    // Fourteen steps up reach the top edge; the fifteenth is refused.
    QTest::newRow("a refused move repaints nothing") << QString(14, '8') << '8' << QRect();
    QTest::newRow("an ignored key repaints nothing") << "" << 'x' << QRect();
    // What the trail covered, from the start figure to the third step right.
    QTest::newRow("a clear repaints what the trail covered") << "666" << '5' << QRect(QPoint(179, 67), QPoint(236, 109));
}

void WindowTest::aKeyRepaintsOnlyWhatChanged()
{
    QFETCH(QString, before);
    QFETCH(char, key);
    QFETCH(QRect, repainted);
    for (const QChar c : before)
        QTest::keyClick(form->windowHandle(), c.toLatin1());
    // Kept so that rows expecting no repaint can show the centre did not move either.
    const SweepState was = form->state();
    QCoreApplication::processEvents(); // let the earlier frames settle
    PaintSpy canvasSpy, windowSpy;
    form->picture1()->installEventFilter(&canvasSpy);
    // A paint event on the window itself would mean something around the canvas was redrawn.
    form->installEventFilter(&windowSpy);
    QTest::keyClick(form->windowHandle(), key);
    QCoreApplication::processEvents();
    // An empty region's bounding rectangle is a null QRect, which matches the rows that expect no
    // repaint.
    QCOMPARE(canvasSpy.painted.boundingRect(), repainted);
    QVERIFY(windowSpy.painted.isEmpty()); // nothing around the canvas
    if (repainted.isEmpty()) {
        QCOMPARE(form->state().CenterX, was.CenterX);
        QCOMPARE(form->state().CenterY, was.CenterY);
    }
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
