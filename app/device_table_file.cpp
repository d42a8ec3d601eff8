/*
 * Reads the device table afresh for each check. The user's file is replaced whole by the factory
 * file when it is unhealthy or names no device. acceptMouse then runs one check: it looks up
 * interfaces, hands the table to Hid_Thread, and tries the entries that have a command path in
 * table order until one passes the handshake.
 */
#include "device_table_file.h"

#include "device/hid_thread.h"

#include "store/checked_read.h"
#include "store/settings_file_check.h"

#include <QDebug>

QList<DeviceEntry> loadDeviceTable(const QString &path, const QString &factoryPath)
{
    SettingsSnapshot file(path);
    const FileHealth health = outlineCheckedRead(file.status(), file.bytes(), StorePaths::globalGroups()).health;
    if (health == FileHealth::Sound) {
        QList<DeviceEntry> table = readDeviceTable(file.settings());
        if (!table.isEmpty())
            return table;
        qWarning().noquote() << "Device table" << path << "names no device: using the factory table" << factoryPath;
    } else {
        qWarning().noquote() << "Device table" << path << "is" << describeHealth(health) + QLatin1Char(':')
                             << "using the factory table" << factoryPath << "whole";
    }
    SettingsSnapshot factory(factoryPath);
    // An unreadable factory file is only warned about; its settings are still parsed, which may
    // give an empty table.
    if (factory.status() != CheckedRead::Status::Read)
        qWarning().noquote() << "Factory device table" << factoryPath << "cannot be read:" << factory.problem();
    return readDeviceTable(factory.settings());
}

bool acceptMouse(Hid_Thread &hid, QList<DeviceEntry> *lookedUp)
{
    QList<DeviceEntry> table = loadDeviceTable();
    lookupInterfaces(hid.backend(), table);
    // The index j below refers to this table, so it must be handed over before the handshake loop.
    hid.setDeviceTable(table);
    if (lookedUp)
        *lookedUp = table;
    for (int j = 0; j < table.size(); ++j) {
        if (!table.at(j).commandPath.isEmpty() && hid.chkDeviceIsEnCode(j))
            return true;
    }
    return false;
}
