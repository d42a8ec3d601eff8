#pragma once

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <array>

class ConfigStore;

// The guns of the recoil file and the three gun slots as the program uses
// them: the gun editor shows them, every key matrix upload carries the
// slots' firing periods, and a factory reset restores them. Numbers are read
// as the gun editor reads them (leading digits, brought into range).
namespace GunSlots {

inline constexpr int kGuns = 6;
inline constexpr int kSlots = 3;

// "M416", "AKM", "M16A4", "SCAR-L", "UNP9", "Thomson": rows 0 to 5.
const QStringList &builtInGuns();

// Gun `row` (0..5) with every role as text, as the gun editor's list holds
// it: "gunName", "gunKey", "gunPeriod" (4..90 ms), "gunX" (0..64), "gunY"
// (0..64), "gunTimes" (0..255). A record with fewer than six items gives the
// built-in gun (period 10, x 0, y 10, endless).
QVariantMap storedGun(int row);

// The gun rows of slots 1 to 3 from "mouse/selectGun" of the global
// configuration; a missing or damaged item gives the slot its own row
// (0, 1, 2).
std::array<int, kSlots> slotRows(const ConfigStore &store);

// The firing periods of the slots' guns, for the key matrix upload.
QVariantList periods(const ConfigStore &store);

// A gun with the roles storedGun gives, from a map or from an object with
// those properties (a row of the gun editor's list).
QVariantMap gunOf(const QVariant &value);

// A record as the recoil file keeps it: name, key, period, x, y, times.
QVariantList recordOf(const QVariantMap &gun);

// The values of a gun slot upload: times, x, y.
QVariantList uploadValuesOf(const QVariantMap &gun);

// The factory guns of slots 1 to 3: the stored guns of rows 0 to 2 with
// period 9 ms and recoil y 5, 7 and 8.
std::array<QVariantMap, kSlots> factoryGuns();

} // namespace GunSlots
