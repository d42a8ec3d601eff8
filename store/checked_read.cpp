/*
 * Reads a file through one non-blocking descriptor that is checked before any byte is taken.
 * openChecked opens the path, retrying on EINTR, and uses fstat to classify it as Missing,
 * Unreadable, NotRegular, TooLarge or Read, with a problem text. readCheckedFile,
 * mayOpenAsSettings and SettingsSnapshot all start there. readCheckedFile then reads in 16 KiB
 * chunks against the cap, mayOpenAsSettings refuses only NotRegular and TooLarge, and
 * SettingsSnapshot copies the checked bytes into a temporary INI file that QSettings parses. The
 * Descriptor wrapper closes the descriptor on every return path.
 */
#include "checked_read.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString tooLargeProblem(qint64 maxSize)
{
    return QStringLiteral("larger than %1 bytes").arg(maxSize);
}

// Owns one descriptor and closes it at scope exit; a negative value, as left by a failed open, is
// skipped, and copying is deleted so the close happens once.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Opens and checks; on success fills size and leaves the descriptor open.
CheckedRead::Status openChecked(const QString &path, qint64 maxSize, int *fd, qint64 *size, QString *problem)
{
    const QByteArray name = QFile::encodeName(path);
    do {
        *fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (*fd < 0 && errno == EINTR);
    if (*fd < 0) {
        const int error = errno;
        *problem = systemText(error);
        // Only ENOENT counts as Missing; a permission error and every other open failure are
        // Unreadable.
        return error == ENOENT ? CheckedRead::Status::Missing : CheckedRead::Status::Unreadable;
    }
    struct stat info {};
    if (::fstat(*fd, &info) != 0) {
        *problem = systemText(errno);
        return CheckedRead::Status::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        *problem = S_ISFIFO(info.st_mode) ? QStringLiteral("not a regular file (a pipe)")
                 : S_ISDIR(info.st_mode)  ? QStringLiteral("not a regular file (a folder)")
                 : (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) ? QStringLiteral("not a regular file (a device)")
                                                                    : QStringLiteral("not a regular file");
        return CheckedRead::Status::NotRegular;
    }
    if (info.st_size > maxSize) {
        *problem = tooLargeProblem(maxSize);
        return CheckedRead::Status::TooLarge;
    }
    *size = info.st_size;
    return CheckedRead::Status::Read;
}

} // namespace

CheckedRead readCheckedFile(const QString &path, qint64 maxSize)
{
    CheckedRead result;
    int fd = -1;
    qint64 size = 0;
    result.status = openChecked(path, maxSize, &fd, &size, &result.problem);
    const Descriptor owner(fd);
    if (result.status != CheckedRead::Status::Read)
        return result;

    // The file may grow while it is read: never read past the cap.
    QByteArray bytes;
    bytes.reserve(size);
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.status = CheckedRead::Status::Unreadable;
            result.problem = systemText(errno);
            return result;
        }
        if (got == 0)
            break;
        // With the 1 MiB cap, 1,048,570 bytes held plus a read of 16 gives 1,048,586, over the
        // cap, so the result is TooLarge and its bytes stay empty.
        if (bytes.size() + got > maxSize) {
            result.status = CheckedRead::Status::TooLarge;
            result.problem = tooLargeProblem(maxSize);
            return result;
        }
        bytes.append(buffer, got);
    }
    result.bytes = std::move(bytes);
    return result;
}

bool mayOpenAsSettings(const QString &path, QString *refusal, qint64 maxSize)
{
    int fd = -1;
    qint64 size = 0;
    QString problem;
    const CheckedRead::Status status = openChecked(path, maxSize, &fd, &size, &problem);
    const Descriptor owner(fd);
    // Missing and Unreadable return true, so only a non-regular or oversized file is refused;
    // refusal may be null.
    if (status == CheckedRead::Status::NotRegular || status == CheckedRead::Status::TooLarge) {
        if (refusal)
            *refusal = problem;
        return false;
    }
    return true;
}

SettingsSnapshot::SettingsSnapshot(const QString &path, qint64 maxSize)
{
    CheckedRead read = readCheckedFile(path, maxSize);
    m_status = read.status;
    m_problem = read.problem;
    m_copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/quilla-settings-XXXXXX.ini"));
    if (!m_copy->open()) {
        qWarning().noquote() << "Cannot read" << path << "through a private copy:" << m_copy->errorString();
        m_status = CheckedRead::Status::Unreadable;
        m_problem = m_copy->errorString();
        read.bytes.clear();
    } else if (read.ok() && (m_copy->write(read.bytes) != read.bytes.size() || !m_copy->flush())) {
        qWarning().noquote() << "Cannot read" << path << "through a private copy:" << m_copy->errorString();
        m_status = CheckedRead::Status::Unreadable;
        m_problem = m_copy->errorString();
        m_copy->resize(0);
    } else {
        m_bytes = std::move(read.bytes);
    }
    m_copy->close();
    // The closed temporary file stays on disk until m_copy is destroyed, and m_settings is
    // declared after it, so it is destroyed first and can read the copy for the snapshot's whole
    // life.
    m_settings = std::make_unique<QSettings>(m_copy->fileName(), QSettings::IniFormat);
}

SettingsSnapshot::~SettingsSnapshot() = default;
