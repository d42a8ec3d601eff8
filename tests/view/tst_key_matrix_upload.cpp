// Key matrices on the wire: every kind of key definition to its matrix entry,
// the sniper variants, the recoil matrices built from the profile's base
// matrix, the commands of each family in their order, and what is stored.

#include "view_fixture.h"

#include <QtTest>

namespace {

// The shipped profile's buttons with one definition put on button 5.
QVariantList matrixWith(int button, const QList<int> &definition)
{
    // Sixteen buttons of four codes each, flattened into the 64-number list that mouseSetKeyMatrix
    // takes.
    QVariantList src64;
    // Buttons 0 to 4 hold mouse codes 240 to 244, buttons 5 to 7 hold DPI 1 to 3, buttons 8 to 13
    // hold empty combinations, and buttons 14 and 15 hold fixed entries 1 and 2. kShippedEncoded
    // is this table in device form.
    const QList<QList<int>> shipped = {{0, 0, 240, 0}, {0, 0, 241, 0}, {0, 0, 242, 0}, {0, 0, 244, 0},
                                       {0, 0, 243, 0}, {5, 0, 1, 0},   {5, 0, 2, 0},   {5, 0, 3, 0},
                                       {2, 0, 0, 0},   {2, 0, 0, 0},   {2, 0, 0, 0},   {2, 0, 0, 0},
                                       {2, 0, 0, 0},   {2, 0, 0, 0},   {255, 0, 1, 0}, {255, 0, 2, 0}};
    // Whichever button equals the argument, not only button 5, gets the given definition; the
    // tests use buttons 3 to 6.
    for (int b = 0; b < 16; ++b)
        for (int code : (b == button ? definition : shipped.at(b)))
            src64 << code;
    return src64;
}

// The shipped profile's matrix 1 (buttons as above), device form.
const char *kShippedEncoded = "0100F000 0100F100 0100F200 0100F400 0100F300 07000100 07000200 07000300"
                              "00000000 00000000 00000000 00000000 00000000 00000000 04000100 04000200";

// The shipped "mouseFwKeyMatrix/" entries: the base of the recoil matrices.
const char *kShippedBase = "0100F000 0100F100 0100F200 0100F400 0100F300 07000100 07000200 07000300"
                           "00000000 00000000 00000000 00000000 00000000 00000000 04000100 04000200";

// Each button takes four bytes, so button n starts at byte 4n; for example, button 5 is bytes 20
// to 23.
QByteArray entryOf(const QByteArray &matrix, int button)
{
    return matrix.mid(4 * button, 4);
}

// The matrix is taken by value, so the caller's copy stays unchanged and calls can be nested.
QByteArray withEntry(QByteArray matrix, int button, const QByteArray &entry)
{
    matrix.replace(4 * button, 4, entry);
    return matrix;
}

} // namespace

// Each slot builds a ViewFixture for one device family, "553" or "560", drives the view and
// inspects the commands returned by sent().
class TestKeyMatrixUpload : public QObject
{
    Q_OBJECT

private slots:
    void definitionKindsToMatrixEntries_data();
    void definitionKindsToMatrixEntries();
    void gunFunctionSendsRecoilMatrices_data();
    void gunFunctionSendsRecoilMatrices();
    void damagedBaseEntriesCountAsZeros();
    void shortListsArePadded();
    void storesWithoutSending();
    void resetAndSwitch_data();
    void resetAndSwitch();
    void getKeydefineReadsFactoryOnRecovery();
};

