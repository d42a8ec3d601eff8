/*
 * Reads values the way the scene's script does: text() renders a value as String() would,
 * parseInt() scans that text as the script's parseInt, and the QVariant overload and clampedInt()
 * build on both, so the view gets the number the scene saw.
 */
#include "script_number.h"

#include <QStringList>
#include <QVariantList>

#include <algorithm>

namespace ScriptNumber {

namespace {

constexpr qint64 kLargest = qint64(1) << 53;

int digitOf(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'Z')
        return u - 'A' + 10;
    // Above every allowed radix (at most 36), so any other character ends the digit run.
    return 99;
}

// White space and line ends as the script language skips them.
bool isScriptSpace(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

} // namespace

QString text(const QVariant &value)
{
    if (!value.isValid())
        return {};
    // Lists recurse item by item, so a nested list flattens into one comma-joined text.
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        QStringList parts;
        for (const QVariant &item : value.toList())
            parts << text(item);
        return parts.join(QLatin1Char(','));
    }
    return value.toString();
}

std::optional<qint64> parseInt(const QString &text, int radix)
{
    qsizetype at = 0;
    while (at < text.size() && isScriptSpace(text.at(at)))
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-'))) {
        negative = text.at(at) == QLatin1Char('-');
        ++at;
    }
    // Example: "  -0x1Fg" with radix 0 skips the spaces and the sign, takes the prefix as radix
    // 16, reads 1 and F to 31, stops at g and gives -31.
    if (radix == 0 || radix == 16) {
        const bool prefixed = at + 1 < text.size() && text.at(at) == QLatin1Char('0')
                              && (text.at(at + 1) == QLatin1Char('x') || text.at(at + 1) == QLatin1Char('X'));
        if (prefixed) {
            radix = 16;
            at += 2;
        }
    }
    if (radix == 0)
        radix = 10;
    if (radix < 2 || radix > 36)
        return std::nullopt;
    qint64 number = 0;
    bool any = false;
    for (; at < text.size(); ++at) {
        const int digit = digitOf(text.at(at));
        if (digit >= radix)
            break;
        any = true;
        // Clamping at each step also keeps number * radix from overflowing qint64.
        number = std::min(kLargest, number * radix + digit);
    }
    if (!any)
        return std::nullopt;
    return negative ? -number : number;
}

std::optional<qint64> parseInt(const QVariant &value, int radix)
{
    if (!value.isValid())
        return std::nullopt;
    return parseInt(text(value), radix);
}

int clampedInt(const QVariant &value, int fallback, int low, int high)
{
    // Radix 10, so "0x10" reads as 0: the x ends the digits.
    const std::optional<qint64> number = parseInt(value, 10);
    return number ? int(std::clamp<qint64>(*number, low, high)) : fallback;
}

} // namespace ScriptNumber
