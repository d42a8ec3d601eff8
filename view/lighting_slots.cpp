// The view's slots over lighting: encode the effect and the colours for the
// mouse variant and hand them to the mouse's protocol.
#include "my_qquick_view.h"

#include "device/mouse_protocol.h"
#include "lighting_encoder.h"
#include "lighting_settings.h"
#include "store/config_store.h"

void myQQuickView::mouseSetRGBEffect(uchar effect, uchar option1, uchar option2)
{
    const auto protocol = this->protocol();
    if (!protocol)
        return;
    const bool colourful = isColorful();
    protocol->setLightingEffect(LightingEncoder::effect(colourful, effect, option1, option2),
                                {colourful, is55328()}, m_profileImages);
}

void myQQuickView::mouseSetRGBColor(uchar type, const QVariantList &src24)
{
    const ColourTable colours = LightingEncoder::colourTable(src24);
    const auto protocol = this->protocol();
    if (!protocol)
        return;
    protocol->setColours(type, QByteArray(reinterpret_cast<const char *>(colours.data()), int(colours.size())),
                         {isColorful(), is55328()}, m_profileImages);
}

QVariantMap myQQuickView::getLightSettings(bool isRecovery)
{
    return LightingSettings::read(*m_store, isRecovery).toVariantMap();
}
