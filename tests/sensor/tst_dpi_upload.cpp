// DPI stages on the wire: the stage byte of every sensor model, the "553"
// command block and the "560" profile image stage block for every stage
// count, the current stage set and read, and the stored settings brought into
// range before they reach the mouse.

#include "sensor_fixture.h"

#include "view/dpi_settings.h"

#include <QtTest>

namespace {

// Wraps the ints in a QVariantList, the form in which mouseSetDpi takes stage values and
// getDpiSettings returns them.
QVariantList listOf(const QList<int> &values)
{
    QVariantList list;
    for (int v : values)
        list << v;
    return list;
}

// Eight stage values, one per stage. The "shipped" rows expect getDpiSettings to return exactly
// these when nothing is stored.
const QList<int> kShippedValues{500, 1000, 1500, 2000, 3000, 4000, 5000, 6000};

} // namespace

class TestDpiUpload : public QObject
{
    Q_OBJECT

    // One fixture for the rows of a family that only send (the rows come
    // grouped by family).
    SensorFixture &sharedFixture(const QString &family)
    {
        // A fixture is rebuilt only when the family changes, so rows grouped by family share one
        // connected mouse. Traffic is cleared on every call, so f.sent() holds only the current
        // row's commands.
        if (!m_shared || m_sharedFamily != family) {
            // The old fixture is destroyed first, so its view and data tree are gone before the
            // new ones are created.
            m_shared.reset();
            m_shared = std::make_unique<SensorFixture>(MouseVariant{family});
            m_sharedFamily = family;
        }
        m_shared->clearTraffic();
        return *m_shared;
    }
    // Kept across rows and released in cleanupTestCase, before the application object goes away.
    std::unique_ptr<SensorFixture> m_shared;
    QString m_sharedFamily;

private slots:
    void cleanupTestCase() { m_shared.reset(); }
    void stageBytes553_data();
    void stageBytes553();
    void stageBlock560_data();
    void stageBlock560();
    void everyModelAndCount_data();
    void everyModelAndCount();
    void stageCount553_data();
    void stageCount553();
    void setCurrentStage_data();
    void setCurrentStage();
    void readCurrentStage_data();
    void readCurrentStage();
    void storedSettingsInRange_data();
    void storedSettingsInRange();
    void damagedProfileSendsInRangeBytes();
    void typedValueTakesTheNearestGridValue_data();
    void typedValueTakesTheNearestGridValue();
};

void TestDpiUpload::stageBytes553_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QByteArray>("bytes");

    // Each row gives eight values and the eight stage bytes the "553" mouse must receive for that
    // sensor. In the "below 100" row, 100, 99 and 0 all send the same byte, and 25600 and above
    // all send FF.
    QTest::newRow("3360 shipped") << "3360" << kShippedValues << hex("04 09 0E 13 1D 27 31 3B");
    QTest::newRow("3360 1600, below 100") << "3360" << QList<int>{1600, 100, 99, 0, 12000, 25600, 25699, 30000}
                                          << hex("0F 00 00 00 77 FF FF FF");
    QTest::newRow("4090 5000 and 6000") << "4090" << QList<int>{5000, 6000, 5001, 5200, 100, 12600, 12800, 50}
                                        << hex("31 5E 59 5A 00 7F 7F 00");
    // A sensor name the view does not know must be encoded like "4090", so this row expects the
    // same bytes as the one above.
    QTest::newRow("unknown text as 4090") << "PMW" << QList<int>{5000, 6000, 5001, 5200, 100, 12600, 12800, 50}
                                          << hex("31 5E 59 5A 00 7F 7F 00");
    // Above 4000 the sensor's table has code 0.
    QTest::newRow("3050 thresholds") << "3050" << QList<int>{800, 250, 251, 4000, 4001, 2001, 1000, 0}
                                     << hex("04 01 02 48 00 45 04 01");
    QTest::newRow("3050 all codes") << "3050" << QList<int>{500, 750, 1250, 1500, 1750, 2000, 3000, 3500}
                                    << hex("02 03 05 06 07 08 46 47");
    QTest::newRow("3389 below and above 12800") << "3389" << QList<int>{12750, 12800, 50, 25550, 26000, 400, 0, 1000}
                                                << hex("FF 00 01 FF FF 08 01 14");
}

