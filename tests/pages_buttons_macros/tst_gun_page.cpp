// The gun editor page: a gun edited and given to a slot reaches the recoil
// file, the global slot choice and, when the page closes, the mouse (gun
// data command on a "553" mouse, the slot's profile image on a "560" one),
// followed by the key matrix that carries the slots' periods.
#include "../scene/scene_fixture.h"

namespace {

const QString gunFile = QStringLiteral("modules/gun/gunData.bin");
const QString globalFile = QStringLiteral("modules/setting/apConfig.bin");

void leaveField(SceneFixture &fx, const char *name, const QString &text)
{
    QQuickItem *field = fx.item(name);
    QVERIFY(field);
    field->setProperty("textValue", text);
    QVERIFY(QMetaObject::invokeMethod(field, "endInputSignal"));
}

// The y byte a "553" mouse gets: negative when its third option byte is set.
int sentY(SceneFixture &fx, int y)
{
    return fx.mouse()->optionBytes().at(2) != 0 && y != 0 ? 256 - y : y;
}

} // namespace

class TestGunPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void editedGunOfASlotReachesTheMouse_data();
    void editedGunOfASlotReachesTheMouse();
    void factoryResetSetsTheFirstThreeGuns_data();
    void factoryResetSetsTheFirstThreeGuns();
    void keyMatrixCarriesTheStoredPeriods();
};

void TestGunPage::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

void TestGunPage::editedGunOfASlotReachesTheMouse_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("553") << QStringLiteral("553");
    QTest::newRow("560") << QStringLiteral("560");
}

void TestGunPage::editedGunOfASlotReachesTheMouse()
{
    QFETCH(QString, family);
    SceneFixture fx;
    fx.setValue(QStringLiteral("modules/setting/p1.bin"), QStringLiteral("mouseKeyMatrix/5"),
                QStringList{"8", "0", "3", "0"});
    QVERIFY(fx.bootShown(family));
    QStringList expected = fx.value(gunFile, QStringLiteral("gunData/4")).toStringList();
    QCOMPARE(expected.size(), 6);
    expected[4] = QStringLiteral("20");
    expected[5] = QStringLiteral("5");
    QObject *page = fx.find("gunControlMain");
    fx.click(fx.item("gunEditorEntry"));
    QTRY_VERIFY(page->property("visible").toBool());

    // Slot 3 in the drop-down, then the fifth gun in the list.
    QVERIFY(QMetaObject::invokeMethod(fx.item("slotList"), "valueChange", Q_ARG(int, 2)));
    fx.click(fx.item("gunRow4"));
    QCOMPARE(fx.value(globalFile, QStringLiteral("mouse/selectGun")).toStringList(), (QStringList{"0", "1", "4"}));
    leaveField(fx, "yInput", QStringLiteral("20"));
    leaveField(fx, "gunTimes", QStringLiteral("5"));
    QVERIFY(!fx.item("gunEndless")->property("isSelect").toBool());
    QCOMPARE(fx.item("redDot")->property("centerY").toReal(), 94.0 * 20 / 64 + 89);
    const QStringList record = fx.value(gunFile, QStringLiteral("gunData/4")).toStringList();
    QCOMPARE(record, expected);
    QCOMPARE(fx.value(gunFile, QStringLiteral("gunData/3")).toStringList().value(0), QStringLiteral("SCAR-L"));

    fx.mouse()->clearTraffic();
    fx.click(SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "closeMark"));
    QTRY_VERIFY(!page->property("visible").toBool());
    const QList<int> sent = fx.codes();
    if (family == QLatin1String("553")) {
        QCOMPARE(sent.count(0x04), 3);
        QCOMPARE(fx.mouse()->gunData(), hexBytes({5, 0, sentY(fx, 20), 2}));
        QVERIFY(firstCommand(sent, 0x12) > firstCommand(sent, 0x04));
    } else {
        const QByteArray image = fx.mouse()->profileImage(4);
        QCOMPARE(image.mid(78, 4), hexBytes({0xF0, 5, 0, 20}));
        QCOMPARE(uchar(image.at(65)) & 0x04, 0);
        QVERIFY(firstCommand(sent, 0x0D) > firstCommand(sent, 0x0C));
    }
    // Closing again without an edit sends nothing.
    fx.call(fx.root(), "showModal", {QVariant::fromValue<QObject *>(page)});
    fx.mouse()->clearTraffic();
    fx.call(page, "close");
    QVERIFY(fx.codes().isEmpty());
}

