#pragma once

#include <QVariant>

// Report rates of the drop-down: index 0..3 ("125Hz" to "1000Hz") and the
// report interval in ms the mouse takes for each. Pure.
namespace ReportRate {

inline constexpr int kIndexCount = 4;
inline constexpr int kFastestIndex = 3; // "1000Hz"

// 0 -> 8, 1 -> 4, 2 -> 2, anything else -> 1.
inline int valueOfIndex(int index)
{
    switch (index) {
    case 0: return 8;
    case 1: return 4;
    case 2: return 2;
    default: return 1;
    }
}

// The intervals the mouse knows.
inline bool isRate(int value)
{
    return value == 1 || value == 2 || value == 4 || value == 8;
}

// The stored drop-down index; a missing, damaged or out-of-range one is the
// fastest rate, which is also what it is sent as.
inline int indexOfStored(const QVariant &stored)
{
    bool ok = false;
    const int index = stored.toString().trimmed().toInt(&ok);
    return ok && index >= 0 && index < kIndexCount ? index : kFastestIndex;
}

} // namespace ReportRate
