#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Replacing files without ever losing the old one: the new content goes to a
// temporary file in the target's folder, which is then renamed over the
// target. The old file is never deleted first, so a failed step leaves it as
// it was.

// True when both names lead to the same file (also through links or "./").
// A name that does not exist yet is compared through its folder.
bool isSameFile(const QString &a, const QString &b);

// True when a write to path would land in folder or below it: links are
// followed as a write follows them (a link whose target does not exist yet
// included), and a name that does not exist yet is placed through its folder.
bool landsInsideFolder(const QString &path, const QString &folder);

// The rule of every export (a copy for the user): never into the data tree.
// True, with a debug line naming the operation, when target would land
// inside dataTree.
bool isRefusedExportTarget(const QString &target, const QString &dataTree, const char *operation);

// The whole content of a file, or nothing (with a debug line; problem, when
// given, receives why) when it cannot be read, is not a regular file (a pipe
// or a device never blocks the read) or is larger than maxSize bytes.
std::optional<QByteArray> readWholeFile(const QString &path, qint64 maxSize = 16 * 1024 * 1024,
                                        QString *problem = nullptr);

// Whether path itself is a symbolic link (also one whose target is missing).
bool isSymbolicLink(const QString &path);

// Whether a write may go through a symbolic link at the target's name. Files
// of the data tree are never written through one (the link and the file it
// leads to stay as they are); an export goes where the user's link leads.
enum class ThroughLinks { Refused, Followed };

// Writes bytes to a temporary file beside target and renames it over target.
// Returns false (with a debug line) and leaves target untouched on failure;
// problem, when given, then receives why (describeWriteError words of the
// failing call, or linkRefusedProblem()).
bool writeFileReplacing(const QString &target, const QByteArray &bytes, QString *problem = nullptr,
                        ThroughLinks links = ThroughLinks::Refused);

// Export: replaces target with a copy of source through a temporary file in
// the target's folder and a rename (a link at target is followed); never
// deletes the old file first; returns false (and changes nothing) when
// source is unreadable, when source and target are the same file, or when
// the copy/rename fails (problem, when given, receives why).
bool replaceFileWithCopy(const QString &source, const QString &target, QString *problem = nullptr);
