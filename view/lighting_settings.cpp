/*
 * Reads the stored lighting values of a profile and brings them into the ranges the lighting page
 * accepts. The page's effect list is built from two mouse-variant flags, and both the effect range
 * check and the Breath Loop position come from that same list. Values that are out of range are
 * replaced and logged, and a missing key keeps the struct's defaults.
 */
#include "lighting_settings.h"

#include "lighting_encoder.h"
#include "setting_values.h"
#include "store/config_store.h"

#include <QDebug>

#include <algorithm>

namespace {

// A stored single value, which getDataList returns as empty, is read back as a one-item list.
QVariantList listOf(const ConfigStore &store, const QString &key, bool isRecovery)
{
    QVariantList values = store.getDataList(key, isRecovery);
    const QVariant raw = store.getData(key, isRecovery);
    if (values.isEmpty() && raw.isValid())
        values << raw; // a list of one item is stored as that item
    return values;
}

// For example, a step of 7 within 0..4 gives 4 and logs one line.
int clampLogged(const char *what, int value, int low, int high)
{
    const int clamped = std::clamp(value, low, high);
    if (clamped != value)
        qDebug() << "Lighting settings:" << what << value << "is not" << low << "to" << high << "- using" << clamped;
    return clamped;
}

} // namespace

// The list's order is the effect numbering: 4 base effects, then 7 for colourful mice, then Breath
// Loop for 55328 mice. With both flags set, Breath Loop is at position 11.
QStringList LightingSettings::effectTextsOf(bool isColorful, bool is55328)
{
    QStringList texts{QStringLiteral("effectStatic"), QStringLiteral("effectBreath"), QStringLiteral("effectNeon"),
                      QStringLiteral("effectOff")};
    if (isColorful) {
        texts << QStringLiteral("effectTwinkling") << QStringLiteral("effectWave") << QStringLiteral("effectGliding")
              << QStringLiteral("effectFingerMoving") << QStringLiteral("effectVerticalFlipping")
              << QStringLiteral("effectYoyo") << QStringLiteral("effectSpotlight");
    }
    if (is55328)
        texts << QStringLiteral("effectBreathLoop");
    return texts;
}

int LightingSettings::lastEffect(bool isColorful, bool is55328)
{
    return int(effectTextsOf(isColorful, is55328).size()) - 1;
}

int LightingSettings::breathLoopEffect(bool isColorful, bool is55328)
{
    // Breath Loop is always appended last, so its position is the list's last index.
    return is55328 ? lastEffect(isColorful, true) : -1;
}

LightingSettings LightingSettings::read(const ConfigStore &store, bool isRecovery)
{
    LightingSettings s;
    s.effectTexts = effectTextsOf(store.isColorful(), store.is55328());
    s.breathLoop = breathLoopEffect(store.isColorful(), store.is55328());
    const int lastStep = LightingEncoder::kSteps - 1;

    const QVariantList light = listOf(store, QStringLiteral("mouse/lightValue"), isRecovery);
    if (!light.isEmpty()) {
        const int effect = storedInt(light.value(0), 0);
        const int last = int(s.effectTexts.size()) - 1;
        // An unknown effect falls back to Static instead of being clamped to the nearest effect.
        if (effect < 0 || effect > last) {
            qDebug() << "Lighting settings: no effect" << effect << "on this mouse - using Static";
            s.effect = 0;
        } else {
            s.effect = effect;
        }
        s.speedStep = clampLogged("speed step", storedInt(light.value(1), 0), 0, lastStep);
        s.brightnessStep = clampLogged("brightness step", storedInt(light.value(2), 0), 0, lastStep);
    }

    const QVariantList colours = listOf(store, QStringLiteral("mouse/colorValue"), isRecovery);
    if (!colours.isEmpty()) {
        // A short list leaves the missing colours at 0, and items beyond 24 are ignored.
        if (colours.size() != int(s.colours.size()))
            qDebug() << "Lighting settings: mouse/colorValue holds" << colours.size() << "values instead of 24";
        for (std::size_t i = 0; i < s.colours.size(); ++i)
            s.colours[i] = clampLogged("colour value", storedInt(colours.value(int(i)), 0), 0, 255);
    }
    return s;
}

QVariantMap LightingSettings::toVariantMap() const
{
    QVariantList colourList;
    for (int c : colours)
        colourList << c;
    return {{QStringLiteral("lightValue"), QVariantList{effect, speedStep, brightnessStep}},
            {QStringLiteral("colorValue"), colourList},
            {QStringLiteral("effectTexts"), effectTexts},
            {QStringLiteral("breathLoopEffect"), breathLoop}};
}
