#pragma once

#include <QtGlobal>

// Where a "560" mouse keeps its settings in its five 128-byte profile images
// (numbered 0 to 4): the image numbers and byte offsets of every setting the
// program writes.
namespace ProfileImageMap {

// Image 0: the key matrices in use (a mask, set by a recoil upload).
inline constexpr int kMatrixImage = 0;
inline constexpr int kMatricesInUse = 2;

// Images 1..4 each hold the DPI table and the lighting effect; a plain
// mouse sends image 1 only, a gun mouse all four.
inline constexpr int kFirstSettingsImage = 1;
inline constexpr int kLastSettingsImage = 4;

// DPI table.
inline constexpr int kDpiHighMask = 82;   // 82 and 83: stages needing a ninth bit
inline constexpr int kDpiStages = 84;     // 84..91, again at 92..99
inline constexpr int kDpiStageMask = 100; // stages in use

// Lighting effect: mode, first and second parameter.
inline constexpr int kEffect = 71; // 71, 72, 73
// The effect's second parameter on plain mice; image 1 of a plain mouse
// without gun slots takes its own.
inline constexpr uchar kPlainEffectThird = 2;
inline constexpr uchar kPlainSingleImageEffectThird = 3;

// Colours 1..8 (24 bytes): image 0 on colourful mice, image 1 on plain ones.
inline constexpr int kColourfulColourImage = 0;
inline constexpr int kColourfulColours = 24; // 24..47
inline constexpr int kPlainColourImage = 1;
inline constexpr int kPlainColours = 104; // 104..127

// Recoil data of gun slot s (1..3) in image s + 1.
inline constexpr int recoilImageOf(int slot) { return slot + 1; }
inline constexpr int kRecoilOption = 65; // its bit 0x04 is cleared
inline constexpr uchar kRecoilOptionClearedBit = 0x04;
inline constexpr int kRecoilMark = 78;
inline constexpr uchar kRecoilMarkValue = 0xF0;
inline constexpr int kRecoilTimes = 79;
inline constexpr int kRecoilX = 80;
inline constexpr int kRecoilY = 81;

} // namespace ProfileImageMap
