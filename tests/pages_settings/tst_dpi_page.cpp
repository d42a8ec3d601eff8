// The DPI page and the report rate box in the real scene, against a virtual
// mouse of each family: edits stay on the page until Save, Save stores the
// stages in the current profile and sends them in the sensor's encoding, the
// restore button shows the factory stages, and a profile switch or a factory
// reset sends the new profile's stages at once, after the report rate and
// before the lighting. The report rate box stores and sends a choice at once.
#include "../scene/scene_fixture.h"

namespace {

// "3360": one byte per stage, DPI / 100 - 1.
QByteArray stageBytes3360(const QList<int> &values)
{
    // Integer division drops the remainder, so 400 gives 3, 6000 gives 59 and 250 gives 1; the
    // char conversion keeps the low eight bits.
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v / 100 - 1));
    return bytes;
}

// Reads a QVariant list of strings or numbers as ints. A variant that is not a list gives an empty
// list, and an entry that does not parse as a number gives 0.
QList<int> ints(const QVariant &list)
{
    QList<int> values;
    for (const QVariant &v : list.toList())
        values << v.toInt();
    return values;
}

// Returns the index of the first recorded command with that code, or -1 when none was sent.
// Because -1 sorts before every index, an order check only holds if its earliest code is known to
// be present.
int firstIndexOf(const QList<int> &codes, int code)
{
    return int(codes.indexOf(code));
}

// A command report as the mouse reads it: command, six parameters, then the
// checksum, NOT of the sum of the seven bytes before it.
QByteArray commandBytes(std::initializer_list<int> seven)
{
    // For {0x0B, 2, 0, 0, 0, 0, 0} the sum is 13, so the checksum byte is ~13 & 0xFF = 0xF2 and
    // the result is eight bytes long.
    QByteArray bytes;
    int sum = 0;
    for (int b : seven) {
        bytes.append(char(b));
        sum += b;
    }
    bytes.append(char(~sum & 0xFF));
    return bytes;
}

// The slider of stage `index` (0-based) placed at the position of `dpi`, as
// a drag that ends there reports it.
void placeStage(SceneFixture &fx, int index, int dpi)
{
    // positionOfDpi maps the DPI onto the slider's own minX..maxX range. The result is handed to
    // valueChangeDelay, the entry a finished drag uses, so the value goes through the page's
    // normal edit path.
    QObject *page = fx.find("dpiSettingMain");
    QQuickItem *slider =
        SceneFixture::findItem(fx.item(QByteArray("dpiStage" + QByteArray::number(index)).constData()), "dpiSlider");
    // A failing QVERIFY here returns only from this helper; the failure is still recorded against
    // the calling test.
    QVERIFY(slider);
    const int position = fx.call(page, "positionOfDpi", {dpi, slider->property("minX"), slider->property("maxX")}).toInt();
    QVERIFY(QMetaObject::invokeMethod(slider, "valueChangeDelay", Q_ARG(int, position)));
}

} // namespace

class TestDpiPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void editThenSaveStoresAndSends_data();
    void editThenSaveStoresAndSends();
    void restoreShowsTheFactoryStages();
    void profileSwitchSendsAtOnceInOrder_data();
    void profileSwitchSendsAtOnceInOrder();
    void factoryResetSendsFactoryStagesAndStage2_data();
    void factoryResetSendsFactoryStagesAndStage2();
    void damagedProfileReachesTheMouseInRange();
    void fewerStagesThanTheMouseIsInMovesItToTheLastKept_data();
    void fewerStagesThanTheMouseIsInMovesItToTheLastKept();
    void valueBetweenSliderPositionsTakesThePositionsDpi_data();
    void valueBetweenSliderPositionsTakesThePositionsDpi();
    void sensorWithALowerCeilingKeepsAndSendsWhatIsStored_data();
    void sensorWithALowerCeilingKeepsAndSendsWhatIsStored();
    void reportRateChoiceIsStoredAndSent_data();
    void reportRateChoiceIsStoredAndSent();
    void reportRateOfTheNewProfile_data();
    void reportRateOfTheNewProfile();
};

