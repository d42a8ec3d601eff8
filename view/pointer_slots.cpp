// The view's slots over the desktop pointer settings: pointer speed,
// double-click time and wheel scroll of the system settings page, applied
// through the platform's pointer settings and kept per profile by the page.
#include "pointer_slots.h"

#include "application_wheel_scroll.h"
#include "my_qquick_view.h"
#include "pointer_speed.h"
#include "store/config_store.h"

#include <QDebug>
#include <QObject>

namespace {

// Keeps the pointer settings as a child of the view, so they live as long as
// it does.
class PointerSettingsHolder final : public QObject
{
public:
    PointerSettingsHolder(QObject *parent, std::unique_ptr<PointerSettings> settings)
        : QObject(parent), m_settings(std::move(settings))
    {
        setObjectName(QStringLiteral("pointerSettings"));
    }
    PointerSettings &settings() { return *m_settings; }
    void replace(std::unique_ptr<PointerSettings> settings) { m_settings = std::move(settings); }

private:
    std::unique_ptr<PointerSettings> m_settings;
};

PointerSettingsHolder *holderOf(myQQuickView &view)
{
    for (QObject *child : view.children())
        if (auto *holder = dynamic_cast<PointerSettingsHolder *>(child))
            return holder;
    return nullptr;
}

} // namespace

PointerSettings &viewPointerSettings(myQQuickView &view)
{
    PointerSettingsHolder *holder = holderOf(view);
    if (!holder)
        holder = new PointerSettingsHolder(&view,
                                           createDesktopPointerSettings(std::make_unique<ApplicationWheelScroll>()));
    return holder->settings();
}

void setViewPointerSettings(myQQuickView &view, std::unique_ptr<PointerSettings> settings)
{
    if (PointerSettingsHolder *holder = holderOf(view))
        holder->replace(std::move(settings));
    else
        new PointerSettingsHolder(&view, std::move(settings));
}

void myQQuickView::mouseSetCursorSpeed(uint cursorSpeed)
{
    if (cursorSpeed > uint(PointerSpeed::kMaxIndex))
        qDebug() << "mouseSetCursorSpeed: speed index" << cursorSpeed << "is not 0 to 10 - using 10";
    const int index = int(std::min(cursorSpeed, uint(PointerSpeed::kMaxIndex)));
    if (!viewPointerSettings(*this).setPointerSpeed(PointerSpeed::cursorSpeedOfIndex(index)))
        qDebug("setCursorSpeed Failed");
}

void myQQuickView::mouseSetDoubleClickSpeed(uint speed)
{
    if (speed > uint(PointerSpeed::kMaxIndex))
        qDebug() << "mouseSetDoubleClickSpeed: speed index" << speed << "is not 0 to 10 - using 10";
    const int index = int(std::min(speed, uint(PointerSpeed::kMaxIndex)));
    if (!viewPointerSettings(*this).setDoubleClickTime(PointerSpeed::doubleClickMsOfIndex(index)))
        qDebug("setDoubleClickSpeed Failed");
}

void myQQuickView::mouseSetVerticalScrollLines(uint lines)
{
    // 1..100 lines; anything above 100 (the page's 1000) is one screen.
    const int stored = int(std::min(lines, uint(WheelScroll::kStoredOneScreen)));
    if (lines == 0)
        qDebug() << "mouseSetVerticalScrollLines: 0 lines - using 1";
    if (!viewPointerSettings(*this).setWheelScroll(WheelScroll::fromStored(stored)))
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
