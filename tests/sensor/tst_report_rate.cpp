// Report rate on the wire: the four rates for each family (four sub-indexes,
// one for gun mice), values the mouse does not know, and the stored
// drop-down index as the panel gets it.

#include "sensor_fixture.h"

#include <QtTest>

class TestReportRate : public QObject
{
    Q_OBJECT

private slots:
    void ratesOnTheWire_data();
    void ratesOnTheWire();
    void storedIndex_data();
    void storedIndex();
};

// The 553 family sends one 8-byte command and the 560 family sends four, with sub-indexes 1..4. A
// gun mouse sends only sub-index 1. The second 553 byte, and the third 560 byte, is the rate value
// that reportRateOfIndex gives (8, 4, 2 or 1). Example: 01 + 08 = 09, whose NOT is F6. The encoded
// rows expect bytes of the same form. Index 7 is treated as the last index, 1000 Hz.
void TestReportRate::ratesOnTheWire_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("isGun");
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<QByteArray>>("commands");

    // Checksum = NOT of the sum of the seven bytes before it.
    QTest::newRow("553 125Hz") << "553" << false << false << 0 << QList<QByteArray>{hex("01 08 00 00 00 00 00 F6")};
    QTest::newRow("553 250Hz") << "553" << false << true << 1 << QList<QByteArray>{hex("01 04 00 00 00 00 00 FA")};
    QTest::newRow("553 500Hz") << "553" << false << false << 2 << QList<QByteArray>{hex("01 02 00 00 00 00 00 FC")};
    QTest::newRow("553 1000Hz") << "553" << false << false << 3 << QList<QByteArray>{hex("01 01 00 00 00 00 00 FD")};
    QTest::newRow("553 index 7 as 1000Hz") << "553" << false << false << 7
                                           << QList<QByteArray>{hex("01 01 00 00 00 00 00 FD")};
    QTest::newRow("560 125Hz") << "560" << false << false << 0
                               << QList<QByteArray>{hex("03 01 08 00 00 00 00 F3"), hex("03 02 08 00 00 00 00 F2"),
                                                    hex("03 03 08 00 00 00 00 F1"), hex("03 04 08 00 00 00 00 F0")};
    QTest::newRow("560 500Hz encoded") << "560" << false << true << 2
                                       << QList<QByteArray>{hex("03 01 02 00 00 00 00 F9"), hex("03 02 02 00 00 00 00 F8"),
                                                            hex("03 03 02 00 00 00 00 F7"), hex("03 04 02 00 00 00 00 F6")};
    QTest::newRow("560 gun 250Hz") << "560" << true << false << 1 << QList<QByteArray>{hex("03 01 04 00 00 00 00 F7")};
    QTest::newRow("560 gun 1000Hz") << "560" << true << false << 3 << QList<QByteArray>{hex("03 01 01 00 00 00 00 FA")};
}

// The rate for the index is applied, and every command sent is compared in order. The fake mouse
// must then report that rate, read at 1 for the 560 family and 0 for 553.
void TestReportRate::ratesOnTheWire()
{
    QFETCH(QString, family);
    QFETCH(bool, isGun);
    QFETCH(bool, encoded);
    QFETCH(int, index);
    QFETCH(QList<QByteArray>, commands);
    SensorFixture f({family, isGun, false, false, encoded});
    QVERIFY(f.isValid());

    const int rate = f.view->reportRateOfIndex(index);
    f.view->mouseSetReportRate(uchar(rate));
    QList<QByteArray> sent;
    for (const ReceivedCommand &c : f.sent())
        sent << c.command;
    QCOMPARE(sent, commands);
    QCOMPARE(f.link.mouse->reportRate(family == QLatin1String("560") ? 1 : 0), rate);

    // A value that is no report interval never reaches the mouse.
    f.clearTraffic();
    for (int bad : {0, 3, 5, 16, 255})
        f.view->mouseSetReportRate(uchar(bad));
    // clearTraffic removes the commands above, so anything captured now could only come from the
    // invalid values.
    QVERIFY(f.sent().isEmpty());
}

// The stored value is text, as the settings file holds it. Indexes 0..3 give rates 8, 4, 2 and 1.
// A missing value, one outside 0..3 or one that is not a number falls back to index 3.
void TestReportRate::storedIndex_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: key removed
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("rate");
    QTest::newRow("0") << QVariant("0") << 0 << 8;
    QTest::newRow("1") << QVariant("1") << 1 << 4;
    QTest::newRow("2") << QVariant("2") << 2 << 2;
    QTest::newRow("3") << QVariant("3") << 3 << 1;
    QTest::newRow("missing") << QVariant() << 3 << 1;
    QTest::newRow("4") << QVariant("4") << 3 << 1;
    QTest::newRow("-1") << QVariant("-1") << 3 << 1;
    QTest::newRow("text") << QVariant("fast") << 3 << 1;
}

void TestReportRate::storedIndex()
{
    QFETCH(QVariant, stored);
    QFETCH(int, index);
    QFETCH(int, rate);
    SensorFixture f({QStringLiteral("553")});
    QVERIFY(f.isValid());
    // The factory profile holds 3: remove it there too for the missing case.
    if (stored.isValid()) {
        f.rewriteAndReload(QStringLiteral("p1.bin"), {{"mouse/reportRate", stored}});
    } else {
        f.rewriteAndReload(QStringLiteral("pD.bin"), {}, {"mouse/reportRate"});
        f.rewriteAndReload(QStringLiteral("p1.bin"), {}, {"mouse/reportRate"});
    }
    QCOMPARE(f.view->getReportRateIndex(), index);
    QCOMPARE(f.view->reportRateOfIndex(f.view->getReportRateIndex()), rate);
}

QTEST_MAIN(TestReportRate)
#include "tst_report_rate.moc"
