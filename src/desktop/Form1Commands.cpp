// What the window offers a teacher beyond the digit keys: zoom, full screen,
// and the picture saved or copied. Each is a key and, most of them, an entry
// in the canvas's menu; the dialogs and the menu are made only when asked for.
#include "Form1.h"

#include "PictureFile.h"
#include "Picture1.h"
#include "Zoom.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

struct Command {
    const char *name; // its entry in the canvas's menu
    QKeyCombination keys[2];
    void (Form1::*run)();
    bool startsGroup = false; // a line above it in the menu
};

const Command Commands[] = {
    {QT_TRANSLATE_NOOP("Form1", "Save picture…"), {Qt::CTRL | Qt::Key_S}, &Form1::savePicture},
    {QT_TRANSLATE_NOOP("Form1", "Copy picture"), {Qt::CTRL | Qt::Key_C}, &Form1::copyPicture},
    {QT_TRANSLATE_NOOP("Form1", "Zoom in"), {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}, &Form1::zoomIn, true},
    {QT_TRANSLATE_NOOP("Form1", "Zoom out"), {Qt::CTRL | Qt::Key_Minus}, &Form1::zoomOut},
    {QT_TRANSLATE_NOOP("Form1", "Actual size"), {Qt::CTRL | Qt::Key_0}, &Form1::resetZoom},
    {QT_TRANSLATE_NOOP("Form1", "Full screen"), {QKeyCombination(Qt::Key_F11)}, &Form1::toggleFullScreen, true},
};

} // namespace

// A command's key, with Shift held or not: Ctrl and plus is typed with Shift
// on many keyboards. Returns whether the key was a command.
bool Form1::command(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers held = event->modifiers()
        & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier);
    auto is = [&](QKeyCombination keys) {
        return keys.key() == event->key()
            && (keys.keyboardModifiers() == held || keys.keyboardModifiers() == (held & ~Qt::ShiftModifier));
    };
    for (const Command &command : Commands)
        for (const QKeyCombination keys : command.keys)
            if (keys.key() != Qt::Key_unknown && is(keys)) {
                (this->*command.run)();
                return true;
            }
    if (is(QKeyCombination(Qt::Key_Escape)) && isFullScreen()) {
        toggleFullScreen();
        return true;
    }
    // The menu key of keyboards without a menu key.
    if (is(Qt::SHIFT | Qt::Key_F10)) {
        showMenu(picture1()->rect().center());
        return true;
    }
    return false;
}

void Form1::zoomIn() { setZoom(ZoomStepAbove(zoom_)); }
void Form1::zoomOut() { setZoom(ZoomStepBelow(zoom_)); }
void Form1::resetZoom() { setZoom(SmallestZoom); }

void Form1::toggleFullScreen()
{
    if (isFullScreen()) {
        showNormal();
        return;
    }
    // A fixed size would keep the window from growing; leaving full screen
    // fixes it again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showFullScreen();
}

void Form1::savePicture()
{
    const QString png = tr("PNG picture (*.png)"), svg = tr("SVG drawing (*.svg)");
    QString filter = png;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QString file = QFileDialog::getSaveFileName(this, tr("Save picture"), folder + QStringLiteral("/morvane.png"),
                                                png + QStringLiteral(";;") + svg, &filter);
    if (file.isEmpty())
        return;
    if (PictureKindOf(file).isEmpty())
        file += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    const QString error = WritePicture(canvas(), file, pictureScale());
    if (!error.isEmpty())
        QMessageBox::warning(this, tr("Save picture"), tr("The picture could not be saved as %1: %2.").arg(file, error));
}

void Form1::copyPicture() { QGuiApplication::clipboard()->setMimeData(PictureForClipboard(canvas(), pictureScale())); }

void Form1::showMenu(const QPoint &where)
{
    QMenu menu(this);
    for (const Command &command : Commands) {
        if (command.startsGroup)
            menu.addSeparator();
        QAction *action = menu.addAction(tr(command.name), this, command.run);
        action->setShortcut(command.keys[0]);
        action->setObjectName(QString::fromUtf8(command.name));
    }
    menu.exec(picture1()->mapToGlobal(where));
}
