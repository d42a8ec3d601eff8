#pragma once

#include <QtGlobal>

#include <algorithm>
#include <array>

// Every command of the two command sets as one row: what the command report
// carries, how the transfer runs and which text a failure gives. The device
// link sends any row with its arguments (Hid_Thread::run); nothing else packs
// command reports.

// How one command travels over the link.
enum class CommandTransfer {
    Write, // command report, then an optional data block of output reports
    Read,  // command report, reply report, then an optional data block of input reports
};

// One of the six parameter bytes p1..p6 of a command report.
struct ParamByte
{
    enum class Kind : uchar {
        Fixed,       // always `value`
        Argument,    // argument number `value` of the call
        SubIndex,    // the sub-index of a command sent once per sub-index
        BlockLength, // the length of the data block that follows
    };
    Kind kind = Kind::Fixed;
    uchar value = 0;
};

namespace Param {
constexpr ParamByte fixed(uchar value) { return {ParamByte::Kind::Fixed, value}; }
constexpr ParamByte arg(uchar number) { return {ParamByte::Kind::Argument, number}; }
inline constexpr ParamByte subIndex{ParamByte::Kind::SubIndex, 0};
inline constexpr ParamByte blockLength{ParamByte::Kind::BlockLength, 0};
} // namespace Param

// The data block of a command.
struct BlockRule
{
    int length = 0; // bytes of the block on the link (0: none)
    int given = 0;  // bytes taken from the caller, zero padding up to length (0: all)
    // A shorter block when argument 0 has a given value (0: never).
    int shortLength = 0;
    uchar shortWhenArg0 = 0;

    constexpr int lengthFor(uchar arg0) const
    {
        return shortLength != 0 && arg0 == shortWhenArg0 ? shortLength : length;
    }
    constexpr int givenFor(uchar arg0) const
    {
        const int full = lengthFor(arg0);
        return given != 0 && given < full ? given : full;
    }
};

struct CommandSpec
{
    uchar code = 0;
    CommandTransfer transfer = CommandTransfer::Write;
    std::array<ParamByte, 6> params{};
    BlockRule block{};
    bool settle = false;     // settle pauses around the transfer
    bool pauseAfter = false; // an 8 ms pause once the transfer has returned
    // Sent once per sub-index 1..4 (the first only on gun mice), the link
    // taken once for all of them.
    bool perSubIndex = false;
    const char *failureText = "";

    constexpr int argumentCount() const
    {
        int count = 0;
        for (const ParamByte &p : params)
            if (p.kind == ParamByte::Kind::Argument)
                count = std::max(count, p.value + 1);
        return count;
    }
};

// Command set of the "553" controllers.
namespace Commands553 {
using namespace Param;
inline constexpr CommandSpec GetSecrecyCode{
    .code = 0x00, .transfer = CommandTransfer::Read, .params = {arg(0), arg(1), arg(2), arg(3)},
    .failureText = "cmd Failed 00"};
inline constexpr CommandSpec SetReportRate{
    .code = 0x01, .params = {arg(0)}, .settle = true, .failureText = "cmd Failed 01"};
inline constexpr CommandSpec SetCurrentKeyMatrix{
    .code = 0x02, .params = {arg(0)}, .settle = true, .failureText = "cmd Failed 02"};
inline constexpr CommandSpec SetKeyboardoption{
    .code = 0x03, .params = {arg(0), arg(1), arg(2), arg(3)}, .pauseAfter = true,
    .failureText = "cmd Failed 03"};
inline constexpr CommandSpec SetGunData{
    .code = 0x04, .params = {fixed(0), arg(0), arg(1), arg(2), arg(3)}, .pauseAfter = true,
    .failureText = "cmd Failed 04"};
inline constexpr CommandSpec SetCurrentDPI{
    .code = 0x0B, .params = {arg(0)}, .settle = true, .failureText = "cmd Failed 0B"};
inline constexpr CommandSpec SetFixLEDColor{
    .code = 0x0C, .params = {arg(0), arg(1), arg(2)}, .settle = true, .failureText = "cmd Failed 0C"};
inline constexpr CommandSpec SetRGBLedEffect{
    .code = 0x0D, .params = {arg(0), arg(1), arg(2)}, .settle = true, .failureText = "cmd Failed 0D"};
// 4 bytes of colour for type 2, otherwise 24.
inline constexpr CommandSpec SetLED8StageColor{
    .code = 0x10, .params = {arg(0), blockLength}, .block = {.length = 24, .shortLength = 4, .shortWhenArg0 = 2},
    .settle = true, .failureText = "cmd Failed 10"};
inline constexpr CommandSpec SetDPISet{
    .code = 0x11, .params = {arg(0), blockLength}, .block = {.length = 8}, .settle = true,
    .failureText = "cmd Failed 11"};
inline constexpr CommandSpec SetKeyMatrix{
    .code = 0x12, .params = {arg(0), blockLength, fixed(0x08)}, .block = {.length = 64}, .settle = true,
    .failureText = "cmd Failed 12"};
inline constexpr CommandSpec SetMacroKey{
    .code = 0x13, .params = {arg(0), blockLength}, .block = {.length = 128}, .settle = true,
    .failureText = "cmd Failed 13"};
inline constexpr CommandSpec GetKeyboardoption{
    .code = 0x83, .transfer = CommandTransfer::Read, .failureText = "cmd Failed 83"};
inline constexpr CommandSpec GetCurrentDPI{
    .code = 0x8B, .transfer = CommandTransfer::Read, .failureText = "cmd Failed 8BH"};

inline constexpr std::array all{&GetSecrecyCode,   &SetReportRate,   &SetCurrentKeyMatrix,
                                &SetKeyboardoption, &SetGunData,      &SetCurrentDPI,
                                &SetFixLEDColor,   &SetRGBLedEffect, &SetLED8StageColor,
                                &SetDPISet,        &SetKeyMatrix,    &SetMacroKey,
                                &GetKeyboardoption, &GetCurrentDPI};
} // namespace Commands553

