// The transport's busy protocol, the secrecy handshake, ordering of nested
// commands, failures on the wire (silent device, unplug mid-transfer) and the
// profile images of the "560" family.

#include "link_fixture.h"
#include "mouse_protocol.h"
#include "profile_images.h"

#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <functional>

namespace {

// Fills n bytes with (seed + 5·i) mod 256. pattern(4, 1) is 01 06 0B 10, and different seeds give
// different blocks.
QByteArray pattern(int n, int seed)
{
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = char((seed + i * 5) & 0xFF);
    return bytes;
}

// At the first pause of a given length, runs a hook on the thread that owns
// `context` (there: the test's GUI thread, as a scene event would) and holds
// the link worker until the hook has begun, so the hook surely runs while the
// transfer is still under way.
class HookSleeper final : public Sleeper
{
public:
    HookSleeper(QObject *context, int triggerMs, std::function<void()> hook)
        : m_context(context), m_triggerMs(triggerMs), m_hook(std::move(hook))
    {
    }
    // Any other length returns at once without waiting, so the link's pauses cost no time.
    // exchange makes the hook fire on the first matching pause only. The posted lambda releases
    // the semaphore before calling the hook, so acquire returns as soon as the hook begins. That
    // needs the context's thread to process events while the worker waits here.
    void sleepMs(int milliseconds) override
    {
        if (milliseconds != m_triggerMs || m_fired.exchange(true))
            return;
        QMetaObject::invokeMethod(
            m_context, [this] {
                m_started.release();
                m_hook();
            },
            Qt::QueuedConnection);
        m_started.acquire();
    }

private:
    QObject *m_context;
    int m_triggerMs;
    std::function<void()> m_hook;
    std::atomic<bool> m_fired{false};
    // Released once by the hook and acquired once by the worker.
    QSemaphore m_started;
};

// Counts the records on one channel; each comparison adds 0 or 1.
int countChannel(const QList<TrafficRecord> &traffic, TrafficChannel channel)
{
    int n = 0;
    for (const TrafficRecord &r : traffic)
        n += r.channel == channel;
    return n;
}

} // namespace

// Tests Hid_Thread's busy flag, handshake, argument checks and transfers against virtual mice,
// with faults injected at a chosen report. After every failure each case asserts that the link is
// free, that no handle is left open and that the mouse kept nothing half written.
class TestLinkProtocol : public QObject
{
    Q_OBJECT

private slots:
    void handshake_data();
    void handshake();
    void handshakeWithLinkBusySendsNothingAndFails();
    void handshakeOutOfRangeOrWithoutPathFails();
    void acceptFirstDeviceSkipsEntriesWithoutPath();

    void heldReadyFlagGivesFailureTextAndSendsNothing();
    void nestedCommandsRunInOrderWithoutFailing();
    void silentDeviceTimesOutAndFreesTheLink();
    void shortInputReportFailsTheRead();
    void slowReplies_data();
    void slowReplies();
    void failedOpenEmptiesCommandPathUntilLookup();
    void currentDeviceOutOfRangeSendsNothing();
    void malformedCallsSendNothing_data();
    void malformedCallsSendNothing();
    void failingWriteAtEveryReport();

    void unplugAtEveryReportOfKeyMatrixUpload_data();
    void unplugAtEveryReportOfKeyMatrixUpload();
    void unplugAtEveryReportOfProfileRead_data();
    void unplugAtEveryReportOfProfileRead();

    void profileNumbersOutOfRangeAreIgnored();
    void imageNeverReadWholeIsNotSent();
};

void TestLinkProtocol::handshake_data()
{
    QTest::addColumn<bool>("deviceEncoded");
    QTest::addColumn<QString>("deviceCode");
    QTest::addColumn<bool>("entryEncoded");
    QTest::addColumn<QString>("entryCode");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("accepted");

    const int none = int(VirtualFault::None);
    // Rows pair the mouse's flag and code with the entry's. Any mismatch of either, or a fault on
    // the reply, must fail the handshake.
    QTest::newRow("plain device") << false << "371592" << false << "371592" << none << true;
    QTest::newRow("encoded, right code") << true << "A7z!0q" << true << "A7z!0q" << none << true;
    QTest::newRow("encoded, wrong sCode") << true << "371592" << true << "371593" << none << false;
    QTest::newRow("encoded device listed plain") << true << "371592" << false << "371592" << none << false;
    QTest::newRow("plain device listed encoded") << false << "371592" << true << "371592" << none << false;
    QTest::newRow("no reply") << false << "371592" << false << "371592" << int(VirtualFault::NoReply) << false;
    QTest::newRow("wrong reply") << true << "371592" << true << "371592" << int(VirtualFault::WrongReply) << false;
    QTest::newRow("reply fails to send") << false << "371592" << false << "371592" << int(VirtualFault::FailReport) << false;
}

