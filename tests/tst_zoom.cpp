// The window made big for a class, and its picture taken out, on the
// offscreen platform: zoom steps and their keys, full screen, the canvas's
// menu, the clipboard and the save dialog. With QT_SCALE_FACTOR the screen's
// own ratio multiplies the zoom.
#include "CoreWords.h"
#include "Pixels.h"
#include "Sweeps.h"
#include "ShownCanvas.h"
#include "canvas/Export.h"
#include "desktop/CanvasStatus.h"
#include "desktop/Form1.h"
#include "desktop/Picture1.h"
#include "desktop/StaticElements.h"
#include "sweep/Animation.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QAbstractButton>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr QSize Natural{417, 298};

// Where each element sits at 100 %.
const QList<std::pair<const char *, QRect>> Places{
    {"Image2", {8, 8, 401, 65}},
    {"Picture1", {8, 80, 401, 177}},
    {"Label1", {8, 264, 121, 25}},
    {"Image1", {136, 264, 277, 26}},
};

QRect scaled(QRect r, double zoom, QPointF origin = {})
{
    return QRect(qRound(origin.x() + r.x() * zoom), qRound(origin.y() + r.y() * zoom), qRound(r.width() * zoom),
                 qRound(r.height() * zoom));
}

// What the screen shows of the canvas, one image pixel a device pixel.
// Runs the action once the next modal dialog or menu is up, then returns.
void whenUp(std::function<bool()> up, std::function<void()> action)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, up, action] {
        if (!up())
            return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start(20);
}

} // namespace

class ZoomTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyStepScalesTheWholeWindow_data();
    void everyStepScalesTheWholeWindow();
    void zoomKeys_data();
    void zoomKeys();
    void fullScreenFitsThePanelAndEscapeLeaves();
    void copyPutsThePictureOnTheClipboard();
    void saveAsksWhereAndWrites_data();
    void saveAsksWhereAndWrites();
    void saveAsksBeforeReplacing_data();
    void saveAsksBeforeReplacing();
    void aLongAnimationIsWrittenWhileTheWindowGoesOn_data();
    void aLongAnimationIsWrittenWhileTheWindowGoesOn();
    void canvasMenuOffersTheCommands_data();
    void canvasMenuOffersTheCommands();
    void undoAndRedoByKeys();
    void upAndDownSetAReplaysPace();

private:
    void type(const QString &keys);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void checkCanvas(const QString &typed, double zoom);

    std::unique_ptr<Form1> form;
    double screen = 1; // the screen's device pixel ratio
};

void ZoomTest::init()
{
    form = std::make_unique<Form1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    screen = form->devicePixelRatioF();
}

void ZoomTest::cleanup() { form.reset(); }

void ZoomTest::type(const QString &keys)
{
    for (const QChar key : keys)
        QTest::keyClick(form->windowHandle(), key.toLatin1());
    QCoreApplication::processEvents();
}

void ZoomTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form->windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
}

// The canvas is drawn afresh at the screen's ratio times the zoom, and the
// screen shows those pixels as they are.
void ZoomTest::checkCanvas(const QString &typed, double zoom) { checkShownCanvas(*form, typed, screen * zoom, screen); }

void ZoomTest::everyStepScalesTheWholeWindow_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("presses"); // of Ctrl and plus, from 100 %
    const int steps[] = {125, 150, 200, 250, 300, 400};
    for (int i = 0; i < 6; ++i)
        QTest::addRow("%d %%", steps[i]) << steps[i] << i + 1;
}