void TestDpiPage::init()
{
    // Any message from the page's own qrc QML files that matches the pattern, such as a binding
    // error or an unresolved name, fails the current test instead of passing unnoticed.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

void TestDpiPage::editThenSaveStoresAndSends_data()
{
    // The two families, 553 and 560, are shared by several other _data functions below.
    QTest::addColumn<QString>("family");
    QTest::newRow("553") << QStringLiteral("553");
    QTest::newRow("560") << QStringLiteral("560");
}

void TestDpiPage::editThenSaveStoresAndSends()
{
    QFETCH(QString, family);
    SceneFixture fx;
    // Three stages are in use out of a full eight-value table.
    QVERIFY(fx.start(family, {}, {{QStringLiteral("mouse/currentDpiCount"), 3},
                                  {QStringLiteral("mouse/dpiValueArray"),
                                   QStringList{"400", "800", "1600", "2400", "3200", "4000", "4800", "5600"}}}));
    QObject *page = fx.find("dpiSettingMain");
    QCOMPARE(ints(page->property("dpiValueArray")), (QList<int>{400, 800, 1600, 2400, 3200, 4000, 4800, 5600}));
    auto *segment = fx.quickItem("dpiSegment");
    // currentSelect is 0-based, so 2 stands for three stages, and only the first three stage rows
    // are visible.
    QCOMPARE(segment->property("currentSelect").toInt(), 2);
    QCOMPARE(segment->property("count").toInt(), 8);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(fx.item(QByteArray("dpiStage" + QByteArray::number(i)).constData())->isVisible(), i < 3);

    // Five stages in use.
    QVERIFY(fx.chooseFromList(segment, 4));
    // Row 4 of the segment list means five stages. isSave being true means the page holds an
    // unsaved edit.
    QTRY_COMPARE(page->property("currentDpiCount").toInt(), 5);
    QVERIFY(page->property("isSave").toBool());
    QVERIFY(fx.item("dpiStage4")->isVisible());
    QVERIFY(!fx.item("dpiStage5")->isVisible());

    // Stage 2 to the top of its slider, stage 3 to the bottom.
    QQuickItem *slider2 = SceneFixture::findItem(fx.item("dpiStage1"), "dpiSlider");
    QQuickItem *slider3 = SceneFixture::findItem(fx.item("dpiStage2"), "dpiSlider");
    QVERIFY(slider2 && slider3);
    // A click one pixel from the right end of stage 2's slider gives its maximum, 6000. The click
    // at x 1 on stage 3's slider gives the minimum, 200.
    fx.click(slider2, QPointF(slider2->width() - 1, 3));
    QTRY_VERIFY(page->property("isSave").toBool());
    QTRY_COMPARE(ints(page->property("dpiValueArray")).at(1), 6000);
    fx.click(slider3, QPointF(1, 3));
    QTRY_COMPARE(ints(page->property("dpiValueArray")).at(2), 200);
    // The root's hasUnsavedEdits reflects the page's pending edit.
    QVERIFY(fx.root()->property("hasUnsavedEdits").toBool());

    // Nothing is stored or sent before Save.
    QVERIFY(fx.commandsOf(family == QLatin1String("560") ? 0x0C : 0x11).isEmpty());
    // The store still holds the start value of stage 2.
    QCOMPARE(fx.storedInts(QStringLiteral("mouse/dpiValueArray")).at(1), 800);

    // Save clears isSave, stores the whole eight-value table and the count, and only then sends.
    QVERIFY(fx.save());
    QVERIFY(!page->property("isSave").toBool());
    const QList<int> saved{400, 6000, 200, 2400, 3200, 4000, 4800, 5600};
    QCOMPARE(fx.storedInts(QStringLiteral("mouse/dpiValueArray")), saved);
    QCOMPARE(fx.stored(QStringLiteral("mouse/currentDpiCount")).toInt(), 5);

    // With the 3360 encoding the saved table becomes 3, 59, 1, 23, 31, 39, 47, 55.
    const QByteArray bytes = stageBytes3360(saved);
    if (family == QLatin1String("553")) {
        // The 553 gets exactly one stage-table command. Parameter 1 holds the count, and the block
        // carries the five stages in use followed by one 0x80 byte for each of the three unused
        // stages.
        const QList<ReceivedCommand> sent = fx.commandsOf(0x11);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].param(1), 5);
        QCOMPARE(sent[0].block, bytes.left(5) + QByteArray(3, char(0x80)));
    } else {
        // A gun mouse gets the stage table in images 1 to 4.
        for (int image = 1; image <= 4; ++image) {
            // Each 128-byte image carries all eight codes twice, at offsets 84 and 92, even though
            // only five stages are in use. Byte 100 must read 0x1F in this case.
            const QByteArray sent = fx.sentImage(image);
            QCOMPARE(sent.size(), 128);
            QCOMPARE(sent.mid(84, 8), bytes);
            QCOMPARE(sent.mid(92, 8), bytes);
            QCOMPARE(int(uchar(sent.at(100))), 0x1F);
        }
    }
}