void TestLinkProtocol::handshake()
{
    QFETCH(bool, deviceEncoded);
    QFETCH(QString, deviceCode);
    QFETCH(bool, entryEncoded);
    QFETCH(QString, entryCode);
    QFETCH(int, fault);
    QFETCH(bool, accepted);

    LinkFixture f(mouseConfig("553", deviceEncoded, 32, deviceCode));
    QList<DeviceEntry> table = f.hid.deviceTable();
    table[0].isEncode = entryEncoded;
    table[0].sCode = entryCode;
    table.prepend(table[0]); // the handshake must address entry 1
    table[0].commandPath.clear();
    f.hid.setDeviceTable(table);
    // FailReport uses index 1, the report after the command. The other faults use -1, which covers
    // every report.
    f.mouse->setFault({VirtualFault(fault), fault == int(VirtualFault::FailReport) ? 1 : -1, 0});

    // Pass or fail, the handshake leaves currentDevice on the tried entry, frees the link, closes
    // its handle and sends exactly one feature report.
    QCOMPARE(f.hid.chkDeviceIsEnCode(1), accepted);
    QCOMPARE(f.hid.currentDevice(), 1);
    QVERIFY(f.hid.isReady());
    QCOMPARE(f.backend.openHandleCount(), 0);
    QCOMPARE(countChannel(f.mouse->traffic(), TrafficChannel::FeatureSet), 1);
}

void TestLinkProtocol::handshakeWithLinkBusySendsNothingAndFails()
{
    LinkFixture f(mouseConfig("553", false, 32));
    // setReady(false) stands in for a link held elsewhere. The handshake polls 255 times with 8 ms
    // pauses, logs the failure and gives up without touching the flag.
    f.hid.setReady(false);
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 00");
    QVERIFY(!f.hid.chkDeviceIsEnCode(0));
    QVERIFY(f.mouse->traffic().isEmpty());
    QCOMPARE(f.sleeper.sleeps(), std::vector<int>(255, 8));
    QVERIFY(!f.hid.isReady()); // still owned by whoever holds it
}

void TestLinkProtocol::handshakeOutOfRangeOrWithoutPathFails()
{
    LinkFixture f(mouseConfig("553", false, 32));
    // Indices past either end, and an empty table, fail before any traffic and leave the link
    // free.
    QVERIFY(!f.hid.chkDeviceIsEnCode(5));
    QVERIFY(!f.hid.chkDeviceIsEnCode(-1));
    f.hid.setDeviceTable({});
    QVERIFY(!f.hid.chkDeviceIsEnCode(0));
    QVERIFY(f.mouse->traffic().isEmpty());
    QVERIFY(f.hid.isReady());
}

void TestLinkProtocol::acceptFirstDeviceSkipsEntriesWithoutPath()
{
    LinkFixture f(mouseConfig("553", true, 32, "AAAAAA"));
    auto second = f.backend.addMouse(mouseConfig("560", false, 64));
    DeviceEntry missing; // matches no interface
    missing.vid = 0x0001;
    missing.usagePage = 0x0001;
    DeviceEntry secondEntry;
    secondEntry.vid = second->config().vid;
    secondEntry.pid = second->config().pid;
    secondEntry.usagePage = second->config().usagePage;
    secondEntry.usage = second->config().usage;
    secondEntry.reportLength = 64;
    QList<DeviceEntry> table{missing, f.hid.deviceTable().at(0), secondEntry};
    table[1].sCode = "BBBBBB"; // wrong code: the handshake fails there
    lookupInterfaces(f.backend, table);
    f.hid.setDeviceTable(table);
    // Entry 0 has no path and is skipped, and entry 1 fails its handshake, so the second mouse in
    // entry 2 is accepted.
    QCOMPARE(f.hid.acceptFirstDevice(), 2);
    QCOMPARE(f.hid.currentDevice(), 2);
}

