// The view's slots over DPI stages: upload the stage table in the encoding of
// the sensor model, select and read the stage the mouse is in, and hand the
// page its stored settings brought into range.
#include "my_qquick_view.h"

#include "controller_family.h"
#include "device/hid_thread.h"
#include "dpi_encoder.h"
#include "dpi_settings.h"
#include "store/config_store.h"

#include <QDebug>

namespace {

// "560": the profile images that carry the stage table.
constexpr int kFirstDpiImage = 1;
constexpr int kLastDpiImage = 4;

} // namespace

void myQQuickView::mouseSetDpi(int dpiCount, const QString &sensorType, const QVariantList &dpiValueArray)
{
    const int count = DpiEncoder::clampStageCount(dpiCount);
    if (count != dpiCount)
        qDebug() << "mouseSetDpi: stage count" << dpiCount << "is not 1 to 8 - using" << count;
    const SensorModel model = DpiEncoder::modelOf(sensorType);
    const DpiStageBytes stages = DpiEncoder::encode(model, dpiValueArray);

    if (controllerFamily(icType()) == ControllerFamily::Ic560) {
        // Every image holds the table; only the ones the connection read are sent.
        for (int image = kFirstDpiImage; image <= kLastDpiImage; ++image)
            DpiEncoder::applyToImage(m_profileImages.data(image), stages, count, model);
        if (!m_hid)
            return;
        m_hid->sendProfileImage(m_profileImages, kFirstDpiImage);
        if (isGun())
            for (int image = kFirstDpiImage + 1; image <= kLastDpiImage; ++image)
                m_hid->sendProfileImage(m_profileImages, uint(image));
        return;
    }
    if (!m_hid)
        return;
    std::array<uchar, 8> block = DpiEncoder::block553(stages, count);
    m_hid->hid553_11H_SetDPISet(uchar(count), block.data());
}

void myQQuickView::mouseSetCurrentDPI(uchar currentDPI)
{
    if (!m_hid)
        return;
    if (!DpiEncoder::isStage(currentDPI)) {
        qDebug() << "mouseSetCurrentDPI: no stage" << currentDPI << "- nothing sent";
        return;
    }
    if (controllerFamily(icType()) == ControllerFamily::Ic560)
        m_hid->hid560_04H_SetCurrentDPI(currentDPI);
    else
        m_hid->hid553_0BH_SetCurrentDPI(currentDPI);
}

QVariant myQQuickView::mouseGetCurrentDPI()
{
    if (!m_hid)
        return 0;
    // The result bytes start at 0, so a failed read gives 0.
    uchar stage = 0;
    if (controllerFamily(icType()) == ControllerFamily::Ic560) {
        uchar subIndex = 1;
        m_hid->hid560_84H_GetCurrentDPI(subIndex, stage);
    } else {
        m_hid->hid553_8BH_GetCurrentDPI(stage);
    }
    if (stage != 0 && !DpiEncoder::isStage(stage)) {
        qDebug() << "mouseGetCurrentDPI: the mouse reported stage" << stage << "- ignored";
        return 0;
    }
    return int(stage);
}

QVariantMap myQQuickView::getDpiSettings(bool isRecovery)
{
    return DpiSettings::read(*m_store, isRecovery).toVariantMap();
}
