// A macro recorded from synthetic input on an X server of the test's own:
// keys and mouse buttons pressed through xdotool reach the macro editor by
// the system-wide capture and the main widget's callbacks, are saved, and
// the bound button's macro slot on the virtual mouse gets the packed block.
#include "../scene/scene_fixture.h"

#include "view/scene_key_catalogue.h"

#include "../input/virtual_x_server.h"
#include "input_hook.h"

class TestMacroRecordingX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void recordedKeysAndButtonsReachTheMouse();

private:
    VirtualXServer m_server;
    QByteArray m_previousDisplay;
};

void TestMacroRecordingX11::initTestCase()
{
    if (!VirtualXServer::toolsPresent())
        QSKIP("Xvfb or xdotool is not installed: recording from system-wide input not tested");
    QVERIFY2(m_server.start(), "Xvfb did not start");
    m_previousDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", m_server.display());
}

void TestMacroRecordingX11::cleanupTestCase()
{
    m_server.stop();
    qputenv("DISPLAY", m_previousDisplay);
}

void TestMacroRecordingX11::recordedKeysAndButtonsReachTheMouse()
{
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    InputHook hook(false);
    QVERIFY(hook.isSystemWide());
    registerKeyboardCallback(&Widget::keyboardCallback, fx.widget());
    registerMouseCallback(&Widget::mouseCallback, fx.widget());

    QObject *editor = fx.find("macroEditorMain");
    fx.click(fx.item("macroEditorEntry"));
    fx.click(fx.item("newMacro"));
    const QString name = fx.call(editor, "selectedName").toString();
    fx.click(fx.item("recordButton"));
    QVERIFY(editor->property("isInputting").toBool());

    // X key codes 38 and 56 are A and B; buttons 3 and 1 are the right and
    // the left button, both recorded (the pointer is away from the record
    // button, whose own clicks are not).
    QVERIFY(m_server.xdotool({QStringLiteral("key"), QStringLiteral("38"), QStringLiteral("click"),
                              QStringLiteral("3"), QStringLiteral("click"), QStringLiteral("1"),
                              QStringLiteral("key"), QStringLiteral("56")}));
    QObject *actions = qvariant_cast<QObject *>(editor->property("actionModel"));
    QTRY_COMPARE(actions->property("count").toInt(), 8);
    fx.click(fx.item("recordButton"));
    QVERIFY(!editor->property("isInputting").toBool());

    const auto nameOf = [&](int code) { return fx.view()->keyCatalogue().nameOf(code); };
    QCOMPARE(fx.view()->loadMacroIni(name),
             (QStringList{"1," + nameOf(0x04), "2," + nameOf(0x04), "3," + nameOf(0xF1), "4," + nameOf(0xF1),
                          "3," + nameOf(0xF0), "4," + nameOf(0xF0), "1," + nameOf(0x05), "2," + nameOf(0x05), "1"}));

    fx.call(editor, "close");
    fx.call(fx.root(), "openKeyAssigment", {1});
    QObject *page = fx.find("keyAssigmentMain");
    QVERIFY(QMetaObject::invokeMethod(SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "macroList"),
                                      "valueChange", Q_ARG(int, 0)));
    QVERIFY(QMetaObject::invokeMethod(page, "closeClicked"));
    const QByteArray block = hexBytes({0x00, 0x01, 0x01, 0x04, 0x81, 0x04, 0x01, 0xF1, 0x81, 0xF1, 0x01, 0xF0,
                                       0x81, 0xF0, 0x01, 0x05, 0x81, 0x05, 0x00, 0x00});
    QCOMPARE(fx.mouse()->macro(2), block + QByteArray(128 - block.size(), '\0'));
    registerKeyboardCallback(nullptr, nullptr);
    registerMouseCallback(nullptr, nullptr);
}

QTEST_MAIN(TestMacroRecordingX11)
#include "tst_macro_recording_x11.moc"
