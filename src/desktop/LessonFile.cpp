/*
 * Reads and writes lesson files in the core's text format. Reading rejects a folder, opens the
 * file, reads at most one byte past LargestLessonFile and parses that; each failure returns one
 * translated sentence and leaves keys untouched. Writing turns the keys into the file's text and
 * hands it to WriteWholeFile.
 */
#include "LessonFile.h"

#include "Named.h"
#include "PictureFile.h"
#include "sweep/LessonText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

QString ReadLessonFrom(const QString &file, Language language, std::string &keys)
{
    if (QFileInfo(file).isDir())
        return QCoreApplication::translate("LessonFile", "It is a folder, not a lesson file.");
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return Named(QCoreApplication::translate("LessonFile", "It cannot be read: {error}."), {{"error", in.errorString()}});
    // One byte past the limit is enough to know a file is too large, however
    // large it is.
    const QByteArray bytes = in.read(qint64(LargestLessonFile) + 1);
    // A read can fail after a good open; the error is checked here so that partial bytes are not
    // parsed.
    if (in.error() != QFileDevice::NoError)
        return Named(QCoreApplication::translate("LessonFile", "It cannot be read: {error}."), {{"error", in.errorString()}});
    ReadLesson read = ReadLessonFile(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (read.problem != LessonProblem::None)
        return QString::fromStdString(LessonProblemStatement(language, read.problem));
    // Keys are moved out only once parsing has found no problem.
    keys = std::move(read.keys);
    return {};
}

QString WriteLessonTo(const QString &file, const std::string &keys)
{
    const std::string text = LessonFileText(keys);
    return WriteWholeFile(file, QByteArray(text.data(), qsizetype(text.size())));
}

bool IsLessonFileName(const QString &file)
{
    // Case is ignored, so an upper-case extension counts as a lesson's too.
    return file.endsWith(QLatin1StringView(LessonExtension.data(), qsizetype(LessonExtension.size())),
                         Qt::CaseInsensitive);
}
