/*
 * Puts write failures into words from an error number, or finds those words by writing zero bytes
 * into a temporary file in the folder in question.
 */
#include "write_failure.h"

#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

QString describeWriteError(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("no space left on the device");
    case EACCES:
    case EPERM:
        return QStringLiteral("no permission");
    case EROFS:
        return QStringLiteral("read-only file system");
    case 0:
        return QStringLiteral("unknown error");
    default:
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

QString probeWriteProblem(const QString &folder, qint64 bytes)
{
    QTemporaryFile probe(folder + QStringLiteral("/.write-probe-XXXXXX"));
    // errno is cleared before each call, so a value left by an earlier call is never described; a
    // failing call that sets none reads "unknown error".
    errno = 0;
    if (!probe.open())
        return describeWriteError(errno);
    const QByteArray block(4096, '\0');
    // The bytes go out in blocks of 4096: for 5000 bytes, a block of 4096 and then one of 904.
    for (qint64 left = bytes; left > 0; left -= block.size()) {
        const qint64 chunk = std::min<qint64>(left, block.size());
        errno = 0;
        if (probe.write(block.constData(), chunk) != chunk)
            return describeWriteError(errno);
    }
    errno = 0;
    // The flush pushes buffered bytes to the file, so a full disk shows here even when each write
    // only filled the buffer.
    if (!probe.flush())
        return describeWriteError(errno);
    return {};
}

QString linkRefusedProblem()
{
    return QStringLiteral("the file is a symbolic link, not written through it");
}

QString exportIntoDataTreeProblem()
{
    return QStringLiteral("an export never goes into the program's data folder");
}
