/*
 * Keeps the global file, the factory default profile and ten profile files open as StoreFile
 * objects, and routes reads and writes to the current profile, the default profile or the global
 * store. The global store falls back to the factory global file only when the global file's
 * outline is not Sound; each profile falls back to the default profile. Every operation that
 * replaces a profile or the global file first reads and checks the new bytes. It then releases the
 * store holding the old file, writes the file by replacement and reopens the store. Write and
 * import failures go to two reports declared before the stores, so they outlive them.
 */
#include "config_store.h"

#include "safe_file.h"
#include "settings_file_check.h"
#include "store_file.h"
#include "store_paths.h"
#include "stored_value.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// Profile files are a few kilobytes; anything much larger is not one.
constexpr qint64 maxProfileFileSize = 1024 * 1024;

// An index is used by its text form, so index 2 gives the key "XYSensitive/2".
QString xySensitiveKey(const QVariant &index)
{
    return QStringLiteral("XYSensitive/") + index.toString();
}

} // namespace

ConfigStore::ConfigStore()
{
    openGlobalStore();
    // The default profile is opened before the profiles because each profile store gets m_default
    // as its fallback.
    m_default = std::make_unique<StoreFile>(StorePaths::defaultProfileFile(), StorePaths::profileGroups(), nullptr,
                                            StoreFile::Missing::IsDamage, &m_writeFailures);
    for (int i = 0; i < StorePaths::profileCount; ++i)
        m_profiles[i] = openProfileFile(profileFileName(i));
    m_currentProfile = 0;

    // The device flags are read once here; a later setGlobalData or resetApconfig does not change
    // the cached values.
    m_isColorful = getGlobalData(QStringLiteral("mouse/isColorful")).toBool();
    m_isGun = getGlobalData(QStringLiteral("mouse/isGun")).toBool();
    m_icType = getGlobalData(QStringLiteral("mouse/icType")).toString();
    m_is55328 = getGlobalData(QStringLiteral("mouse/is55328")).toBool();
}

ConfigStore::~ConfigStore()
{
    // Profiles are released before the default they fall back to, and the global store before the
    // factory store it falls back to.
    for (auto &profile : m_profiles)
        profile.reset();
    m_default.reset();
    m_global.reset();
    m_factoryGlobal.reset();
}

std::unique_ptr<StoreFile> ConfigStore::openProfileFile(const QString &path) const
{
    return std::make_unique<StoreFile>(path, StorePaths::profileGroups(), m_default.get(), StoreFile::Missing::IsDamage,
                                       &m_writeFailures);
}

void ConfigStore::openGlobalStore()
{
    // m_global is released before the factory store it points to.
    m_global.reset();
    m_factoryGlobal.reset();
    // The factory store exists only when the global file's outline is not Sound; otherwise
    // m_global gets a null fallback.
    const FileHealth health = outlineSettingsFile(StorePaths::globalFile(), StorePaths::globalGroups()).health;
    if (health != FileHealth::Sound)
        m_factoryGlobal = std::make_unique<StoreFile>(StorePaths::factoryGlobalFile(), StorePaths::globalGroups(), nullptr,
                                                      StoreFile::Missing::IsDamage, &m_writeFailures);
    m_global = std::make_unique<StoreFile>(StorePaths::globalFile(), StorePaths::globalGroups(), m_factoryGlobal.get(),
                                           StoreFile::Missing::IsDamage, &m_writeFailures);
}

QString ConfigStore::profileFileName(int profile)
{
    // Position 0 maps to p1.bin and position 9 to p10.bin.
    return QStringLiteral("./modules/setting/p%1.bin").arg(profile + 1);
}

bool ConfigStore::isProfileNumber(int profile, const char *operation)
{
    if (profile >= 0 && profile < StorePaths::profileCount)
        return true;
    qDebug().noquote() << QString::fromLatin1(operation) + QLatin1Char(':') << "profile" << profile << "is not 0 to 9, ignored";
    return false;
}

