#include "recoil_store.h"

#include "safe_file.h"
#include "settings_save.h"
#include "stored_value.h"
#include "write_failure.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

#include <functional>

namespace {

constexpr qint64 kMaxFileSize = 1024 * 1024;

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

// Applies edits through the settings library's atomic sync (a temporary file
// beside the target renamed over it), checked by saveSettings.
bool RecoilStore::edit(const std::function<void(QSettings &)> &change) const
{
    const auto fail = [&](const QString &problem) {
        qWarning().noquote() << "Cannot write recoil data" << m_path << "(" + problem + ")";
        if (m_report)
            (*m_report)(m_path, problem);
        return false;
    };
    if (isSymbolicLink(m_path))
        return fail(linkRefusedProblem());
    QSettings settings(m_path, QSettings::IniFormat);
    settings.setAtomicSyncRequired(true);
    change(settings);
    const SettingsSave save = saveSettings(settings);
    if (!save.saved)
        return fail(save.problem);
    if (settings.status() != QSettings::NoError) {
        qWarning().noquote() << "Cannot write recoil data" << m_path << "(the old file could not be read)";
        return false;
    }
    return true;
}

bool RecoilStore::exists() const
{
    const QFileInfo info(m_path);
    if (!info.isFile())
        return false;
    if (info.size() > kMaxFileSize) {
        qWarning().noquote() << "Recoil data" << m_path << "is larger than" << kMaxFileSize << "bytes, not used";
        return false;
    }
    return true;
}

bool RecoilStore::save(const QString &index, const QVariantList &src6)
{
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
    const QSettings settings(m_path, QSettings::IniFormat);
    return StoredValue::asList(settings.value(recordKey(name)));
}

QStringList RecoilStore::keys() const
{
    if (!exists())
        return {};
    QSettings settings(m_path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("gunData"));
    return settings.childKeys();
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
    if (src6.size() < 7) {
        qDebug() << "modifyGundata: type 1 needs 7 items, got" << src6.size() << "- nothing changed";
        return false;
    }
    if (!isStorableRecord(name, src6))
        return false;
    return edit([&](QSettings &settings) {
        settings.remove(recordKey(src6.at(6).toString()));
        settings.setValue(recordKey(name), StoredValue::toWritable(src6.mid(1, 5)));
    });
}
