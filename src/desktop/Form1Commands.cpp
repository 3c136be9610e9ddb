// What the window offers a teacher beyond the digit keys: undo and redo, the
// lesson opened or saved, the picture saved or copied, zoom and full screen. Each is a QAction with its standard keys,
// held by the window so that its keys work wherever the focus is, and shared
// by the canvas's menu; the dialogs and the menu are made only when asked for.
#include "Form1.h"

#include "CanvasStatus.h"
#include "Languages.h"
#include "LessonFile.h"
#include "LessonSound.h"
#include "Named.h"
#include "PictureFile.h"
#include "Picture1.h"
#include "sweep/Animation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

struct Command {
    const char *name; // its entry in the canvas's menu, and the action's object name
    // The standard keys for it (QKeySequence's Undo, Redo, Open, SaveAs,
    // Save, Copy, ZoomIn, ZoomOut and FullScreen on Linux desktops; Save is
    // the picture's, as it always was), the first shown in
    // the menu. Asking
    // the platform theme for its key bindings at start-up costs 0.1 MiB of
    // resident memory, over the budget (docs/performance.md).
    QList<QKeySequence> keys;
    void (Form1::*run)();
    bool startsGroup = false; // a line above it in the menu
};

const QList<Command> &commands()
{
    using Keys = QList<QKeySequence>;
    static const QList<Command> all{
        {QT_TRANSLATE_NOOP("Form1", "Undo"), Keys{Qt::CTRL | Qt::Key_Z}, &Form1::undo},
        {QT_TRANSLATE_NOOP("Form1", "Redo"), Keys{Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}, &Form1::redo},
        // R: no desktop, browser or screen reader takes a plain letter from
        // a program's window, and the browser edition has the same key.
        {QT_TRANSLATE_NOOP("Form1", "Replay"), Keys{Qt::Key_R}, &Form1::replay, true},
        {QT_TRANSLATE_NOOP("Form1", "Open lesson…"), Keys{Qt::CTRL | Qt::Key_O}, &Form1::openLesson},
        {QT_TRANSLATE_NOOP("Form1", "Save lesson…"), Keys{Qt::CTRL | Qt::SHIFT | Qt::Key_S}, &Form1::saveLesson},
        {QT_TRANSLATE_NOOP("Form1", "Save picture…"), Keys{Qt::CTRL | Qt::Key_S}, &Form1::savePicture},
        {QT_TRANSLATE_NOOP("Form1", "Copy picture"), Keys{Qt::CTRL | Qt::Key_C}, &Form1::copyPicture},
        {QT_TRANSLATE_NOOP("Form1", "Save animation…"), Keys{}, &Form1::saveAnimation},
        // Ctrl and plus, typed with Shift on many keyboards, or as Ctrl and =.
        {QT_TRANSLATE_NOOP("Form1", "Zoom in"),
         Keys{Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::SHIFT | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal},
         &Form1::zoomIn, true},
        {QT_TRANSLATE_NOOP("Form1", "Zoom out"), Keys{Qt::CTRL | Qt::Key_Minus}, &Form1::zoomOut},
        {QT_TRANSLATE_NOOP("Form1", "Actual size"), Keys{Qt::CTRL | Qt::Key_0}, &Form1::resetZoom},
        {QT_TRANSLATE_NOOP("Form1", "Full screen"), Keys{Qt::Key_F11}, &Form1::toggleFullScreen,
         true},
        // Plain letters, as R: the same keys in the browser edition.
        {QT_TRANSLATE_NOOP("Form1", "Sound"), Keys{Qt::Key_S}, &Form1::toggleSound, true},
        {QT_TRANSLATE_NOOP("Form1", "Play the trail"), Keys{Qt::Key_T}, &Form1::playTrail},
        {QT_TRANSLATE_NOOP("Form1", "Describe"), Keys{Qt::Key_D}, &Form1::describe},
    };
    return all;
}

} // namespace

