#include "macro_encoder.h"

#include "key_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool isKeyOrButton(int type)
{
    return type >= 1 && type <= 4;
}

bool isRelease(int type)
{
    return type == 2 || type == 4;
}

// The unit byte and count of a long pause given in whole 10 ms units
// (a pause too long for any count is held as infinite).
std::pair<uchar, qint64> longPause(double units)
{
    if (units < 100000)
        return {1, qint64(units / 2)};
    if (units < 300000)
        return {2, qint64(units / 5)};
    return {3, qint64(std::min(std::floor(units / 10), double(MacroEncoder::kLargestCount)))};
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// White space around a delay, as the scene has always trimmed it: the
// framework's white space and the byte order mark.
QStringView withoutSpace(QStringView text)
{
    const auto isSpace = [](QChar c) { return c.isSpace() || c == QChar(0xFEFF); };
    while (!text.isEmpty() && isSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isSpace(text.back()))
        text.chop(1);
    return text;
}

// The value of an optional sign and a run of decimal digits; a run too long
// for a double is infinite.
double valueOfDigits(bool negative, QStringView digits)
{
    const double value = std::strtod(digits.toLatin1().constData(), nullptr);
    return negative ? -value : value;
}

// The integer a text starts with, after white space: an optional sign and
// the longest run of decimal digits; nothing when no digit follows.
std::optional<double> leadingInteger(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        text = text.sliced(1);
    qsizetype digits = 0;
    while (digits < text.size() && isAsciiDigit(text.at(digits)))
        ++digits;
    if (digits == 0)
        return std::nullopt;
    return valueOfDigits(negative, text.first(digits));
}

// Milliseconds of a delay action: a whole number, white space around it
// allowed; anything else, and a negative number, is no pause.
double delayMs(const QString &info)
{
    QStringView text = withoutSpace(info);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        text = text.sliced(1);
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), isAsciiDigit))
        return 0;
    return std::max(0.0, valueOfDigits(negative, text));
}

qint64 saturated(double value)
{
    constexpr double kLimit = 9223372036854774784.0; // the largest double below 2^63
    return qint64(std::clamp(value, -kLimit, kLimit));
}

} // namespace

std::optional<StoredMacro> MacroEncoder::fromLoaded(const QStringList &loaded)
{
    if (loaded.isEmpty())
        return std::nullopt;
    StoredMacro macro;
    for (qsizetype i = 0; i + 1 < loaded.size(); ++i) {
        const QString &text = loaded.at(i);
        MacroAction action;
        // The first character is the type; anything else is no action.
        action.type = (!text.isEmpty() && isAsciiDigit(text.at(0))) ? text.at(0).digitValue() : -1;
        action.info = text.mid(2);
        macro.actions << action;
    }
    // The number the count starts with; a count too large for the type
    // keeps its largest value (any count above 65535 packs as 65535).
    macro.repeat = saturated(leadingInteger(loaded.constLast()).value_or(0));
    return macro;
}

QByteArray MacroEncoder::pack(const QList<MacroAction> &actions, qint64 repeat, const KeyCatalogue &catalogue)
{
    const qint64 count = std::clamp<qint64>(repeat, 0, 0xFFFF);
    QByteArray packed;
    packed.append(char(count >> 8));
    packed.append(char(count & 0xFF));

    bool open = false;       // an event waits for its delay byte
    bool openRelease = false;
    double pauseMs = 0;
    qsizetype openAt = 0;    // position of the open event's delay byte

    for (const MacroAction &action : actions) {
        if (action.type == 0) {
            if (open)
                pauseMs += delayMs(action.info);
            continue;
        }
        if (!isKeyOrButton(action.type))
            continue;
        if (open) {
            const double units = std::floor(pauseMs / 10);
            const uchar releaseBit = openRelease ? 0x80 : 0x00;
            if (units < 127) {
                packed[openAt] = char(releaseBit | (units == 0 ? 1 : int(units)));
            } else {
                packed[openAt] = char(releaseBit);
                const auto [unit, steps] = longPause(units);
                packed.append(char(0x00));
                packed.append(char(unit));
                packed.append(char(steps >> 8));
                packed.append(char(steps & 0xFF));
            }
        }
        openAt = packed.size();
        packed.append(char(0x00));
        packed.append(char(catalogue.codeOfStoredName(action.info) & 0xFF));
        open = true;
        openRelease = isRelease(action.type);
        pauseMs = 0;
    }
    if (open) {
        packed[openAt] = char((openRelease ? 0x80 : 0x00) | 1);
        packed.append(char(0x00));
        packed.append(char(0x00));
    }
    return packed;
}

std::optional<MacroEncoder::Block> MacroEncoder::block(const QByteArray &packed)
{
    if (packed.size() > kBlockSize)
        return std::nullopt;
    Block out{};
    std::copy(packed.begin(), packed.end(), out.begin());
    return out;
}
