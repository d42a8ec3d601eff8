// The button list, the mouse picture and the assignment page, driven through
// the pointer and the global input entry of the scene; what reaches the
// profile file and the virtual mouse.
#include "../scene/scene_fixture.h"

#include "view/key_matrix_encoder.h"
#include "view/scene_key_catalogue.h"

namespace {

const QString profile0 = QStringLiteral("modules/setting/p1.bin");

QList<qint64> storedCodes(SceneFixture &fx, int button)
{
    QList<qint64> codes;
    for (const QString &text : fx.value(profile0, QStringLiteral("mouseKeyMatrix/") + QString::number(button)).toStringList())
        codes << text.toLongLong();
    return codes;
}

QList<qint64> codesOfRow(SceneFixture &fx, int button)
{
    return fx.listedCodes().mid(4 * button, 4);
}

QByteArray expectedMatrix(SceneFixture &fx, const QString &family)
{
    const KeyMatrix matrix = KeyMatrixEncoder(family == QLatin1String("560") ? kKeyMatrixDialect560
                                                                             : kKeyMatrixDialect553)
                                 .encode(fx.listedCodes());
    return QByteArray(reinterpret_cast<const char *>(matrix.data()), int(matrix.size()));
}

} // namespace

class TestButtonPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void assignThroughThePointerSavesAndSends_data();
    void assignThroughThePointerSavesAndSends();
    void hotSpotOpensTheAssignmentPage();
    void everyFunctionKindWritesItsDefinition_data();
    void everyFunctionKindWritesItsDefinition();
    void fireAndCombinationKeysAreCaptured();
    void emptyCombinationLeavesTheDefinition();
    void restoreGivesTheFactoryDefinitions();
    void profileSwitchAndResetSendInOrder();
};

void TestButtonPages::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

void TestButtonPages::assignThroughThePointerSavesAndSends_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("553") << QStringLiteral("553");
    QTest::newRow("560") << QStringLiteral("560");
}

// Row 4 of the list, "Middle Key", close, Save: the profile and the mouse's
// normal key matrix hold the new definition.
void TestButtonPages::assignThroughThePointerSavesAndSends()
{
    QFETCH(QString, family);
    SceneFixture fx;
    QVERIFY(fx.bootShown(family));
    QObject *page = fx.find("keyAssigmentMain");

    fx.click(fx.item("keyRow3"));
    QTRY_VERIFY(page->property("visible").toBool());
    QCOMPARE(fx.pageValue("mouseMain", "selectKey").toInt(), 3);
    fx.click(SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "mouseChoice1"), QPointF(5, 6));
    QCOMPARE(page->property("keyString").toString(), fx.text("keyAssignment", "middleKey"));
    fx.click(SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "closeMark"));
    QTRY_VERIFY(!page->property("visible").toBool());
    QCOMPARE(codesOfRow(fx, 3), (QList<qint64>{0x00, 0x00, 0xF2, 0x00}));
    QVERIFY(fx.pageValue("keyMatrixMain", "isSave").toBool());
    QCOMPARE(fx.pageValue("mouseMain", "selectKey").toInt(), -1);

    fx.mouse()->clearTraffic();
    fx.click(fx.item("saveButton"));
    QTRY_VERIFY(!fx.pageValue("keyMatrixMain", "isSave").toBool());
    QCOMPARE(storedCodes(fx, 3), (QList<qint64>{0x00, 0x00, 0xF2, 0x00}));
    // A "560" mouse keeps the matrix in a 128-byte block.
    QCOMPARE(fx.mouse()->keyMatrix(1).left(64), expectedMatrix(fx, family));
    QCOMPARE(fx.codes().count(family == QLatin1String("560") ? 0x0D : 0x12), 1);
}

