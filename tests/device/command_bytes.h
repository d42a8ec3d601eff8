#pragma once

// Bytes the command tests expect on the wire, worked out by hand.

#include "link_fixture.h"

#include <QByteArray>
#include <QList>

// Test pattern of n bytes.
inline QByteArray pattern(int n, int seed)
{
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = char((seed + i * 7) & 0xFF);
    return bytes;
}

// Seven plain bytes given in hex plus their checksum (NOT of the sum).
inline QByteArray withChecksum(const char *sevenHex)
{
    QByteArray bytes = QByteArray::fromHex(sevenHex);
    Q_ASSERT(bytes.size() == 7);
    int sum = 0;
    for (char c : bytes)
        sum += uchar(c);
    return bytes + char(~sum & 0xFF);
}

// The output reports of a data block: report id 0, then reportLength bytes
// of the block, the last one padded with zeros.
inline QList<QByteArray> blockReports(const QByteArray &block, int reportLength)
{
    QList<QByteArray> reports;
    for (int at = 0; at < block.size(); at += reportLength) {
        QByteArray report(1, '\0');
        report += block.mid(at, reportLength);
        report.append(reportLength + 1 - report.size(), '\0');
        reports << report;
    }
    return reports;
}
