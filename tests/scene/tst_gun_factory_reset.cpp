// The gun page keeps the guns of slots 1 to 3 under "mouse/selectGun" of the
// global configuration, written from a script array. Written as it came,
// the settings library streamed the script value into the file as an opaque
// blob that reads back as nothing. After a factory reset, and after a gun is
// picked, the file holds the three rows as a list of texts, the store reads
// them back as that list, and no streaming warning appears.
#include "../scene/scene_fixture.h"

#include <QJSValue>

class TestGunFactoryReset : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void slotsReadBackFromTheFile_data();
    void slotsReadBackFromTheFile();
};

void TestGunFactoryReset::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QJSValue|has no stored form")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

void TestGunFactoryReset::slotsReadBackFromTheFile_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("isReset"); // else gun row 4 is picked for slot 1
    QTest::addColumn<QStringList>("gunRows");
    QTest::newRow("553 factory reset") << QStringLiteral("553") << true << QStringList{"0", "1", "2"};
    QTest::newRow("560 factory reset") << QStringLiteral("560") << true << QStringList{"0", "1", "2"};
    QTest::newRow("553 gun picked") << QStringLiteral("553") << false << QStringList{"4", "4", "3"};
}

void TestGunFactoryReset::slotsReadBackFromTheFile()
{
    QFETCH(QString, family);
    QFETCH(bool, isReset);
    QFETCH(QStringList, gunRows);
    SceneFixture fx;
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("mouse/selectGun"), QStringList{"5", "4", "3"});
    QVERIFY(fx.start(family));
    QObject *gunPage = fx.find("gunControlMain");
    QCOMPARE(gunPage->property("currentGun").toInt(), 5);

    if (isReset) {
        fx.call(fx.root(), "factoryReset");
    } else {
        fx.call(fx.root(), "showModal", {QVariant::fromValue<QObject *>(gunPage)});
        fx.call(gunPage, "pickGun", {4});
    }

    // The line the settings library writes for a list of texts.
    const QByteArray line = "selectGun=" + gunRows.join(QStringLiteral(", ")).toLatin1() + '\n';
    QTRY_VERIFY2(fx.bytes(SceneFixture::kGlobal).contains(line), fx.bytes(SceneFixture::kGlobal).constData());
    QCOMPARE(fx.view()->getGlobalData(QStringLiteral("mouse/selectGun")), QVariant(gunRows));

    // The slots read back through the store as the page reads them when it is made.
    QVariant shown = fx.call(fx.find("gunData"), "readSlots");
    if (shown.metaType() == QMetaType::fromType<QJSValue>())
        shown = shown.value<QJSValue>().toVariant();
    QStringList shownTexts;
    for (const QVariant &row : shown.toList())
        shownTexts << row.toString();
    QCOMPARE(shownTexts, gunRows);
}

QTEST_MAIN(TestGunFactoryReset)
#include "tst_gun_factory_reset.moc"
