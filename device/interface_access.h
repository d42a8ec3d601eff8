#pragma once

#include "device_entry.h"

#include <QList>
#include <QString>

class HidBackend;

// The first command interface of the table that is there but that this user
// may not open (HidOpenResult::PermissionDenied), or an empty text. The
// connection watch asks after no mouse was accepted: a mouse that is plugged
// in but refused for lack of access rights is then named to the user.
QString firstDeniedInterface(HidBackend &backend, const QList<DeviceEntry> &table);
