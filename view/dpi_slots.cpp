// The view's slots over DPI stages: upload the stage table in the encoding of
// the sensor model, select and read the stage the mouse is in, and hand the
// page its stored settings brought into range.
#include "my_qquick_view.h"

#include "device/mouse_protocol.h"
#include "dpi_encoder.h"
#include "dpi_settings.h"
#include "store/config_store.h"

#include <QDebug>

#include <cmath>

void myQQuickView::mouseSetDpi(int dpiCount, const QString &sensorType, const QVariantList &dpiValueArray)
{
    const int count = DpiEncoder::clampStageCount(dpiCount);
    if (count != dpiCount)
        qDebug() << "mouseSetDpi: stage count" << dpiCount << "is not 1 to 8 - using" << count;
    const SensorModel model = DpiEncoder::modelOf(sensorType);
    const DpiStageBytes stages = DpiEncoder::encode(model, dpiValueArray);
    if (const auto protocol = this->protocol())
        protocol->setDpiTable(DpiEncoder::table(model, stages, count), m_profileImages);
}

void myQQuickView::mouseSetCurrentDPI(uchar currentDPI)
{
    const auto protocol = this->protocol();
    if (!protocol)
        return;
    if (!DpiEncoder::isStage(currentDPI)) {
        qDebug() << "mouseSetCurrentDPI: no stage" << currentDPI << "- nothing sent";
        return;
    }
    protocol->selectDpiStage(currentDPI);
}

QVariant myQQuickView::mouseGetCurrentDPI()
{
    const auto protocol = this->protocol();
    if (!protocol)
        return 0;
    // A failed read gives 0.
    const int stage = protocol->readDpiStage();
    if (stage != 0 && !DpiEncoder::isStage(stage)) {
        qDebug() << "mouseGetCurrentDPI: the mouse reported stage" << stage << "- ignored";
        return 0;
    }
    return stage;
}

QVariantMap myQQuickView::getDpiSettings(bool isRecovery)
{
    return DpiSettings::read(*m_store, isRecovery).toVariantMap();
}

QVariant myQQuickView::dpiOfTyped(const QString &typed)
{
    bool ok = false;
    const double dpi = typed.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(dpi))
        return QVariant::fromValue(nullptr);
    return DpiSettings::read(*m_store, false).typedValue(dpi);
}
