// The virtual mouse behaves as a faithful device: it checks checksums after
// deciphering with its own code, and handles die with an unplug.

#include "device_entry.h"
#include "report_cipher.h"
#include "virtual_mouse_backend.h"

#include <QtTest>

namespace {

// Enciphers the eight bytes from index 1 on, leaving byte 0 as sent, and only when encode is set.
// The key comes from code, so a host using another code than the mouse produces a block the mouse
// cannot read back.
QByteArray commandReport(uchar cmd, std::array<uchar, 6> params, const QString &code, bool encode)
{
    Report report = buildCommandReport(cmd, params);
    if (encode) {
        CipherKey key{};
        loadCipherKey(key, code);
        encipherBlock(report.data() + 1, key.data());
    }
    return QByteArray(reinterpret_cast<const char *>(report.data()), kReportSize);
}

// Returns a value-initialized Report whenever the read length differs from kReportSize, so callers
// see zeros rather than a partial reply; a full reply is deciphered from byte 1 with the given
// code.
Report plainReply(VirtualMouseBackend &backend, HidHandle handle, const QString &code, bool encoded)
{
    Report reply{};
    if (backend.getFeatureReport(handle, reply.data(), reply.size()) != kReportSize)
        return {};
    if (encoded) {
        CipherKey key{};
        loadCipherKey(key, code);
        decipherBlock(reply.data() + 1, key.data());
    }
    return reply;
}

// The return value is the backend's count of bytes sent, or -1 on a dead handle, as the unplug
// test checks.
int send(VirtualMouseBackend &backend, HidHandle handle, const QByteArray &report)
{
    return backend.sendFeatureReport(handle, reinterpret_cast<const uchar *>(report.constData()),
                                     std::size_t(report.size()));
}

} // namespace

class TestVirtualMouse : public QObject
{
    Q_OBJECT

private slots:
    void badChecksumGetsZeroResultsAndChangesNothing_data();
    void badChecksumGetsZeroResultsAndChangesNothing();
    void wrongCodeCannotEchoTheChallenge();
    void unplugKillsHandlesAndReplugNeedsNewOnes();
    void configFromDeviceEntry();
    void deviceEntryFindsItsOwnMouse_data();
    void deviceEntryFindsItsOwnMouse();
    void trafficRecordCanBeSwitchedOff_data();
    void trafficRecordCanBeSwitchedOff();
    void trafficReadsAsPlainCommandsWithTheirBlocks_data();
    void trafficReadsAsPlainCommandsWithTheirBlocks();
};

void TestVirtualMouse::badChecksumGetsZeroResultsAndChangesNothing_data()
{
    QTest::addColumn<bool>("encoded");
    QTest::newRow("plain") << false;
    QTest::newRow("encoded") << true;
}

void TestVirtualMouse::badChecksumGetsZeroResultsAndChangesNothing()
{
    QFETCH(bool, encoded);
    VirtualMouseBackend backend;
    VirtualMouseConfig config;
    config.isEncode = encoded;
    auto mouse = backend.addMouse(config);
    HidHandle handle = backend.open(mouse->commandPath());
    QVERIFY(handle);

    // 0BH with a broken checksum: not carried out, and 83H after it answers.
    Report bad = buildCommandReport(0x0B, {5, 0, 0, 0, 0, 0});
    // Byte 8 is the checksum over bytes 1 to 7, and it is flipped before enciphering, so the mouse
    // finds the fault only after deciphering with its own code.
    bad[8] ^= 0x01;
    if (encoded) {
        CipherKey key{};
        loadCipherKey(key, config.sCode);
        encipherBlock(bad.data() + 1, key.data());
    }
    QCOMPARE(backend.sendFeatureReport(handle, bad.data(), bad.size()), kReportSize);
    // The 0BH command was not carried out, so the DPI keeps its starting value.
    QCOMPARE(mouse->currentDpi(), 0);

    // A 00H handshake carries a four-byte challenge that a correct reply echoes at bytes 2 to 5.
    QVERIFY(send(backend, handle, commandReport(0x00, {1, 2, 3, 4, 0, 0}, config.sCode, encoded)) > 0);
    Report reply = plainReply(backend, handle, config.sCode, encoded);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(reply.data()) + 2, 4), QByteArray::fromHex("01020304"));

    // The report is built plain, its checksum is raised by one and only then enciphered;
    // commandReport with encode set would encipher before the change.
    QByteArray badEcho = commandReport(0x00, {1, 2, 3, 4, 0, 0}, config.sCode, false);
    badEcho[8] = char(badEcho[8] + 1);
    if (encoded) {
        CipherKey key{};
        loadCipherKey(key, config.sCode);
        encipherBlock(reinterpret_cast<uchar *>(badEcho.data()) + 1, key.data());
    }
    QVERIFY(send(backend, handle, badEcho) > 0);
    reply = plainReply(backend, handle, config.sCode, encoded);
    // With a bad checksum, all six result bytes of the reply are zero instead of the echo.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(reply.data()) + 2, 6), QByteArray(6, '\0'));
    backend.close(handle);
}

