#pragma once

#include "canvas/RetainedImage.h"
#include "sweep/Lesson.h"

#include <QImage>
#include <QString>

class QMimeData;

// The canvas's picture taken out of the program: as a PNG in the canvas's
// own pixels at a scale, or as an SVG drawing, to a file or the clipboard.

// The file's kind by its name's extension: "png", "svg", "gif" (the lesson
// as an animation), or empty for a name that is none of these.
QString PictureKindOf(const QString &file);

// A copy of the canvas's pixels as a Qt image; the canvas uses Qt's RGB32 layout.
QImage ImageOf(const RetainedImage &canvas);

// Writes the picture at this scale (a PNG), as a drawing (an SVG), or the
// lesson as an animation at this scale (a GIF), by the name's extension. It goes to a temporary file that takes the name only
// once it is whole, so a failure leaves nothing behind. Returns what went
// wrong, or an empty string.
QString WritePicture(const Lesson &lesson, const QString &file, double scale);

// Writes bytes to a temporary file that takes the name only once it is
// whole, so a failure (a full disk) leaves the old file as it was and nothing
// beside it. Returns what went wrong, or an empty string.
QString WriteWholeFile(const QString &file, const QByteArray &bytes);

// The picture for the clipboard: the PNG at this scale, with the SVG beside
// it for programs that take drawings.
QMimeData *PictureForClipboard(const RetainedImage &canvas, double scale);
