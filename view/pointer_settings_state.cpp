/*
 * Keeps the platform pointer settings object and the list of settings the desktop last refused.
 * Both replace and record emit changed, so the scene rereads the targets and the list together.
 */
#include "pointer_settings_state.h"

PointerSettingsState::PointerSettingsState(QObject *parent, std::unique_ptr<PointerSettings> settings)
    : QObject(parent)
    , m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("pointerSettings"));
}

void PointerSettingsState::replace(std::unique_ptr<PointerSettings> settings)
{
    m_settings = std::move(settings);
    // A new backend may place settings elsewhere, so old failures are dropped and changed is
    // always emitted.
    m_notApplied.clear();
    emit changed();
}

void PointerSettingsState::record(const QString &setting, bool applied)
{
    const bool listed = m_notApplied.contains(setting);
    // Nothing changes when the list already matches the result: success with the name absent, or
    // failure with the name present.
    if (applied == !listed)
        return;
    if (applied)
        m_notApplied.removeAll(setting);
    else
        m_notApplied << setting;
    emit changed();
}

QString PointerSettingsState::targetName(PointerSettings::Target target)
{
    switch (target) {
    case PointerSettings::Target::DesktopSettings: return QStringLiteral("desktop");
    case PointerSettings::Target::PointerAcceleration: return QStringLiteral("acceleration");
    case PointerSettings::Target::ThisProgram: return QStringLiteral("program");
    // None and any value outside the enum fall through to "none".
    case PointerSettings::Target::None: break;
    }
    return QStringLiteral("none");
}
