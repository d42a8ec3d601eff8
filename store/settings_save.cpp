#include "settings_save.h"

#include "checked_read.h"
#include "safe_file.h"
#include "write_failure.h"

#include <QFile>
#include <QDebug>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <optional>

namespace {

std::optional<QByteArray> contentOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Every key of a file the settings library wrote is one "key=value" line.
qsizetype keyLines(const QByteArray &bytes)
{
    qsizetype count = 0;
    for (const QByteArray &line : bytes.split('\n')) {
        if (!line.startsWith('[') && line.contains('='))
            ++count;
    }
    return count;
}

bool holdsEveryKey(const std::optional<QByteArray> &written, const QSettings &settings)
{
    // Inside a group only that group's keys are listed: nothing to compare.
    if (!settings.group().isEmpty())
        return true;
    const qsizetype keys = settings.allKeys().size();
    if (!written)
        return keys == 0;
    if (written->isEmpty())
        return keys == 0;
    return written->endsWith('\n') && keyLines(*written) == keys;
}

} // namespace

SettingsSave saveSettings(QSettings &settings)
{
    const QString path = settings.fileName();
    if (isSymbolicLink(path))
        return {false, linkRefusedProblem(), false};
    const QString folder = QFileInfo(path).absolutePath();
    const std::optional<QByteArray> before = contentOf(path);

    errno = 0;
    settings.sync();
    const int error = errno;
    if (settings.status() == QSettings::AccessError) {
        QString problem = error != 0 ? describeWriteError(error) : probeWriteProblem(folder, 1);
        return {false, problem.isEmpty() ? describeWriteError(0) : problem, false};
    }

    const std::optional<QByteArray> after = contentOf(path);
    if (after == before || holdsEveryKey(after, settings))
        return {};

    // The error of the failed write is not known here. A write into the
    // folder finds it: as large as the file plus 64 KiB, since the old file
    // and the lock file of the library have just given their space back.
    const qint64 size = std::max(before ? before->size() : 0, after ? after->size() : 0);
    QString problem = probeWriteProblem(folder, size + 64 * 1024);
    if (problem.isEmpty())
        problem = QStringLiteral("the file could not be written whole");
    if (before)
        writeFileReplacing(path, *before);
    else
        QFile::remove(path);
    settings.sync(); // nothing is pending: reads the file as it is now
    return {false, problem, true};
}

bool editSettingsFile(const QString &path, const QString &what, const WriteFailureReport *report,
                      const std::function<void(QSettings &)> &change)
{
    const auto fail = [&](const QString &problem) {
        qWarning().noquote() << "Cannot write" << what << path << "(" + problem + ")";
        if (report)
            (*report)(path, problem);
        return false;
    };
    if (isSymbolicLink(path))
        return fail(linkRefusedProblem());
    if (QString refusal; !mayOpenAsSettings(path, &refusal))
        return fail(refusal);
    QSettings settings(path, QSettings::IniFormat);
    settings.setAtomicSyncRequired(true);
    change(settings);
    const SettingsSave save = saveSettings(settings);
    if (!save.saved)
        return fail(save.problem);
    if (settings.status() != QSettings::NoError) {
        qWarning().noquote() << "Cannot write" << what << path << "(the old file could not be read)";
        return false;
    }
    return true;
}
