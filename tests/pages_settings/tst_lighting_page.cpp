// The lighting page in the real scene, against a virtual mouse of each
// variant: an effect, a speed step and a colour edited through the page's
// controls stay on the page until Save, which stores them in the current
// profile and sends them in the variant's encoding; the effect choice sets
// the sliders and the colour mask; the hue bar gives its colours; the restore
// button shows the factory lighting; a profile switch sends at once.
#include "../scene/scene_fixture.h"

namespace {

// Eight colours of three channels each, 24 numbers in all, used as every test profile's colour
// table.
const QString kProfileColours = QStringLiteral(
    "255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 255, 255, 255, 255, 255, 128, 0");

// Splits on comma plus space exactly. A piece that is not a number becomes 0.
QList<int> colourList(const QString &text)
{
    QList<int> values;
    for (const QString &item : text.split(QStringLiteral(", ")))
        values << item.toInt();
    return values;
}

// One byte per value, keeping the low eight bits, for comparing colours with what is sent.
QByteArray bytesOf(const QList<int> &values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

// The three lightValue numbers are the effect, the speed step and the brightness step, as the
// tests below read them back.
QMap<QString, QVariant> lightingProfile(const QString &lightValue)
{
    return {{QStringLiteral("mouse/lightValue"), lightValue.split(QStringLiteral(", "))},
            {QStringLiteral("mouse/colorValue"), kProfileColours.split(QStringLiteral(", "))}};
}

} // namespace

class TestLightingPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void editThenSaveStoresAndSends_data();
    void editThenSaveStoresAndSends();
    void effectChoiceSetsSlidersAndMask_data();
    void effectChoiceSetsSlidersAndMask();
    void colourBlocksPerVariant_data();
    void colourBlocksPerVariant();
    void hueBarGivesItsColours_data();
    void hueBarGivesItsColours();
    void restoreShowsTheFactoryLighting();
    void profileSwitchSendsTheNewLighting();

private:
    void typeInto(SceneFixture &fx, const char *field, const QString &text);
};

