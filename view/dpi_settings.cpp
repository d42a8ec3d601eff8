/*
 * Reads the DPI settings from the configuration store and brings each one into a range the page
 * and the encoders accept, logging every value it changes. read() takes the stage counts from the
 * profile and the slider range and sensor type from the global data, then repairs the eight stage
 * values against valueRange(), onGrid() and the slider mapping. The slider bounds and sensorType
 * must therefore be settled before the values are read. dpiOfPosition() and positionOfDpi() repeat
 * the page's slider arithmetic, and toVariantMap() hands the result to the page.
 */
#include "dpi_settings.h"

#include "setting_values.h"
#include "store/config_store.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

// Clamps the stored number and logs it under its store key only when it was out of range; a value
// already inside is returned silently.
int clampLogged(const char *key, int value, int low, int high)
{
    const int clamped = std::clamp(value, low, high);
    if (clamped != value)
        qDebug() << "DPI settings:" << key << value << "is not" << low << "to" << high << "- using" << clamped;
    return clamped;
}

} // namespace

DpiSettings DpiSettings::read(const ConfigStore &store, bool isRecovery)
{
    DpiSettings s;
    // dpiCount is read first because it bounds currentDpiCount: a stored dpiCount of 10 becomes 8,
    // and a currentDpiCount of 6 then stays 6, while with dpiCount 3 it would become 3.
    s.dpiCount = clampLogged("mouse/dpiCount",
                             storedInt(store.getData(QStringLiteral("mouse/dpiCount"), false), kDefaultCount),
                             1, DpiEncoder::kStages);
    s.currentDpiCount =
        clampLogged("mouse/currentDpiCount",
                    storedInt(store.getData(QStringLiteral("mouse/currentDpiCount"), false), kDefaultCount), 1,
                    s.dpiCount);

    // The slider bounds are global, not per profile; each missing one falls back to its default on
    // its own before the three are checked together.
    const std::optional<int> minDpi = storedInt(store.getGlobalData(QStringLiteral("mouse/minDPI")));
    const std::optional<int> maxDpi = storedInt(store.getGlobalData(QStringLiteral("mouse/maxDPI")));
    const std::optional<int> base = storedInt(store.getGlobalData(QStringLiteral("mouse/dpiBase")));
    s.minDPI = minDpi.value_or(kDefaultMin);
    s.maxDPI = maxDpi.value_or(kDefaultMax);
    s.dpiBase = base.value_or(kDefaultBase);
    // All three are reset together when any one is unusable, because a single default could still
    // leave the range empty: a stored min of 7000 with a missing max gives 7000 against 6000.
    if (s.minDPI < 0 || s.minDPI >= s.maxDPI || s.dpiBase <= 0) {
        qDebug() << "DPI settings: slider range" << s.minDPI << "to" << s.maxDPI << "step" << s.dpiBase
                 << "unusable - using 200 to 6000 step 50";
        s.minDPI = kDefaultMin;
        s.maxDPI = kDefaultMax;
        s.dpiBase = kDefaultBase;
    }

    // An absent or empty sensor type keeps the default "3360".
    const QVariant sensor = store.getGlobalData(QStringLiteral("mouse/sensorType"));
    if (sensor.isValid() && !sensor.toString().isEmpty())
        s.sensorType = sensor.toString();

    // The raw value separates an absent key, which gives the default values, from a stored one
    // whose list reads empty.
    const QVariant rawValues = store.getData(QStringLiteral("mouse/dpiValueArray"), isRecovery);
    QVariantList values = store.getDataList(QStringLiteral("mouse/dpiValueArray"), isRecovery);
    if (values.isEmpty() && rawValues.isValid())
        values << rawValues; // a list of one item is stored as that item
    if (!rawValues.isValid()) {
        s.dpiValues = kDefaultValues;
    } else {
        if (values.size() != DpiEncoder::kStages)
            qDebug() << "DPI settings: mouse/dpiValueArray holds" << values.size() << "values instead of 8";
        const DpiRange range = s.valueRange();
        for (int i = 0; i < DpiEncoder::kStages; ++i) {
            const int raw = i < values.size() ? storedInt(values.at(i), 0) : 0;
            // A value already on the grid is kept even where no slider position gives it.
            // Otherwise it is clamped, moved to what the slider shows for it and clamped again,
            // since the slider range may reach past the sensor's. On 200..6000 in steps of 50,
            // 2990 floors to 2950, so it is off the grid and becomes 3000; a missing value (0)
            // becomes 200.
            s.dpiValues[i] = s.isOnGrid(raw) ? raw : range.clamp(s.onSlider(range.clamp(raw)));
            if (s.dpiValues[i] != raw && i < values.size())
                qDebug() << "DPI settings: stage" << i + 1 << "value" << raw << "is taken as" << s.dpiValues[i];
        }
    }
    return s;
}

