#pragma once

#include <QVariantMap>

#include <array>

class ConfigStore;

// The lighting settings of the current (or factory) profile brought into
// what the lighting page holds: an effect position the mouse variant's list
// has (else Static), speed and brightness steps within 0..4, and 24 colour
// values within 0..255 (missing ones 0; a missing key gives the page's
// starting colours).
struct LightingSettings
{
    int effect = 0;
    int speedStep = 2;
    int brightnessStep = 4;
    std::array<int, 24> colours{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255,
                                0, 255, 255, 255, 127, 0, 96, 0, 255, 255, 255, 255};

    // Highest effect position of the page's list for a mouse variant.
    static int lastEffect(bool isColorful, bool is55328);

    static LightingSettings read(const ConfigStore &store, bool isRecovery);

    // For the page: "lightValue" (three ints) and "colorValue" (24 ints).
    QVariantMap toVariantMap() const;
};
