#pragma once

#include <QStringList>
#include <QVariant>
#include <QVariantList>

class WriteFailureReport;

// Ordered name lists in "./modules/setting/name.bin": type 0 macros
// ("macro/macroName"), 1 guns ("gun/gunName"), 2 profiles
// ("profile/profileName"), 3 "gun/selectGun". A one-entry list is stored with
// the dummy second entry "loaderzevrit", because a single text would read
// back as a text and not as a list; readers drop it.
namespace NameLists {
inline constexpr const char *dummyEntry = "loaderzevrit";

// The lists are read from the file once per change of it (a new file put in
// place, a change of its size or times); in between they come from memory.
QVariantList getNameList(const QVariant &type);
// How often the name list file has been read by getNameList so far.
int fileReads();
// Always true; a failed write goes to the report, when given.
QVariant updataNameList(const QVariant &type, const QStringList &nameList, const WriteFailureReport *report = nullptr);
} // namespace NameLists