void ZoomTest::everyStepScalesTheWholeWindow()
{
    QFETCH(int, percent);
    QFETCH(int, presses);
    const double zoom = percent / 100.0;
    QSignalSpy changed(form.get(), &Form1::zoomChanged);
    type("666333");
    for (int i = 0; i < presses; ++i)
        press(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form->zoom(), percent);
    QCOMPARE(changed.size(), presses);
    QCOMPARE(changed.last().value(0).toInt(), percent);

    const QSize size(qRound(Natural.width() * zoom), qRound(Natural.height() * zoom));
    QCOMPARE(form->size(), size);
    QCOMPARE(form->minimumSize(), size); // and stays that size
    QCOMPARE(form->maximumSize(), size);
    for (const auto &[name, place] : Places)
        QCOMPARE(form->findChild<QWidget *>(name)->geometry(), scaled(place, zoom));

    // Trail, figure and focus are kept; the canvas is exact at the new size.
    checkCanvas("666333", zoom);
    QCOMPARE(QApplication::focusWidget(), form->picture1());
    type("9");
    checkCanvas("6663339", zoom);

    // The pictures come in the version drawn for these device pixels.
    const double ratio = screen * zoom;
    const qreal pictureRatio = ratio > 2 ? 3 : ratio > 1 ? 2 : 1;
    for (const char *name : {"Image1", "Image2"})
        QCOMPARE(form->findChild<StaticPicture *>(name)->pixmap().devicePixelRatio(), pictureRatio);
    // The instruction's face grows with the window.
    QCOMPARE(form->findChild<StaticLabel *>("Label1")->font().pixelSize(), qRound(19 * zoom));
}

void ZoomTest::zoomKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, keypad = Qt::KeypadModifier;
    QTest::newRow("ctrl+plus, typed with shift") << 100 << int(Qt::Key_Plus) << (ctrl | shift) << 125;
    QTest::newRow("ctrl+equals") << 150 << int(Qt::Key_Equal) << ctrl << 200;
    QTest::newRow("ctrl+keypad plus") << 300 << int(Qt::Key_Plus) << (ctrl | keypad) << 400;
    QTest::newRow("ctrl+plus at 400 %") << 400 << int(Qt::Key_Plus) << (ctrl | shift) << 400;
    QTest::newRow("ctrl+minus") << 200 << int(Qt::Key_Minus) << ctrl << 150;
    QTest::newRow("ctrl+keypad minus") << 125 << int(Qt::Key_Minus) << (ctrl | keypad) << 100;
    QTest::newRow("ctrl+minus at 100 %") << 100 << int(Qt::Key_Minus) << ctrl << 100;
    QTest::newRow("ctrl+0") << 300 << int(Qt::Key_0) << ctrl << 100;
    QTest::newRow("between steps, up") << 175 << int(Qt::Key_Equal) << ctrl << 200;
    QTest::newRow("between steps, down") << 175 << int(Qt::Key_Minus) << ctrl << 150;
    QTest::newRow("plus alone is no command") << 100 << int(Qt::Key_Plus) << shift << 100;
    QTest::newRow("alt+plus is no command") << 100 << int(Qt::Key_Plus) << (int(Qt::AltModifier) | shift) << 100;
}

void ZoomTest::zoomKeys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);
    form->setZoom(from);
    QSignalSpy changed(form.get(), &Form1::zoomChanged);
    const SweepState was = form->state();
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form->zoom(), to);
    QCOMPARE(changed.size(), to == from ? 0 : 1);
    QCOMPARE(form->size(), QSize(qRound(Natural.width() * to / 100.0), qRound(Natural.height() * to / 100.0)));
    // A zoom key is not a digit: Ctrl+0 does not switch the figure.
    QCOMPARE(form->state().ShapeMode, was.ShapeMode);
    QCOMPARE(form->state().CenterX, was.CenterX);
}

