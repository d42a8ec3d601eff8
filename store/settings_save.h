#pragma once

#include <QString>

#include <functional>

class QSettings;
class WriteFailureReport;

// Writes the changes of a settings object to its file, checked.
//
// The settings library writes the whole file to a temporary file beside it
// and renames that over the old one. In Qt 6.4 the rename happens even when
// the last write into the temporary file failed (the final flush of the
// file's buffer is not checked): on a nearly full disk the old file is
// replaced by an empty or cut-off one and the library reports success. So
// the file is read back after the write, and when it does not hold every key
// whole, the bytes it had before are put back and the settings object reads
// the file again (the changes are then not kept).
struct SettingsSave
{
    bool saved = true;
    QString problem;       // why not (describeWriteError words or linkRefusedProblem())
    bool restored = false; // the file holds its old content again; the object re-read it
};

// Refused, with nothing written, when the file is a symbolic link (the
// library would write through it). The caller writes the debug line.
SettingsSave saveSettings(QSettings &settings);

// Applies change to the setting file at path and saves it with saveSettings
// (the settings library's atomic sync, read back). Nothing is written, and
// false returned, when the file is a symbolic link, is not a regular file or
// is larger than kMaxStoredFileSize (it is then left as it is), or when the
// save fails; each failure gets a debug line "Cannot write <what> <path>"
// with the reason and goes to the report, when given.
bool editSettingsFile(const QString &path, const QString &what, const WriteFailureReport *report,
                      const std::function<void(QSettings &)> &change);
