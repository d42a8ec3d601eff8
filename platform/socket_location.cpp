#include "socket_location.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace {

bool isOwnFolder(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QFileInfo info(path);
    return info.isDir() && info.ownerId() == ::getuid();
}

} // namespace

QString userSocketPath(const QString &name)
{
    const QString runtimeDir = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (isOwnFolder(runtimeDir)) {
        const QString path = runtimeDir + QLatin1Char('/') + name;
        if (QFile::encodeName(path).size() <= kMaxSocketPathBytes)
            return path;
    }
    return QDir::tempPath() + QLatin1Char('/') + name;
}
