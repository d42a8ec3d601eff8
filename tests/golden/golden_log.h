#pragma once

// The traffic of a virtual mouse as golden-log text, one line per report in
// the order the mouse logged them, and the comparison of two such logs.
//
//   out feature 00 12 01 40 08 00 00 00 a4      command report received
//   in  feature 00 12 00 00 00 00 00 00 ed      reply report handed out
//   out output  00 0c 01 ...                    output report of a data block
//   in  input   47 4a ...                       input report of a data block
//   in  event   06 07 00 03                     event report
//
// Bytes are as they crossed the link. For an enciphered mouse a command or
// reply report also shows its plain form after " = ". Time stamps are left
// out. The handshake challenge is random, so a handshake report and its echo
// are written as fixed text once the echo is checked.

#include "device/report_cipher.h"
#include "device/virtual_mouse.h"

#include <QStringList>

#include <optional>

namespace golden {

inline QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

inline QString channelOf(const TrafficRecord &record)
{
    const bool out = record.direction == TrafficDirection::HostToDevice;
    QString channel;
    switch (record.channel) {
    case TrafficChannel::FeatureSet:
    case TrafficChannel::FeatureGet: channel = QStringLiteral("feature"); break;
    case TrafficChannel::Output: channel = QStringLiteral("output "); break;
    case TrafficChannel::Input: channel = QStringLiteral("input  "); break;
    case TrafficChannel::Event: channel = QStringLiteral("event  "); break;
    }
    return (out ? QStringLiteral("out ") : QStringLiteral("in  ")) + channel;
}

// The log lines of a mouse's traffic.
inline QStringList render(const QList<TrafficRecord> &traffic, const VirtualMouseConfig &config)
{
    CipherKey key{};
    const bool enciphered = config.isEncode && loadCipherKey(key, config.sCode);
    const auto plainOf = [&](const QByteArray &bytes) {
        QByteArray plain = bytes.left(kReportSize);
        if (enciphered)
            decipherBlock(reinterpret_cast<uchar *>(plain.data()) + 1, key.data());
        return plain;
    };

    QStringList lines;
    QByteArray challenge; // plain handshake report waiting for its echo
    for (const TrafficRecord &record : traffic) {
        const QString head = channelOf(record) + QLatin1Char(' ');
        const bool isCommandReport = (record.channel == TrafficChannel::FeatureSet
                                      || record.channel == TrafficChannel::FeatureGet)
                                     && record.bytes.size() >= kReportSize && record.bytes.at(0) == 0;
        if (!isCommandReport) {
            lines << head + hexOf(record.bytes);
            continue;
        }
        const QByteArray plain = plainOf(record.bytes);
        if (record.channel == TrafficChannel::FeatureSet && plain.at(1) == 0 && record.bytes.size() == kReportSize) {
            challenge = plain;
            lines << head + QStringLiteral("handshake with a random challenge");
            continue;
        }
        if (record.channel == TrafficChannel::FeatureGet && !challenge.isEmpty()) {
            const bool echoed = plain.at(1) == 0 && plain.mid(2, 4) == challenge.mid(2, 4)
                                && uchar(plain.at(8)) == reportChecksum(reinterpret_cast<const uchar *>(plain.constData()) + 1);
            challenge.clear();
            if (echoed && record.bytes.size() == kReportSize) {
                lines << head + QStringLiteral("handshake echo of the challenge");
                continue;
            }
        }
        challenge.clear();
        QString line = head + hexOf(record.bytes);
        if (enciphered)
            line += QStringLiteral(" = ") + hexOf(plain);
        lines << line;
    }
    return lines;
}

struct Difference
{
    int line = 0;     // 1-based
    QString expected; // "<end of log>" past its last line
    QString actual;
};

inline std::optional<Difference> firstDifference(const QStringList &expected, const QStringList &actual)
{
    const QString end = QStringLiteral("<end of log>");
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString want = i < expected.size() ? expected.at(i) : end;
        const QString got = i < actual.size() ? actual.at(i) : end;
        if (want != got)
            return Difference{int(i + 1), want, got};
    }
    return std::nullopt;
}

} // namespace golden
