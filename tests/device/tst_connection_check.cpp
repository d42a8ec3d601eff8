// The device side of the connection check: table from the settings file,
// interface lookup, handshake order, and what an acceptance does.

#include "link_fixture.h"
#include "interface_access.h"
#include "profile_images.h"
#include "virtual_mouse_control.h"

#include <QSettings>
#include <atomic>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Builds one INI section of the device table from a mouse config. Ids and usage pairs are written
// as four zero-padded hex digits, so vid 0x3151 gives "3151". The report length and the flag are
// written as text. The code is the mouse's own unless `code` overrides it, which is how a case
// lists an entry whose code differs from the mouse's.
QString section(int n, const VirtualMouseConfig &c, const QString &code = {})
{
    return QString("[%1]\ntype=1\nvid=%2\npid=%3\nusagePage=%4\nusage=%5\nusagePage2=%6\n"
                   "usage2=%7\nreportLength=%8\nisEncode=%9\nsCode=%10\n")
        .arg(n)
        .arg(c.vid, 4, 16, QChar('0'))
        .arg(c.pid, 4, 16, QChar('0'))
        .arg(c.usagePage, 4, 16, QChar('0'))
        .arg(c.usage, 4, 16, QChar('0'))
        .arg(c.usagePage2, 4, 16, QChar('0'))
        .arg(c.usage2, 4, 16, QChar('0'))
        .arg(c.reportLength)
        .arg(c.isEncode ? "true" : "false")
        .arg(code.isEmpty() ? c.sCode : code);
}

// Collects parameter 1 of each command with code 0x8C that the mouse received, in arrival order.
// Other commands are skipped, so a mouse that got none gives an empty list.
QList<int> profileReads(const VirtualMouse &mouse)
{
    QList<int> numbers;
    for (const ReceivedCommand &command : mouse.receivedCommands()) {
        if (command.code() == 0x8C)
            numbers << command.param(1);
    }
    return numbers;
}

// Counts the debug lines that report dropped event reports while it lives.
class DropLineCounter
{
public:
    // Installs the counting handler and keeps the one it replaces, so the destructor can put that
    // one back. The saved handler lives in a static, so counters must not overlap in time.
    DropLineCounter() { s_previous = qInstallMessageHandler(&DropLineCounter::handle); }
    ~DropLineCounter() { qInstallMessageHandler(s_previous); }
    // The count is static and never reset, not even between instances, so callers subtract a value
    // taken when they start.
    static int count() { return s_count.load(); }

private:
    // Counts the message, then forwards it to the saved handler, so the usual output and QTest's
    // ignoreMessage checks still see every line.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (text.contains(QLatin1String("dropped")))
            ++s_count;
        s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    // Atomic because debug lines may be logged from a thread other than the test's.
    static inline std::atomic<int> s_count = 0;
};

// Gets the number of unread bytes in the pipe behind fd through FIONREAD, or -1 when the ioctl
// fails. The flood test polls it until the reader has taken everything.
int bytesInPipe(int fd)
{
    int pending = -1;
    return ::ioctl(fd, FIONREAD, &pending) == 0 ? pending : -1;
}

} // namespace

// Each case writes a settings file, runs checkDevice against virtual mice, and asserts on the
// returned index, the owner's notices, the listener state and the traffic each mouse saw.
class TestConnectionCheck : public QObject
{
    Q_OBJECT

private slots:
    void emptyTableAcceptsNothing();
    void onlyMatchingEntryIsAccepted();
    void lowerSectionWinsWhenTwoDevicesPass();
    void wrongCodeIsNotAccepted();
    void latePlugIsAcceptedByTheNextCheck();
    void profileImagesReadOn560_data();
    void profileImagesReadOn560();
    void demoControlDrivesTheMouse();
    void demoControlFloodIsBounded();
    void mouseThatMayNotBeOpenedIsNamed_data();
    void mouseThatMayNotBeOpenedIsNamed();

private:
    QSettings *settingsWith(const QString &ini);
    // Holds every settings file the cases write, for as long as the test object lives.
    QTemporaryDir m_dir;
    // Numbers the files so that each settingsWith call reads a fresh file and never an earlier
    // case's contents.
    int m_files = 0;
    // Keeps only the latest settings alive. Each settingsWith call replaces it, so a returned
    // pointer stays valid only until the next call.
    std::unique_ptr<QSettings> m_settings;
};

