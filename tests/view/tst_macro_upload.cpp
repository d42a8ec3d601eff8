// Macro packing and upload: the packed block of each case as the mouse
// received it (both families), the 128-byte limit, the macro slots, and a
// stored macro packed from its file.

#include "view_fixture.h"

#include "key_catalogue.h"
#include "macro_encoder.h"
#include "scene_macro_packer.h"

#include <QtTest>

namespace {

// Appends "1" after the action texts before handing the list to fromLoaded, and keeps only the
// parsed actions, so whatever repeat that trailing entry yields is dropped; each case passes its
// own repeat to pack instead.
QList<MacroAction> actionsOf(const QStringList &texts)
{
    QStringList loaded = texts;
    loaded << QStringLiteral("1");
    return MacroEncoder::fromLoaded(loaded)->actions;
}

// Turns each byte into an int from 0 to 255. The uchar cast keeps bytes of 0x80 and above
// positive, so 0x81 becomes 129 rather than -127 before it is handed to mouseSendMacroData.
QVariantList asVariants(const QByteArray &bytes)
{
    QVariantList list;
    for (char b : bytes)
        list << int(uchar(b));
    return list;
}

// n key events alternating press and release of A, with a pause of pauseMs
// after every event but the last.
QStringList keyEvents(int n, int pauseMs = 0)
{
    QStringList texts;
    for (int i = 0; i < n; ++i) {
        // The pause goes before every event but the first, which is what leaves the last event
        // without one; keyEvents(3, 5) gives "1,A", "0,5", "2,A", "0,5", "1,A".
        if (i > 0 && pauseMs > 0)
            texts << QStringLiteral("0,%1").arg(pauseMs);
        // Even indexes press (type 1) and odd ones release (type 2), so an even n ends on a
        // release and an odd n on a press.
        texts << QStringLiteral("%1,A").arg(i % 2 == 0 ? 1 : 2);
    }
    return texts;
}

// Delays adding up to totalMs, each at most 65535 ms as the editor allows.
QStringList delaysOf(qint64 totalMs)
{
    QStringList texts;
    // Splits the total into 65535 ms pieces with the remainder last: 150000 ms gives 65535, 65535
    // and 18930. A total of zero or less gives no delay at all.
    for (; totalMs > 0; totalMs -= 65535)
        texts << QStringLiteral("0,%1").arg(std::min<qint64>(totalMs, 65535));
    return texts;
}

// Puts the pause between a press and a release of A, so it is neither a leading nor a trailing
// delay and is not dropped by pack.
QStringList between(const QStringList &pause)
{
    return QStringList{"1,A"} + pause + QStringList{"2,A"};
}

} // namespace

// Four of the tests repeat their checks once per mouse family, "553" and "560"; the stored-macro
// and name-list tests use "553" only.
class TestMacroUpload : public QObject
{
    Q_OBJECT

private slots:
    void packsAndUploads_data();
    void packsAndUploads();
    void blockLimit_data();
    void blockLimit();
    void macroSlots_data();
    void macroSlots();
    void storedMacroPacksFromItsFile();
    void sceneUploadsStoredMacros_data();
    void sceneUploadsStoredMacros();
    void sceneReadsStoredMacros();
    void sceneListsStoredNames_data();
    void sceneListsStoredNames();
};

