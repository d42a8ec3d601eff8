/*
 * Every method holds m_mutex for the whole call and hands out copies, so a reader never sees a
 * table half replaced.
 */
#include "shared_device_table.h"

void SharedDeviceTable::replace(const QList<DeviceEntry> &entries)
{
    QMutexLocker lock(&m_mutex);
    m_entries = entries;
}

QList<DeviceEntry> SharedDeviceTable::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

std::optional<DeviceEntry> SharedDeviceTable::entry(int index) const
{
    QMutexLocker lock(&m_mutex);
    if (index < 0 || index >= m_entries.size())
        return std::nullopt;
    return m_entries.at(index);
}

void SharedDeviceTable::clearCommandPath(int index, const QString &path)
{
    QMutexLocker lock(&m_mutex);
    // The path check and the clear run under one lock, so a replace cannot slip in between them.
    if (index >= 0 && index < m_entries.size() && m_entries[index].commandPath == path)
        m_entries[index].commandPath.clear();
}

void SharedDeviceTable::clearEventPath(int index, const QString &path)
{
    QMutexLocker lock(&m_mutex);
    if (index >= 0 && index < m_entries.size() && m_entries[index].eventPath == path)
        m_entries[index].eventPath.clear();
}
