#include "local_socket_notice_channel.h"

#include "frame_server.h"

LocalSocketNoticeChannel::LocalSocketNoticeChannel(const QString &socketPath, QObject *parent)
    : NoticeChannel(parent)
    , m_socketPath(socketPath)
    , m_server(new FrameServer(this))
{
    connect(m_server, &FrameServer::frameReceived, this, &NoticeChannel::noticeReceived);
}

bool LocalSocketNoticeChannel::start()
{
    return m_server->isListening() || m_server->listen(m_socketPath);
}

void LocalSocketNoticeChannel::setTimeLimit(int milliseconds)
{
    m_server->setTimeLimit(milliseconds);
}
