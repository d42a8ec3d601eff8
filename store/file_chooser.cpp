/*
 * Helpers shared by FileChooser implementations: the folder a dialog opens in, and a chosen name
 * with the default suffix added.
 */
#include "file_chooser.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace FileChooserHelp {

QString startFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QDir(desktop).exists())
        return desktop;
    return QDir::homePath();
}

QString withDefaultSuffix(const QString &name, const QString &suffix)
{
    // A name that already has a suffix keeps it, so "a.txt" with "mc" stays "a.txt" while "walk"
    // becomes "walk.mc"; an empty name, meaning a cancelled dialog, stays empty.
    if (name.isEmpty() || suffix.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + QLatin1Char('.') + suffix;
}

} // namespace FileChooserHelp
