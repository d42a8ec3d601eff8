#pragma once

#include <QString>
#include <QStringList>

// Keeps what the input hook's callbacks report, one line each: "down 04"
// for a key (usage in hex), "up 1 20,30" for a mouse button at a position.
struct Recorder
{
    QStringList reports;

    static void key(quint8 usage, bool isDown, void *context)
    {
        static_cast<Recorder *>(context)->reports
            << QStringLiteral("%1 %2").arg(isDown ? "down" : "up").arg(usage, 2, 16, QLatin1Char('0'));
    }
    static void mouse(quint8 code, bool isDown, int x, int y, void *context)
    {
        static_cast<Recorder *>(context)->reports
            << QStringLiteral("%1 %2 %3,%4").arg(isDown ? "down" : "up").arg(code, 2, 16).arg(x).arg(y);
    }
};
