/*
 * Converts between the pages' pointer values and the targets' units, clamping page values first so
 * anything out of range maps to an end.
 */
#include "pointer_settings_mapping.h"

#include "pointer_settings.h"

#include <algorithm>
#include <cmath>

WheelScroll WheelScroll::fromStored(int stored)
{
    if (stored > kMaxLines)
        return page();
    // So 100 stays 100 lines, 101 is a page, and 0 or less is one line.
    return {false, std::max(stored, 1)};
}

namespace PointerMapping {

int clampSpeed(int speed)
{
    return std::clamp(speed, PointerSettings::kMinSpeed, PointerSettings::kMaxSpeed);
}

int clampDoubleClickMs(int milliseconds)
{
    return std::clamp(milliseconds, PointerSettings::kMinDoubleClickMs, PointerSettings::kMaxDoubleClickMs);
}

double gnomeSpeedOf(int speed)
{
    return std::clamp((clampSpeed(speed) - PointerSettings::kMiddleSpeed) / 10.0, -1.0, 1.0);
}

int speedOfGnome(double gnomeSpeed)
{
    if (!std::isfinite(gnomeSpeed))
        return PointerSettings::kMiddleSpeed;
    // For example, 0.34 gives 13.4, rounded to 13; NaN or infinity reads as the middle speed.
    return clampSpeed(int(std::lround(PointerSettings::kMiddleSpeed + 10.0 * std::clamp(gnomeSpeed, -1.0, 1.0))));
}

AccelFactor accelOf(int speed)
{
    return {clampSpeed(speed), PointerSettings::kMiddleSpeed};
}

std::optional<int> speedOfAccel(int numerator, int denominator)
{
    if (denominator <= 0 || numerator < 0)
        return std::nullopt;
    // For example, 3/2 gives 15, and 5/1 gives 50, clamped to 20.
    return clampSpeed(int(std::lround(10.0 * numerator / denominator)));
}

} // namespace PointerMapping
