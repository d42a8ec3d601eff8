// Lighting on the wire for every mouse variant: each effect's triple per
// encoding (colourful, plain, plain with the 55328 chip), how it travels
// (command 0DH, or bytes 71..73 of the "560" profile images), every colour
// path, and the stored settings brought into range for the page.

#include "sensor_fixture.h"

#include <QtTest>

namespace {

// Builds a MouseVariant by positional braced initialisation in the order of the parameters, with
// the family name converted from Latin-1 and the last member always false.
MouseVariant variant(const char *family, bool isGun, bool isColorful, bool is55328)
{
    return {QString::fromLatin1(family), isGun, isColorful, is55328, false};
}

// Wraps ints as QVariants so that expected lists compare equal to the QVariantList values that
// getLightSettings returns.
QVariantList listOf(const QList<int> &values)
{
    QVariantList list;
    for (int v : values)
        list << v;
    return list;
}

// Gives 24 distinct colour bytes, 5, 15, 25 … up to 10*23+5 = 235, so each value fits in one
// unsigned byte and a shifted or misplaced byte shows up in a comparison.
QList<int> rampColours()
{
    QList<int> colours;
    for (int i = 0; i < 24; ++i)
        colours << 10 * i + 5;
    return colours;
}

// Appends the low byte of each int, so values above 255 would be truncated; callers here pass only
// values from 0 to 255.
QByteArray bytesOf(const QList<int> &values)
{
    QByteArray bytes;
    for (int v : values)
        bytes += char(v);
    return bytes;
}

} // namespace

// Needed so that QTest::addColumn<MouseVariant> and QFETCH can carry the variant through a
// QVariant.
Q_DECLARE_METATYPE(MouseVariant)

class TestLightingUpload : public QObject
{
    Q_OBJECT

private slots:
    void effects553_data();
    void effects553();
    void effects560_data();
    void effects560();
    void colours_data();
    void colours();
    void storedSettingsInRange_data();
    void storedSettingsInRange();
    void effectListOfEachVariant_data();
    void effectListOfEachVariant();
};

