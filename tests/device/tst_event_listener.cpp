// The event listener: DPI switch reports, notices, stop, removal, restart,
// and the event-report bit set before it starts.

#include "dpi_notice_texts.h"
#include "link_fixture.h"

#include <QtTest>

// Runs a connected virtual mouse's listener and checks, through the owner, the stages and notices
// it reports. It also checks the option bytes written before it starts, and how stop, removal and
// restart end and begin its task.
class TestEventListener : public QObject
{
    Q_OBJECT

private slots:
    // The notice texts are shared static state, so every test function starts from the defaults.
    void init() { DpiNoticeTexts::reset(); }

    void eventReports_data();
    void eventReports();
    void noticeTextsBeforeAnyLanguage();
    void noticeTextsReplacedPartially();
    void setsEventReportBitBeforeStarting_data();
    void setsEventReportBitBeforeStarting();
    void failedOptionReadWritesNothingBack();
    void stopEndsWithinOnePass();
    void removalDisablesViewAndClearsRunning();
    void restartNeverOverlapsAndReplugWorks();
    void emptyEventPathLeavesRunningClear();
};

void TestEventListener::eventReports_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QList<int>>("stages");
    QTest::addColumn<QString>("notice");

    // One report per row. Stages 1 to 8 are passed on, while 0, 9 and 255 give no stage. Changing
    // byte 0 or byte 1, or a three-byte report, gives neither stage nor notice, and byte 2 does
    // not matter.
    QTest::newRow("stage 3") << QByteArray::fromHex("06070003") << QList<int>{3} << "Info|t2 ";
    QTest::newRow("stage 1") << QByteArray::fromHex("06070001") << QList<int>{1} << "Info|t0 ";
    QTest::newRow("stage 7") << QByteArray::fromHex("06070007") << QList<int>{7} << "Info|t6 ";
    QTest::newRow("stage 8") << QByteArray::fromHex("06070008") << QList<int>{8} << "Info|t7 ";
    QTest::newRow("stage 0") << QByteArray::fromHex("06070000") << QList<int>{} << "Info|t7 ";
    QTest::newRow("stage 9") << QByteArray::fromHex("06070009") << QList<int>{} << "Info|t7 ";
    QTest::newRow("stage 255") << QByteArray::fromHex("060700FF") << QList<int>{} << "Info|t7 ";
    QTest::newRow("byte 2 ignored") << QByteArray::fromHex("0607AA02") << QList<int>{2} << "Info|t1 ";
    QTest::newRow("other report") << QByteArray::fromHex("06080003") << QList<int>{} << "";
    QTest::newRow("other id") << QByteArray::fromHex("05070003") << QList<int>{} << "";
    QTest::newRow("short report") << QByteArray::fromHex("060700") << QList<int>{} << "";
}

void TestEventListener::eventReports()
{
    QFETCH(QByteArray, report);
    QFETCH(QList<int>, stages);
    QFETCH(QString, notice);

    // Nine texts are set. Stage n takes text n-1 in its notice, so stage 3 gives "Info|t2 ".
    DpiNoticeTexts::replaceFrom({"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"});
    LinkFixture f(mouseConfig("553", true, 32));
    QVERIFY(f.connect());
    f.hid.startListener(0);
    QVERIFY(f.hid.listenerRunning());

    f.mouse->queueEventReport(report);
    // A known event after it shows when the listener has dealt with the first.
    f.mouse->queueEventReport(QByteArray::fromHex("06070005"));
    QStringList notices;
    if (!notice.isEmpty())
        notices << notice;
    // The trailing stage 5 report always yields "t4" last.
    notices << "Info|t4 ";
    QTRY_COMPARE(f.owner.notices, notices);
    QCOMPARE(f.owner.stages, stages + QList<int>{5});
    f.hid.stopListener();
    f.hid.waitForListener();
}

void TestEventListener::noticeTextsBeforeAnyLanguage()
{
    LinkFixture f(mouseConfig("560", false, 64));
    QVERIFY(f.connect());
    f.hid.startListener(0);
    // Without replaced texts every notice uses the default text. Stage 12 still gives a notice but
    // adds no stage.
    f.mouse->emitDpiSwitch(2);
    f.mouse->emitDpiSwitch(12);
    QTRY_COMPARE(f.owner.notices, QStringList({"Info|DPI Switch to ", "Info|DPI Switch to "}));
    QCOMPARE(f.owner.stages, QList<int>{2});
    f.hid.stopListener();
    f.hid.waitForListener();
}

void TestEventListener::noticeTextsReplacedPartially()
{
    DpiNoticeTexts::replaceFrom({"a", "b", "c", "d", "e"});
    // Replacing five texts leaves the defaults in the last three of eight slots. forStage counts
    // from 1, so stage 5 is "e" and stage 6 a default.
    QCOMPARE(DpiNoticeTexts::all(), QStringList({"a", "b", "c", "d", "e", "DPI Switch to",
                                                 "DPI Switch to", "DPI Switch to"}));
    QCOMPARE(DpiNoticeTexts::forStage(5), QString("e"));
    QCOMPARE(DpiNoticeTexts::forStage(6), QString("DPI Switch to"));
}

void TestEventListener::setsEventReportBitBeforeStarting_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArray>("writeCommand");
    // Option bytes before and after start. For 553 the fourth byte gains 0x40 (04 becomes 44) and
    // C0 stays as it is. For 560 the first byte gains 0x08 (01 becomes 09). A write goes out even
    // when nothing changes.
    QTest::newRow("553") << "553" << QByteArray::fromHex("01020304") << QByteArray::fromHex("01020344")
                         << QByteArray::fromHex("0301020344000000");
    QTest::newRow("553 bit already set") << "553" << QByteArray::fromHex("000000C0")
                                         << QByteArray::fromHex("000000C0")
                                         << QByteArray::fromHex("03000000C0000000");
    QTest::newRow("560") << "560" << QByteArray::fromHex("0102") << QByteArray::fromHex("0902")
                         << QByteArray::fromHex("0109020000000000");
}

