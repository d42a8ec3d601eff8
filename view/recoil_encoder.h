#pragma once

#include <QVariantList>

#include <array>

// The recoil values of one gun slot as the device takes them.
struct GunValues
{
    uchar times = 0;
    uchar x = 0;
    uchar y = 0;
};

// Encodes the recoil data of gun slots 1 to 3 for both families. Pure: no
// store, no device.
class RecoilEncoder
{
public:
    static constexpr int kFirstSlot = 1;
    static constexpr int kLastSlot = 3;

    static bool isGunSlot(int slot) { return slot >= kFirstSlot && slot <= kLastSlot; }

    // times, x, y of data, each cut to 8 bits; missing ones count as 0 (one
    // debug line).
    static GunValues valuesFrom(const QVariantList &data);

    // "553": the four bytes of the gun data command (times, x, y, slot - 1).
    // A non-zero third option byte turns y into its negative (256 - y).
    static std::array<uchar, 4> gunData553(const GunValues &values, int slot, uchar thirdOptionByte);

    // "560": the profile image that holds a gun slot (images 2, 3, 4).
    static int profileImageOf(int slot) { return slot + 1; }
    // "560": writes the values into a 128-byte profile image.
    static void applyToImage(uchar *image, const GunValues &values);
};
