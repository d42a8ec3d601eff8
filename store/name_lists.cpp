#include "name_lists.h"

#include "checked_read.h"
#include "settings_file_check.h"
#include "store_file.h"
#include "store_paths.h"
#include "stored_value.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <optional>

#include <sys/stat.h>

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

// What tells one version of the file from another without reading it: a
// save puts a new file in place (a new inode), an edit in place changes its
// size or its modification and change times.
struct FileIdentity
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    mode_t mode = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileIdentity &) const = default;
};

FileIdentity identify(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true,
            info.st_dev,
            info.st_ino,
            info.st_size,
            info.st_mode,
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

const QStringList &allListKeys()
{
    static const QStringList keys{QStringLiteral("macro/macroName"), QStringLiteral("gun/gunName"),
                                  QStringLiteral("profile/profileName"), QStringLiteral("gun/selectGun")};
    return keys;
}

// The lists as last read, with the file (by absolute name, as the working
// folder may change) and the identity they were read from.
struct ReadLists
{
    QString path;
    FileIdentity identity;
    QHash<QString, QVariant> values;
    bool valid = false;
};

ReadLists &lastRead()
{
    static ReadLists lists;
    return lists;
}

int &readCount()
{
    static int count = 0;
    return count;
}

void forgetLastRead()
{
    lastRead().valid = false;
}

const QHash<QString, QVariant> &currentLists()
{
    const QString path = QFileInfo(StorePaths::nameListFile()).absoluteFilePath();
    const FileIdentity identity = identify(path);
    ReadLists &lists = lastRead();
    if (lists.valid && lists.path == path && lists.identity == identity)
        return lists.values;
    // Read through a private copy: the settings library keeps what it read
    // of a name and reads it again only when the file's size or modification
    // time changed, which misses a new file of the same size put in place
    // within the same millisecond.
    ++readCount();
    const SettingsSnapshot names(StorePaths::nameListFile());
    QString cutKey; // the key of a cut-off last line: its value is not trusted
    if (names.status() == CheckedRead::Status::Read) {
        const SettingsOutline outline = outlineSettingsText(names.bytes(), StorePaths::nameListGroups());
        cutKey = outline.cutKey;
        // A missing or empty file is simply a file without lists.
        if (outline.health != FileHealth::Sound && outline.health != FileHealth::Empty)
            qWarning().noquote() << "Setting file" << StorePaths::nameListFile() << "is"
                                 << describeHealth(outline.health) + QLatin1Char(':') << "reading what it holds";
    } else if (names.status() != CheckedRead::Status::Missing) {
        qWarning().noquote() << "Setting file" << StorePaths::nameListFile() << "is" << names.problem()
                             << "- not reading it";
    }
    lists.values.clear();
    for (const QString &key : allListKeys()) {
        if (key != cutKey)
            lists.values.insert(key, StoredValue::asStored(names.settings().value(key)));
    }
    lists.path = path;
    lists.identity = identity;
    lists.valid = true;
    return lists.values;
}

} // namespace

int fileReads()
{
    return readCount();
}

QVariantList getNameList(const QVariant &type)
{
    const std::optional<QString> key = keyOfType(type, "getNameList");
    if (!key)
        return {};
    const QVariant stored = currentLists().value(*key);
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
    forgetLastRead();
    return true;
}

} // namespace NameLists
