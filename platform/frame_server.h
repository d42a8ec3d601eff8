#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

// A local socket server that takes one message per connection in the form of
// message_frame.h. Only this user can reach it. Each connection has a time
// limit for its whole message; a client that sends nothing, too little or an
// oversized message is dropped without an answer. Whole messages are answered
// "consumed" and the connection is closed before frameReceived() is emitted,
// so a slow receiver never holds a client up.
class FrameServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeLimitMs = 2000;
    static constexpr int kMaxOpenConnections = 64;

    explicit FrameServer(QObject *parent = nullptr);
    ~FrameServer() override;

    // Listens on the full socket path. A socket file left behind by a dead
    // server is replaced; a live server on that path makes this fail.
    bool listen(const QString &socketPath);
    bool isListening() const;
    QString socketPath() const;

    void setTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }

    // Requests instead of notices: each whole message goes to the responder
    // (frameReceived is not emitted), and the connection stays open until
    // the responder's answer function is called, however long that takes;
    // the answer goes back framed as message_frame.h, with the message's
    // identifier, and the connection is closed. An answer for a client that
    // has gone is dropped.
    using Answer = std::function<void(const QByteArray &data)>;
    using Responder = std::function<void(quint32 id, const QByteArray &data, const Answer &answer)>;
    void setResponder(Responder responder) { m_responder = std::move(responder); }

signals:
    void frameReceived(quint32 id, const QByteArray &data);

private:
    void acceptConnections();
    void adopt(QLocalSocket *socket);

    QLocalServer *m_server;
    int m_timeLimitMs = kDefaultTimeLimitMs;
    int m_openConnections = 0;
    Responder m_responder;
};
