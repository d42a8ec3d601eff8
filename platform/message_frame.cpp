#include "message_frame.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QLocalSocket>
#include <QThread>
#include <QtEndian>

namespace {

constexpr int kConnectRetryMs = 20;

int remainingMs(const QDeadlineTimer &deadline)
{
    return int(qMax<qint64>(0, deadline.remainingTime()));
}

bool connectBefore(QLocalSocket &socket, const QString &serverName, const QDeadlineTimer &deadline,
                   ConnectMode mode)
{
    for (;;) {
        socket.connectToServer(serverName);
        if (socket.waitForConnected(remainingMs(deadline)))
            return true;
        socket.abort();
        if (mode == ConnectMode::Once || deadline.hasExpired())
            return false;
        QThread::msleep(qMin(kConnectRetryMs, remainingMs(deadline)));
    }
}

} // namespace

QByteArray encodeFrame(quint32 id, const QByteArray &data)
{
    QByteArray frame(kFrameHeaderSize, Qt::Uninitialized);
    qToLittleEndian<quint32>(id, frame.data());
    qToLittleEndian<quint32>(quint32(data.size()), frame.data() + 4);
    return frame + data;
}

FrameParser::State FrameParser::feed(const QByteArray &bytes)
{
    if (m_state != State::Incomplete)
        return m_state;
    qsizetype used = 0;
    if (m_header.size() < kFrameHeaderSize) {
        used = qMin(bytes.size(), kFrameHeaderSize - m_header.size());
        m_header.append(bytes.constData(), used);
        if (m_header.size() < kFrameHeaderSize)
            return m_state;
        m_id = qFromLittleEndian<quint32>(m_header.constData());
        m_count = qFromLittleEndian<quint32>(m_header.constData() + 4);
        if (m_count > kMaxFrameData)
            return m_state = State::Oversized;
    }
    const qsizetype wanted = qsizetype(m_count) - m_data.size();
    m_data.append(bytes.constData() + used, qMin(wanted, bytes.size() - used));
    if (m_data.size() == qsizetype(m_count))
        m_state = State::Complete;
    return m_state;
}

bool sendFrame(const QString &serverName, quint32 id, const QByteArray &data, int timeoutMs,
               quint32 *answer, ConnectMode mode)
{
    if (data.size() > qsizetype(kMaxFrameData)) {
        qDebug() << "local message of" << data.size() << "bytes is too long to send";
        return false;
    }
    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    QLocalSocket socket;
    if (!connectBefore(socket, serverName, deadline, mode))
        return false;

    socket.write(encodeFrame(id, data));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline)))
            return false;
    }
    QByteArray reply;
    while (reply.size() < kFrameAnswerSize) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(remainingMs(deadline)))
            return false;
        reply += socket.read(kFrameAnswerSize - reply.size());
    }
    if (answer)
        *answer = qFromLittleEndian<quint32>(reply.constData());
    return true;
}

FrameRequestResult requestFrame(const QString &serverName, quint32 id, const QByteArray &data,
                                int connectTimeoutMs, int answerTimeoutMs)
{
    FrameRequestResult result;
    if (data.size() > qsizetype(kMaxFrameData)) {
        qDebug() << "local request of" << data.size() << "bytes is too long to send";
        return result;
    }
    QLocalSocket socket;
    if (!connectBefore(socket, serverName, QDeadlineTimer(qMax(0, connectTimeoutMs)),
                       ConnectMode::RetryUntilDeadline))
        return result;
    result.status = FrameRequestResult::Status::NoAnswer;
    const QDeadlineTimer deadline(qMax(0, answerTimeoutMs));
    socket.write(encodeFrame(id, data));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline)))
            return result;
    }
    FrameParser parser;
    while (parser.state() == FrameParser::State::Incomplete) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(remainingMs(deadline)))
            return result;
        parser.feed(socket.readAll());
    }
    if (parser.state() != FrameParser::State::Complete || parser.id() != id)
        return result;
    result.status = FrameRequestResult::Status::Answered;
    result.answer = parser.data();
    return result;
}
