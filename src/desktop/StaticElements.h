#pragma once

#include <QGlyphRun>
#include <QPixmap>
#include <QWidget>

// The window's elements that only show something: the two pictures and the
// instruction. They never change once shown, and drawing them without
// QLabel, and the instruction without Qt's general text layout, keeps the
// program's start-up light.

// A picture shown at its natural size or zoomed, never stretched.
class StaticPicture : public QWidget {
    Q_OBJECT

public:
    // The picture in file, or its version drawn at 2 x or 3 x (named
    // file@2x.gif, file@3x.gif) where the screen has the device pixels for
    // it; chosen again when the window moves to another screen.
    StaticPicture(const QString &file, QWidget *parent);

    // Shows the picture this many times its natural size, from the version
    // drawn for the device pixels that makes.
    void setZoom(double zoom);

    const QPixmap &pixmap() const { return pixmap_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void pick();

    QString file_;
    QPixmap pixmap_;
    double zoom_ = 1;
};

// One line of text, centred in the element as QLabel centres it, in the
// element's font and its palette's text colour. The line is laid out once,
// as a run of the face's own glyphs: kana and ideographs need no shaping and
// the line never wraps. Should the face lack a character, the line is drawn
// through Qt's text layout instead, which borrows it from another face.
class StaticLabel : public QWidget {
    Q_OBJECT

public:
    StaticLabel(const QString &text, const QFont &font, QWidget *parent);

    const QString &text() const { return text_; }
    void setText(const QString &text);
    // The face it is drawn in: its font, made smaller where the text would
    // not fit the element's width otherwise (a language's words longer than
    // the design's).
    QFont fittedFont() const;
    // False when the face lacks a character and Qt's text layout draws the line.
    bool drawsOwnGlyphs() const { return !run().isEmpty(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Laid out when first drawn, as QLabel does: loading the face is the
    // slowest part of start-up and need not keep the window from appearing.
    const QGlyphRun &run() const;

    QString text_;
    mutable QGlyphRun run_;
    mutable bool laidOut_ = false;
};
