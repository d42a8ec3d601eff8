/*
 * Checks single-instance handling built on a lock file beside a local socket. Copies of the helper
 * program run as child processes: the first prints "serving", and later ones pass on their
 * argument, print "delivered" and exit with code 1. Helper wraps one QProcess and keeps its
 * stdout, and helperCopyIn gives each test a private copy so that instances in different folders
 * stay apart. ForeignProcess runs a sleeping shell as another user, optionally after writing a
 * lock file that names itself. The last test uses it to show that such a lock does not make this
 * start a client; that test needs root and QM_TEST_USER, and sets the cache and runtime folders
 * through SocketPlaceFixture.
 */
#include "local_peer.h"
#include "socket_place_fixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Upper bound for each wait on a child process.
constexpr int kWaitMs = 10000;

// One started copy of the helper and everything it printed so far.
class Helper
{
public:
    explicit Helper(const QString &program, const QStringList &args = {})
    {
        // Only stdout is captured; stderr passes through to the test's own stderr.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, args);
    }
    ~Helper()
    {
        // Kills whatever is still running when the test ends, so no helper keeps holding the lock.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kWaitMs);
        }
    }

    bool waitForOutput(const QByteArray &text)
    {
        const QDeadlineTimer deadline(kWaitMs);
        // Polls every 50 ms until the text appears or the deadline passes, then reports from one
        // last read.
        while (!output().contains(text) && !deadline.hasExpired())
            m_process.waitForReadyRead(50);
        return output().contains(text);
    }
    QByteArray output()
    {
        // Reads drain the channel, so output is appended and the whole history is returned.
        m_output += m_process.readAllStandardOutput();
        return m_output;
    }
    int exitCodeAfterFinish()
    {
        // Returns -1 on a time-out or a crash, which differs from every exit code a test expects.
        if (!m_process.waitForFinished(kWaitMs) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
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
    // Returns an empty string if the copy fails, and callers check for that.
    if (!QFile::copy(QStringLiteral(QM_PEER_HELPER), copy))
        return {};
    // Keeps the copy executable by copying the built helper's permissions.
    QFile::setPermissions(copy, QFile::permissions(QStringLiteral(QM_PEER_HELPER)));
    return copy;
}

// A process of the unprivileged test user that lives until it is killed;
// optionally it first writes a lock file that names itself, as QLockFile
// would (process id, process name, host name).
class ForeignProcess
{
public:
    explicit ForeignProcess(const QString &user, const QString &lockFile = QString())
    {
        // The shell gets $1 = lock file and $2 = host name. If $1 is set, it writes
        // "pid\nsleep\nhost\n" there or exits with code 3. It then prints its pid and execs sleep,
        // so the same pid ends up running under the name "sleep".
        const QString script = QStringLiteral(
            "[ -z \"$1\" ] || printf '%s\\nsleep\\n%s\\n' $$ \"$2\" > \"$1\" || exit 3; echo $$; exec sleep 120");
        m_runuser.start(QStringLiteral("runuser"), {QStringLiteral("-u"), user, QStringLiteral("--"), QStringLiteral("sh"),
                                                    QStringLiteral("-c"), script, QStringLiteral("sh"), lockFile,
                                                    QSysInfo::machineHostName()});
        const QDeadlineTimer deadline(kWaitMs);
        // Stops early if runuser has already ended, for example with exit code 3. readLine then
        // yields nothing and m_pid becomes 0.
        while (!m_runuser.canReadLine() && m_runuser.state() != QProcess::NotRunning && !deadline.hasExpired())
            m_runuser.waitForReadyRead(50);
        m_pid = m_runuser.readLine().trimmed().toLongLong();
        // The lock names "sleep": wait until the shell has become it.
        QFile comm(QStringLiteral("/proc/%1/comm").arg(m_pid));
        // Checks /proc/<pid>/comm every 5 ms within the same deadline, reopening the file on each
        // round.
        while (m_pid > 0 && !deadline.hasExpired()) {
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "sleep")
                break;
            comm.close();
            QThread::msleep(5);
        }
    }
    ~ForeignProcess()
    {
        // Kills the sleeping process by its pid, then waits up to kWaitMs for runuser to finish.
        if (m_pid > 0)
            ::kill(pid_t(m_pid), SIGKILL);
        m_runuser.waitForFinished(kWaitMs);
    }
    qint64 pid() const { return m_pid; }

private:
    QProcess m_runuser;
    // Stays 0 when no pid line was read, which the test checks with pid() > 0.
    qint64 m_pid = 0;
};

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
    void lockOfAnotherUserIsIgnored_data();
    void lockOfAnotherUserIsIgnored();
};

void TestLocalPeer::secondStartDeliversAndEndsWithOne()
{
    QTemporaryDir dir;
    const QString program = helperCopyIn(dir);
    QVERIFY(!program.isEmpty());
    Helper first(program);
    QVERIFY(first.waitForOutput("serving"));

    Helper second(program); // the program sends the empty text
    QCOMPARE(second.exitCodeAfterFinish(), 1);
    QCOMPARE(second.output().trimmed(), QByteArray("delivered"));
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
    QVERIFY(!b.output().contains("received"));
}

