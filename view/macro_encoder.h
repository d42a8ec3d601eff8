#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class KeyCatalogue;

// One action of a macro as the macro file holds it: type 0 delay (info =
// milliseconds), 1/2 key press/release, 3/4 mouse button press/release
// (info = display name of the key or button).
struct MacroAction
{
    int type = 0;
    QString info;
};

// A macro as loaded from its file: the actions and the repeat count.
struct StoredMacro
{
    QList<MacroAction> actions;
    qint64 repeat = 0;
};

// Packs macros into the device's macro block: the repeat count (16 bits, high
// byte first), then per press or release a delay byte (bit 7 = release, bits
// 0..6 = the pause after the event in 10 ms, 0 = long-delay extension
// follows) and the key code, a four-byte extension 00, unit, count high,
// count low for long pauses, and the terminator 00 00. Key names resolve
// through the catalogue's names, then its built-in ones (a macro recorded
// under another language). Pure: no store, no device.
//
// Choices where the format leaves room:
// - a pause longer than the coarsest unit can hold is clamped to its largest
//   count (59 999 steps of 100 ms);
// - a repeat count outside 0..65535 is clamped to that range;
// - a delay is a whole number of milliseconds, white space around it
//   allowed; any other text, or a negative number, adds no pause;
// - a list whose only key or button action comes last packs as that one
//   event with the shortest pause, then the terminator;
// - a packed macro longer than the 128-byte block is never cut: block()
//   refuses it, so the device never receives a truncated action.
class MacroEncoder
{
public:
    static constexpr int kBlockSize = 128;
    static constexpr qint64 kLargestCount = 59999;

    using Block = std::array<uchar, kBlockSize>;

    // The actions and repeat count of the list loadMacroIni gives (actions
    // as "type,info", the repeat count last); nothing for an empty list (a
    // macro without a file).
    static std::optional<StoredMacro> fromLoaded(const QStringList &loaded);

    // The packed macro without its zero fill.
    static QByteArray pack(const QList<MacroAction> &actions, qint64 repeat, const KeyCatalogue &catalogue);

    // The packed bytes zero-filled to a block, or nothing when they do not fit.
    static std::optional<Block> block(const QByteArray &packed);
};
