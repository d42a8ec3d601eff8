// A key combination assigned on the assignment page is named in the button
// list by its codes: modifier names in bit order, then the keys, joined by
// "+" without spaces. The label right after the assignment and the one the
// list rebuilds from the stored definition after a restart are the same
// text, whatever order the keys were pressed in.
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
    QTest::newRow("Ctrl+A") << QStringLiteral("553") << QList<int>{0xE0, 0x04} << QList<int>{0xE0, 0x04}
                            << QStringLiteral("2, 1, 4, 0");
    QTest::newRow("Ctrl+A on 560") << QStringLiteral("560") << QList<int>{0xE0, 0x04} << QList<int>{0xE0, 0x04}
                                   << QStringLiteral("2, 1, 4, 0");
    QTest::newRow("key before modifier") << QStringLiteral("553") << QList<int>{0x04, 0xE0} << QList<int>{0xE0, 0x04}
                                         << QStringLiteral("2, 1, 4, 0");
    QTest::newRow("two modifiers, two keys") << QStringLiteral("553") << QList<int>{0xE2, 0x05, 0xE1, 0x04}
                                             << QList<int>{0xE1, 0xE2, 0x05, 0x04} << QStringLiteral("2, 6, 5, 4");
}

void TestCombinationLabel::liveAndRestartedLabelsAgree()
{
    QFETCH(QString, family);
    QFETCH(QList<int>, pressed);
    QFETCH(QList<int>, labelled);
    QFETCH(QString, stored);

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
        expected = parts.join(QLatin1Char('+'));

        QObject *page = fx.find("keyAssigmentMain");
        auto *pageItem = qobject_cast<QQuickItem *>(page);
        fx.call(fx.root(), "openKeyAssigment", {kButton});
        fx.click(SceneFixture::findItem(pageItem, "comboKeyBox"));
        QVERIFY(page->property("isComboInput").toBool());
        for (int code : pressed) {
            fx.call(fx.root(), "detectKeyboard", {true, code});
            fx.call(fx.root(), "detectKeyboard", {false, code});
        }
        fx.click(SceneFixture::findItem(pageItem, "comboConfirm"));
        QVERIFY(QMetaObject::invokeMethod(page, "closeClicked"));
        liveLabel = rowLabel(fx, kButton);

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
