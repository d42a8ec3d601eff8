#pragma once

#include "virtual_mouse.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

// The program's report log (--log-traffic) read back as the virtual mouse's
// traffic, and from it as the plain commands the mouse received. Lines look
// like
//   hid 2026-01-01T10:00:00.000 out feature 00 12 01 40 08 00 00 00 a4
//   hid 2026-01-01T10:00:00.100 out report  00 01 00 f0 00 ...
// The tests run the mouse without the cipher, so the reports read as they
// are.
inline QList<TrafficRecord> trafficOf(const QByteArray &log)
{
    static const QRegularExpression line(
        QStringLiteral("^hid \\S+ (out|in) +(feature|report) +([0-9a-f]{2}(?: [0-9a-f]{2})*)\\s*$"));
    QList<TrafficRecord> traffic;
    for (const QByteArray &raw : log.split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(raw));
        if (!m.hasMatch())
            continue;
        const bool out = m.captured(1) == QLatin1String("out");
        const bool feature = m.captured(2) == QLatin1String("feature");
        const TrafficChannel channel = feature ? (out ? TrafficChannel::FeatureSet : TrafficChannel::FeatureGet)
                                               : (out ? TrafficChannel::Output : TrafficChannel::Input);
        traffic.append({out ? TrafficDirection::HostToDevice : TrafficDirection::DeviceToHost, channel,
                        QByteArray::fromHex(m.captured(3).toLatin1()), 0});
    }
    return traffic;
}

inline QList<ReceivedCommand> sentCommands(const QByteArray &log)
{
    VirtualMouseConfig plain;
    plain.isEncode = false;
    return receivedCommands(trafficOf(log), plain);
}

// True when `wanted` occurs in `codes` in this order (other codes between).
inline bool inOrder(const QList<int> &codes, const QList<int> &wanted)
{
    qsizetype at = 0;
    for (int code : codes) {
        if (at < wanted.size() && code == wanted.at(at))
            ++at;
    }
    return at == wanted.size();
}

// The last command with this code, or an empty one.
inline ReceivedCommand lastCommand(const QList<ReceivedCommand> &commands, int code)
{
    for (qsizetype i = commands.size() - 1; i >= 0; --i) {
        if (commands.at(i).code() == code)
            return commands.at(i);
    }
    return {};
}
