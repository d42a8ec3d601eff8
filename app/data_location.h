#pragma once

#include <QString>

// Chooses the working directory that holds the "./modules/..." data tree.
//
// The executable's folder is used when the user can write to it (build tree,
// portable copy). Otherwise (an installed copy) the per-user data folder is
// used: its own modules/ tree is seeded from the installed one, whole through
// a temporary folder and a rename on first start, and afterwards by copying
// each installed file that was never seeded before. A record beside
// modules/ ("seeded.list") lists every file seeded, so a file the user
// deleted stays deleted. Files the user has are never overwritten, so
// upgrades keep profiles and macros; only the language files, which the
// program never writes, follow the installed ones (also when deleted).
namespace DataLocation {

// `userDataDir` empty means $XDG_DATA_HOME/quilla-mouse (default
// ~/.local/share/quilla-mouse). Returns the folder to make current, or the
// executable's folder when the per-user copy cannot be made.
QString chooseWorkingDirectory(const QString &executableDir, const QString &userDataDir = QString());

QString defaultUserDataDir();

// Copies into `userModules` every file of `installedModules` that was never
// seeded and that it lacks, refreshes the language files (i18n/), and
// records what was seeded (written whole, through a temporary file and a
// rename). A tree without a record (seeded by an earlier version) gets a
// record of the installed tree and nothing copied; so does a tree whose
// record is damaged, so that nothing the user deleted comes back. Returns
// false when something could not be copied or the record not written.
bool seedUserTree(const QString &installedModules, const QString &userModules);

// The seeding record of a per-user tree: "seeded.list" beside modules/.
QString seedingRecordFile(const QString &userModules);

} // namespace DataLocation