void TestKeyMatrixUpload::definitionKindsToMatrixEntries_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QList<int>>("definition");
    QTest::addColumn<QByteArray>("entry");
    // One row per definition kind, with the entry expected on each family; only the sniper differs
    // between the two.
    struct Row { const char *name; QList<int> definition; const char *entry553; const char *entry560; };
    // From the rows: DPI type 0x05 goes out as 0x07. Macro 0x04 goes out as 0x09 with the slot
    // plus one (3 becomes 0x04, 15 becomes 0x10). Mouse 0x00 goes out as 0x01, or as 0x0A with
    // 0xF0 in the second code. Fire 0x01 goes out as 0x0A, with 50 as 0x32. Combination, Windows
    // and shortcut go out as 0x00, and fixed 0xFF as 0x04. Media and unknown kinds keep their
    // type.
    const QList<Row> rows = {
        {"DPI up", {0x05, 0, 1, 0}, "07000100", "07000100"},
        {"DPI cycle", {0x05, 0, 3, 0}, "07000300", "07000300"},
        {"sniper", {0x05, 0, 4, 0}, "07000401", "0B000101"},
        {"macro run mode 2 slot 3", {0x04, 2, 3, 0}, "09020400", "09020400"},
        {"macro slot 15", {0x04, 0, 15, 0}, "09001000", "09001000"},
        {"double click", {0x00, 0xF0, 0x1E, 0x02}, "0AF01E02", "0AF01E02"},
        {"mouse button", {0x00, 0, 0xF1, 0}, "0100F100", "0100F100"},
        {"mouse code 0x1E alone", {0x00, 0, 0x1E, 0}, "01001E00", "01001E00"},
        {"fire", {0x01, 0x04, 50, 5}, "0A043205", "0A043205"},
        {"combination", {0x02, 0x05, 0x06, 0x00}, "00050600", "00050600"},
        {"media", {0x03, 0, 0x83, 0x01}, "03008301", "03008301"},
        {"Windows function", {0x06, 0x04, 0x2C, 0x1B}, "00042C1B", "00042C1B"},
        {"shortcut", {0x07, 0, 0xE0, 0x11}, "0000E011", "0000E011"},
        {"fixed entry 1", {0xFF, 0, 1, 0}, "04000100", "04000100"},
        {"fixed entry 2", {0xFF, 0, 2, 0}, "04000200", "04000200"},
        {"type the scene never makes", {0x0C, 1, 2, 3}, "0C010203", "0C010203"},
        {"numbers above 255 keep their low byte", {0x105, 0x100, 0x101, 0x200}, "07000100", "07000100"},
    };
    // Every row is added once for each family, with the family as the prefix of its name.
    for (const Row &row : rows) {
        QTest::addRow("553 %s", row.name) << "553" << row.definition << hex(row.entry553);
        QTest::addRow("560 %s", row.name) << "560" << row.definition << hex(row.entry560);
    }
}

void TestKeyMatrixUpload::definitionKindsToMatrixEntries()
{
    QFETCH(QString, family);
    QFETCH(QList<int>, definition);
    QFETCH(QByteArray, entry);
    ViewFixture f(family);
    QVERIFY(f.isValid());

    // true sends the matrix. The periods travel only in recoil matrices, and a matrix without a
    // gun definition must produce none of them.
    f.view->mouseSetKeyMatrix(matrixWith(5, definition), true, {10, 20, 30});

    const QList<ReceivedCommand> sent = f.sent();
    QCOMPARE(sent.size(), 1); // no gun function: matrix 1 alone
    const ReceivedCommand &c = sent.first();
    if (family == "560") {
        // On "560", matrix 1 goes in a 0x0D command whose block of 0x80 = 128 bytes ends in 64
        // zero bytes. On "553", a 0x12 command carries 0x40 = 64 bytes.
        QCOMPARE(c.command.left(3), hex("0D 01 80"));
        QCOMPARE(c.block.size(), 128);
        QCOMPARE(c.block.mid(64), QByteArray(64, '\0'));
    } else {
        QCOMPARE(c.command.left(4), hex("12 01 40 08"));
        QCOMPARE(c.block.size(), 64);
    }
    // Every other button must come out in its shipped encoding, so only the entry of button 5 may
    // change.
    QCOMPARE(c.block.left(64), withEntry(hex(kShippedEncoded), 5, entry));

    // Stored as given, before anything is sent.
    QVERIFY(f.view->store().syncAll());
    // After syncAll succeeds, a separate QSettings reads the profile file directly.
    QSettings profile(QStringLiteral("modules/setting/p1.bin"), QSettings::IniFormat);
    QStringList expected;
    for (int code : definition)
        expected << QString::number(code);
    // The stored list keeps the full numbers as decimal strings, so the row with 0x105 stores 261
    // while the wire carries 0x05.
    QCOMPARE(profile.value("mouseKeyMatrix/5").toStringList(), expected);
}

