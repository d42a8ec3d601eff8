#pragma once

#include <QtGlobal>

// How one command of the two command sets travels over the link.
enum class CommandTransfer {
    Write, // command report, then an optional data block of output reports
    Read,  // command report, reply report, then an optional data block of input reports
};

struct CommandSpec
{
    uchar code;
    CommandTransfer transfer;
    int dataLength;     // bytes of the data block (0: none)
    bool settle;        // settle pauses around the data block
    bool pauseAfter;    // an 8 ms pause once the transfer has returned
    const char *failureText;
};

// Command set of the "553" controllers.
namespace Commands553 {
inline constexpr CommandSpec GetSecrecyCode{0x00, CommandTransfer::Read, 0, false, false, "cmd Failed 00"};
inline constexpr CommandSpec SetReportRate{0x01, CommandTransfer::Write, 0, true, false, "cmd Failed 01"};
inline constexpr CommandSpec SetCurrentKeyMatrix{0x02, CommandTransfer::Write, 0, true, false, "cmd Failed 02"};
inline constexpr CommandSpec SetKeyboardoption{0x03, CommandTransfer::Write, 0, false, true, "cmd Failed 03"};
inline constexpr CommandSpec SetGunData{0x04, CommandTransfer::Write, 0, false, true, "cmd Failed 04"};
inline constexpr CommandSpec SetCurrentDPI{0x0B, CommandTransfer::Write, 0, true, false, "cmd Failed 0B"};
inline constexpr CommandSpec SetFixLEDColor{0x0C, CommandTransfer::Write, 0, true, false, "cmd Failed 0C"};
inline constexpr CommandSpec SetRGBLedEffect{0x0D, CommandTransfer::Write, 0, true, false, "cmd Failed 0D"};
// 4 bytes for type 2, otherwise 24.
inline constexpr CommandSpec SetLED8StageColor{0x10, CommandTransfer::Write, 24, true, false, "cmd Failed 10"};
inline constexpr CommandSpec SetDPISet{0x11, CommandTransfer::Write, 8, true, false, "cmd Failed 11"};
inline constexpr CommandSpec SetKeyMatrix{0x12, CommandTransfer::Write, 64, true, false, "cmd Failed 12"};
inline constexpr CommandSpec SetMacroKey{0x13, CommandTransfer::Write, 128, true, false, "cmd Failed 13"};
inline constexpr CommandSpec GetKeyboardoption{0x83, CommandTransfer::Read, 0, false, false, "cmd Failed 83"};
inline constexpr CommandSpec GetCurrentDPI{0x8B, CommandTransfer::Read, 0, false, false, "cmd Failed 8BH"};
} // namespace Commands553

// Command set of the "560" controllers.
namespace Commands560 {
inline constexpr CommandSpec SetKeyboardoption{0x01, CommandTransfer::Write, 0, false, true, "cmd Failed 01"};
inline constexpr CommandSpec SetCurrentProfile{0x02, CommandTransfer::Write, 0, false, true, "cmd Failed 02"};
// Sent once per sub-index 1..4 (only 1 for gun mice).
inline constexpr CommandSpec SetReportRate{0x03, CommandTransfer::Write, 0, true, false, "cmd Failed 03"};
inline constexpr CommandSpec SetCurrentDPI{0x04, CommandTransfer::Write, 0, true, false, "cmd Failed 04"};
inline constexpr CommandSpec SetProfile{0x0C, CommandTransfer::Write, 128, true, false, "cmd Failed 0C"};
// 64 bytes from the caller, padded with 64 zero bytes.
inline constexpr CommandSpec SetKeyMatrix{0x0D, CommandTransfer::Write, 128, true, false, "cmd Failed 0D"};
inline constexpr CommandSpec SetMacroKey{0x0F, CommandTransfer::Write, 128, true, false, "cmd Failed 0F"};
inline constexpr CommandSpec GetKeyboardoption{0x81, CommandTransfer::Read, 0, false, false, "cmd Failed 81"};
inline constexpr CommandSpec GetCurrentProfile{0x82, CommandTransfer::Read, 0, false, false, "cmd Failed 82"};
inline constexpr CommandSpec GetCurrentDPI{0x84, CommandTransfer::Read, 0, false, false, "cmd Failed 84"};
inline constexpr CommandSpec ReadProfile{0x8C, CommandTransfer::Read, 128, false, false, "cmd Failed 8c"};
} // namespace Commands560