void TestDpiUpload::stageBytes553()
{
    QFETCH(QString, sensor);
    QFETCH(QList<int>, values);
    QFETCH(QByteArray, bytes);
    SensorFixture f({QStringLiteral("553")});
    QVERIFY(f.isValid());

    // A count of 8 means every value is sent and none is replaced by the 0x80 filler.
    f.view->mouseSetDpi(8, sensor, listOf(values));
    const QList<ReceivedCommand> sent = f.sent();
    // Exactly one 0x11 command is expected. Its first and second parameters are the stage count
    // and 8, and the virtual mouse keeps its block as stage data.
    QCOMPARE(commandCodes(sent), QList<int>{0x11});
    QCOMPARE(sent[0].param(1), 8);
    QCOMPARE(sent[0].param(2), 8);
    QCOMPARE(sent[0].block, bytes);
    QCOMPARE(f.link.mouse->dpiStage(8), bytes);
}

void TestDpiUpload::stageBlock560_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("isGun");
    QTest::addColumn<QByteArray>("block"); // image bytes 84..100
    QTest::addColumn<int>("highMask");     // bytes 82, 83 for "3389", -1: untouched
    QTest::addColumn<QList<int>>("images");

    // The stage block is the eight bytes twice, then a mask with one bit per active stage. For
    // example, 3 stages give (1<<3)-1 = 07 and 8 give FF; counts 0 and 9 are clamped to 1 and 8,
    // giving 01 and FF.
    const QByteArray shipped3360 = hex("04 09 0E 13 1D 27 31 3B");
    QTest::newRow("3360 three stages") << "3360" << kShippedValues << 3 << false
                                       << shipped3360 + shipped3360 + hex("07") << -1 << QList<int>{1};
    QTest::newRow("3360 eight stages, gun") << "3360" << kShippedValues << 8 << true
                                            << shipped3360 + shipped3360 + hex("FF") << -1 << QList<int>{1, 2, 3, 4};
    QTest::newRow("3360 one stage") << "3360" << kShippedValues << 1 << false
                                    << shipped3360 + shipped3360 + hex("01") << -1 << QList<int>{1};
    QTest::newRow("count 0 is one stage") << "3360" << kShippedValues << 0 << false
                                          << shipped3360 + shipped3360 + hex("01") << -1 << QList<int>{1};
    QTest::newRow("count 9 is eight") << "3360" << kShippedValues << 9 << false
                                      << shipped3360 + shipped3360 + hex("FF") << -1 << QList<int>{1};
    // Only this row expects bytes 82 and 83 to become 5A; every other row passes -1 so they are
    // not checked.
    QTest::newRow("3389 high bits") << "3389" << QList<int>{12750, 12800, 50, 25550, 26000, 400, 12800, 12799} << 5
                                    << false << hex("FF 00 01 FF FF 08 00 FF") + hex("FF 00 01 FF FF 08 00 FF") + hex("1F")
                                    << 0x5A << QList<int>{1};
    const QByteArray b4090 = hex("31 5E 04 09 0E 13 1D 27");
    // "images" lists which image numbers must be sent: only 1 for a normal mouse, 1 to 4 for a gun
    // mouse.
    QTest::newRow("4090 six stages, gun") << "4090" << QList<int>{5000, 6000, 500, 1000, 1500, 2000, 3000, 4000} << 6
                                          << true << b4090 + b4090 + hex("3F") << -1 << QList<int>{1, 2, 3, 4};
    const QByteArray b3050 = hex("04 01 02 48 00 45 04 01");
    QTest::newRow("3050 two stages") << "3050" << QList<int>{800, 250, 251, 4000, 4001, 2001, 1000, 0} << 2 << false
                                     << b3050 + b3050 + hex("03") << -1 << QList<int>{1};
}