void Form1::makeCommands()
{
    for (const Command &command : commands()) {
        auto *action = new QAction(tr(command.name), this);
        action->setObjectName(QString::fromUtf8(command.name));
        action->setShortcuts(command.keys);
        connect(action, &QAction::triggered, this, command.run);
        // Sound shows whether it is on; the trail can be played only then.
        if (command.run == &Form1::toggleSound) {
            action->setCheckable(true);
            connect(sound_, &LessonSound::switched, action, &QAction::setChecked);
        }
        if (command.run == &Form1::playTrail) {
            action->setEnabled(sound_->isOn());
            connect(sound_, &LessonSound::switched, action, &QAction::setEnabled);
        }
        addAction(action);
        if (command.startsGroup)
            menuEntries_ << nullptr;
        menuEntries_ << action;
    }
    // Keys with no entry in the menu: Escape stops a replay or leaves full
    // screen (and is nothing otherwise), and Shift+F10 opens the menu on
    // keyboards without a menu key.
    leaveFullScreen_ = new QAction(this);
    leaveFullScreen_->setShortcut(Qt::Key_Escape);
    leaveFullScreen_->setEnabled(false);
    connect(leaveFullScreen_, &QAction::triggered, this, [this] {
        if (replaying())
            board_->stopReplay();
        else
            toggleFullScreen();
    });
    connect(board_, &LessonBoard::replayingChanged, this, &Form1::replayingChanged);
    auto *menuKey = new QAction(this);
    menuKey->setShortcut(Qt::SHIFT | Qt::Key_F10);
    connect(menuKey, &QAction::triggered, this, [this] { showMenu(picture1()->rect().center()); });
    addActions({leaveFullScreen_, menuKey});
}

void Form1::replay() { board_->toggleReplay(); }

void Form1::replayingChanged(bool on)
{
    leaveFullScreen_->setEnabled(on || isFullScreen());
    // A click anywhere in the program stops it.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        board_->stopReplay();
    return QWidget::eventFilter(watched, event);
}

// Held down, the key repeats, and each repeat takes back one more step.
void Form1::undo() { board_->undo(); }
void Form1::redo() { board_->redo(); }

namespace {

// Where a dialog opens: this standard folder, else the home folder.
QString folderFor(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString lessonFilter() { return Form1::tr("Morvane lesson (*.morvane)"); }

} // namespace

// A file that is not a lesson leaves the lesson on the canvas as it was, and
// says why in one line, seen and heard.
void Form1::openLesson()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Open lesson"), folderFor(QStandardPaths::DocumentsLocation),
                                                      lessonFilter() + QStringLiteral(";;") + tr("Any file (*)"));
    if (file.isEmpty())
        return;
    std::string keys;
    const QString problem = ReadLessonFrom(file, status_->language(), keys);
    if (!problem.isEmpty()) {
        status_->announce(problem);
        QMessageBox::warning(this, tr("Open lesson"), Named(tr("{file} cannot be opened. {problem}"), {{"file", QFileInfo(file).fileName()}, {"problem", problem}}));
        return;
    }
    playLesson(std::u16string(keys.begin(), keys.end()));
}

