#include "dpi_encoder.h"

#include <QDebug>

#include <algorithm>
#include <limits>

namespace {

struct Threshold3050
{
    int upTo;
    uchar code;
};

// "3050": the code of the first threshold not below the value.
constexpr std::array<Threshold3050, 12> k3050Codes{{{250, 1},
                                                    {500, 2},
                                                    {750, 3},
                                                    {1000, 4},
                                                    {1250, 5},
                                                    {1500, 6},
                                                    {1750, 7},
                                                    {2000, 8},
                                                    {2500, 0x45},
                                                    {3000, 0x46},
                                                    {3500, 0x47},
                                                    {4000, 0x48}}};

} // namespace

SensorModel DpiEncoder::modelOf(const QString &sensorType)
{
    if (sensorType == QLatin1String("3360"))
        return SensorModel::S3360;
    if (sensorType == QLatin1String("3050"))
        return SensorModel::S3050;
    if (sensorType == QLatin1String("3389"))
        return SensorModel::S3389;
    return SensorModel::S4090;
}

DpiRange DpiEncoder::rangeOf(SensorModel model)
{
    switch (model) {
    case SensorModel::S3360:
        return {100, 25699}; // v / 100 - 1 within 0..255
    case SensorModel::S3050:
        // Every value has a code: above the last threshold (4000) the code
        // is 0, as the sensor's table has it. The value is never cut to
        // 4000, so what the profile stores is what the mouse is sent; the
        // page marks a stage above the sensor's ceiling instead of limiting
        // its slider, which would have to rewrite stored values above it.
        return {1, std::numeric_limits<int>::max()};
    case SensorModel::S3389:
        return {50, 25599}; // v / 50 within nine bits
    case SensorModel::S4090:
        break;
    }
    return {100, 12799}; // v / 200 still fits below the 0x40 flag
}

uchar DpiEncoder::stageByte(SensorModel model, int dpi)
{
    const int v = rangeOf(model).clamp(dpi);
    switch (model) {
    case SensorModel::S3360:
        return uchar(v / 100 - 1);
    case SensorModel::S3050:
        for (const Threshold3050 &t : k3050Codes)
            if (v <= t.upTo)
                return t.code;
        return 0;
    case SensorModel::S3389:
        return uchar((v / 50) & 0xFF);
    case SensorModel::S4090:
        break;
    }
    return v > 5000 ? uchar((v / 200) | 0x40) : uchar(v / 100 - 1);
}

DpiStageBytes DpiEncoder::encode(SensorModel model, const QVariantList &dpiValues)
{
    if (dpiValues.size() != kStages)
        qDebug() << "mouseSetDpi:" << dpiValues.size() << "stage values instead of 8";
    DpiStageBytes stages;
    const DpiRange range = rangeOf(model);
    for (int i = 0; i < kStages; ++i) {
        const int raw = i < dpiValues.size() ? dpiValues.at(i).toInt() : 0;
        const int v = range.clamp(raw);
        if (v != raw && i < dpiValues.size())
            qDebug() << "mouseSetDpi: stage" << i + 1 << "value" << raw << "brought to" << v;
        stages.bytes[i] = stageByte(model, v);
        if (model == SensorModel::S3389 && v / 50 > 0xFF)
            stages.highBitMask |= uchar(1u << i);
    }
    return stages;
}

std::optional<int> DpiEncoder::ceilingOf(SensorModel model)
{
    if (model == SensorModel::S3050)
        return k3050Codes.back().upTo;
    return std::nullopt;
}

int DpiEncoder::clampStageCount(int count)
{
    return std::clamp(count, 1, kStages);
}

DpiTable DpiEncoder::table(SensorModel model, const DpiStageBytes &stages, int count)
{
    DpiTable table;
    table.stages = stages.bytes;
    table.count = clampStageCount(count);
    if (model == SensorModel::S3389)
        table.highBitMask = stages.highBitMask;
    return table;
}