void TestLightingPage::init()
{
    // QML messages from the module's qrc files that match the pattern fail the current test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

// Clicks a number field, replaces its text by typing, and leaves it by
// clicking the page's title.
void TestLightingPage::typeInto(SceneFixture &fx, const char *field, const QString &text)
{
    QQuickItem *input = fx.item(field);
    QVERIFY(input);
    fx.click(input);
    QTRY_VERIFY(SceneFixture::findItem(input, "txtInput")->hasActiveFocus());
    QTest::keyClick(fx.view(), Qt::Key_End);
    // End followed by four backspaces empties any value up to 255. Return then takes the focus off
    // the field and commits the text.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(fx.view(), Qt::Key_Backspace);
    QTest::keyClicks(fx.view(), text);
    QTest::keyClick(fx.view(), Qt::Key_Return);
    QTRY_VERIFY(!SceneFixture::findItem(input, "txtInput")->hasActiveFocus());
}

void TestLightingPage::editThenSaveStoresAndSends_data()
{
    // isColorful and is55328 pick the variant. effectBytes differ by variant: 3, 0, 5 on a
    // colourful mouse, 2, 3, 2 on a plain one and 2, 3, 1 on the 55328.
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("isColorful");
    QTest::addColumn<bool>("is55328");
    QTest::addColumn<QByteArray>("effectBytes"); // mode, a, b for Breath at speed step 2
    QTest::newRow("553 colourful") << QStringLiteral("553") << true << false << QByteArray("\x03\x00\x05", 3);
    QTest::newRow("553 plain") << QStringLiteral("553") << false << false << QByteArray("\x02\x03\x02", 3);
    QTest::newRow("553 55328") << QStringLiteral("553") << false << true << QByteArray("\x02\x03\x01", 3);
    QTest::newRow("560 colourful") << QStringLiteral("560") << true << false << QByteArray("\x03\x00\x05", 3);
    QTest::newRow("560 plain") << QStringLiteral("560") << false << false << QByteArray("\x02\x03\x02", 3);
}

void TestLightingPage::editThenSaveStoresAndSends()
{
    QFETCH(QString, family);
    QFETCH(bool, isColorful);
    QFETCH(bool, is55328);
    QFETCH(QByteArray, effectBytes);
    SceneFixture fx;
    // The profile starts with effect 0, speed 1 and brightness 4. This effect hides the speed
    // slider and shows the brightness slider.
    QVERIFY(fx.start(family, {isColorful, is55328, true}, lightingProfile(QStringLiteral("0, 1, 4"))));
    QObject *page = fx.find("lightControlMain");
    QCOMPARE(page->property("effect").toInt(), 0);
    QVERIFY(!fx.item("lightSpeed")->isVisible());
    QVERIFY(fx.item("lightBrightness")->isVisible());

    // Breath: the speed slider at 0, then moved to step 2.
    QVERIFY(fx.chooseFromList(fx.quickItem("lightModel"), 1));
    QTRY_COMPARE(page->property("effect").toInt(), 1);
    QVERIFY(page->property("isSave").toBool());
    QQuickItem *speed = fx.item("lightSpeed");
    QVERIFY(speed->isVisible());
    QVERIFY(!fx.item("lightBrightness")->isVisible());
    // Choosing Breath puts the speed step at 0, not at the stored 1.
    QCOMPARE(speed->property("step").toInt(), 0);
    QQuickItem *speedSlider = SceneFixture::findItem(speed, "stepSliderButton");
    // The click lands at x 97, computed as 4 + 2 × 42.5 + 8, which the slider takes as step 2.
    fx.click(speedSlider, QPointF(4 + 2 * 42.5 + 8, 3));
    QTRY_COMPARE(speed->property("step").toInt(), 2);

    // Colour 1 typed in; a number beyond 255 cannot be typed.
    fx.click(fx.item("colorBlock0"));
    // Block 0 was clicked first, so the typed channels edit colour 1.
    typeInto(fx, "redInput", QStringLiteral("18"));
    typeInto(fx, "greenInput", QStringLiteral("52"));
    typeInto(fx, "blueInput", QStringLiteral("860"));
    // The third digit of 860 is refused, leaving 86. 18, 52 and 86 are hex 12, 34 and 56, so
    // colour 1 reads #123456.
    QCOMPARE(SceneFixture::findItem(fx.item("blueInput"), "txtInput")->property("text").toString(), QStringLiteral("86"));
    QCOMPARE(page->property("colors").toStringList().first(), QStringLiteral("#123456"));

    // Nothing stored or sent before Save.
    QCOMPARE(fx.stored(QStringLiteral("mouse/lightValue")).toStringList(), QStringList({"0", "1", "4"}));
    // Neither the effect command 0x0D nor the single-colour command 0x0C has gone out.
    QVERIFY(fx.commandsOf(0x0D).isEmpty());
    QVERIFY(fx.commandsOf(0x0C).isEmpty());

    QVERIFY(fx.save());
    QVERIFY(!page->property("isSave").toBool());
    // lightValue becomes Breath at step 2, with brightness 4 unchanged.
    QCOMPARE(fx.storedInts(QStringLiteral("mouse/lightValue")), (QList<int>{1, 2, 4}));
    QList<int> colours = colourList(kProfileColours);
    colours[0] = 0x12;
    colours[1] = 0x34;
    colours[2] = 0x56;
    if (is55328)
        colours[21] = colours[22] = colours[23] = 0; // only Breath Loop keeps colour 8
    QCOMPARE(fx.storedInts(QStringLiteral("mouse/colorValue")), colours);

    const QByteArray colourBytes = bytesOf(colours);
    if (family == QLatin1String("553")) {
        // The 553 gets one effect command. The three bytes after the code are the expected effect
        // bytes, and the virtual mouse keeps them.
        const QList<ReceivedCommand> effects = fx.commandsOf(0x0D);
        QCOMPARE(effects.size(), 1);
        QCOMPARE(effects[0].command.mid(1, 3), effectBytes);
        QCOMPARE(fx.mouse()->ledEffect(), effectBytes);
        const QList<ReceivedCommand> tables = fx.commandsOf(0x10);
        if (is55328) {
            // Colour 8 cleared: colour 1 alone, with 0CH.
            QVERIFY(tables.isEmpty());
            QCOMPARE(fx.commandsOf(0x0C).size(), 1);
            QCOMPARE(fx.commandsOf(0x0C)[0].command.mid(1, 3), colourBytes.left(3));
        } else {
            // The table goes out twice.
            QCOMPARE(tables.size(), 2);
            // Parameter 1 is 0 on a colourful mouse and 1 on a plain one, and each block holds all
            // 24 colour bytes.
            for (const ReceivedCommand &c : tables) {
                QCOMPARE(c.param(1), isColorful ? 0 : 1);
                QCOMPARE(c.block, colourBytes);
            }
        }
    } else {
        // On the 560 the effect bytes sit at offset 71 of image 1. A colourful mouse gets its
        // colours at offset 24 of image 0; the others get them at offset 104 of image 1.
        const QByteArray image1 = fx.sentImage(1);
        QCOMPARE(image1.size(), 128);
        QCOMPARE(image1.mid(71, 3), effectBytes);
        if (isColorful)
            QCOMPARE(fx.sentImage(0).mid(24, 24), colourBytes);
        else
            QCOMPARE(image1.mid(104, 24), colourBytes);
    }
}

void TestLightingPage::effectChoiceSetsSlidersAndMask_data()
{
    // Rows start from a stored speed 3 and brightness 2; the step columns give the slider steps
    // after the choice. height is the page height, and masked tells whether the colour mask covers
    // the blocks.
    QTest::addColumn<bool>("isColorful");
    QTest::addColumn<bool>("is55328");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("speedShown");
    QTest::addColumn<bool>("brightnessShown");
    QTest::addColumn<int>("speedStep");      // the stored 3 where the choice leaves it
    QTest::addColumn<int>("brightnessStep"); // the stored 2 where the choice leaves it
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("masked");
    QTest::newRow("Static") << true << false << 0 << false << true << 3 << 4 << 210 << false;
    QTest::newRow("Breath") << true << false << 1 << true << false << 0 << 2 << 210 << false;
    QTest::newRow("Neon") << true << false << 2 << true << false << 0 << 2 << 210 << true;
    QTest::newRow("OFF") << true << false << 3 << false << false << 3 << 0 << 168 << true;
    QTest::newRow("Twinkling") << true << false << 4 << false << true << 3 << 4 << 210 << false;
    QTest::newRow("Wave") << true << false << 5 << true << true << 0 << 4 << 248 << true;
    QTest::newRow("Gliding") << true << false << 6 << false << false << 0 << 4 << 168 << true;
    QTest::newRow("Finger Moving") << true << false << 7 << false << true << 3 << 4 << 210 << true;
    QTest::newRow("Vertical Flipping") << true << false << 8 << true << true << 0 << 4 << 248 << true;
    QTest::newRow("YO-YO") << true << false << 9 << true << true << 0 << 4 << 248 << false;
    QTest::newRow("Spotlight") << true << false << 10 << true << true << 0 << 4 << 248 << false;
    QTest::newRow("Breath Loop (55328)") << false << true << 4 << true << false << 0 << 2 << 210 << false;
}

void TestLightingPage::effectChoiceSetsSlidersAndMask()
{
    QFETCH(bool, isColorful);
    QFETCH(bool, is55328);
    QFETCH(int, position);
    QFETCH(bool, speedShown);
    QFETCH(bool, brightnessShown);
    QFETCH(int, speedStep);
    QFETCH(int, brightnessStep);
    QFETCH(int, height);
    QFETCH(bool, masked);
    SceneFixture fx;
    QVERIFY(fx.start(QStringLiteral("553"), {isColorful, is55328, true}, lightingProfile(QStringLiteral("1, 3, 2"))));
    QObject *page = fx.find("lightControlMain");
    auto *list = fx.quickItem("lightModel");
    // Four effects exist on every variant, seven more on a colourful mouse and one more, Breath
    // Loop, on the 55328. That gives 11 or 5 rows in this data.
    QCOMPARE(list->property("count").toInt(), 4 + (isColorful ? 7 : 0) + (is55328 ? 1 : 0));
    // Colour 2 selected first: the choice goes back to colour 1.
    fx.call(page, "selectBlock", {1});
    QCOMPARE(page->property("selectedBlock").toInt(), 1);

    // Calling the list's valueChange sets the effect at once, so the checks below need no waiting.
    QVERIFY(QMetaObject::invokeMethod(list, "valueChange", Q_ARG(int, position)));
    QCOMPARE(page->property("effect").toInt(), position);
    QVERIFY(page->property("isSave").toBool());
    // Any effect choice moves the selection back to colour 1.
    QCOMPARE(page->property("selectedBlock").toInt(), 0);
    QCOMPARE(fx.item("lightSpeed")->isVisible(), speedShown);
    QCOMPARE(fx.item("lightBrightness")->isVisible(), brightnessShown);
    QCOMPARE(fx.item("lightSpeed")->property("step").toInt(), speedStep);
    QCOMPARE(fx.item("lightBrightness")->property("step").toInt(), brightnessStep);
    // Heights 168, 210 and 248 go with no slider, one slider and both sliders shown, per the rows
    // above.
    QCOMPARE(qobject_cast<QQuickItem *>(page)->height(), qreal(height));
    QCOMPARE(fx.item("colorMask")->isVisible(), masked);
    // The mask takes the clicks meant for the colours.
    fx.view()->grabFramebuffer();
    fx.click(fx.item("colorBlock1"));
    QCOMPARE(page->property("selectedBlock").toInt(), masked ? 0 : 1);
    // The page never runs into the bottom bar.
    auto *pageItem = qobject_cast<QQuickItem *>(page);
    // The page's bottom edge must not lie below the top of the save button.
    QVERIFY(pageItem->mapToScene(QPointF(0, pageItem->height())).y() <= fx.item("saveButton")->mapToScene({}).y());
}

void TestLightingPage::colourBlocksPerVariant_data()
{
    // shown is how many of the eight colour blocks are visible: eight on the colourful row, the
    // stage count on the plain rows, and one for Static or seven for Breath Loop on the 55328.
    QTest::addColumn<bool>("isColorful");
    QTest::addColumn<bool>("is55328");
    QTest::addColumn<int>("dpiCount");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shown");
    QTest::newRow("colourful") << true << false << 4 << 0 << 8;
    QTest::newRow("plain, 8 stages") << false << false << 8 << 0 << 8;
    QTest::newRow("plain, 3 stages") << false << false << 3 << 1 << 3;
    QTest::newRow("55328 Static") << false << true << 8 << 0 << 1;
    QTest::newRow("55328 Breath Loop") << false << true << 8 << 4 << 7;
}

void TestLightingPage::colourBlocksPerVariant()
{
    QFETCH(bool, isColorful);
    QFETCH(bool, is55328);
    QFETCH(int, dpiCount);
    QFETCH(int, position);
    QFETCH(int, shown);
    SceneFixture fx;
    QMap<QString, QVariant> profile = lightingProfile(QStringLiteral("%1, 0, 4").arg(position));
    profile.insert(QStringLiteral("mouse/dpiCount"), dpiCount);
    QVERIFY(fx.start(QStringLiteral("553"), {isColorful, is55328, false}, profile));
    int visible = 0;
    // Counts the visible blocks among all eight.
    for (int k = 0; k < 8; ++k)
        if (fx.item(QByteArray("colorBlock" + QByteArray::number(k)).constData())->isVisible())
            ++visible;
    QCOMPARE(visible, shown);
}

void TestLightingPage::hueBarGivesItsColours_data()
{
    // x is in pixels along the 200-pixel bar. The listed colours fall about a sixth of its width
    // apart, with red at the left end and white at the right.
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("colour");
    QTest::newRow("left end: red") << 1 << QStringLiteral("#ff0000");
    QTest::newRow("segment 1 start: yellow") << 34 << QStringLiteral("#ffff00");
    QTest::newRow("segment 3 start: cyan") << 100 << QStringLiteral("#00ffff");
    QTest::newRow("segment 4 start: blue") << 133 << QStringLiteral("#0000ff");
    QTest::newRow("right end: white") << 199 << QStringLiteral("#ffffff");
}

void TestLightingPage::hueBarGivesItsColours()
{
    QFETCH(int, x);
    QFETCH(QString, colour);
    SceneFixture fx;
    QVERIFY(fx.start(QStringLiteral("553"), {}, lightingProfile(QStringLiteral("0, 0, 4"))));
    QObject *page = fx.find("lightControlMain");
    fx.click(fx.item("colorBlock2"));
    QQuickItem *bar = fx.item("colorBarImage");
    QCOMPARE(bar->width(), 200.0);
    // The click goes to the bar's vertical middle at the row's x.
    fx.click(bar, QPointF(x, bar->height() / 2));
    QTRY_VERIFY(page->property("isSave").toBool());
    QCOMPARE(page->property("colors").toStringList().at(2), colour);
    // The channels are parsed from the hex string; for example, #ffff00 gives 255, 255, 0. Each
    // must show in its number field.
    const QList<int> channels{colour.mid(1, 2).toInt(nullptr, 16), colour.mid(3, 2).toInt(nullptr, 16),
                              colour.mid(5, 2).toInt(nullptr, 16)};
    QCOMPARE(SceneFixture::findItem(fx.item("redInput"), "txtInput")->property("text").toInt(), channels[0]);
    QCOMPARE(SceneFixture::findItem(fx.item("greenInput"), "txtInput")->property("text").toInt(), channels[1]);
    QCOMPARE(SceneFixture::findItem(fx.item("blueInput"), "txtInput")->property("text").toInt(), channels[2]);
    // Picking a colour is only an edit on the page, so nothing is sent.
    QVERIFY(fx.commands().isEmpty());
}

void TestLightingPage::restoreShowsTheFactoryLighting()
{
    SceneFixture fx;
    // Effect 5 with speed 1 and brightness 1 lets the factory values be told apart.
    QVERIFY(fx.start(QStringLiteral("553"), {}, lightingProfile(QStringLiteral("5, 1, 1"))));
    QObject *page = fx.find("lightControlMain");
    QCOMPARE(page->property("effect").toInt(), 5);
    fx.click(fx.item("lightRestore"));
    const QStringList factoryLight =
        fx.value(QStringLiteral("modules/setting/pD.bin"), QStringLiteral("mouse/lightValue")).toStringList();
    // An absent factory entry reads as 0 here.
    QTRY_COMPARE(page->property("effect").toInt(), factoryLight.value(0).toInt());
    QCOMPARE(fx.item("lightBrightness")->property("step").toInt(), factoryLight.value(2).toInt());
    QVERIFY(page->property("isSave").toBool());
    // Nothing is sent, and the profile keeps its own values until Save.
    QVERIFY(fx.commands().isEmpty());
    QCOMPARE(fx.stored(QStringLiteral("mouse/lightValue")).toStringList(), QStringList({"5", "1", "1"}));
    QVERIFY(fx.save());
    QCOMPARE(fx.stored(QStringLiteral("mouse/lightValue")).toStringList(), factoryLight);
}

void TestLightingPage::profileSwitchSendsTheNewLighting()
{
    SceneFixture fx;
    // Profile 1 holds effect 2 at speed step 4.
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouse/lightValue"), QStringList{"2", "4", "0"});
    QVERIFY(fx.start(QStringLiteral("553"), {}, lightingProfile(QStringLiteral("0, 0, 4"))));
    QObject *page = fx.find("lightControlMain");
    fx.call(fx.root(), "switchProfile", {1});
    QTRY_VERIFY(fx.view()->isEnabled());
    QCOMPARE(page->property("effect").toInt(), 2);
    QCOMPARE(fx.item("lightSpeed")->property("step").toInt(), 4);
    // Neon on a colourful mouse at speed step 4: mode 4, b 1.
    QCOMPARE(fx.commandsOf(0x0D).value(0).command.mid(1, 3), QByteArray("\x04\x00\x01", 3));
    // The colour table follows twice, as it does after a Save.
    QCOMPARE(fx.commandsOf(0x10).size(), 2);
}

QTEST_MAIN(TestLightingPage)
#include "tst_lighting_page.moc"