void TestDpiUpload::stageBlock560()
{
    QFETCH(QString, sensor);
    QFETCH(QList<int>, values);
    QFETCH(int, count);
    QFETCH(bool, isGun);
    QFETCH(QByteArray, block);
    QFETCH(int, highMask);
    QFETCH(QList<int>, images);
    SensorFixture f({QStringLiteral("560"), isGun});
    QVERIFY(f.isValid());
    // Taken before the call so the later check can prove that nothing changed except the stage
    // block (and, for "3389", bytes 82..83). The fixture's per-image pattern makes any other
    // change visible.
    const QByteArray before = f.image(1);

    f.view->mouseSetDpi(count, sensor, listOf(values));

    // Every image 1..4 holds the block in memory, sent or not.
    for (int n = 1; n <= 4; ++n) {
        const QByteArray image = f.image(n);
        // The 17 bytes from offset 84 are the two copies of the stage bytes followed by the mask.
        QCOMPARE(image.mid(84, 17), block);
        if (highMask >= 0) {
            QCOMPARE(uchar(image.at(82)), uchar(highMask));
            QCOMPARE(uchar(image.at(83)), uchar(highMask));
        }
    }
    // Nothing else of the image changed.
    QByteArray expected = before;
    expected.replace(84, 17, block);
    if (highMask >= 0)
        expected.replace(82, 2, QByteArray(2, char(highMask)));
    QCOMPARE(f.image(1), expected);

    const QList<ReceivedCommand> sent = f.sent();
    QCOMPARE(sentImages(sent), images);
    // Each 0x0C command carries the image number and 0x80 and sends the whole in-memory image,
    // after which the virtual mouse holds that same image.
    for (const ReceivedCommand &c : sent) {
        QCOMPARE(c.param(2), 0x80);
        QCOMPARE(c.block, f.image(c.param(1)));
        QCOMPARE(f.link.mouse->profileImage(c.param(1)), f.image(c.param(1)));
    }
}

// The shipped stage values for every sensor model and stage count, both
// families: the "553" block and the "560" stage block of image 1.
void TestDpiUpload::everyModelAndCount_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("bytes");

    const QList<QPair<QString, QByteArray>> models = {
        {"3360", hex("04 09 0E 13 1D 27 31 3B")},
        {"4090", hex("04 09 0E 13 1D 27 31 5E")},
        {"3050", hex("02 04 06 08 46 48 00 00")},
        {"3389", hex("0A 14 1E 28 3C 50 64 78")},
    };
    // Rows are added family by family, so sharedFixture builds only two fixtures for all 64 rows
    // (2 families, 4 models, 8 counts).
    for (const QString &family : {QStringLiteral("553"), QStringLiteral("560")})
        for (const auto &model : models)
            for (int count = 1; count <= 8; ++count)
                QTest::addRow("%s %s %d", qPrintable(family), qPrintable(model.first), count)
                    << family << model.first << count << model.second;
}

void TestDpiUpload::everyModelAndCount()
{
    QFETCH(QString, family);
    QFETCH(QString, sensor);
    QFETCH(int, count);
    QFETCH(QByteArray, bytes);
    SensorFixture &f = sharedFixture(family);
    QVERIFY(f.isValid());
    f.view->mouseSetDpi(count, sensor, listOf(kShippedValues));
    const QList<ReceivedCommand> sent = f.sent();
    QCOMPARE(sent.size(), 1);
    // For "553" the stages past count are sent as 0x80. For example, count 3 keeps bytes 0..2 and
    // fills bytes 3..7.
    if (family == QLatin1String("553")) {
        QByteArray block = bytes;
        for (int i = count; i < 8; ++i)
            block[i] = char(0x80);
        // The command starts with 0x11, then the count, then 8.
        QCOMPARE(sent[0].command.left(3), hex("11") + char(count) + hex("08"));
        QCOMPARE(sent[0].block, block);
        return;
    }
    // For "560" the mask has the low count bits set, so count 5 gives 0x1F. The shared fixture is
    // not a gun mouse, so a single image-1 command is expected.
    const char mask = char((1 << count) - 1);
    QCOMPARE(sent[0].command.left(3), hex("0C 01 80"));
    QCOMPARE(sent[0].block.mid(84, 17), bytes + bytes + mask);
    // With the shipped "3389" values, bytes 82 and 83 must be zero.
    if (sensor == QLatin1String("3389"))
        QCOMPARE(sent[0].block.mid(82, 2), hex("00 00"));
}

