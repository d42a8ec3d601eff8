#include "frame_server.h"

#include "message_frame.h"
#include "peer_credentials.h"

#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include <memory>

namespace {

constexpr int kProbeMs = 200;

bool someoneServes(const QString &socketPath)
{
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    const bool connected = probe.waitForConnected(kProbeMs);
    probe.abort();
    return connected;
}

void drop(QLocalSocket *socket)
{
    QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
    socket->abort();
    socket->deleteLater();
}

} // namespace

FrameServer::FrameServer(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &FrameServer::acceptConnections);
}

FrameServer::~FrameServer() = default;

bool FrameServer::listen(const QString &socketPath)
{
    if (someoneServes(socketPath)) {
        qDebug() << "local server" << socketPath << "is already served by another process";
        return false;
    }
    QLocalServer::removeServer(socketPath);
    if (!m_server->listen(socketPath)) {
        qDebug() << "local server" << socketPath << "cannot listen:" << m_server->errorString();
        return false;
    }
    return true;
}

bool FrameServer::isListening() const
{
    return m_server->isListening();
}

QString FrameServer::socketPath() const
{
    return m_server->fullServerName();
}

void FrameServer::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (m_openConnections >= kMaxOpenConnections) {
            qDebug() << "local server" << socketPath() << "has too many open connections; one refused";
            drop(socket);
        } else if (!peerIsCurrentUser(socket->socketDescriptor())) {
            qDebug() << "local server" << socketPath() << "refused a client of another user";
            drop(socket);
        } else {
            adopt(socket);
        }
    }
}

void FrameServer::adopt(QLocalSocket *socket)
{
    ++m_openConnections;
    connect(socket, &QObject::destroyed, this, [this] { --m_openConnections; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);

    auto parser = std::make_shared<FrameParser>();
    auto *deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, [this, socket, parser] {
        qDebug() << "local server" << socketPath() << "dropped a client that sent"
                 << parser->bytesReceived() << "bytes, not a whole message, in time";
        drop(socket);
    });

    auto readMore = [this, socket, parser, deadline] {
        switch (parser->feed(socket->readAll())) {
        case FrameParser::State::Incomplete:
            return;
        case FrameParser::State::Oversized:
            qDebug() << "local server" << socketPath() << "dropped an oversized message";
            deadline->stop();
            drop(socket);
            return;
        case FrameParser::State::Complete:
            break;
        }
        deadline->stop();
        QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
        if (m_responder) {
            const quint32 id = parser->id();
            QPointer<QLocalSocket> client(socket);
            m_responder(id, parser->data(), [client, id](const QByteArray &data) {
                if (!client || client->state() != QLocalSocket::ConnectedState)
                    return;
                client->write(encodeFrame(id, data.left(qsizetype(kMaxFrameData))));
                client->flush();
                client->disconnectFromServer();
            });
            return;
        }
        QByteArray answer(kFrameAnswerSize, Qt::Uninitialized);
        qToLittleEndian<quint32>(kFrameConsumed, answer.data());
        socket->write(answer);
        socket->flush();
        socket->disconnectFromServer();
        emit frameReceived(parser->id(), parser->data());
    };
    connect(socket, &QLocalSocket::readyRead, socket, readMore);
    deadline->start(m_timeLimitMs);
    if (socket->bytesAvailable() > 0)
        readMore();
}