// The page shown before the reset follows it; a page never opened is made
// from what the reset stored.
void TestGunPage::factoryResetSetsTheFirstThreeGuns_data()
{
    QTest::addColumn<bool>("pageFirst");
    QTest::newRow("page made before") << true;
    QTest::newRow("page never opened") << false;
}

void TestGunPage::factoryResetSetsTheFirstThreeGuns()
{
    QFETCH(bool, pageFirst);
    SceneFixture fx;
    fx.setValue(globalFile, QStringLiteral("mouse/selectGun"), QStringList{"5", "4", "3"});
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    if (pageFirst)
        QCOMPARE(fx.pageValue("gunControlMain", "currentGun").toInt(), 5);
    fx.mouse()->clearTraffic();
    fx.call(fx.root(), "factoryReset");
    QCOMPARE(fx.value(globalFile, QStringLiteral("mouse/selectGun")).toStringList(), (QStringList{"0", "1", "2"}));
    const int ys[] = {5, 7, 8};
    for (int row = 0; row < 3; ++row) {
        const QStringList record = fx.value(gunFile, QStringLiteral("gunData/") + QString::number(row)).toStringList();
        QCOMPARE(record.value(2), QStringLiteral("9"));
        QCOMPARE(record.value(4), QString::number(ys[row]));
    }
    QCOMPARE(fx.mouse()->gunData().mid(1), hexBytes({0, sentY(fx, 8), 2}));
    QCOMPARE(fx.pageValue("gunControlMain", "currentGun").toInt(), 0);
}

// The button list saved with the gun page never opened: the recoil matrices carry
// the firing periods of the stored slots' guns (0B slot period 00).
void TestGunPage::keyMatrixCarriesTheStoredPeriods()
{
    SceneFixture fx;
    fx.setValue(QStringLiteral("modules/setting/p1.bin"), QStringLiteral("mouseKeyMatrix/5"),
                QStringList{"8", "0", "3", "0"});
    fx.setValue(globalFile, QStringLiteral("mouse/selectGun"), QStringList{"4", "1", "5"});
    fx.setValue(gunFile, QStringLiteral("gunData/4"), QStringList{"UNP9", "L-Click", "20", "0", "10", "0"});
    fx.setValue(gunFile, QStringLiteral("gunData/1"), QStringList{"AKM", "L-Click", "300", "0", "10", "0"});
    fx.setValue(gunFile, QStringLiteral("gunData/5"), QStringList{"Thomson", "L-Click", "x", "0", "10", "0"});
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    // The main Save with an edited button list.
    fx.find("keyMatrixMain")->setProperty("isSave", true);
    fx.call(fx.root(), "saveAll");
    // Periods are kept to 4 .. 90 ms; an unreadable one is 10 ms.
    // Matrix 1 is the normal one, 2 to 4 those of gun slots 1 to 3.
    QCOMPARE(fx.mouse()->keyMatrix(2).left(4), hexBytes({0x0B, 0, 20, 0}));
    QCOMPARE(fx.mouse()->keyMatrix(3).left(4), hexBytes({0x0B, 1, 90, 0}));
    QCOMPARE(fx.mouse()->keyMatrix(4).left(4), hexBytes({0x0B, 2, 10, 0}));
    QVERIFY(!fx.root()->property("gunControlMain").value<QObject *>());
}

QTEST_MAIN(TestGunPage)
#include "tst_gun_page.moc"
