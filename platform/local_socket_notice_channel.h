#pragma once

#include "notice_channel.h"

class FrameServer;

// Notices over a local socket that only this user can reach, one message per
// connection in the form of message_frame.h (identifier, byte count of at most
// 65536, bytes; answered with 1, then closed).
class LocalSocketNoticeChannel : public NoticeChannel
{
    Q_OBJECT
public:
    explicit LocalSocketNoticeChannel(const QString &socketPath, QObject *parent = nullptr);

    bool start() override;
    QString socketPath() const { return m_socketPath; }

    // How long a client may take for its whole message before it is dropped.
    void setTimeLimit(int milliseconds);

private:
    QString m_socketPath;
    FrameServer *m_server;
};
