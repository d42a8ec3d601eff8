/*
 * Starts copies of the peer helper program as child processes and checks how a single instance
 * hands over. The first start prints "serving". Each later start passes its argument to the first,
 * prints "delivered" and exits with code 1, and the server prints "received [text]". Helper wraps
 * one QProcess and keeps all of its stdout, so a check can search everything printed so far. Each
 * test copies the helper into its own temporary folder, because copies in different folders run as
 * separate instances. The last test drives LocalPeer directly and holds its lock from this
 * process.
 */
#include "local_peer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Upper bound for every wait on a helper: starting, printing, finishing and being killed.
constexpr int kWaitMs = 10000;

// One started copy of the helper and everything it printed so far.
class Helper
{
public:
    explicit Helper(const QString &program, const QStringList &args = {})
    {
        // The helper's stderr goes straight to the test's own stderr, so only stdout is captured
        // and searched.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, args);
    }
    ~Helper()
    {
        // A helper still running when the test ends, such as the server, is killed here so that no
        // process outlives the test and keeps holding the lock.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kWaitMs);
        }
    }

    bool waitForOutput(const QByteArray &text)
    {
        const QDeadlineTimer deadline(kWaitMs);
        // Polls in 50 ms slices until the text shows up or kWaitMs has passed. The result comes
        // from a final check, so text that arrives right at the deadline still counts.
        while (!output().contains(text) && !deadline.hasExpired())
            m_process.waitForReadyRead(50);
        return output().contains(text);
    }
    QByteArray output()
    {
        // readAllStandardOutput drains the channel, so each read is appended here. Callers must go
        // through output() to see earlier lines again.
        m_output += m_process.readAllStandardOutput();
        return m_output;
    }
    int exitCodeAfterFinish()
    {
        // A time-out or a crash gives -1, which can never equal an expected exit code such as 1.
        if (!m_process.waitForFinished(kWaitMs) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        // Collects the last output before the process is gone, so a later output() still includes
        // it.
        output();
        return m_process.exitCode();
    }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_output;
};

QString helperCopyIn(const QTemporaryDir &dir)
{
    const QString copy = dir.filePath(QStringLiteral("local_peer_helper"));
    // An empty result means the copy failed, and every caller checks for that with QVERIFY.
    if (!QFile::copy(QStringLiteral(QM_PEER_HELPER), copy))
        return {};
    // Gives the copy the permissions of the built helper so that it can be started.
    QFile::setPermissions(copy, QFile::permissions(QStringLiteral(QM_PEER_HELPER)));
    return copy;
}

} // namespace

class TestLocalPeer : public QObject
{
    Q_OBJECT

private slots:
    void secondStartDeliversAndEndsWithOne();
    void copiesInTwoFoldersRunSideBySide();
    void simultaneousStartsYieldOneServer();
    void serverThatDiedIsReplaced();
    void silentLockHolderTimesOut();
};

void TestLocalPeer::secondStartDeliversAndEndsWithOne()
{
    QTemporaryDir dir;
    const QString program = helperCopyIn(dir);
    QVERIFY(!program.isEmpty());
    Helper first(program);
    QVERIFY(first.waitForOutput("serving"));

    Helper second(program); // the program sends the empty text
    // Exit code 1 marks a start that handed its text to the running instance and then quit.
    QCOMPARE(second.exitCodeAfterFinish(), 1);
    QCOMPARE(second.output().trimmed(), QByteArray("delivered"));
    // The brackets show the exact text that arrived, so "[]" proves that an empty message was
    // received.
    QVERIFY(first.waitForOutput("received []"));

    Helper third(program, {QStringLiteral("wake up")});
    QCOMPARE(third.exitCodeAfterFinish(), 1);
    QVERIFY(first.waitForOutput("received [wake up]"));
}

