// The scene calls the device object's command slots by name through the
// script engine; small integer arguments must reach the mouse unchanged.

#include "link_fixture.h"

#include <QJSEngine>
#include <QtTest>

class TestSceneCalls : public QObject
{
    Q_OBJECT

private slots:
    void scriptCallsReachTheMouse();
};

void TestSceneCalls::scriptCallsReachTheMouse()
{
    LinkFixture f(mouseConfig("560", true, 64));
    QVERIFY(f.connect());
    QJSEngine engine;
    engine.globalObject().setProperty("hid", engine.newQObject(&f.hid));
    QJSEngine::setObjectOwnership(&f.hid, QJSEngine::CppOwnership);

    const QJSValue result = engine.evaluate("hid.hid560_02H_SetCurrentProfile(3); hid.hid560_04H_SetCurrentDPI(5);");
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QCOMPARE(f.mouse->currentProfile(), 3);
    QCOMPARE(f.mouse->currentDpi(1), 5);
}

QTEST_GUILESS_MAIN(TestSceneCalls)
#include "tst_scene_calls.moc"
