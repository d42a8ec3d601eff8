#pragma once

#include "platform/pointer_settings.h"

#include <QObject>
#include <QStringList>

#include <memory>

// The view's desktop pointer settings with what the system settings page
// shows about them: where each setting takes effect ("desktop": the
// desktop's own mouse settings, "acceleration": the X server's pointer
// acceleration, "program": this program only, "none": nowhere) and which of
// them the desktop did not take the last time they were applied ("speed",
// "doubleClick", "wheel"; a later success takes a name off again).
class PointerSettingsState final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString speedTarget READ speedTarget NOTIFY changed)
    Q_PROPERTY(QString doubleClickTarget READ doubleClickTarget NOTIFY changed)
    Q_PROPERTY(QString wheelTarget READ wheelTarget NOTIFY changed)
    Q_PROPERTY(QStringList notApplied READ notApplied NOTIFY changed)
public:
    PointerSettingsState(QObject *parent, std::unique_ptr<PointerSettings> settings);

    PointerSettings &settings() { return *m_settings; }
    // Another backend: nothing is marked as not applied any more.
    void replace(std::unique_ptr<PointerSettings> settings);
    // The result of applying one setting (a name as in notApplied).
    void record(const QString &setting, bool applied);

    static QString targetName(PointerSettings::Target target);
    QString speedTarget() const { return targetName(m_settings->speedTarget()); }
    QString doubleClickTarget() const { return targetName(m_settings->doubleClickTarget()); }
    QString wheelTarget() const { return targetName(m_settings->wheelScrollTarget()); }
    QStringList notApplied() const { return m_notApplied; }

signals:
    void changed();

private:
    std::unique_ptr<PointerSettings> m_settings;
    QStringList m_notApplied;
};
