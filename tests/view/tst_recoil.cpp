// Recoil (gun) data: the upload of gun slots 1 to 3 on the wire for both
// families, the slots that do not exist, the option bytes read before a
// "553" upload, and the data file with its per-row writes.

#include "view_fixture.h"

#include "store/recoil_store.h"

#include <QtTest>

// The 553 tests read the commands sent, the 560 tests read the profile image that the command
// carries, and the data-file tests run against a fresh data tree.
class TestRecoil : public QObject
{
    Q_OBJECT

private slots:
    void upload553_data();
    void upload553();
    void failedOptionReadKeepsY();
    void upload560_data();
    void upload560();
    void nothingSent_data();
    void nothingSent();
    void dataFileRows();
    void dataFileMissing();
    void dataFileModify_data();
    void dataFileModify();
};

// The params are p1 to p6 of the 0x04 command. p2 to p4 carry the three values cut to 8 bits (300
// gives 2C). The third value is negated when the third option byte is set, 05 or 01 here (10 gives
// F6). p5 is the slot minus one.
void TestRecoil::upload553_data()
{
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QVariantList>("data");
    QTest::addColumn<QByteArray>("params"); // p1..p6 of the gun data command
    QTest::newRow("option byte 3 set: y negated") << hex("00000500") << 2 << QVariantList{0, 0, 10} << hex("00 00 00 F6 01 00");
    QTest::newRow("option byte 3 clear") << hex("FF FF 00 FF") << 2 << QVariantList{0, 0, 10} << hex("00 00 00 0A 01 00");
    QTest::newRow("y 0 stays 0") << hex("00000100") << 1 << QVariantList{3, 4, 0} << hex("00 03 04 00 00 00");
    QTest::newRow("slot 3, values cut to 8 bits") << hex("00000000") << 3 << QVariantList{300, "64", 65} << hex("00 2C 40 41 02 00");
    QTest::newRow("missing values count as 0") << hex("00000000") << 1 << QVariantList{7} << hex("00 07 00 00 00 00");
}

void TestRecoil::upload553()
{
    QFETCH(QByteArray, options);
    QFETCH(int, slot);
    QFETCH(QVariantList, data);
    QFETCH(QByteArray, params);
    ViewFixture f("553");
    QVERIFY(f.isValid());
    f.link.mouse->setOptionBytes(options);
    // With fewer than three values the missing ones count as 0, and a debug line reports how many
    // arrived.
    if (data.size() < 3)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("mouseSendGundata: got 1 values"));

    f.view->mouseSendGundata(slot, data);

    const QList<ReceivedCommand> sent = f.sent();
    // The virtual mouse first answers the option read (0x83) and then takes the gun data command
    // (0x04); its stored gun data is p2 to p5.
    QCOMPARE(commandCodes(sent), QList<int>({0x83, 0x04}));
    QCOMPARE(sent[1].command.mid(1, 6), params);
    QCOMPARE(f.link.mouse->gunData(), params.mid(1, 4));
}

// The third option byte is FF, so a successful read would negate y; with the read failing, y goes
// out unchanged as 0A.
void TestRecoil::failedOptionReadKeepsY()
{
    ViewFixture f("553");
    QVERIFY(f.isValid());
    f.link.mouse->setOptionBytes(hex("FFFFFFFF"));
    f.link.mouse->setFault({VirtualFault::NoReply, -1, 0}); // the option read fails, writes go through
    f.view->mouseSendGundata(2, {0, 0, 10});
    const QList<ReceivedCommand> sent = f.sent();
    QCOMPARE(sent.constLast().code(), 0x04);
    QCOMPARE(sent.constLast().command.mid(1, 6), hex("00 00 00 0A 01 00"));
}