void TestLinkProtocol::heldReadyFlagGivesFailureTextAndSendsNothing()
{
    LinkFixture f(mouseConfig("553", false, 32));
    QVERIFY(f.connect());
    f.hid.setReady(false);
    QByteArray matrix = pattern(64, 1);
    // Each held command waits the same 255 polls, so two commands give 510 pauses. The read
    // reports Busy rather than a plain failure.
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 12");
    f.hid.run(Commands553::SetKeyMatrix, {1}, matrix);
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 8BH");
    QCOMPARE(f.hid.run(Commands553::GetCurrentDPI).outcome, Hid_Thread::Outcome::Busy);
    QVERIFY(f.mouse->traffic().isEmpty());
    QCOMPARE(f.sleeper.sleeps(), std::vector<int>(2 * 255, 8));

    f.hid.setReady(true); // clearHidBusy
    const Hid_Thread::Result read = f.hid.run(Commands553::GetCurrentDPI);
    QVERIFY(read.done());
    // After release the read completes; byte 1 of its result is 0 on this mouse.
    QCOMPARE(int(read.byte(1)), 0);
}

void TestLinkProtocol::nestedCommandsRunInOrderWithoutFailing()
{
    LinkFixture f(mouseConfig("553", true, 32));
    QVERIFY(f.connect());
    f.mouse->setOptionBytes(QByteArray::fromHex("0A0B0C0D"));
    QStringList finished;
    QVariantList nestedResult;
    // During the first 120 ms spacing of the upload, the "scene" issues two
    // more commands, one of which returns a value.
    HookSleeper sleeper(this, 120, [&] {
        f.hid.run(Commands553::SetReportRate, {4});
        nestedResult = f.hid.protocol()->readOptionBytes();
        finished << "nested";
    });
    // The hook runs on this thread in the middle of the upload. The fixture's own sleeper is
    // restored at the end because this local one is destroyed before the fixture.
    f.hid.setSleeper(&sleeper);

    QByteArray matrix = pattern(64, 2);
    f.hid.run(Commands553::SetKeyMatrix, {2}, matrix);
    finished << "outer";

    // The nested commands finish before the outer upload returns. None of them fails on the busy
    // flag, and all take effect.
    QCOMPARE(finished, QStringList({"nested", "outer"}));
    QCOMPARE(nestedResult, QVariantList({0x0A, 0x0B, 0x0C, 0x0D}));
    QCOMPARE(f.mouse->keyMatrix(2), matrix);
    QCOMPARE(f.mouse->reportRate(), 4);
    // The upload's reports all precede the nested commands' reports.
    QList<TrafficChannel> order;
    for (const TrafficRecord &r : f.sentToDevice())
        order << r.channel;
    // One feature report and two 32-byte output reports carry the 64-byte matrix, then one feature
    // report follows per nested command.
    QCOMPARE(order, QList<TrafficChannel>({TrafficChannel::FeatureSet, TrafficChannel::Output,
                                           TrafficChannel::Output, TrafficChannel::FeatureSet,
                                           TrafficChannel::FeatureSet}));
    QVERIFY(f.hid.isReady());
    f.hid.setSleeper(&f.sleeper);
}

void TestLinkProtocol::silentDeviceTimesOutAndFreesTheLink()
{
    LinkFixture f(mouseConfig("560", false, 64));
    QVERIFY(f.connect());
    f.mouse->setFault({VirtualFault::NoReply, 2, 0}); // the first input report never comes
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Input report 0 .*did not arrive"));
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 8c");
    // When the input never arrives the caller's block comes back unchanged, all 0x77 bytes.
    const Hid_Thread::Result read = f.hid.run(Commands560::ReadProfile, {0}, QByteArray(128, '\x77'));
    QCOMPARE(read.block, QByteArray(128, '\x77'));
    QVERIFY(f.hid.isReady());
    QCOMPARE(f.backend.openHandleCount(), 0);
}

