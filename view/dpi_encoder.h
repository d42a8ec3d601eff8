#pragma once

#include "device/mouse_protocol.h"

#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

// Sensor models of the mouse, each with its own stage byte encoding.
enum class SensorModel { S4090, S3360, S3050, S3389 };

// Lowest and highest DPI a sensor model's stage byte can carry without
// wrapping.
struct DpiRange
{
    int min = 0;
    int max = 0;
    int clamp(int dpi) const { return dpi < min ? min : (dpi > max ? max : dpi); }
};

// The eight stage bytes of one upload and, for "3389", the mask of stages
// whose value needs a ninth bit.
struct DpiStageBytes
{
    std::array<uchar, 8> bytes{};
    uchar highBitMask = 0;
};

// Encodes DPI stages for the sensor models.
// Pure: no store, no device.
class DpiEncoder
{
public:
    static constexpr int kStages = 8;
    // Stage numbers as the mouse counts them, 1..8.
    static constexpr bool isStage(int stage) { return stage >= 1 && stage <= kStages; }

    // Exact text comparison; any text that is not a listed model is "4090".
    static SensorModel modelOf(const QString &sensorType);
    static DpiRange rangeOf(SensorModel model);

    // The highest DPI the sensor really takes when its encoding gives every
    // value above it one code meaning "none" ("3050": 4000, code 0 above);
    // nothing for the models whose range is their ceiling.
    static std::optional<int> ceilingOf(SensorModel model);

    // The stage byte of one DPI value. The value is first brought into the
    // model's range, so no value wraps into a wrong byte.
    static uchar stageByte(SensorModel model, int dpi);
    // Exactly eight values: missing ones count as 0 (then raised to the
    // range), extras are ignored.
    static DpiStageBytes encode(SensorModel model, const QVariantList &dpiValues);

    // Stage count brought into 1..8.
    static int clampStageCount(int count);
    // The table the mouse takes: stage bytes, count (brought into 1..8) and,
    // for "3389", the ninth-bit mask.
    static DpiTable table(SensorModel model, const DpiStageBytes &stages, int count);
};
