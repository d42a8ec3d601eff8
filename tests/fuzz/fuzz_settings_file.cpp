// Setting files: the store's own check of a file's bytes, the profile test
// that guards imports, and the device table read from the global settings.

#include "device_entry.h"
#include "fuzz_support.h"
#include "store/settings_file_check.h"
#include "store/store_paths.h"

#include <QSettings>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::app();
    static const QString folder = FuzzSupport::workFolder({"setting"});
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);

    for (const QStringList &groups : {StorePaths::globalGroups(), StorePaths::profileGroups(),
                                      StorePaths::nameListGroups()}) {
        const SettingsOutline outline = outlineSettingsText(bytes, groups);
        if (outline.health == FileHealth::Sound && outline.keys.isEmpty())
            __builtin_trap(); // sound means at least one expected key
    }
    (void)isProfileText(bytes);

    static quint64 serial = 0;
    const QString path = QStringLiteral("modules/setting/fz") + QString::number(++serial % 64) + QStringLiteral(".bin");
    if (!FuzzSupport::writeBytes(path, data, size))
        return 0;
    (void)outlineSettingsFile(path, StorePaths::globalGroups());
    {
        QSettings settings(path, QSettings::IniFormat);
        const QList<DeviceEntry> table = readDeviceTable(settings);
        if (table.size() > kMaxDeviceCount)
            __builtin_trap();
        for (const DeviceEntry &entry : table)
            if (entry.reportLength < 1 || entry.reportLength > kMaxReportLength)
                __builtin_trap();
    }
    QFile::remove(path);
    return 0;
}
