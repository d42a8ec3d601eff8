/*
 * Turns the numbered device sections of a settings file into DeviceEntry values and then attaches
 * HID interface paths to them. readDeviceTable reads "common/deviceCount" and then one section per
 * index, each field through a small reader that falls back to a default instead of failing.
 * lookupInterfaces runs afterwards on the finished list: it clears both paths of each entry and
 * refills them from the backend's enumeration, so calling it again after a device is unplugged
 * leaves that entry with empty paths.
 */
#include "device_entry.h"

#include "hid_backend.h"

#include <QDebug>
#include <QSettings>

namespace {

// True only for a present value that QVariant can turn into text; readBool uses it so that a
// missing or non-text key reads as false.
bool hasText(const QVariant &value)
{
    return value.isValid() && value.canConvert<QString>();
}

// Hexadecimal 16-bit field; missing gives 0, text that does not parse gives 0.
quint16 readHex16(QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return 0;
    bool ok = false;
    // Parsed in base 16, so "1A2B" gives 0x1A2B, while "12345" is above 0xFFFF, fails the
    // conversion and falls back to 0 with a debug line.
    const quint16 number = value.toString().trimmed().toUShort(&ok, 16);
    if (!ok) {
        qDebug().noquote() << "Device table:" << key << "is not a 16-bit hex number:"
                           << value.toString() << "- using 0";
        return 0;
    }
    return number;
}

// A missing key gives -1, the same as DeviceEntry's default, but text that does not parse gives 0
// without a debug line. The text is hexadecimal, so "10" reads as 16.
int readType(QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return -1;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok, 16);
    return ok ? number : 0;
}

// Only empty text, "0" and "false" in any case read as false; any other text, such as "no", reads
// as true.
bool readBool(QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (!hasText(value))
        return false;
    const QString text = value.toString().trimmed();
    return !(text.isEmpty() || text == QLatin1String("0")
             || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

// Decimal, unlike the per-device fields. Unparsable or negative text reads as 0, and "100" is
// clamped to 64.
int readDeviceCount(QSettings &settings)
{
    const QVariant value = settings.value(QStringLiteral("common/deviceCount"));
    if (!value.isValid())
        return 0;
    bool ok = false;
    const int count = value.toString().trimmed().toInt(&ok);
    if (!ok || count < 0) {
        qDebug().noquote() << "Device table: common/deviceCount" << value.toString()
                           << "is not a count - reading no devices";
        return 0;
    }
    if (count > kMaxDeviceCount) {
        qDebug().noquote() << "Device table: common/deviceCount" << count << "clamped to"
                           << kMaxDeviceCount;
        return kMaxDeviceCount;
    }
    return count;
}

} // namespace

// A skipped section leaves no gap: if section 1 is skipped, section 2 becomes list index 1, and
// later code uses list indexes, not section numbers.
QList<DeviceEntry> readDeviceTable(QSettings &settings)
{
    QList<DeviceEntry> table;
    const int count = readDeviceCount(settings);
    for (int i = 0; i < count; ++i) {
        const QString section = QString::number(i) + QLatin1Char('/');
        DeviceEntry entry;
        entry.type = readType(settings, section + QLatin1String("type"));
        entry.vid = readHex16(settings, section + QLatin1String("vid"));
        entry.pid = readHex16(settings, section + QLatin1String("pid"));
        entry.usagePage = readHex16(settings, section + QLatin1String("usagePage"));
        entry.usage = readHex16(settings, section + QLatin1String("usage"));
        entry.usagePage2 = readHex16(settings, section + QLatin1String("usagePage2"));
        entry.usage2 = readHex16(settings, section + QLatin1String("usage2"));

        const QVariant length = settings.value(section + QLatin1String("reportLength"));
        bool ok = true;
        // A missing key gives 32. Present text that does not parse sets ok to false, and "600" is
        // above kMaxReportLength; both skip the entry.
        entry.reportLength = length.isValid() ? length.toString().trimmed().toInt(&ok) : 32;
        if (!ok || entry.reportLength < 1 || entry.reportLength > kMaxReportLength) {
            qDebug().noquote() << "Device table: section" << i << "has reportLength"
                               << length.toString() << "outside 1.." << kMaxReportLength
                               << "- entry skipped";
            continue;
        }
        entry.isEncode = readBool(settings, section + QLatin1String("isEncode"));
        const QVariant code = settings.value(section + QLatin1String("sCode"));
        // Without an "sCode" key the entry keeps the default code from DeviceEntry.
        if (code.isValid())
            entry.sCode = code.toString();
        table.append(entry);
    }
    return table;
}

// Paths are cleared before matching, so an entry whose device no longer enumerates ends with both
// paths empty.
void lookupInterfaces(HidBackend &backend, QList<DeviceEntry> &table)
{
    for (DeviceEntry &entry : table) {
        entry.commandPath.clear();
        entry.eventPath.clear();
        const QList<HidInterfaceInfo> interfaces = backend.enumerate(entry.vid, entry.pid);
        for (const HidInterfaceInfo &info : interfaces) {
            // The two checks are independent: an interface that matches both usage pairs sets both
            // paths, and a later matching interface replaces an earlier path.
            if (info.usagePage == entry.usagePage && info.usage == entry.usage)
                entry.commandPath = QString::fromLocal8Bit(info.path);
            if (info.usagePage == entry.usagePage2 && info.usage == entry.usage2)
                entry.eventPath = QString::fromLocal8Bit(info.path);
        }
    }
}
