/*
 * Checksum, block cipher and report building for the 9-byte reports. Enciphering swaps four byte
 * pairs, XORs bytes 1 to 6 with the key, rotates the 8 bytes left by 3 bits as one 64-bit value,
 * then adds a nibble-swapped constant to each byte; deciphering undoes these steps in reverse
 * order.
 */
#include "report_cipher.h"

#include <utility>

namespace {

// Additive key, "VuKasPiM", mixed in nibble-swapped as the last step.
constexpr char kAdditiveKey[9] = "VuKasPiM";

uchar swappedNibbles(char c)
{
    const auto v = static_cast<uchar>(c);
    // For example 0x4A becomes 0xA4.
    return static_cast<uchar>((v << 4) | (v >> 4));
}

void swapPairs(uchar *b)
{
    // The four pairs are disjoint, so calling this twice restores the block; mixKey's XOR is
    // likewise its own inverse.
    std::swap(b[0], b[5]);
    std::swap(b[1], b[4]);
    std::swap(b[2], b[7]);
    std::swap(b[3], b[6]);
}

void mixKey(uchar *b, const uchar *key)
{
    for (int i = 1; i <= 6; ++i)
        b[i] ^= key[i];
}

} // namespace

uchar reportChecksum(const uchar *cmd)
{
    unsigned sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += cmd[i];
    // Example: bytes summing to 0x105 leave 0x05 in the low byte, so the checksum is 0xFA.
    return static_cast<uchar>(~sum);
}

void encipherBlock(uchar *b, const uchar *key)
{
    swapPairs(b);
    mixKey(b, key);
    // b[0] is overwritten first, so its top three bits are saved to fill the bottom of b[7].
    const uchar first = b[0];
    for (int i = 0; i < 7; ++i)
        b[i] = static_cast<uchar>((b[i] << 3) | (b[i + 1] >> 5));
    b[7] = static_cast<uchar>((b[7] << 3) | (first >> 5));
    for (int j = 0; j < 8; ++j)
        b[j] = static_cast<uchar>(b[j] + swappedNibbles(kAdditiveKey[j]));
}

void decipherBlock(uchar *b, const uchar *key)
{
    for (int j = 0; j < 8; ++j)
        b[j] = static_cast<uchar>(b[j] - swappedNibbles(kAdditiveKey[j]));
    const uchar last = b[7];
    for (int i = 7; i >= 1; --i)
        b[i] = static_cast<uchar>((b[i] >> 3) | (b[i - 1] << 5));
    b[0] = static_cast<uchar>((b[0] >> 3) | (last << 5));
    mixKey(b, key);
    swapPairs(b);
}

bool loadCipherKey(CipherKey &key, const QString &secrecyCode)
{
    if (secrecyCode.size() != 6)
        return false;
    for (int j = 0; j < 6; ++j)
        key[static_cast<std::size_t>(j + 1)] = static_cast<uchar>(secrecyCode.at(j).unicode());
    return true;
}

Report buildCommandReport(uchar command, const std::array<uchar, 6> &parameters)
{
    Report report{};
    report[1] = command;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        report[i + 2] = parameters[i];
    report[8] = reportChecksum(report.data() + 1);
    return report;
}
