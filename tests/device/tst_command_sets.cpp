// Every command of both command sets, plain and encoded, with report lengths
// 32 and 64: the reports the virtual mouse received must equal, byte for
// byte, the command report (checksum, cipher) and the data block reports
// (chunking, report id 0, zero padding) worked out by hand, and the pauses
// taken must be the protocol's.

#include "command_bytes.h"
#include "mouse_protocol.h"

#include <QtTest>

#include <functional>

namespace {

// Result bytes r1..rn of a read.
QList<int> resultBytes(const Hid_Thread::Result &result, int n)
{
    // Result index 0 is skipped, so n = 4 yields result bytes 1, 2, 3 and 4, in that order.
    QList<int> bytes;
    for (int i = 1; i <= n; ++i)
        bytes << result.byte(i);
    return bytes;
}

// One table row: the call to run, the 8-byte command reports expected first and in order, the
// outbound block that follows, and the pauses. family picks the mouse config and gun sets the
// owner's answer to isGun.
struct CommandCase
{
    const char *name;
    const char *family;
    bool gun;
    std::function<void(Hid_Thread &)> invoke;
    QList<QByteArray> plainCommands; // 8 bytes each, checksum included
    QByteArray block;                // data block that follows (outbound)
    std::vector<int> pauses;         // for report length 32 ("rl32") ...
    std::vector<int> pauses64;       // ... and 64; empty = same as for 32
};

// Two 64 ms pauses, expected after a command that sends no data block.
const std::vector<int> kSettle{64, 64};
// One 120 ms pause per block report, framed by two 64 ms pauses before and after. For example,
// blockPauses(2) gives {64, 64, 120, 120, 64, 64}.
std::vector<int> blockPauses(int reports)
{
    std::vector<int> pauses{64, 64};
    for (int i = 0; i < reports; ++i)
        pauses.push_back(120);
    pauses.push_back(64);
    pauses.push_back(64);
    return pauses;
}
// Joins the list end to end. repeat(kSettle, 4) gives eight 64s, one settle for each of four
// commands.
std::vector<int> repeat(const std::vector<int> &pauses, int times)
{
    std::vector<int> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), pauses.begin(), pauses.end());
    return all;
}

