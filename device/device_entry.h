#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QSettings;
class HidBackend;

// One device section of the global configuration, plus the two interface
// paths that the interface lookup finds for it.
struct DeviceEntry
{
    int type = -1;
    quint16 vid = 0;
    quint16 pid = 0;
    quint16 usagePage = 0;
    quint16 usage = 0;
    quint16 usagePage2 = 0;
    quint16 usage2 = 0;
    int reportLength = 32;
    bool isEncode = false;
    QString sCode = QStringLiteral("371592");
    QString commandPath;
    QString eventPath;

    bool operator==(const DeviceEntry &) const = default;
};

// Largest "common/deviceCount" honoured; larger counts are clamped.
inline constexpr int kMaxDeviceCount = 64;
// Largest report payload a device entry may declare.
inline constexpr int kMaxReportLength = 512;

// Reads the device table from the settings ("common/deviceCount" sections
// "0".."n-1"). Damaged values never overrun: the count is clamped to
// 0..kMaxDeviceCount, unparsable hex numbers read as 0, and an entry whose
// reportLength is outside 1..kMaxReportLength is skipped with a debug line.
QList<DeviceEntry> readDeviceTable(QSettings &settings);

// Fills the command and event path of every entry from the HID interfaces
// enumerated for its vid/pid (0 = any); a later match overwrites an earlier one.
void lookupInterfaces(HidBackend &backend, QList<DeviceEntry> &table);