// Each row calls mouseSetRGBEffect once on a "553" mouse and gives the three bytes expected after
// the code in the single 0DH report. Rows cover every effect position of each encoding plus
// out-of-range positions and steps.
void TestLightingUpload::effects553_data()
{
    QTest::addColumn<MouseVariant>("mouse");
    QTest::addColumn<QList<int>>("lightValue"); // effect, speed step, brightness step
    QTest::addColumn<QByteArray>("params");     // p1..p3 of 0DH

    const MouseVariant colourful = variant("553", false, true, false);
    QTest::newRow("colourful Static") << colourful << QList<int>{0, 2, 3} << hex("01 C0 00");
    QTest::newRow("colourful Static brightness 0") << colourful << QList<int>{0, 2, 0} << hex("01 00 00");
    QTest::newRow("colourful Breath") << colourful << QList<int>{1, 0, 4} << hex("03 00 0A");
    QTest::newRow("colourful Neon") << colourful << QList<int>{2, 4, 4} << hex("04 00 01");
    QTest::newRow("colourful OFF") << colourful << QList<int>{3, 2, 4} << hex("00 00 00");
    QTest::newRow("colourful Twinkling") << colourful << QList<int>{4, 0, 1} << hex("02 40 00");
    QTest::newRow("colourful Wave") << colourful << QList<int>{5, 1, 4} << hex("05 FF 07");
    QTest::newRow("colourful Gliding") << colourful << QList<int>{6, 3, 3} << hex("06 00 00");
    QTest::newRow("colourful Finger Moving") << colourful << QList<int>{7, 0, 2} << hex("07 80 00");
    QTest::newRow("colourful Vertical Flipping") << colourful << QList<int>{8, 2, 3} << hex("08 C0 0F");
    QTest::newRow("colourful YO-YO") << colourful << QList<int>{9, 3, 0} << hex("09 00 07");
    QTest::newRow("colourful Spotlight") << colourful << QList<int>{10, 4, 4} << hex("0A FF 14");
    // Position 11 only exists on a colourful mouse that also has the 55328 chip, so this row uses
    // that variant rather than `colourful`.
    QTest::newRow("colourful position 11") << variant("553", false, true, true) << QList<int>{11, 1, 4}
                                           << hex("00 00 00");
    // Speed step 5 and brightness step 9 are past the highest step used in the other rows (4);
    // these rows pin the bytes sent for such inputs.
    QTest::newRow("colourful speed step 5") << colourful << QList<int>{1, 5, 4} << hex("03 00 00");
    QTest::newRow("colourful brightness step 9") << colourful << QList<int>{0, 0, 9} << hex("01 00 00");

    const MouseVariant plain = variant("553", false, false, false);
    QTest::newRow("plain Static") << plain << QList<int>{0, 0, 4} << hex("01 0A 02");
    QTest::newRow("plain Static brightness 0") << plain << QList<int>{0, 0, 0} << hex("01 01 02");
    QTest::newRow("plain Breath") << plain << QList<int>{1, 3, 0} << hex("02 04 02");
    QTest::newRow("plain Neon slow") << plain << QList<int>{2, 0, 0} << hex("03 1E 02");
    QTest::newRow("plain Neon fast") << plain << QList<int>{2, 4, 0} << hex("03 06 02");
    QTest::newRow("plain OFF") << plain << QList<int>{3, 0, 0} << hex("00 00 02");
    // The step is passed through uchar(255); the expected speed byte, 05, is the same as the byte
    // a small step would give, not a wrapped value.
    QTest::newRow("plain Breath step 255 does not wrap") << plain << QList<int>{1, 255, 0} << hex("02 05 02");

    // Same effect positions as `plain` but with the 55328 chip: the third byte changes, and
    // position 4 becomes Breath Loop while position 5 sends all zeros.
    const MouseVariant chip = variant("553", false, false, true);
    QTest::newRow("55328 Static") << chip << QList<int>{0, 0, 4} << hex("01 0A 01");
    QTest::newRow("55328 Breath") << chip << QList<int>{1, 0, 0} << hex("02 01 01");
    QTest::newRow("55328 Neon") << chip << QList<int>{2, 2, 0} << hex("03 12 01");
    QTest::newRow("55328 OFF") << chip << QList<int>{3, 2, 2} << hex("00 00 00");
    QTest::newRow("55328 Breath Loop") << chip << QList<int>{4, 1, 0} << hex("02 02 03");
    QTest::newRow("55328 position 5") << chip << QList<int>{5, 1, 0} << hex("00 00 00");
}

// Checks that exactly one report with code 0DH is sent, and that its bytes 1..6 are the three
// parameters followed by three zero bytes.
void TestLightingUpload::effects553()
{
    QFETCH(MouseVariant, mouse);
    QFETCH(QList<int>, lightValue);
    QFETCH(QByteArray, params);
    SensorFixture f(mouse);
    QVERIFY(f.isValid());
    // Each list element is narrowed to uchar before the call, so the view sees byte values.
    f.view->mouseSetRGBEffect(uchar(lightValue[0]), uchar(lightValue[1]), uchar(lightValue[2]));
    const QList<ReceivedCommand> sent = f.sent();
    QCOMPARE(commandCodes(sent), QList<int>{0x0D});
    QCOMPARE(sent[0].command.mid(1, 6), params + hex("00 00 00"));
    // The emulated mouse keeps the last three effect parameters it received, which shows the
    // report was decoded, not just sent.
    QCOMPARE(f.link.mouse->ledEffect(), params);
}