// The rows show the packed layout: a big-endian repeat count, then two bytes per event, then 0000.
// An event's first byte has its high bit set for a release, and its low seven bits hold the pause
// after the event in 10 ms units, at least 1 for a short pause; the second byte is the key code.
// In the first row 50 ms gives 05, A is 04, and the final release carries unit 1 as 81.
void TestMacroUpload::packsAndUploads_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<qint64>("repeat");
    QTest::addColumn<QByteArray>("packed");

    QTest::newRow("press A, 50 ms, release A") << QStringList{"1,A", "0,50", "2,A"} << qint64(1) << hex("0001 0504 8104 0000");
    QTest::newRow("no pause") << QStringList{"1,A", "2,A"} << qint64(1) << hex("0001 0104 8104 0000");
    QTest::newRow("pause under 10 ms counts as 10") << QStringList{"1,A", "0,9", "2,A"} << qint64(1) << hex("0001 0104 8104 0000");
    QTest::newRow("delays at head and tail dropped") << QStringList{"0,30", "1,A", "2,A", "0,40"} << qint64(1)
                                                     << hex("0001 0104 8104 0000");
    QTest::newRow("only delays") << QStringList{"0,30", "0,40"} << qint64(1) << hex("0001");
    QTest::newRow("no actions at all") << QStringList{} << qint64(2) << hex("0002");
    QTest::newRow("single action") << QStringList{"1,A"} << qint64(1) << hex("0001 0104 0000");
    QTest::newRow("single release") << QStringList{"0,500", "2,B"} << qint64(1) << hex("0001 8105 0000");
    // Adjacent delays add up to 1300 ms, too long for seven bits, so the press byte carries 0 and
    // a four-byte long pause follows: 0001 for 20 ms steps, then 1300 / 20 = 65 steps, 0x41.
    QTest::newRow("600 + 700 ms: 65 steps of 20 ms") << between({"0,600", "0,700"}) << qint64(1)
                                                       << hex("0001 0004 0001 0041 8104 0000");
    // 1260 ms is 126 units, the largest that stays in the seven bits (0x7E); in the next row 127
    // units already goes long as 1270 / 20 = 63 steps, 0x3F, with the remainder dropped.
    QTest::newRow("1260 ms is short") << between({"0,1260"}) << qint64(1) << hex("0001 7E04 8104 0000");
    QTest::newRow("1270 ms is long") << between({"0,1270"}) << qint64(1) << hex("0001 0004 0001 003F 8104 0000");
    // A long pause after a release keeps the release bit on a zero delay, 80 04, then 2000 / 20 =
    // 100 steps, 0x64.
    QTest::newRow("long pause after a release") << QStringList{"2,A", "0,2000", "1,A"} << qint64(1)
                                                << hex("0001 8004 0001 0064 0104 0000");
    // The step size follows the pause counted in 10 ms units: under 100000 units it uses 20 ms
    // steps (999990 ms gives 49999, C34F); from 100000 it uses kind 0002 with 50 ms steps (20000,
    // 4E20); from 300000 it uses kind 0003 with 100 ms steps (30000, 7530). The count tops out at
    // 59999, EA5F, as the 7000000 ms row shows.
    QTest::newRow("last 20 ms step: 99999 units") << between(delaysOf(999990)) << qint64(1)
                                                  << hex("0001 0004 0001 C34F 8104 0000");
    QTest::newRow("first 50 ms step: 100000 units") << between(delaysOf(1000000)) << qint64(1)
                                                    << hex("0001 0004 0002 4E20 8104 0000");
    QTest::newRow("first 100 ms step: 300000 units") << between(delaysOf(3000000)) << qint64(1)
                                                     << hex("0001 0004 0003 7530 8104 0000");
    QTest::newRow("last 100 ms step: 599999 units") << between(delaysOf(5999990)) << qint64(1)
                                                    << hex("0001 0004 0003 EA5F 8104 0000");
    QTest::newRow("longer pause clamped to 59999 x 100 ms") << between(delaysOf(7000000)) << qint64(1)
                                                            << hex("0001 0004 0003 EA5F 8104 0000");
    // The repeat count is two bytes big-endian, 300 = 012C, and is clamped to 0..65535, so 70000
    // gives FFFF and -3 gives 0000.
    QTest::newRow("repeat 300") << QStringList{"1,A", "2,A"} << qint64(300) << hex("012C 0104 8104 0000");
    QTest::newRow("repeat 0") << QStringList{"1,A", "2,A"} << qint64(0) << hex("0000 0104 8104 0000");
    QTest::newRow("repeat above 65535 clamped") << QStringList{"1,A", "2,A"} << qint64(70000) << hex("FFFF 0104 8104 0000");
    QTest::newRow("negative repeat clamped") << QStringList{"1,A", "2,A"} << qint64(-3) << hex("0000 0104 8104 0000");
    // Event types 3 and 4 pack like press and release, and the button names MS-L and MS-B5 take
    // codes F0 and F4.
    QTest::newRow("mouse buttons") << QStringList{"3,MS-L", "4,MS-L", "3,MS-B5", "4,MS-B5"} << qint64(1)
                                   << hex("0001 01F0 81F0 01F4 81F4 0000");
    // Names are looked up exactly as written: lower-case "a" is not found and packs as code 00.
    QTest::newRow("unknown names are code 0") << QStringList{"1,a", "2,a"} << qint64(1) << hex("0001 0100 8100 0000");
    // When a name is shared by more than one code, pack takes the lower, 31 and 88 here.
    QTest::newRow("shared names give the lower code") << QStringList{"1,\\", "1,Intl2"} << qint64(1)
                                                      << hex("0001 0131 0188 0000");
    // An unknown type such as 9, a non-numeric type or an empty text is skipped, and the events
    // around it pack as if it were absent.
    QTest::newRow("damaged action texts skipped") << QStringList{"1,A", "x,B", "", "9,C", "2,A"} << qint64(1)
                                                  << hex("0001 0104 8104 0000");
    // A delay that is not a number or is negative counts as 0 ms, so the press keeps its minimum
    // unit 01.
    QTest::newRow("damaged delay counts as 0") << QStringList{"1,A", "0,abc", "0,-500", "2,A"} << qint64(1)
                                               << hex("0001 0104 8104 0000");
}

