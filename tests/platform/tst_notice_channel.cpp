/*
 * Tests the local-socket notice channel. The server reads a frame from each connection: an 8-byte
 * little-endian header holding the id and the data length, followed by the data. It then emits
 * noticeReceived(id, data) and answers with a 4-byte consumed code. init starts a fresh channel on
 * a per-process socket before each test, and cleanup destroys it. The tests send frames whole, in
 * pieces, malformed, from many clients at once, through sendNotice, over a stale socket file, and
 * from the Python send-notice script. The script must find the socket wherever the folders set by
 * SocketPlaceFixture put it.
 */
#include "local_socket_notice_channel.h"
#include "message_frame.h"
#include "notice_channel.h"
#include "notice_rule.h"
#include "socket_location.h"
#include "socket_place_fixture.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtConcurrent>
#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Short limit for the rows where the server must drop a client, so those rows end quickly.
constexpr int kTimeLimitMs = 200;
constexpr int kWaitMs = 10000;

// Builds only the header, so a row can claim a count that differs from the bytes it sends, for
// example a count of 20 followed by 12 bytes.
QByteArray header(quint32 id, quint32 count)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian<quint32>(id, bytes.data());
    qToLittleEndian<quint32>(count, bytes.data() + 4);
    return bytes;
}

bool leaveStaleSocket(const QString &path)
{
    // Binds without listening and then closes, leaving a socket file with no server behind it. The
    // result is true only if bind worked and the file exists.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Copies at most sizeof sun_path - 1 bytes, so the zeroed last byte keeps the path
    // NUL-terminated.
    std::memcpy(address.sun_path, name.constData(), qMin<size_t>(name.size(), sizeof address.sun_path - 1));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

QList<QByteArray> bytewise(const QByteArray &bytes)
{
    // One piece per byte, for the row that sends one byte per event loop turn.
    QList<QByteArray> pieces;
    for (char c : bytes)
        pieces.append(QByteArray(1, c));
    return pieces;
}

} // namespace

class TestNoticeChannel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exchange_data();
    void exchange();
    void senderThatLeavesEarly();
    void manyClientsAtOnce();
    void sendNoticeRoundTrip();
    void onlyOneServerPerSocket();
    void scriptSendsNotice_data();
    void scriptSendsNotice();

private:
    // Built by init and destroyed by cleanup, so each test starts with one listening channel.
    std::unique_ptr<LocalSocketNoticeChannel> m_channel;
};

void TestNoticeChannel::init()
{
    // The pid in the name keeps parallel test runs apart.
    const QString path = userSocketPath(QStringLiteral("qm-test-notice-%1").arg(QCoreApplication::applicationPid()));
    m_channel = std::make_unique<LocalSocketNoticeChannel>(path);
    m_channel->setTimeLimit(kWaitMs); // never reached by a client that sends its message
    QVERIFY(m_channel->start());
}

void TestNoticeChannel::cleanup()
{
    m_channel.reset();
}

void TestNoticeChannel::exchange_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QByteArray>("data");

    const QByteArray text("Low battery!");
    // "Low battery!" is 12 bytes, so whole is 8 + 12 = 20 bytes.
    const QByteArray whole = encodeFrame(9487, text);
    const QByteArray largest(kMaxFrameData, 'a');
    QTest::newRow("whole message") << QList<QByteArray> {whole} << true << 9487u << text;
    QTest::newRow("one byte at a time") << bytewise(whole) << true << 9487u << text;
    QTest::newRow("header in pieces")
        << QList<QByteArray> {whole.left(3), whole.mid(3, 6), whole.mid(9)} << true << 9487u << text;
    QTest::newRow("no data") << QList<QByteArray> {header(9487, 0)} << true << 9487u << QByteArray();
    // Exactly kMaxFrameData bytes is still accepted.
    QTest::newRow("largest data") << QList<QByteArray> {encodeFrame(7, largest)} << true << 7u << largest;
    QTest::newRow("bytes after the message")
        << QList<QByteArray> {whole + "more"} << true << 9487u << text;
    // One byte over the limit is refused on the header alone, even though fewer bytes follow.
    QTest::newRow("oversized count")
        << QList<QByteArray> {header(9487, kMaxFrameData + 1) + text} << false << 0u << QByteArray();
    QTest::newRow("huge count") << QList<QByteArray> {header(9487, 0xFFFFFFFFu)} << false << 0u << QByteArray();
    // Claims 20 bytes, sends 12 and then stalls, so only the time limit ends it.
    QTest::newRow("fewer bytes than counted")
        << QList<QByteArray> {header(9487, 20) + text} << false << 0u << QByteArray();
    // Only 5 of the 8 header bytes are sent.
    QTest::newRow("part of a header") << QList<QByteArray> {whole.left(5)} << false << 0u << QByteArray();
    QTest::newRow("silent client") << QList<QByteArray> {} << false << 0u << QByteArray();
}

