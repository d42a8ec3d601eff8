#pragma once

#include <optional>

// How the pages' pointer values map to the Linux targets.
//
// Pointer speed 1..20 (10 is the usual middle):
// - GSettings "org.gnome.desktop.peripherals.mouse" "speed" (-1..1, 0 the
//   system default): (speed - 10) / 10, so 1 -> -0.9, 10 -> 0, 20 -> 1.
//   Read back: the nearest speed, 10 + 10 x value, within 1..20.
// - X11 pointer acceleration (XChangePointerControl): the factor speed / 10
//   as numerator speed over denominator 10, threshold unchanged; 10 is the
//   factor 1. Read back: the nearest speed to 10 x numerator / denominator.
// Double-click time: GSettings "double-click" takes milliseconds as they are,
// brought into 200..900.
// Wheel scroll: lines 1..100 as lines; the stored 1000 ("one screen") as the
// target's page mode (see WheelScroll).
namespace PointerMapping {

double gnomeSpeedOf(int speed);
int speedOfGnome(double gnomeSpeed);

struct AccelFactor
{
    int numerator = 1;
    int denominator = 1;
};
AccelFactor accelOf(int speed);
std::optional<int> speedOfAccel(int numerator, int denominator);

int clampSpeed(int speed);
int clampDoubleClickMs(int milliseconds);

} // namespace PointerMapping
