#pragma once

#include "checked_read.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

// The settings reader accepts anything without reporting an error, so the
// store looks at a setting file itself before trusting it.
enum class FileHealth {
    Sound,      // UTF-8 INI text with keys in at least one expected group
    Missing,    // no such file
    Unreadable, // exists but cannot be opened
    NotRegular, // a pipe, device or folder at the file's name
    TooLarge,   // larger than kMaxStoredFileSize
    Empty,      // nothing but white space
    Binary,     // control bytes or text that is not UTF-8
    Truncated,  // text cut off inside its last line
    Foreign,    // text, but none of the expected groups holds a key
    Malformed,  // settings, but with lines the settings library cannot read
};

struct SettingsOutline {
    FileHealth health = FileHealth::Missing;
    QSet<QString> keys; // "group/key" for every key=value line found
    QString cutKey;     // Truncated: the key of the cut-off last line, if any
};

// Sorts the bytes of a setting file; knownGroups are the groups a sound file
// of that kind uses.
SettingsOutline outlineSettingsText(const QByteArray &bytes, const QStringList &knownGroups);
SettingsOutline outlineSettingsFile(const QString &path, const QStringList &knownGroups);
// The same for a file already read through the checked read: its status and,
// when read, its bytes.
SettingsOutline outlineCheckedRead(CheckedRead::Status status, const QByteArray &bytes, const QStringList &knownGroups);

// True when the text is a sound profile: it holds at least one key that only
// profile files carry (a global configuration or a name list does not pass).
bool isProfileText(const QByteArray &bytes);

QString describeHealth(FileHealth health);