void TestDpiPage::restoreShowsTheFactoryStages()
{
    SceneFixture fx;
    // The profile starts with its own table and six stages, so the restored values can be told
    // apart from it.
    const QStringList own{"300", "700", "900", "1100", "1300", "1700", "1900", "2100"};
    QVERIFY(fx.start(QStringLiteral("553"), {}, {{QStringLiteral("mouse/currentDpiCount"), 6},
                                                 {QStringLiteral("mouse/dpiValueArray"), own}}));
    QObject *page = fx.find("dpiSettingMain");
    QCOMPARE(ints(page->property("dpiValueArray")).first(), 300);

    fx.click(fx.item("dpiRestore"));
    // The factory table is read from the setting file through the fixture. The test only requires
    // that it has eight entries.
    const QList<int> factory = ints(fx.value(QStringLiteral("modules/setting/pD.bin"),
                                             QStringLiteral("mouse/dpiValueArray")));
    QCOMPARE(factory.size(), 8);
    QTRY_COMPARE(ints(page->property("dpiValueArray")), factory);
    QVERIFY(page->property("isSave").toBool());
    QCOMPARE(page->property("currentDpiCount").toInt(), 6); // the count stays
    // Restore only refreshes the page: nothing goes to the mouse, and the profile keeps its own
    // table until Save.
    QVERIFY(fx.commands().isEmpty());
    QCOMPARE(fx.stored(QStringLiteral("mouse/dpiValueArray")).toStringList(), own);

    QVERIFY(fx.save());
    QCOMPARE(fx.storedInts(QStringLiteral("mouse/dpiValueArray")), factory);
    // With six stages in use, the block is the first six factory codes followed by two 0x80 bytes.
    QCOMPARE(fx.commandsOf(0x11).value(0).block, stageBytes3360(factory).left(6) + QByteArray(2, char(0x80)));
}

void TestDpiPage::profileSwitchSendsAtOnceInOrder_data()
{
    // Reuses the 553 and 560 rows.
    editThenSaveStoresAndSends_data();
}

void TestDpiPage::profileSwitchSendsAtOnceInOrder()
{
    QFETCH(QString, family);
    SceneFixture fx;
    // Profile 1 is given a table, a count of two and report rate row 1 before the scene starts, so
    // the switch has distinct data to load.
    const QStringList second{"1000", "2000", "3000", "4000", "5000", "6000", "800", "900"};
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouse/dpiValueArray"), second);
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouse/currentDpiCount"), 2);
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouse/reportRate"), 1);
    QVERIFY(fx.start(family));
    QObject *page = fx.find("dpiSettingMain");
    // An unsaved edit of the old profile is dropped by the switch.
    fx.call(page, "dpiValueProc", {0, 100, true});
    // The dpiValueProc call leaves an edit pending on the first profile's page.
    QVERIFY(page->property("isSave").toBool());

    // The view is disabled while the switch runs. Waiting for it to come back means every command
    // the switch sends has been recorded.
    fx.call(fx.root(), "switchProfile", {1});
    QTRY_VERIFY(fx.view()->isEnabled());
    // The pending edit is dropped by the switch, so isSave is false and the page shows profile 1.
    QVERIFY(!page->property("isSave").toBool());
    QCOMPARE(page->property("currentDpiCount").toInt(), 2);
    QCOMPARE(ints(page->property("dpiValueArray")), (QList<int>{1000, 2000, 3000, 4000, 5000, 6000, 800, 900}));
    // stored(key, 1) reads profile 1, and its table must be the one written before start.
    QCOMPARE(fx.stored(QStringLiteral("mouse/dpiValueArray"), 1).toStringList(), second);

    // This gives the codes 9, 19, 29, 39, 49, 59, 7, 8.
    const QByteArray bytes = stageBytes3360({1000, 2000, 3000, 4000, 5000, 6000, 800, 900});
    const QList<int> codes = fx.codes();
    if (family == QLatin1String("553")) {
        // Buttons, report rate, stages, lighting effect, colours.
        QVERIFY(firstIndexOf(codes, 0x12) >= 0);
        QVERIFY(firstIndexOf(codes, 0x12) < firstIndexOf(codes, 0x01));
        QVERIFY(firstIndexOf(codes, 0x01) < firstIndexOf(codes, 0x11));
        QVERIFY(firstIndexOf(codes, 0x11) < firstIndexOf(codes, 0x0D));
        QVERIFY(firstIndexOf(codes, 0x0D) < firstIndexOf(codes, 0x10));
        // Report rate row 1 goes out as interval 4. The stage block carries two codes and six 0x80
        // bytes.
        QCOMPARE(fx.commandsOf(0x01).value(0).param(1), 4);
        const QList<ReceivedCommand> stages = fx.commandsOf(0x11);
        QCOMPARE(stages.size(), 1);
        QCOMPARE(stages[0].param(1), 2);
        QCOMPARE(stages[0].block, bytes.left(2) + QByteArray(6, char(0x80)));
    } else {
        // On the 560 the report rate command 0x03 comes before the stage table 0x0C, and every
        // 0x03 carries interval 4 in parameter 2.
        QVERIFY(firstIndexOf(codes, 0x03) >= 0);
        QVERIFY(firstIndexOf(codes, 0x03) < firstIndexOf(codes, 0x0C));
        for (const ReceivedCommand &c : fx.commandsOf(0x03))
            QCOMPARE(c.param(2), 4);
        // Image 1 holds the table at offset 84; byte 100 must read 0x03 in this case.
        const QByteArray image = fx.sentImage(1);
        QCOMPARE(image.mid(84, 8), bytes);
        QCOMPARE(int(uchar(image.at(100))), 0x03);
    }
}

