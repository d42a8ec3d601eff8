// The scene calls the view's slots by name through the script engine; small
// integer arguments must reach the mouse unchanged.

#include "view_fixture.h"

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
    ViewFixture f(QStringLiteral("560"), false, true);
    QVERIFY(f.isValid());
    QJSEngine engine;
    engine.globalObject().setProperty("ui_View", engine.newQObject(f.view.get()));
    QJSEngine::setObjectOwnership(f.view.get(), QJSEngine::CppOwnership);

    const QJSValue result =
        engine.evaluate("ui_View.mouseSelectDeviceProfile(3); ui_View.mouseSetCurrentDPI(5);");
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QCOMPARE(f.link.mouse->currentProfile(), 3);
    QCOMPARE(f.link.mouse->currentDpi(1), 5);
}

QTEST_MAIN(TestSceneCalls)
#include "tst_scene_calls.moc"