StoreFile &ConfigStore::current() const
{
    // There is no bounds check here: m_currentProfile changes only through setCurrentProfile,
    // which checks the range.
    return *m_profiles[m_currentProfile];
}

// ---- data access ----------------------------------------------------------

QVariant ConfigStore::getData(const QString &key, bool isRecovery) const
{
    // isRecovery reads the factory default profile instead of the current one.
    const StoreFile &store = isRecovery ? *m_default : current();
    return StoredValue::asStored(store.value(key));
}

QVariantList ConfigStore::getDataList(const QString &key, bool isRecovery) const
{
    const StoreFile &store = isRecovery ? *m_default : current();
    return StoredValue::asList(store.value(key));
}

void ConfigStore::setData(const QString &key, const QVariant &data)
{
    current().setValue(key, data);
}

void ConfigStore::setDataList(const QString &key, const QVariantList &datalist)
{
    current().setValue(key, datalist);
}

QVariant ConfigStore::getGlobalData(const QString &key) const
{
    return StoredValue::asStored(m_global->value(key));
}

void ConfigStore::setGlobalData(const QString &key, const QVariant &data)
{
    m_global->setValue(key, data);
}

void ConfigStore::resetApconfig()
{
    const QString source = StorePaths::factoryGlobalFile();
    const QString target = m_global->fileName();
    // When the factory file and the global file are one file on disk, nothing is read or written.
    if (isSameFile(source, target)) {
        qDebug().noquote() << "resetApconfig:" << source << "and" << target << "are the same file, nothing to do";
        return;
    }
    // When the factory file cannot be read, every store stays as it was.
    const std::optional<QByteArray> content = readWholeFile(source, maxProfileFileSize);
    if (!content)
        return;
    if (outlineSettingsText(*content, StorePaths::globalGroups()).health != FileHealth::Sound) {
        qWarning().noquote() << "resetApconfig:" << source << "is not a sound configuration, keeping" << target;
        return;
    }
    // Release the old store (writing what it holds) before the new file
    // takes its place, so it never writes stale keys over the new file.
    m_global.reset();
    m_factoryGlobal.reset();
    QString problem;
    // A failed write is reported, but openGlobalStore still runs, so m_global is never left null.
    if (!writeFileReplacing(target, *content, &problem))
        m_writeFailures(target, problem);
    openGlobalStore();
}

// ---- profiles -------------------------------------------------------------

void ConfigStore::setCurrentProfile(int profile)
{
    if (!isProfileNumber(profile, "setCurrentProfile"))
        return;
    m_currentProfile = profile;
}

bool ConfigStore::syncAll()
{
    // sync is called before the && so every profile is written even after an earlier one fails.
    bool ok = m_global->sync();
    for (auto &profile : m_profiles)
        ok = profile->sync() && ok;
    return ok;
}

void ConfigStore::saveProfile(int profile, FileChooser &chooser)
{
    if (!isProfileNumber(profile, "saveProfile"))
        return;
    const QString target = chooser.saveFileName(QCoreApplication::translate("myQQuickView", "Save File"),
                                                QCoreApplication::translate("myQQuickView", "Profile(*.pf)"),
                                                QStringLiteral("pf"));
    if (target.isEmpty())
        return;
    if (isRefusedExportTarget(target, StorePaths::dataTree(), "saveProfile")) {
        m_writeFailures(target, exportIntoDataTreeProblem());
        return;
    }
    // The export holds the profile as it is now, pending writes included.
    m_profiles[profile]->sync();
    QString problem;
    // A failure with an empty problem text is not reported.
    if (!replaceFileWithCopy(m_profiles[profile]->fileName(), target, &problem) && !problem.isEmpty())
        m_writeFailures(target, problem);
}