// Writes the INI text to a new file and opens it as INI-format settings. Returns nullptr if the
// file cannot be created.
QSettings *TestConnectionCheck::settingsWith(const QString &ini)
{
    const QString path = m_dir.filePath(QString("apConfig%1.bin").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(ini.toUtf8());
    file.close();
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return m_settings.get();
}

void TestConnectionCheck::emptyTableAcceptsNothing()
{
    LinkFixture f(mouseConfig("553", false, 32));
    QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
    // A table without a deviceCount key is empty. The check then returns -1, logs the disconnect
    // line, sends no notice, starts no listener and sends the mouse nothing.
    QCOMPARE(f.hid.checkDevice(*settingsWith("[common]\nname=x\n"), nullptr), -1);
    QVERIFY(f.hid.deviceTable().isEmpty());
    QVERIFY(f.owner.notices.isEmpty());
    QVERIFY(!f.hid.listenerRunning());
    QVERIFY(f.mouse->traffic().isEmpty());
}

void TestConnectionCheck::onlyMatchingEntryIsAccepted()
{
    const VirtualMouseConfig config = mouseConfig("553", true, 32);
    LinkFixture f(config);
    // Changing the usage page makes section 0 match no interface of the mouse. Only section 1 can
    // pass, so the returned index 1 shows the search goes on past an entry without a path.
    VirtualMouseConfig otherUsage = config;
    otherUsage.usagePage = 0xFF77;
    const QString ini = "[common]\ndeviceCount=2\n" + section(0, otherUsage) + section(1, config);
    QTest::ignoreMessage(QtDebugMsg, "Device Connect");
    QCOMPARE(f.hid.checkDevice(*settingsWith(ini), nullptr), 1);
    QCOMPARE(f.hid.currentDevice(), 1);
    QVERIFY(f.hid.isReady());
    QCOMPARE(f.owner.notices, QStringList{"Info|Detect Device"});
    // An accepted device starts the listener, so each accepting case stops it and waits for it
    // before the fixture is destroyed.
    QVERIFY(f.hid.listenerRunning());
    f.hid.stopListener();
    f.hid.waitForListener();
}

void TestConnectionCheck::lowerSectionWinsWhenTwoDevicesPass()
{
    VirtualMouseConfig first = mouseConfig("553", false, 32);
    LinkFixture f(first);
    // A second mouse with its own pid, flag, report length and code. Both mice would pass their
    // handshake.
    VirtualMouseConfig second = mouseConfig("553", true, 64, "QWERTY");
    second.pid = 0x0999;
    f.backend.addMouse(second);
    // Section 0 names the mouse attached second.
    const QString ini = "[common]\ndeviceCount=2\n" + section(0, second) + section(1, first);
    QCOMPARE(f.hid.checkDevice(*settingsWith(ini), nullptr), 0);
    // The first mouse saw no traffic at all, so the search stops at the first section that passes
    // and never tries section 1.
    QVERIFY(f.mouse->traffic().isEmpty()); // never asked
    f.hid.stopListener();
    f.hid.waitForListener();
}

void TestConnectionCheck::wrongCodeIsNotAccepted()
{
    const VirtualMouseConfig config = mouseConfig("553", true, 32, "371592");
    LinkFixture f(config);
    // The entry's code differs from the mouse's, so the encoded handshake fails and there is no
    // acceptance, notice or listener.
    const QString ini = "[common]\ndeviceCount=1\n" + section(0, config, "999999");
    QCOMPARE(f.hid.checkDevice(*settingsWith(ini), nullptr), -1);
    QVERIFY(f.owner.notices.isEmpty());
    QVERIFY(!f.hid.listenerRunning());
}

void TestConnectionCheck::latePlugIsAcceptedByTheNextCheck()
{
    const VirtualMouseConfig config = mouseConfig("553", false, 32);
    LinkFixture f(config);
    f.backend.unplug(f.mouse);
    const QString ini = "[common]\ndeviceCount=1\n" + section(0, config);
    // While the mouse is unplugged the check fails. Nothing of that failure is kept, so after
    // plugging in, the next check accepts without any other call.
    QCOMPARE(f.hid.checkDevice(*settingsWith(ini), nullptr), -1);
    f.backend.plug(f.mouse);
    QCOMPARE(f.hid.checkDevice(*settingsWith(ini), nullptr), 0);
    QCOMPARE(f.owner.notices, QStringList{"Info|Detect Device"});

    // Removal, then replug: found again from scratch.
    f.backend.unplug(f.mouse);
    // The removal is reported through the listener and not by unplug itself, hence the polling
    // compare.
    QTRY_COMPARE(f.owner.removals, 1);
    f.backend.plug(f.mouse);
    QCOMPARE(f.hid.checkDevice(*settingsWith(ini), nullptr), 0);
    QCOMPARE(f.owner.notices.size(), 2);
    f.hid.stopListener();
    f.hid.waitForListener();
}

void TestConnectionCheck::profileImagesReadOn560_data()
{
    QTest::addColumn<bool>("gun");
    QTest::addColumn<QList<int>>("reads");
    // Each row lists the profile numbers the check must read: 0 and 1 when the owner's gun flag is
    // clear, 0 to 4 when it is set.
    QTest::newRow("no gun") << false << QList<int>{0, 1};
    QTest::newRow("gun") << true << QList<int>{0, 1, 2, 3, 4};
}

void TestConnectionCheck::profileImagesReadOn560()
{
    QFETCH(bool, gun);
    QFETCH(QList<int>, reads);
    const VirtualMouseConfig config = mouseConfig("560", true, 64);
    LinkFixture f(config);
    f.owner.gun = gun;
    ProfileImages images;
    const QString ini = "[common]\ndeviceCount=1\n" + section(0, config);
    // The image store passed here is filled by the check after acceptance.
    QCOMPARE(f.hid.checkDevice(*settingsWith(ini), &images), 0);
    QCOMPARE(profileReads(*f.mouse), reads);
    // Every image not in the row's list must stay unread: not marked whole, and still 128 zero
    // bytes.
    for (int n = 0; n < ProfileImages::kCount; ++n) {
        QCOMPARE(images.isReadWhole(n), reads.contains(n));
        QCOMPARE(images.image(n), reads.contains(n) ? f.mouse->profileImage(n) : QByteArray(128, '\0'));
    }
    f.hid.stopListener();
    f.hid.waitForListener();
}

void TestConnectionCheck::demoControlDrivesTheMouse()
{
    const VirtualMouseConfig config = mouseConfig("553", false, 32);
    LinkFixture f(config);
    QVERIFY(f.connect());
    // The listener is started by hand after connect, so pipe commands that make the mouse emit
    // events reach the owner's stage list.
    f.hid.startListener(0);
    VirtualMouseControl control(f.backend, f.mouse, m_dir.filePath("demo-pipe"));
    QVERIFY(control.isListening());
    // A command without its argument and an unknown command are both refused by execute.
    QVERIFY(!control.execute("dpi"));
    QVERIFY(!control.execute("dance"));

    // Opens the control pipe for writing, writes all given lines in one call and closes it, so
    // each call delivers one batch.
    auto send = [&](const QByteArray &lines) {
        const int fd = ::open(QFile::encodeName(control.pipePath()).constData(), O_WRONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, lines.constData(), size_t(lines.size())), ssize_t(lines.size()));
        ::close(fd);
    };
    // The bogus line yields no stage, and the dpi 3 line before it still reaches the owner as
    // stage 3.
    send("dpi 3\nbogus\n");
    QTRY_COMPARE(f.owner.stages, QList<int>{3});
    // An unplug through the pipe is seen like a real removal: the owner counts exactly one.
    send("unplug\n");
    QTRY_COMPARE(f.owner.removals, 1);
    QVERIFY(!f.mouse->isPlugged());
    // execute runs the same commands directly, without going through the pipe.
    QVERIFY(control.execute("plug"));
    QVERIFY(f.mouse->isPlugged());
}

