#pragma once

#include "device/mouse_protocol.h"

#include <QVariantList>

#include <array>

using EffectTriple = LightingEffect;

using ColourTable = std::array<uchar, 24>; // colours 1..8, red, green, blue each

// Encodes the lighting page's choices for every mouse variant. Pure: no
// store, no device.
//
// Effect positions are the page's list: 0 Static, 1 Breath, 2 Neon, 3 OFF;
// on colourful mice 4 Twinkling, 5 Wave, 6 Gliding, 7 Finger Moving,
// 8 Vertical Flipping, 9 YO-YO, 10 Spotlight; on other mice 4 Breath Loop.
// Speed and brightness are steps 0..4.
class LightingEncoder
{
public:
    static constexpr int kSteps = 5;

    // 0, 64, 128, 192, 255 for steps 0..4; 0 for any other step.
    static uchar brightness(int step);

    static EffectTriple colourfulEffect(int effect, int speedStep, int brightnessStep);
    static EffectTriple plainEffect(int effect, int speedStep, int brightnessStep);
    static EffectTriple effect(bool isColorful, int effect, int speedStep, int brightnessStep)
    {
        return isColorful ? colourfulEffect(effect, speedStep, brightnessStep)
                          : plainEffect(effect, speedStep, brightnessStep);
    }

    // The first 24 items as bytes, each brought into 0..255; missing ones 0.
    static ColourTable colourTable(const QVariantList &src24);
};
