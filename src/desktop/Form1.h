#pragma once

#include "design/Design.h"
#include "LessonBoard.h"

#include <QWidget>

#include <functional>

class CanvasStatus;
class LessonSound;
class QAction;
class Picture1;
class StaticLabel;
class StaticPicture;
class TitleStrip;

// The program's one window: the title banner, the drawing canvas, the
// instruction and the credit strip. It owns the one lesson, through the
// board that tells the window's views what changed, and passes it every
// character typed while the window is active. For a class
// it zooms as a whole, fills the screen, and gives its picture out as a
// file or to the clipboard.
class Form1 : public QWidget {
    Q_OBJECT

public:
    // Whose title bar the window has: the desktop's, or its own strip
    // (where the desktop's would offer what the window cannot do).
    enum class TitleBar { Desktops, Own };

    explicit Form1(TitleBar titleBar = TitleBar::Desktops);

    const Lesson &lesson() const { return board_->lesson(); }
    const SweepState &state() const { return lesson().state(); }
    const RetainedImage &canvas() const { return lesson().canvas(); }
    Picture1 *picture1() const { return picture1_; }
    // What a screen reader is told of the canvas.
    const CanvasStatus *canvasStatus() const { return status_; }
    // The title banner, whose text is the window's own name.
    const QWidget *titlePicture() const;
    // The window's own title bar, if it has one.
    TitleStrip *titleStrip() const { return titleStrip_; }
    // The lesson as sound, off until turned on.
    LessonSound *sound() const { return sound_; }

    // The window's zoom in percent, from SmallestZoom to LargestZoom: the
    // client area is that share of its natural 417 x 298, and everything in
    // it is drawn for the device pixels that makes.
    int zoom() const { return zoom_; }
    void setZoom(int percent);

    // Plays a lesson from the start, as if its keys were typed, in place of
    // the one on the canvas.
    void playLesson(std::u16string_view keys);

    // What the keys and the canvas's menu offer.
    void undo();
    void redo();
    void zoomIn();
    void zoomOut();
    void resetZoom();
    // Fills the screen with the window's panel scaled to fit, or leaves it.
    void toggleFullScreen();
    // Draws the lesson again from the start, a step at a time at the pace,
    // for a class to watch; a digit, Escape, a click or the command again
    // stops it, leaving the lesson whole. Up and Down make it faster or
    // slower.
    void replay();
    bool replaying() const { return board_->replaying(); }
    // Steps a second: the design's, one of its paces, or the command line's.
    int replayPace() const { return board_->replayPace(); }
    void setReplayPace(int stepsPerSecond) { board_->setReplayPace(stepsPerSecond); }

    void openLesson();
    void saveLesson();
    void savePicture();
    void saveAnimation();
    void copyPicture();
    // Sound on or off, said; the trail played; everything the canvas
    // shows, said.
    void toggleSound();
    void playTrail();
    void describe();
    // The canvas's menu of these, at a point on the canvas.
    void showMenu(const QPoint &where);

signals:
    void zoomChanged(int percent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Built in its constructor: the commands (Form1Commands.cpp); the
    // instruction's face for a zoom (Form1Layout.cpp).
    void makeCommands();
    static QFont labelFont(double zoom);

    void Form_Load();
    void retranslate();
    // A replay began or ended: a click stops it, and so does Escape.
    void replayingChanged(bool on);
    void matchLabelColours();
    void layOut();
    void keepOnScreen();
    // The scale a picture is taken out at, for what this screen shows.
    double pictureScale() const;
    // A file to save to, asked with the save dialog (see Form1Commands.cpp);
    // empty when the learner cancels.
    QString askSaveFile(const QString &title, const QString &suggested, const QStringList &filters,
                        const std::function<QString(const QString &file, int filter)> &named);

    LessonBoard *board_ = nullptr;
    StaticPicture *image2_ = nullptr;
    Picture1 *picture1_ = nullptr;
    StaticLabel *label1_ = nullptr;
    StaticPicture *image1_ = nullptr;
    CanvasStatus *status_ = nullptr;
    LessonSound *sound_ = nullptr;
    TitleStrip *titleStrip_ = nullptr;
    // The canvas's menu: the commands' actions, null for a line between them.
    QList<QAction *> menuEntries_;
    QAction *leaveFullScreen_ = nullptr;
    int zoom_ = 100;
};