// Built once in a function-local static, so the row index stored by the _data function finds the
// same case again in the test function.
const QList<CommandCase> &cases()
{
    static const QList<CommandCase> all = [] {
        QList<CommandCase> c;
        // ---- 553 ----
        c.append({"553 00H GetSecrecyCode", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::GetSecrecyCode, {1, 2, 3, 4}); },
                  {withChecksum("00010203040000")}, {}, {}, {}});
        // Given in plain hex and matching withChecksum: the bytes sum to 0x01 + 0x03 = 4, and ~4 &
        // 0xFF = 0xFB.
        c.append({"553 01H SetReportRate", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::SetReportRate, {3}); },
                  {QByteArray::fromHex("01030000000000FB")}, {}, kSettle, {}});
        c.append({"553 02H SetCurrentKeyMatrix", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::SetCurrentKeyMatrix, {2}); },
                  {withChecksum("02020000000000")}, {}, kSettle, {}});
        // Takes a single 8 ms pause, not the two-pause settle.
        c.append({"553 03H SetKeyboardoption", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::SetKeyboardoption, {1, 2, 3, 0x44}); },
                  {withChecksum("03010203440000")}, {}, {8}, {}});
        // The four arguments start at byte 2, so byte 1 stays 00.
        c.append({"553 04H SetGunData", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::SetGunData, {1, 2, 3, 4}); },
                  {withChecksum("04000102030400")}, {}, {8}, {}});
        c.append({"553 0BH SetCurrentDPI", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::SetCurrentDPI, {5}); },
                  {withChecksum("0B050000000000")}, {}, kSettle, {}});
        c.append({"553 0CH SetFixLEDColor", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::SetFixLEDColor, {0x10, 0x20, 0x30}); },
                  {withChecksum("0C102030000000")}, {}, kSettle, {}});
        c.append({"553 0DH SetRGBLedEffect", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::SetRGBLedEffect, {1, 2, 3}); },
                  {withChecksum("0D010203000000")}, {}, kSettle, {}});
        // With type 2 the length byte is 04 and only the first four bytes of the 24-byte pattern
        // go out. Since pattern depends only on seed and index, pattern(4, 1) equals those bytes.
        // Types 0 and 7 carry length 0x18 = 24 and send the whole block.
        c.append({"553 10H SetLED8StageColor type 2", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::SetLED8StageColor, {2}, pattern(24, 1)); },
                  {withChecksum("10020400000000")}, pattern(4, 1), blockPauses(1), {}});
        c.append({"553 10H SetLED8StageColor type 0", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::SetLED8StageColor, {0}, pattern(24, 1)); },
                  {withChecksum("10001800000000")}, pattern(24, 1), blockPauses(1), {}});
        c.append({"553 10H SetLED8StageColor type 7", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::SetLED8StageColor, {7}, pattern(24, 9)); },
                  {withChecksum("10071800000000")}, pattern(24, 9), blockPauses(1), {}});
        // Eight bytes fit one report at either length, so blockPauses(1) serves both.
        c.append({"553 11H SetDPISet", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::SetDPISet, {3}, pattern(8, 2)); },
                  {withChecksum("11030800000000")}, pattern(8, 2), blockPauses(1), {}});
        // The two adjacent literals join to 12014008000000A4. The checksum is 0x12 + 0x01 + 0x40 +
        // 0x08 = 0x5B, and ~0x5B & 0xFF = 0xA4. A 64-byte block makes two reports at length 32 and
        // one at 64.
        c.append({"553 12H SetKeyMatrix", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::SetKeyMatrix, {1}, pattern(64, 3)); },
                  {QByteArray::fromHex("1201400800000" "0A4")}, pattern(64, 3), blockPauses(2), blockPauses(1)});
        // Length byte 0x80 = 128, so the block makes four reports at length 32 and two at 64.
        c.append({"553 13H SetMacroKey", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::SetMacroKey, {5}, pattern(128, 4)); },
                  {withChecksum("13058000000000")}, pattern(128, 4), blockPauses(4), blockPauses(2)});
        // A reading command sends only its command report and takes no pauses.
        c.append({"553 83H GetKeyboardoption", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::GetKeyboardoption); },
                  {withChecksum("83000000000000")}, {}, {}, {}});
        c.append({"553 8BH GetCurrentDPI", "553", false,
                  [](Hid_Thread &h) { h.run(Commands553::GetCurrentDPI); },
                  {withChecksum("8B000000000000")}, {}, {}, {}});
        // ---- 560 ----
        c.append({"560 00H GetSecrecyCode", "560", false,
                  [](Hid_Thread &h) { h.run(Commands553::GetSecrecyCode, {0xA1, 0xB2, 0xC3, 0xD4}); },
                  {withChecksum("00A1B2C3D40000")}, {}, {}, {}});
        c.append({"560 01H SetKeyboardoption", "560", false,
                  [](Hid_Thread &h) { h.run(Commands560::SetKeyboardoption, {9, 10}); },
                  {withChecksum("01090A00000000")}, {}, {8}, {}});
        c.append({"560 02H SetCurrentProfile", "560", false,
                  [](Hid_Thread &h) { h.run(Commands560::SetCurrentProfile, {1}); },
                  {withChecksum("02010000000000")}, {}, {8}, {}});
        // When the owner is not a gun, four reports go out: byte 1 counts 1 to 4 and byte 2
        // carries the argument, each followed by a settle. The gun row below sends only the first.
        c.append({"560 03H SetReportRate", "560", false,
                  [](Hid_Thread &h) { h.run(Commands560::SetReportRate, {2}); },
                  {withChecksum("03010200000000"), withChecksum("03020200000000"),
                   withChecksum("03030200000000"), withChecksum("03040200000000")},
                  {}, repeat(kSettle, 4), {}});
        c.append({"560 03H SetReportRate gun", "560", true,
                  [](Hid_Thread &h) { h.run(Commands560::SetReportRate, {2}); },
                  {withChecksum("03010200000000")}, {}, kSettle, {}});
        // Same four-fold pattern as SetReportRate, with the DPI argument in byte 2; the gun row
        // sends one report.
        c.append({"560 04H SetCurrentDPI", "560", false,
                  [](Hid_Thread &h) { h.run(Commands560::SetCurrentDPI, {3}); },
                  {withChecksum("04010300000000"), withChecksum("04020300000000"),
                   withChecksum("04030300000000"), withChecksum("04040300000000")},
                  {}, repeat(kSettle, 4), {}});
        c.append({"560 04H SetCurrentDPI gun", "560", true,
                  [](Hid_Thread &h) { h.run(Commands560::SetCurrentDPI, {3}); },
                  {withChecksum("04010300000000")}, {}, kSettle, {}});
        // Checksum: 0x0C + 0x01 + 0x80 = 0x8D, and ~0x8D & 0xFF = 0x72.
        c.append({"560 0CH setProfile", "560", false,
                  [](Hid_Thread &h) { h.run(Commands560::SetProfile, {1}, pattern(128, 5)); },
                  {QByteArray::fromHex("0C01800000000072")}, pattern(128, 5), blockPauses(4), blockPauses(2)});
        // The call passes 64 bytes, but the length byte is 0x80. The expected block is those bytes
        // followed by 64 zeros, 128 in all, so it makes four reports at length 32 and two at 64.
        c.append({"560 0DH SetKeyMatrix", "560", false,
                  [](Hid_Thread &h) { h.run(Commands560::SetKeyMatrix, {2}, pattern(64, 6)); },
                  {withChecksum("0D028000000000")}, pattern(64, 6) + QByteArray(64, '\0'),
                  blockPauses(4), blockPauses(2)});
        c.append({"560 0FH SetMacroKey", "560", false,
                  [](Hid_Thread &h) { h.run(Commands560::SetMacroKey, {3}, pattern(128, 7)); },
                  {withChecksum("0F038000000000")}, pattern(128, 7), blockPauses(4), blockPauses(2)});
        c.append({"560 81H GetKeyboardoption", "560", false,
                  [](Hid_Thread &h) { h.run(Commands560::GetKeyboardoption); },
                  {withChecksum("81000000000000")}, {}, {}, {}});
        c.append({"560 82H GetCurrentProfile", "560", false,
                  [](Hid_Thread &h) { h.run(Commands560::GetCurrentProfile); },
                  {withChecksum("82000000000000")}, {}, {}, {}});
        // The argument lands in byte 1 as a sub-index; the next row checks that a different value
        // carries through.
        c.append({"560 84H GetCurrentDPI", "560", false,
                  [](Hid_Thread &h) { h.run(Commands560::GetCurrentDPI, {1}); },
                  {withChecksum("84010000000000")}, {}, {}, {}});
        c.append({"560 84H GetCurrentDPI sub-index 3", "560", false,
                  [](Hid_Thread &h) { h.run(Commands560::GetCurrentDPI, {3}); },
                  {withChecksum("84030000000000")}, {}, {}, {}});
        // The 128-byte buffer is not expected on the wire: only the command report goes out, with
        // no block and no pauses. The reading path is checked in
        // readProfileGathersInputReportsWithoutReportId.
        c.append({"560 8CH readProfile", "560", false,
                  [](Hid_Thread &h) { h.run(Commands560::ReadProfile, {2}, QByteArray(128, '\0')); },
                  {withChecksum("8C020000000000")}, {}, {}, {}});
        return c;
    }();
    return all;
}

} // namespace