void TestDpiPage::factoryResetSendsFactoryStagesAndStage2_data()
{
    editThenSaveStoresAndSends_data();
}

void TestDpiPage::factoryResetSendsFactoryStagesAndStage2()
{
    QFETCH(QString, family);
    SceneFixture fx;
    // Seven stages are in use before the reset.
    QVERIFY(fx.start(family, {}, {{QStringLiteral("mouse/currentDpiCount"), 7},
                                  {QStringLiteral("mouse/dpiValueArray"),
                                   QStringList{"300", "700", "900", "1100", "1300", "1700", "1900", "2100"}}}));
    QObject *page = fx.find("dpiSettingMain");
    // The reset replaces the page and the stored profile with the factory data and sends it. The
    // view stays disabled until it ends.
    fx.call(fx.root(), "factoryReset");
    QTRY_VERIFY(fx.view()->isEnabled());

    const QList<int> factory = ints(fx.value(QStringLiteral("modules/setting/pD.bin"),
                                             QStringLiteral("mouse/dpiValueArray")));
    QCOMPARE(ints(page->property("dpiValueArray")), factory);
    QCOMPARE(fx.storedInts(QStringLiteral("mouse/dpiValueArray")), factory);
    // currentDPI is 0-based, so 1 means stage 2 is the current stage after the reset.
    QCOMPARE(page->property("currentDPI").toInt(), 1);
    const QList<int> codes = fx.codes();
    if (family == QLatin1String("553")) {
        // The block holds four factory codes and four 0x80 bytes. The stage command 0x0B, carrying
        // 2 in parameter 1, must come after the table.
        QCOMPARE(fx.commandsOf(0x11).value(0).block, stageBytes3360(factory).left(4) + QByteArray(4, char(0x80)));
        QVERIFY(firstIndexOf(codes, 0x11) < firstIndexOf(codes, 0x0B));
        QCOMPARE(fx.commandsOf(0x0B).value(0).param(1), 2);
        // The virtual mouse itself ends up on stage 2.
        QCOMPARE(fx.mouse()->currentDpi(), 2);
    } else {
        // On the 560 the factory codes sit at offset 84 of image 1, and every 0x04 command carries
        // 2 in parameter 2.
        QCOMPARE(fx.sentImage(1).mid(84, 8), stageBytes3360(factory));
        QCOMPARE(int(uchar(fx.sentImage(1).at(100))), 0x0F);
        QVERIFY(!fx.commandsOf(0x04).isEmpty());
        for (const ReceivedCommand &c : fx.commandsOf(0x04))
            QCOMPARE(c.param(2), 2);
    }
}

