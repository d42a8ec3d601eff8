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
//   the slider range and the sensor model's range;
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

    // The values a DPI stage may take: the slider range cut to the sensor's.
    DpiRange valueRange() const;

    // For the page: "dpiCount", "currentDpiCount", "minDPI", "maxDPI",
    // "dpiBase", "sensorType" and "dpiValueArray" (eight ints).
    QVariantMap toVariantMap() const;
};