void TestEventListener::setsEventReportBitBeforeStarting()
{
    QFETCH(QString, family);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, writeCommand);
    LinkFixture f(mouseConfig(family, true, 32));
    QVERIFY(f.connect());
    f.mouse->setOptionBytes(before);
    f.hid.startListener(0);
    QCOMPARE(f.mouse->optionBytes(), after);

    const QList<TrafficRecord> sent = f.sentToDevice();
    QCOMPARE(sent.size(), 2);
    // Byte 7 is the complement of the low byte of the sum of bytes 0 to 6. For the first row
    // 03+01+02+03+44 = 0x4D, so byte 7 is 0xB2.
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += uchar(writeCommand.at(i));
    writeCommand[7] = char(~sum & 0xFF);
    // The first report is the read. The second must be the write, in its encoded wire form with
    // the mouse's code.
    QCOMPARE(sent.at(1).bytes, wireCommand(writeCommand, true, "371592"));
    QVERIFY(f.hid.listenerRunning());
    f.hid.stopListener();
    f.hid.waitForListener();
}

void TestEventListener::failedOptionReadWritesNothingBack()
{
    LinkFixture f(mouseConfig("553", false, 32));
    QVERIFY(f.connect());
    // Index -1 makes the fault hit every report, so the read fails and the write-back is skipped.
    // The listener still starts, and once the fault is cleared its events are handled.
    f.mouse->setFault({VirtualFault::NoReply, -1, 0});
    f.hid.startListener(0);
    QCOMPARE(f.sentToDevice().size(), 1); // the read of 83H only
    QVERIFY(f.hid.listenerRunning());
    f.mouse->clearFault();
    f.mouse->emitDpiSwitch(4);
    QTRY_COMPARE(f.owner.stages, QList<int>{4});
    f.hid.stopListener();
    f.hid.waitForListener();
}

void TestEventListener::stopEndsWithinOnePass()
{
    LinkFixture f(mouseConfig("553", false, 32));
    QVERIFY(f.connect());
    f.hid.startListener(0);
    f.hid.stopListener();
    // stopListener clears the running flag at once. The task may still finish its current pass.
    QVERIFY(!f.hid.listenerRunning());
    f.hid.waitForListener(); // returns after the current pass
    // Emitted after the task ended, so within the wait no notice and no removal may appear.
    f.mouse->emitDpiSwitch(3);
    QTest::qWait(50);
    QVERIFY(f.owner.notices.isEmpty());
    QCOMPARE(f.owner.removals, 0);
}

void TestEventListener::removalDisablesViewAndClearsRunning()
{
    LinkFixture f(mouseConfig("560", true, 64));
    QVERIFY(f.connect());
    f.hid.startListener(0);
    QTest::ignoreMessage(QtDebugMsg, "Device removed");
    // The listener sees the removal: it reports it once, clears the running flag and the entry's
    // event path, and leaves no handle open.
    f.backend.unplug(f.mouse);
    QTRY_COMPARE(f.owner.removals, 1);
    QVERIFY(!f.hid.listenerRunning());
    QVERIFY(f.hid.deviceTable().at(0).eventPath.isEmpty());
    f.hid.waitForListener();
    QCOMPARE(f.backend.openHandleCount(), 0);
}

void TestEventListener::restartNeverOverlapsAndReplugWorks()
{
    LinkFixture f(mouseConfig("553", false, 32));
    QVERIFY(f.connect());
    f.hid.startListener(0);
    f.hid.startListener(0); // waits for the first task before starting anew
    f.mouse->emitDpiSwitch(6);
    QTRY_COMPARE(f.owner.stages, QList<int>{6});

    QTest::ignoreMessage(QtDebugMsg, "Device removed");
    f.backend.unplug(f.mouse);
    QTRY_COMPARE(f.owner.removals, 1);
    // The extra wait gives any second task time to report a removal of its own.
    QTest::qWait(20);
    QCOMPARE(f.owner.removals, 1); // one task, one removal

    // Plugged in again: the watch looks up the interfaces and starts anew.
    f.backend.plug(f.mouse);
    // Replug steps: a fresh lookup, the new table, acceptance, then start.
    QList<DeviceEntry> table = f.hid.deviceTable();
    lookupInterfaces(f.backend, table);
    f.hid.setDeviceTable(table);
    QCOMPARE(f.hid.acceptFirstDevice(), 0);
    f.hid.startListener(0);
    QVERIFY(f.hid.listenerRunning());
    f.mouse->emitDpiSwitch(2);
    QTRY_COMPARE(f.owner.stages, QList<int>({6, 2}));
    f.hid.stopListener();
    f.hid.waitForListener();
}

void TestEventListener::emptyEventPathLeavesRunningClear()
{
    LinkFixture f(mouseConfig("553", false, 32));
    QList<DeviceEntry> table = f.hid.deviceTable();
    // Clearing the event path stands in for an entry without an event interface.
    table[0].eventPath.clear();
    f.hid.setDeviceTable(table);
    QVERIFY(f.connect());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("has no event interface"));
    f.hid.startListener(0);
    QVERIFY(!f.hid.listenerRunning());
    f.hid.startListener(7); // out of range acts as an empty path
    QVERIFY(!f.hid.listenerRunning());
}

QTEST_GUILESS_MAIN(TestEventListener)
#include "tst_event_listener.moc"