// A click on a button of the mouse picture (its dot, its numbered badge or
// the button as drawn) opens that button's assignment page, as a click on
// its row of the list does. One start serves every case: the page is closed
// between them.
void TestButtonPages::hotSpotOpensTheAssignmentPage()
{
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QTRY_VERIFY(fx.quickItem("mouseMain") && fx.quickItem("mouseMain")->isVisible());
    QObject *page = fx.find("keyAssigmentMain");
    auto *pageItem = qobject_cast<QQuickItem *>(page);
    QVERIFY(pageItem);

    // Button 0 is the only left button of the factory profile: it opens
    // nothing, so it is not among these.
    for (int button : {1, 2, 3, 4, 5, 6, 7}) {
        for (const QByteArray part : {"dot", "badge", "area"}) {
            const QByteArray number = QByteArray::number(button);
            const QByteArray what = "button " + number + ", " + part;
            QQuickItem *target = part == "area" ? fx.item(("buttonArea" + number).constData())
                                                : SceneFixture::findItem(fx.item(("hotSpot" + number).constData()), part.constData());
            QVERIFY2(target, what.constData());
            fx.click(target);
            QTRY_VERIFY2(page->property("visible").toBool(), what.constData());
            QCOMPARE(fx.pageValue("mouseMain", "selectKey").toInt(), button);
            QVERIFY(fx.pageValue("mainMask", "visible").toBool());
            // The page shows that button and its definition.
            QCOMPARE(page->property("keyString").toString(),
                     SceneFixture::findItem(fx.item(("keyRow" + number).constData()), "keyText")->property("text").toString());
            QVERIFY2(SceneFixture::findItem(pageItem, "pageTitle")->property("text").toString().startsWith(
                         fx.text("keyAssignment", "key") + QString::number(button + 1) + QStringLiteral(" : ")),
                     what.constData());
            fx.click(SceneFixture::findItem(pageItem, "closeMark"));
            QTRY_VERIFY2(!page->property("visible").toBool(), what.constData());
            QCOMPARE(fx.pageValue("mouseMain", "selectKey").toInt(), -1);
        }
    }
}

void TestButtonPages::everyFunctionKindWritesItsDefinition_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<qint64>>("codes");
    QTest::addColumn<QString>("label"); // name of the text in the page's texts

    QTest::newRow("double click") << "mouseChoice5" << 5 << QList<qint64>{0x00, 0xF0, 0x1E, 0x02} << "doubleFire";
    QTest::newRow("back button") << "mouseChoice4" << 4 << QList<qint64>{0x00, 0x00, 0xF3, 0x00} << "backKey";
    QTest::newRow("media next") << "mediaList" << 1 << QList<qint64>{0x03, 0x00, 0xB5, 0x00} << "mediaNext";
    QTest::newRow("media player") << "mediaList" << 0 << QList<qint64>{0x03, 0x00, 0x83, 0x01} << "mediaPlayer";
    QTest::newRow("file manager") << "windowsList" << 0 << QList<qint64>{0x06, 0x00, 0x94, 0x01} << "myComputer";
    QTest::newRow("search") << "windowsList" << 2 << QList<qint64>{0x06, 0x00, 0x21, 0x02} << "search";
    QTest::newRow("select all") << "shortcutList" << 9 << QList<qint64>{0x07, 0x00, 0xE0, 0x04} << "shortcutSelectAll";
    QTest::newRow("sniper") << "dpiChoice3" << 3 << QList<qint64>{0x05, 0x00, 0x04, 0x00} << "sniperKey";
    QTest::newRow("dpi loop") << "dpiChoice2" << 2 << QList<qint64>{0x05, 0x00, 0x03, 0x00} << "dpiLoop";
    QTest::newRow("two gun") << "gunChoice1" << 1 << QList<qint64>{0x08, 0x00, 0x02, 0x00} << "gunTwo";
}