void TestVirtualMouse::wrongCodeCannotEchoTheChallenge()
{
    VirtualMouseBackend backend;
    VirtualMouseConfig config;
    config.isEncode = true;
    config.sCode = "371592";
    auto mouse = backend.addMouse(config);
    HidHandle handle = backend.open(mouse->commandPath());
    // The host enciphers with another code and deciphers the reply with it.
    QVERIFY(send(backend, handle, commandReport(0x00, {9, 8, 7, 6, 0, 0}, "111111", true)) > 0);
    // Because the mouse deciphers with 371592, the host's 111111 block never reads as the sent
    // challenge, so the echo cannot match.
    const Report reply = plainReply(backend, handle, "111111", true);
    QVERIFY(QByteArray(reinterpret_cast<const char *>(reply.data()) + 2, 4) != QByteArray::fromHex("09080706"));
    backend.close(handle);
}

void TestVirtualMouse::unplugKillsHandlesAndReplugNeedsNewOnes()
{
    VirtualMouseBackend backend;
    auto mouse = backend.addMouse(VirtualMouseConfig());
    QSignalSpy changes(&backend, &VirtualMouseBackend::devicesChanged);
    HidHandle command = backend.open(mouse->commandPath());
    HidHandle event = backend.open(mouse->eventPath());
    QVERIFY(command && event);
    // Each mouse shows two interfaces, one for commands and one for events.
    QCOMPARE(backend.enumerate(0, 0).size(), 2);

    backend.unplug(mouse);
    QVERIFY(backend.enumerate(0, 0).isEmpty());
    QVERIFY(!backend.open(mouse->commandPath()));
    uchar buffer[33] = {};
    // After the unplug, the old event handle fails a read with -1 even with a short timeout, and
    // the command handle fails a send the same way.
    QCOMPARE(backend.readTimeout(event, buffer, 4, 10), -1);
    QCOMPARE(send(backend, command, commandReport(0x01, {1, 0, 0, 0, 0, 0}, "", false)), -1);

    backend.plug(mouse);
    // One devicesChanged signal comes for the unplug and one for the plug.
    QCOMPARE(changes.count(), 2);
    // Handles opened before the unplug stay dead after the replug; only a newly opened handle
    // reaches the mouse.
    QCOMPARE(send(backend, command, commandReport(0x01, {1, 0, 0, 0, 0, 0}, "", false)), -1);
    HidHandle fresh = backend.open(mouse->commandPath());
    QVERIFY(fresh);
    QCOMPARE(send(backend, fresh, commandReport(0x01, {1, 0, 0, 0, 0, 0}, "", false)), kReportSize);
    // Command 01H with parameter 1 set the report rate to 1.
    QCOMPARE(mouse->reportRate(), 1);
    backend.close(fresh);
    backend.close(command);
    backend.close(event);
    // Dead handles still count as open until closed, so all three closes are needed to reach zero.
    QCOMPARE(backend.openHandleCount(), 0);
}

void TestVirtualMouse::configFromDeviceEntry()
{
    DeviceEntry entry;
    entry.vid = 0xFFF0;
    entry.pid = 0x0002;
    entry.usagePage = 0xFF00;
    entry.usage = 0xFF00;
    entry.usagePage2 = 0xFF01;
    entry.usage2 = 0xFF01;
    entry.reportLength = 64;
    entry.isEncode = true;
    entry.sCode = "ZYXWVU";
    VirtualMouseBackend backend;
    // The 560 config built from the entry must expose two distinct interfaces, one for each usage
    // pair, and keep the entry's 64-byte report length.
    backend.addMouse(VirtualMouseConfig::fromDeviceEntry(entry, "560"));
    QList<DeviceEntry> table{entry};
    lookupInterfaces(backend, table);
    QVERIFY(!table[0].commandPath.isEmpty());
    QVERIFY(!table[0].eventPath.isEmpty());
    QVERIFY(table[0].commandPath != table[0].eventPath);
    QCOMPARE(backend.mice().at(0)->config().reportLength, 64);
}

