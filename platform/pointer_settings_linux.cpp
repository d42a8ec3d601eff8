/*
 * Routes each pointer setting to the first of up to four optional targets that can hold it. Speed
 * goes to the desktop's GSettings store when that store has a speed key, else to X11 pointer
 * acceleration. Double-click time goes only to GSettings, and wheel scroll goes to the desktop's
 * wheel target, else to the program's own. The factory opens GSettings first and opens an X
 * connection only when GSettings has no speed and the session is not Wayland, so the two speed
 * targets never both hold the value.
 */
#include "pointer_settings_linux.h"

#include "pointer_settings_mapping.h"

#include <cstdlib>
#include <cstring>

namespace {

// Under Wayland an X display is only the compatibility server: its pointer
// control would not move the desktop's pointer.
bool isWaylandSession()
{
    const char *session = std::getenv("XDG_SESSION_TYPE");
    return session && std::strcmp(session, "wayland") == 0;
}

} // namespace

LinuxPointerSettings::LinuxPointerSettings(std::unique_ptr<GnomeMouseSettings> gnome,
                                           std::unique_ptr<PointerAccelControl> accel,
                                           std::unique_ptr<WheelScrollTarget> desktopWheel,
                                           std::unique_ptr<WheelScrollTarget> ownWheel)
    : m_gnome(std::move(gnome))
    , m_accel(std::move(accel))
    , m_desktopWheel(std::move(desktopWheel))
    , m_ownWheel(std::move(ownWheel))
{
}

bool LinuxPointerSettings::setPointerSpeed(int speed)
{
    // For example, speed 15 becomes (15 - 10) / 10 = 0.5 in the store.
    if (speedInGnome())
        return m_gnome->setSpeed(PointerMapping::gnomeSpeedOf(speed));
    if (m_accel) {
        const PointerMapping::AccelFactor factor = PointerMapping::accelOf(speed);
        // Speed 15 becomes the factor 15/10; the threshold stays as the server has it.
        return m_accel->setAccelFactor(factor.numerator, factor.denominator);
    }
    return false;
}

std::optional<int> LinuxPointerSettings::pointerSpeed() const
{
    if (speedInGnome()) {
        const std::optional<double> speed = m_gnome->speed();
        // A stored 0.5 reads back as 10 + 10 x 0.5 = 15.
        return speed ? std::optional<int>(PointerMapping::speedOfGnome(*speed)) : std::nullopt;
    }
    if (m_accel) {
        const std::optional<PointerAccel> accel = m_accel->accel();
        // A factor of 2/1 reads back as 20; a zero or negative denominator gives nothing.
        return accel ? PointerMapping::speedOfAccel(accel->numerator, accel->denominator) : std::nullopt;
    }
    return std::nullopt;
}

bool LinuxPointerSettings::setDoubleClickTime(int milliseconds)
{
    // The value is brought into 200..900 first, so 1000 writes 900 and succeeds when 900 reads
    // back.
    if (m_gnome && m_gnome->hasDoubleClick())
        return m_gnome->setDoubleClick(PointerMapping::clampDoubleClickMs(milliseconds));
    return false;
}

std::optional<int> LinuxPointerSettings::doubleClickTime() const
{
    return m_gnome ? m_gnome->doubleClick() : std::nullopt;
}

WheelScrollTarget *LinuxPointerSettings::wheelTarget() const
{
    // The desktop's target wins; with neither target, setters fail and getters return nothing.
    return m_desktopWheel ? m_desktopWheel.get() : m_ownWheel.get();
}

bool LinuxPointerSettings::setWheelScroll(const WheelScroll &scroll)
{
    WheelScrollTarget *target = wheelTarget();
    return target && target->setWheelScroll(scroll);
}

std::optional<WheelScroll> LinuxPointerSettings::wheelScroll() const
{
    WheelScrollTarget *target = wheelTarget();
    return target ? target->wheelScroll() : std::nullopt;
}

PointerSettings::Target LinuxPointerSettings::speedTarget() const
{
    if (speedInGnome())
        return Target::DesktopSettings;
    return m_accel ? Target::PointerAcceleration : Target::None;
}

PointerSettings::Target LinuxPointerSettings::doubleClickTarget() const
{
    return m_gnome && m_gnome->hasDoubleClick() ? Target::DesktopSettings : Target::None;
}

PointerSettings::Target LinuxPointerSettings::wheelScrollTarget() const
{
    if (m_desktopWheel)
        return Target::DesktopSettings;
    return m_ownWheel ? Target::ThisProgram : Target::None;
}

std::unique_ptr<PointerSettings> createDesktopPointerSettings(std::unique_ptr<WheelScrollTarget> ownWheelScroll)
{
    std::unique_ptr<GnomeMouseSettings> gnome = GnomeMouseSettings::open();
    // X11 only where the desktop store has no pointer speed.
    std::unique_ptr<PointerAccelControl> accel;
    // Under Wayland, X acceleration would only move the compatibility server's pointer, so no X
    // connection is opened there.
    if ((!gnome || !gnome->hasSpeed()) && !isWaylandSession())
        accel = XlibPointerAccel::open();
    // None of the desktops served here keeps a wheel scroll setting of its own.
    return std::make_unique<LinuxPointerSettings>(std::move(gnome), std::move(accel), nullptr,
                                                  std::move(ownWheelScroll));
}
