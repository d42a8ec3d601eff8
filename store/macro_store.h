#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class ConfigStore;
class FileChooser;

// The recorded macros, one INI file per macro: "<folder>/" + name + ".bin"
// with [config] total/repeat (and index/did, which nothing reads) and the
// actions under [macro] 0 .. total-1. Bindings live in the profiles
// ("mouseMacroKey/" + slot holds the name bound to a macro slot).
//
// The user's files are never lost through a failed step: writes go to a
// temporary file in the folder that is renamed over the old one; imports and
// renames never replace an existing macro; new names are checked
// (FileNameCheck) so that nothing is created, renamed or deleted outside the
// folder. Counts read from a file are taken as 0 when negative and capped at
// kMaxActions, so a damaged file loads as empty or partial.
class MacroStore
{
public:
    static constexpr int kMaxActions = 1024;
    static constexpr int kBoundProfiles = 6; // profiles 0..5 carry bindings
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

    explicit MacroStore(ConfigStore &config, QString folder = QStringLiteral("./modules/macro"));

    QString fileName(const QString &name) const;
    bool exists(const QString &name) const;

    // Creates the macro file with an empty [config] (index, total 0, repeat 1,
    // did -1). An existing file is left as it is. False for a refused name or
    // a failed write.
    bool createMacroIni(const QString &name, uint macroIndex);
    // Rewrites actions and repeat count of an existing macro; false when it
    // has no file, holds more than kMaxActions actions or cannot be written.
    bool saveMacroIni(const QString &name, const QStringList &macros, const QVariant &repeat);
    // The actions followed by the repeat count; empty when there is no file.
    QStringList loadMacroIni(const QString &name) const;
    bool deleteMacroIni(const QString &name);

    // Import: copies a chosen macro file in as the macro of that name. True
    // when imported, and when a macro of that name exists already (it stays
    // as it is); false when cancelled, refused or failed.
    bool importMacro(const QString &name, FileChooser &chooser);
    // Export: copies the macro file to a chosen place outside the data tree.
    bool exportMacro(const QString &name, FileChooser &chooser);

    // Renames a macro and then its bindings in profiles 0..5. False (and
    // nothing changed) when the macro has no file, the new name is refused or
    // taken, or the rename fails.
    bool renameMacro(const QString &oldname, const QString &newname);
    // Gives every button bound to the macro in profiles 0..5 its factory key
    // definition back.
    void unbindMacro(const QString &macroName);
    // How many buttons are bound to the macro in profiles 0..5 but
    // `skipProfile` (whose buttons the caller counts itself; -1 for none).
    int boundButtonCount(const QString &macroName, int skipProfile = -1);

    // Why a name would be refused as a new macro name (empty when fine).
    static QString nameProblem(const QString &name);

private:
    // Calls visit with the key of every button bound to the macro in
    // profiles 0..5, each profile current while its buttons are visited.
    void forEachBinding(const QString &macroName, const std::function<void(int profile, const QString &key)> &visit);
    bool addressable(const QString &name, const char *operation) const;

    ConfigStore &m_config;
    QString m_folder;
};
