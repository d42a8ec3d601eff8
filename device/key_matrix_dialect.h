#pragma once

#include <QtGlobal>

#include <array>

// How one controller family spells the entries of its key matrices that
// differ between families: the sniper entry, and the gun entries of the
// matrices of a recoil upload.
struct KeyMatrixDialect
{
    // The whole entry of the DPI sniper function.
    std::array<uchar, 4> sniper{};
    // Gun choice g (1..3) of a gun entry: the byte each of matrices 1 to 4
    // gets at gunStepByte.
    int gunStepByte = 2;
    std::array<std::array<uchar, 4>, 3> gunSteps{};
    // Mask of the matrices in use per gun choice (0: the family keeps none).
    std::array<uchar, 3> matricesInUse{};
    // Every gun entry gets parameter bytes 1 and 2 set to 0 and 1, whatever
    // the gun choice; without it, an entry with no valid choice is left as
    // it is.
    bool fixedGunParameters = false;
};

inline constexpr KeyMatrixDialect kKeyMatrixDialect553{
    .sniper = {0x07, 0, 4, 1},
    .gunStepByte = 3,
    .gunSteps = {{{1, 0, 0, 0}, {1, 2, 0, 0}, {1, 2, 3, 0}}},
    .matricesInUse = {0, 0, 0},
    .fixedGunParameters = true,
};

inline constexpr KeyMatrixDialect kKeyMatrixDialect560{
    .sniper = {0x0B, 0, 1, 1},
    .gunStepByte = 2,
    .gunSteps = {{{1, 0, 0, 0}, {1, 3, 0, 0}, {1, 3, 3, 0}}},
    .matricesInUse = {0x07, 0x0F, 0x1F},
    .fixedGunParameters = false,
};
