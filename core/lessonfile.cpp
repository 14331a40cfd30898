#include "lessonfile.h"

#include "cmxexception.h"
#include "cmxkategorie.h"
#include "cmxlection.h"
#include "errorlog.h"
#include "exceptiontext.h"
#include "savefile.h"
#include "serialization.h"

#include <QFile>
#include <QtEndian>

namespace LessonFile {

ReadResult decode(const QByteArray &bytes)
{
    ReadResult result;
    if (bytes.size() < 4) {
        result.status = Status::NotALesson;
        result.reason = QStringLiteral("the file is shorter than a record version");
        return result;
    }
    const uint32_t version = qFromLittleEndian<uint32_t>(bytes.constData());
    if (version < 1 || version > kMaxRecordVersion) {
        result.status = Status::NotALesson;
        result.reason = QStringLiteral("record version %1 is not a lesson's").arg(version);
        return result;
    }

    const ByteVector in(bytes.cbegin(), bytes.cend());
    auto *lesson = new CMXLection;
    try {
        if (const std::size_t consumed = lesson->deserialize(in, 0); consumed < in.size())
            writeErrorLog(QStringLiteral("%1 bytes after the record ignored").arg(in.size() - consumed));
    } catch (const CMXException &e) {
        releaseLessonTrees({lesson});
        result.status = Status::Malformed;
        result.reason = exceptionText(e);
        return result;
    }
    result.status = Status::Ok;
    result.lesson = lesson;
    return result;
}

ReadResult read(const QString &path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.reason = file.errorString();
        return result;
    }
    if (file.size() >= kMaxFileSize) {
        result.status = Status::NotALesson;
        result.reason = QStringLiteral("the file is too large for a lesson");
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.reason = file.errorString();
        return result;
    }
    return decode(bytes);
}

void adoptLoadedLesson(CMXLection &lesson, const QString &path, const QString &categoryName)
{
    if (lesson.name == QLatin1String("Imported"))
        lesson.setName(path);
    lesson.setKategorieRecursive(CMXKategorie::forName(categoryName.toLatin1().toStdString()));
}

bool write(CMXLection &lesson, const QString &path, QString *reason)
{
    ByteVector bytes;
    lesson.serialize(bytes);
    return writeFileSafely(path, bytes.data(), bytes.size(), reason);
}

} // namespace LessonFile