void TestDpiPage::damagedProfileReachesTheMouseInRange()
{
    SceneFixture fx;
    // Profile 1 holds out-of-range data: a stage count of 12, 40 stages in use, and only four
    // values, which are too high, not a number, negative and valid.
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouse/dpiCount"), 12);
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouse/currentDpiCount"), 40);
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouse/dpiValueArray"),
                QStringList{"70000", "abc", "-5", "1000"});
    QVERIFY(fx.start(QStringLiteral("553")));
    QObject *page = fx.find("dpiSettingMain");
    // The switch loads profile 1 through the back end, which corrects it.
    fx.call(fx.root(), "switchProfile", {1});
    QTRY_VERIFY(fx.view()->isEnabled());

    // The page shows and sends what the back end brought into range.
    const QVariantMap inRange = fx.view()->getDpiSettings(false);
    // getDpiSettings(false) returns the back end's corrected settings. The page is compared with
    // those rather than with fixed numbers, except where the test pins a value.
    QCOMPARE(page->property("currentDpiCount").toInt(), inRange.value(QStringLiteral("currentDpiCount")).toInt());
    // The stage count is held to 8, so the segment list also has eight rows.
    QCOMPARE(page->property("dpiCount").toInt(), 8);
    QCOMPARE(fx.quickItem("dpiSegment")->property("count").toInt(), 8);
    const QList<int> shown = ints(page->property("dpiValueArray"));
    QCOMPARE(shown, ints(inRange.value(QStringLiteral("dpiValueArray"))));
    // Every shown value must lie in 200..6000; a failure message names the offending value.
    for (int v : shown)
        QVERIFY2(v >= 200 && v <= 6000, qPrintable(QString::number(v)));
    // The one valid entry, 1000 at index 3, survives unchanged.
    QCOMPARE(shown.at(3), 1000);
    const QList<ReceivedCommand> sent = fx.commandsOf(0x11);
    QCOMPARE(sent.size(), 1);
    // All eight stages are in use, so the block has no 0x80 padding.
    QCOMPARE(sent[0].param(1), 8);
    QCOMPARE(sent[0].block, stageBytes3360(shown));
}

void TestDpiPage::fewerStagesThanTheMouseIsInMovesItToTheLastKept_data()
{
    // stageCommands lists the full stage-select commands, checksum included, expected after the
    // last stage table. An empty list means none is sent.
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("isGun");
    QTest::addColumn<int>("mouseStage");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QByteArray>>("stageCommands"); // after the stage table

    // On the 553, command 0x0B carries the new 1-based stage, which equals the kept count, in
    // parameter 1.
    QTest::newRow("553, stage 4, two stages") << "553" << true << 4 << 2
                                              << QList<QByteArray>{commandBytes({0x0B, 2, 0, 0, 0, 0, 0})};
    QTest::newRow("553, stage 7, one stage") << "553" << true << 7 << 1
                                             << QList<QByteArray>{commandBytes({0x0B, 1, 0, 0, 0, 0, 0})};
    // On the 560, command 0x04 carries the stage in parameter 2. The gun variant gets it once with
    // parameter 1 at 1; the other variant gets it four times with parameter 1 running from 1 to 4.
    QTest::newRow("560 gun, stage 4, two stages") << "560" << true << 4 << 2
                                                  << QList<QByteArray>{commandBytes({0x04, 1, 2, 0, 0, 0, 0})};
    QTest::newRow("560, stage 4, two stages")
        << "560" << false << 4 << 2
        << QList<QByteArray>{commandBytes({0x04, 1, 2, 0, 0, 0, 0}), commandBytes({0x04, 2, 2, 0, 0, 0, 0}),
                             commandBytes({0x04, 3, 2, 0, 0, 0, 0}), commandBytes({0x04, 4, 2, 0, 0, 0, 0})};
    // The stage the mouse is in is kept: nothing more is sent.
    QTest::newRow("553, stage 3, three stages") << "553" << true << 3 << 3 << QList<QByteArray>{};
    // Stage 3 of three and stage 2 of five are still kept, so only the table goes out.
    QTest::newRow("560, stage 2, five stages") << "560" << false << 2 << 5 << QList<QByteArray>{};
}

