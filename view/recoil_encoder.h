#pragma once

#include "device/mouse_protocol.h"

#include <QVariantList>

#include <array>

using GunValues = RecoilValues;

// Reads the recoil data of gun slots 1 to 3 the scene hands over. Pure: no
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
};
