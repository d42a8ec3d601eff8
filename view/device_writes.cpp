/*
 * Summarizes the command log one sequence of the device engine kept and names its parts and
 * failures for the scene. Each query scans the commands in run order, so its answers follow that
 * order. markMouseRemoved rewrites the failures in place, so queries made after it report
 * MouseRemoved.
 */
#include "device_writes.h"

bool WriteResult::complete() const
{
    // True also for an empty result, since no command failed.
    return failedParts().isEmpty();
}

QList<DevicePart> WriteResult::failedParts() const
{
    QList<DevicePart> parts;
    for (const CommandWrite &command : commands) {
        // A part is listed once, at its first failed command.
        if (command.failure != WriteFailure::None && !parts.contains(command.part))
            parts << command.part;
    }
    return parts;
}

QList<DevicePart> WriteResult::writtenParts() const
{
    const QList<DevicePart> failed = failedParts();
    QList<DevicePart> parts;
    for (const CommandWrite &command : commands) {
        // A part with one failed command stays out even when its other commands were done: Dpi
        // done, Dpi failed gives failed only.
        if (!failed.contains(command.part) && !parts.contains(command.part))
            parts << command.part;
    }
    return parts;
}

WriteFailure WriteResult::failureOf(DevicePart part) const
{
    for (const CommandWrite &command : commands) {
        if (command.part == part && command.failure != WriteFailure::None)
            return command.failure;
    }
    return WriteFailure::None;
}

void WriteResult::markMouseRemoved()
{
    for (CommandWrite &command : commands) {
        // Done commands keep None; only failures change.
        if (command.failure != WriteFailure::None)
            command.failure = WriteFailure::MouseRemoved;
    }
}

QString partName(DevicePart part)
{
    switch (part) {
    case DevicePart::Buttons: return QStringLiteral("buttons");
    case DevicePart::Macros: return QStringLiteral("macros");
    case DevicePart::Dpi: return QStringLiteral("dpi");
    case DevicePart::Lighting: return QStringLiteral("lighting");
    case DevicePart::ReportRate: return QStringLiteral("reportRate");
    case DevicePart::Recoil: return QStringLiteral("recoil");
    case DevicePart::ProfileSwitch: return QStringLiteral("profileSwitch");
    }
    // Reached only for a value outside the enum's listed parts.
    return {};
}

QString failureName(WriteFailure failure)
{
    switch (failure) {
    case WriteFailure::None: return {};
    case WriteFailure::WriteError: return QStringLiteral("writeError");
    case WriteFailure::NoReply: return QStringLiteral("noReply");
    case WriteFailure::TimeLimit: return QStringLiteral("timeLimit");
    case WriteFailure::MouseRemoved: return QStringLiteral("removed");
    case WriteFailure::LinkBusy: return QStringLiteral("busy");
    }
    return {};
}