// Each chooser and radio button writes its definition and label; closing
// and saving stores and sends it.
void TestButtonPages::everyFunctionKindWritesItsDefinition()
{
    QFETCH(QString, control);
    QFETCH(int, choice);
    QFETCH(QList<qint64>, codes);
    QFETCH(QString, label);
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *page = fx.find("keyAssigmentMain");
    fx.call(fx.root(), "openKeyAssigment", {5});
    QVERIFY(page->property("visible").toBool());

    QQuickItem *item = SceneFixture::findItem(qobject_cast<QQuickItem *>(page), control.toLatin1().constData());
    QVERIFY(item);
    if (control.endsWith(QLatin1String("List")))
        QVERIFY(QMetaObject::invokeMethod(item, "valueChange", Q_ARG(int, choice)));
    else
        QVERIFY(QMetaObject::invokeMethod(item, "btnClick", Q_ARG(int, choice)));
    const QString text = fx.text("keyAssignment", qPrintable(label));
    QVERIFY(!text.isEmpty());
    QCOMPARE(page->property("keyString").toString(), text);
    QCOMPARE(page->property("title").toString().endsWith(QStringLiteral(" : ") + text), true);

    QVERIFY(QMetaObject::invokeMethod(page, "closeClicked"));
    QCOMPARE(codesOfRow(fx, 5), codes);
    QCOMPARE(SceneFixture::findItem(fx.item("keyRow5"), "keyText")->property("text").toString(), text);
    fx.mouse()->clearTraffic();
    fx.call(fx.root(), "saveAll");
    QCOMPARE(storedCodes(fx, 5), codes);
    if (codes.at(0) == 0x08) {
        // A gun function sends the normal matrix and the three recoil matrices.
        QCOMPARE(fx.codes().count(0x12), 4);
        QVERIFY(!fx.mouse()->keyMatrix(4).isEmpty());
    } else {
        QCOMPARE(fx.mouse()->keyMatrix(1), expectedMatrix(fx, QStringLiteral("553")));
    }
}

// Keys pressed anywhere on the desktop reach the root; the page takes them
// while its key boxes capture.
void TestButtonPages::fireAndCombinationKeysAreCaptured()
{
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *page = fx.find("keyAssigmentMain");
    const auto name = [&](int code) { return fx.view()->keyCatalogue().nameOf(code); };
    fx.call(fx.root(), "openKeyAssigment", {2});

    // Fire: the next key event ends the capture; rate 10 ms, endless.
    fx.click(SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "fireKeyBox"));
    QVERIFY(page->property("isFireInput").toBool());
    fx.call(fx.root(), "detectKeyboard", {true, 0x09});
    QVERIFY(!page->property("isFireInput").toBool());
    QCOMPARE((QList<qint64>{page->property("keyCode0").toLongLong(), page->property("keyCode1").toLongLong(),
                            page->property("keyCode2").toLongLong(), page->property("keyCode3").toLongLong()}),
             (QList<qint64>{0x01, 0x09, 10, 0}));
    // It reads as rapid fire, in the scene's language (Chinese here).
    QCOMPARE(page->property("keyString").toString(), QString::fromUtf8("连发功能：%1，10 ms").arg(name(0x09)));

    // Combination: modifiers set bits, two keys at most, releases ignored.
    fx.click(SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "comboKeyBox"));
    QVERIFY(page->property("isComboInput").toBool());
    for (const auto &[down, code] : std::initializer_list<std::pair<bool, int>>{
             {true, 0xE0}, {true, 0xE1}, {true, 0x16}, {false, 0x16}, {true, 0x07}, {true, 0x09}})
        fx.call(fx.root(), "detectKeyboard", {down, code});
    fx.click(SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "comboConfirm"));
    QVERIFY(!page->property("isComboInput").toBool());
    QCOMPARE((QList<qint64>{page->property("keyCode0").toLongLong(), page->property("keyCode1").toLongLong(),
                            page->property("keyCode2").toLongLong(), page->property("keyCode3").toLongLong()}),
             (QList<qint64>{0x02, 0x03, 0x16, 0x07}));
    QCOMPARE(page->property("keyString").toString(),
             QStringList({name(0xE0), name(0xE1), name(0x16), name(0x07)}).join(QStringLiteral(" + ")));

    // Keys outside a capture change nothing.
    fx.call(fx.root(), "detectKeyboard", {true, 0x04});
    QCOMPARE(page->property("keyCode2").toInt(), 0x16);
    QVERIFY(QMetaObject::invokeMethod(page, "closeClicked"));
    QCOMPARE(codesOfRow(fx, 2), (QList<qint64>{0x02, 0x03, 0x16, 0x07}));
}

void TestButtonPages::emptyCombinationLeavesTheDefinition()
{
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *page = fx.find("keyAssigmentMain");
    const QList<qint64> before = codesOfRow(fx, 1);
    fx.call(fx.root(), "openKeyAssigment", {1});
    fx.click(SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "comboKeyBox"));
    fx.call(fx.root(), "detectKeyboard", {false, 0x04}); // a release only
    fx.click(SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "comboConfirm"));
    QVERIFY(QMetaObject::invokeMethod(page, "closeClicked"));
    QCOMPARE(codesOfRow(fx, 1), before);
    QVERIFY(!fx.pageValue("keyMatrixMain", "isSave").toBool());
}

