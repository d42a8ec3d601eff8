#include "data_location.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

bool writableFolder(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

// Language files are part of the program, never written by it: an upgrade's
// texts replace the copy's, so new pages are not left without their words.
bool refreshesFromInstall(const QString &relative)
{
    return relative.startsWith(QLatin1String("i18n/"));
}

bool differs(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return true;
    return fa.size() != fb.size() || fa.readAll() != fb.readAll();
}

bool copyMissing(const QString &from, const QString &to)
{
    bool ok = true;
    QDir target(to);
    if (!target.exists() && !QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        const QString dest = target.filePath(relative);
        if (it.fileInfo().isDir()) {
            ok = QDir().mkpath(dest) && ok;
            continue;
        }
        if (QFileInfo::exists(dest) && !(refreshesFromInstall(relative) && differs(source, dest)))
            continue;
        QDir().mkpath(QFileInfo(dest).path());
        // Copy beside the target and rename, so a crash never leaves a
        // half-written file that would then count as "the user's".
        const QString temp = dest + QStringLiteral(".seed-tmp");
        QFile::remove(temp);
        // rename(2) replaces an existing language file in one step.
        if (!QFile::copy(source, temp)
            || ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(dest).constData()) != 0) {
            QFile::remove(temp);
            qWarning() << "Could not copy" << source << "to" << dest;
            ok = false;
            continue;
        }
        QFile(dest).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return ok;
}

} // namespace

namespace DataLocation {

QString defaultUserDataDir()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/quilla-mouse");
}

bool seedUserTree(const QString &installedModules, const QString &userModules)
{
    if (!QFileInfo(userModules).isDir()) {
        // First start: the whole tree appears at once or not at all.
        const QString parent = QFileInfo(userModules).absolutePath();
        if (!QDir().mkpath(parent))
            return false;
        QTemporaryDir temp(parent + QStringLiteral("/.modules-XXXXXX"));
        if (!temp.isValid())
            return false;
        if (!copyMissing(installedModules, temp.path()))
            return false;
        if (!QDir().rename(temp.path(), userModules)) {
            if (!QFileInfo(userModules).isDir())
                return false;
            // Another start made it in the meantime: fill in what is missing.
        } else {
            temp.setAutoRemove(false);
            QFile(userModules).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return true;
        }
    }
    return copyMissing(installedModules, userModules);
}

QString chooseWorkingDirectory(const QString &executableDir, const QString &userDataDir)
{
    if (writableFolder(executableDir))
        return executableDir;
    const QString userDir = userDataDir.isEmpty() ? defaultUserDataDir() : userDataDir;
    const QString installed = executableDir + QStringLiteral("/modules");
    if (!seedUserTree(installed, userDir + QStringLiteral("/modules"))) {
        qWarning() << "Could not prepare the per-user data folder" << userDir
                   << "; settings are read from" << executableDir;
        if (!QFileInfo(userDir + QStringLiteral("/modules")).isDir())
            return executableDir;
    }
    return userDir;
}

} // namespace DataLocation