// A "560" mouse has no 0DH path; the effect is written into bytes 71..73 of the profile images,
// and only the images in sentImages are uploaded. Gun variants upload images 1 to 4, the others
// upload image 1 alone.
void TestLightingUpload::effects560_data()
{
    QTest::addColumn<MouseVariant>("mouse");
    QTest::addColumn<QList<int>>("lightValue");
    QTest::addColumn<QByteArray>("image1");  // bytes 71..73
    QTest::addColumn<QByteArray>("images2to4");
    QTest::addColumn<QList<int>>("sentImages");

    QTest::newRow("colourful Vertical Flipping") << variant("560", false, true, false) << QList<int>{8, 2, 3}
                                                 << hex("08 C0 0F") << hex("08 C0 0F") << QList<int>{1};
    QTest::newRow("colourful gun Wave") << variant("560", true, true, false) << QList<int>{5, 1, 4}
                                        << hex("05 FF 07") << hex("05 FF 07") << QList<int>{1, 2, 3, 4};
    QTest::newRow("colourful OFF") << variant("560", false, true, false) << QList<int>{3, 0, 0}
                                   << hex("00 00 00") << hex("00 00 00") << QList<int>{1};
    // On a plain mouse without the chip, image 1 gets a different third byte from images 2 to 4;
    // with the chip (row below) the same split holds for Breath Loop.
    QTest::newRow("plain Static, image 1 alone") << variant("560", false, false, false) << QList<int>{0, 0, 4}
                                                 << hex("01 0A 03") << hex("01 0A 02") << QList<int>{1};
    QTest::newRow("plain gun Breath") << variant("560", true, false, false) << QList<int>{1, 1, 0}
                                      << hex("02 02 02") << hex("02 02 02") << QList<int>{1, 2, 3, 4};
    QTest::newRow("plain 55328 Breath Loop") << variant("560", false, false, true) << QList<int>{4, 2, 0}
                                             << hex("02 03 03") << hex("02 03 02") << QList<int>{1};
    QTest::newRow("plain gun Neon") << variant("560", true, false, false) << QList<int>{2, 3, 0}
                                    << hex("03 0C 02") << hex("03 0C 02") << QList<int>{1, 2, 3, 4};
}

void TestLightingUpload::effects560()
{
    QFETCH(MouseVariant, mouse);
    QFETCH(QList<int>, lightValue);
    QFETCH(QByteArray, image1);
    QFETCH(QByteArray, images2to4);
    QFETCH(QList<int>, sentImages);
    SensorFixture f(mouse);
    QVERIFY(f.isValid());
    // Taken before the call so the test can show that only bytes 71..73 of image 1 change.
    const QByteArray before = f.image(1);

    f.view->mouseSetRGBEffect(uchar(lightValue[0]), uchar(lightValue[1]), uchar(lightValue[2]));

    QCOMPARE(f.image(1).mid(71, 3), image1);
    // Images 2 to 4 are checked even when they are not uploaded, so the bytes they hold after the
    // call are pinned as well.
    for (int n = 2; n <= 4; ++n)
        QCOMPARE(f.image(n).mid(71, 3), images2to4);
    QByteArray expected = before;
    expected.replace(71, 3, image1);
    QCOMPARE(f.image(1), expected);

    // Every uploaded block must equal the image now held for the number in the report's first
    // parameter, so no upload can carry stale or mixed bytes.
    const QList<ReceivedCommand> sent = f.sent();
    QCOMPARE(::sentImages(sent), sentImages);
    for (const ReceivedCommand &c : sent)
        QCOMPARE(c.block, f.image(c.param(1)));
}

