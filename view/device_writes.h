#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What one sequence of the device engine wrote to the mouse: every command,
// in the order it ran, with the part of the settings it carried and how it
// ended. A part is written when every command of it was done.

// The parts of the settings the user can tell apart.
enum class DevicePart { Buttons, Macros, Dpi, Lighting, ReportRate, Recoil, ProfileSwitch };
inline constexpr int kDevicePartCount = 7;

// How a command ended.
enum class WriteFailure {
    None,         // done
    WriteError,   // the mouse refused a report of a write
    NoReply,      // a read got no (whole) reply
    TimeLimit,    // the mouse did not answer in time
    MouseRemoved, // the mouse was gone when the command failed
    LinkBusy,     // the link could not be taken
};

struct CommandWrite
{
    DevicePart part = DevicePart::Buttons;
    uchar code = 0; // the command byte
    WriteFailure failure = WriteFailure::None;
};

struct WriteResult
{
    QList<CommandWrite> commands;

    bool complete() const;
    // Parts with a failed command, in the order of their first failure.
    QList<DevicePart> failedParts() const;
    // Parts with commands, all of them done.
    QList<DevicePart> writtenParts() const;
    // The first failure of the part (None when it has none).
    WriteFailure failureOf(DevicePart part) const;
    // Every failed command failed because the mouse was gone.
    void markMouseRemoved();
};

// The names the scene uses for parts and failures ("lighting", "removed").
QString partName(DevicePart part);
QString failureName(WriteFailure failure);