// A client writes the pieces one event loop turn apart and keeps its end
// open; it gets the answer "consumed" for a whole message, and is dropped
// without one otherwise (after the time limit when it stalls).
void TestNoticeChannel::exchange()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(bool, answered);
    QFETCH(quint32, id);
    QFETCH(QByteArray, data);

    // Unanswered rows end through the time limit, so it is cut to 200 ms.
    if (!answered)
        m_channel->setTimeLimit(kTimeLimitMs);
    QLocalSocket client;
    QSignalSpy spy(m_channel.get(), &NoticeChannel::noticeReceived);
    bool answerCameFirst = false;
    // Runs when the notice is signalled and records whether the 4-byte answer has already arrived,
    // or arrives while it waits.
    connect(m_channel.get(), &NoticeChannel::noticeReceived, &client, [&client, &answerCameFirst] {
        answerCameFirst = client.bytesAvailable() >= 4 || client.waitForReadyRead(kWaitMs);
    });

    client.connectToServer(m_channel->socketPath());
    QVERIFY(client.waitForConnected(kWaitMs));
    for (const QByteArray &piece : pieces) {
        client.write(piece);
        QVERIFY(client.waitForBytesWritten(kWaitMs));
        // Each piece gets its own event loop turn, so the server reads it separately.
        QTest::qWait(1);
    }
    // In every row the server closes the connection, after answering, rejecting or timing out.
    QTRY_VERIFY_WITH_TIMEOUT(client.state() == QLocalSocket::UnconnectedState, kWaitMs);

    const QByteArray answer = client.readAll();
    if (!answered) {
        QCOMPARE(answer, QByteArray());
        QCOMPARE(spy.count(), 0);
        return;
    }
    // 4 bytes of little-endian 1: the consumed answer.
    QCOMPARE(answer, QByteArray::fromHex("01000000"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<quint32>(), id);
    QCOMPARE(spy.at(0).at(1).toByteArray(), data);
    QVERIFY2(answerCameFirst, "the notice was signalled before its sender had the answer");
}

// A sender that closes its end right after the message still has it consumed.
void TestNoticeChannel::senderThatLeavesEarly()
{
    QSignalSpy spy(m_channel.get(), &NoticeChannel::noticeReceived);
    QLocalSocket client;
    client.connectToServer(m_channel->socketPath());
    QVERIFY(client.waitForConnected(kWaitMs));
    // disconnectFromServer first writes any pending data, so the frame still reaches the server.
    client.write(encodeFrame(9487, "Going away!!"));
    client.disconnectFromServer();
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, kWaitMs);
    QCOMPARE(spy.at(0).at(1).toByteArray(), QByteArray("Going away!!"));
}

void TestNoticeChannel::manyClientsAtOnce()
{
    constexpr int kClients = 25;
    QSignalSpy spy(m_channel.get(), &NoticeChannel::noticeReceived);
    std::vector<std::unique_ptr<QLocalSocket>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<QLocalSocket>());
        clients.back()->connectToServer(m_channel->socketPath());
        QVERIFY(clients.back()->waitForConnected(kWaitMs));
    }
    // Each client sends the first half of its message, then all send the rest.
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < kClients; ++i) {
            // Client i sends id i with data i * 1000 in decimal, for example id 3 with "3000". The
            // first 6 bytes end inside the header, so all 25 connections sit half-read at the same
            // time.
            const QByteArray frame = encodeFrame(quint32(i), QByteArray::number(i * 1000));
            clients[i]->write(half == 0 ? frame.left(6) : frame.mid(6));
            clients[i]->flush();
        }
        QTest::qWait(1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), kClients, kWaitMs);
    QSet<quint32> seen;
    for (const QList<QVariant> &notice : spy) {
        const quint32 id = notice.at(0).value<quint32>();
        // Each notice's data must match its own id, which shows that no bytes were mixed between
        // connections.
        QCOMPARE(notice.at(1).toByteArray(), QByteArray::number(id * 1000));
        seen.insert(id);
    }
    QCOMPARE(seen.size(), kClients);
    for (auto &client : clients) {
        // Every client must get its own consumed answer.
        QTRY_VERIFY_WITH_TIMEOUT(client->bytesAvailable() >= 4, kWaitMs);
        QCOMPARE(client->readAll(), QByteArray::fromHex("01000000"));
    }
}

void TestNoticeChannel::sendNoticeRoundTrip()
{
    QSignalSpy spy(m_channel.get(), &NoticeChannel::noticeReceived);
    quint32 answer = 0;
    // sendNotice blocks, so it runs on another thread while QTRY keeps the event loop turning for
    // the channel.
    QFuture<bool> sent = QtConcurrent::run(
        [&] { return sendNotice(m_channel->socketPath(), 9487, "Hello there!", kWaitMs, &answer); });
    QTRY_VERIFY_WITH_TIMEOUT(sent.isFinished(), kWaitMs);
    QVERIFY(sent.result());
    QCOMPARE(answer, kFrameConsumed);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toByteArray(), QByteArray("Hello there!"));

    // Fails when no server listens at the path.
    QVERIFY(!sendNotice(m_channel->socketPath() + QStringLiteral("-nobody"), 9487, "x", kWaitMs));
    // Fails for data one byte over kMaxFrameData.
    QVERIFY(!sendNotice(m_channel->socketPath(), 9487, QByteArray(kMaxFrameData + 1, 'x'), kWaitMs));
}

