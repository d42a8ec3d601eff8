#pragma once

#include <QVariant>
#include <QVariantList>

#include <optional>

// Numbers as the setting files keep them (decimal text). Anything else, or a
// missing key, gives no value.
inline std::optional<int> storedInt(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    if (ok)
        return number;
    // Stored as floating point text ("3.0"): take its integer part.
    const double real = value.toString().trimmed().toDouble(&ok);
    if (ok && real > -2e9 && real < 2e9)
        return int(real);
    return std::nullopt;
}

inline int storedInt(const QVariant &value, int fallback)
{
    return storedInt(value).value_or(fallback);
}
