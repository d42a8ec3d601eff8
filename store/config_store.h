#pragma once

#include "file_chooser.h"
#include "write_failure.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <memory>

class QSettings;
class StoreFile;

// The setting files the view keeps open for its whole life: the global
// configuration, the factory default profile and the ten profiles, with the
// data access of the scene, the profile operations and the device flags
// cached at construction. Paths are relative to the working directory.
//
// Profile numbers outside 0..9 are refused with a debug line. Replacing a
// file (reset, import, copy, export, global reset) writes a temporary file
// beside it and renames it over the old one; the store object of a replaced
// file is written and released before the rename and reopened after it.
// A file of the data tree that is a symbolic link is never written through.
// Every write that fails (or is refused for a link) gives a debug line that
// says why and goes to the write failure report, which the program points at
// the user.
class ConfigStore
{
public:
    ConfigStore();  // opens global store, pD.bin, p1..p10 (positions 0..9), caches flags
    ~ConfigStore(); // syncs and releases every store
    ConfigStore(const ConfigStore &) = delete;
    ConfigStore &operator=(const ConfigStore &) = delete;

    QVariant getData(const QString &key, bool isRecovery) const;
    QVariantList getDataList(const QString &key, bool isRecovery) const;
    void setData(const QString &key, const QVariant &data);
    void setDataList(const QString &key, const QVariantList &datalist);
    QVariant getGlobalData(const QString &key) const;
    void setGlobalData(const QString &key, const QVariant &data);
    void resetApconfig();

    bool isColorful() const { return m_isColorful; }
    bool isGun() const { return m_isGun; }
    QString icType() const { return m_icType; }
    bool is55328() const { return m_is55328; }

    int currentProfile() const { return m_currentProfile; }
    void setCurrentProfile(int profile);                 // out of 0..9: debug line, ignored
    void saveProfile(int profile, FileChooser &chooser); // export
    bool loadProfile(int profile, FileChooser &chooser); // import; true only when replaced
    void resetProfile(int profile);
    void copyProfile(int destprofile, int srcprofile);

    QVariant getXYSensitive(const QVariant &index) const;
    void setXYSensitive(const QVariant &index, const QVariant &xyData);

    QSettings *profileStore(int profile); // null when out of range
    QSettings *defaultProfileStore();
    static QString profileFileName(int profile); // "./modules/setting/p<n+1>.bin"

    // Writes every pending change now; false when one could not be written.
    bool syncAll();

    // Where failed writes of this store (and of the macro, recoil and name
    // list stores working with it) are reported.
    const WriteFailureReport &writeFailures() const { return m_writeFailures; }
    void setWriteFailureHandler(WriteFailureReport::Handler handler) { m_writeFailures.setHandler(std::move(handler)); }

    // Where imports (profile and macro files the user chose) that could not
    // be taken are reported.
    const ImportFailureReport &importFailures() const { return m_importFailures; }
    void setImportFailureHandler(ImportFailureReport::Handler handler) { m_importFailures.setHandler(std::move(handler)); }

private:
    static bool isProfileNumber(int profile, const char *operation);
    void openGlobalStore();
    bool replaceProfileFile(int profile, const QByteArray &content);
    StoreFile &current() const;
    std::unique_ptr<StoreFile> openProfileFile(const QString &path) const;

    WriteFailureReport m_writeFailures; // outlives the store files that report to it
    ImportFailureReport m_importFailures;
    std::unique_ptr<StoreFile> m_factoryGlobal; // only while the global file reads factory values
    std::unique_ptr<StoreFile> m_global;
    std::unique_ptr<StoreFile> m_default;
    std::array<std::unique_ptr<StoreFile>, 10> m_profiles;
    int m_currentProfile = 0;

    bool m_isColorful = false;
    bool m_isGun = false;
    QString m_icType;
    bool m_is55328 = false;
};