void TestKeyMatrixUpload::gunFunctionSendsRecoilMatrices_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("choice");
    // The gun button's entry (button 3) in matrices 1 to 4, and the "560"
    // mask of matrices in use (-1: image 0 keeps its byte).
    QTest::addColumn<QList<QByteArray>>("gunEntries");
    QTest::addColumn<int>("mask");
    // "553": (08, 0, 1, n); "560": byte 2 set, bytes 1 and 3 from each matrix
    // (matrix 1: the definition; 2 to 4: the base entry 01 00 F4 00).
    QTest::newRow("553 one gun") << "553" << 1
                                 << QList<QByteArray>{hex("08000101"), hex("08000100"), hex("08000100"), hex("08000100")} << -1;
    // On "553", matrices 1 up to the choice carry 08 00 01 m, and the rest carry 08 00 01 00.
    QTest::newRow("553 two gun") << "553" << 2
                                 << QList<QByteArray>{hex("08000101"), hex("08000102"), hex("08000100"), hex("08000100")} << -1;
    QTest::newRow("553 three gun") << "553" << 3
                                   << QList<QByteArray>{hex("08000101"), hex("08000102"), hex("08000103"), hex("08000100")} << -1;
    // Choice 5 is outside 1 to 3, so every matrix gets 08 00 01 00.
    QTest::newRow("553 choice 5 keeps byte 3") << "553" << 5
                                               << QList<QByteArray>{hex("08000100"), hex("08000100"), hex("08000100"), hex("08000100")} << -1;
    QTest::newRow("560 one gun") << "560" << 1
                                 << QList<QByteArray>{hex("08000100"), hex("08000000"), hex("08000000"), hex("08000000")} << 0x07;
    // The masks 0x07, 0x0F and 0x1F add one bit for each further gun: 0x07 | 0x08 = 0x0F, and 0x0F
    // | 0x10 = 0x1F.
    QTest::newRow("560 two gun") << "560" << 2
                                 << QList<QByteArray>{hex("08000100"), hex("08000300"), hex("08000000"), hex("08000000")} << 0x0F;
    QTest::newRow("560 three gun") << "560" << 3
                                   << QList<QByteArray>{hex("08000100"), hex("08000300"), hex("08000300"), hex("08000000")} << 0x1F;
    // With choice 5 on "560", matrix 1 keeps 05 in byte 2, and matrices 2 to 4 keep the base's F4
    // under type 0x08.
    QTest::newRow("560 choice 5 changes the type only") << "560" << 5
                                                        << QList<QByteArray>{hex("08000500"), hex("0800F400"), hex("0800F400"), hex("0800F400")} << -1;
}

void TestKeyMatrixUpload::gunFunctionSendsRecoilMatrices()
{
    QFETCH(QString, family);
    QFETCH(int, choice);
    QFETCH(QList<QByteArray>, gunEntries);
    QFETCH(int, mask);
    ViewFixture f(family);
    QVERIFY(f.isValid());
    // Image 0 must exist first, because "560" resends it carrying the mask; the copy taken here is
    // the starting point of the expected image.
    f.haveImage(0);
    const QByteArray image0 = f.view->profileImages().image(0);

    // Periods above 255 travel as their low byte.
    f.view->mouseSetKeyMatrix(matrixWith(3, {0x08, 0, choice, 0}), true, {10, 20, 256 + 30});

    const QList<ReceivedCommand> sent = f.sent();
    QList<QByteArray> matrices;
    if (family == "560") {
        // On "560", the 0x0C command carries image 0 (parameter 0), four 0x0D commands carry the
        // matrices, and 0x02 selects profile 1.
        QCOMPARE(commandCodes(sent), QList<int>({0x0C, 0x0D, 0x0D, 0x0D, 0x0D, 0x02}));
        QCOMPARE(sent[0].param(1), 0);
        QByteArray expectedImage = image0;
        // A mask of -1 leaves the image as it was; otherwise only byte 2 takes the mask, both on
        // the wire and in the image the view keeps.
        if (mask >= 0)
            expectedImage[2] = char(mask);
        QCOMPARE(sent[0].block, expectedImage);
        QCOMPARE(f.view->profileImages().image(0), expectedImage);
        QCOMPARE(sent[5].param(1), 1); // current profile 1
    } else {
        QCOMPARE(commandCodes(sent), QList<int>({0x12, 0x12, 0x12, 0x12, 0x02}));
        QCOMPARE(sent[4].param(1), 1); // current matrix 1, sent as is
    }
    for (int m = 0; m < 4; ++m) {
        // The matrix commands start at index 1 on "560", after the image command, and at index 0
        // on "553". Parameter 1 numbers them from 1 to 4.
        const ReceivedCommand &c = sent[(family == "560" ? 1 : 0) + m];
        QCOMPARE(c.param(1), int(m + 1));
        matrices << c.block.left(64);
    }

    QCOMPARE(matrices[0], withEntry(hex(kShippedEncoded), 3, gunEntries[0]));
    QByteArray base = hex(kShippedBase);
    // Matrix m+1 puts period m on button 0 as 0B, index, period: 10 = 0x0A and 20 = 0x14, while
    // 286 keeps only its low byte 0x1E (30).
    const QList<QByteArray> slotEntries = {hex("0B000A00"), hex("0B011400"), hex("0B021E00")};
    // Matrices 2 to 4 start from the base, not from the given definitions, so only the gun button
    // and button 0 differ from it.
    for (int m = 1; m < 4; ++m)
        QCOMPARE(matrices[m], withEntry(withEntry(base, 3, gunEntries[m]), 0, slotEntries[m - 1]));
}