void TestVirtualMouse::deviceEntryFindsItsOwnMouse_data()
{
    QTest::addColumn<VirtualMouseConfig>("config");
    QTest::addColumn<VirtualMouseConfig>("decoy");

    // Each decoy is a copy of the real config that differs in one identifying field: the pid in
    // the first row, the vid in the second.
    VirtualMouseConfig plain553;
    VirtualMouseConfig otherProduct = plain553;
    otherProduct.pid = 0x4012;
    QTest::newRow("553 plain, decoy with another pid") << plain553 << otherProduct;

    VirtualMouseConfig encoded560;
    encoded560.family = QStringLiteral("560");
    encoded560.isEncode = true;
    encoded560.sCode = QStringLiteral("ZYXWVU");
    encoded560.reportLength = 64;
    encoded560.vid = 0xFFF0;
    encoded560.pid = 0x0002;
    encoded560.usagePage2 = 0xFF02;
    encoded560.usage2 = 0x0002;
    VirtualMouseConfig otherVendor = encoded560;
    otherVendor.vid = 0xFFF1;
    QTest::newRow("560 encoded, decoy with another vid") << encoded560 << otherVendor;
}

// The entry made for a mouse is matched to that mouse and not to a later one
// that differs in a single identifying field, and it carries the whole config.
void TestVirtualMouse::deviceEntryFindsItsOwnMouse()
{
    QFETCH(VirtualMouseConfig, config);
    QFETCH(VirtualMouseConfig, decoy);
    VirtualMouseBackend backend;
    auto mouse = backend.addMouse(config);
    // The decoy is added after the real mouse, so a lookup that just takes the last match would
    // pick the wrong one.
    backend.addMouse(decoy);

    QList<DeviceEntry> table{config.toDeviceEntry()};
    lookupInterfaces(backend, table);
    QCOMPARE(table[0].commandPath.toLatin1(), mouse->commandPath());
    QCOMPARE(table[0].eventPath.toLatin1(), mouse->eventPath());
    QCOMPARE(table[0].type, 1);
    // Turning the filled entry back into a config must reproduce every field of the original.
    QVERIFY(VirtualMouseConfig::fromDeviceEntry(table[0], config.family) == config);
}

void TestVirtualMouse::trafficRecordCanBeSwitchedOff_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<int>("records");
    QTest::newRow("on (the default)") << true << 3;
    QTest::newRow("off (the demo)") << false << 0;
}

void TestVirtualMouse::trafficRecordCanBeSwitchedOff()
{
    QFETCH(bool, recording);
    QFETCH(int, records);
    VirtualMouseBackend backend;
    auto mouse = backend.addMouse(VirtualMouseConfig());
    HidHandle handle = backend.open(mouse->commandPath());
    QVERIFY(handle);
    const Report command = buildCommandReport(0x0B, {5, 0, 0, 0, 0, 0});
    // The first send happens while recording is on, so exactly one record exists before the
    // switch.
    QVERIFY(backend.sendFeatureReport(handle, command.data(), command.size()) > 0); // one record

    mouse->setTrafficRecording(recording);
    // Switching recording off also drops the record already kept, while switching it on keeps it.
    QCOMPARE(mouse->traffic().size(), recording ? 1 : 0);
    QVERIFY(backend.sendFeatureReport(handle, command.data(), command.size()) > 0);
    mouse->emitDpiSwitch(2);
    uchar event[64];
    // The second command and this event read are the two further records, giving three when
    // recording is on.
    QVERIFY(mouse->readEvent(event, sizeof event, 0, mouse->plugEpoch()) > 0);
    QCOMPARE(mouse->traffic().size(), records);
    backend.close(handle);
}

