#pragma once

#include <QString>

// Chooses the working directory that holds the "./modules/..." data tree.
//
// The executable's folder is used when the user can write to it (build tree,
// portable copy). Otherwise (an installed copy) the per-user data folder is
// used: its own modules/ tree is seeded from the installed one, whole through
// a temporary folder and a rename on first start, and afterwards by copying
// each installed file the user does not have yet. Files the user has are
// never overwritten, so upgrades keep profiles and macros; only the language
// files, which the program never writes, follow the installed ones.
namespace DataLocation {

// `userDataDir` empty means $XDG_DATA_HOME/quilla-mouse (default
// ~/.local/share/quilla-mouse). Returns the folder to make current, or the
// executable's folder when the per-user copy cannot be made.
QString chooseWorkingDirectory(const QString &executableDir, const QString &userDataDir = QString());

QString defaultUserDataDir();

// Copies into `userModules` every file of `installedModules` that it lacks,
// and refreshes the language files (i18n/), which the program never writes.
// Returns false when something could not be copied.
bool seedUserTree(const QString &installedModules, const QString &userModules);

} // namespace DataLocation
