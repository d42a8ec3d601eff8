/*
 * Probes each command interface by opening and at once closing it, returning the path of the first
 * that was refused for lack of access rights.
 */
#include "interface_access.h"

#include "hid_backend.h"

QString firstDeniedInterface(HidBackend &backend, const QList<DeviceEntry> &table)
{
    for (const DeviceEntry &entry : table) {
        if (entry.commandPath.isEmpty())
            continue;
        HidOpenResult result = HidOpenResult::Failed;
        if (HidHandle handle = backend.openWithResult(entry.commandPath.toLocal8Bit(), result))
            backend.close(handle);
        // Other failures move on to the next entry.
        if (result == HidOpenResult::PermissionDenied)
            return entry.commandPath;
    }
    return {};
}