// The stage count lowered below the stage the mouse is in: after the stage
// table the mouse is put on the last stage kept, and the page lights it.
void TestDpiPage::fewerStagesThanTheMouseIsInMovesItToTheLastKept()
{
    QFETCH(QString, family);
    QFETCH(bool, isGun);
    QFETCH(int, mouseStage);
    QFETCH(int, count);
    QFETCH(QList<QByteArray>, stageCommands);
    SceneFixture fx;
    MouseFlags flags;
    // Only the two 560 rows differ in isGun, and that changes how many stage commands are
    // expected.
    flags.isGun = isGun;
    // All eight stages start in use, so any stage the mouse steps to is valid.
    QVERIFY(fx.start(family, flags, {{QStringLiteral("mouse/currentDpiCount"), 8}}));
    QObject *page = fx.find("dpiSettingMain");
    // The user steps the mouse to the stage with its own button.
    fx.mouse()->emitDpiSwitch(mouseStage);
    // currentDPI is one below the mouse's 1-based stage number.
    QTRY_COMPARE(page->property("currentDPI").toInt(), mouseStage - 1);
    // Traffic from the start and from the step is cleared, so only what Save sends is checked.
    fx.mouse()->clearTraffic();

    // Row count - 1 of the segment list selects count stages.
    QVERIFY(fx.chooseFromList(fx.quickItem("dpiSegment"), count - 1));
    QVERIFY(fx.save());
    QCOMPARE(fx.stored(QStringLiteral("mouse/currentDpiCount")).toInt(), count);

    const int tableCode = family == QLatin1String("560") ? 0x0C : 0x11;
    const int stageCode = family == QLatin1String("560") ? 0x04 : 0x0B;
    const QList<ReceivedCommand> sent = fx.commands();
    // The last stage-table command is found first, so every stage command can be required to come
    // after it.
    int lastTable = -1;
    QList<QByteArray> afterTable;
    for (int i = 0; i < sent.size(); ++i) {
        if (sent[i].code() == tableCode)
            lastTable = i;
    }
    QVERIFY(lastTable >= 0);
    for (int i = 0; i < sent.size(); ++i) {
        if (sent[i].code() == stageCode) {
            QVERIFY2(i > lastTable, "the stage goes after the stage table");
            afterTable << sent[i].command;
        }
    }
    QCOMPARE(afterTable, stageCommands);
    // The mouse stays on its stage when nothing is sent and otherwise ends on the count. For
    // example, stage 7 with one stage left gives 1, and the page then marks row 0 as current.
    const int shownStage = stageCommands.isEmpty() ? mouseStage : count;
    QCOMPARE(fx.mouse()->currentDpi(family == QLatin1String("560") ? 1 : 0), shownStage);
    QTRY_COMPARE(page->property("currentDPI").toInt(), shownStage - 1);
    QQuickItem *lit = fx.item(QByteArray("dpiStage" + QByteArray::number(shownStage - 1)).constData());
    QVERIFY(lit->isVisible());
    QVERIFY(lit->property("isCurrent").toBool());
}

void TestDpiPage::valueBetweenSliderPositionsTakesThePositionsDpi_data()
{
    // Reuses the 553 and 560 rows.
    editThenSaveStoresAndSends_data();
}

// A stored value the slider cannot stand for (2990 between 2950 and 3000
// on a 200..6000 slider in steps of 50) is shown, stored and sent as the
// DPI of its slider's position; the values on the slider stay as they are.
void TestDpiPage::valueBetweenSliderPositionsTakesThePositionsDpi()
{
    QFETCH(QString, family);
    SceneFixture fx;
    QVERIFY(fx.start(family, {}, {{QStringLiteral("mouse/currentDpiCount"), 8},
                                  {QStringLiteral("mouse/dpiValueArray"),
                                   QStringList{"2990", "1010", "4550", "1234", "5999", "200", "6000", "3050"}}}));
    QObject *page = fx.find("dpiSettingMain");
    // Each stored value is shown as its slider position's DPI: 2990 as 3000, 1010 as 1000, 1234 as
    // 1250 and 5999 as 6000. 4550, 200, 6000 and 3050 are already on the 50 grid.
    const QList<int> shown{3000, 1000, 4550, 1250, 6000, 200, 6000, 3050};
    QCOMPARE(ints(page->property("dpiValueArray")), shown);
    for (int i = 0; i < 8; ++i) {
        QQuickItem *stage = fx.item(QByteArray("dpiStage" + QByteArray::number(i)).constData());
        QCOMPARE(SceneFixture::findItem(stage, "dpiValue")->property("text").toString(), QString::number(shown[i]));
        // The slider stands where that DPI is.
        QQuickItem *slider = SceneFixture::findItem(stage, "dpiSlider");
        // The knob is searched among the slider's direct children only. If none is named knob, the
        // position check is skipped for that stage.
        QQuickItem *knob = nullptr;
        for (QQuickItem *child : slider->childItems())
            if (child->objectName() == QLatin1String("knob"))
                knob = child;
        // The knob's x, rounded and mapped back through dpiOfPosition, must give the shown value.
        if (knob)
            QCOMPARE(fx.call(page, "dpiOfPosition", {qRound(knob->x()), slider->property("minX"),
                                                     slider->property("maxX")}).toInt(), shown[i]);
    }

    // Stage 8 edited, Save: what is stored and sent is what was shown.
    placeStage(fx, 7, 2500);
    // Untouched stages are saved with their corrected values, such as 3000 in place of 2990; stage
    // 8 is saved as 2500.
    QVERIFY(fx.save());
    QList<int> saved = shown;
    saved[7] = 2500;
    QCOMPARE(fx.storedInts(QStringLiteral("mouse/dpiValueArray")), saved);
    // The codes follow from the corrected values, so 3000 gives 29 and 2500 gives 24.
    const QByteArray bytes = stageBytes3360(saved);
    if (family == QLatin1String("553"))
        QCOMPARE(fx.commandsOf(0x11).value(0).block, bytes);
    else
        QCOMPARE(fx.sentImage(1).mid(84, 8), bytes);
}