void TestDpiUpload::stageCount553_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("sentCount");
    QTest::addColumn<QByteArray>("bytes");
    // sentCount is the count after clamping to 1..8: 0 and -3 become 1, 12 becomes 8, and unused
    // stages carry 0x80.
    QTest::newRow("1") << 1 << 1 << hex("04 80 80 80 80 80 80 80");
    QTest::newRow("3") << 3 << 3 << hex("04 09 0E 80 80 80 80 80");
    QTest::newRow("7") << 7 << 7 << hex("04 09 0E 13 1D 27 31 80");
    QTest::newRow("8") << 8 << 8 << hex("04 09 0E 13 1D 27 31 3B");
    QTest::newRow("0 is one") << 0 << 1 << hex("04 80 80 80 80 80 80 80");
    QTest::newRow("-3 is one") << -3 << 1 << hex("04 80 80 80 80 80 80 80");
    QTest::newRow("12 is eight") << 12 << 8 << hex("04 09 0E 13 1D 27 31 3B");
}

void TestDpiUpload::stageCount553()
{
    QFETCH(int, count);
    QFETCH(int, sentCount);
    QFETCH(QByteArray, bytes);
    // Each count is checked over both a plain and an encoded link, and the decoded command must be
    // the same.
    for (bool encoded : {false, true}) {
        SensorFixture f({QStringLiteral("553"), false, false, false, encoded});
        QVERIFY(f.isValid());
        f.view->mouseSetDpi(count, QStringLiteral("3360"), listOf(kShippedValues));
        const QList<ReceivedCommand> sent = f.sent();
        QCOMPARE(commandCodes(sent), QList<int>{0x11});
        QCOMPARE(sent[0].param(1), sentCount);
        QCOMPARE(sent[0].block, bytes);
    }
}

void TestDpiUpload::setCurrentStage_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("isGun");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QList<QByteArray>>("commands");
    // A "553" mouse gets one 0x0B command with the stage. A "560" mouse gets one 0x04 command for
    // each sub-index 1..4, or only sub-index 1 for a gun mouse. Stages 0 and 9 send nothing.
    QTest::newRow("553 stage 2") << "553" << false << 2 << QList<QByteArray>{hex("0B 02 00 00 00 00 00 F2")};
    QTest::newRow("553 stage 8") << "553" << false << 8 << QList<QByteArray>{hex("0B 08 00 00 00 00 00 EC")};
    QTest::newRow("560 stage 3, four sub-indexes")
        << "560" << false << 3
        << QList<QByteArray>{hex("04 01 03 00 00 00 00 F7"), hex("04 02 03 00 00 00 00 F6"),
                             hex("04 03 03 00 00 00 00 F5"), hex("04 04 03 00 00 00 00 F4")};
    QTest::newRow("560 gun, sub-index 1 only") << "560" << true << 1
                                               << QList<QByteArray>{hex("04 01 01 00 00 00 00 F9")};
    QTest::newRow("553 stage 0 not sent") << "553" << false << 0 << QList<QByteArray>{};
    QTest::newRow("553 stage 9 not sent") << "553" << false << 9 << QList<QByteArray>{};
    QTest::newRow("560 stage 0 not sent") << "560" << false << 0 << QList<QByteArray>{};
}

void TestDpiUpload::setCurrentStage()
{
    QFETCH(QString, family);
    QFETCH(bool, isGun);
    QFETCH(int, stage);
    QFETCH(QList<QByteArray>, commands);
    SensorFixture f({family, isGun});
    QVERIFY(f.isValid());
    f.view->mouseSetCurrentDPI(uchar(stage));
    QList<QByteArray> sent;
    for (const ReceivedCommand &c : f.sent())
        sent << c.command;
    QCOMPARE(sent, commands);
    // The virtual mouse's current stage is read at index 1 for "560", the first sub-index sent,
    // and at index 0 for "553".
    if (!commands.isEmpty())
        QCOMPARE(f.link.mouse->currentDpi(family == QLatin1String("560") ? 1 : 0), stage);
}

