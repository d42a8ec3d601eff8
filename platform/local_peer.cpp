#include "local_peer.h"

#include "frame_server.h"
#include "message_frame.h"
#include "socket_location.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QLockFile>

#include <unistd.h>

namespace {

constexpr int kHashHexDigits = 16;

QString identityKey(const QString &appId)
{
    const QString application = appId.isEmpty() ? QCoreApplication::applicationFilePath() : appId;
    return application + QLatin1Char('\n') + QString::number(::getuid());
}

} // namespace

QString LocalPeer::instanceHash(const QString &appId)
{
    const QByteArray digest =
        QCryptographicHash::hash(identityKey(appId).toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.toHex().left(kHashHexDigits));
}

LocalPeer::LocalPeer(const QString &appId, QObject *parent)
    : QObject(parent)
    , m_socketPath(userSocketPath(QStringLiteral("org.quilla.MouseConfig-") + instanceHash(appId),
                                  QStringLiteral("qm-") + instanceHash(appId)))
{
}

LocalPeer::~LocalPeer()
{
    // Close the socket before the lock goes: a start in between must not find
    // the lock free and the old socket still answering.
    delete m_server;
}

bool LocalPeer::isClient()
{
    if (m_decided)
        return m_isClient;
    m_decided = true;

    if (m_socketPath.isEmpty()) {
        qDebug() << "single instance: no private folder for its lock and socket; running alone";
        return m_isClient = false;
    }
    m_lock = std::make_unique<QLockFile>(m_socketPath + QStringLiteral(".lock"));
    // Only a dead holder makes the lock stale, however long an instance runs.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        serve();
        return m_isClient = false;
    }
    if (m_lock->error() == QLockFile::LockFailedError)
        return m_isClient = true;

    // The lock file cannot be written at all: run alone rather than not at all.
    qDebug() << "single instance lock" << m_lock->fileName() << "unusable, error" << m_lock->error();
    m_lock.reset();
    serve();
    return m_isClient = false;
}

void LocalPeer::serve()
{
    m_server = new FrameServer(this);
    connect(m_server, &FrameServer::frameReceived, this, [this](quint32 id, const QByteArray &data) {
        if (id == kMessageId)
            emit messageReceived(QString::fromUtf8(data));
    });
    m_server->listen(m_socketPath);
}

bool LocalPeer::sendMessage(const QString &message, int timeoutMs)
{
    if (!isClient())
        return false;
    quint32 answer = 0;
    return sendFrame(m_socketPath, kMessageId, message.toUtf8(), timeoutMs, &answer,
                     ConnectMode::RetryUntilDeadline)
        && answer == kFrameConsumed;
}
