#pragma once

#include <QByteArray>
#include <QString>

// One message over a local socket, the form both the single-instance peer
// and the external notice channel use:
//   identifier  4 bytes, little-endian unsigned
//   byte count  4 bytes, little-endian unsigned, at most kMaxFrameData
//   data        byte count bytes
// The server answers 4 bytes, little-endian kFrameConsumed, for every whole
// message and then closes the connection. An oversized message is dropped
// without an answer. Bytes after the data are not part of the message.
constexpr int kFrameHeaderSize = 8;
constexpr quint32 kMaxFrameData = 65536;
constexpr quint32 kFrameConsumed = 1;
constexpr int kFrameAnswerSize = 4;

QByteArray encodeFrame(quint32 id, const QByteArray &data);

// Collects a message that may arrive in pieces.
class FrameParser
{
public:
    enum class State { Incomplete, Complete, Oversized };

    // Takes the next piece; returns the state after it. Once the message is
    // complete or oversized, further bytes are ignored.
    State feed(const QByteArray &bytes);

    State state() const { return m_state; }
    qsizetype bytesReceived() const { return m_header.size() + m_data.size(); }
    quint32 id() const { return m_id; }
    const QByteArray &data() const { return m_data; }

private:
    State m_state = State::Incomplete;
    QByteArray m_header;
    QByteArray m_data;
    quint32 m_id = 0;
    quint32 m_count = 0;
};

enum class ConnectMode {
    Once,               // a missing server fails at once
    RetryUntilDeadline, // the server may be about to listen
};

// Connects to the local server, sends one message and waits for the answer,
// all within timeoutMs. Returns true when an answer arrived; *answer gets its
// value. Data longer than kMaxFrameData is refused without connecting.
bool sendFrame(const QString &serverName, quint32 id, const QByteArray &data, int timeoutMs,
               quint32 *answer = nullptr, ConnectMode mode = ConnectMode::Once);

// A request answered with a message: connects (waiting up to connectTimeoutMs
// for a server that may be about to listen), sends one message and waits up
// to answerTimeoutMs for the server's framed answer.
struct FrameRequestResult
{
    enum class Status { NoServer, NoAnswer, Answered };
    Status status = Status::NoServer;
    QByteArray answer;
};
FrameRequestResult requestFrame(const QString &serverName, quint32 id, const QByteArray &data,
                                int connectTimeoutMs, int answerTimeoutMs);
