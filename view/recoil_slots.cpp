// The view's slots over the recoil (gun) data: the data file, the per-profile
// gun selection and the upload of gun slots 1 to 3.
#include "my_qquick_view.h"

#include "device/mouse_protocol.h"
#include "plain_value.h"
#include "recoil_encoder.h"
#include "store/config_store.h"
#include "store/recoil_store.h"

#include <QDebug>

void myQQuickView::mouseSaveGundata(const QVariant &index, const QVariantList &src6)
{
    RecoilStore(&m_store->writeFailures()).save(index.toString(), plainValue(src6).toList());
}

QVariantList myQQuickView::getGunData(const QVariant &name)
{
    return RecoilStore().record(name.toString());
}

QStringList myQQuickView::getGunDataKey()
{
    return RecoilStore().keys();
}

void myQQuickView::modifyGundata(const QVariant &modifyType, const QVariantList &src6)
{
    bool isNumber = false;
    const int type = modifyType.toInt(&isNumber);
    if (isNumber)
        RecoilStore(&m_store->writeFailures()).modify(type, src6);
}

QVariant myQQuickView::getselectGun(const QVariant &index)
{
    const QVariant value = m_store->getData(QStringLiteral("selectGun/") + index.toString(), false);
    return value.isValid() ? value : QVariant(QString());
}

void myQQuickView::setSelectGun(const QVariant &index, const QVariant &xyData)
{
    m_store->setData(QStringLiteral("selectGun/") + index.toString(), plainValue(xyData));
}

void myQQuickView::mouseSendGundata(int slot, const QVariantList &data)
{
    const auto protocol = this->protocol();
    if (!isGun() || !protocol)
        return;
    if (!RecoilEncoder::isGunSlot(slot)) {
        qDebug() << "mouseSendGundata: no gun slot" << slot << "- nothing sent";
        return;
    }
    protocol->setRecoil(slot, RecoilEncoder::valuesFrom(data), m_profileImages);
}