bool ConfigStore::loadProfile(int profile, FileChooser &chooser)
{
    if (!isProfileNumber(profile, "loadProfile"))
        return false;
    const QString source = chooser.openFileName(QCoreApplication::translate("myQQuickView", "Open File"),
                                                QCoreApplication::translate("myQQuickView", "Profile(*.pf)"));
    if (source.isEmpty())
        return false;
    // Importing a profile's own file does nothing and returns false.
    if (isSameFile(source, m_profiles[profile]->fileName())) {
        qDebug().noquote() << "loadProfile:" << source << "is the profile's own file, nothing to do";
        return false;
    }
    // All stores are synced first, so the bytes read include their pending writes.
    syncAll(); // the chosen file may be another profile's file
    QString problem;
    const std::optional<QByteArray> content = readWholeFile(source, maxProfileFileSize, &problem);
    if (!content) {
        m_importFailures(source, problem);
        return false;
    }
    // Content that fails isProfileText is reported as an import failure, and the profile keeps its
    // file.
    if (!isProfileText(*content)) {
        qWarning().noquote() << "loadProfile:" << source << "is not a profile file, keeping profile" << profile;
        m_importFailures(source, QStringLiteral("not a profile file"));
        return false;
    }
    return replaceProfileFile(profile, *content);
}

void ConfigStore::resetProfile(int profile)
{
    if (!isProfileNumber(profile, "resetProfile"))
        return;
    const QString source = m_default->fileName();
    const std::optional<QByteArray> content = readWholeFile(source, maxProfileFileSize);
    if (!content)
        return;
    if (!isProfileText(*content)) {
        qWarning().noquote() << "resetProfile:" << source << "is not a sound profile, keeping profile" << profile;
        return;
    }
    replaceProfileFile(profile, *content);
}

void ConfigStore::copyProfile(int destprofile, int srcprofile)
{
    if (!isProfileNumber(destprofile, "copyProfile") || !isProfileNumber(srcprofile, "copyProfile"))
        return;
    const QString source = m_profiles[srcprofile]->fileName();
    // The same number, or two numbers whose files are one file on disk, is a no-op.
    if (destprofile == srcprofile || isSameFile(source, m_profiles[destprofile]->fileName())) {
        qDebug().noquote() << "copyProfile: source and destination are the same file, nothing to do";
        return;
    }
    // The source is synced so the copy includes its pending writes.
    m_profiles[srcprofile]->sync();
    const std::optional<QByteArray> content = readWholeFile(source, maxProfileFileSize);
    if (!content)
        return;
    if (!isProfileText(*content)) {
        qWarning().noquote() << "copyProfile:" << source << "is not a sound profile, keeping profile" << destprofile;
        return;
    }
    replaceProfileFile(destprofile, *content);
}

bool ConfigStore::replaceProfileFile(int profile, const QByteArray &content)
{
    std::unique_ptr<StoreFile> &slot = m_profiles[profile];
    const QString target = slot->fileName();
    // Written and released before the rename: a store released later would
    // write its stale keys over the new file.
    slot.reset();
    QString problem;
    const bool replaced = writeFileReplacing(target, content, &problem);
    if (!replaced)
        m_writeFailures(target, problem);
    // The store is reopened even after a failed write, on whatever the file then holds.
    slot = openProfileFile(target);
    return replaced;
}

QSettings *ConfigStore::profileStore(int profile)
{
    if (!isProfileNumber(profile, "profileStore"))
        return nullptr;
    return m_profiles[profile]->settings();
}

QSettings *ConfigStore::defaultProfileStore()
{
    return m_default->settings();
}

// ---- X/Y sensitivity ------------------------------------------------------

QVariant ConfigStore::getXYSensitive(const QVariant &index) const
{
    const QVariant value = StoredValue::asStored(current().value(xySensitiveKey(index)));
    // An absent key yields an invalid value, and the default sensitivity 4 is returned; any stored
    // value, even 0, is returned as it is.
    if (!value.isValid())
        return 4;
    return value;
}

void ConfigStore::setXYSensitive(const QVariant &index, const QVariant &xyData)
{
    current().setValue(xySensitiveKey(index), xyData);
}
