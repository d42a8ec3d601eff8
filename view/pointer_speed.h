#pragma once

#include <QVariant>
#include <QVariantMap>

class ConfigStore;

// Slider positions of the system settings page and the values applied to the
// desktop. Both sliders run from position 3 to 337; a position gives a speed
// index 0..10, the smallest i with position < 4, 37, 70, 104, 138, 172, 205,
// 239, 272, 305, 338 (i-th). Positions outside 3..337 give the nearest index
// (0 or 10). Pure.
namespace PointerSpeed {

inline constexpr int kMinPosition = 3;
inline constexpr int kMaxPosition = 337;
inline constexpr int kMaxIndex = 10;
// What a missing or damaged position counts as: the factory profile's 154,
// the middle index 5 (pointer speed 10, 550 ms).
inline constexpr int kDefaultPosition = 154;
inline constexpr int kDefaultScroll = 3;

int indexOfPosition(int position);
// A missing or non-numeric position counts as kDefaultPosition.
int indexOfPosition(const QVariant &position);

// Index (brought into 0..10) to pointer speed 1..20: 2 x index, 1 for 0.
int cursorSpeedOfIndex(int index);
// Index (brought into 0..10) to double-click time: 900 - 70 x index ms.
int doubleClickMsOfIndex(int index);

// The three values of the current (or factory) profile as the page holds
// them: "mouseRate" and "doubleRate" within 3..337, "scrollRate" within
// 1..100 or 1000 for one screen (above 100 is one screen).
QVariantMap storedSettings(const ConfigStore &store, bool isRecovery);

} // namespace PointerSpeed