// Checks pack's bytes, then sends those same bytes to slot 4 of a fresh mouse of each family and
// reads back the single command the mouse received.
void TestMacroUpload::packsAndUploads()
{
    QFETCH(QStringList, actions);
    QFETCH(qint64, repeat);
    QFETCH(QByteArray, packed);
    const KeyCatalogue catalogue;
    const QByteArray result = MacroEncoder::pack(actionsOf(actions), repeat, catalogue);
    QCOMPARE(result.toHex(' '), packed.toHex(' '));

    for (const char *family : {"553", "560"}) {
        ViewFixture f(family);
        QVERIFY(f.isValid());
        // Slot 4 reaches the mouse as macro 5, the 05 in the header checked next; 553 uses command
        // 13 and 560 uses 0F.
        QCOMPARE(f.view->mouseSendMacroData(asVariants(result), 4), QVariant(true));
        const QList<ReceivedCommand> sent = f.sent();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].command.left(3), QByteArray(family == QByteArray("560") ? hex("0F 05 80") : hex("13 05 80")));
        // The mouse receives a full 128-byte block: the packed bytes followed by zeros.
        QCOMPARE(sent[0].block, packed + QByteArray(128 - packed.size(), '\0'));
    }
}

void TestMacroUpload::blockLimit_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("packedSize");
    // Two bytes per event, four per long pause, four for repeat count and terminator.
    QTest::newRow("62 events: 128 bytes, sent") << keyEvents(62) << 128;
    // 63 events make 2 + 63 × 2 + 2 = 130 bytes, two over the block.
    QTest::newRow("63 events: 130 bytes, refused") << keyEvents(63) << 130;
    // keyEvents(59) ends on a press, so the added pause and release make 60 events with one long
    // pause: 2 + 120 + 4 + 2 = 128.
    QTest::newRow("60 events and a long pause: 128 bytes, sent") << keyEvents(59) + QStringList{"0,3000", "2,A"} << 128;
    // keyEvents(60) ends on a release; adding a press gives 61 events with one long pause: 2 + 122
    // + 4 + 2 = 130.
    QTest::newRow("61 events, last with a long pause: 130 bytes, refused") << keyEvents(60) + QStringList{"0,3000", "1,A"} << 130;
}

// An oversized block is refused with a debug message and a false result, and nothing reaches the
// mouse; a block of exactly 128 bytes goes out with no padding.
void TestMacroUpload::blockLimit()
{
    QFETCH(QStringList, actions);
    QFETCH(int, packedSize);
    const QByteArray packed = MacroEncoder::pack(actionsOf(actions), 1, KeyCatalogue());
    QCOMPARE(packed.size(), packedSize);
    for (const char *family : {"553", "560"}) {
        ViewFixture f(family);
        QVERIFY(f.isValid());
        // Armed before the call, since ignoreMessage only matches messages logged after it is set,
        // and a message it names that never appears fails the test.
        if (packedSize > 128)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("130 bytes does not fit.*not sent"));
        const QVariant result = f.view->mouseSendMacroData(asVariants(packed), 0);
        const QList<ReceivedCommand> sent = f.sent();
        if (packedSize > 128) {
            QCOMPARE(result, QVariant(false));
            QVERIFY(sent.isEmpty());
        } else {
            QCOMPARE(result, QVariant(true));
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent[0].block, packed);
        }
    }
}

