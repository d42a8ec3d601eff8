// A mouse that stops answering: device calls that never return are given up
// after their time limit and the mouse counts as removed; quitting gives up a
// call in flight; the device object can go while a call of it is still stuck;
// the listener ends on failing reads and on a read that never returns, and a
// flood of event reports reaches the GUI thread as a bounded batch.

#include "link_fixture.h"
#include "mouse_protocol.h"
#include "profile_images.h"

#include <QtTest>

#include <optional>

namespace {

// Limit of one device call in these tests; the held calls never return, so
// only the outcome matters, never how long it took.
constexpr int kShortLimitMs = 50;

// Fixture whose device object can be destroyed before the backend and mouse.
struct Rig
{
    explicit Rig(const VirtualMouseConfig &config)
        : mouse(backend.addMouse(config))
    {
        owner.family = config.family;
        hid.emplace(&backend);
        hid->setOwner(&owner);
        hid->setSleeper(&sleeper);
        relookUp(QList<DeviceEntry>{config.toDeviceEntry()});
    }
    ~Rig()
    {
        // Nothing may stay held when the mouse goes.
        mouse->releaseHeld();
        hid.reset();
    }
    void relookUp(QList<DeviceEntry> table)
    {
        lookupInterfaces(backend, table);
        hid->setDeviceTable(table);
    }

    VirtualMouseBackend backend;
    std::shared_ptr<VirtualMouse> mouse;
    CountingSleeper sleeper;
    RecordingOwner owner;
    std::optional<Hid_Thread> hid;
};

} // namespace

class TestStuckDevice : public QObject
{
    Q_OBJECT

private slots:
    void heldReplyCountsAsRemoval_data();
    void heldReplyCountsAsRemoval();
    void heldHandshakeIsNotAccepted();
    void shutDownGivesUpTheCallInFlight();
    void deviceObjectGoesWhileItsCallIsHeld();
    void failingEventReadsEndTheListenerAsRemoval();
    void heldEventReadEndsTheListenerAsRemoval();
    void listenerHeldAtDestruction();
    void eventFloodReachesTheGuiAsBoundedBatch();
};

void TestStuckDevice::heldReplyCountsAsRemoval_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("heldAt"); // operation number of the held reply
    QTest::addColumn<int>("command");
    QTest::newRow("553 reply of a read") << "553" << 1 << 0;
    QTest::newRow("560 reply of a read") << "560" << 1 << 1;
    QTest::newRow("560 input report of a data block") << "560" << 3 << 2;
}

void TestStuckDevice::heldReplyCountsAsRemoval()
{
    QFETCH(QString, family);
    QFETCH(int, heldAt);
    QFETCH(int, command);
    Rig r(mouseConfig(family, true, 64));
    QVERIFY(r.hid->chkDeviceIsEnCode(0));
    r.hid->startListener(0);
    QVERIFY(r.hid->listenerRunning());
    r.hid->setCallLimit(kShortLimitMs);

    r.mouse->setFault({VirtualFault::Hang, heldAt, 0});
    QTest::ignoreMessage(QtDebugMsg, "Device removed: it stopped answering");
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^cmd Failed"));
    Hid_Thread::Result result;
    switch (command) {
    case 0: result = r.hid->run(Commands553::GetCurrentDPI); break;
    case 1: result = r.hid->run(Commands560::GetCurrentProfile); break;
    case 2: result = r.hid->run(Commands560::ReadProfile, {2}, QByteArray(128, '\x55')); break;
    }
    QCOMPARE(result.outcome, Hid_Thread::Outcome::Hung);
    if (command == 2)
        QCOMPARE(result.block, QByteArray(128, '\x55'));
    QCOMPARE(r.mouse->heldCalls(), 1);

    // The same path as an unplug: view told, listener ended, paths emptied.
    QTRY_COMPARE(r.owner.removals, 1);
    QVERIFY(!r.hid->listenerRunning());
    QVERIFY(r.hid->isReady());
    QVERIFY(r.hid->deviceTable().at(0).commandPath.isEmpty());
    QVERIFY(r.hid->deviceTable().at(0).eventPath.isEmpty());
    // Later commands do nothing on the wire and wait for nothing.
    r.mouse->clearTraffic();
    QVERIFY(!r.hid->run(Commands553::GetCurrentDPI).done());
    QVERIFY(r.mouse->traffic().isEmpty());

    // The held call comes back at last: its thread closes its handle and
    // leaves the device object alone.
    r.mouse->releaseHeld();
    QTRY_COMPARE(r.backend.openHandleCount(), 0);
    QCOMPARE(r.owner.removals, 1);

    // Found again by the watch, the mouse is served by a fresh worker.
    r.relookUp(r.hid->deviceTable());
    QVERIFY(r.hid->chkDeviceIsEnCode(0));
    r.mouse->emitDpiSwitch(4);
    const Hid_Thread::Result again = family == "560" ? r.hid->run(Commands560::GetCurrentDPI, {1})
                                                     : r.hid->run(Commands553::GetCurrentDPI);
    QVERIFY(again.done());
    QCOMPARE(int(again.byte(family == "560" ? 2 : 1)), 4);
}