// Each row calls mouseSetRGBColor once with a type and a list of 24 colour bytes. It gives the
// exact 8-byte reports expected and, for "10H" reports, their data block. For "560" mice it also
// gives the image that holds the colours and the byte offset where they go.
void TestLightingUpload::colours_data()
{
    QTest::addColumn<MouseVariant>("mouse");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantList>("src24");
    QTest::addColumn<QList<QByteArray>>("commands"); // command reports (8 bytes)
    QTest::addColumn<QByteArray>("block");           // data block of every 10H
    QTest::addColumn<int>("image");                  // "560": image holding the colours, else -1
    QTest::addColumn<int>("offset");

    const QList<int> ramp = rampColours();
    // Type 0 puts the colours at offset 24 of image 0, and type 1 (next row) at offset 104 of
    // image 1; each row expects one report that carries the whole image.
    QTest::newRow("560 colourful: image 0") << variant("560", false, true, false) << 0 << listOf(ramp)
                                            << QList<QByteArray>{hex("0C 00 80 00 00 00 00 73")} << QByteArray()
                                            << 0 << 24;
    QTest::newRow("560 plain: image 1") << variant("560", true, false, false) << 1 << listOf(ramp)
                                        << QList<QByteArray>{hex("0C 01 80 00 00 00 00 72")} << QByteArray() << 1
                                        << 104;
    // A "553" mouse sends the same 10H report twice, each with the 24 colour bytes as its block.
    QTest::newRow("553 plain: the table twice") << variant("553", false, false, false) << 1 << listOf(ramp)
                                                << QList<QByteArray>{hex("10 01 18 00 00 00 00 D6"),
                                                                     hex("10 01 18 00 00 00 00 D6")}
                                                << bytesOf(ramp) << -1 << 0;
    QTest::newRow("553 colourful: the table twice, type 0") << variant("553", false, true, false) << 0
                                                            << listOf(ramp)
                                                            << QList<QByteArray>{hex("10 00 18 00 00 00 00 D7"),
                                                                                 hex("10 00 18 00 00 00 00 D7")}
                                                            << bytesOf(ramp) << -1 << 0;
    // With the 55328 chip and a non-zero eighth colour (bytes 21..23), one 10H report is sent, and
    // it uses type 0 even though type 1 was requested.
    QTest::newRow("553 55328 with colour 8: table, type 0") << variant("553", false, false, true) << 1
                                                            << listOf(ramp)
                                                            << QList<QByteArray>{hex("10 00 18 00 00 00 00 D7")}
                                                            << bytesOf(ramp) << -1 << 0;
    // Zeroing bytes 21..23 clears the eighth colour, which makes the chip variant send a single
    // 0CH report instead of the table.
    QList<int> noEighth = ramp;
    noEighth[21] = noEighth[22] = noEighth[23] = 0;
    QTest::newRow("553 55328 without colour 8: colour 1 alone")
        << variant("553", false, false, true) << 1 << listOf(noEighth)
        << QList<QByteArray>{hex("0C 05 0F 19 00 00 00 C6")} << QByteArray() << -1 << 0;
    // Expected block for the list {300, -5, 128, "abc"}: 300 becomes 255, -5 becomes 0, 128 stays,
    // "abc" becomes 0, and indices 4..23 are zero padding.
    QList<int> clamped(24, 0);
    clamped[0] = 255;
    clamped[1] = 0;
    clamped[2] = 128;
    QTest::newRow("553 values brought into 0..255, short list padded")
        << variant("553", false, false, false) << 1 << QVariantList{300, -5, 128, "abc"}
        << QList<QByteArray>{hex("10 01 18 00 00 00 00 D6"), hex("10 01 18 00 00 00 00 D6")} << bytesOf(clamped)
        << -1 << 0;
    // A list of three values on a "560" mouse still fills 24 bytes at offset 24; bytes past the
    // list are zero.
    QTest::newRow("560 colourful short list padded") << variant("560", false, true, false) << 0
                                                     << QVariantList{1, 2, 3}
                                                     << QList<QByteArray>{hex("0C 00 80 00 00 00 00 73")}
                                                     << QByteArray() << 0 << 24;
}

