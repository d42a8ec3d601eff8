// The view's slots over the recoil (gun) data: a row of the data file and
// the upload of gun slots 1 to 3.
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
