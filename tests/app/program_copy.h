#pragma once

// A copy of the built program beside a copy of its data tree, in a folder of
// the test's own: the program then works there as a portable copy and never
// touches the build tree's settings.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

namespace ProgramCopy {

inline bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString dest = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir())
            QDir().mkpath(dest);
        else if (!QFile::copy(source, dest))
            return false;
    }
    return true;
}

// The built data tree as `dir`/modules.
inline bool copyDataTree(const QString &dir)
{
    return copyTree(QStringLiteral(QM_BINARY_DIR "/modules"), dir + QStringLiteral("/modules"));
}

// The program and its data tree in `dir`; returns the executable, or an
// empty text when a copy failed. Everyone may run it (tests run it as
// another user too).
inline QString install(const QString &dir)
{
    const QString exe = dir + QStringLiteral("/quilla-mouse");
    if (!QFile::copy(QStringLiteral(QM_BINARY_DIR "/quilla-mouse"), exe))
        return {};
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    return copyDataTree(dir) ? exe : QString();
}

} // namespace ProgramCopy