class TestCommandSets : public QObject
{
    Q_OBJECT

private slots:
    void sendsExactReports_data();
    void sendsExactReports();
    void readingCommandsReturnDeviceBytes_data();
    void readingCommandsReturnDeviceBytes();
    void readProfileGathersInputReportsWithoutReportId_data();
    void readProfileGathersInputReportsWithoutReportId();
    void commandsChangeDeviceState();
};

// Each case yields four rows, plain or encoded times report length 32 or 64, and the row carries
// the case index rather than the case itself.
void TestCommandSets::sendsExactReports_data()
{
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<int>("reportLength");
    for (int i = 0; i < cases().size(); ++i)
        for (bool encoded : {false, true})
            for (int length : {32, 64})
                QTest::addRow("%s %s rl%d", cases().at(i).name, encoded ? "enc" : "plain", length)
                    << i << encoded << length;
}

void TestCommandSets::sendsExactReports()
{
    QFETCH(int, caseIndex);
    QFETCH(bool, encoded);
    QFETCH(int, reportLength);
    const CommandCase &c = cases().at(caseIndex);
    // The same code configures the mouse and builds the expected cipher, so encoded rows compare
    // enciphered bytes.
    const QString sCode = QStringLiteral("9xQ#2a");

    LinkFixture f(mouseConfig(QString::fromLatin1(c.family), encoded, reportLength, sCode));
    f.owner.gun = c.gun;
    // connect clears the handshake's traffic and pauses, so only this command's reports and pauses
    // are compared below.
    QVERIFY(f.connect());
    c.invoke(f.hid);

    // Each command report is report id 0 followed by its eight bytes, enciphered when encoded, and
    // the block reports come after. For example, SetMacroKey at length 32 expects 1 + 4 = 5
    // reports.
    QList<QByteArray> expected;
    for (const QByteArray &plain : c.plainCommands)
        expected << wireCommand(plain, encoded, sCode);
    expected << blockReports(c.block, reportLength);
    QList<QByteArray> sent;
    for (const TrafficRecord &record : f.sentToDevice()) {
        // Checked before appending, so sent.size() is this record's index. The first
        // plainCommands.size() records must travel as feature reports and the rest as output
        // reports.
        QCOMPARE(record.channel, sent.size() < c.plainCommands.size() ? TrafficChannel::FeatureSet
                                                                     : TrafficChannel::Output);
        sent << record.bytes;
    }
    QCOMPARE(sent, expected);

    // pauses64 applies only at length 64, and only when a row fills it in.
    const std::vector<int> &pauses = reportLength == 64 && !c.pauses64.empty() ? c.pauses64 : c.pauses;
    QCOMPARE(f.sleeper.sleeps(), pauses);
    QVERIFY(f.hid.isReady());
    // After each command the link is ready again and holds no device handle open.
    QCOMPARE(f.backend.openHandleCount(), 0);
}