void ZoomTest::fullScreenFitsThePanelAndEscapeLeaves()
{
    type("666999");
    form->setZoom(150);
    press(Qt::Key_F11);
    QTRY_VERIFY(form->isFullScreen());
    const QSize whole = form->screen()->geometry().size();
    QTRY_COMPARE(form->size(), whole);

    // The panel as large as fits, centred; the canvas exact at that size.
    const double zoom = std::min(whole.width() / double(Natural.width()), whole.height() / double(Natural.height()));
    const QPointF origin = QPointF(whole.width() - Natural.width() * zoom, whole.height() - Natural.height() * zoom) / 2;
    for (const auto &[name, place] : Places)
        QCOMPARE(form->findChild<QWidget *>(name)->geometry(), scaled(place, zoom, origin));
    checkCanvas("666999", zoom);
    const QImage shot = form->grab().toImage();
    QCOMPARE(shot.pixelColor(1, 1), QColor(192, 255, 192));
    QCOMPARE(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(192, 255, 192));
    QCOMPARE(QApplication::focusWidget(), form->picture1());
    type("1");

    // Escape leaves, to the zoom it had, trail and all.
    press(Qt::Key_Escape);
    QTRY_VERIFY(!form->isFullScreen());
    QTRY_COMPARE(form->size(), QSize(626, 447));
    QCOMPARE(form->maximumSize(), QSize(626, 447));
    checkCanvas("6669991", 1.5);
    // Escape out of full screen is nothing; F11 goes in and out.
    press(Qt::Key_Escape);
    QCOMPARE(form->size(), QSize(626, 447));
    press(Qt::Key_F11);
    QTRY_VERIFY(form->isFullScreen());
    press(Qt::Key_F11);
    QTRY_VERIFY(!form->isFullScreen());
    QTRY_COMPARE(form->size(), QSize(626, 447));
}

void ZoomTest::copyPutsThePictureOnTheClipboard()
{
    type("0666333");
    QGuiApplication::clipboard()->clear();
    press(Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasImage());
    const double scale = PictureScaleFor(screen);
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
             canvasAfter("0666333", scale));
    QVERIFY(data->data("image/svg+xml").contains("<rect x=\"210.5\" y=\"83.5\""));
    // Copying changes nothing on the canvas.
    QCOMPARE(form->state().CenterX, 230.0f);
}

void ZoomTest::saveAsksWhereAndWrites_data()
{
    QTest::addColumn<QString>("typed");   // into the dialog
    QTest::addColumn<int>("filter");      // chosen in the dialog
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("hasPictures"); // the user has a Pictures folder
    QTest::newRow("a PNG") << "lesson.png" << 0 << "lesson.png" << true;
    QTest::newRow("an SVG") << "lesson.svg" << 0 << "lesson.svg" << true;
    QTest::newRow("no extension, PNG chosen") << "lesson" << 0 << "lesson.png" << true;
    QTest::newRow("no extension, SVG chosen") << "lesson" << 1 << "lesson.svg" << true;
    QTest::newRow("no Pictures folder") << "lesson.png" << 0 << "lesson.png" << false;
}

void ZoomTest::saveAsksWhereAndWrites()
{
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QFETCH(bool, hasPictures);
    QTemporaryDir folder, home;
    // The user's folders, as the desktop names them: Pictures in its own
    // language, and perhaps not made yet.
    const QByteArray wasHome = qgetenv("HOME"), wasConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toLocal8Bit());
    QDir(home.path()).mkpath(".config");
    QFile dirs(home.filePath(".config/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    dirs.close();
    if (hasPictures)
        QDir(home.path()).mkdir("Bilder");
    const QString expectedFolder = hasPictures ? home.filePath("Bilder") : home.path();
    type("6669");
    QString offered;
    whenUp([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) != nullptr; },
           [&] {
               auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
               offered = dialog->selectedFiles().value(0);
               dialog->selectNameFilter(dialog->nameFilters().value(filter));
               // Put in the name field, as a user types a path, and accepted
               // as by the Save button (Return might go to the field's
               // completer instead, when it shows).
               dialog->findChild<QLineEdit *>("fileNameEdit")->setText(folder.filePath(typed));
               QMetaObject::invokeMethod(dialog, "accept");
           });
    press(Qt::Key_S, Qt::ControlModifier);
    qputenv("HOME", wasHome);
    if (wasConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", wasConfig);
    // It offers the Pictures folder, or home without one, and a name.
    QCOMPARE(offered, expectedFolder + "/morvane.png");
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    if (written.endsWith(".png")) {
        QCOMPARE(QImage(folder.filePath(written)).convertToFormat(QImage::Format_RGB32),
                 canvasAfter("6669", PictureScaleFor(screen)));
    } else {
        QFile drawing(folder.filePath(written));
        QVERIFY(drawing.open(QIODevice::ReadOnly));
        QVERIFY(drawing.readAll().startsWith("<?xml"));
    }
}

// A name typed without its extension names a file the dialog never saw:
// when that file is there, the learner is asked before it is replaced.
void ZoomTest::saveAsksBeforeReplacing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("replace"); // the answer
    for (const bool replace : {false, true}) {
        const char *answer = replace ? "replaced" : "kept";
        QTest::addRow("lesson, %s", answer) << "lesson" << "lesson" << "lesson.morvane" << replace;
        QTest::addRow("picture, %s", answer) << "picture" << "shape" << "shape.png" << replace;
        QTest::addRow("animation, %s", answer) << "animation" << "shape" << "shape.gif" << replace;
    }
}