// The page's back arrow gives one button its factory definition, the list's
// back arrow all of them.
void TestButtonPages::restoreGivesTheFactoryDefinitions()
{
    SceneFixture fx;
    fx.setValue(profile0, QStringLiteral("mouseKeyMatrix/1"), QStringList{"5", "0", "1", "0"});
    fx.setValue(profile0, QStringLiteral("mouseKeyMatrix/2"), QStringList{"5", "0", "2", "0"});
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QList<qint64> factory;
    for (int b = 0; b < 16; ++b) {
        for (const QString &text : fx.value(QStringLiteral("modules/setting/pD.bin"),
                                            QStringLiteral("mouseKeyMatrix/") + QString::number(b)).toStringList())
            factory << text.toLongLong();
    }
    QVERIFY(codesOfRow(fx, 1) != factory.mid(4, 4));

    fx.call(fx.root(), "openKeyAssigment", {1});
    QObject *page = fx.find("keyAssigmentMain");
    fx.click(SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "restoreMark"));
    QCOMPARE(codesOfRow(fx, 1), factory.mid(4, 4));
    QVERIFY(fx.pageValue("keyMatrixMain", "isSave").toBool());
    QVERIFY(QMetaObject::invokeMethod(page, "closeClicked"));
    QVERIFY(codesOfRow(fx, 2) != factory.mid(8, 4));

    fx.click(fx.item("restoreAllMark"));
    QCOMPARE(fx.listedCodes().mid(0, 56), factory.mid(0, 56));
    fx.call(fx.root(), "saveAll");
    QCOMPARE(storedCodes(fx, 2), factory.mid(8, 4));
}

// A switch and a reset send the button list first (key matrix, then the
// macros bound in that profile), then report rate, DPI and lighting, the gun
// mouse's matrix step, and on a reset the DPI stage and the gun slots last.
void TestButtonPages::profileSwitchAndResetSendInOrder()
{
    SceneFixture fx;
    const QString profile1 = QStringLiteral("modules/setting/p2.bin");
    fx.setValue(profile1, QStringLiteral("mouseKeyMatrix/3"), QStringList{"4", "0", "3", "0"});
    fx.setValue(profile1, QStringLiteral("mouseMacroKey/3"), QStringLiteral("Burst"));
    QVERIFY(QDir().mkpath(fx.path(QStringLiteral("modules/macro"))));
    fx.write(QStringLiteral("modules/macro/Burst.bin"),
             "[config]\nindex=0\ntotal=2\nrepeat=1\ndid=-1\n\n[macro]\n0=\"1,A\"\n1=\"2,A\"\n");
    QVERIFY(fx.bootShown(QStringLiteral("553")));

    fx.mouse()->clearTraffic();
    fx.call(fx.root(), "switchProfile", {1});
    QList<int> sent = fx.codes();
    const int matrix = firstCommand(sent, 0x12);
    const int macro = firstCommand(sent, 0x13);
    const int rate = firstCommand(sent, 0x01);
    const int dpi = firstCommand(sent, 0x11);
    QVERIFY2(matrix >= 0 && macro > matrix && rate > macro && dpi > rate, qPrintable(QString::number(sent.size())));
    QCOMPARE(fx.mouse()->macro(4), hexBytes({0x00, 0x01, 0x01, 0x04, 0x81, 0x04, 0x00, 0x00}) + QByteArray(120, '\0'));
    // The gun mouse's step comes after the pages: back to matrix 1.
    QVERIFY(firstCommand(sent, 0x02, dpi) > dpi);

    fx.mouse()->clearTraffic();
    fx.call(fx.root(), "factoryReset");
    sent = fx.codes();
    const int resetMatrix = firstCommand(sent, 0x12);
    const int resetDpi = firstCommand(sent, 0x11);
    const int stage = firstCommand(sent, 0x0B);
    const int guns = firstCommand(sent, 0x04);
    QVERIFY(resetMatrix >= 0 && resetDpi > resetMatrix && stage > resetDpi && guns > stage);
    QCOMPARE(sent.mid(guns).count(0x04), 3);
    QCOMPARE(fx.mouse()->currentDpi(), 2);
}

QTEST_MAIN(TestButtonPages)
#include "tst_button_pages.moc"
