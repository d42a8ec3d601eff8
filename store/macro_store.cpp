/*
 * Keeps each macro as its own INI file in one folder, and keeps the names bound to macros in the
 * profiles of a ConfigStore. Names pass FileNameCheck before any file is touched: newNameProblem
 * for names a call creates, addressesFileInFolder for names already on disk. Edits go through
 * editSettingsFile, imports through a temporary file renamed into place, and exports through
 * replaceFileWithCopy. Failures are handed to the store's writeFailures or importFailures reports.
 * The binding operations switch the store's current profile through forEachProfile, which puts the
 * caller's profile back afterwards.
 */
#include "macro_store.h"

#include "checked_read.h"
#include "config_store.h"
#include "file_chooser.h"
#include "file_name_check.h"
#include "safe_file.h"
#include "settings_file_check.h"
#include "settings_save.h"
#include "stored_value.h"
#include "write_failure.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <functional>

namespace {

// These are the only groups an imported file may hold to count as a macro file;
// outlineSettingsText judges the imported bytes against them.
const QStringList &macroGroups()
{
    static const QStringList groups{QStringLiteral("config"), QStringLiteral("macro")};
    return groups;
}

// Edits a macro file through the settings library's checked atomic save: a
// failed write leaves the old file as it was; a macro file that is a link,
// a pipe or a device, or is too large, is not touched.
bool editMacroFile(const QString &path, const WriteFailureReport &report,
                   const std::function<void(QSettings &)> &edit)
{
    return editSettingsFile(path, QStringLiteral("macro file"), &report, edit);
}

// A value of a macro file as text; a value the settings library split into a
// list (an unquoted comma) is joined again.
QString asText(const QVariant &value)
{
    // A stored "a,b" comes back from the library as the list ["a", "b"] and is joined with a bare
    // ',' into "a,b"; any other value goes through toString().
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// Runs visit for profiles 0..count-1 as the current profile, then restores
// the current profile, so every read and write goes through the store's own
// checks.
void forEachProfile(ConfigStore &config, int count, const std::function<void(int)> &visit)
{
    // The current profile is saved first so visit can switch profiles freely; the caller's profile
    // is current again when the loop ends.
    const int current = config.currentProfile();
    for (int profile = 0; profile < count; ++profile) {
        config.setCurrentProfile(profile);
        visit(profile);
    }
    config.setCurrentProfile(current);
}

} // namespace

MacroStore::MacroStore(ConfigStore &config, QString folder)
    : m_config(config), m_folder(std::move(folder))
{
}

QString MacroStore::fileName(const QString &name) const
{
    // The name is not checked here. For example, "walk" in "./modules/macro" gives
    // "./modules/macro/walk.bin", and each caller checks the name before it uses the path.
    return m_folder + QLatin1Char('/') + name + QStringLiteral(".bin");
}

bool MacroStore::exists(const QString &name) const
{
    // Anything at the name counts: a macro whose file is not a regular file
    // is refused when read or written, with a debug line and a report.
    const QFileInfo info(fileName(name));
    // isSymLink covers a link whose target is gone, which exists() alone reports as absent. A name
    // that fails addressesFileInFolder never exists.
    return FileNameCheck::addressesFileInFolder(name) && (info.exists() || info.isSymLink());
}

QString MacroStore::nameProblem(const QString &name)
{
    return FileNameCheck::newNameProblem(name);
}

bool MacroStore::addressable(const QString &name, const char *operation) const
{
    if (FileNameCheck::addressesFileInFolder(name))
        return true;
    qDebug().noquote() << QString::fromLatin1(operation) + QLatin1Char(':') << "macro name" << name
                       << "does not name a file in" << m_folder;
    return false;
}

bool MacroStore::createMacroIni(const QString &name, uint macroIndex)
{
    // Presence is checked before the naming rules, so an existing file under a name that
    // newNameProblem would now refuse still answers true.
    if (exists(name)) {
        // Never reset a macro that is there: a failed import answers with
        // this call, under a name whose file may hold a macro.
        qDebug().noquote() << "createMacroIni: macro" << name << "exists, left as it is";
        return true;
    }
    if (const QString problem = nameProblem(name); !problem.isEmpty()) {
        qDebug().noquote() << "createMacroIni: refused macro name" << name << ":" << problem;
        return false;
    }
    QDir().mkpath(m_folder);
    // The new file holds only [config]. With total 0, loadMacroIni gives back just the repeat
    // value "1".
    return editMacroFile(fileName(name), m_config.writeFailures(), [&](QSettings &settings) {
        settings.setValue(QStringLiteral("config/index"), macroIndex);
        settings.setValue(QStringLiteral("config/total"), 0);
        settings.setValue(QStringLiteral("config/repeat"), 1);
        settings.setValue(QStringLiteral("config/did"), -1);
    });
}

bool MacroStore::saveMacroIni(const QString &name, const QStringList &macros, const QVariant &repeat)
{
    // A name without a file gives false, so this call never creates a macro.
    if (!addressable(name, "saveMacroIni") || !exists(name))
        return false;
    if (macros.size() > kMaxActions) {
        qDebug().noquote() << "saveMacroIni: macro" << name << "has" << macros.size() << "actions, more than"
                           << kMaxActions << "- not saved";
        return false;
    }
    return editMacroFile(fileName(name), m_config.writeFailures(), [&](QSettings &settings) {
        // Clearing [macro] first drops old entries beyond the new count: going from 5 actions to 3
        // leaves no stale keys 3 and 4.
        settings.remove(QStringLiteral("macro"));
        settings.setValue(QStringLiteral("config/total"), macros.size());
        settings.setValue(QStringLiteral("config/repeat"), StoredValue::toWritable(repeat));
        for (int i = 0; i < macros.size(); ++i)
            settings.setValue(QStringLiteral("macro/") + QString::number(i), macros.at(i));
    });
}

QStringList MacroStore::loadMacroIni(const QString &name) const
{
    if (!addressable(name, "loadMacroIni") || !exists(name))
        return {};
    const QString path = fileName(name);
    const SettingsSnapshot snapshot(path, kMaxFileSize);
    // Only a missing file gives an empty list. A file that exists but is not read gives the single
    // entry "0", which is a repeat count with no actions.
    if (snapshot.status() != CheckedRead::Status::Read) {
        qWarning().noquote() << "loadMacroIni:" << path << "is" << snapshot.problem() << "- loaded as an empty macro";
        return {QStringLiteral("0")};
    }
    const QSettings &settings = snapshot.settings();
    bool isNumber = false;
    const qint64 stored = asText(settings.value(QStringLiteral("config/total"))).trimmed().toLongLong(&isNumber);
    // The total is clamped to 0..kMaxActions: "5000" reads as 1024 and "-2" as 0. Text that is not
    // a number reads as 0 without a debug line.
    const qint64 total = isNumber ? std::clamp<qint64>(stored, 0, kMaxActions) : 0;
    if (isNumber && stored != total)
        qDebug().noquote() << "loadMacroIni:" << path << "gives total" << stored << ", read as" << total;
    QStringList loaded;
    for (qint64 i = 0; i < total; ++i) {
        const QVariant value = settings.value(QStringLiteral("macro/") + QString::number(i));
        // An action missing from the file loads as "0", so the list always holds total actions.
        loaded << (value.isValid() ? asText(value) : QStringLiteral("0"));
    }
    const QVariant repeat = settings.value(QStringLiteral("config/repeat"));
    // The repeat count is always the last entry, or "0" when absent. So total 2 gives three
    // entries, and callers take the final one apart from the actions.
    loaded << (repeat.isValid() ? asText(repeat) : QStringLiteral("0"));
    return loaded;
}

bool MacroStore::deleteMacroIni(const QString &name)
{
    if (!addressable(name, "deleteMacroIni") || !exists(name))
        return false;
    QFile file(fileName(name));
    if (!file.remove()) {
        qWarning().noquote() << "deleteMacroIni: cannot delete" << file.fileName() << ":" << file.errorString();
        return false;
    }
    return true;
}

bool MacroStore::importMacro(const QString &name, FileChooser &chooser)
{
    // The dialog opens before the name is looked at, so cancelling gives false even when the macro
    // already exists.
    const QString source = chooser.openFileName(QCoreApplication::translate("myQQuickView", "Open File"),
                                                QCoreApplication::translate("myQQuickView", "Macro(*.mc)"));
    if (source.isEmpty())
        return false;
    // An existing macro is kept and the call counts as a success, so repeating an import never
    // overwrites the user's file.
    if (exists(name)) {
        qDebug().noquote() << "loadMacroFile: macro" << name << "exists, kept; nothing imported";
        return true;
    }
    if (const QString problem = nameProblem(name); !problem.isEmpty()) {
        qDebug().noquote() << "loadMacroFile: refused macro name" << name << ":" << problem;
        return false;
    }
    QString readProblem;
    // A source that cannot be read within kMaxFileSize goes to importFailures with readProblem,
    // because the fault lies with the chosen file.
    const std::optional<QByteArray> bytes = readWholeFile(source, kMaxFileSize, &readProblem);
    if (!bytes) {
        m_config.importFailures()(source, readProblem);
        return false;
    }
    // Any health other than Sound refuses the import; the text is outlined against the config and
    // macro groups only.
    const FileHealth health = outlineSettingsText(*bytes, macroGroups()).health;
    if (health != FileHealth::Sound) {
        qWarning().noquote() << "loadMacroFile:" << source << "is not a macro file (" + describeHealth(health) + "), nothing imported";
        m_config.importFailures()(source, QStringLiteral("not a macro file"));
        return false;
    }
    // Written whole beside the target, then renamed into place; the rename
    // never replaces a file that appeared meanwhile.
    QDir().mkpath(m_folder);
    QTemporaryFile temporary(m_folder + QStringLiteral("/.import-XXXXXX"));
    // errno is cleared before each step, so describeWriteError reports this step's error and not
    // an older one.
    errno = 0;
    if (!temporary.open() || temporary.write(*bytes) != bytes->size() || !temporary.flush()) {
        const QString problem = describeWriteError(errno);
        qWarning().noquote() << "loadMacroFile: cannot write into" << m_folder << ":" << problem;
        m_config.writeFailures()(fileName(name), problem);
        return false;
    }
    errno = 0;
    if (!temporary.rename(fileName(name))) {
        const QString problem = describeWriteError(errno);
        qWarning().noquote() << "loadMacroFile: cannot place" << fileName(name) << ":" << problem;
        m_config.writeFailures()(fileName(name), problem);
        return false;
    }
    // Once the rename succeeds, turning off auto-removal keeps the placed macro file from being
    // deleted when temporary is destroyed; on the failure paths above, the temporary file is still
    // removed.
    temporary.setAutoRemove(false);
    return true;
}

bool MacroStore::exportMacro(const QString &name, FileChooser &chooser)
{
    // The name is checked before the dialog opens, but the file's presence is checked only after a
    // target is chosen.
    if (!addressable(name, "saveMacroFile"))
        return false;
    const QString source = fileName(name);
    const QString target = chooser.saveFileName(QCoreApplication::translate("myQQuickView", "Save File"),
                                                QCoreApplication::translate("myQQuickView", "Macro(*.mc)"),
                                                QStringLiteral("mc"));
    if (target.isEmpty())
        return false;
    if (!exists(name)) {
        qDebug().noquote() << "saveMacroFile: macro" << name << "has no file, nothing exported";
        return false;
    }
    // The data tree is the parent of the macro folder: for "./modules/macro", that is the absolute
    // path of "./modules".
    if (isRefusedExportTarget(target, QFileInfo(m_folder).absolutePath(), "saveMacroFile")) {
        m_config.writeFailures()(target, exportIntoDataTreeProblem());
        return false;
    }
    QString problem;
    if (replaceFileWithCopy(source, target, &problem))
        return true;
    if (!problem.isEmpty())
        m_config.writeFailures()(target, problem);
    return false;
}

bool MacroStore::renameMacro(const QString &oldname, const QString &newname)
{
    if (!exists(oldname)) {
        qDebug().noquote() << "modifyMacroNameUpdateProfile: macro" << oldname << "has no file";
        return false;
    }
    if (const QString problem = nameProblem(newname); !problem.isEmpty()) {
        qDebug().noquote() << "modifyMacroNameUpdateProfile: refused macro name" << newname << ":" << problem;
        return false;
    }
    if (QFileInfo::exists(fileName(newname))) {
        qDebug().noquote() << "modifyMacroNameUpdateProfile: macro" << newname << "exists already";
        return false;
    }
    // The rename never replaces an existing file.
    QFile file(fileName(oldname));
    // Bindings are touched only after the file rename succeeds, so a failed rename changes
    // nothing.
    if (!file.rename(fileName(newname))) {
        qWarning().noquote() << "modifyMacroNameUpdateProfile: cannot rename" << fileName(oldname) << ":"
                             << file.errorString();
        return false;
    }
    forEachProfile(m_config, kBoundProfiles, [&](int profile) {
        QSettings *settings = m_config.profileStore(profile);
        // A profile without a store is skipped, and its bindings stay as they were.
        if (!settings)
            return;
        settings->beginGroup(QStringLiteral("mouseMacroKey"));
        const QStringList keys = settings->childKeys();
        settings->endGroup();
        for (const QString &key : keys) {
            const QString path = QStringLiteral("mouseMacroKey/") + key;
            // Only exact matches change: a binding to "walk2" is kept when "walk" is renamed.
            if (asText(m_config.getData(path, false)) == oldname)
                m_config.setData(path, newname);
        }
    });
    m_config.syncAll();
    return true;
}

void MacroStore::forEachBinding(const QString &macroName,
                                const std::function<void(int profile, const QString &key)> &visit)
{
    forEachProfile(m_config, kBoundProfiles, [&](int profile) {
        for (int button = 0; button < 16; ++button) {
            const QString key = QStringLiteral("mouseKeyMatrix/") + QString::number(button);
            const QVariantList definition = m_config.getDataList(key, false);
            // A definition binds a macro only when it has at least three entries and the first is
            // 4; its third entry names the mouseMacroKey slot that holds the bound name.
            if (definition.size() < 3 || definition.at(0).toInt() != 4)
                continue;
            const QString bound = asText(m_config.getData(QStringLiteral("mouseMacroKey/") + definition.at(2).toString(), false));
            if (bound == macroName)
                visit(profile, key);
        }
    });
}

void MacroStore::unbindMacro(const QString &macroName)
{
    forEachBinding(macroName, [&](int, const QString &key) {
        // Passing true asks for the factory definition of the same key. When none is known, the
        // button keeps its macro binding.
        const QVariantList factory = m_config.getDataList(key, true);
        if (factory.isEmpty()) {
            qDebug().noquote() << "deleteMacroUpdateProfile: no factory definition for button"
                               << key.section(QLatin1Char('/'), 1) << ", kept";
            return;
        }
        m_config.setDataList(key, factory);
    });
    m_config.syncAll();
}

int MacroStore::boundButtonCount(const QString &macroName, int skipProfile)
{
    int count = 0;
    forEachBinding(macroName, [&](int profile, const QString &) {
        // With skipProfile -1, no profile is skipped. For example, two bound buttons in profile 1
        // and one in profile 3 give 3, or 2 when skipProfile is 3.
        if (profile != skipProfile)
            ++count;
    });
    return count;
}
