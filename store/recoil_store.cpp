/*
 * Reads and writes gun recoil records as INI entries under "gunData/", each write through
 * editSettingsFile and each read through a fresh SettingsSnapshot of the file. Each public
 * operation first checks exists(), so a missing file gives false or empty results and is never
 * created. Records are checked with StoredValue::isStorable and converted with toWritable before
 * writing; reads convert back with asList.
 */
#include "recoil_store.h"

#include "checked_read.h"
#include "settings_save.h"
#include "stored_value.h"
#include "write_failure.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

#include <functional>
#include <memory>

namespace {

QString recordKey(const QString &name)
{
    return QStringLiteral("gunData/") + name;
}

// A record holding a value with no text form (a script value) would be
// written as an opaque blob that reads back as nothing.
bool isStorableRecord(const QString &name, const QVariantList &record)
{
    if (StoredValue::isStorable(record))
        return true;
    qWarning().noquote() << "Recoil record" << name << "not written: it holds a value with no stored form";
    return false;
}

} // namespace

RecoilStore::RecoilStore(QString path, const WriteFailureReport *report)
    : m_path(std::move(path))
    , m_report(report)
{
}

bool RecoilStore::edit(const std::function<void(QSettings &)> &change) const
{
    return editSettingsFile(m_path, QStringLiteral("recoil data"), m_report, change);
}

bool RecoilStore::exists() const
{
    const QFileInfo info(m_path);
    // A link whose target is missing still counts, so its writes reach editSettingsFile and are
    // refused there with a reported failure.
    return info.exists() || info.isSymLink();
}

namespace {

// The file as the settings library reads it, or nothing usable (with a
// debug line) when it is not a regular file within the size cap.
std::unique_ptr<SettingsSnapshot> readRecoilFile(const QString &path)
{
    auto snapshot = std::make_unique<SettingsSnapshot>(path);
    // A missing file gets no debug line; other failed reads are warned about, and the snapshot is
    // returned either way.
    if (snapshot->status() != CheckedRead::Status::Read && snapshot->status() != CheckedRead::Status::Missing)
        qWarning().noquote() << "Recoil data" << path << "is" << snapshot->problem() << "- not used";
    return snapshot;
}

} // namespace

bool RecoilStore::save(const QString &index, const QVariantList &src6)
{
    // An empty index would make the key "gunData/" itself.
    if (index.isEmpty() || !exists() || !isStorableRecord(index, src6))
        return false;
    return edit([&](QSettings &settings) {
        settings.setValue(recordKey(index), StoredValue::toWritable(src6));
    });
}

QVariantList RecoilStore::record(const QString &name) const
{
    if (name.isEmpty() || !exists())
        return {};
    const auto snapshot = readRecoilFile(m_path);
    return StoredValue::asList(snapshot->settings().value(recordKey(name)));
}

QStringList RecoilStore::keys() const
{
    if (!exists())
        return {};
    const auto snapshot = readRecoilFile(m_path);
    // Inside the group, childKeys gives the bare names; the snapshot is dropped afterwards, so the
    // group is never ended.
    snapshot->settings().beginGroup(QStringLiteral("gunData"));
    return snapshot->settings().childKeys();
}

bool RecoilStore::modify(int modifyType, const QVariantList &src6)
{
    if (!exists() || src6.isEmpty())
        return false;
    const QString name = src6.at(0).toString();
    if (name.isEmpty())
        return false;
    if (modifyType == 0)
        return edit([&](QSettings &settings) { settings.remove(recordKey(name)); });
    if (modifyType != 1)
        return false;
    // Type 1 with "ak", key, period, x, y, times, "oldAk" removes gunData/oldAk and writes the
    // five items under gunData/ak.
    if (src6.size() < 7) {
        qDebug() << "modifyGundata: type 1 needs 7 items, got" << src6.size() << "- nothing changed";
        return false;
    }
    if (!isStorableRecord(name, src6))
        return false;
    return edit([&](QSettings &settings) {
        // The remove comes before the set in one edit, so when item 6 equals item 0 the record is
        // replaced, not deleted.
        settings.remove(recordKey(src6.at(6).toString()));
        settings.setValue(recordKey(name), StoredValue::toWritable(src6.mid(1, 5)));
    });
}
