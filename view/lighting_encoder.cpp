#include "lighting_encoder.h"

#include <QDebug>

#include <algorithm>

namespace {

using StepTable = std::array<uchar, LightingEncoder::kSteps>;

// A step outside the table gives 0.
uchar stepValue(const StepTable &table, int step)
{
    return step >= 0 && step < int(table.size()) ? table[std::size_t(step)] : 0;
}

constexpr StepTable kBrightness{0, 64, 128, 192, 255};
// Colourful mice: speed of each effect, fast to slow by step.
constexpr StepTable kBreathSpeed{10, 7, 5, 3, 1};
constexpr StepTable kFlipSpeed{20, 17, 15, 13, 11};
constexpr StepTable kYoYoSpeed{15, 13, 10, 7, 5};
constexpr StepTable kSpotlightSpeed{30, 27, 24, 22, 20};
// Plain mice.
constexpr StepTable kPlainStaticLevel{1, 3, 5, 7, 10};
constexpr StepTable kPlainNeonSpeed{30, 24, 18, 12, 6};

// Plain breathing takes the step plus one; a step beyond the slider counts
// as its last (the sum must not wrap to 0).
uchar breathRate(int speedStep)
{
    return uchar(std::clamp(speedStep, 0, LightingEncoder::kSteps - 1) + 1);
}

} // namespace

uchar LightingEncoder::brightness(int step)
{
    return stepValue(kBrightness, step);
}

EffectTriple LightingEncoder::colourfulEffect(int effect, int speedStep, int brightnessStep)
{
    const uchar bright = brightness(brightnessStep);
    switch (effect) {
    case 0: return {1, bright, 0};                                  // Static
    case 1: return {3, 0, stepValue(kBreathSpeed, speedStep)};      // Breath
    case 2: return {4, 0, stepValue(kBreathSpeed, speedStep)};      // Neon
    case 3: return {0, 0, 0};                                       // OFF
    case 4: return {2, bright, 0};                                  // Twinkling
    case 5: return {5, bright, stepValue(kBreathSpeed, speedStep)}; // Wave
    case 6: return {6, 0, 0};                                       // Gliding
    case 7: return {7, bright, 0};                                  // Finger Moving
    case 8: return {8, bright, stepValue(kFlipSpeed, speedStep)};   // Vertical Flipping
    case 9: return {9, bright, stepValue(kYoYoSpeed, speedStep)};   // YO-YO
    case 10: return {10, bright, stepValue(kSpotlightSpeed, speedStep)}; // Spotlight
    default: return {0, 0, 0};
    }
}

EffectTriple LightingEncoder::plainEffect(int effect, int speedStep, int brightnessStep)
{
    switch (effect) {
    case 0: return {1, stepValue(kPlainStaticLevel, brightnessStep), 1}; // Static
    case 1: return {2, breathRate(speedStep), 1};                        // Breath
    case 2: return {3, stepValue(kPlainNeonSpeed, speedStep), 1};        // Neon
    case 4: return {2, breathRate(speedStep), 3};                        // Breath Loop
    default: return {0, 0, 0};                                           // OFF and any other
    }
}

ColourTable LightingEncoder::colourTable(const QVariantList &src24)
{
    ColourTable colours{};
    const int count = std::min<int>(int(src24.size()), int(colours.size()));
    for (int i = 0; i < count; ++i) {
        const int value = src24.at(i).toInt();
        const int clamped = std::clamp(value, 0, 255);
        if (clamped != value)
            qDebug() << "mouseSetRGBColor: colour value" << i << "is" << value << "- using" << clamped;
        colours[std::size_t(i)] = uchar(clamped);
    }
    return colours;
}

