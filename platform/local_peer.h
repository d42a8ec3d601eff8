#pragma once

#include <QObject>
#include <QString>

#include <memory>

class FrameServer;
class QLockFile;

// The single-instance peer: the first process of an application identity
// becomes the server, every later one is a client that can send it a text.
//
// The identity is the application id, or, when that is empty, the full path
// of the executable; it is always combined with the user id. A copy of the
// executable in another folder is therefore another application, and two
// users never meet. A lock file beside the socket settles two starts at the
// same moment; the lock of a process that died is taken over, and so is the
// socket file it left behind. A lock file of another user, or one that names
// a process of another user, is no instance of ours: it is set aside with a
// debug line. Only the same user can reach the socket. Both live in the
// user's socket folder (socket_location.h); without one the instance runs
// alone.
class LocalPeer : public QObject
{
    Q_OBJECT
public:
    explicit LocalPeer(const QString &appId = QString(), QObject *parent = nullptr);
    ~LocalPeer() override;

    // True when another instance runs. Otherwise this instance holds the lock
    // from now on and serves the socket. Decided on the first call.
    bool isClient();

    // Sends the text to the running instance and waits for its
    // acknowledgement, all within timeoutMs. False when this instance is the
    // server itself, or when nothing was acknowledged in time.
    bool sendMessage(const QString &message, int timeoutMs);

    // Full path of the instance socket.
    QString socketPath() const { return m_socketPath; }

    // Hex digest of the identity (the application id or the executable's full
    // path, and the user id); other per-instance channels use it in their names.
    static QString instanceHash(const QString &appId = QString());

    static constexpr quint32 kMessageId = 0;

signals:
    void messageReceived(const QString &message);

private:
    void serve();

    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    FrameServer *m_server = nullptr;
    bool m_decided = false;
    bool m_isClient = false;
};
