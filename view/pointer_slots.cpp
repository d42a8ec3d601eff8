// The view's slots over the desktop pointer settings: pointer speed,
// double-click time and wheel scroll of the system settings page, applied
// through the platform's pointer settings and kept per profile by the page.
#include "pointer_slots.h"

#include "application_wheel_scroll.h"
#include "my_qquick_view.h"
#include "pointer_settings_state.h"
#include "pointer_speed.h"
#include "store/config_store.h"

#include <QDebug>
#include <QObject>
#include <QQmlEngine>

namespace {

PointerSettingsState *stateOf(myQQuickView &view)
{
    return view.findChild<PointerSettingsState *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// The state is a child of the view, so the settings live as long as it does.
PointerSettingsState &viewPointerSettingsState(myQQuickView &view)
{
    PointerSettingsState *state = stateOf(view);
    if (!state)
        state = new PointerSettingsState(&view, createDesktopPointerSettings(std::make_unique<ApplicationWheelScroll>()));
    return *state;
}

PointerSettings &viewPointerSettings(myQQuickView &view)
{
    return viewPointerSettingsState(view).settings();
}

void setViewPointerSettings(myQQuickView &view, std::unique_ptr<PointerSettings> settings)
{
    if (PointerSettingsState *state = stateOf(view))
        state->replace(std::move(settings));
    else
        new PointerSettingsState(&view, std::move(settings));
}

namespace {

// A setting this desktop has no place for is not a failure to show: the
// page already says it is not available.
void recordResult(myQQuickView &view, const QString &setting, bool applied, PointerSettings::Target target)
{
    viewPointerSettingsState(view).record(setting, applied || target == PointerSettings::Target::None);
}

} // namespace

QObject *myQQuickView::pointerSettingsState()
{
    QObject *state = &viewPointerSettingsState(*this);
    QQmlEngine::setObjectOwnership(state, QQmlEngine::CppOwnership);
    return state;
}

void myQQuickView::mouseSetCursorSpeed(uint cursorSpeed)
{
    if (cursorSpeed > uint(PointerSpeed::kMaxIndex))
        qDebug() << "mouseSetCursorSpeed: speed index" << cursorSpeed << "is not 0 to 10 - using 10";
    const int index = int(std::min(cursorSpeed, uint(PointerSpeed::kMaxIndex)));
    PointerSettings &settings = viewPointerSettings(*this);
    const bool applied = settings.setPointerSpeed(PointerSpeed::cursorSpeedOfIndex(index));
    recordResult(*this, QStringLiteral("speed"), applied, settings.speedTarget());
    if (!applied)
        qDebug("setCursorSpeed Failed");
}

void myQQuickView::mouseSetDoubleClickSpeed(uint speed)
{
    if (speed > uint(PointerSpeed::kMaxIndex))
        qDebug() << "mouseSetDoubleClickSpeed: speed index" << speed << "is not 0 to 10 - using 10";
    const int index = int(std::min(speed, uint(PointerSpeed::kMaxIndex)));
    PointerSettings &settings = viewPointerSettings(*this);
    const bool applied = settings.setDoubleClickTime(PointerSpeed::doubleClickMsOfIndex(index));
    recordResult(*this, QStringLiteral("doubleClick"), applied, settings.doubleClickTarget());
    if (!applied)
        qDebug("setDoubleClickSpeed Failed");
}

void myQQuickView::mouseSetVerticalScrollLines(uint lines)
{
    // 1..100 lines; anything above 100 (the page's 1000) is one screen.
    const int stored = int(std::min(lines, uint(WheelScroll::kStoredOneScreen)));
    if (lines == 0)
        qDebug() << "mouseSetVerticalScrollLines: 0 lines - using 1";
    PointerSettings &settings = viewPointerSettings(*this);
    const bool applied = settings.setWheelScroll(WheelScroll::fromStored(stored));
    recordResult(*this, QStringLiteral("wheel"), applied, settings.wheelScrollTarget());
    if (!applied)
        qDebug("setVerticalScrollLines Failed");
}

int myQQuickView::pointerSpeedIndex(const QVariant &position)
{
    return PointerSpeed::indexOfPosition(position);
}

QVariantMap myQQuickView::wheelScrollRange()
{
    return {{QStringLiteral("maxLines"), WheelScroll::kMaxLines},
            {QStringLiteral("oneScreen"), WheelScroll::kStoredOneScreen}};
}

QVariantMap myQQuickView::getPointerSettings(bool isRecovery)
{
    return PointerSpeed::storedSettings(*m_store, isRecovery);
}