void TestLocalPeer::simultaneousStartsYieldOneServer()
{
    QTemporaryDir dir;
    const QString program = helperCopyIn(dir);
    QVERIFY(!program.isEmpty());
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
    QLockFile holder(peer.socketPath() + QStringLiteral(".lock"));
    QVERIFY(holder.tryLock(0));
    QVERIFY(peer.isClient());
    QVERIFY(!peer.sendMessage(QStringLiteral("anyone?"), 300));
}

void TestLocalPeer::lockOfAnotherUserIsIgnored_data()
{
    QTest::addColumn<bool>("plantedInTemp"); // else in the lock's own place
    QTest::addColumn<bool>("fileOfOtherUser");
    QTest::addColumn<QString>("logged");

    // Without a runtime folder the lock used to live in the shared temporary
    // folder under a name anyone can compute.
    QTest::newRow("planted in the temporary folder") << true << true << QString();
    // Here the lock at the peer's own path is owned by the test user, and a debug message
    // containing "belongs to user" is expected.
    QTest::newRow("another user's lock file in its place") << false << true << QStringLiteral("belongs to user");
    QTest::newRow("own lock file naming another user's process")
        << false << false << QStringLiteral("of another user");
}

// A lock that names a live process of another user is no other instance:
// this start serves, it does not hand over to nobody and end with code 1.
void TestLocalPeer::lockOfAnotherUserIsIgnored()
{
    QFETCH(bool, plantedInTemp);
    QFETCH(bool, fileOfOtherUser);
    QFETCH(QString, logged);

    // The test user's uid, which is needed for chown below.
    const std::optional<uid_t> user = SocketPlaceFixture::testUser();
    if (!user)
        QSKIP("needs root and QM_TEST_USER to run a process of another user");
    SocketPlaceFixture fx;
    QVERIFY(fx.isValid());
    fx.setCache(fx.makeFolder(QStringLiteral("cache")));
    // An empty runtime folder makes LocalPeer place its socket and lock without one.
    fx.setRuntime(plantedInTemp ? QString() : fx.makeFolder(QStringLiteral("run")));

    const QString appId = QStringLiteral("test-foreign-lock");
    // The lock name in the shared temporary folder is derived from instanceHash(appId). Any
    // leftover from an earlier run is removed first.
    const QString tempLock = QDir::tempPath() + QStringLiteral("/org.quilla.MouseConfig-")
        + LocalPeer::instanceHash(appId) + QStringLiteral(".lock");
    QFile::remove(tempLock);
    LocalPeer peer(appId);
    const QString lockPath = peer.socketPath() + QStringLiteral(".lock");
    QVERIFY(!peer.socketPath().isEmpty());

    // In the planted case, the foreign process writes tempLock itself, so the file belongs to the
    // other user.
    ForeignProcess foreign(qEnvironmentVariable("QM_TEST_USER"), plantedInTemp ? tempLock : QString());
    QVERIFY(foreign.pid() > 0);
    if (!plantedInTemp) {
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // Uses the same three lines as the script writes: the pid, the process name "sleep" and
        // the host name.
        lock.write(QByteArray::number(foreign.pid()) + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + '\n');
        lock.close();
        if (fileOfOtherUser)
            QCOMPARE(::chown(QFile::encodeName(lockPath).constData(), *user, gid_t(-1)), 0);
    }
    // The lock is convincing: QLockFile takes that process for its holder.
    QLockFile probe(plantedInTemp ? tempLock : lockPath);
    // With a stale time of 0, tryLock can fail here only if QLockFile judges the named holder to
    // be alive.
    probe.setStaleLockTime(0);
    QVERIFY(!probe.tryLock(0));
    QCOMPARE(probe.error(), QLockFile::LockFailedError);

    if (!logged.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(logged)));
    // false means this start becomes the server instead of handing over to the foreign process.
    QVERIFY(!peer.isClient());
    qint64 holder = 0;
    QString host, application;
    QVERIFY(QLockFile(lockPath).getLockInfo(&holder, &host, &application));
    // The lock at lockPath now names this test process as its holder.
    QCOMPARE(holder, QCoreApplication::applicationPid());
    // The lock must lie outside the shared temporary folder, unless the fixture's own folder is
    // inside it.
    QVERIFY(!lockPath.startsWith(QDir::tempPath() + QLatin1Char('/')) || lockPath.startsWith(fx.path(QString())));
    if (plantedInTemp) {
        // Another user's file in a shared folder is left alone.
        QVERIFY(QFile::exists(tempLock));
        // The test removes the planted file itself, because it runs as root.
        QFile::remove(tempLock);
    }
}

QTEST_GUILESS_MAIN(TestLocalPeer)
#include "tst_local_peer.moc"
