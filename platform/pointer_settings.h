#pragma once

#include <memory>
#include <optional>

// How far one wheel notch scrolls: a number of lines, or one page (screen).
struct WheelScroll
{
    // What the profiles store for "one screen per notch".
    static constexpr int kStoredOneScreen = 1000;
    static constexpr int kMaxLines = 100;

    bool onePage = false;
    int lines = 3; // 1..100 when !onePage

    // Stored value to scroll: above 100 is one page, below 1 is one line.
    static WheelScroll fromStored(int stored);
    static WheelScroll ofLines(int lines) { return fromStored(lines > kMaxLines ? kMaxLines : lines); }
    static WheelScroll page() { return {true, 0}; }
    bool operator==(const WheelScroll &) const = default;
};

// A place that keeps the wheel scroll setting.
class WheelScrollTarget
{
public:
    virtual ~WheelScrollTarget() = default;
    virtual bool setWheelScroll(const WheelScroll &scroll) = 0;
    virtual std::optional<WheelScroll> wheelScroll() const = 0;
};

// The user's pointer settings in the desktop: pointer speed, double-click
// time and wheel scroll. Each setter changes the real setting and returns
// false when its target refuses or is missing; each getter reads the setting
// back (nothing when there is no target).
//
// Values are those of the configuration pages: pointer speed 1..20 with 10 as
// the usual middle, double-click time 200..900 ms; each implementation maps
// them to its targets' own ranges.
class PointerSettings
{
public:
    // Where a setting takes effect, for the settings page to say so.
    enum class Target {
        None,                // nowhere: this desktop has no place for it
        DesktopSettings,     // the desktop's own mouse settings (GNOME)
        PointerAcceleration, // the X server's pointer acceleration
        ThisProgram,         // only in this program's own windows
    };

    static constexpr int kMinSpeed = 1;
    static constexpr int kMaxSpeed = 20;
    static constexpr int kMiddleSpeed = 10;
    static constexpr int kMinDoubleClickMs = 200;
    static constexpr int kMaxDoubleClickMs = 900;

    virtual ~PointerSettings() = default;

    virtual bool setPointerSpeed(int speed) = 0;
    virtual std::optional<int> pointerSpeed() const = 0;
    virtual bool setDoubleClickTime(int milliseconds) = 0;
    virtual std::optional<int> doubleClickTime() const = 0;
    virtual bool setWheelScroll(const WheelScroll &scroll) = 0;
    virtual std::optional<WheelScroll> wheelScroll() const = 0;

    virtual Target speedTarget() const { return Target::None; }
    virtual Target doubleClickTarget() const { return Target::None; }
    virtual Target wheelScrollTarget() const { return Target::None; }
};

// The pointer settings of the desktop this process runs in. ownWheelScroll is
// the program's own wheel setting, used where the desktop keeps none.
std::unique_ptr<PointerSettings> createDesktopPointerSettings(std::unique_ptr<WheelScrollTarget> ownWheelScroll);
