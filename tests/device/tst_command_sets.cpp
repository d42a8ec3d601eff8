// Every command of both command sets, plain and encoded, with report lengths
// 32 and 64: the reports the virtual mouse received must equal, byte for
// byte, the command report (checksum, cipher) and the data block reports
// (chunking, report id 0, zero padding) worked out by hand, and the pauses
// taken must be the protocol's.

#include "link_fixture.h"

#include <QtTest>

#include <functional>

namespace {

// Test pattern of n bytes.
QByteArray pattern(int n, int seed)
{
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = char((seed + i * 7) & 0xFF);
    return bytes;
}

uchar *raw(QByteArray &bytes)
{
    return reinterpret_cast<uchar *>(bytes.data());
}

// Seven plain bytes given in hex plus their checksum (NOT of the sum).
QByteArray withChecksum(const char *sevenHex)
{
    QByteArray bytes = QByteArray::fromHex(sevenHex);
    Q_ASSERT(bytes.size() == 7);
    int sum = 0;
    for (char c : bytes)
        sum += uchar(c);
    return bytes + char(~sum & 0xFF);
}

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

const std::vector<int> kSettle{64, 64};
std::vector<int> blockPauses(int reports)
{
    std::vector<int> pauses{64, 64};
    for (int i = 0; i < reports; ++i)
        pauses.push_back(120);
    pauses.push_back(64);
    pauses.push_back(64);
    return pauses;
}
std::vector<int> repeat(const std::vector<int> &pauses, int times)
{
    std::vector<int> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), pauses.begin(), pauses.end());
    return all;
}