void TestLinkProtocol::shortInputReportFailsTheRead()
{
    LinkFixture f(mouseConfig("560", false, 32));
    QVERIFY(f.connect());
    ProfileImages images;
    // Index 3 is the second input report at length 32. The first 32 bytes arrive, the rest of the
    // image stays zero, and the image is not marked read whole.
    f.mouse->setFault({VirtualFault::ShortRead, 3, 0}); // second input report half long
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Input report 1 is short"));
    f.hid.protocol()->readProfileImage(images, 1);
    QVERIFY(!images.isReadWhole(1));
    QCOMPARE(images.image(1).left(32), f.mouse->profileImage(1).left(32));
    QCOMPARE(images.image(1).mid(32), QByteArray(96, '\0'));
    QVERIFY(f.hid.isReady());
}

void TestLinkProtocol::slowReplies_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("arrives");
    // 30 ms is under the 1000 ms limit named in the expected log line; 1200 ms is over it.
    QTest::newRow("late but within the limit") << 30 << true;
    QTest::newRow("later than the input report limit") << 1200 << false;
}

void TestLinkProtocol::slowReplies()
{
    QFETCH(int, delayMs);
    QFETCH(bool, arrives);
    LinkFixture f(mouseConfig("560", true, 64));
    QVERIFY(f.connect());
    // Every reply and input report is late.
    f.mouse->setFault({VirtualFault::SlowReply, -1, delayMs});
    ProfileImages images;
    if (!arrives) {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("did not arrive within 1000 ms"));
        QTest::ignoreMessage(QtDebugMsg, "cmd Failed 8c");
    }
    f.hid.protocol()->readProfileImage(images, 4);
    QCOMPARE(images.isReadWhole(4), arrives);
    QCOMPARE(images.image(4), arrives ? f.mouse->profileImage(4) : QByteArray(128, '\0'));
    QVERIFY(f.hid.isReady());
    QCOMPARE(f.backend.openHandleCount(), 0);
}

void TestLinkProtocol::failedOpenEmptiesCommandPathUntilLookup()
{
    LinkFixture f(mouseConfig("553", false, 32));
    QVERIFY(f.connect());
    f.backend.unplug(f.mouse);
    // The send after the unplug fails to open and empties the command path. Plugging back is not
    // enough: nothing is sent until a lookup fills the path again.
    f.hid.run(Commands553::SetCurrentDPI, {2});
    QVERIFY(f.hid.deviceTable().at(0).commandPath.isEmpty());
    QVERIFY(f.hid.isReady());
    f.backend.plug(f.mouse);
    f.hid.run(Commands553::SetCurrentDPI, {2});
    QVERIFY(f.sentToDevice().isEmpty());

    QList<DeviceEntry> table = f.hid.deviceTable();
    lookupInterfaces(f.backend, table);
    f.hid.setDeviceTable(table);
    f.hid.run(Commands553::SetCurrentDPI, {2});
    QCOMPARE(f.mouse->currentDpi(), 2);
}

void TestLinkProtocol::currentDeviceOutOfRangeSendsNothing()
{
    LinkFixture f(mouseConfig("553", false, 32));
    QCOMPARE(f.hid.currentDevice(), 1); // one-entry table: index 1 does not exist
    QByteArray matrix = pattern(64, 3);
    f.hid.run(Commands553::SetKeyMatrix, {1}, matrix);
    // A write and a read through an index past the table both do nothing, and the link stays free.
    QVERIFY(!f.hid.run(Commands553::GetCurrentDPI).done());
    QVERIFY(f.mouse->traffic().isEmpty());
    QVERIFY(f.hid.isReady());
}

void TestLinkProtocol::malformedCallsSendNothing_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("call");
    QTest::addColumn<QString>("message");
    // Each row breaks one rule of a call: the argument count, or the data block length for that
    // command and type. The message names the code and both numbers.
    QTest::newRow("argument missing") << "553" << 0 << "cmd Failed 0D - called with 2 arguments instead of 3";
    QTest::newRow("argument too many") << "560" << 1 << "cmd Failed 82 - called with 1 arguments instead of 0";
    QTest::newRow("data block short") << "553" << 2 << "cmd Failed 12 - data block of 63 bytes instead of 64";
    QTest::newRow("data block short for its type") << "553" << 3 << "cmd Failed 10 - data block of 23 bytes instead of 24";
    QTest::newRow("padded block short") << "560" << 4 << "cmd Failed 0D - data block of 0 bytes instead of 64";
}