void TestDpiPage::sensorWithALowerCeilingKeepsAndSendsWhatIsStored_data()
{
    editThenSaveStoresAndSends_data();
}

// A "3050" sensor takes up to 4000 DPI; its table gives code 0 above. A
// Save keeps the stages nobody touched, above 4000 or not, and a stage
// placed above 4000 is stored as placed: each is sent as its own code, and
// the page crosses out the stages above 4000 and says why.
void TestDpiPage::sensorWithALowerCeilingKeepsAndSendsWhatIsStored()
{
    QFETCH(QString, family);
    SceneFixture fx;
    // The sensor type is written to the global file before start, so it is in place when the page
    // is created.
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("mouse/sensorType"), QStringLiteral("3050"));
    QVERIFY(fx.start(family, {}, {{QStringLiteral("mouse/currentDpiCount"), 8},
                                  {QStringLiteral("mouse/dpiValueArray"),
                                   QStringList{"500", "1000", "2000", "4000", "4800", "5500", "6000", "250"}}}));
    QObject *page = fx.find("dpiSettingMain");
    QCOMPARE(ints(page->property("dpiValueArray")), (QList<int>{500, 1000, 2000, 4000, 4800, 5500, 6000, 250}));
    // A stage counts as crossed out when its value label's font has strikeOut set.
    const auto crossedOut = [&fx](int index) {
        QQuickItem *stage = fx.item(QByteArray("dpiStage" + QByteArray::number(index)).constData());
        return SceneFixture::findItem(stage, "dpiValue")->property("font").value<QFont>().strikeOut();
    };
    for (int i = 0; i < 8; ++i)
        QCOMPARE(crossedOut(i), i >= 4 && i <= 6);
    QQuickItem *note = fx.item("dpiBeyondSensor");
    QVERIFY(note->isVisible());
    // The note's text must be the beyondSensor entry of dpiSetting and must not be empty.
    QCOMPARE(note->property("text").toString(), fx.text("dpiSetting", "beyondSensor"));
    QVERIFY(!note->property("text").toString().isEmpty());

    // Stage 2 to 4550, stage 1 to 1500.
    placeStage(fx, 1, 4550);
    // Stage 2 is placed above the ceiling on purpose. It is stored as placed, not limited to 4000.
    placeStage(fx, 0, 1500);
    QVERIFY(fx.save());
    // The untouched stages above 4000 also keep their values.
    const QList<int> saved{1500, 4550, 2000, 4000, 4800, 5500, 6000, 250};
    QCOMPARE(fx.storedInts(QStringLiteral("mouse/dpiValueArray")), saved);
    QCOMPARE(ints(page->property("dpiValueArray")), saved);
    // The newly placed 4550 is crossed out once saved.
    QVERIFY(crossedOut(1));
    // 1500 -> 6, above 4000 -> 0, 2000 -> 8, 4000 -> 0x48, 250 -> 1.
    const QByteArray bytes = hexBytes({0x06, 0x00, 0x08, 0x48, 0x00, 0x00, 0x00, 0x01});
    // Both families carry the same eight codes: the 553 in its stage block, the 560 at offset 84
    // of image 1.
    if (family == QLatin1String("553"))
        QCOMPARE(fx.commandsOf(0x11).value(0).block, bytes);
    else
        QCOMPARE(fx.sentImage(1).mid(84, 8), bytes);

    // Only stages in use count for the note.
    QVERIFY(fx.chooseFromList(fx.quickItem("dpiSegment"), 0));
    // With only stage 1 (1500) in use, no stage lies above 4000, so the note hides.
    QVERIFY(!note->isVisible());
}

