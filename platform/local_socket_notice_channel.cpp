#include "local_socket_notice_channel.h"

#include "frame_server.h"

#include <QDebug>

LocalSocketNoticeChannel::LocalSocketNoticeChannel(const QString &socketPath, QObject *parent)
    : NoticeChannel(parent)
    , m_socketPath(socketPath)
    , m_server(new FrameServer(this))
{
    connect(m_server, &FrameServer::frameReceived, this, &NoticeChannel::noticeReceived);
}

bool LocalSocketNoticeChannel::start()
{
    if (m_socketPath.isEmpty()) {
        qDebug() << "notice channel: no private folder for its socket; no notices";
        return false;
    }
    return m_server->isListening() || m_server->listen(m_socketPath);
}

void LocalSocketNoticeChannel::setTimeLimit(int milliseconds)
{
    m_server->setTimeLimit(milliseconds);
}