void TestDpiUpload::readCurrentStage_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("deviceStage");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("command");
    // "result" is what mouseGetCurrentDPI must return: the device's stage when it answers with
    // 1..8, and 0 when it does not answer or reports 12 or 200. The read request in "command" is
    // sent in every row.
    QTest::newRow("553 stage 4") << "553" << 4 << false << 4 << hex("8B 00 00 00 00 00 00 74");
    QTest::newRow("560 stage 6") << "560" << 6 << false << 6 << hex("84 01 00 00 00 00 00 7A");
    QTest::newRow("553 no reply") << "553" << 4 << true << 0 << hex("8B 00 00 00 00 00 00 74");
    QTest::newRow("560 no reply") << "560" << 6 << true << 0 << hex("84 01 00 00 00 00 00 7A");
    QTest::newRow("553 stage 12 reported") << "553" << 12 << false << 0 << hex("8B 00 00 00 00 00 00 74");
    QTest::newRow("560 stage 200 reported") << "560" << 200 << false << 0 << hex("84 01 00 00 00 00 00 7A");
}

void TestDpiUpload::readCurrentStage()
{
    QFETCH(QString, family);
    QFETCH(int, deviceStage);
    QFETCH(bool, silent);
    QFETCH(int, result);
    QFETCH(QByteArray, command);
    SensorFixture f({family});
    QVERIFY(f.isValid());
    // Put the mouse in the stage with its own command (no range check there).
    if (family == QLatin1String("560"))
        f.link.hid.run(Commands560::SetCurrentDPI, {uchar(deviceStage)});
    else
        f.link.hid.run(Commands553::SetCurrentDPI, {uchar(deviceStage)});
    // Traffic is cleared after setting the stage, so sent[0] is the read request itself.
    f.clearTraffic();
    if (silent)
        f.link.mouse->setFault({VirtualFault::NoReply, -1, 0});

    QCOMPARE(f.view->mouseGetCurrentDPI().toInt(), result);
    const QList<ReceivedCommand> sent = f.sent();
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent[0].command, command);
}