void TestLinkProtocol::malformedCallsSendNothing()
{
    QFETCH(QString, family);
    QFETCH(int, call);
    QFETCH(QString, message);
    LinkFixture f(mouseConfig(family, false, 32));
    QVERIFY(f.connect());
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    Hid_Thread::Result result;
    switch (call) {
    case 0: result = f.hid.run(Commands553::SetRGBLedEffect, {1, 2}); break;
    case 1: result = f.hid.run(Commands560::GetCurrentProfile, {1}); break;
    case 2: result = f.hid.run(Commands553::SetKeyMatrix, {1}, pattern(63, 1)); break;
    case 3: result = f.hid.run(Commands553::SetLED8StageColor, {0}, pattern(23, 1)); break;
    case 4: result = f.hid.run(Commands560::SetKeyMatrix, {1}); break;
    }
    QVERIFY(!result.done());
    QVERIFY(f.mouse->traffic().isEmpty());
    // These checks come before the busy wait, so a malformed call neither pauses nor sends.
    QVERIFY(f.sleeper.sleeps().empty());
    QVERIFY(f.hid.isReady());
}

void TestLinkProtocol::failingWriteAtEveryReport()
{
    // 13H on report length 32: one command report and four output reports.
    for (int k = 0; k < 5; ++k) {
        LinkFixture f(mouseConfig("553", false, 32));
        QVERIFY(f.connect());
        // FailReport at k lets reports 0 to k-1 through, so exactly k records reach the mouse and
        // the macro is never stored.
        f.mouse->setFault({VirtualFault::FailReport, k, 0});
        QByteArray macro = pattern(128, k);
        f.hid.run(Commands553::SetMacroKey, {1}, macro);
        QCOMPARE(f.sentToDevice().size(), k);
        QVERIFY(f.mouse->macro(1).isEmpty());
        QVERIFY(f.hid.isReady());
        QCOMPARE(f.backend.openHandleCount(), 0);
        // The link works again right away.
        f.mouse->clearFault();
        f.hid.run(Commands553::SetMacroKey, {1}, macro);
        QCOMPARE(f.mouse->macro(1), macro);
    }
}

void TestLinkProtocol::unplugAtEveryReportOfKeyMatrixUpload_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("reportLength");
    QTest::addColumn<int>("reports");
    // Reports per upload. For 553 this is one command report plus 64/reportLength output reports,
    // giving 3 at length 32 and 2 at 64. The 560 counts are taken as listed.
    QTest::newRow("553 rl32") << "553" << 32 << 3;
    QTest::newRow("553 rl64") << "553" << 64 << 2;
    QTest::newRow("560 rl32") << "560" << 32 << 5;
    QTest::newRow("560 rl64") << "560" << 64 << 3;
}

void TestLinkProtocol::unplugAtEveryReportOfKeyMatrixUpload()
{
    QFETCH(QString, family);
    QFETCH(int, reportLength);
    QFETCH(int, reports);
    for (int k = 0; k < reports; ++k) {
        LinkFixture f(mouseConfig(family, true, reportLength));
        QVERIFY(f.connect());
        f.hid.startListener(0);
        QVERIFY(f.hid.listenerRunning());
        // The mouse is unplugged at report k. Whatever was sent before, it keeps no matrix, the
        // listener reports one removal and stops, and the event path is cleared.
        f.mouse->setFault({VirtualFault::UnplugAt, k, 0});
        QByteArray matrix = pattern(64, 10 + k);
        if (family == "560")
            f.hid.run(Commands560::SetKeyMatrix, {1}, matrix);
        else
            f.hid.run(Commands553::SetKeyMatrix, {1}, matrix);
        QVERIFY(!f.mouse->isPlugged());
        QVERIFY(f.mouse->keyMatrix(1).isEmpty());
        QVERIFY(f.hid.isReady());
        QTRY_COMPARE(f.owner.removals, 1);
        QVERIFY(!f.hid.listenerRunning());
        f.hid.waitForListener();
        QCOMPARE(f.backend.openHandleCount(), 0);
        QVERIFY(f.hid.deviceTable().at(0).eventPath.isEmpty());
    }
}

void TestLinkProtocol::unplugAtEveryReportOfProfileRead_data()
{
    QTest::addColumn<int>("reportLength");
    QTest::newRow("rl32") << 32;
    QTest::newRow("rl64") << 64;
}

