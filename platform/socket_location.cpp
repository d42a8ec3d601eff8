#include "socket_location.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kPrivateFolderName[] = "quilla-mouse-runtime";

QString absoluteFromEnvironment(const char *variable)
{
    const QString value = qEnvironmentVariable(variable);
    if (value.isEmpty() || !QDir::isAbsolutePath(value))
        return QString();
    return QDir::cleanPath(value);
}

// The runtime folder counts when it belongs to this user and nobody else may
// create files in it.
bool isOwnRuntimeFolder(const QString &path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QString cacheHome()
{
    const QString cache = absoluteFromEnvironment("XDG_CACHE_HOME");
    if (!cache.isEmpty())
        return cache;
    QString home = absoluteFromEnvironment("HOME");
    if (home.isEmpty()) {
        if (const passwd *entry = ::getpwuid(::getuid()))
            home = QDir::cleanPath(QFile::decodeName(entry->pw_dir));
    }
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        return QString();
    return home + QStringLiteral("/.cache");
}

// mkdir -p; the folders it creates get `mode` (the cache folder's own rule
// is 0700 as well).
bool makeFolders(const QByteArray &path, mode_t mode)
{
    if (::mkdir(path.constData(), mode) == 0 || errno == EEXIST)
        return true;
    if (errno != ENOENT)
        return false;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0 || !makeFolders(path.left(slash), mode))
        return false;
    return ::mkdir(path.constData(), mode) == 0 || errno == EEXIST;
}

// The private folder below the cache folder, created when missing; empty
// when it cannot be had or is not safe to use.
QString privateFolder()
{
    const QString cache = cacheHome();
    if (cache.isEmpty()) {
        qDebug() << "socket folder: no runtime folder and no cache folder (HOME is not set)";
        return QString();
    }
    const QString folder = cache + QLatin1Char('/') + QLatin1String(kPrivateFolderName);
    const QByteArray path = QFile::encodeName(folder);
    if (!makeFolders(path, 0700)) {
        qDebug() << "socket folder" << folder << "cannot be created:" << qt_error_string(errno);
        return QString();
    }
    // Opened without following a link, then checked and fixed through the
    // open descriptor: nothing can be swapped in between.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            qDebug() << "socket folder" << folder << "is a link; not used";
        else if (error == ENOTDIR)
            qDebug() << "socket folder" << folder << "is not a folder; not used";
        else
            qDebug() << "socket folder" << folder << "cannot be opened:" << qt_error_string(error);
        return QString();
    }
    struct stat st {};
    bool usable = ::fstat(fd, &st) == 0;
    if (usable && st.st_uid != ::getuid()) {
        qDebug() << "socket folder" << folder << "belongs to user" << st.st_uid << "; not used";
        usable = false;
    } else if (usable && (st.st_mode & 077) != 0) {
        usable = ::fchmod(fd, 0700) == 0;
        qDebug("socket folder %s was open to others (mode %o); %s", qPrintable(folder),
               unsigned(st.st_mode & 0777), usable ? "made private (0700)" : "cannot be made private; not used");
    }
    ::close(fd);
    return usable ? folder : QString();
}

// `name` in `folder`, or the short name when the whole path is too long;
// empty when neither fits.
QString fittingPath(const QString &folder, const QString &name, const QString &shortName)
{
    for (const QString &candidate : {name, shortName}) {
        const QString path = folder + QLatin1Char('/') + candidate;
        if (QFile::encodeName(path).size() <= kMaxSocketPathBytes)
            return path;
    }
    return QString();
}

} // namespace

QString userSocketPath(const QString &name, const QString &shortName)
{
    const QString shorter = !shortName.isEmpty()
        ? shortName
        : QStringLiteral("qm-")
            + QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));

    const QString runtimeDir = absoluteFromEnvironment("XDG_RUNTIME_DIR");
    if (isOwnRuntimeFolder(runtimeDir)) {
        const QString path = fittingPath(runtimeDir, name, shorter);
        if (!path.isEmpty())
            return path;
    }
    const QString folder = privateFolder();
    if (folder.isEmpty())
        return QString();
    const QString path = fittingPath(folder, name, shorter);
    if (path.isEmpty())
        qDebug() << "socket folder" << folder << "is too long for a socket path";
    return path;
}