void TestLightingUpload::colours()
{
    QFETCH(MouseVariant, mouse);
    QFETCH(int, type);
    QFETCH(QVariantList, src24);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(QByteArray, block);
    QFETCH(int, image);
    QFETCH(int, offset);
    SensorFixture f(mouse);
    QVERIFY(f.isValid());
    // Only "560" rows name an image; for the others there is nothing to compare, so the snapshot
    // stays empty.
    const QByteArray before = image >= 0 ? f.image(image) : QByteArray();

    f.view->mouseSetRGBColor(uchar(type), src24);

    const QList<ReceivedCommand> sent = f.sent();
    QList<QByteArray> reports;
    for (const ReceivedCommand &c : sent)
        reports << c.command;
    // The whole sequence of report bytes is compared, so both the order and the count of reports
    // matter.
    QCOMPARE(reports, commands);
    for (const ReceivedCommand &c : sent)
        if (c.code() == 0x10)
            QCOMPARE(c.block, block);
    if (image >= 0) {
        // Builds the 24 colour bytes the image should hold: zero-filled first, so a short src24 is
        // padded. Only this path's rows use values that already fit in a byte.
        QByteArray colours(24, '\0');
        for (int i = 0; i < std::min<int>(24, src24.size()); ++i)
            colours[i] = char(src24.at(i).toInt());
        QByteArray expected = before;
        expected.replace(offset, 24, colours);
        QCOMPARE(f.image(image), expected);
        // The first report's block must be the whole updated image, not only the 24 colour bytes.
        QCOMPARE(sent[0].block, expected);
    }
}

// Each row optionally rewrites keys in p1.bin and reloads, then gives the lightValue triple and
// the 24 colour values that getLightSettings(false) must report after they are brought into range.
void TestLightingUpload::storedSettingsInRange_data()
{
    QTest::addColumn<MouseVariant>("mouse");
    QTest::addColumn<QVariantMap>("profile");
    QTest::addColumn<QList<int>>("lightValue");
    QTest::addColumn<QList<int>>("colorValue");

    // The colour values reported when the profile is left unchanged.
    const QList<int> shippedColours{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0,
                                    0, 255, 255, 255, 0, 255, 255, 255, 255, 255, 128, 0};
    QTest::newRow("shipped") << variant("553", false, false, false) << QVariantMap{} << QList<int>{0, 2, 4}
                             << shippedColours;
    // Expected colours for the stored {"300", "-1", "17"}: 255, 0, 17, then zeros up to 24 values.
    QList<int> damagedColours(24, 0);
    damagedColours[0] = 255;
    damagedColours[1] = 0;
    damagedColours[2] = 17;
    // A plain mouse has positions 0..3, so stored effect 4 becomes 0; speed step 9 becomes 4 and
    // brightness step -1 becomes 0.
    QTest::newRow("plain mouse, effect 4 and steps out of range")
        << variant("553", false, false, false)
        << QVariantMap{{"mouse/lightValue", QStringList{"4", "9", "-1"}},
                       {"mouse/colorValue", QStringList{"300", "-1", "17"}}}
        << QList<int>{0, 4, 0} << damagedColours;
    QTest::newRow("55328 keeps Breath Loop") << variant("553", false, false, true)
                                             << QVariantMap{{"mouse/lightValue", QStringList{"4", "1", "2"}}}
                                             << QList<int>{4, 1, 2} << shippedColours;
    QTest::newRow("colourful keeps Spotlight") << variant("560", false, true, false)
                                               << QVariantMap{{"mouse/lightValue", QStringList{"10", "0", "3"}}}
                                               << QList<int>{10, 0, 3} << shippedColours;
    // Position 11 is valid only with the 55328 chip; without it the effect falls back to 0 while
    // the steps stay.
    QTest::newRow("colourful without 55328 has no 11") << variant("560", false, true, false)
                                                       << QVariantMap{{"mouse/lightValue", QStringList{"11", "0", "3"}}}
                                                       << QList<int>{0, 0, 3} << shippedColours;
    QTest::newRow("colourful 55328 has 11") << variant("553", false, true, true)
                                            << QVariantMap{{"mouse/lightValue", QStringList{"11", "0", "3"}}}
                                            << QList<int>{11, 0, 3} << shippedColours;
}

