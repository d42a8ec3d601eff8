/*
 * Turns the scene's recoil list into the three byte values of a gun slot.
 */
#include "recoil_encoder.h"

#include <QDebug>

GunValues RecoilEncoder::valuesFrom(const QVariantList &data)
{
    if (data.size() < 3)
        qDebug() << "mouseSendGundata: got" << data.size() << "values instead of 3, the rest count as 0";
    // Only the low byte is kept, so 300 becomes 44.
    auto at = [&](int i) { return i < data.size() ? uchar(data.at(i).toUInt() & 0xFF) : uchar(0); };
    return {at(0), at(1), at(2)};
}