// On 560, slot n writes image n + 1. Bytes 78 to 81 become F0 followed by the three values, and y
// is never negated, so 250 stays FA.
void TestRecoil::upload560_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QVariantList>("data");
    QTest::addColumn<QByteArray>("bytes78to81");
    QTest::newRow("slot 1: image 2") << 1 << QVariantList{0, 0, 10} << hex("F0 00 00 0A");
    QTest::newRow("slot 2: image 3, y not negated") << 2 << QVariantList{5, 6, 250} << hex("F0 05 06 FA");
    QTest::newRow("slot 3: image 4") << 3 << QVariantList{255, 64, 64} << hex("F0 FF 40 40");
}

void TestRecoil::upload560()
{
    QFETCH(int, slot);
    QFETCH(QVariantList, data);
    QFETCH(QByteArray, bytes78to81);
    ViewFixture f("560");
    QVERIFY(f.isValid());
    // Gives images 0 to 4 known contents before the upload, so unchanged bytes can be compared
    // afterwards.
    for (int n = 0; n < 5; ++n)
        f.haveImage(n);
    const int image = slot + 1;
    QByteArray expected = f.view->profileImages().image(image);
    f.view->profileImages().setByteAt(image, 65, 0xFF);
    // The upload also changes byte 65 from FF to FB, clearing 0x04, while the rest of the image
    // outside bytes 78 to 81 is kept.
    expected[65] = char(0xFB);
    expected.replace(78, 4, bytes78to81);

    f.view->mouseSendGundata(slot, data);

    const QList<ReceivedCommand> sent = f.sent();
    QCOMPARE(sent.size(), 1);
    // The command is 0C, then the image number, then 80, and it carries the whole changed image as
    // its block.
    QCOMPARE(sent[0].command.left(3), QByteArray(hex("0C") + char(image) + hex("80")));
    QCOMPARE(sent[0].block, expected);
    // Every other image still has its expected byte at offset 78, (n × 37 + 78) & 0xFF, for
    // example 115 for image 1.
    for (int other = 0; other < 5; ++other)
        if (other != image)
            QCOMPARE(f.view->profileImages().byteAt(other, 78), uchar((other * 37 + 78) & 0xFF));
}

// Gun slots are 1 to 3. Any other slot, or a mouse that is not a gun mouse, sends nothing and
// changes no image; only gun mice log the "no gun slot" line.
void TestRecoil::nothingSent_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("isGun");
    QTest::addColumn<int>("slot");
    QTest::newRow("553 slot 0") << "553" << true << 0;
    QTest::newRow("553 slot 4") << "553" << true << 4;
    QTest::newRow("560 slot 0") << "560" << true << 0;
    QTest::newRow("560 slot 4 (would address image 5)") << "560" << true << 4;
    QTest::newRow("560 slot -1") << "560" << true << -1;
    QTest::newRow("553 not a gun mouse") << "553" << false << 1;
    QTest::newRow("560 not a gun mouse") << "560" << false << 1;
}

void TestRecoil::nothingSent()
{
    QFETCH(QString, family);
    QFETCH(bool, isGun);
    QFETCH(int, slot);
    ViewFixture f(family, isGun);
    QVERIFY(f.isValid());
    for (int n = 0; n < 5; ++n)
        f.haveImage(n);
    QByteArray images;
    for (int n = 0; n < 5; ++n)
        images += f.view->profileImages().image(n);
    if (isGun)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("mouseSendGundata: no gun slot"));
    f.view->mouseSendGundata(slot, {1, 2, 3});
    QVERIFY(f.sent().isEmpty());
    QByteArray after;
    for (int n = 0; n < 5; ++n)
        after += f.view->profileImages().image(n);
    // All five images are compared byte for byte with their state before the call.
    QCOMPARE(after, images);
}

