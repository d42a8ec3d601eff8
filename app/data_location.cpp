#include "data_location.h"

#include "store/checked_read.h"
#include "store/safe_file.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// The seeding record: its first line, then one path a line (relative to
// modules/, '/' between folders) of every file ever seeded.
const char kRecordHeader[] = "# quilla-mouse seeding record 1";
constexpr qint64 kMaxRecordSize = 4 * 1024 * 1024;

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

// Read through the checked read: a pipe at the user's copy must not hang
// the start.
bool differs(const QString &a, const QString &b)
{
    const CheckedRead ra = readCheckedFile(a);
    const CheckedRead rb = readCheckedFile(b);
    return !ra.ok() || !rb.ok() || ra.bytes != rb.bytes;
}

// A path the record can hold and that stays inside modules/.
bool isRecordablePath(const QString &relative)
{
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) || relative.contains(QLatin1Char('\n'))
        || relative.contains(QLatin1Char('\r')) || relative.contains(QChar(0)))
        return false;
    const QStringList parts = relative.split(QLatin1Char('/'));
    return std::none_of(parts.begin(), parts.end(), [](const QString &part) {
        return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
    });
}

// Copies each file of `from` into `to` unless it was seeded before (listed in
// `seededBefore`) or `to` has a file of that name; language files are copied
// whenever they differ. Every file that `to` now holds from `from`, or held
// already under that name, is added to `seeded`.
bool copyMissing(const QString &from, const QString &to, const QSet<QString> &seededBefore, QSet<QString> *seeded)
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
        if (!isRecordablePath(relative)) {
            qWarning() << "Not seeding" << source << ": its name cannot be recorded";
            continue;
        }
        const bool refreshes = refreshesFromInstall(relative);
        if (!refreshes && seededBefore.contains(relative))
            continue; // seeded once; if it is gone, the user deleted it
        if (QFileInfo::exists(dest) && !(refreshes && differs(source, dest))) {
            seeded->insert(relative);
            continue;
        }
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
        seeded->insert(relative);
    }
    return ok;
}

// Every file of the installed tree, as the record names it.
QSet<QString> installedFiles(const QString &installed)
{
    QSet<QString> files;
    QDirIterator it(installed, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(installed).relativeFilePath(it.next());
        if (isRecordablePath(relative))
            files.insert(relative);
    }
    return files;
}

enum class RecordState { Missing, Sound, Damaged };

// Reads the record into `entries`; why, when it is damaged.
RecordState readRecord(const QString &path, QSet<QString> *entries, QString *why)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return RecordState::Missing;
    const CheckedRead read = readCheckedFile(path, kMaxRecordSize);
    if (read.status == CheckedRead::Status::TooLarge) {
        *why = QStringLiteral("is damaged (larger than %1 bytes)").arg(kMaxRecordSize);
        return RecordState::Damaged;
    }
    if (!read.ok()) {
        *why = QStringLiteral("cannot be read (%1)").arg(read.problem);
        return RecordState::Damaged;
    }
    const QByteArray &bytes = read.bytes;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || !bytes.endsWith('\n')) {
        *why = QStringLiteral("is damaged (not whole UTF-8 text)");
        return RecordState::Damaged;
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeLast(); // after the final line break
    if (lines.isEmpty() || lines.takeFirst() != QLatin1String(kRecordHeader)) {
        *why = QStringLiteral("is damaged (no record header)");
        return RecordState::Damaged;
    }
    for (const QString &line : std::as_const(lines)) {
        if (!isRecordablePath(line)) {
            *why = QStringLiteral("is damaged (a line that names no file of the tree)");
            return RecordState::Damaged;
        }
        entries->insert(line);
    }
    return RecordState::Sound;
}

// Written whole beside the old record and renamed over it.
bool writeRecord(const QString &path, const QSet<QString> &entries)
{
    QStringList sorted(entries.begin(), entries.end());
    sorted.sort();
    QByteArray bytes = QByteArray(kRecordHeader) + '\n';
    for (const QString &entry : std::as_const(sorted))
        bytes += entry.toUtf8() + '\n';
    QString problem;
    if (writeFileReplacing(path, bytes, &problem))
        return true;
    qWarning().noquote() << "Could not write the seeding record" << path << ":" << problem;
    return false;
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

QString seedingRecordFile(const QString &userModules)
{
    return QFileInfo(userModules).absolutePath() + QStringLiteral("/seeded.list");
}

bool seedUserTree(const QString &installedModules, const QString &userModules)
{
    const QString record = seedingRecordFile(userModules);
    if (!QFileInfo(userModules).isDir()) {
        // First start: the whole tree appears at once or not at all; the
        // record follows (without it, the next start records the installed
        // tree and copies nothing, which is right for a whole tree too).
        const QString parent = QFileInfo(userModules).absolutePath();
        if (!QDir().mkpath(parent))
            return false;
        QTemporaryDir temp(parent + QStringLiteral("/.modules-XXXXXX"));
        if (!temp.isValid())
            return false;
        QSet<QString> seeded;
        if (!copyMissing(installedModules, temp.path(), {}, &seeded))
            return false;
        if (!QDir().rename(temp.path(), userModules)) {
            if (!QFileInfo(userModules).isDir())
                return false;
            // Another start made it in the meantime: fill in what is missing.
        } else {
            temp.setAutoRemove(false);
            QFile(userModules).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return writeRecord(record, seeded);
        }
    }

    QSet<QString> seededBefore;
    QString why;
    const RecordState state = readRecord(record, &seededBefore, &why);
    switch (state) {
    case RecordState::Sound:
        break;
    case RecordState::Missing:
        // Seeded by a version without the record: what the tree lacks now,
        // the user deleted.
        qDebug().noquote() << "No seeding record" << record << ": recording the installed tree, copying nothing";
        seededBefore = installedFiles(installedModules);
        break;
    case RecordState::Damaged:
        // Copying everything again would bring back what the user deleted;
        // taking every installed file as seeded at worst misses a file an
        // upgrade brought while the record was damaged.
        qWarning().noquote() << "The seeding record" << record << why
                             << ": taking every installed file as seeded, nothing is copied back";
        seededBefore = installedFiles(installedModules);
        break;
    }
    QSet<QString> seeded;
    const bool copied = copyMissing(installedModules, userModules, seededBefore, &seeded);
    QSet<QString> entries = seededBefore;
    entries.unite(seeded);
    if (state == RecordState::Sound && entries == seededBefore)
        return copied;
    return writeRecord(record, entries) && copied;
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