void ZoomTest::saveAsksBeforeReplacing()
{
    QFETCH(QString, command);
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(bool, replace);
    QTemporaryDir folder;
    const QByteArray before = "a file the learner made\n";
    QFile file(folder.filePath(existing));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    type("666");
    QString asked;
    whenUp([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) != nullptr; },
           [&] {
               auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
               dialog->findChild<QLineEdit *>("fileNameEdit")->setText(folder.filePath(typed));
               QMetaObject::invokeMethod(dialog, "accept");
               whenUp([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr; },
                      [&] {
                          auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                          asked = question->text();
                          question->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                      });
           });
    if (command == "lesson")
        form->saveLesson();
    else if (command == "picture")
        form->savePicture();
    else
        form->saveAnimation();
    QCOMPARE(asked, existing + " already exists.\nDo you want to replace it?");
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{existing});
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    QCOMPARE(after == before, !replace);
    if (replace)
        QVERIFY(after.size() > before.size() || after.startsWith("Morvane lesson 1"));
}

// The GIF of the longest lesson is written on a thread of its own: the
// window's events go on meanwhile, a dialog shows how far it is, and its
// Cancel leaves no file.
void ZoomTest::aLongAnimationIsWrittenWhileTheWindowGoesOn_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("written") << false;
    QTest::newRow("cancelled") << true;
}

void ZoomTest::aLongAnimationIsWrittenWhileTheWindowGoesOn()
{
    QFETCH(bool, cancel);
    QTemporaryDir folder;
    // The longest lesson, at the largest zoom: a picture's scale of 4 or more.
    const std::string keys = sweepingKeys(10'000);
    form->setZoom(400);
    form->playLesson(std::u16string(keys.begin(), keys.end()));
    bool progressShown = false;
    int ticks = 0;
    QTimer ticking;
    connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    whenUp([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) != nullptr; },
           [&] {
               auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
               dialog->findChild<QLineEdit *>("fileNameEdit")->setText(folder.filePath("lesson.gif"));
               QMetaObject::invokeMethod(dialog, "accept");
               ticking.start(20);
               whenUp([] { auto *p = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
                           return p && p->isVisible(); },
                      [&] {
                          progressShown = true;
                          if (cancel)
                              QApplication::activeModalWidget()->findChild<QPushButton *>()->click();
                      });
           });
    form->saveAnimation();
    ticking.stop();
    // Shown and clicked: the window's events ran while the animation was written.
    QVERIFY2(progressShown, "no progress was shown");
    if (cancel) {
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
        return;
    }
    std::vector<uint8_t> expected;
    WriteAnimation(keys, PictureScaleFor(screen * 4), expected);
    QVERIFY2(ticks >= 10, qPrintable(QStringLiteral("the window's events ran %1 times").arg(ticks)));
    QFile written(folder.filePath("lesson.gif"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll() == QByteArray(reinterpret_cast<const char *>(expected.data()), qsizetype(expected.size())));
}

void ZoomTest::canvasMenuOffersTheCommands_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("right click") << "click";
    QTest::newRow("shift+F10") << "shift+F10";
}