// The data file holds six rows keyed 0 to 5, each read as a list of strings. Saving slot 4
// rewrites only the "4=" line, with the values joined by ", ", and the store built before the save
// already reads the new row.
void TestRecoil::dataFileRows()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    myQQuickView view;
    const RecoilStore recoil;
    const QByteArray before = tree.bytes("modules/gun/gunData.bin");
    QCOMPARE(recoil.keys(), QStringList({"0", "1", "2", "3", "4", "5"}));
    QCOMPARE(recoil.record("2"), QVariantList({"M16A4", "L-Click", "10", "0", "10", "0"}));

    view.mouseSaveGundata(4, {"UNP9", "L-Click", 9, 0, 12, 3});

    QCOMPARE(recoil.record("4"), QVariantList({"UNP9", "L-Click", "9", "0", "12", "3"}));
    QList<QByteArray> linesBefore = before.split('\n');
    QList<QByteArray> linesAfter = tree.bytes("modules/gun/gunData.bin").split('\n');
    QCOMPARE(linesAfter.size(), linesBefore.size());
    for (int i = 0; i < linesBefore.size(); ++i) {
        if (linesBefore[i].startsWith("4="))
            QCOMPARE(linesAfter[i], QByteArray("4=UNP9, L-Click, 9, 0, 12, 3"));
        else
            QCOMPARE(linesAfter[i], linesBefore[i]);
    }
    // An unknown key gives an empty record.
    QVERIFY(recoil.record("9").isEmpty());
}

// Without the data file nothing recreates it: the save has no effect, modify returns false, and
// the store reports no keys or records.
void TestRecoil::dataFileMissing()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    QVERIFY(QFile::remove(tree.path("modules/gun/gunData.bin")));
    myQQuickView view;
    RecoilStore recoil;
    view.mouseSaveGundata(0, {"M416", "L-Click", 10, 0, 10, 0});
    QVERIFY(!recoil.modify(1, {"New", "L-Click", 10, 0, 10, 0, "M416"}));
    QVERIFY(!QFile::exists(tree.path("modules/gun/gunData.bin")));
    QVERIFY(recoil.record("0").isEmpty());
    QVERIFY(recoil.keys().isEmpty());
}

// Type 0 removes the key given in item 0. Type 1 needs seven items: item 6 names the key to
// replace, item 0 the new key, and items 1 to 5 its record. Any other type leaves the file alone.
void TestRecoil::dataFileModify_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantList>("src");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QVariantList>("newRecord"); // under the key named by item 0
    QTest::newRow("type 0 removes item 0") << 0 << QVariantList{"3"} << QStringList{"0", "1", "2", "4", "5"} << QVariantList{};
    QTest::newRow("type 1 renames") << 1 << QVariantList{"Mine", "L-Click", 20, 1, 2, 3, "3"}
                                    << QStringList{"0", "1", "2", "4", "5", "Mine"}
                                    << QVariantList{"L-Click", "20", "1", "2", "3"};
    QTest::newRow("type 1 without item 6 does nothing") << 1 << QVariantList{"Mine", "L-Click", 20, 1, 2, 3}
                                                        << QStringList{"0", "1", "2", "3", "4", "5"} << QVariantList{};
    QTest::newRow("other types do nothing") << 2 << QVariantList{"3", "x", 1, 1, 1, 1, "2"}
                                            << QStringList{"0", "1", "2", "3", "4", "5"} << QVariantList{};
}

void TestRecoil::dataFileModify()
{
    QFETCH(int, type);
    QFETCH(QVariantList, src);
    QFETCH(QStringList, keys);
    QFETCH(QVariantList, newRecord);
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    RecoilStore recoil;
    if (src.size() == 6 && type == 1)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("modifyGundata: type 1 needs 7 items"));
    recoil.modify(type, src);
    QStringList stored = recoil.keys();
    // Sorted because the test checks only which keys exist, not their order.
    stored.sort();
    QCOMPARE(stored, keys);
    if (!newRecord.isEmpty())
        QCOMPARE(recoil.record(src.at(0).toString()), newRecord);
}

QTEST_MAIN(TestRecoil)
#include "tst_recoil.moc"