void TestNoticeChannel::onlyOneServerPerSocket()
{
    const QFileInfo socketFile(m_channel->socketPath());
    QVERIFY(socketFile.exists());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Neither group nor others may have any access to the socket file.
    QCOMPARE(socketFile.permissions() & others, QFile::Permissions());

    LocalSocketNoticeChannel rival(m_channel->socketPath());
    // A second channel refuses a path where a live server is listening.
    QVERIFY(!rival.start());

    // The first server dies without cleaning up: a socket file nobody listens on.
    const QString path = m_channel->socketPath();
    m_channel.reset();
    QVERIFY(leaveStaleSocket(path));
    // Over a leftover file with no listener, the rival starts and serves on the same path.
    QVERIFY(rival.start());
    QSignalSpy spy(&rival, &NoticeChannel::noticeReceived);
    QFuture<bool> sent = QtConcurrent::run([&] { return sendNotice(rival.socketPath(), 1, "x", kWaitMs); });
    QTRY_VERIFY_WITH_TIMEOUT(sent.isFinished(), kWaitMs);
    QVERIFY(sent.result());
    QCOMPARE(spy.count(), 1);
}

void TestNoticeChannel::scriptSendsNotice_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("place"); // of the program's sockets

    // With --exe the script is told which executable's socket to look for. Rows without it expect
    // the script to find the only socket present.
    const QStringList byExe {QStringLiteral("--exe"), QCoreApplication::applicationFilePath()};
    QTest::newRow("text") << byExe << QByteArray("Hello world!") << true << "runtime";
    // --with-zero also sends the trailing NUL, 13 bytes in all. acceptNotice gives no value for
    // that data, so shown is false.
    QTest::newRow("zero counted") << byExe + QStringList {QStringLiteral("--with-zero")}
                                  << QByteArray("Hello world!\0", 13) << false << "runtime";
    QTest::newRow("private folder") << byExe << QByteArray("Hello world!") << true << "private";
    QTest::newRow("private folder, the only socket") << QStringList {} << QByteArray("Hello world!") << true
                                                     << "private";
    QTest::newRow("short name in a long runtime folder") << byExe << QByteArray("Hello world!") << true
                                                         << "long runtime";
    QTest::newRow("short name, the only socket") << QStringList {} << QByteArray("Hello world!") << true
                                                 << "long runtime";
}

// The example sender finds this executable's notice socket on its own,
// wherever the program put it, and speaks the channel's format.
void TestNoticeChannel::scriptSendsNotice()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, data);
    QFETCH(bool, shown);
    QFETCH(QString, place);

    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    SocketPlaceFixture fx;
    QVERIFY(fx.isValid());
    fx.setCache(fx.makeFolder(QStringLiteral("cache")));
    if (place == QLatin1String("private")) {
        fx.setRuntime(QString());
    } else if (place == QLatin1String("long runtime")) {
        const QString base = fx.path(QStringLiteral("run"));
        // Pads the folder name with x so that the encoded folder path is exactly 70 bytes long.
        // Here the socket is expected to use the short "/qn-" name.
        fx.setRuntime(fx.makeFolder(QStringLiteral("run") + QString(70 - int(QFile::encodeName(base).size()), QLatin1Char('x'))));
    }
    std::unique_ptr<NoticeChannel> channel(createNoticeChannel());
    QVERIFY(channel->start());
    // Reports where the channel actually put its socket for the current folders.
    const QString socket = defaultNoticeSocketPath();
    if (place == QLatin1String("private"))
        QVERIFY2(socket.startsWith(fx.path(QStringLiteral("cache/"))), qPrintable(socket));
    if (place == QLatin1String("long runtime"))
        QVERIFY2(socket.contains(QLatin1String("/qn-")), qPrintable(socket));
    QSignalSpy spy(channel.get(), &NoticeChannel::noticeReceived);

    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(python, QStringList {QStringLiteral(QM_SOURCE_DIR "/scripts/send-notice")} + options
                             + QStringList {QStringLiteral("Hello world!")});
    QTRY_VERIFY_WITH_TIMEOUT(script.state() == QProcess::NotRunning, kWaitMs);
    QCOMPARE(script.exitCode(), 0);
    // The script must exit with code 0 and print the answer it received, 1.
    QCOMPARE(script.readAllStandardOutput().trimmed(), QByteArray("answered 1"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<quint32>(), kWarningNoticeId);
    QCOMPARE(spy.at(0).at(1).toByteArray(), data);
    // Whether the notice is shown depends on acceptNotice, given the id and the exact data that
    // arrived.
    QCOMPARE(acceptNotice(kWarningNoticeId, data).has_value(), shown);
}

QTEST_GUILESS_MAIN(TestNoticeChannel)
#include "tst_notice_channel.moc"