void TestDpiUpload::storedSettingsInRange_data()
{
    QTest::addColumn<QVariantMap>("profile");
    QTest::addColumn<QVariantMap>("global");
    QTest::addColumn<QVariantMap>("expected");

    // With nothing stored, getDpiSettings returns eight stages with stage 4 current, a slider of
    // 200..6000 in steps of 50, and sensor "3360".
    QTest::newRow("shipped")
        << QVariantMap{} << QVariantMap{}
        << QVariantMap{{"dpiCount", 8}, {"currentDpiCount", 4}, {"minDPI", 200}, {"maxDPI", 6000},
                       {"dpiBase", 50}, {"sensorType", "3360"},
                       {"dpiValueArray", listOf(kShippedValues)}};
    // Counts are clamped to 1..8, so 12 becomes 8 and 0 becomes 1. Each value is brought into the
    // slider range: 50, -4 and 199 become 200, 7000 becomes 6000, and the non-number "abc" also
    // becomes 200.
    QTest::newRow("counts out of range, values outside the slider")
        << QVariantMap{{"mouse/dpiCount", 12}, {"mouse/currentDpiCount", 0},
                       {"mouse/dpiValueArray", QStringList{"50", "7000", "1000", "-4", "abc", "6000", "200", "199"}}}
        << QVariantMap{}
        << QVariantMap{{"dpiCount", 8}, {"currentDpiCount", 1}, {"minDPI", 200}, {"maxDPI", 6000},
                       {"dpiBase", 50}, {"sensorType", "3360"},
                       {"dpiValueArray", listOf({200, 6000, 1000, 200, 200, 6000, 200, 200})}};
    // currentDpiCount may not exceed dpiCount, so 5 becomes 3. A list of three values is padded to
    // eight with minDPI, 200.
    QTest::newRow("current count above the mouse's, short and long lists")
        << QVariantMap{{"mouse/dpiCount", 3}, {"mouse/currentDpiCount", 5},
                       {"mouse/dpiValueArray", QStringList{"400", "800", "1600"}}}
        << QVariantMap{}
        << QVariantMap{{"dpiCount", 3}, {"currentDpiCount", 3}, {"minDPI", 200}, {"maxDPI", 6000},
                       {"dpiBase", 50}, {"sensorType", "3360"},
                       {"dpiValueArray", listOf({400, 800, 1600, 200, 200, 200, 200, 200})}};
    // A negative count and a non-number current count both become 1. A list longer than eight
    // keeps only its first eight values.
    QTest::newRow("extras ignored, negative count")
        << QVariantMap{{"mouse/dpiCount", -2}, {"mouse/currentDpiCount", "x"},
                       {"mouse/dpiValueArray",
                        QStringList{"500", "600", "700", "800", "900", "1000", "1100", "1200", "1300", "1400"}}}
        << QVariantMap{}
        << QVariantMap{{"dpiCount", 1}, {"currentDpiCount", 1}, {"minDPI", 200}, {"maxDPI", 6000},
                       {"dpiBase", 50}, {"sensorType", "3360"},
                       {"dpiValueArray", listOf({500, 600, 700, 800, 900, 1000, 1100, 1200})}};
    // A slider range that is empty, has step 0 or is inverted is rejected as a whole. minDPI,
    // maxDPI and dpiBase return to 200, 6000 and 50, and the shipped values remain.
    QTest::newRow("min equals max falls back")
        << QVariantMap{} << QVariantMap{{"mouse/minDPI", 800}, {"mouse/maxDPI", 800}, {"mouse/dpiBase", 100}}
        << QVariantMap{{"dpiCount", 8}, {"currentDpiCount", 4}, {"minDPI", 200}, {"maxDPI", 6000},
                       {"dpiBase", 50}, {"sensorType", "3360"}, {"dpiValueArray", listOf(kShippedValues)}};
    QTest::newRow("step 0 falls back")
        << QVariantMap{} << QVariantMap{{"mouse/minDPI", 400}, {"mouse/maxDPI", 3200}, {"mouse/dpiBase", 0}}
        << QVariantMap{{"dpiCount", 8}, {"currentDpiCount", 4}, {"minDPI", 200}, {"maxDPI", 6000},
                       {"dpiBase", 50}, {"sensorType", "3360"}, {"dpiValueArray", listOf(kShippedValues)}};
    QTest::newRow("min above max falls back")
        << QVariantMap{} << QVariantMap{{"mouse/minDPI", 7000}, {"mouse/maxDPI", 100}}
        << QVariantMap{{"dpiCount", 8}, {"currentDpiCount", 4}, {"minDPI", 200}, {"maxDPI", 6000},
                       {"dpiBase", 50}, {"sensorType", "3360"}, {"dpiValueArray", listOf(kShippedValues)}};
    // With the slider at 1000..3200 in steps of 100, 500 rises to 1000, and 4000, 5000 and 6000
    // all fall to 3200.
    QTest::newRow("narrow slider range cuts the values")
        << QVariantMap{} << QVariantMap{{"mouse/minDPI", 1000}, {"mouse/maxDPI", 3200}, {"mouse/dpiBase", 100}}
        << QVariantMap{{"dpiCount", 8}, {"currentDpiCount", 4}, {"minDPI", 1000}, {"maxDPI", 3200},
                       {"dpiBase", 100}, {"sensorType", "3360"},
                       {"dpiValueArray", listOf({1000, 1000, 1500, 2000, 3000, 3200, 3200, 3200})}};
    // Off-step values go to the nearest multiple of 50: 2990 to 3000, 1010 to 1000, 1234 to 1250
    // and 5999 to 6000. 4550, 4800 and 5500 are already multiples and stay.
    QTest::newRow("values between slider positions take the position's DPI")
        << QVariantMap{{"mouse/dpiValueArray",
                        QStringList{"2990", "1010", "1234", "4550", "4800", "5500", "6000", "5999"}}}
        << QVariantMap{}
        << QVariantMap{{"dpiCount", 8}, {"currentDpiCount", 4}, {"minDPI", 200}, {"maxDPI", 6000},
                       {"dpiBase", 50}, {"sensorType", "3360"},
                       {"dpiValueArray", listOf({3000, 1000, 1250, 4550, 4800, 5500, 6000, 6000})}};
    // For "3050", sensorCeiling reports 4000, yet stored values above it stay as they are.
    QTest::newRow("3050 keeps values above its ceiling")
        << QVariantMap{{"mouse/dpiValueArray",
                        QStringList{"500", "1000", "4000", "4550", "4800", "5500", "6000", "250"}}}
        << QVariantMap{{"mouse/sensorType", "3050"}}
        << QVariantMap{{"dpiCount", 8}, {"currentDpiCount", 4}, {"minDPI", 200}, {"maxDPI", 6000},
                       {"dpiBase", 50}, {"sensorType", "3050"}, {"sensorCeiling", 4000},
                       {"dpiValueArray", listOf({500, 1000, 4000, 4550, 4800, 5500, 6000, 250})}};
    // Multiples of the step stay as stored (a typed value), even where the
    // slider's positions are coarser than the step; others take the DPI of
    // the slider position they point at.
    QTest::newRow("sensor range below the slider's top")
        << QVariantMap{{"mouse/dpiValueArray", QStringList{"500", "1000", "1500", "2000", "3000", "4000", "5010", "6020"}}}
        << QVariantMap{{"mouse/sensorType", "3050"}, {"mouse/maxDPI", 12000}}
        << QVariantMap{{"dpiCount", 8}, {"currentDpiCount", 4}, {"minDPI", 200}, {"maxDPI", 12000},
                       {"dpiBase", 50}, {"sensorType", "3050"}, {"sensorCeiling", 4000},
                       {"dpiValueArray", listOf({500, 1000, 1500, 2000, 3000, 4000, 5050, 6000})}};
}

