/*
 * Checks the 8-byte report cipher and its checksum. reportChecksum is run over seven bytes and
 * compared against a table of worked values. encipherBlock and decipherBlock must undo each other
 * under a key loaded from a six-character code. loadCipherKey must write only key bytes 1 to 6,
 * leave the key untouched for any other code length, and a key one character off must not
 * decipher.
 */
#include "report_cipher.h"

#include <QRandomGenerator>
#include <QtTest>

class TestReportCipher : public QObject
{
    Q_OBJECT

private slots:
    void checksumWorkedValues_data();
    void checksumWorkedValues();
    void zeroKeyEnciphersZerosToSwappedAdditiveKey();
    void decipherUndoesEncipher_data();
    void decipherUndoesEncipher();
    void keyBytesZeroAndSevenTakeNoPart();
    void secrecyCodeLoadsOnlyWithSixCharacters_data();
    void secrecyCodeLoadsOnlyWithSixCharacters();
    void wrongKeyDoesNotDecipher();
};

// Each expected checksum is 0xFF minus the low byte of the seven bytes' sum. For example, 01+02 =
// 0x03 gives 0xFC, 12+01+40+08 = 0x5B gives 0xA4, and seven 0xFF bytes sum to 0x6F9, whose low
// byte 0xF9 gives 0x06.
void TestReportCipher::checksumWorkedValues_data()
{
    QTest::addColumn<QByteArray>("sevenBytes");
    QTest::addColumn<int>("checksum");
    QTest::newRow("01 02") << QByteArray::fromHex("01020000000000") << 0xFC;
    QTest::newRow("report rate 3") << QByteArray::fromHex("01030000000000") << 0xFB;
    QTest::newRow("key matrix 1") << QByteArray::fromHex("12014008000000") << 0xA4;
    QTest::newRow("profile 1") << QByteArray::fromHex("0C018000000000") << 0x72;
    QTest::newRow("sum wraps") << QByteArray::fromHex("FFFFFFFFFFFFFF") << 0x06;
}

void TestReportCipher::checksumWorkedValues()
{
    QFETCH(QByteArray, sevenBytes);
    QFETCH(int, checksum);
    // reportChecksum reads seven bytes through a uchar pointer, so the char data is cast; widening
    // to int compares it exactly with the int column.
    QCOMPARE(int(reportChecksum(reinterpret_cast<const uchar *>(sevenBytes.constData()))), checksum);
}

void TestReportCipher::zeroKeyEnciphersZerosToSwappedAdditiveKey()
{
    // "VuKasPiM" with the nibbles of every character swapped.
    uchar block[8] = {};
    const CipherKey key{};
    encipherBlock(block, key.data());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(block), 8),
             QByteArray::fromHex("6557B416370596D4"));
}

void TestReportCipher::decipherUndoesEncipher_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::newRow("zeros") << QByteArray(8, '\0');
    QTest::newRow("ones") << QByteArray(8, char(0xFF));
    QTest::newRow("command") << QByteArray::fromHex("12014008000000A4");
    // A fixed seed gives the same twenty random rows on every run, so a failing row can be
    // repeated.
    QRandomGenerator random(42);
    for (int i = 0; i < 20; ++i) {
        QByteArray block(8, '\0');
        for (char &c : block)
            c = char(random.bounded(256));
        QTest::addRow("random %d", i) << block;
    }
}

void TestReportCipher::decipherUndoesEncipher()
{
    QFETCH(QByteArray, block);
    CipherKey key{};
    QVERIFY(loadCipherKey(key, QStringLiteral("371592")));
    QByteArray work = block;
    auto *bytes = reinterpret_cast<uchar *>(work.data());
    encipherBlock(bytes, key.data());
    // Requiring that enciphering changed the block stops an encipher that does nothing from
    // passing the round trip.
    QVERIFY(work != block);
    decipherBlock(bytes, key.data());
    QCOMPARE(work, block);
}

void TestReportCipher::keyBytesZeroAndSevenTakeNoPart()
{
    CipherKey key{};
    loadCipherKey(key, QStringLiteral("A1b2C3"));
    CipherKey outer = key;
    // Bytes 0 and 7 are the ones loadCipherKey never writes; giving them other values must change
    // neither result.
    outer[0] = 0x5A;
    outer[7] = 0xC3;
    uchar a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uchar b[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    encipherBlock(a, key.data());
    encipherBlock(b, outer.data());
    QVERIFY(std::equal(a, a + 8, b));
    decipherBlock(a, key.data());
    decipherBlock(b, outer.data());
    QVERIFY(std::equal(a, a + 8, b));
}

void TestReportCipher::secrecyCodeLoadsOnlyWithSixCharacters_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("loads");
    QTest::newRow("six") << "371592" << true;
    QTest::newRow("five") << "37159" << false;
    QTest::newRow("seven") << "3715920" << false;
    QTest::newRow("empty") << "" << false;
}

void TestReportCipher::secrecyCodeLoadsOnlyWithSixCharacters()
{
    QFETCH(QString, code);
    QFETCH(bool, loads);
    // Bytes 0 and 7 hold values that no code writes, so the test sees both that a rejected code
    // leaves all eight bytes alone and that an accepted one replaces only bytes 1 to 6.
    CipherKey key{0xEE, 'o', 'l', 'd', 'k', 'e', 'y', 0xDD};
    const CipherKey before = key;
    QCOMPARE(loadCipherKey(key, code), loads);
    if (!loads) {
        QCOMPARE(key, before);
        return;
    }
    const CipherKey expected{0xEE, '3', '7', '1', '5', '9', '2', 0xDD};
    QCOMPARE(key, expected);
}

void TestReportCipher::wrongKeyDoesNotDecipher()
{
    CipherKey right{}, wrong{};
    loadCipherKey(right, QStringLiteral("371592"));
    // The two codes differ only in their last character.
    loadCipherKey(wrong, QStringLiteral("371593"));
    uchar block[8] = {0x00, 0x11, 0x22, 0x33, 0x44, 0, 0, 0x55};
    uchar copy[8];
    std::copy_n(block, 8, copy);
    encipherBlock(block, right.data());
    decipherBlock(block, wrong.data());
    QVERIFY(!std::equal(block, block + 8, copy));
}

QTEST_GUILESS_MAIN(TestReportCipher)
#include "tst_report_cipher.moc"
