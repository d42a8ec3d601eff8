#include "recoil_encoder.h"

#include <QDebug>

namespace {
// Offsets in a "560" profile image.
constexpr int kOptionByte = 65;
constexpr uchar kOptionClearedBit = 0x04;
constexpr int kRecoilMark = 78;
constexpr uchar kRecoilMarkValue = 0xF0;
constexpr int kTimes = 79;
constexpr int kX = 80;
constexpr int kY = 81;
} // namespace

GunValues RecoilEncoder::valuesFrom(const QVariantList &data)
{
    if (data.size() < 3)
        qDebug() << "mouseSendGundata: got" << data.size() << "values instead of 3, the rest count as 0";
    auto at = [&](int i) { return i < data.size() ? uchar(data.at(i).toUInt() & 0xFF) : uchar(0); };
    return {at(0), at(1), at(2)};
}

std::array<uchar, 4> RecoilEncoder::gunData553(const GunValues &values, int slot, uchar thirdOptionByte)
{
    const uchar y = thirdOptionByte != 0 ? uchar(256 - values.y) : values.y;
    return {values.times, values.x, y, uchar(slot - 1)};
}

void RecoilEncoder::applyToImage(uchar *image, const GunValues &values)
{
    image[kOptionByte] = uchar(image[kOptionByte] & ~kOptionClearedBit);
    image[kRecoilMark] = kRecoilMarkValue;
    image[kTimes] = values.times;
    image[kX] = values.x;
    image[kY] = values.y;
}