void TestLightingUpload::storedSettingsInRange()
{
    QFETCH(MouseVariant, mouse);
    QFETCH(QVariantMap, profile);
    QFETCH(QList<int>, lightValue);
    QFETCH(QList<int>, colorValue);
    SensorFixture f(mouse);
    QVERIFY(f.isValid());
    // An empty map leaves p1.bin as shipped, which gives the "shipped" row its values.
    if (!profile.isEmpty())
        f.rewriteAndReload(QStringLiteral("p1.bin"), profile);
    const QVariantMap settings = f.view->getLightSettings(false);
    QCOMPARE(settings.value("lightValue").toList(), listOf(lightValue));
    QCOMPARE(settings.value("colorValue").toList(), listOf(colorValue));
    // The factory profile is read on recovery, whatever the current one holds.
    QCOMPARE(f.view->getLightSettings(true).value("lightValue").toList(), listOf({0, 2, 4}));
}

// Each row stores a last effect that is valid for that variant and checks the effect names, the
// position of Breath Loop and that the stored triple comes back unchanged.
void TestLightingUpload::effectListOfEachVariant_data()
{
    QTest::addColumn<MouseVariant>("mouse");
    QTest::addColumn<QStringList>("texts"); // name of each effect position's text
    // Index of the Breath Loop entry in texts, or -1 when the variant has none: 4 on plain with
    // the chip, 11 on colourful with the chip.
    QTest::addColumn<int>("breathLoop");
    QTest::addColumn<QList<int>>("lightValue"); // a stored last effect kept as it is

    const QStringList plain{"effectStatic", "effectBreath", "effectNeon", "effectOff"};
    const QStringList colourful = plain + QStringList{"effectTwinkling", "effectWave", "effectGliding",
                                                      "effectFingerMoving", "effectVerticalFlipping", "effectYoyo",
                                                      "effectSpotlight"};
    const QStringList breathLoop{"effectBreathLoop"};
    QTest::newRow("plain") << variant("553", false, false, false) << plain << -1 << QList<int>{3, 1, 2};
    QTest::newRow("plain 55328") << variant("553", false, false, true) << (plain + breathLoop) << 4
                                 << QList<int>{4, 1, 2};
    QTest::newRow("colourful") << variant("560", false, true, false) << colourful << -1 << QList<int>{10, 1, 2};
    QTest::newRow("colourful 55328") << variant("553", false, true, true) << (colourful + breathLoop) << 11
                                     << QList<int>{11, 1, 2};
}

void TestLightingUpload::effectListOfEachVariant()
{
    QFETCH(MouseVariant, mouse);
    QFETCH(QStringList, texts);
    QFETCH(int, breathLoop);
    QFETCH(QList<int>, lightValue);
    SensorFixture f(mouse);
    QVERIFY(f.isValid());
    // Only the effect is taken from the row; speed and brightness steps are stored as 1 and 2,
    // matching the last two values of every row's lightValue.
    f.rewriteAndReload(QStringLiteral("p1.bin"),
                       {{"mouse/lightValue", QStringList{QString::number(lightValue.at(0)), "1", "2"}}});
    const QVariantMap settings = f.view->getLightSettings(false);
    QCOMPARE(settings.value("effectTexts").toStringList(), texts);
    QCOMPARE(settings.value("breathLoopEffect").toInt(), breathLoop);
    QCOMPARE(settings.value("lightValue").toList(), listOf(lightValue));
    // The factory profile gives the same list.
    QCOMPARE(f.view->getLightSettings(true).value("effectTexts").toStringList(), texts);

    // One past the last effect is Static; the steps stay.
    f.rewriteAndReload(QStringLiteral("p1.bin"),
                       {{"mouse/lightValue", QStringList{QString::number(texts.size()), "1", "2"}}});
    // texts.size() is one past the last valid position for the variant (for example 4 on plain),
    // so the effect falls back to 0 (Static) while steps 1 and 2 are kept.
    QCOMPARE(f.view->getLightSettings(false).value("lightValue").toList(), listOf({0, 1, 2}));
}

// Generates main(), which creates the application object and runs every private slot above as a
// test, with the data rows of each *_data slot.
QTEST_MAIN(TestLightingUpload)
#include "tst_lighting_upload.moc"
