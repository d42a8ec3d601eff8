#pragma once

#include <QVariantList>

#include <array>

// One lighting effect as the mouse takes it: mode and two parameters.
struct EffectTriple
{
    uchar mode = 0;
    uchar a = 0;
    uchar b = 0;
    bool operator==(const EffectTriple &) const = default;
};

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
    // "560" profile image bytes.
    static constexpr int kEffectOffset = 71; // 71, 72, 73 of images 1..4
    static constexpr int kColourfulColourImage = 0;
    static constexpr int kColourfulColourOffset = 24; // 24..47
    static constexpr int kPlainColourImage = 1;
    static constexpr int kPlainColourOffset = 104; // 104..127
    // "553" without the 55328 chip, and "560" images: the plain mice's third byte.
    static constexpr uchar kPlainThirdByte = 2;
    // "560" plain mouse without gun slots: image 1's third byte.
    static constexpr uchar kPlainSingleImageThirdByte = 3;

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
    // Colour 8 (bytes 21..23) is set.
    static bool hasEighthColour(const ColourTable &colours);
};