void TestKeyMatrixUpload::damagedBaseEntriesCountAsZeros()
{
    ViewFixture f("553");
    QVERIFY(f.isValid());
    f.view->store().profileStore(0)->remove("mouseFwKeyMatrix/1"); // missing
    f.view->setDataList("mouseFwKeyMatrix/2", {7, 0});  // short
    // An ignored message that never arrives fails the test, so each expected debug line is queued
    // once for each read of the base: once for the gun upload and once for the reset.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("mouseFwKeyMatrix/1.*0 numbers"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("mouseFwKeyMatrix/2.*2 numbers"));
    // The same lines once more for the reset.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("mouseFwKeyMatrix/1.*0 numbers"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("mouseFwKeyMatrix/2.*2 numbers"));

    f.view->mouseSetKeyMatrix(matrixWith(4, {0x08, 0, 1, 0}), true, {1, 2, 3});
    f.view->mouseResetKeyMatrix();

    const QList<ReceivedCommand> sent = f.sent();
    // The upload sends four matrices and the switch, then the reset sends three more.
    QCOMPARE(sent.size(), 8);
    // Indices 1 to 3 are the recoil matrices and 5 to 7 the reset matrices. The missing and the
    // short base entries both come out as four zero bytes, while button 5 keeps its base entry
    // 07000100.
    for (int at : {1, 2, 3, 5, 6, 7}) {
        QCOMPARE(entryOf(sent[at].block, 1), hex("00000000"));
        QCOMPARE(entryOf(sent[at].block, 2), hex("00000000"));
        QCOMPARE(entryOf(sent[at].block, 5), hex("07000100"));
    }
}

void TestKeyMatrixUpload::shortListsArePadded()
{
    ViewFixture f("553");
    QVERIFY(f.isValid());
    // Both short lengths are reported in debug output, and the missing values are filled in, not
    // refused.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("got 8 codes instead of 64"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("got 1 gun periods instead of 3"));

    // Only two buttons are given, gun choice 2 on button 0 and the sniper on button 1, with one
    // period out of three.
    f.view->mouseSetKeyMatrix({0x08, 0, 2, 0, 0x05, 0, 4, 0}, true, {40});

    const QList<ReceivedCommand> sent = f.sent();
    QCOMPARE(commandCodes(sent), QList<int>({0x12, 0x12, 0x12, 0x12, 0x02}));
    QByteArray matrix1(64, '\0');
    // The filler zeros read as type 0x00 without 0xF0 in the second code, so each goes out as 01
    // 00 00 00.
    for (int b = 2; b < 16; ++b)
        matrix1[4 * b] = 0x01; // padded zeros read as mouse-button definitions
    // Gun choice 2 on "553" gives 08 00 01 01 in matrix 1, and the sniper takes its "553" form 07
    // 00 04 01.
    matrix1.replace(0, 8, hex("08000101 07000401"));
    QCOMPARE(sent[0].block, matrix1);
    // 40 = 0x28 is the only period given; the other two slots carry 0.
    QCOMPARE(entryOf(sent[1].block, 0), hex("0B002800"));
    QCOMPARE(entryOf(sent[2].block, 0), hex("0B010000"));
    QCOMPARE(entryOf(sent[3].block, 0), hex("0B020000"));
    // The padding is also what gets stored: button 15 reads back as four zeros.
    QCOMPARE(f.view->mouseGetKeydefine(15, false), QVariantList({"0", "0", "0", "0"}));
}

