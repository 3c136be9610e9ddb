#include "PictureFile.h"

#include "canvas/Export.h"
#include "sweep/Animation.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMimeData>
#include <QSaveFile>

namespace {

// Literals, not QString objects: a global QString is built at start-up,
// which a program that may never save should not pay for.
constexpr QLatin1StringView Png("png");
constexpr QLatin1StringView Svg("svg");
constexpr QLatin1StringView Gif("gif");

QByteArray svgOf(const RetainedImage &canvas)
{
    const std::string svg = SvgOf(canvas);
    return QByteArray(svg.data(), qsizetype(svg.size()));
}

} // namespace

QString PictureKindOf(const QString &file)
{
    const QString extension = QFileInfo(file).suffix().toLower();
    return extension == Png || extension == Svg || extension == Gif ? extension : QString();
}

QImage ImageOf(const RetainedImage &canvas)
{
    return QImage(reinterpret_cast<const uchar *>(canvas.pixels()), canvas.pixelWidth(), canvas.pixelHeight(),
                  qsizetype(canvas.stride()) * 4, QImage::Format_RGB32)
        .copy();
}

QString WritePicture(const Lesson &lesson, const QString &file, double scale)
{
    const QString kind = PictureKindOf(file);
    if (kind.isEmpty())
        return QStringLiteral("the name must end in .png, .svg or .gif");
    const RetainedImage &canvas = lesson.canvas();
    QByteArray bytes;
    if (kind == Svg) {
        bytes = svgOf(canvas);
    } else if (kind == Gif) {
        std::vector<uint8_t> gif;
        WriteAnimation(lesson.keys(), scale, gif);
        bytes = QByteArray(reinterpret_cast<const char *>(gif.data()), qsizetype(gif.size()));
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!ImageOf(PictureAtScale(canvas, scale)).save(&buffer, "PNG"))
            return QStringLiteral("the picture could not be encoded");
    }
    return WriteWholeFile(file, bytes);
}

QString WriteWholeFile(const QString &file, const QByteArray &bytes)
{
    // Unbuffered, so that a write cut short (a full disk) is seen here: Qt's
    // buffered file takes a short write at flush for success and would put a
    // cut-off picture in the old one's place.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return out.errorString();
    const qint64 written = out.write(bytes);
    if (written != bytes.size()) {
        out.cancelWriting();
        return QStringLiteral("only %1 of %2 bytes could be written; the disk may be full")
            .arg(qMax(written, qint64(0)))
            .arg(bytes.size());
    }
    if (!out.commit())
        return out.errorString();
    return {};
}

QMimeData *PictureForClipboard(const RetainedImage &canvas, double scale)
{
    auto *data = new QMimeData;
    data->setImageData(ImageOf(PictureAtScale(canvas, scale)));
    data->setData(QStringLiteral("image/svg+xml"), svgOf(canvas));
    return data;
}
