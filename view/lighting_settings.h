#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <array>

class ConfigStore;

// The lighting settings of the current (or factory) profile brought into
// what the lighting page holds: an effect position the mouse variant's list
// has (else Static), speed and brightness steps within 0..4, and 24 colour
// values within 0..255 (missing ones 0; a missing key gives the page's
// starting colours), with the effect list of the mouse variant.
struct LightingSettings
{
    int effect = 0;
    int speedStep = 2;
    int brightnessStep = 4;
    std::array<int, 24> colours{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255,
                                0, 255, 255, 255, 127, 0, 96, 0, 255, 255, 255, 255};
    QStringList effectTexts = effectTextsOf(false, false);
    int breathLoop = -1;

    // The page's effect list for a mouse variant: for each effect position,
    // the name of its text among the page's texts (texts.lightControl:
    // "effectStatic" .. "effectOff", "effectTwinkling" .. "effectSpotlight",
    // "effectBreathLoop").
    static QStringList effectTextsOf(bool isColorful, bool is55328);
    // Highest effect position of the page's list for a mouse variant.
    static int lastEffect(bool isColorful, bool is55328);
    // Position of "Breath Loop", the last effect of a 55328 mouse; -1 on
    // other mice.
    static int breathLoopEffect(bool isColorful, bool is55328);

    static LightingSettings read(const ConfigStore &store, bool isRecovery);

    // For the page: "lightValue" (three ints), "colorValue" (24 ints),
    // "effectTexts" (the names of the effect list's texts) and "breathLoopEffect".
    QVariantMap toVariantMap() const;
};