void TestDpiUpload::storedSettingsInRange()
{
    QFETCH(QVariantMap, profile);
    QFETCH(QVariantMap, global);
    QFETCH(QVariantMap, expected);
    // Rows without a ceiling expect sensorCeiling 0, so the expected map is completed here rather
    // than in each row.
    if (!expected.contains(QStringLiteral("sensorCeiling")))
        expected.insert(QStringLiteral("sensorCeiling"), 0);
    SensorFixture f({QStringLiteral("553")});
    QVERIFY(f.isValid());
    // Each rewrite rebuilds the view. The global rewrite comes last, so the final view reads both
    // changed files from disk.
    if (!profile.isEmpty())
        f.rewriteAndReload(QStringLiteral("p1.bin"), profile);
    if (!global.isEmpty())
        f.rewriteAndReload(QStringLiteral("apConfig.bin"), global);
    // The argument false reads the profile's own values; in the damaged-profile test, true returns
    // the factory values instead.
    QCOMPARE(f.view->getDpiSettings(false), expected);
}

// The page loads the stored settings and sends them: a damaged profile still
// gives bytes within the sensor's encoding, and the stage count is 1..8.
void TestDpiUpload::damagedProfileSendsInRangeBytes()
{
    SensorFixture f({QStringLiteral("553")});
    QVERIFY(f.isValid());
    // Only three values are stored, none of them in range, and the current count of 40 is above
    // dpiCount 8.
    f.rewriteAndReload(QStringLiteral("p1.bin"),
                       {{"mouse/dpiCount", 8}, {"mouse/currentDpiCount", 40},
                        {"mouse/dpiValueArray", QStringList{"0", "99999", "-1"}}});
    const QVariantMap settings = f.view->getDpiSettings(false);
    // Sends exactly what the page would send: the clamped current count as the stage count, the
    // sensor, and the cleaned value list.
    f.view->mouseSetDpi(settings.value("currentDpiCount").toInt(), settings.value("sensorType").toString(),
                        settings.value("dpiValueArray").toList());
    const QList<ReceivedCommand> sent = f.sent();
    QCOMPARE(commandCodes(sent), QList<int>{0x11});
    // The count of 40 arrives as 8. Values 0 and -1 and the padding arrive as 200, and 99999
    // arrives as 6000.
    QCOMPARE(sent[0].param(1), 8);
    // 200 -> 1, 6000 -> 59 for "3360".
    QCOMPARE(sent[0].block, hex("01 3B 01 01 01 01 01 01"));

    // Recovery reads the factory values whatever the profile holds.
    QCOMPARE(f.view->getDpiSettings(true).value("dpiValueArray").toList(), listOf(kShippedValues));
}

