#include "name_lists.h"

#include "store_file.h"
#include "store_paths.h"
#include "stored_value.h"

#include <QDebug>

#include <optional>

namespace NameLists {

namespace {

std::optional<QString> keyOfType(const QVariant &type, const char *operation)
{
    bool ok = false;
    const uint number = type.toUInt(&ok);
    switch (ok ? number : 99u) {
    case 0: return QStringLiteral("macro/macroName");
    case 1: return QStringLiteral("gun/gunName");
    case 2: return QStringLiteral("profile/profileName");
    case 3: return QStringLiteral("gun/selectGun");
    default:
        qDebug().noquote() << QString::fromLatin1(operation) + QLatin1Char(':') << "no name list of type"
                           << type.toString();
        return std::nullopt;
    }
}

} // namespace

QVariantList getNameList(const QVariant &type)
{
    const std::optional<QString> key = keyOfType(type, "getNameList");
    if (!key)
        return {};
    // A missing or empty file is simply a file without lists; other damage
    // is reported when the file is opened.
    const StoreFile names(StorePaths::nameListFile(), StorePaths::nameListGroups(), nullptr,
                          StoreFile::Missing::IsEmpty);
    const QVariant stored = StoredValue::asStored(names.value(*key));
    if (stored.typeId() == QMetaType::QString)
        qDebug().noquote() << "getNameList:" << *key << "holds a single text, not a list: read as empty";
    return StoredValue::asList(stored);
}

QVariant updataNameList(const QVariant &type, const QStringList &nameList, const WriteFailureReport *report)
{
    const std::optional<QString> key = keyOfType(type, "updataNameList");
    if (!key)
        return true;
    QStringList list = nameList;
    if (list.size() == 1)
        list.append(QString::fromLatin1(dummyEntry));

    // The settings library writes the whole file to a temporary file in the
    // same folder and renames it over name.bin (atomic sync is required, so
    // it never writes into the old file directly).
    StoreFile names(StorePaths::nameListFile(), StorePaths::nameListGroups(), nullptr, StoreFile::Missing::IsEmpty,
                    report);
    if (list.isEmpty())
        names.remove(*key);
    else
        names.setValue(*key, list);
    names.sync();
    return true;
}

} // namespace NameLists
