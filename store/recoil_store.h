#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QSettings;
class WriteFailureReport;

// The recoil data of the guns: "./modules/gun/gunData.bin", section
// [gunData], one record (name, key, period, x, y, times) per key. The file
// comes with the program and is never created here: when it is missing,
// writes do nothing and reads give empty results. Writes go to a temporary
// file beside it that is renamed over it (checked by saveSettings); a file
// that is a symbolic link is never written through. Failed writes go to the
// report, when given.
class RecoilStore
{
public:
    explicit RecoilStore(QString path = defaultPath(), const WriteFailureReport *report = nullptr);
    explicit RecoilStore(const WriteFailureReport *report)
        : RecoilStore(defaultPath(), report)
    {
    }
    static QString defaultPath() { return QStringLiteral("./modules/gun/gunData.bin"); }

    bool exists() const;
    // Writes src6 under "gunData/" + index.
    bool save(const QString &index, const QVariantList &src6);
    // The record under "gunData/" + name; empty when missing.
    QVariantList record(const QString &name) const;
    // Every key of [gunData].
    QStringList keys() const;
    // Type 0 removes "gunData/" + item 0. Type 1 removes "gunData/" + item 6
    // and writes items 1 to 5 under "gunData/" + item 0; it does nothing
    // unless src6 holds item 6. Other types do nothing.
    bool modify(int modifyType, const QVariantList &src6);

private:
    bool edit(const std::function<void(QSettings &)> &change) const;

    QString m_path;
    const WriteFailureReport *m_report;
};
