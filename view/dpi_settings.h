#pragma once

#include "dpi_encoder.h"

#include <QString>
#include <QVariantMap>

#include <array>

class ConfigStore;

// The DPI settings of the current (or factory) profile and the global slider
// range, brought into what the DPI page and the encoders hold, so that a
// damaged file never reaches the mouse as out-of-range bytes:
// - "mouse/dpiCount" within 1..8, "mouse/currentDpiCount" within 1..dpiCount;
// - exactly eight stage values (missing ones 0, extras ignored), each within
//   the slider range and the sensor model's range, and each one the page's
//   slider can stand for: a value between the slider's positions (2990 on
//   a 200..6000 slider in steps of 50) becomes the DPI of the position the
//   page puts its slider at (3000), so what the page shows is what is stored
//   and sent; a value typed on the page (onGrid) is kept as it is, even
//   where no slider position gives it;
// - a slider range whose minimum is not below its maximum, or a step that is
//   not positive, falls back to 200 / 6000 / 50 (the page divides by both).
struct DpiSettings
{
    static constexpr int kDefaultCount = 4;
    static constexpr int kDefaultMin = 200;
    static constexpr int kDefaultMax = 6000;
    static constexpr int kDefaultBase = 50;
    static constexpr std::array<int, 8> kDefaultValues{500, 1000, 1500, 2000, 3000, 4000, 5000, 6000};

    int dpiCount = kDefaultCount;
    int currentDpiCount = kDefaultCount;
    int minDPI = kDefaultMin;
    int maxDPI = kDefaultMax;
    int dpiBase = kDefaultBase;
    QString sensorType = QStringLiteral("3360");
    std::array<int, 8> dpiValues = kDefaultValues;

    // isRecovery: stage values from the factory profile, the rest as usual.
    static DpiSettings read(const ConfigStore &store, bool isRecovery);

    // The page's stage slider: 176 pixels, the knob travelling from 3 to 161.
    static constexpr int kSliderLow = 3;
    static constexpr int kSliderHigh = 161;

    // The values a DPI stage may take: the slider range cut to the sensor's.
    DpiRange valueRange() const;
    // The grid of the stage values: the value cut down to a multiple of
    // dpiBase, then brought into valueRange() (a bound that is not a
    // multiple moves inwards to the next one). Slider positions and typed
    // values both land on it.
    int onGrid(double dpi) const;
    bool isOnGrid(int dpi) const { return onGrid(dpi) == dpi; }
    // A value typed on the page: the grid value nearest to it.
    int typedValue(double dpi) const { return onGrid(dpi + dpiBase / 2.0); }
    // The DPI of a slider position: a multiple of dpiBase within the slider
    // range.
    int dpiOfPosition(int position) const;
    // The slider position of a DPI value: the first one that gives the value
    // when there is one, otherwise the position the value's share of the
    // range points at.
    int positionOfDpi(int dpi) const;
    // The DPI the slider shows for a value once placed.
    int onSlider(int dpi) const { return dpiOfPosition(positionOfDpi(dpi)); }

    // For the page: "dpiCount", "currentDpiCount", "minDPI", "maxDPI",
    // "dpiBase", "sensorType", "dpiValueArray" (eight ints) and
    // "sensorCeiling" (DpiEncoder::ceilingOf, 0 for none).
    QVariantMap toVariantMap() const;
};
