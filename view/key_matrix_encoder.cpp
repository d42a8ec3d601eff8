/*
 * Turns the scene's key definitions into the 64-byte matrices the mouse takes, and builds the
 * recoil matrices that go with a gun function. encode rewrites each button's function-type byte
 * from the scene's numbering to the device's and keeps the parameter bytes. hasGunFunction decides
 * whether an upload needs recoil matrices at all. withRecoil lays matrix 1's gun entries over
 * three copies of the base matrix, using the per-slot tables of the family's dialect, and then
 * writes each slot's period into its matrix.
 */
#include "key_matrix_encoder.h"

#include "key_function.h"

#include <QDebug>

namespace {

// 16 buttons times 4 bytes: the 64 bytes of one matrix.
constexpr int kCodes = KeyMatrixEncoder::kButtons * 4;

// Keeps only the low 8 bits, so 0x1FF and -1 both give 0xFF.
uchar lowByte(qint64 value)
{
    return static_cast<uchar>(value & 0xFF);
}

// Gun slots 1 to 3, the valid rows of the dialect's gunSteps and matricesInUse tables.
constexpr int kGunChoices = 3;

} // namespace

QList<qint64> KeyMatrixEncoder::definitionCodes(const QVariantList &src64)
{
    if (src64.size() < kCodes)
        qDebug() << "mouseSetKeyMatrix: got" << src64.size() << "codes instead of 64, the rest count as 0";
    QList<qint64> codes;
    codes.reserve(kCodes);
    for (int i = 0; i < kCodes; ++i)
        codes << (i < src64.size() ? src64.at(i).toLongLong() : 0);
    return codes;
}

GunPeriods KeyMatrixEncoder::gunPeriods(const QVariantList &otherParam)
{
    if (otherParam.size() < 3)
        qDebug() << "mouseSetKeyMatrix: got" << otherParam.size() << "gun periods instead of 3, the rest count as 0";
    GunPeriods periods{};
    for (int i = 0; i < 3 && i < otherParam.size(); ++i)
        periods[i] = lowByte(otherParam.at(i).toLongLong());
    return periods;
}

// The switch runs once per entry, so a type byte it has just rewritten (for example DPI becoming
// 0x07) is never matched again. A double click {0x00, 0xF0, 0x1E, 0x02} becomes {0x0A, 0xF0, 0x1E,
// 0x02}, and a left button {0x00, 0x00, 0xF0, 0x00} becomes {0x01, 0x00, 0xF0, 0x00}. Types with
// no case are sent unchanged.
KeyMatrix KeyMatrixEncoder::encode(const QList<qint64> &codes) const
{
    KeyMatrix matrix{};
    for (int i = 0; i < kCodes && i < codes.size(); ++i)
        matrix[i] = lowByte(codes.at(i));
    for (int button = 0; button < kButtons; ++button) {
        uchar *entry = matrix.data() + 4 * button;
        switch (entry[0]) {
        case int(KeyFunction::MouseButton): // the double click is a fire of the left button
            entry[0] = (entry[2] == 0x1E && entry[3] == 0x02) ? 0x0A : 0x01;
            break;
        case int(KeyFunction::Fire):
            entry[0] = 0x0A;
            break;
        case int(KeyFunction::Combination):
        case int(KeyFunction::Windows):
        case int(KeyFunction::Shortcut):
            entry[0] = 0x00;
            break;
        case int(KeyFunction::Media):
            entry[0] = 0x03;
            break;
        case int(KeyFunction::Macro): // device macro numbers count from 1
            entry[0] = 0x09;
            // Scene macro slot 0 is sent as 1.
            entry[2] = uchar(entry[2] + 1);
            break;
        case int(KeyFunction::Dpi): // DPI function; the sniper has an entry of its own
            if (entry[2] == 4) {
                // The sniper's entry comes whole from the dialect and overwrites all four scene
                // bytes.
                std::copy(m_dialect.sniper.begin(), m_dialect.sniper.end(), entry);
            } else {
                entry[0] = 0x07;
            }
            break;
        case int(KeyFunction::Gun): // finished by the recoil step
            // The device gun type equals the scene's 0x08, so hasGunFunction can find it in the
            // encoded matrix.
            entry[0] = kGunType;
            break;
        case 0xFF: // fixed entries of buttons 14 and 15
            entry[0] = 0x04;
            break;
        default:
            break;
        }
    }
    return matrix;
}

bool KeyMatrixEncoder::hasGunFunction(const KeyMatrix &matrix)
{
    for (int button = 0; button < kButtons; ++button)
        if (matrix[4 * button] == kGunType)
            return true;
    return false;
}

KeyMatrix KeyMatrixEncoder::baseMatrix(const std::array<QVariantList, kButtons> &entries)
{
    KeyMatrix base{};
    for (int button = 0; button < kButtons; ++button) {
        const QVariantList &entry = entries[button];
        if (entry.size() < 4) {
            qDebug().noquote() << "Key matrix: mouseFwKeyMatrix/" + QString::number(button) << "holds"
                               << entry.size() << "numbers instead of 4, sent as zeros";
            continue;
        }
        for (int k = 0; k < 4; ++k)
            base[4 * button + k] = lowByte(entry.at(k).toLongLong());
    }
    return base;
}

// Matrix m of `all` (0 is normal, 1 to 3 the recoil copies) receives gunSteps[slot][m] at the
// dialect's step byte. Example: choice 2 reads row g = 1. With several gun buttons, the last one
// whose slot has a nonzero matricesInUse sets the mask. A choice outside 1..3 only marks the entry
// as a gun in the recoil matrices.
RecoilMatrices KeyMatrixEncoder::withRecoil(const KeyMatrix &normal, const KeyMatrix &base,
                                            const GunPeriods &periods) const
{
    RecoilMatrices out;
    out.normal = normal;
    out.recoil = {base, base, base};
    std::array<KeyMatrix *, 4> all{&out.normal, &out.recoil[0], &out.recoil[1], &out.recoil[2]};

    for (int button = 0; button < kButtons; ++button) {
        const int at = 4 * button;
        if (normal[at] != kGunType)
            continue;
        const int choice = normal[at + 2];
        for (int m = 1; m < 4; ++m)
            (*all[m])[at] = kGunType;
        if (choice >= 1 && choice <= kGunChoices) {
            const std::size_t g = std::size_t(choice - 1);
            for (int m = 0; m < 4; ++m)
                (*all[m])[at + m_dialect.gunStepByte] = m_dialect.gunSteps[g][m];
            if (m_dialect.matricesInUse[g] != 0)
                out.matricesInUse = m_dialect.matricesInUse[g];
        }
        if (m_dialect.fixedGunParameters) {
            for (int m = 0; m < 4; ++m) {
                (*all[m])[at + 1] = 0;
                (*all[m])[at + 2] = 1;
            }
        }
    }
    // This runs after the button loop, so each recoil matrix's entry 0 (button 0's bytes) always
    // ends as {0x0B, slot, period, 0}, even where a gun step was written there.
    for (int slot = 0; slot < 3; ++slot) {
        KeyMatrix &matrix = out.recoil[slot];
        matrix[0] = 0x0B;
        matrix[1] = uchar(slot);
        matrix[2] = periods[slot];
        matrix[3] = 0;
    }
    return out;
}