void TestStuckDevice::heldHandshakeIsNotAccepted()
{
    Rig r(mouseConfig("553", false, 32));
    r.hid->setCallLimit(kShortLimitMs);
    r.mouse->setFault({VirtualFault::Hang, -1, 0});
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 00");
    QCOMPARE(r.hid->acceptFirstDevice(), -1);
    QCOMPARE(r.mouse->heldCalls(), 1);
    QCOMPARE(r.owner.removals, 0); // never accepted: nothing to remove
    QVERIFY(r.hid->isReady());

    r.mouse->releaseHeld();
    QTRY_COMPARE(r.backend.openHandleCount(), 0);
    QCOMPARE(r.hid->acceptFirstDevice(), 0);
}

void TestStuckDevice::shutDownGivesUpTheCallInFlight()
{
    Rig r(mouseConfig("560", false, 32));
    QVERIFY(r.hid->chkDeviceIsEnCode(0));
    // A limit no test run reaches: only the quit can end the wait.
    r.hid->setCallLimit(3600 * 1000);
    r.mouse->setFault({VirtualFault::Hang, -1, 0});
    bool shutDownWhileHeld = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (r.mouse->heldCalls() == 1 && !shutDownWhileHeld) {
            shutDownWhileHeld = true;
            r.hid->shutDown();
        }
    });
    poll.start(5);
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 82");
    QCOMPARE(r.hid->run(Commands560::GetCurrentProfile).outcome, Hid_Thread::Outcome::Hung);
    QVERIFY(shutDownWhileHeld);
    QCoreApplication::processEvents();
    QCOMPARE(r.owner.removals, 0); // quitting is no removal

    // After the quit nothing reaches the mouse, and nothing waits.
    r.mouse->clearFault();
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 81");
    QCOMPARE(r.hid->run(Commands560::GetKeyboardoption).outcome, Hid_Thread::Outcome::Hung);
    QCOMPARE(r.mouse->traffic().size(), 2 + 1); // the handshake, 82H sent, nothing after
}

void TestStuckDevice::deviceObjectGoesWhileItsCallIsHeld()
{
    Rig r(mouseConfig("553", true, 32));
    QVERIFY(r.hid->chkDeviceIsEnCode(0));
    r.hid->setCallLimit(kShortLimitMs);
    r.mouse->setFault({VirtualFault::Hang, 1, 0});
    QTest::ignoreMessage(QtDebugMsg, "Device removed: it stopped answering");
    QTest::ignoreMessage(QtDebugMsg, "cmd Failed 83");
    QCOMPARE(r.hid->run(Commands553::GetKeyboardoption).outcome, Hid_Thread::Outcome::Hung);
    QCOMPARE(r.mouse->heldCalls(), 1);

    // The destructor waits for the stuck thread only a bounded time.
    r.hid.reset();
    QCOMPARE(r.mouse->heldCalls(), 1);
    // The call returns into a device object that is gone: its thread must
    // touch nothing of it, not even the backend (the handle stays open).
    r.mouse->releaseHeld();
    QTRY_COMPARE(r.mouse->heldCalls(), 0);
    QTest::qWait(20);
    QCOMPARE(r.backend.openHandleCount(), 1);
}

