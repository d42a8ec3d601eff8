#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;
class QTemporaryFile;

// Reading a file of the data tree (or one the user imports) without trusting
// what is at its name. The name is opened without blocking, so a FIFO or a
// device there cannot hang the program; the opened descriptor must be a
// regular file no larger than the cap; and the bytes come from that same
// descriptor, so nothing can be swapped in between the check and the read.
// A symbolic link to a regular file is read like the file.

// Largest setting, profile, name list, macro, recoil or language file read.
inline constexpr qint64 kMaxStoredFileSize = 1024 * 1024;

struct CheckedRead
{
    enum class Status { Read, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    QByteArray bytes; // the whole file when Read
    QString problem;  // why not, in words for the debug output

    bool ok() const { return status == Status::Read; }
};

CheckedRead readCheckedFile(const QString &path, qint64 maxSize = kMaxStoredFileSize);

// Whether the settings library may open the file at path itself: it is
// missing, or it is a regular file within the cap (checked on an opened
// descriptor, without blocking). Otherwise refusal receives why.
bool mayOpenAsSettings(const QString &path, QString *refusal, qint64 maxSize = kMaxStoredFileSize);

// A read-only view of a setting file through the settings library that never
// lets the library open the name: the checked bytes are copied to a private
// temporary file and parsed from there. A file that is missing, not a regular
// file, too large or unreadable reads as empty (status() tells which).
class SettingsSnapshot
{
public:
    explicit SettingsSnapshot(const QString &path, qint64 maxSize = kMaxStoredFileSize);
    ~SettingsSnapshot();
    SettingsSnapshot(const SettingsSnapshot &) = delete;
    SettingsSnapshot &operator=(const SettingsSnapshot &) = delete;

    CheckedRead::Status status() const { return m_status; }
    const QByteArray &bytes() const { return m_bytes; } // as read, empty unless Read
    QString problem() const { return m_problem; }
    QSettings &settings() { return *m_settings; }
    const QSettings &settings() const { return *m_settings; }

private:
    CheckedRead::Status m_status;
    QString m_problem;
    QByteArray m_bytes;
    std::unique_ptr<QTemporaryFile> m_copy;
    std::unique_ptr<QSettings> m_settings;
};
