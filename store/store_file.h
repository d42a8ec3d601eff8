#pragma once

#include "settings_file_check.h"
#include "write_failure.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// One setting file held open through the settings library, with the checks
// the library does not make:
// - a damaged file (empty, binary, cut off, foreign, malformed or missing)
//   is reported with one debug line and reads the values of its fallback
//   (the factory file of its kind) for every key it lacks and for the key of
//   a cut-off last line;
// - the first write into a damaged file first takes over those values
//   (dropping what was read from binary or foreign content), so the file
//   becomes whole;
// - a write that cannot reach the disk is reported once (a debug line that
//   says why, and the report, if given) until a write succeeds again; the
//   file keeps its old content (see saveSettings), and changes go to disk
//   only through sync(), which the settings library's own delayed write
//   is routed through;
// - a file that is a symbolic link is never written through: changes to it
//   are refused and reported;
// - a file that is not a regular file (a pipe, a device) or is larger than
//   kMaxStoredFileSize is never opened by the settings library: it reads as
//   damaged (the fallback's values) and writes to it are refused and
//   reported, so the program neither hangs nor fills its memory.
class QTemporaryFile;

class StoreFile
{
public:
    enum class Missing { IsDamage, IsEmpty };

    StoreFile(const QString &path, const QStringList &knownGroups, const StoreFile *fallback,
              Missing missing = Missing::IsDamage, const WriteFailureReport *report = nullptr);
    ~StoreFile(); // writes pending changes now
    StoreFile(const StoreFile &) = delete;
    StoreFile &operator=(const StoreFile &) = delete;

    QString fileName() const { return m_path; }
    FileHealth health() const { return m_health; }

    QVariant value(const QString &key) const; // as held, invalid when missing
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    bool sync(); // false (and one debug line per store) when the file cannot be written

    QSettings *settings() { return m_settings.get(); }

private:
    class DelayedWriteFilter;

    bool refusesWrite();
    void reportWriteFailure(const QString &problem);
    void inspect(bool announce);
    void prepareForWrite();
    void takeOverFallbackValues();
    bool holds(const QString &key) const;
    void open();

    QString m_path;
    QStringList m_knownGroups;
    Missing m_missing;
    std::unique_ptr<QObject> m_delayedWriteFilter; // outlives m_settings
    std::unique_ptr<QTemporaryFile> m_standIn; // read instead of a file that is not opened
    std::unique_ptr<QSettings> m_settings;
    const StoreFile *m_fallback;
    const WriteFailureReport *m_report;
    FileHealth m_health = FileHealth::Sound;
    QString m_refusal; // why the file at m_path is neither read nor written
    QString m_cutKey; // key of a cut-off last line: its value is not trusted
    bool m_readsFallback = false;
    bool m_writeFailureReported = false;
    bool m_noiseDropped = false;
    bool m_changed = false; // changes not written yet
};
