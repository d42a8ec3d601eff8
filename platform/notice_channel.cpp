/*
 * Builds this instance's notice channel on a local socket named after the instance hash, and sends
 * one notice through the shared message frame.
 */
#include "notice_channel.h"

#include "local_peer.h"
#include "local_socket_notice_channel.h"
#include "message_frame.h"
#include "socket_location.h"

NoticeChannel::~NoticeChannel() = default;

QString defaultNoticeSocketPath()
{
    const QString hash = LocalPeer::instanceHash();
    return userSocketPath(QStringLiteral("org.quilla.MouseConfig.notice-") + hash, QStringLiteral("qn-") + hash);
}

NoticeChannel *createNoticeChannel(QObject *parent)
{
    return new LocalSocketNoticeChannel(defaultNoticeSocketPath(), parent);
}

bool sendNotice(const QString &serverName, quint32 id, const QByteArray &data, int timeoutMs,
                quint32 *answer)
{
    // Once, not retrying: a sender fails straight away when no instance is listening.
    return sendFrame(serverName, id, data, timeoutMs, answer, ConnectMode::Once);
}
