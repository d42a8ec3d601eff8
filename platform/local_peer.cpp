#include "local_peer.h"

#include "frame_server.h"
#include "message_frame.h"
#include "socket_location.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kHashHexDigits = 16;

QString identityKey(const QString &appId)
{
    const QString application = appId.isEmpty() ? QCoreApplication::applicationFilePath() : appId;
    return application + QLatin1Char('\n') + QString::number(::getuid());
}

// A lock file this user does not own is none of ours, whatever process it
// names: it is removed (the socket folder is this user's) and the lock taken
// as if it were not there. False when it is there and cannot be removed.
bool setAsideForeignLock(const QString &lockPath)
{
    const QByteArray path = QFile::encodeName(lockPath);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return true;
    if (S_ISREG(st.st_mode) && st.st_uid == ::getuid())
        return true;
    qDebug() << "single instance lock" << lockPath << "belongs to user" << st.st_uid
             << "or is no plain file; ignored and removed";
    return ::unlink(path.constData()) == 0;
}

// Whether the process `pid` of this machine runs as another user: this
// user may not signal it, or (root may signal anyone) /proc says so.
bool isProcessOfAnotherUser(qint64 pid)
{
    if (pid <= 0)
        return false;
    if (::kill(pid_t(pid), 0) != 0)
        return errno == EPERM;
    struct stat st {};
    if (::stat(QByteArray("/proc/" + QByteArray::number(pid)).constData(), &st) != 0)
        return false;
    return st.st_uid != ::getuid();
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
    const QString lockPath = m_socketPath + QStringLiteral(".lock");
    if (!setAsideForeignLock(lockPath)) {
        qDebug() << "single instance lock" << lockPath << "cannot be removed; running alone";
        serve();
        return m_isClient = false;
    }
    m_lock = std::make_unique<QLockFile>(lockPath);
    // Only a dead holder makes the lock stale, however long an instance runs.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        serve();
        return m_isClient = false;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        qint64 holder = 0;
        QString host;
        QString application;
        // A process id of this machine that belongs to another user is no
        // instance of ours (the id was given again after ours ended).
        if (!m_lock->getLockInfo(&holder, &host, &application) || host != QSysInfo::machineHostName()
            || !isProcessOfAnotherUser(holder))
            return m_isClient = true;
        qDebug() << "single instance lock" << lockPath << "names process" << holder << "of another user; taken over";
        if (m_lock->removeStaleLockFile() && m_lock->tryLock(0)) {
            serve();
            return m_isClient = false;
        }
        // Another start of ours took it in between.
        if (m_lock->error() == QLockFile::LockFailedError)
            return m_isClient = true;
    }

    // The lock file cannot be written at all: run alone rather than not at all.
    qDebug() << "single instance lock" << lockPath << "unusable, error" << m_lock->error();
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