// Slots 0 to 11 reach the mouse as macros 1 to 12, and text is read as a number. 12, -1, 256 and
// non-numbers send nothing; 256 shows the slot is checked as a whole number, not cut to its low
// byte.
void TestMacroUpload::macroSlots_data()
{
    QTest::addColumn<QVariant>("slot");
    QTest::addColumn<int>("deviceMacro"); // 0: nothing sent
    QTest::newRow("slot 0") << QVariant(0) << 1;
    QTest::newRow("slot 11") << QVariant(11) << 12;
    QTest::newRow("slot as text") << QVariant("7") << 8;
    QTest::newRow("slot 12") << QVariant(12) << 0;
    QTest::newRow("slot 256 is not slot 0") << QVariant(256) << 0;
    QTest::newRow("slot -1") << QVariant(-1) << 0;
    QTest::newRow("no number") << QVariant("x") << 0;
}

void TestMacroUpload::macroSlots()
{
    QFETCH(QVariant, slot);
    QFETCH(int, deviceMacro);
    for (const char *family : {"553", "560"}) {
        ViewFixture f(family);
        QVERIFY(f.isValid());
        // Values above 255 travel as their low byte.
        QCOMPARE(f.view->mouseSendMacroData({0, 1, 0x101, 0x104, 0x81, 4, 0, 0}, slot), QVariant(true));
        const QList<ReceivedCommand> sent = f.sent();
        if (deviceMacro == 0) {
            QVERIFY(sent.isEmpty());
            continue;
        }
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].param(1), deviceMacro);
        QCOMPARE(sent[0].block.left(8), hex("0001 0104 8104 0000"));
    }
}

// Round trip through the macro file: create, save the actions with repeat 3, load, and pack, so
// the stored repeat reaches the first two bytes as 0003.
void TestMacroUpload::storedMacroPacksFromItsFile()
{
    ViewFixture f("553");
    QVERIFY(f.isValid());
    QVERIFY(f.view->createMacroIni("Macro_0", 0).toBool());
    QVERIFY(f.view->saveMacroIni("Macro_0", {"1,A", "0,50", "2,A"}, 3).toBool());

    const std::optional<StoredMacro> stored = MacroEncoder::fromLoaded(f.view->loadMacroIni("Macro_0"));
    QVERIFY(stored);
    QCOMPARE(stored->repeat, qint64(3));
    const QByteArray packed = MacroEncoder::pack(stored->actions, stored->repeat, KeyCatalogue());
    QCOMPARE(packed, hex("0003 0504 8104 0000"));

    // A name without a file has nothing to upload.
    QVERIFY(!MacroEncoder::fromLoaded(f.view->loadMacroIni("Macro_9")));
}

// sendMacro returns true for an unknown slot (12) even though nothing is sent. It returns false
// for a name with no file and for a macro of 130 bytes.
void TestMacroUpload::sceneUploadsStoredMacros_data()
{
    QTest::addColumn<QString>("macro");
    QTest::addColumn<QVariant>("slot");
    QTest::addColumn<QByteArray>("block"); // empty: nothing sent
    QTest::addColumn<bool>("uploaded");
    QTest::newRow("stored macro") << "Short" << QVariant(4) << hex("0003 0504 8104 0000") << true;
    QTest::newRow("slot as text") << "Short" << QVariant("11") << hex("0003 0504 8104 0000") << true;
    QTest::newRow("no such slot: nothing to send") << "Short" << QVariant(12) << QByteArray() << true;
    QTest::newRow("no file") << "Missing" << QVariant(4) << QByteArray() << false;
    QTest::newRow("larger than the block") << "Long" << QVariant(4) << QByteArray() << false;
}

