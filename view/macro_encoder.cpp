#include "macro_encoder.h"

#include "key_catalogue.h"

#include <algorithm>

namespace {

bool isKeyOrButton(int type)
{
    return type >= 1 && type <= 4;
}

bool isRelease(int type)
{
    return type == 2 || type == 4;
}

// The unit byte and count of a long pause given in 10 ms units.
std::pair<uchar, qint64> longPause(qint64 units)
{
    if (units < 100000)
        return {1, units / 2};
    if (units < 300000)
        return {2, units / 5};
    return {3, std::min(units / 10, MacroEncoder::kLargestCount)};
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
        action.type = (!text.isEmpty() && text.at(0).isDigit()) ? text.at(0).digitValue() : -1;
        action.info = text.mid(2);
        macro.actions << action;
    }
    macro.repeat = loaded.constLast().toLongLong();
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
    qint64 pauseMs = 0;
    qsizetype openAt = 0;    // position of the open event's delay byte

    for (const MacroAction &action : actions) {
        if (action.type == 0) {
            if (open)
                pauseMs += std::max<qint64>(0, action.info.trimmed().toLongLong());
            continue;
        }
        if (!isKeyOrButton(action.type))
            continue;
        if (open) {
            const qint64 units = pauseMs / 10;
            const uchar releaseBit = openRelease ? 0x80 : 0x00;
            if (units < 127) {
                packed[openAt] = char(releaseBit | (units == 0 ? 1 : units));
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
        packed.append(char(catalogue.codeOf(action.info) & 0xFF));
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