// outputReports is 100 divided by reportLength, rounded up: four 32-byte reports (32+32+32+4) or
// two 64-byte reports (64+36).
void TestVirtualMouse::trafficReadsAsPlainCommandsWithTheirBlocks_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<int>("reportLength");
    QTest::addColumn<int>("macroCommand");
    QTest::addColumn<int>("outputReports"); // the 100-byte block split over them
    QTest::newRow("553 plain, 32-byte reports") << QStringLiteral("553") << false << 32 << 0x13 << 4;
    QTest::newRow("553 enciphered, 64-byte reports") << QStringLiteral("553") << true << 64 << 0x13 << 2;
    QTest::newRow("560 plain, 64-byte reports") << QStringLiteral("560") << false << 64 << 0x0F << 2;
    QTest::newRow("560 enciphered, 32-byte reports") << QStringLiteral("560") << true << 32 << 0x0F << 4;
}

void TestVirtualMouse::trafficReadsAsPlainCommandsWithTheirBlocks()
{
    QFETCH(QString, family);
    QFETCH(bool, encoded);
    QFETCH(int, reportLength);
    QFETCH(int, macroCommand);
    QFETCH(int, outputReports);
    VirtualMouseBackend backend;
    VirtualMouseConfig config;
    config.family = family;
    config.isEncode = encoded;
    config.reportLength = reportLength;
    auto mouse = backend.addMouse(config);
    HidHandle handle = backend.open(mouse->commandPath());
    QVERIFY(handle);
    // This is the command as the mouse records it: bytes 1 to kReportSize-1, unenciphered, without
    // byte 0. The same expected list therefore serves the plain and the enciphered rows.
    const auto plain = [](uchar cmd, std::array<uchar, 6> params) {
        const Report report = buildCommandReport(cmd, params);
        return QByteArray(reinterpret_cast<const char *>(report.data()) + 1, kReportSize - 1);
    };

    // A handshake and its reply, macro 2 as a 100-byte block in padded
    // output reports, then another handshake.
    QByteArray block(100, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 7 + 1);
    QVERIFY(send(backend, handle, commandReport(0x00, {1, 2, 3, 4, 0, 0}, config.sCode, encoded)) > 0);
    // Byte 1 of the deciphered reply repeats the 00H command code.
    QCOMPARE(plainReply(backend, handle, config.sCode, encoded)[1], uchar(0x00));
    QVERIFY(send(backend, handle, commandReport(uchar(macroCommand), {2, 100, 0, 0, 0, 0}, config.sCode, encoded)) > 0);
    for (int at = 0; at < block.size(); at += reportLength) {
        // Each output report is a zero byte followed by up to reportLength block bytes, padded
        // with zeros to reportLength+1. For 32-byte reports, the last one carries 4 block bytes
        // and 28 zeros.
        QByteArray report = QByteArray(1, '\0') + block.mid(at, reportLength);
        report.append(reportLength + 1 - report.size(), '\0');
        QCOMPARE(backend.write(handle, reinterpret_cast<const uchar *>(report.constData()), std::size_t(report.size())),
                 int(report.size()));
    }
    QVERIFY(send(backend, handle, commandReport(0x00, {5, 6, 7, 8, 0, 0}, config.sCode, encoded)) > 0);
    backend.close(handle);

    // Only output-channel records are counted here; the handshakes' feature reports are not
    // included.
    int outputs = 0;
    for (const TrafficRecord &record : mouse->traffic())
        outputs += record.channel == TrafficChannel::Output ? 1 : 0;
    QCOMPARE(outputs, outputReports);
    // Only the macro command has a block; the handshakes carry none.
    const QList<ReceivedCommand> expected{{plain(0x00, {1, 2, 3, 4, 0, 0}), {}},
                                          {plain(uchar(macroCommand), {2, 100, 0, 0, 0, 0}), block},
                                          {plain(0x00, {5, 6, 7, 8, 0, 0}), {}}};
    const QList<ReceivedCommand> received = mouse->receivedCommands();
    QCOMPARE(received.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(received.at(i).command.toHex(' '), expected.at(i).command.toHex(' '));
        QCOMPARE(received.at(i).block.toHex(' '), expected.at(i).block.toHex(' '));
    }
    // The parsed command gives back its code, and param(2) reads the block length 100 that was
    // sent.
    QCOMPARE(received.at(1).code(), macroCommand);
    QCOMPARE(received.at(1).param(2), 100);
    // The block read from the traffic is the one the mouse keeps.
    QCOMPARE(mouse->macro(2).toHex(' '), block.toHex(' '));
}

QTEST_GUILESS_MAIN(TestVirtualMouse)
#include "tst_virtual_mouse.moc"