void TestCommandSets::readingCommandsReturnDeviceBytes_data()
{
    QTest::addColumn<bool>("encoded");
    QTest::newRow("plain") << false;
    QTest::newRow("encoded") << true;
}

void TestCommandSets::readingCommandsReturnDeviceBytes()
{
    QFETCH(bool, encoded);
    {
        LinkFixture f(mouseConfig("553", encoded, 32));
        QVERIFY(f.connect());
        // The mouse's option bytes and DPI stage are set directly, so the reads below must return
        // exactly these values.
        f.mouse->setOptionBytes(QByteArray::fromHex("A1B2C3D4"));
        f.mouse->emitDpiSwitch(6);
        const Hid_Thread::Result options = f.hid.run(Commands553::GetKeyboardoption);
        QCOMPARE(resultBytes(options, 4), QList<int>({0xA1, 0xB2, 0xC3, 0xD4}));
        const Hid_Thread::Result dpi = f.hid.run(Commands553::GetCurrentDPI);
        QCOMPARE(int(dpi.byte(1)), 6);
        QCOMPARE(f.hid.protocol()->readDpiStage(), 6);
        // The protocol object reports the same values the commands read.
        QCOMPARE(f.hid.protocol()->readOptionBytes(), QVariantList({0xA1, 0xB2, 0xC3, 0xD4}));
        const Hid_Thread::Result code = f.hid.run(Commands553::GetSecrecyCode, {0x11, 0x22, 0x33, 0x44});
        // GetSecrecyCode returns its four arguments in result bytes 1 to 4.
        QCOMPARE(resultBytes(code, 4), QList<int>({0x11, 0x22, 0x33, 0x44}));
    }
    {
        LinkFixture f(mouseConfig("560", encoded, 64));
        QVERIFY(f.connect());
        f.mouse->setOptionBytes(QByteArray::fromHex("5A6B"));
        // The DPI stage and profile are set through commands here, not on the mouse, so the reads
        // check that the device kept what was sent.
        f.hid.run(Commands560::SetCurrentDPI, {4});
        f.hid.run(Commands560::SetCurrentProfile, {3});
        const Hid_Thread::Result options = f.hid.run(Commands560::GetKeyboardoption);
        QCOMPARE(resultBytes(options, 2), QList<int>({0x5A, 0x6B}));
        // The result echoes sub-index 2 in byte 1 and carries the stage set above, 4, in byte 2.
        const Hid_Thread::Result dpi = f.hid.run(Commands560::GetCurrentDPI, {2});
        QCOMPARE(int(dpi.byte(1)), 2);
        QCOMPARE(int(dpi.byte(2)), 4);
        QCOMPARE(f.hid.protocol()->readCurrentProfile(), 3);
        QCOMPARE(f.hid.protocol()->readDpiStage(), 4);
    }
}