// A mouse whose node this user may not open is listed but refused: the
// search names it (and only for that reason, not for a mouse that is absent
// or fails the handshake), and once access is given it is accepted. The
// demo's control pipe switches the refusal.
void TestConnectionCheck::mouseThatMayNotBeOpenedIsNamed_data()
{
    QTest::addColumn<QString>("control");  // control pipe line before the check
    QTest::addColumn<QString>("sCode");    // the table's code for the mouse
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("accepted");
    // Only a plugged mouse that is denied is named. A later allow line lifts the denial, and a
    // wrong code or an absent mouse is never named, even when denied.
    QTest::newRow("denied") << "access deny" << "371592" << true << true << false;
    QTest::newRow("denied, then allowed") << "access deny\naccess allow" << "371592" << true << false << true;
    QTest::newRow("allowed") << "access allow" << "371592" << true << false << true;
    QTest::newRow("wrong code") << "" << "000000" << true << false << false;
    QTest::newRow("unplugged") << "" << "371592" << false << false << false;
    QTest::newRow("denied and unplugged") << "access deny" << "371592" << false << false << false;
}

void TestConnectionCheck::mouseThatMayNotBeOpenedIsNamed()
{
    QFETCH(QString, control);
    QFETCH(QString, sCode);
    QFETCH(bool, plugged);
    QFETCH(bool, named);
    QFETCH(bool, accepted);
    const VirtualMouseConfig config = mouseConfig("553", true, 32);
    LinkFixture f(config);
    VirtualMouseControl pipe(f.backend, f.mouse, m_dir.filePath("access-pipe"));
    // Every control line must be accepted. Empty parts of the split are skipped, so an empty
    // string applies nothing.
    for (const QString &line : control.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY(pipe.execute(line));
    // An access value other than deny or allow is refused.
    QVERIFY(!pipe.execute("access maybe"));
    if (!plugged)
        f.backend.unplug(f.mouse);

    VirtualMouseConfig entry = config;
    entry.sCode = sCode;
    QSettings *settings = settingsWith("[common]\ndeviceCount=1\n" + section(0, entry));
    // The log line that matches the outcome must appear.
    QTest::ignoreMessage(QtDebugMsg, accepted ? "Device Connect" : "Device DisConnect");
    QCOMPARE(f.hid.checkDevice(*settings, nullptr) == 0, accepted);
    // The table as the search found it (a failed open clears the link's path).
    QList<DeviceEntry> table = readDeviceTable(*settings);
    lookupInterfaces(f.backend, table);
    // Taken before the denied search, so the next compare shows that firstDeniedInterface closes
    // every handle it opens.
    const int handles = f.backend.openHandleCount();
    const QString denied = firstDeniedInterface(f.backend, table);
    QCOMPARE(f.backend.openHandleCount(), handles);
    // When a mouse is named, the name is its command interface path.
    QCOMPARE(denied, named ? QString::fromLatin1(f.mouse->commandPath()) : QString());
    f.hid.stopListener();
    f.hid.waitForListener();
}

// `yes "dpi 3"` into the control pipe while nobody reads the mouse's events:
// the mouse keeps a bounded queue, as the kernel does for a real one, and
// says once per burst that it dropped the rest.
void TestConnectionCheck::demoControlFloodIsBounded()
{
    const VirtualMouseConfig config = mouseConfig("553", false, 32);
    LinkFixture f(config); // no listener runs
    VirtualMouseControl control(f.backend, f.mouse, m_dir.filePath("flood-pipe"));
    QVERIFY(control.isListening());
    const int fd = ::open(QFile::encodeName(control.pipePath()).constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    // Installed after the pipe is open. `before` is taken because the count carries over from any
    // earlier counter.
    DropLineCounter drops;
    const int before = drops.count();

    // 10000 commands, 60000 bytes: the pipe takes them in one write.
    QByteArray flood;
    for (int i = 0; i < 10000; ++i)
        flood += "dpi 3\n";
    // Two bursts show the drop line comes once per burst, neither once overall nor once per lost
    // report.
    for (int burst = 1; burst <= 2; ++burst) {
        QCOMPARE(::write(fd, flood.constData(), size_t(flood.size())), ssize_t(flood.size()));
        // Waits until the control side has read every byte, then lets queued work on this thread
        // run, so all 10000 commands have been applied before the queue is read.
        QTRY_COMPARE(bytesInPipe(fd), 0);
        QCoreApplication::processEvents();

        int queued = 0;
        uchar report[64];
        // Drains the event queue with a zero timeout against the current plug epoch, counting
        // reports until none is left. This also empties the queue before the second burst.
        while (f.mouse->readEvent(report, sizeof report, 0, f.mouse->plugEpoch()) > 0)
            ++queued;
        // Of 10000 reports only the bounded number is kept.
        QCOMPARE(queued, VirtualMouse::kMaxQueuedEventReports);
        QCOMPARE(drops.count() - before, burst);
    }
    ::close(fd);
}

QTEST_GUILESS_MAIN(TestConnectionCheck)
#include "tst_connection_check.moc"
