// A colour block of the lighting page (a swatch) picks which of the eight
// colours the hue bar and the number fields edit; the click alone changes no
// lighting value, so Save has nothing to send. A colour then picked on the
// hue bar lands in that block and Save sends the effect and the colour table
// with it, in the mouse family's encoding.
#include "../scene/scene_fixture.h"

namespace {

// The profile's colours 1 to 8 and the colour the hue bar gives at x = 34.
const QList<int> kColours{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 255, 255, 255, 255, 255, 128, 0};
constexpr int kYellowX = 34;
const QList<int> kYellow{255, 255, 0};

QStringList texts(const QList<int> &values)
{
    QStringList list;
    for (int v : values)
        list << QString::number(v);
    return list;
}

QByteArray bytesOf(const QList<int> &values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

} // namespace

class TestLightingSwatch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void swatchAloneChangesNothing_data();
    void swatchAloneChangesNothing();
    void swatchThenHueBarThenSaveSends_data();
    void swatchThenHueBarThenSaveSends();

private:
    static void addVariants();
    // Starts a mouse in Static at brightness step 4, shows the window and
    // clicks colour block `block`.
    static bool startAndClickSwatch(SceneFixture &fx, int block);
};

void TestLightingSwatch::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

void TestLightingSwatch::addVariants()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("isColorful");
    QTest::addColumn<QByteArray>("effectBytes"); // Static at brightness step 4
    QTest::newRow("553 colourful") << QStringLiteral("553") << true << QByteArray("\x01\xff\x00", 3);
    QTest::newRow("553 plain") << QStringLiteral("553") << false << QByteArray("\x01\x0a\x02", 3);
    QTest::newRow("560 colourful") << QStringLiteral("560") << true << QByteArray("\x01\xff\x00", 3);
    QTest::newRow("560 plain") << QStringLiteral("560") << false << QByteArray("\x01\x0a\x02", 3);
}

bool TestLightingSwatch::startAndClickSwatch(SceneFixture &fx, int block)
{
    const QMap<QString, QVariant> profile{{QStringLiteral("mouse/lightValue"), QStringList{"0", "0", "4"}},
                                          {QStringLiteral("mouse/colorValue"), texts(kColours)},
                                          {QStringLiteral("mouse/dpiCount"), 8}};
    QFETCH(QString, family);
    QFETCH(bool, isColorful);
    if (!fx.start(family, {isColorful, false, true}, profile))
        return false;
    fx.widget()->show();
    if (!QTest::qWaitForWindowExposed(fx.widget()))
        return false;
    // A frame lays out the row of blocks, as the screen would before a click.
    fx.view()->grabFramebuffer();
    QQuickItem *swatch = fx.item(QByteArray("colorBlock" + QByteArray::number(block)).constData());
    if (!swatch || !swatch->isVisible())
        return false;
    fx.click(swatch);
    return fx.find("lightControlMain")->property("selectedBlock").toInt() == block;
}

void TestLightingSwatch::swatchAloneChangesNothing_data()
{
    addVariants();
}

void TestLightingSwatch::swatchAloneChangesNothing()
{
    SceneFixture fx;
    QVERIFY(startAndClickSwatch(fx, 2));
    QObject *page = fx.find("lightControlMain");
    const QStringList colours = page->property("colors").toStringList();
    QCOMPARE(colours.at(2), QStringLiteral("#0000ff"));
    QVERIFY(!page->property("isSave").toBool());
    QVERIFY(!fx.root()->property("hasUnsavedEdits").toBool());

    fx.click(fx.quickItem("saveButton"));
    QVERIFY(fx.commands().isEmpty());
    QCOMPARE(page->property("colors").toStringList(), colours);
    QCOMPARE(fx.storedInts(QStringLiteral("mouse/colorValue")), kColours);
}

void TestLightingSwatch::swatchThenHueBarThenSaveSends_data()
{
    addVariants();
}

void TestLightingSwatch::swatchThenHueBarThenSaveSends()
{
    QFETCH(QString, family);
    QFETCH(bool, isColorful);
    QFETCH(QByteArray, effectBytes);
    SceneFixture fx;
    QVERIFY(startAndClickSwatch(fx, 2));
    QObject *page = fx.find("lightControlMain");
    QQuickItem *bar = fx.item("colorBarImage");
    fx.click(bar, QPointF(kYellowX, bar->height() / 2));
    QTRY_VERIFY(page->property("isSave").toBool());
    QCOMPARE(page->property("colors").toStringList().at(2), QStringLiteral("#ffff00"));
    QVERIFY(fx.commands().isEmpty());

    QVERIFY(fx.save());
    QList<int> colours = kColours;
    for (int i = 0; i < 3; ++i)
        colours[6 + i] = kYellow[i];
    QCOMPARE(fx.storedInts(QStringLiteral("mouse/lightValue")), (QList<int>{0, 0, 4}));
    QCOMPARE(fx.storedInts(QStringLiteral("mouse/colorValue")), colours);

    const QByteArray table = bytesOf(colours);
    if (family == QLatin1String("553")) {
        QCOMPARE(fx.codes(), (QList<int>{0x0D, 0x10, 0x10}));
        QCOMPARE(fx.commandsOf(0x0D)[0].command.mid(1, 3), effectBytes);
        for (const ReceivedCommand &c : fx.commandsOf(0x10)) {
            QCOMPARE(c.param(1), isColorful ? 0 : 1);
            QCOMPARE(c.param(2), 24);
            QCOMPARE(c.block, table);
        }
        QCOMPARE(fx.mouse()->ledEffect(), effectBytes);
    } else {
        const QByteArray image1 = fx.sentImage(1);
        QCOMPARE(image1.mid(71, 3), effectBytes);
        if (isColorful)
            QCOMPARE(fx.sentImage(0).mid(24, 24), table);
        else
            QCOMPARE(image1.mid(104, 24), table);
    }
}

QTEST_MAIN(TestLightingSwatch)
#include "tst_lighting_swatch.moc"