// Intersects the slider range with the sensor's. When the two do not overlap, as with a slider of
// 10..90 on "3360" (from 100), the cut {100, 90} is empty and the sensor's range is used alone.
DpiRange DpiSettings::valueRange() const
{
    const DpiRange sensor = DpiEncoder::rangeOf(DpiEncoder::modelOf(sensorType));
    const DpiRange cut{std::max(minDPI, sensor.min), std::min(maxDPI, sensor.max)};
    return cut.min <= cut.max ? cut : sensor;
}

int DpiSettings::onGrid(double dpi) const
{
    const DpiRange range = valueRange();
    // The lowest and highest multiples of the step within the range; a range
    // narrower than one step keeps its own bounds.
    const int low = (range.min + dpiBase - 1) / dpiBase * dpiBase;
    const int high = range.max / dpiBase * dpiBase;
    // std::clamp would pass NaN through unchanged, so NaN is answered first with the lowest grid
    // value, or with the range's minimum when no multiple fits.
    if (std::isnan(dpi))
        return low <= high ? low : range.min;
    const double value = std::floor(std::clamp(dpi, double(range.min), double(range.max)) / dpiBase) * dpiBase;
    // No multiple of the step lies in the range (110..140 with step 50 gives low 150 and high
    // 100), so the floored value is only clamped: 120 floors to 100 and becomes 110.
    if (low > high)
        return range.clamp(int(value));
    return std::clamp(int(value), low, high);
}

// The same arithmetic as the page's slider, in doubles as the scene has it.
int DpiSettings::dpiOfPosition(int position) const
{
    // Positions outside 3..161 are pinned to the ends. Position 80 on 200..6000 gives 77/158 of
    // 5800 plus 200, about 3026.6, which onGrid floors to 3000.
    const double ratio = std::clamp(double(position - kSliderLow) / (kSliderHigh - kSliderLow), 0.0, 1.0);
    // The last clamp keeps the result inside the slider range even when onGrid worked on the
    // sensor's range.
    return std::clamp(onGrid(ratio * (maxDPI - minDPI) + minDPI), minDPI, maxDPI);
}

int DpiSettings::positionOfDpi(int dpi) const
{
    // Scans all 159 positions from the left, so the position returned is the first that yields the
    // value; 3000 is first given at position 80.
    for (int position = kSliderLow; position <= kSliderHigh; ++position) {
        if (dpiOfPosition(position) == dpi)
            return position;
    }
    // No position yields the value, so the position comes from the value's share of the range,
    // plus one, pinned to the slider. For 2990 on 200..6000 this is floor(158 × 0.481) + 4 = 80.
    const double ratio = double(dpi - minDPI) / (maxDPI - minDPI);
    const double position = std::floor((kSliderHigh - kSliderLow) * ratio) + kSliderLow + 1;
    return int(std::clamp(position, double(kSliderLow), double(kSliderHigh)));
}

QVariantMap DpiSettings::toVariantMap() const
{
    QVariantList values;
    for (int v : dpiValues)
        values << v;
    // sensorCeiling is 4000 for "3050" and 0 for the models that have none.
    return {{QStringLiteral("dpiCount"), dpiCount},
            {QStringLiteral("currentDpiCount"), currentDpiCount},
            {QStringLiteral("minDPI"), minDPI},
            {QStringLiteral("maxDPI"), maxDPI},
            {QStringLiteral("dpiBase"), dpiBase},
            {QStringLiteral("sensorType"), sensorType},
            {QStringLiteral("dpiValueArray"), values},
            {QStringLiteral("sensorCeiling"), DpiEncoder::ceilingOf(DpiEncoder::modelOf(sensorType)).value_or(0)}};
}
