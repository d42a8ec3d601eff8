#pragma once

#include "device/key_matrix_dialect.h"

#include <QList>
#include <QVariantList>

#include <array>
#include <optional>

// A device key matrix: 16 entries of four bytes (device function type and
// three parameters), entry i for button i.
using KeyMatrix = std::array<uchar, 64>;

// The three gun-slot periods that travel with the key matrices.
using GunPeriods = std::array<uchar, 3>;

// Matrices 1 to 4 of an upload that carries a gun function, and the mask of
// matrices in use where the family keeps one.
struct RecoilMatrices
{
    KeyMatrix normal{};                 // matrix 1
    std::array<KeyMatrix, 3> recoil{};  // matrices 2, 3, 4
    std::optional<uchar> matricesInUse; // set by a gun choice 1..3
};

// Turns the key definitions the scene edits (function type and three codes
// per button) into device key matrices, and builds the three recoil matrices
// from the profile's base matrix, in the dialect of the mouse's family.
// Pure: no store, no device.
class KeyMatrixEncoder
{
public:
    static constexpr int kButtons = 16;
    static constexpr uchar kGunType = 0x08;

    explicit KeyMatrixEncoder(const KeyMatrixDialect &dialect) : m_dialect(dialect) {}

    // The 64 definition codes of src64 as numbers; a shorter list is padded
    // with zeros (one debug line), extra numbers are ignored.
    static QList<qint64> definitionCodes(const QVariantList &src64);
    // The three gun periods, low byte of each; missing ones count as 0.
    static GunPeriods gunPeriods(const QVariantList &otherParam);

    // Matrix 1 from the 64 definition codes.
    KeyMatrix encode(const QList<qint64> &codes) const;
    static bool hasGunFunction(const KeyMatrix &matrix);

    // The base matrix of the recoil matrices from the 16 stored entries
    // ("mouseFwKeyMatrix/" + i, already in device form). A missing entry or
    // one with fewer than four numbers counts as zeros (one debug line each).
    static KeyMatrix baseMatrix(const std::array<QVariantList, kButtons> &entries);

    // Steps the gun entries of matrix 1 into the recoil matrices built from
    // base, and puts each slot's gun and period into entry 0 of its matrix.
    RecoilMatrices withRecoil(const KeyMatrix &normal, const KeyMatrix &base, const GunPeriods &periods) const;

private:
    KeyMatrixDialect m_dialect;
};