// The two slots defined below are declared in the class, so the moc output included here already
// lists them; placing them after QTEST_MAIN has no effect.
QTEST_MAIN(TestDpiUpload)
#include "tst_dpi_upload.moc"

void TestDpiUpload::typedValueTakesTheNearestGridValue_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QList<int>>("slider"); // min, max, step
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("value");    // null: not taken

    // The shipped slider runs from 200 to 6000 in steps of 50.
    const QList<int> shipped{200, 6000, 50};
    // A typed value rounds to the nearest multiple of the step. 1234 is 16 below 1250 and 34 above
    // 1200, so it becomes 1250; 1224 goes to 1200, and 1225 lies exactly halfway and rounds up.
    QTest::newRow("1234 to the nearest step") << "3360" << shipped << "1234" << QVariant(1250);
    QTest::newRow("1224 down to the step below") << "3360" << shipped << "1224" << QVariant(1200);
    QTest::newRow("half a step goes up") << "3360" << shipped << "1225" << QVariant(1250);
    QTest::newRow("on the grid stays") << "3360" << shipped << "3050" << QVariant(3050);
    // Outside the slider's range the value is clamped to 200 or 6000. Surrounding spaces are
    // ignored, and text that is not a whole number, or empty text, gives a null result.
    QTest::newRow("below the slider's range") << "3360" << shipped << "1" << QVariant(200);
    QTest::newRow("above the slider's range") << "3360" << shipped << "99999" << QVariant(6000);
    QTest::newRow("white space around") << "3360" << shipped << " 800 " << QVariant(800);
    QTest::newRow("not a number") << "3360" << shipped << "12a" << QVariant();
    QTest::newRow("empty") << "3360" << shipped << "" << QVariant();
    // Finer than the slider's positions (75 DPI apart): kept as typed.
    QTest::newRow("finer than the slider") << "3360" << QList<int>{200, 12000, 50} << "1234" << QVariant(1250);
    // "3050" keeps a value above its 4000 ceiling, as the slider does.
    QTest::newRow("3050 above its ceiling") << "3050" << shipped << "5010" << QVariant(5000);
    // The sensor's own range cuts the slider's: "3389" ends at 25599.
    QTest::newRow("3389 sensor top") << "3389" << QList<int>{100, 30000, 100} << "29000" << QVariant(25500);
    // With a minimum of 150 and a step of 100, 160 becomes 200, the nearest multiple of 100 within
    // range, not a value counted from 150.
    QTest::newRow("step 100 from a bound off the grid") << "3360" << QList<int>{150, 6000, 100} << "160"
                                                        << QVariant(200);
}

// A DPI typed on the page is stored and sent as the grid value nearest to it
// (a multiple of the step, within the slider's and the sensor's ranges).
void TestDpiUpload::typedValueTakesTheNearestGridValue()
{
    QFETCH(QString, sensor);
    QFETCH(QList<int>, slider);
    QFETCH(QString, typed);
    QFETCH(QVariant, value);
    // The "553" fixture is reused across rows. Each row rewrites the sensor and slider keys, and
    // the rewrite rebuilds the view so dpiOfTyped sees them.
    SensorFixture &f = sharedFixture(QStringLiteral("553"));
    f.rewriteAndReload(QStringLiteral("apConfig.bin"), {{"mouse/sensorType", sensor},
                                                        {"mouse/minDPI", slider[0]},
                                                        {"mouse/maxDPI", slider[1]},
                                                        {"mouse/dpiBase", slider[2]}});
    const QVariant taken = f.view->dpiOfTyped(typed);
    // A null expected value means the text must be refused, with dpiOfTyped returning a null
    // QVariant.
    if (!value.isValid()) {
        QVERIFY(taken.isNull());
        return;
    }
    QCOMPARE(taken.toInt(), value.toInt());
    // The value is on the grid the stored settings keep as they are.
    DpiSettings settings;
    settings.sensorType = sensor;
    settings.minDPI = slider[0];
    settings.maxDPI = slider[1];
    settings.dpiBase = slider[2];
    QVERIFY(settings.isOnGrid(taken.toInt()));
}
