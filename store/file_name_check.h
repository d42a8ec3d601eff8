#pragma once

#include <QString>

// Checks of names that become file base names inside one folder (macro
// names): a name must never lead out of its folder.
namespace FileNameCheck {

inline constexpr int kMaxNameLength = 64; // characters

// Why a new name is refused; empty when it is acceptable. Refused: empty,
// "." or "..", any "..", a path separator ('/' or '\\'), a control
// character, more than kMaxNameLength characters. Any other character,
// Chinese included, is fine.
QString newNameProblem(const QString &name);

// True when an existing name may be used to address its file: it stays
// inside the folder (not empty, no '/', no NUL). Names already on disk pass
// even when a new name like them would be refused.
bool addressesFileInFolder(const QString &name);

} // namespace FileNameCheck
