#pragma once

#include <QString>
#include <QStringList>

// Locations of the setting files, relative to the working directory (the
// program makes the folder that holds "modules/" the working directory).
namespace StorePaths {
// The data tree: everything the program keeps lies below it.
inline QString dataTree() { return QStringLiteral("./modules"); }
inline QString globalFile() { return QStringLiteral("./modules/setting/apConfig.bin"); }
inline QString factoryGlobalFile() { return QStringLiteral("./modules/setting/apConfigD.bin"); }
inline QString defaultProfileFile() { return QStringLiteral("./modules/setting/pD.bin"); }
inline QString nameListFile() { return QStringLiteral("./modules/setting/name.bin"); }

constexpr int profileCount = 10;

// Groups a sound file of each kind carries at least one of.
inline QStringList globalGroups() { return {QStringLiteral("common"), QStringLiteral("mouse")}; }
inline QStringList profileGroups()
{
    return {QStringLiteral("mouse"), QStringLiteral("mouseKeyMatrix"), QStringLiteral("mouseFwKeyMatrix"),
            QStringLiteral("mouseMacroKey"), QStringLiteral("XYSensitive"), QStringLiteral("selectGun")};
}
inline QStringList nameListGroups() { return {QStringLiteral("macro"), QStringLiteral("gun"), QStringLiteral("profile")}; }
} // namespace StorePaths