void TestDpiPage::reportRateChoiceIsStoredAndSent_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("interval");
    // Row is the list position. Interval is what the mouse receives, 1000 divided by the rate in
    // Hz: 125 Hz gives 8 and 1000 Hz gives 1.
    for (const char *family : {"553", "560"}) {
        QTest::addRow("%s 125Hz", family) << QString::fromLatin1(family) << 0 << 8;
        QTest::addRow("%s 250Hz", family) << QString::fromLatin1(family) << 1 << 4;
        QTest::addRow("%s 500Hz", family) << QString::fromLatin1(family) << 2 << 2;
        QTest::addRow("%s 1000Hz", family) << QString::fromLatin1(family) << 3 << 1;
    }
}

void TestDpiPage::reportRateChoiceIsStoredAndSent()
{
    QFETCH(QString, family);
    QFETCH(int, row);
    QFETCH(int, interval);
    SceneFixture fx;
    // Start from a rate other than the one chosen.
    QVERIFY(fx.start(family, {}, {{QStringLiteral("mouse/reportRate"), row == 3 ? 0 : 3}}));
    // A choice from the list is stored and sent at once, with no Save needed.
    QVERIFY(fx.chooseFromList(fx.quickItem("reportRateList"), row));
    QTRY_COMPARE(fx.stored(QStringLiteral("mouse/reportRate")).toInt(), row);
    // It therefore never counts as an unsaved edit.
    QVERIFY(!fx.root()->property("hasUnsavedEdits").toBool());
    if (family == QLatin1String("553")) {
        // The 553 gets exactly one 0x01 command with the interval in parameter 1, and the virtual
        // mouse keeps that interval.
        QCOMPARE(fx.commandsOf(0x01).size(), 1);
        QCOMPARE(fx.commandsOf(0x01)[0].param(1), interval);
        QCOMPARE(fx.mouse()->reportRate(), interval);
    } else {
        // The 560 may get several 0x03 commands, and each one must carry the interval in parameter
        // 2.
        QVERIFY(!fx.commandsOf(0x03).isEmpty());
        for (const ReceivedCommand &c : fx.commandsOf(0x03))
            QCOMPARE(c.param(2), interval);
    }
}

void TestDpiPage::reportRateOfTheNewProfile_data()
{
    // stored is what profile 1 holds for the rate, or nothing. A missing entry, a non-number and a
    // row beyond the list all fall back to row 3, interval 1.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("interval");
    QTest::newRow("500Hz") << QVariant(2) << 2 << 2;
    QTest::newRow("125Hz") << QVariant(0) << 0 << 8;
    QTest::newRow("1000Hz") << QVariant(3) << 3 << 1;
    QTest::newRow("missing") << QVariant() << 3 << 1;
    QTest::newRow("damaged") << QVariant(QStringLiteral("fast")) << 3 << 1;
    QTest::newRow("beyond the list") << QVariant(9) << 3 << 1;
}

void TestDpiPage::reportRateOfTheNewProfile()
{
    QFETCH(QVariant, stored);
    QFETCH(int, shown);
    QFETCH(int, interval);
    SceneFixture fx;
    {
        // The scope ends before start, and destroying the QSettings writes the change to profile
        // 1's file.
        QSettings second(fx.path(SceneFixture::profileFile(1)), QSettings::IniFormat);
        if (stored.isValid())
            second.setValue(QStringLiteral("mouse/reportRate"), stored);
        else
            second.remove(QStringLiteral("mouse/reportRate"));
    }
    // The first profile starts on row 1, so a switch to any other row is visible.
    QVERIFY(fx.start(QStringLiteral("553"), {}, {{QStringLiteral("mouse/reportRate"), 1}}));
    QCOMPARE(fx.quickItem("reportRateList")->property("currentSelect").toInt(), 1);
    fx.call(fx.root(), "switchProfile", {1});
    QTRY_VERIFY(fx.view()->isEnabled());
    QCOMPARE(fx.quickItem("reportRateList")->property("currentSelect").toInt(), shown);
    // Exactly one rate command is recorded, and it carries the new profile's interval.
    QCOMPARE(fx.commandsOf(0x01).size(), 1);
    QCOMPARE(fx.commandsOf(0x01)[0].param(1), interval);
}

QTEST_MAIN(TestDpiPage)
#include "tst_dpi_page.moc"