void TestLocalPeer::copiesInTwoFoldersRunSideBySide()
{
    QTemporaryDir dirA;
    QTemporaryDir dirB;
    const QString programA = helperCopyIn(dirA);
    const QString programB = helperCopyIn(dirB);
    QVERIFY(!programA.isEmpty() && !programB.isEmpty());

    Helper a(programA);
    Helper b(programB);
    QVERIFY(a.waitForOutput("serving"));
    QVERIFY(b.waitForOutput("serving"));

    Helper secondA(programA, {QStringLiteral("for A")});
    QCOMPARE(secondA.exitCodeAfterFinish(), 1);
    QVERIFY(a.waitForOutput("received [for A]"));
    // b received nothing, so the message reached only the instance in its own folder.
    QVERIFY(!b.output().contains("received"));
}

void TestLocalPeer::simultaneousStartsYieldOneServer()
{
    QTemporaryDir dir;
    const QString program = helperCopyIn(dir);
    QVERIFY(!program.isEmpty());
    // Each helper gets the path of a file that does not exist yet, plus its index. The file is
    // created only after all four helpers have started.
    const QString barrier = dir.filePath(QStringLiteral("go"));

    constexpr int kStarts = 4;
    std::vector<std::unique_ptr<Helper>> helpers;
    for (int i = 0; i < kStarts; ++i)
        helpers.push_back(std::make_unique<Helper>(
            program, QStringList {QStringLiteral("--barrier"), barrier, QString::number(i)}));
    for (auto &helper : helpers)
        QVERIFY(helper->process().waitForStarted(kWaitMs));
    QFile go(barrier);
    QVERIFY(go.open(QIODevice::WriteOnly));
    go.close();

    Helper *server = nullptr;
    QList<int> clients;
    for (int i = 0; i < kStarts; ++i) {
        Helper &helper = *helpers[i];
        // Waits for each helper's first full line. The server's line starts with "serving", and a
        // client's line must be exactly "delivered\n".
        QVERIFY(helper.waitForOutput("\n"));
        if (helper.output().startsWith("serving")) {
            QVERIFY2(!server, "two processes became the server");
            server = &helper;
        } else {
            QCOMPARE(helper.output(), QByteArray("delivered\n"));
            QCOMPARE(helper.exitCodeAfterFinish(), 1);
            clients.append(i);
        }
    }
    QVERIFY(server);
    // With 4 starts, exactly 3 must have become clients.
    QCOMPARE(clients.size(), kStarts - 1);
    for (int i : clients)
        QVERIFY(server->waitForOutput("received [" + QByteArray::number(i) + "]"));
}

void TestLocalPeer::serverThatDiedIsReplaced()
{
    QTemporaryDir dir;
    const QString program = helperCopyIn(dir);
    QVERIFY(!program.isEmpty());
    {
        Helper crashed(program);
        QVERIFY(crashed.waitForOutput("serving"));
        crashed.process().kill(); // leaves its lock file and socket file behind
        QVERIFY(crashed.process().waitForFinished(kWaitMs));
    }
    // The new start must take over despite the leftover files, instead of treating the dead
    // process as a running server.
    Helper next(program);
    QVERIFY(next.waitForOutput("serving"));
    Helper second(program, {QStringLiteral("after the crash")});
    QCOMPARE(second.exitCodeAfterFinish(), 1);
    QVERIFY(next.waitForOutput("received [after the crash]"));
}

void TestLocalPeer::silentLockHolderTimesOut()
{
    // A live process holds the lock but never answers: the client gives up
    // within its time-out and reports that nothing was delivered.
    const QString appId = QStringLiteral("test-silent-holder");
    LocalPeer peer(appId);
    // The lock sits next to the socket with a ".lock" suffix. Taking it here makes this live
    // process the holder, and this process never answers on the socket.
    QLockFile holder(peer.socketPath() + QStringLiteral(".lock"));
    QVERIFY(holder.tryLock(0));
    QVERIFY(peer.isClient());
    QVERIFY(!peer.sendMessage(QStringLiteral("anyone?"), 300));
}

QTEST_GUILESS_MAIN(TestLocalPeer)
#include "test_local_peer.moc"