void TestKeyMatrixUpload::storesWithoutSending()
{
    ViewFixture f("560");
    QVERIFY(f.isValid());
    // false stores the gun definition for button 6 without sending anything, not even the recoil
    // matrices that a gun definition otherwise brings.
    f.view->mouseSetKeyMatrix(matrixWith(6, {0x08, 0, 2, 0}), false, {1, 2, 3});
    QVERIFY(f.sent().isEmpty());
    // Stored codes come back as decimal strings.
    QCOMPARE(f.view->mouseGetKeydefine(6, false), QVariantList({"8", "0", "2", "0"}));
}

void TestKeyMatrixUpload::resetAndSwitch_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("indexNo");
    QTest::addColumn<QByteArray>("switchCommand"); // empty: nothing sent
    // The second byte of the switch command is the index less one on "553" (1 gives 00, 4 gives
    // 03) and the index itself on "560".
    QTest::newRow("553 matrix 1") << "553" << 1 << hex("02 00");
    QTest::newRow("553 matrix 4") << "553" << 4 << hex("02 03");
    // Indices outside the accepted range send no switch command, but the reset still follows.
    QTest::newRow("553 matrix 0 refused") << "553" << 0 << QByteArray();
    QTest::newRow("553 matrix 5 refused") << "553" << 5 << QByteArray();
    QTest::newRow("560 matrix 1") << "560" << 1 << hex("02 01");
    QTest::newRow("560 matrix 4") << "560" << 4 << hex("02 04");
    QTest::newRow("560 matrix 0 refused") << "560" << 0 << QByteArray();
}

void TestKeyMatrixUpload::resetAndSwitch()
{
    QFETCH(QString, family);
    QFETCH(int, indexNo);
    QFETCH(QByteArray, switchCommand);
    ViewFixture f(family);
    QVERIFY(f.isValid());

    f.view->mouseSwitchKeyMatrix(indexNo);
    f.view->mouseResetKeyMatrix();

    QList<ReceivedCommand> sent = f.sent();
    if (!switchCommand.isEmpty()) {
        QVERIFY(!sent.isEmpty());
        // The switch, when sent, must come before the reset commands.
        QCOMPARE(sent.takeFirst().command.left(2), switchCommand);
    }
    // The reset always sends three matrices, 2 to 4, each being the unchanged shipped base.
    QCOMPARE(sent.size(), 3);
    for (int m = 0; m < 3; ++m) {
        QCOMPARE(sent[m].code(), int(family == "560" ? 0x0D : 0x12));
        QCOMPARE(sent[m].param(1), int(m + 2));
        QCOMPARE(sent[m].block.left(64), hex(kShippedBase));
    }
}

void TestKeyMatrixUpload::getKeydefineReadsFactoryOnRecovery()
{
    ViewFixture f("553");
    QVERIFY(f.isValid());
    f.view->setDataList("mouseKeyMatrix/2", {5, 0, 4, 0});
    // false reads the definition that was just stored.
    QCOMPARE(f.view->mouseGetKeydefine(2, false), QVariantList({"5", "0", "4", "0"}));
    // true returns the shipped definition of button 2, {0, 0, 242, 0} as in matrixWith's table,
    // and ignores the stored one.
    QCOMPARE(f.view->mouseGetKeydefine(2, true), QVariantList({"0", "0", "242", "0"}));
    // Buttons run from 0 to 15, so 16 gives an empty list.
    QVERIFY(f.view->mouseGetKeydefine(16, false).isEmpty());
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestKeyMatrixUpload)
#include "tst_key_matrix_upload.moc"