// The dialog asks before replacing the file it was given; `named` gives the
// name to write, the extension of the chosen filter added where the typed
// name lacks one, and when that adds one, so that the dialog never saw that
// file, it is asked here.
QString Form1::askSaveFile(const QString &title, const QString &suggested, const QStringList &filters,
                           const std::function<QString(const QString &file, int filter)> &named)
{
    QString filter = filters.value(0);
    const QString typed = QFileDialog::getSaveFileName(this, title, suggested, filters.join(QStringLiteral(";;")), &filter);
    if (typed.isEmpty())
        return {};
    const QString file = named(typed, int(qMax(0, filters.indexOf(filter))));
    if (file != typed && QFileInfo::exists(file)) {
        const auto answer = QMessageBox::question(
            this, title, Named(tr("{file} already exists.\nDo you want to replace it?"), {{"file", QFileInfo(file).fileName()}}),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return {};
    }
    return file;
}

void Form1::saveLesson()
{
    const QString file = askSaveFile(tr("Save lesson"), folderFor(QStandardPaths::DocumentsLocation) + QStringLiteral("/lesson.morvane"),
                                     {lessonFilter()}, [](const QString &typed, int) {
                                         return IsLessonFileName(typed) ? typed : typed + QStringLiteral(".morvane");
                                     });
    if (file.isEmpty())
        return;
    const QString error = WriteLessonTo(file, lesson().keys());
    if (!error.isEmpty())
        QMessageBox::warning(this, tr("Save lesson"), Named(tr("The lesson could not be saved as {file}: {error}."), {{"file", file}, {"error", error}}));
}

void Form1::savePicture()
{
    const QString file = askSaveFile(tr("Save picture"), folderFor(QStandardPaths::PicturesLocation) + QStringLiteral("/morvane.png"),
                                     {tr("PNG picture (*.png)"), tr("SVG drawing (*.svg)")}, [](const QString &typed, int filter) {
                                         if (!PictureKindOf(typed).isEmpty())
                                             return typed;
                                         return typed + (filter == 1 ? QStringLiteral(".svg") : QStringLiteral(".png"));
                                     });
    if (file.isEmpty())
        return;
    const QString error = WritePicture(lesson(), file, pictureScale());
    if (!error.isEmpty())
        QMessageBox::warning(this, tr("Save picture"), Named(tr("The picture could not be saved as {file}: {error}."), {{"file", file}, {"error", error}}));
}

// The lesson building up, step by step, at the size a picture is saved at.
// Written on a thread of its own, so that the window goes on being drawn;
// past half a second a dialog shows how far it is, and can stop it.
void Form1::saveAnimation()
{
    const QString file = askSaveFile(tr("Save animation"), folderFor(QStandardPaths::PicturesLocation) + QStringLiteral("/morvane.gif"),
                                     {tr("Animated GIF (*.gif)")}, [](const QString &typed, int) {
                                         return PictureKindOf(typed) == QLatin1StringView("gif") ? typed : typed + QStringLiteral(".gif");
                                     });
    if (file.isEmpty())
        return;
    struct Writing {
        std::atomic<std::size_t> done{0};
        std::atomic<bool> stopped{false};
    } writing;
    const std::string keys = lesson().keys();
    const double scale = pictureScale();
    std::vector<uint8_t> gif;
    const std::unique_ptr<QThread> writer(QThread::create([&] {
        WriteAnimation(keys, scale, gif, [](void *context, std::size_t done, std::size_t) {
            auto &writing = *static_cast<Writing *>(context);
            writing.done = done;
            return !writing.stopped;
        }, &writing);
    }));
    QProgressDialog progress(tr("Writing the animation…"), tr("Cancel"), 0, int(keys.size()), this);
    progress.setWindowTitle(tr("Save animation"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    connect(&progress, &QProgressDialog::canceled, this, [&writing] { writing.stopped = true; });
    QTimer ticks;
    connect(&ticks, &QTimer::timeout, &progress, [&] { progress.setValue(int(writing.done)); });
    QEventLoop written;
    connect(writer.get(), &QThread::finished, &written, &QEventLoop::quit);
    ticks.start(50);
    writer->start();
    written.exec();
    writer->wait();
    if (writing.stopped || progress.wasCanceled())
        return;
    const QString error = WriteWholeFile(file, QByteArray(reinterpret_cast<const char *>(gif.data()), qsizetype(gif.size())));
    if (!error.isEmpty())
        QMessageBox::warning(this, tr("Save animation"), Named(tr("The animation could not be saved as {file}: {error}."), {{"file", file}, {"error", error}}));
}

void Form1::copyPicture() { QGuiApplication::clipboard()->setMimeData(PictureForClipboard(canvas(), pictureScale())); }

void Form1::showMenu(const QPoint &where)
{
    QMenu menu(this);
    for (QAction *action : std::as_const(menuEntries_)) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    // Each language named in itself, so that a learner finds their own
    // whatever the window's words are in now; kept for the next start.
    menu.addSeparator();
    QMenu *languages = menu.addMenu(tr("Language"));
    languages->setObjectName(QStringLiteral("languages"));
    for (std::size_t i = 0; i < LanguageCount(); ++i) {
        const Language language = Language(i);
        if (!LanguageListed(language))
            continue;
        QAction *choice = languages->addAction(QString::fromUtf8(LanguageName(language)));
        choice->setObjectName(QString::fromUtf8(LanguageTag(language)));
        choice->setCheckable(true);
        choice->setChecked(language == CurrentLanguage());
        connect(choice, &QAction::triggered, this, [language] {
            UseLanguage(language);
            RememberLanguage(language);
        });
    }
    menu.exec(picture1()->mapToGlobal(where));
}

void Form1::toggleSound()
{
    const bool on = !sound_->isOn();
    const bool done = sound_->setOn(on);
    for (QAction *action : std::as_const(menuEntries_))
        if (action && action->isCheckable())
            action->setChecked(sound_->isOn());
    const SoundState state = !done ? SoundState::Unavailable : on ? SoundState::On : SoundState::Off;
    status_->announce(QString::fromStdString(SoundStatement(status_->language(), state)));
}

void Form1::playTrail() { sound_->playTrail(); }

void Form1::describe() { status_->announce(status_->description()); }