const QList<CommandCase> &cases()
{
    static const QList<CommandCase> all = [] {
        QList<CommandCase> c;
        // ---- 553 ----
        c.append({"553 00H GetSecrecyCode", "553", false,
                  [](Hid_Thread &h) { uchar a = 1, b = 2, d = 3, e = 4; h.hid553_00H_GetSecrecyCode(a, b, d, e); },
                  {withChecksum("00010203040000")}, {}, {}, {}});
        c.append({"553 01H SetReportRate", "553", false,
                  [](Hid_Thread &h) { h.hid553_01H_SetReportRate(3); },
                  {QByteArray::fromHex("01030000000000FB")}, {}, kSettle, {}});
        c.append({"553 02H SetCurrentKeyMatrix", "553", false,
                  [](Hid_Thread &h) { h.hid553_02H_SetCurrentKeyMatrix(2); },
                  {withChecksum("02020000000000")}, {}, kSettle, {}});
        c.append({"553 03H SetKeyboardoption", "553", false,
                  [](Hid_Thread &h) { h.hid553_03H_SetKeyboardoption(1, 2, 3, 0x44); },
                  {withChecksum("03010203440000")}, {}, {8}, {}});
        c.append({"553 04H SetGunData", "553", false,
                  [](Hid_Thread &h) { h.hid553_04H_SetGunData(1, 2, 3, 4); },
                  {withChecksum("04000102030400")}, {}, {8}, {}});
        c.append({"553 0BH SetCurrentDPI", "553", false,
                  [](Hid_Thread &h) { h.hid553_0BH_SetCurrentDPI(5); },
                  {withChecksum("0B050000000000")}, {}, kSettle, {}});
        c.append({"553 0CH SetFixLEDColor", "553", false,
                  [](Hid_Thread &h) { uchar rgb[3] = {0x10, 0x20, 0x30}; h.hid553_0CH_SetFixLEDColor(rgb); },
                  {withChecksum("0C102030000000")}, {}, kSettle, {}});
        c.append({"553 0DH SetRGBLedEffect", "553", false,
                  [](Hid_Thread &h) { h.hid553_0DH_SetRGBLedEffect(1, 2, 3); },
                  {withChecksum("0D010203000000")}, {}, kSettle, {}});
        c.append({"553 10H SetLED8StageColor type 2", "553", false,
                  [](Hid_Thread &h) { QByteArray b = pattern(24, 1); h.hid553_10H_SetLED8StageColor(2, raw(b)); },
                  {withChecksum("10020400000000")}, pattern(4, 1), blockPauses(1), {}});
        c.append({"553 10H SetLED8StageColor type 0", "553", false,
                  [](Hid_Thread &h) { QByteArray b = pattern(24, 1); h.hid553_10H_SetLED8StageColor(0, raw(b)); },
                  {withChecksum("10001800000000")}, pattern(24, 1), blockPauses(1), {}});
        c.append({"553 10H SetLED8StageColor type 7", "553", false,
                  [](Hid_Thread &h) { QByteArray b = pattern(24, 9); h.hid553_10H_SetLED8StageColor(7, raw(b)); },
                  {withChecksum("10071800000000")}, pattern(24, 9), blockPauses(1), {}});
        c.append({"553 11H SetDPISet", "553", false,
                  [](Hid_Thread &h) { QByteArray b = pattern(8, 2); h.hid553_11H_SetDPISet(3, raw(b)); },
                  {withChecksum("11030800000000")}, pattern(8, 2), blockPauses(1), {}});
        c.append({"553 12H SetKeyMatrix", "553", false,
                  [](Hid_Thread &h) { QByteArray b = pattern(64, 3); h.hid553_12H_SetKeyMatrix(raw(b), 1); },
                  {QByteArray::fromHex("1201400800000" "0A4")}, pattern(64, 3), blockPauses(2), blockPauses(1)});
        c.append({"553 13H SetMacroKey", "553", false,
                  [](Hid_Thread &h) { QByteArray b = pattern(128, 4); h.hid553_13H_SetMacroKey(5, raw(b)); },
                  {withChecksum("13058000000000")}, pattern(128, 4), blockPauses(4), blockPauses(2)});
        c.append({"553 83H GetKeyboardoption", "553", false,
                  [](Hid_Thread &h) { uchar a = 9, b = 9, d = 9, e = 9; h.hid553_83H_GetKeyboardoption(a, b, d, e); },
                  {withChecksum("83000000000000")}, {}, {}, {}});
        c.append({"553 8BH GetCurrentDPI", "553", false,
                  [](Hid_Thread &h) { uchar a = 9; h.hid553_8BH_GetCurrentDPI(a); },
                  {withChecksum("8B000000000000")}, {}, {}, {}});
        // ---- 560 ----
        c.append({"560 00H GetSecrecyCode", "560", false,
                  [](Hid_Thread &h) { uchar a = 0xA1, b = 0xB2, d = 0xC3, e = 0xD4; h.hid553_00H_GetSecrecyCode(a, b, d, e); },
                  {withChecksum("00A1B2C3D40000")}, {}, {}, {}});
        c.append({"560 01H SetKeyboardoption", "560", false,
                  [](Hid_Thread &h) { h.hid560_01H_SetKeyboardoption(9, 10); },
                  {withChecksum("01090A00000000")}, {}, {8}, {}});
        c.append({"560 02H SetCurrentProfile", "560", false,
                  [](Hid_Thread &h) { h.hid560_02H_SetCurrentProfile(1); },
                  {withChecksum("02010000000000")}, {}, {8}, {}});
        c.append({"560 03H SetReportRate", "560", false,
                  [](Hid_Thread &h) { h.hid560_03H_SetReportRate(2); },
                  {withChecksum("03010200000000"), withChecksum("03020200000000"),
                   withChecksum("03030200000000"), withChecksum("03040200000000")},
                  {}, repeat(kSettle, 4), {}});
        c.append({"560 03H SetReportRate gun", "560", true,
                  [](Hid_Thread &h) { h.hid560_03H_SetReportRate(2); },
                  {withChecksum("03010200000000")}, {}, kSettle, {}});
        c.append({"560 04H SetCurrentDPI", "560", false,
                  [](Hid_Thread &h) { h.hid560_04H_SetCurrentDPI(3); },
                  {withChecksum("04010300000000"), withChecksum("04020300000000"),
                   withChecksum("04030300000000"), withChecksum("04040300000000")},
                  {}, repeat(kSettle, 4), {}});
        c.append({"560 04H SetCurrentDPI gun", "560", true,
                  [](Hid_Thread &h) { h.hid560_04H_SetCurrentDPI(3); },
                  {withChecksum("04010300000000")}, {}, kSettle, {}});
        c.append({"560 0CH setProfile", "560", false,
                  [](Hid_Thread &h) { QByteArray b = pattern(128, 5); h.hid560_0CH_setProfile(raw(b), 1); },
                  {QByteArray::fromHex("0C01800000000072")}, pattern(128, 5), blockPauses(4), blockPauses(2)});
        c.append({"560 0DH SetKeyMatrix", "560", false,
                  [](Hid_Thread &h) { QByteArray b = pattern(64, 6); h.hid560_0DH_SetKeyMatrix(raw(b), 2); },
                  {withChecksum("0D028000000000")}, pattern(64, 6) + QByteArray(64, '\0'),
                  blockPauses(4), blockPauses(2)});
        c.append({"560 0FH SetMacroKey", "560", false,
                  [](Hid_Thread &h) { QByteArray b = pattern(128, 7); h.hid560_0FH_SetMacroKey(3, raw(b)); },
                  {withChecksum("0F038000000000")}, pattern(128, 7), blockPauses(4), blockPauses(2)});
        c.append({"560 81H GetKeyboardoption", "560", false,
                  [](Hid_Thread &h) { uchar a = 0, b = 0; h.hid560_81H_GetKeyboardoption(a, b); },
                  {withChecksum("81000000000000")}, {}, {}, {}});
        c.append({"560 82H GetCurrentProfile", "560", false,
                  [](Hid_Thread &h) { uchar a = 0; h.hid560_82H_GetCurrentProfile(a); },
                  {withChecksum("82000000000000")}, {}, {}, {}});
        c.append({"560 84H GetCurrentDPI", "560", false,
                  [](Hid_Thread &h) { uchar a = 1, b = 0; h.hid560_84H_GetCurrentDPI(a, b); },
                  {withChecksum("84010000000000")}, {}, {}, {}});
        c.append({"560 84H GetCurrentDPI sub-index 3", "560", false,
                  [](Hid_Thread &h) { uchar a = 3, b = 0; h.hid560_84H_GetCurrentDPI(a, b); },
                  {withChecksum("84030000000000")}, {}, {}, {}});
        c.append({"560 8CH readProfile", "560", false,
                  [](Hid_Thread &h) { QByteArray b(128, '\0'); h.hid560_8CH_readProfile(raw(b), 2); },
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
    const QString sCode = QStringLiteral("9xQ#2a");

    LinkFixture f(mouseConfig(QString::fromLatin1(c.family), encoded, reportLength, sCode));
    f.owner.gun = c.gun;
    QVERIFY(f.connect());
    c.invoke(f.hid);

    QList<QByteArray> expected;
    for (const QByteArray &plain : c.plainCommands)
        expected << wireCommand(plain, encoded, sCode);
    for (int at = 0; at < c.block.size(); at += reportLength) {
        QByteArray report(1, '\0');
        report += c.block.mid(at, reportLength);
        report.append(reportLength + 1 - report.size(), '\0');
        expected << report;
    }
    QList<QByteArray> sent;
    for (const TrafficRecord &record : f.sentToDevice()) {
        QCOMPARE(record.channel, sent.size() < c.plainCommands.size() ? TrafficChannel::FeatureSet
                                                                     : TrafficChannel::Output);
        sent << record.bytes;
    }
    QCOMPARE(sent, expected);

    const std::vector<int> &pauses = reportLength == 64 && !c.pauses64.empty() ? c.pauses64 : c.pauses;
    QCOMPARE(f.sleeper.sleeps(), pauses);
    QVERIFY(f.hid.isReady());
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
        f.mouse->setOptionBytes(QByteArray::fromHex("A1B2C3D4"));
        f.mouse->emitDpiSwitch(6);
        uchar b1 = 0, b2 = 0, b3 = 0, b4 = 0, dpi = 0;
        f.hid.hid553_83H_GetKeyboardoption(b1, b2, b3, b4);
        QCOMPARE(QList<int>({b1, b2, b3, b4}), QList<int>({0xA1, 0xB2, 0xC3, 0xD4}));
        f.hid.hid553_8BH_GetCurrentDPI(dpi);
        QCOMPARE(int(dpi), 6);
        QCOMPARE(f.hid.readCurrentDpi(), 6);
        QCOMPARE(f.hid.readKeyboardOption(), QVariantList({0xA1, 0xB2, 0xC3, 0xD4}));
        uchar c1 = 0x11, c2 = 0x22, c3 = 0x33, c4 = 0x44;
        f.hid.hid553_00H_GetSecrecyCode(c1, c2, c3, c4);
        QCOMPARE(QList<int>({c1, c2, c3, c4}), QList<int>({0x11, 0x22, 0x33, 0x44}));
    }
    {
        LinkFixture f(mouseConfig("560", encoded, 64));
        QVERIFY(f.connect());
        f.mouse->setOptionBytes(QByteArray::fromHex("5A6B"));
        f.hid.hid560_04H_SetCurrentDPI(4);
        f.hid.hid560_02H_SetCurrentProfile(3);
        uchar b1 = 0, b2 = 0;
        f.hid.hid560_81H_GetKeyboardoption(b1, b2);
        QCOMPARE(QList<int>({b1, b2}), QList<int>({0x5A, 0x6B}));
        uchar sub = 2, stage = 0;
        f.hid.hid560_84H_GetCurrentDPI(sub, stage);
        QCOMPARE(int(sub), 2);
        QCOMPARE(int(stage), 4);
        QCOMPARE(f.hid.readCurrentProfile(), 3);
        QCOMPARE(f.hid.readCurrentDpi(), 4);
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

    QByteArray buffer(128, '\x5C');
    f.hid.hid560_8CH_readProfile(raw(buffer), 2);
    QCOMPARE(buffer, image);

    int inputs = 0;
    for (const TrafficRecord &record : f.mouse->traffic()) {
        if (record.channel != TrafficChannel::Input)
            continue;
        QCOMPARE(record.bytes, image.mid(inputs * reportLength, reportLength));
        ++inputs;
    }
    QCOMPARE(inputs, 128 / reportLength);
}

void TestCommandSets::commandsChangeDeviceState()
{
    LinkFixture f(mouseConfig("553", true, 32));
    QVERIFY(f.connect());
    QByteArray matrix = pattern(64, 0x40);
    QByteArray macro = pattern(128, 0x50);
    QByteArray stage = pattern(8, 0x60);
    f.hid.hid553_12H_SetKeyMatrix(raw(matrix), 3);
    f.hid.hid553_13H_SetMacroKey(7, raw(macro));
    f.hid.hid553_11H_SetDPISet(2, raw(stage));
    f.hid.hid553_04H_SetGunData(9, 8, 7, 6);
    QCOMPARE(f.mouse->keyMatrix(3), matrix);
    QCOMPARE(f.mouse->macro(7), macro);
    QCOMPARE(f.mouse->dpiStage(2), stage);
    QCOMPARE(f.mouse->gunData(), QByteArray::fromHex("09080706"));
}

QTEST_GUILESS_MAIN(TestCommandSets)
#include "tst_command_sets.moc"
