#pragma once

#include "device/device_entry.h"
#include "store/store_paths.h"

#include <QList>
#include <QString>

class Hid_Thread;

// The device table for one device check, read anew from the configuration
// file every time. A file that cannot be read whole (missing, empty, binary,
// cut off, foreign, not a regular file, too large) or that names no device is
// replaced for this check by the factory table whole, with a debug line. It
// is never merged key by key with the factory file: a vendor id of the user's
// with the factory's usage pairs would name no device at all.
QList<DeviceEntry> loadDeviceTable(const QString &path = StorePaths::globalFile(),
                                   const QString &factoryPath = StorePaths::factoryGlobalFile());

// One device check: the table read anew, its interfaces looked up and handed
// to the device object, then each entry with a command interface offered the
// handshake. True when a mouse passed it (it is the current device).
// lookedUp, when given, gets the table as looked up, before a failed open
// cleared an entry's path (what a permission check needs).
bool acceptMouse(Hid_Thread &hid, QList<DeviceEntry> *lookedUp = nullptr);
