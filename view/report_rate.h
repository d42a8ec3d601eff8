#pragma once

#include <QStringList>
#include <QVariant>
#include <array>

// Report rates of the drop-down: index 0..3 ("125Hz" to "1000Hz"), the label
// the drop-down shows and the report interval in ms the mouse takes for
// each. Pure.
namespace ReportRate {

struct Rate
{
    const char *label;
    int interval;
};

inline constexpr std::array<Rate, 4> kRates{{
    {"125Hz", 8},
    {"250Hz", 4},
    {"500Hz", 2},
    {"1000Hz", 1},
}};

inline constexpr int kIndexCount = int(kRates.size());
inline constexpr int kFastestIndex = kIndexCount - 1; // "1000Hz"

// The drop-down's labels, by index.
inline QStringList labels()
{
    QStringList result;
    for (const Rate &rate : kRates)
        result << QString::fromLatin1(rate.label);
    return result;
}

// The interval of a drop-down index; anything out of range is the fastest
// rate (0 -> 8, 1 -> 4, 2 -> 2, anything else -> 1).
inline int valueOfIndex(int index)
{
    return kRates[std::size_t(index >= 0 && index < kIndexCount ? index : kFastestIndex)].interval;
}

// The intervals the mouse knows.
inline bool isRate(int value)
{
    for (const Rate &rate : kRates)
        if (rate.interval == value)
            return true;
    return false;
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
