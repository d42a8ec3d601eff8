#include "safe_file.h"

#include "checked_read.h"

#include "write_failure.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

// The canonical form of a path; for a name that does not exist yet, the
// canonical folder plus the file name.
QString canonicalName(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return folder + QLatin1Char('/') + info.fileName();
}

// Where a write to path lands: QSaveFile follows links, also links whose
// target does not exist yet, so this follows them the same way.
QString landingName(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return canonicalName(info.filePath());
}

} // namespace

bool landsInsideFolder(const QString &path, const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || path.isEmpty())
        return false;
    const QString full = landingName(path);
    return full == root || full.startsWith(root + QLatin1Char('/'));
}

bool isRefusedExportTarget(const QString &target, const QString &dataTree, const char *operation)
{
    if (!landsInsideFolder(target, dataTree))
        return false;
    qDebug().noquote() << QString::fromLatin1(operation) + QLatin1Char(':') << "refusing to export into the data folder:"
                       << target;
    return true;
}

bool isSameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return canonicalName(a) == canonicalName(b);
}

std::optional<QByteArray> readWholeFile(const QString &path, qint64 maxSize, QString *problem)
{
    CheckedRead read = readCheckedFile(path, maxSize);
    if (!read.ok()) {
        qWarning().noquote() << "Cannot read" << path << ":" << read.problem;
        if (problem)
            *problem = read.problem;
        return std::nullopt;
    }
    return std::move(read.bytes);
}

bool isSymbolicLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

bool writeFileReplacing(const QString &target, const QByteArray &bytes, QString *problem, ThroughLinks links)
{
    const auto fail = [&](const QString &why) {
        qWarning().noquote() << "Cannot replace" << target << ":" << why;
        if (problem)
            *problem = why;
        return false;
    };
    if (links == ThroughLinks::Refused && isSymbolicLink(target))
        return fail(linkRefusedProblem());
    // QSaveFile writes a temporary file in the target's folder and renames it
    // over the target on commit; without direct-write fallback it never
    // touches the target when the folder is not writable.
    QSaveFile file(target);
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail(describeWriteError(errno));
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int error = errno;
        file.cancelWriting();
        return fail(describeWriteError(error));
    }
    // The last bytes reach the disk when the buffer is flushed; commit()
    // does not check that flush (a full disk would leave a cut-off file in
    // the target's place), so it is done and checked here.
    errno = 0;
    if (!file.flush()) {
        const int error = errno;
        file.cancelWriting(); // the temporary file goes with the object
        return fail(describeWriteError(error));
    }
    errno = 0;
    if (!file.commit())
        return fail(describeWriteError(errno));
    return true;
}

bool replaceFileWithCopy(const QString &source, const QString &target, QString *problem)
{
    if (isSameFile(source, target)) {
        qDebug().noquote() << "Not copying" << source << "onto itself";
        return false;
    }
    const std::optional<QByteArray> bytes = readWholeFile(source);
    if (!bytes)
        return false;
    return writeFileReplacing(target, *bytes, problem, ThroughLinks::Followed);
}
