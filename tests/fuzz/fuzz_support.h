#pragma once

// Shared set-up of the fuzz targets: one quiet application object and a
// private working folder (the stores address their files relative to it).

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {

inline void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

// The application object, created on first use; debug lines are dropped
// (damaged input is expected to produce many of them).
inline QCoreApplication &app()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *instance = [] {
        qInstallMessageHandler(dropMessage);
        return new QCoreApplication(argc, argv);
    }();
    return *instance;
}

// A private folder made the working directory, holding modules/<sub> for each
// given subfolder. Lives until the process ends.
inline QString workFolder(std::initializer_list<const char *> subfolders)
{
    // In memory where the system offers it: the targets write a file per input.
    static QTemporaryDir *folder = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
        ? new QTemporaryDir(QStringLiteral("/dev/shm/qm-fuzz-XXXXXX"))
        : new QTemporaryDir;
    for (const char *sub : subfolders)
        QDir(folder->path()).mkpath(QStringLiteral("modules/") + QLatin1String(sub));
    QDir::setCurrent(folder->path());
    return folder->path();
}

inline bool writeBytes(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace FuzzSupport
