#pragma once

#include "pointer_settings.h"
#include "pointer_settings_gsettings.h"
#include "pointer_settings_x11.h"

// Pointer settings on Linux, each value in the first target that has it:
// - pointer speed: the desktop's GSettings store, else X11 pointer
//   acceleration;
// - double-click time: the desktop's GSettings store (X11 keeps none);
// - wheel scroll: the desktop's own wheel setting where it has one, else the
//   program's own.
// Any target may be missing (null); a value without a target fails.
class LinuxPointerSettings final : public PointerSettings
{
public:
    LinuxPointerSettings(std::unique_ptr<GnomeMouseSettings> gnome, std::unique_ptr<PointerAccelControl> accel,
                         std::unique_ptr<WheelScrollTarget> desktopWheel,
                         std::unique_ptr<WheelScrollTarget> ownWheel);

    bool setPointerSpeed(int speed) override;
    std::optional<int> pointerSpeed() const override;
    bool setDoubleClickTime(int milliseconds) override;
    std::optional<int> doubleClickTime() const override;
    bool setWheelScroll(const WheelScroll &scroll) override;
    std::optional<WheelScroll> wheelScroll() const override;
    Target speedTarget() const override;
    Target doubleClickTarget() const override;
    Target wheelScrollTarget() const override;

private:
    bool speedInGnome() const { return m_gnome && m_gnome->hasSpeed(); }
    WheelScrollTarget *wheelTarget() const;

    std::unique_ptr<GnomeMouseSettings> m_gnome;
    std::unique_ptr<PointerAccelControl> m_accel;
    std::unique_ptr<WheelScrollTarget> m_desktopWheel;
    std::unique_ptr<WheelScrollTarget> m_ownWheel;
};