void TestLinkProtocol::unplugAtEveryReportOfProfileRead()
{
    QFETCH(int, reportLength);
    const int reports = 2 + 128 / reportLength; // command, reply, input reports
    for (int k = 0; k < reports; ++k) {
        LinkFixture f(mouseConfig("560", true, reportLength));
        QVERIFY(f.connect());
        f.owner.family = "560";
        f.hid.startListener(0);
        f.mouse->setFault({VirtualFault::UnplugAt, k, 0});
        ProfileImages images;
        const QByteArray before = pattern(128, 0x70);
        // The image starts with a known pattern, so the kept part can be told apart from what
        // arrived.
        images.setImage(3, before);
        f.hid.protocol()->readProfileImage(images, 3);
        QVERIFY(!images.isReadWhole(3));
        // Input reports that arrived before the unplug are kept.
        const int arrived = std::max(0, k - 2) * reportLength;
        QCOMPARE(images.image(3).left(arrived), f.mouse->profileImage(3).left(arrived));
        QCOMPARE(images.image(3).mid(arrived), before.mid(arrived));
        QVERIFY(f.hid.isReady());
        QTRY_COMPARE(f.owner.removals, 1);
        f.hid.waitForListener();
        QCOMPARE(f.backend.openHandleCount(), 0);
        // Nothing goes back to the device from an image not read whole.
        f.backend.plug(f.mouse);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("never read whole"));
        // The mouse is plugged back first, so this send is refused only because the image was not
        // read whole.
        f.hid.protocol()->sendProfileImage(images, 3);
    }
}

void TestLinkProtocol::profileNumbersOutOfRangeAreIgnored()
{
    LinkFixture f(mouseConfig("560", false, 64));
    QVERIFY(f.connect());
    ProfileImages images;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("mouseReadProfile: no profile image 5"));
    // Profile 5 is out of range for the read, and uint(-1) appears as 4294967295 in the send's
    // message. Neither call sends anything.
    f.hid.protocol()->readProfileImage(images, 5);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("mouseSetProfile: no profile image 4294967295"));
    f.hid.protocol()->sendProfileImage(images, uint(-1));
    QVERIFY(f.mouse->traffic().isEmpty());
}

void TestLinkProtocol::imageNeverReadWholeIsNotSent()
{
    LinkFixture f(mouseConfig("560", false, 64));
    QVERIFY(f.connect());
    ProfileImages images;
    QCOMPARE(images.image(0), QByteArray(128, '\0'));
    // The image that is not sent counts as a failed write for whoever keeps
    // what was written; the one sent after a whole read as done.
    QList<std::pair<int, Hid_Thread::Outcome>> told;
    // Records the code and outcome of each command the link reports.
    f.hid.setRunObserver([&told](const CommandSpec &command, Hid_Thread::Outcome outcome) {
        told.append({command.code, outcome});
    });
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("never read whole"));
    // No image in a fresh store was read whole, so the send is refused without traffic, yet the
    // observer is told it Failed.
    f.hid.protocol()->sendProfileImage(images, 0);
    QVERIFY(f.mouse->traffic().isEmpty());
    QCOMPARE(told, (QList<std::pair<int, Hid_Thread::Outcome>>{{Commands560::SetProfile.code, Hid_Thread::Outcome::Failed}}));
    told.clear();

    f.hid.protocol()->readProfileImage(images, 0);
    QVERIFY(images.isReadWhole(0));
    QCOMPARE(images.image(0), f.mouse->profileImage(0));
    // An edit made after a whole read is sent as it is, and the mouse ends up with the edited
    // byte.
    images.setByteAt(0, 2, 0x0F); // an edit, as the key matrix page makes
    f.hid.protocol()->sendProfileImage(images, 0);
    QCOMPARE(f.mouse->profileImage(0), images.image(0));
    QCOMPARE(uchar(f.mouse->profileImage(0).at(2)), uchar(0x0F));
    QCOMPARE(told.size(), 2); // the read and the write
    QCOMPARE(told.last(), (std::pair<int, Hid_Thread::Outcome>{Commands560::SetProfile.code, Hid_Thread::Outcome::Done}));
}

QTEST_GUILESS_MAIN(TestLinkProtocol)
#include "tst_link_protocol.moc"
