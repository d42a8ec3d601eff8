// A key combination assigned on the assignment page reads as it was typed:
// the names joined by " + " ("LCtrl + LShift + A"), modifiers in bit order,
// then the keys in the order pressed. The key box while typing, the page
// and the button list right after the assignment, and the list rebuilt from
// the stored definition after a restart all show that text.
#include "../scene/scene_fixture.h"

#include "view/scene_key_catalogue.h"

namespace {

const QString kProfile = QStringLiteral("modules/setting/p1.bin");
constexpr int kButton = 2;

QString rowLabel(SceneFixture &fx, int row)
{
    QObject *list = fx.find("keyMatrixMain");
    QObject *model = list ? qvariant_cast<QObject *>(list->property("modKeys")) : nullptr;
    return modelValue(model, row, "keyText").toString();
}

} // namespace

class TestCombinationLabel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void liveAndRestartedLabelsAgree_data();
    void liveAndRestartedLabelsAgree();
};

void TestCombinationLabel::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

void TestCombinationLabel::liveAndRestartedLabelsAgree_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QList<int>>("pressed");  // key codes in the order pressed
    QTest::addColumn<QList<int>>("labelled"); // the codes the label names, in its order
    QTest::addColumn<QString>("stored");      // "mouseKeyMatrix/2" in the profile file
    QTest::addColumn<QString>("text");        // the label
    QTest::newRow("Ctrl+A") << QStringLiteral("553") << QList<int>{0xE0, 0x04} << QList<int>{0xE0, 0x04}
                            << QStringLiteral("2, 1, 4, 0") << QStringLiteral("LCtrl + A");
    QTest::newRow("Ctrl+A on 560") << QStringLiteral("560") << QList<int>{0xE0, 0x04} << QList<int>{0xE0, 0x04}
                                   << QStringLiteral("2, 1, 4, 0") << QStringLiteral("LCtrl + A");
    QTest::newRow("Ctrl+Shift+A") << QStringLiteral("553") << QList<int>{0xE0, 0xE1, 0x04}
                                  << QList<int>{0xE0, 0xE1, 0x04} << QStringLiteral("2, 3, 4, 0")
                                  << QStringLiteral("LCtrl + LShift + A");
    QTest::newRow("key before modifier") << QStringLiteral("553") << QList<int>{0x04, 0xE0} << QList<int>{0xE0, 0x04}
                                         << QStringLiteral("2, 1, 4, 0") << QStringLiteral("LCtrl + A");
    QTest::newRow("two modifiers, two keys") << QStringLiteral("553") << QList<int>{0xE2, 0x05, 0xE1, 0x04}
                                             << QList<int>{0xE1, 0xE2, 0x05, 0x04} << QStringLiteral("2, 6, 5, 4")
                                             << QStringLiteral("LShift + LAlt + B + A");
}

void TestCombinationLabel::liveAndRestartedLabelsAgree()
{
    QFETCH(QString, family);
    QFETCH(QList<int>, pressed);
    QFETCH(QList<int>, labelled);
    QFETCH(QString, stored);
    QFETCH(QString, text);

    QString liveLabel;
    QString expected;
    QByteArray profile;
    {
        SceneFixture fx;
        QVERIFY(fx.bootShown(family));
        QStringList parts;
        for (int code : labelled)
            parts << fx.view()->keyCatalogue().nameOf(code);
        QVERIFY(!parts.contains(QString()));
        expected = parts.join(QStringLiteral(" + "));
        QCOMPARE(expected, text);
        QStringList typed;
        for (int code : pressed)
            typed << fx.view()->keyCatalogue().nameOf(code);

        QObject *page = fx.find("keyAssigmentMain");
        auto *pageItem = qobject_cast<QQuickItem *>(page);
        fx.call(fx.root(), "openKeyAssigment", {kButton});
        fx.click(SceneFixture::findItem(pageItem, "comboKeyBox"));
        QVERIFY(page->property("isComboInput").toBool());
        QQuickItem *box = SceneFixture::findItem(pageItem, "comboKeyBox");
        const auto boxText = [box] {
            const QList<QQuickItem *> children = box->childItems();
            return children.isEmpty() ? QString() : children.first()->property("text").toString();
        };
        for (int code : pressed) {
            fx.call(fx.root(), "detectKeyboard", {true, code});
            fx.call(fx.root(), "detectKeyboard", {false, code});
        }
        // While typing the box lists the keys in the order pressed.
        QCOMPARE(boxText(), typed.join(QStringLiteral(" + ")));
        fx.click(SceneFixture::findItem(pageItem, "comboConfirm"));
        // Confirmed, the page names the definition in the same form.
        QCOMPARE(boxText(), expected);
        QCOMPARE(page->property("keyString").toString(), expected);
        QVERIFY(SceneFixture::findItem(pageItem, "pageTitle")->property("text").toString().endsWith(
            QStringLiteral(" : ") + expected));
        QVERIFY(QMetaObject::invokeMethod(page, "closeClicked"));
        liveLabel = rowLabel(fx, kButton);
        QCOMPARE(SceneFixture::findItem(fx.item("keyRow2"), "keyText")->property("text").toString(), expected);

        QVERIFY(fx.root()->property("hasUnsavedEdits").toBool());
        fx.call(fx.root(), "saveAll");
        // The settings library writes the file from the event loop.
        const QByteArray line = "2=" + stored.toLatin1() + '\n';
        QTRY_VERIFY2(fx.bytes(kProfile).contains(line), fx.bytes(kProfile).constData());
        profile = fx.bytes(kProfile);
    }
    QCOMPARE(liveLabel, expected);

    // A restart on the same profile file: the list rebuilds the label.
    SceneFixture again;
    QVERIFY(again.isValid());
    QVERIFY(again.write(kProfile, profile));
    QVERIFY(again.bootShown(family));
    QCOMPARE(rowLabel(again, kButton), expected);
}

QTEST_MAIN(TestCombinationLabel)
#include "tst_combination_label.moc"