void TestCommandSets::readProfileGathersInputReportsWithoutReportId_data()
{
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<int>("reportLength");
    for (bool encoded : {false, true})
        for (int length : {32, 64})
            QTest::addRow("%s rl%d", encoded ? "enc" : "plain", length) << encoded << length;
}

void TestCommandSets::readProfileGathersInputReportsWithoutReportId()
{
    QFETCH(bool, encoded);
    QFETCH(int, reportLength);
    LinkFixture f(mouseConfig("560", encoded, reportLength));
    QVERIFY(f.connect());
    const QByteArray image = pattern(128, 0x33);
    f.mouse->setProfileImage(2, image);

    // The buffer is filled with 0x5C, unlike the image, so a matching block shows the bytes came
    // from the device.
    const Hid_Thread::Result read = f.hid.run(Commands560::ReadProfile, {2}, QByteArray(128, '\x5C'));
    QCOMPARE(read.block, image);

    int inputs = 0;
    for (const TrafficRecord &record : f.mouse->traffic()) {
        if (record.channel != TrafficChannel::Input)
            continue;
        // Each input report holds exactly its slice of the image, with no report id byte in front.
        QCOMPARE(record.bytes, image.mid(inputs * reportLength, reportLength));
        ++inputs;
    }
    // 128 bytes make 4 input reports at length 32 and 2 at 64.
    QCOMPARE(inputs, 128 / reportLength);
}

void TestCommandSets::commandsChangeDeviceState()
{
    // Encoded at length 32, so each block is split and enciphered on the way and must still reach
    // the mouse's state unchanged.
    LinkFixture f(mouseConfig("553", true, 32));
    QVERIFY(f.connect());
    QByteArray matrix = pattern(64, 0x40);
    QByteArray macro = pattern(128, 0x50);
    QByteArray stage = pattern(8, 0x60);
    f.hid.run(Commands553::SetKeyMatrix, {3}, matrix);
    f.hid.run(Commands553::SetMacroKey, {7}, macro);
    f.hid.run(Commands553::SetDPISet, {2}, stage);
    f.hid.run(Commands553::SetGunData, {9, 8, 7, 6});
    QCOMPARE(f.mouse->keyMatrix(3), matrix);
    QCOMPARE(f.mouse->macro(7), macro);
    QCOMPARE(f.mouse->dpiStage(2), stage);
    // The gun data holds the four arguments, without the leading zero byte of the command report.
    QCOMPARE(f.mouse->gunData(), QByteArray::fromHex("09080706"));
}

QTEST_GUILESS_MAIN(TestCommandSets)
#include "tst_command_sets.moc"