void TestStuckDevice::failingEventReadsEndTheListenerAsRemoval()
{
    Rig r(mouseConfig("553", false, 32));
    QVERIFY(r.hid->chkDeviceIsEnCode(0));
    r.hid->startListener(0);
    QTest::ignoreMessage(QtDebugMsg, "Event interface: 3 reads in a row failed");
    QTest::ignoreMessage(QtDebugMsg, "Device removed");
    r.mouse->setEventFault(VirtualEventFault::FailReads);
    QTRY_COMPARE(r.owner.removals, 1);
    QVERIFY(!r.hid->listenerRunning());
    QVERIFY(r.hid->deviceTable().at(0).eventPath.isEmpty());
    r.hid->waitForListener();
    QCOMPARE(r.backend.openHandleCount(), 0);
    // The mouse's commands still work; only its events are gone.
    QVERIFY(r.hid->run(Commands553::GetCurrentDPI).done());
}

void TestStuckDevice::heldEventReadEndsTheListenerAsRemoval()
{
    Rig r(mouseConfig("560", true, 64));
    QVERIFY(r.hid->chkDeviceIsEnCode(0));
    r.hid->setCallLimit(kShortLimitMs);
    r.mouse->setEventFault(VirtualEventFault::Hang);
    r.hid->startListener(0);
    QTRY_COMPARE(r.mouse->heldCalls(), 1);
    QTest::ignoreMessage(QtDebugMsg, "Device removed: its event interface stopped answering");
    QTRY_COMPARE(r.owner.removals, 1);
    QVERIFY(!r.hid->listenerRunning());
    QVERIFY(r.hid->deviceTable().at(0).eventPath.isEmpty());
    r.hid->waitForListener(); // returns: the stuck listener was left already

    r.mouse->releaseHeld();
    QTRY_COMPARE(r.backend.openHandleCount(), 0);
    QCOMPARE(r.owner.removals, 1);
    QVERIFY(r.owner.stages.isEmpty());
}

void TestStuckDevice::listenerHeldAtDestruction()
{
    Rig r(mouseConfig("553", false, 32));
    QVERIFY(r.hid->chkDeviceIsEnCode(0));
    r.mouse->setEventFault(VirtualEventFault::Hang);
    r.hid->startListener(0);
    QTRY_COMPARE(r.mouse->heldCalls(), 1);
    QTest::ignoreMessage(QtDebugMsg, "Event listener: left to a call that does not return");
    r.hid.reset();
    r.mouse->releaseHeld();
    QTRY_COMPARE(r.mouse->heldCalls(), 0);
    QTest::qWait(20);
    QCOMPARE(r.owner.removals, 0);
}

void TestStuckDevice::eventFloodReachesTheGuiAsBoundedBatch()
{
    Rig r(mouseConfig("553", false, 32));
    QVERIFY(r.hid->chkDeviceIsEnCode(0));
    r.hid->startListener(0);
    r.mouse->setEventFault(VirtualEventFault::Flood);

    // The GUI thread handles no events while the flood comes in.
    const qint64 before = r.mouse->eventReportsRead();
    while (r.mouse->eventReportsRead() < before + 2000)
        QThread::msleep(1);
    r.mouse->setEventFault(VirtualEventFault::None);
    const qint64 flood = r.mouse->eventReportsRead() - before;
    QCoreApplication::processEvents();
    // One queued call with the newest few stages, not one per report.
    QVERIFY2(r.owner.notices.size() <= Hid_Thread::kMaxPendingStages,
             qPrintable(QString::number(r.owner.notices.size())));
    QVERIFY(!r.owner.stages.isEmpty());
    QVERIFY(r.owner.notices.size() < flood);

    // While a flood goes on, the event loop still serves everything else.
    r.mouse->setEventFault(VirtualEventFault::Flood);
    bool timerRan = false;
    QTimer::singleShot(0, this, [&] { timerRan = true; });
    QTRY_VERIFY(timerRan);
    r.mouse->setEventFault(VirtualEventFault::None);
    QTRY_VERIFY(r.owner.stages.size() > 1);
    r.owner.stages.clear();
    r.mouse->emitDpiSwitch(3);
    QTRY_VERIFY(!r.owner.stages.isEmpty() && r.owner.stages.last() == 3);
    r.hid->stopListener();
    r.hid->waitForListener();
}

QTEST_GUILESS_MAIN(TestStuckDevice)
#include "tst_stuck_device.moc"
