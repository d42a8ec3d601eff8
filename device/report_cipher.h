#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// Command and reply reports are 9 bytes: report id, command byte, six
// parameters and a checksum.
inline constexpr int kReportSize = 9;
using Report = std::array<uchar, kReportSize>;

// Key block of the report cipher: bytes 1..6 hold the secrecy code, bytes 0
// and 7 take no part.
using CipherKey = std::array<uchar, 8>;

// NOT of the sum of the seven bytes at cmd (command byte and six parameters).
uchar reportChecksum(const uchar *cmd);

// Enciphers / deciphers the 8 bytes at block in place with key.
void encipherBlock(uchar *block, const uchar *key);
void decipherBlock(uchar *block, const uchar *key);

// Loads key bytes 1..6 from a six-character secrecy code. Any other length
// leaves the key as it is; returns whether it was loaded.
bool loadCipherKey(CipherKey &key, const QString &secrecyCode);

// Builds a command report: id 0, command byte, parameters, checksum.
Report buildCommandReport(uchar command, const std::array<uchar, 6> &parameters);
