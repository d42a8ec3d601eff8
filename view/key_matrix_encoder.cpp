#include "key_matrix_encoder.h"

#include "key_function.h"

#include <QDebug>

namespace {

constexpr int kCodes = KeyMatrixEncoder::kButtons * 4;

uchar lowByte(qint64 value)
{
    return static_cast<uchar>(value & 0xFF);
}

// Gun choice g (1..3) of a gun entry: the byte each of matrices 1 to 4 gets
// (byte 2 on "560", byte 3 on "553"), and the "560" mask of matrices in use.
struct GunStep
{
    std::array<uchar, 4> byPerMatrix;
    uchar mask560;
};

std::optional<GunStep> gunStep(ControllerFamily family, int choice)
{
    static constexpr GunStep steps560[] = {{{1, 0, 0, 0}, 0x07}, {{1, 3, 0, 0}, 0x0F}, {{1, 3, 3, 0}, 0x1F}};
    static constexpr GunStep steps553[] = {{{1, 0, 0, 0}, 0}, {{1, 2, 0, 0}, 0}, {{1, 2, 3, 0}, 0}};
    if (choice < 1 || choice > 3)
        return std::nullopt;
    return family == ControllerFamily::Ic560 ? steps560[choice - 1] : steps553[choice - 1];
}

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
            entry[2] = uchar(entry[2] + 1);
            break;
        case int(KeyFunction::Dpi): // the sniper differs by family
            if (entry[2] == 4) {
                const std::array<uchar, 4> sniper = m_family == ControllerFamily::Ic560
                                                        ? std::array<uchar, 4>{0x0B, 0, 1, 1}
                                                        : std::array<uchar, 4>{0x07, 0, 4, 1};
                std::copy(sniper.begin(), sniper.end(), entry);
            } else {
                entry[0] = 0x07;
            }
            break;
        case int(KeyFunction::Gun): // finished by the recoil step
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
        const std::optional<GunStep> step = gunStep(m_family, choice);
        if (m_family == ControllerFamily::Ic560) {
            if (!step)
                continue;
            for (int m = 0; m < 4; ++m)
                (*all[m])[at + 2] = step->byPerMatrix[m];
            out.matricesInUse = step->mask560;
        } else {
            for (int m = 0; m < 4; ++m) {
                KeyMatrix &matrix = *all[m];
                if (step)
                    matrix[at + 3] = step->byPerMatrix[m];
                matrix[at + 1] = 0;
                matrix[at + 2] = 1;
            }
        }
    }
    for (int slot = 0; slot < 3; ++slot) {
        KeyMatrix &matrix = out.recoil[slot];
        matrix[0] = 0x0B;
        matrix[1] = uchar(slot);
        matrix[2] = periods[slot];
        matrix[3] = 0;
    }
    return out;
}
