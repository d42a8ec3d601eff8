// Usage: local_peer_helper [--barrier FILE] [MESSAGE]
// With --barrier it waits until FILE exists, so that several copies can
// start their instance test at the same moment.
#include "local_peer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kLifetimeMs = 60000; // a helper a test forgot ends by itself
constexpr int kSendTimeoutMs = 5000;

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void waitForFile(const QString &path)
{
    const QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(path) && !deadline.hasExpired())
        QThread::usleep(500);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args.first() == QLatin1String("--barrier")) {
        waitForFile(args.at(1));
        args = args.mid(2);
    }
    const QString message = args.value(0);

    LocalPeer peer;
    if (peer.isClient()) {
        say(peer.sendMessage(message, kSendTimeoutMs) ? QStringLiteral("delivered")
                                                      : QStringLiteral("undelivered"));
        return 1;
    }
    QObject::connect(&peer, &LocalPeer::messageReceived, &app,
                     [](const QString &text) { say(QStringLiteral("received [%1]").arg(text)); });
    QTimer::singleShot(kLifetimeMs, &app, &QCoreApplication::quit);
    say(QStringLiteral("serving"));
    return app.exec();
}
