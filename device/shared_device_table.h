#pragma once

#include "device_entry.h"

#include <QMutex>

#include <optional>

// The device table, shared by the GUI thread (replaced by the connection
// watch), the link worker (commands) and the event listener. Every access is
// locked and bounds-checked: an index out of range reads as no entry.
class SharedDeviceTable
{
public:
    void replace(const QList<DeviceEntry> &entries);
    QList<DeviceEntry> entries() const;
    std::optional<DeviceEntry> entry(int index) const;
    // Empties a path of entry index, but only while it still holds path (a
    // table replaced meanwhile keeps its fresh paths).
    void clearCommandPath(int index, const QString &path);
    void clearEventPath(int index, const QString &path);

private:
    mutable QMutex m_mutex;
    QList<DeviceEntry> m_entries;
};
