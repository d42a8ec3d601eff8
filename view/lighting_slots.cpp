// The view's slots over lighting: encode the effect and the colours for the
// mouse variant and send them with the "553" commands or through the "560"
// profile images.
#include "my_qquick_view.h"

#include "controller_family.h"
#include "device/hid_thread.h"
#include "lighting_encoder.h"
#include "lighting_settings.h"
#include "store/config_store.h"

#include <algorithm>

namespace {

// "560": the profile images that carry the lighting effect.
constexpr int kFirstEffectImage = 1;
constexpr int kLastEffectImage = 4;

void writeEffect(uchar *image, const EffectTriple &effect, uchar third)
{
    if (!image)
        return;
    image[LightingEncoder::kEffectOffset] = effect.mode;
    image[LightingEncoder::kEffectOffset + 1] = effect.a;
    image[LightingEncoder::kEffectOffset + 2] = third;
}

} // namespace

void myQQuickView::mouseSetRGBEffect(uchar effect, uchar option1, uchar option2)
{
    const bool colourful = isColorful();
    const EffectTriple triple = LightingEncoder::effect(colourful, effect, option1, option2);

    if (controllerFamily(icType()) == ControllerFamily::Ic553) {
        if (!m_hid)
            return;
        const uchar third = colourful || is55328() ? triple.b : LightingEncoder::kPlainThirdByte;
        m_hid->hid553_0DH_SetRGBLedEffect(triple.mode, triple.a, third);
        return;
    }

    const uchar third = colourful ? triple.b : LightingEncoder::kPlainThirdByte;
    for (int image = kFirstEffectImage; image <= kLastEffectImage; ++image)
        writeEffect(m_profileImages.data(image), triple, third);
    const bool allImages = isGun();
    if (!colourful && !allImages)
        m_profileImages.setByteAt(kFirstEffectImage, LightingEncoder::kEffectOffset + 2,
                                  LightingEncoder::kPlainSingleImageThirdByte);
    if (!m_hid)
        return;
    const int lastImage = allImages ? kLastEffectImage : kFirstEffectImage;
    for (int image = kFirstEffectImage; image <= lastImage; ++image)
        m_hid->sendProfileImage(m_profileImages, uint(image));
}

void myQQuickView::mouseSetRGBColor(uchar type, const QVariantList &src24)
{
    ColourTable colours = LightingEncoder::colourTable(src24);

    if (controllerFamily(icType()) == ControllerFamily::Ic560) {
        const bool colourful = isColorful();
        const int image = colourful ? LightingEncoder::kColourfulColourImage : LightingEncoder::kPlainColourImage;
        const int offset = colourful ? LightingEncoder::kColourfulColourOffset : LightingEncoder::kPlainColourOffset;
        std::copy(colours.begin(), colours.end(), m_profileImages.data(image) + offset);
        if (m_hid)
            m_hid->sendProfileImage(m_profileImages, uint(image));
        return;
    }

    if (!m_hid)
        return;
    if (is55328()) {
        // Colour 8 is only kept for Breath Loop; without it colour 1 alone is set.
        if (LightingEncoder::hasEighthColour(colours))
            m_hid->hid553_10H_SetLED8StageColor(0, colours.data());
        else
            m_hid->hid553_0CH_SetFixLEDColor(colours.data());
        return;
    }
    // The table goes out twice in a row.
    m_hid->hid553_10H_SetLED8StageColor(type, colours.data());
    m_hid->hid553_10H_SetLED8StageColor(type, colours.data());
}

QVariantMap myQQuickView::getLightSettings(bool isRecovery)
{
    return LightingSettings::read(*m_store, isRecovery).toVariantMap();
}