// Command set of the "560" controllers.
namespace Commands560 {
using namespace Param;
inline constexpr CommandSpec SetKeyboardoption{
    .code = 0x01, .params = {arg(0), arg(1)}, .pauseAfter = true, .failureText = "cmd Failed 01"};
inline constexpr CommandSpec SetCurrentProfile{
    .code = 0x02, .params = {arg(0)}, .pauseAfter = true, .failureText = "cmd Failed 02"};
inline constexpr CommandSpec SetReportRate{
    .code = 0x03, .params = {subIndex, arg(0)}, .settle = true, .perSubIndex = true,
    .failureText = "cmd Failed 03"};
inline constexpr CommandSpec SetCurrentDPI{
    .code = 0x04, .params = {subIndex, arg(0)}, .settle = true, .perSubIndex = true,
    .failureText = "cmd Failed 04"};
inline constexpr CommandSpec SetProfile{
    .code = 0x0C, .params = {arg(0), blockLength}, .block = {.length = 128}, .settle = true,
    .failureText = "cmd Failed 0C"};
// 64 bytes from the caller, padded with 64 zero bytes.
inline constexpr CommandSpec SetKeyMatrix{
    .code = 0x0D, .params = {arg(0), blockLength}, .block = {.length = 128, .given = 64}, .settle = true,
    .failureText = "cmd Failed 0D"};
inline constexpr CommandSpec SetMacroKey{
    .code = 0x0F, .params = {arg(0), blockLength}, .block = {.length = 128}, .settle = true,
    .failureText = "cmd Failed 0F"};
inline constexpr CommandSpec GetKeyboardoption{
    .code = 0x81, .transfer = CommandTransfer::Read, .failureText = "cmd Failed 81"};
inline constexpr CommandSpec GetCurrentProfile{
    .code = 0x82, .transfer = CommandTransfer::Read, .failureText = "cmd Failed 82"};
inline constexpr CommandSpec GetCurrentDPI{
    .code = 0x84, .transfer = CommandTransfer::Read, .params = {arg(0)}, .failureText = "cmd Failed 84"};
inline constexpr CommandSpec ReadProfile{
    .code = 0x8C, .transfer = CommandTransfer::Read, .params = {arg(0)}, .block = {.length = 128},
    .failureText = "cmd Failed 8c"};

inline constexpr std::array all{&SetKeyboardoption, &SetCurrentProfile, &SetReportRate,
                                &SetCurrentDPI,     &SetProfile,        &SetKeyMatrix,
                                &SetMacroKey,       &GetKeyboardoption, &GetCurrentProfile,
                                &GetCurrentDPI,     &ReadProfile};
} // namespace Commands560