void ZoomTest::canvasMenuOffersTheCommands()
{
    QFETCH(QString, how);
    QStringList offered;
    whenUp([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; },
           [&] {
               auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
               for (QAction *action : menu->actions())
                   if (!action->isSeparator())
                       offered << action->text() + '\t' + action->shortcut().toString();
               // Choosing an entry does what its key does.
               for (QAction *action : menu->actions())
                   if (action->objectName() == "Zoom in")
                       menu->setActiveAction(action);
               QTest::keyClick(menu, Qt::Key_Return);
           });
    if (how == "click")
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, form->picture1()->geometry().center());
    else
        press(Qt::Key_F10, Qt::ShiftModifier);
    QTRY_COMPARE(offered, (QStringList{"Undo\tCtrl+Z", "Redo\tCtrl+Shift+Z", "Replay\tR", "Open lesson…\tCtrl+O",
                                       "Save lesson…\tCtrl+Shift+S", "Save picture…\tCtrl+S", "Copy picture\tCtrl+C",
                                       "Save animation…\t", "Zoom in\tCtrl++", "Zoom out\tCtrl+-", "Actual size\tCtrl+0",
                                       "Full screen\tF11", "Sound\tS", "Play the trail\tT", "Describe\tD",
                                       "Language\t"}));
    QTRY_COMPARE(form->zoom(), 125);
    QCOMPARE(QApplication::focusWidget(), form->picture1());
}

// Ctrl+Z takes the last step back, Ctrl+Shift+Z and Ctrl+Y do it again: the
// canvas is then the shorter lesson's to the pixel, zoomed or not (a zoom
// draws the canvas at a new ratio, and the lesson is drawn again there),
// and the window says what happened.
void ZoomTest::undoAndRedoByKeys()
{
    const auto coreSays = [](const char *script) {
        return QString::fromStdString(CoreSays(Language::English, script).statement);
    };
    QStringList said;
    connect(form->canvasStatus(), &CanvasStatus::said, this, [&said](const QString &text) { said << text; });
    type("66650");
    press(Qt::Key_Z, Qt::ControlModifier);
    checkCanvas("6665", 1);
    press(Qt::Key_Z, Qt::ControlModifier);
    checkCanvas("666", 1);
    QTRY_COMPARE(said.value(said.size() - 1), coreSays("66650uu"));
    press(Qt::Key_Plus, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier);
    checkCanvas("66", 1.25);
    QTRY_COMPARE(said.value(said.size() - 1), coreSays("66650uuu"));
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_Y, Qt::ControlModifier);
    checkCanvas("6665", 1.25);
    QTRY_COMPARE(said.value(said.size() - 1), coreSays("66650uuurr"));
    // A key that changes the canvas drops what could have been done again.
    type("8");
    press(Qt::Key_Y, Qt::ControlModifier);
    checkCanvas("66658", 1.25);
    QTRY_COMPARE(said.value(said.size() - 1), coreSays("66650uuurr8r"));
    QCOMPARE(QApplication::focusWidget(), form->picture1());
}

// Up and Down during a replay set its pace, by the window's keys.
void ZoomTest::upAndDownSetAReplaysPace()
{
    type("666");
    press(Qt::Key_Down);
    QCOMPARE(form->replayPace(), Design::ReplayStepsPerSecond); // no replay on
    form->replay();
    QVERIFY(form->replaying());
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(form->replayPace(), 2);
    press(Qt::Key_Up);
    QCOMPARE(form->replayPace(), 4);
    press(Qt::Key_Escape);
    QVERIFY(!form->replaying());
}

QTEST_MAIN(ZoomTest)
#include "tst_zoom.moc"