void TestMacroUpload::sceneUploadsStoredMacros()
{
    QFETCH(QString, macro);
    QFETCH(QVariant, slot);
    QFETCH(QByteArray, block);
    QFETCH(bool, uploaded);
    for (const char *family : {"553", "560"}) {
        ViewFixture f(family);
        QVERIFY(f.isValid());
        // Short and Long are stored afresh for each family; Long is keyEvents(63), whose 130
        // packed bytes exceed the block.
        QVERIFY(f.view->createMacroIni("Short", 0).toBool());
        QVERIFY(f.view->saveMacroIni("Short", {"1,A", "0,50", "2,A"}, 3).toBool());
        QVERIFY(f.view->createMacroIni("Long", 1).toBool());
        QVERIFY(f.view->saveMacroIni("Long", keyEvents(63), 1).toBool());
        // Drops the traffic from setting up the files, so sent() holds only what the upload
        // caused.
        f.clearTraffic();
        if (macro == QLatin1String("Missing"))
            QTest::ignoreMessage(QtWarningMsg, "macro editor: macro Missing has no file, nothing uploaded");
        if (macro == QLatin1String("Long")) {
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("130 bytes does not fit.*not sent"));
            QTest::ignoreMessage(QtWarningMsg, "macro editor: macro Long was not uploaded to slot 4");
        }
        QCOMPARE(f.view->macroPacker().sendMacro(slot, macro), uploaded);
        const QList<ReceivedCommand> sent = f.sent();
        if (block.isEmpty()) {
            QVERIFY(sent.isEmpty());
            continue;
        }
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].code(), int(family == QByteArray("560") ? 0x0F : 0x13));
        // The macro number on the wire is the slot plus one, so the text "11" goes out as 12.
        QCOMPARE(sent[0].param(1), int(slot.toInt() + 1));
        QCOMPARE(sent[0].block, block + QByteArray(128 - block.size(), '\0'));
    }
}

void TestMacroUpload::sceneReadsStoredMacros()
{
    ViewFixture f("553");
    QVERIFY(f.isValid());
    QVERIFY(f.view->createMacroIni("Macro_0", 0).toBool());
    QVERIFY(f.view->saveMacroIni("Macro_0", {"1,A", "0,50", "2,A"}, 3).toBool());
    const SceneMacroPacker &packer = f.view->macroPacker();

    // storedMacro gives a map with the repeat and the actions, each action a map of type and info;
    // type 0 is a delay whose info is the milliseconds as text.
    const QVariantMap stored = packer.storedMacro("Macro_0").toMap();
    QCOMPARE(stored.value("repeat").toInt(), 3);
    const QVariantList actions = stored.value("actions").toList();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(1).toMap().value("type").toInt(), 0);
    QCOMPARE(actions.at(1).toMap().value("info").toString(), QStringLiteral("50"));
    QCOMPARE(actions.at(2).toMap().value("type").toInt(), 2);
    QCOMPARE(actions.at(2).toMap().value("info").toString(), QStringLiteral("A"));
    QVERIFY(packer.storedMacro("Macro_9").isNull());

    // Packed as the scene holds the actions, and the block's limits.
    QVariantList packed;
    for (char b : hex("0003 0504 8104 0000"))
        packed << int(uchar(b));
    // pack takes those maps and returns the bytes as a list of ints, the same bytes MacroEncoder
    // gives for that file.
    QCOMPARE(packer.pack(actions, stored.value("repeat")), packed);
    packed[0] = 0;
    packed[1] = 1;
    // A fractional repeat of 1.7 packs as 1 and a non-numeric "x" as 0; only the first two bytes
    // change.
    QCOMPARE(packer.pack(actions, 1.7), packed);
    packed[1] = 0;
    QCOMPARE(packer.pack(actions, "x"), packed);
    // The scene reports its limits: a block of 128 bytes and 1024 actions.
    QCOMPARE(packer.blockSize(), 128);
    QCOMPARE(packer.maxActions(), 1024);
}

// The placeholder name is dropped only when it is the second of exactly two entries; first in the
// list, or among three names, it is listed like any other.
void TestMacroUpload::sceneListsStoredNames_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("names") << QStringList{"M1", "M2"} << QStringList{"M1", "M2"};
    QTest::newRow("placeholder after the first name") << QStringList{"M1", "loaderzevrit"} << QStringList{"M1"};
    QTest::newRow("placeholder among more names") << QStringList{"M1", "M2", "loaderzevrit"}
                                                  << QStringList{"M1", "M2", "loaderzevrit"};
    QTest::newRow("placeholder first") << QStringList{"loaderzevrit", "M1"} << QStringList{"loaderzevrit", "M1"};
}

void TestMacroUpload::sceneListsStoredNames()
{
    QFETCH(QStringList, list);
    QFETCH(QStringList, names);
    ViewFixture f("553");
    QVERIFY(f.isValid());
    // updataNameList with 0 stores the list, and storedNames reads the names back.
    QVERIFY(f.view->updataNameList(0, list).toBool());
    QCOMPARE(f.view->macroPacker().storedNames(), names);
}

QTEST_MAIN(TestMacroUpload)
#include "tst_macro_upload.moc"
