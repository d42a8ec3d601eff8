#pragma once

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

// The program's report log (--log-traffic) read back as commands: each
// outgoing feature report is a command, the output reports that follow it
// are its data block. Lines look like
//   hid 2026-01-01T10:00:00.000 out feature 00 12 01 40 08 00 00 00 a4
//   hid 2026-01-01T10:00:00.100 out report  00 01 00 f0 00 ...
struct SentCommand
{
    QByteArray report; // the feature report without its report id
    QByteArray data;   // the output reports' payloads, report ids removed

    uchar code() const { return report.isEmpty() ? 0 : uchar(report.at(0)); }
};

inline QList<SentCommand> sentCommands(const QByteArray &log)
{
    static const QRegularExpression line(
        QStringLiteral("^hid \\S+ (out|in) +(feature|report) +([0-9a-f]{2}(?: [0-9a-f]{2})*)\\s*$"));
    QList<SentCommand> commands;
    for (const QByteArray &raw : log.split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(raw));
        if (!m.hasMatch() || m.captured(1) != QLatin1String("out"))
            continue;
        const QByteArray bytes = QByteArray::fromHex(m.captured(3).toLatin1()).mid(1);
        if (m.captured(2) == QLatin1String("feature"))
            commands.append({bytes, {}});
        else if (!commands.isEmpty())
            commands.last().data += bytes;
    }
    return commands;
}

inline QList<int> commandCodes(const QList<SentCommand> &commands)
{
    QList<int> codes;
    for (const SentCommand &c : commands)
        codes.append(c.code());
    return codes;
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
inline SentCommand lastCommand(const QList<SentCommand> &commands, uchar code)
{
    for (qsizetype i = commands.size() - 1; i >= 0; --i) {
        if (commands.at(i).code() == code)
            return commands.at(i);
    }
    return {};
}
