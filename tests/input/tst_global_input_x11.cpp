// System-wide capture on an X server of the test's own: synthetic key presses
// and button clicks (xdotool, through the XTEST extension) reach the input
// hook module's callbacks with the scene's codes, also while a window of
// another client has the focus.
#include "../app/program_copy.h"
#include "callback_recorder.h"
#include "input_hook.h"
#include "platform/global_input_x11.h"
#include "view/my_qquick_view.h"
#include "virtual_x_server.h"
#include "widget.h"

#include <QDir>
#include <QDirIterator>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Xlib last: its macros clash with Qt names.
#include <X11/Xlib.h>

namespace {

// Escape closes every exchange: once its release is seen, all that came
// before has been read.
const QString kEndMarkDown = QStringLiteral("down 29");
const QString kEndMarkUp = QStringLiteral("up 29");

// A window of another client, holding the keyboard focus.
class FocusedWindow
{
public:
    explicit FocusedWindow(const QByteArray &displayName)
        : m_display(XOpenDisplay(displayName.constData()))
    {
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 600, 500, 200, 100, 0, 0, 0);
        XSelectInput(m_display, m_window, StructureNotifyMask | KeyPressMask);
        XMapWindow(m_display, m_window);
        XEvent event;
        do {
            XWindowEvent(m_display, m_window, StructureNotifyMask, &event);
        } while (event.type != MapNotify);
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }
    ~FocusedWindow()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    FocusedWindow(const FocusedWindow &) = delete;
    FocusedWindow &operator=(const FocusedWindow &) = delete;

    bool hasFocus() const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        return m_display && focus == m_window;
    }

    // X key codes of the key presses this window received.
    QList<unsigned> keyPresses()
    {
        QList<unsigned> codes;
        XSync(m_display, False);
        XEvent event;
        while (XCheckTypedWindowEvent(m_display, m_window, KeyPress, &event))
            codes << event.xkey.keycode;
        return codes;
    }

private:
    Display *m_display;
    Window m_window = 0;
};

} // namespace

class TestGlobalInputX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void keysGiveUsages_data();
    void keysGiveUsages();
    void combinationsGiveOneReportPerChange_data();
    void combinationsGiveOneReportPerChange();
    void heldKeyIsReportedOnce();
    void buttonsGiveCodesWithPosition_data();
    void buttonsGiveCodesWithPosition();
    void keysAreSeenWhileAnotherWindowHasFocus();
    void layoutFlagReachesCapture();
    void inputReachesTheScene();
    void unreachableDisplayIsNotFatal();
    void lostServerIsNotFatal();

private:
    // Runs xdotool, then the end mark, and gives what was reported before
    // the end mark.
    QStringList reportsOf(const QStringList &arguments);

    VirtualXServer m_server;
    std::unique_ptr<InputHook> m_hook;
    Recorder m_recorder;
};

void TestGlobalInputX11::initTestCase()
{
    if (!VirtualXServer::toolsPresent())
        QSKIP("Xvfb or xdotool is not installed: X11 capture not tested");
    QVERIFY2(m_server.start(), "Xvfb did not start");
    qputenv("DISPLAY", m_server.display());
}

void TestGlobalInputX11::cleanupTestCase()
{
    m_hook.reset();
    m_server.stop();
}

void TestGlobalInputX11::init()
{
    m_hook = std::make_unique<InputHook>(false);
    QVERIFY(m_hook->isInstalled());
    QVERIFY(m_hook->isSystemWide());
    m_recorder = Recorder();
    registerKeyboardCallback(&Recorder::key, &m_recorder);
    registerMouseCallback(&Recorder::mouse, &m_recorder);
}

void TestGlobalInputX11::cleanup()
{
    // Stops delivering before the recorder goes.
    m_hook.reset();
}

QStringList TestGlobalInputX11::reportsOf(const QStringList &arguments)
{
    if (!m_server.xdotool(arguments) || !m_server.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}))
        return {QStringLiteral("xdotool failed")};
    if (!QTest::qWaitFor([this] { return m_recorder.reports.contains(kEndMarkUp); }))
        return QStringList{QStringLiteral("end mark not seen")} + m_recorder.reports;
    QStringList reports = std::exchange(m_recorder.reports, {});
    if (reports.size() >= 2 && reports.last() == kEndMarkUp && reports.at(reports.size() - 2) == kEndMarkDown)
        reports.resize(reports.size() - 2);
    return reports;
}

void TestGlobalInputX11::keysGiveUsages_data()
{
    // xdotool takes a number of two digits or more as an X key code (the
    // kernel's key code + 8): that names the physical key, whatever the
    // keyboard layout.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("reports");

    QTest::newRow("a") << "a" << QStringList{"down 04", "up 04"};
    QTest::newRow("Return") << "Return" << QStringList{"down 28", "up 28"};
    QTest::newRow("keypad Enter") << "104" << QStringList{"down 58", "up 58"};
    QTest::newRow("left Ctrl") << "37" << QStringList{"down e0", "up e0"};
    QTest::newRow("right Ctrl") << "105" << QStringList{"down e4", "up e4"};
    QTest::newRow("right Shift") << "62" << QStringList{"down e5", "up e5"};
    QTest::newRow("right Alt") << "108" << QStringList{"down e6", "up e6"};
    QTest::newRow("left Windows") << "133" << QStringList{"down e3", "up e3"};
    QTest::newRow("Menu") << "135" << QStringList{"down 65", "up 65"};
    QTest::newRow("Num Lock") << "77" << QStringList{"down 53", "up 53"};
    QTest::newRow("Pause") << "127" << QStringList{"down 48", "up 48"};
    QTest::newRow("Scroll Lock") << "78" << QStringList{"down 47", "up 47"};
    QTest::newRow("Print Screen") << "107" << QStringList{"down 46", "up 46"};
    QTest::newRow("keypad 7") << "79" << QStringList{"down 5f", "up 5f"};
    QTest::newRow("Home") << "110" << QStringList{"down 4a", "up 4a"};
    QTest::newRow("Delete") << "119" << QStringList{"down 4c", "up 4c"};
    QTest::newRow("Up") << "111" << QStringList{"down 52", "up 52"};
    QTest::newRow("backslash, layout flag false") << "51" << QStringList{"down 31", "up 31"};
    QTest::newRow("102nd key") << "94" << QStringList{"down 64", "up 64"};
    QTest::newRow("F12") << "96" << QStringList{"down 45", "up 45"};
    QTest::newRow("F23") << "201" << QStringList{"down 72", "up 72"};
    QTest::newRow("right Windows: nothing") << "134" << QStringList{};
    QTest::newRow("F13: nothing") << "191" << QStringList{};
    QTest::newRow("mute: nothing") << "121" << QStringList{};
    QTest::newRow("play: nothing") << "172" << QStringList{};
}

void TestGlobalInputX11::keysGiveUsages()
{
    QFETCH(QString, key);
    QFETCH(QStringList, reports);
    QCOMPARE(reportsOf({QStringLiteral("key"), key}), reports);
}

void TestGlobalInputX11::combinationsGiveOneReportPerChange_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("presses");
    QTest::newRow("ctrl+shift+a") << "ctrl+shift+a" << QStringList{"e0", "e1", "04"};
    // Print Screen with Alt held comes with a scan code of its own.
    QTest::newRow("alt+Print") << "alt+Print" << QStringList{"e2", "46"};
}

void TestGlobalInputX11::combinationsGiveOneReportPerChange()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, presses);
    // xdotool releases the keys of a combination more than once and in an
    // order of its own: every key still gives one press (in the order they
    // were pressed) and then one release.
    const QStringList reports = reportsOf({QStringLiteral("key"), keys});
    QCOMPARE(reports.size(), 2 * presses.size());
    QStringList releases;
    for (int i = 0; i < presses.size(); ++i) {
        QCOMPARE(reports.at(i), QStringLiteral("down ") + presses.at(i));
        releases << reports.at(presses.size() + i);
    }
    QStringList expectedReleases;
    for (const QString &usage : presses)
        expectedReleases << QStringLiteral("up ") + usage;
    releases.sort();
    expectedReleases.sort();
    QCOMPARE(releases, expectedReleases);
}

void TestGlobalInputX11::heldKeyIsReportedOnce()
{
    QCOMPARE(reportsOf({QStringLiteral("keydown"), QStringLiteral("b"), QStringLiteral("keydown"),
                        QStringLiteral("b"), QStringLiteral("keydown"), QStringLiteral("b"),
                        QStringLiteral("keyup"), QStringLiteral("b"), QStringLiteral("keyup"), QStringLiteral("b")}),
             (QStringList{"down 05", "up 05"}));
}

void TestGlobalInputX11::buttonsGiveCodesWithPosition_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("reports");
    QTest::newRow("1 left") << "1" << QStringList{"down f0 123,45", "up f0 123,45"};
    QTest::newRow("2 middle") << "2" << QStringList{"down f2 123,45", "up f2 123,45"};
    QTest::newRow("3 right") << "3" << QStringList{"down f1 123,45", "up f1 123,45"};
    QTest::newRow("4 wheel: nothing") << "4" << QStringList{};
    QTest::newRow("5 wheel: nothing") << "5" << QStringList{};
    QTest::newRow("8 back: nothing") << "8" << QStringList{};
    QTest::newRow("9 forward: nothing") << "9" << QStringList{};
}

void TestGlobalInputX11::buttonsGiveCodesWithPosition()
{
    QFETCH(QString, button);
    QFETCH(QStringList, reports);
    QCOMPARE(reportsOf({QStringLiteral("mousemove"), QStringLiteral("123"), QStringLiteral("45"),
                        QStringLiteral("click"), button}),
             reports);
}

void TestGlobalInputX11::keysAreSeenWhileAnotherWindowHasFocus()
{
    FocusedWindow other(m_server.display());
    QVERIFY(other.hasFocus());

    QCOMPARE(reportsOf({QStringLiteral("key"), QStringLiteral("z")}), (QStringList{"down 1d", "up 1d"}));
    QCOMPARE(reportsOf({QStringLiteral("mousemove"), QStringLiteral("700"), QStringLiteral("550"),
                        QStringLiteral("click"), QStringLiteral("3")}),
             (QStringList{"down f1 700,550", "up f1 700,550"}));
    // Nothing was taken away from the window that has the focus: it got z
    // (evdev 44) and the end marks (Escape, evdev 1).
    QCOMPARE(other.keyPresses(), (QList<unsigned>{44 + 8, 1 + 8, 1 + 8}));
    QVERIFY(other.hasFocus());
}

void TestGlobalInputX11::layoutFlagReachesCapture()
{
    m_hook = std::make_unique<InputHook>(true);
    QVERIFY(m_hook->isSystemWide());
    registerKeyboardCallback(&Recorder::key, &m_recorder);
    QCOMPARE(reportsOf({QStringLiteral("key"), QStringLiteral("51")}), (QStringList{"down 32", "up 32"}));
}

void TestGlobalInputX11::inputReachesTheScene()
{
    // The main widget on a private copy of the data tree, its scene replaced
    // by a recorder, with the callbacks the entry function registers.
    QTemporaryDir dir;
    QVERIFY(ProgramCopy::copyDataTree(dir.path()));
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        Widget widget;
        widget.view()->setSource(QUrl::fromLocalFile(QStringLiteral(QM_SOURCE_DIR "/tests/input/Recorder.qml")));
        QVERIFY(widget.view()->rootObject());
        registerKeyboardCallback(&Widget::keyboardCallback, &widget);
        registerMouseCallback(&Widget::mouseCallback, &widget);

        QVERIFY(m_server.xdotool({QStringLiteral("key"), QStringLiteral("105"), QStringLiteral("mousemove"),
                                  QStringLiteral("321"), QStringLiteral("234"), QStringLiteral("click"),
                                  QStringLiteral("2")}));
        const QStringList expected{"detectKeyboard true 228", "detectKeyboard false 228",
                                   "detectMouse true 242 321 234", "detectMouse false 242 321 234"};
        QTRY_COMPARE(widget.view()->rootObject()->property("calls").toStringList(), expected);
        m_hook.reset();
    }
    QDir::setCurrent(oldCurrent);
}

void TestGlobalInputX11::unreachableDisplayIsNotFatal()
{
    QTest::ignoreMessage(QtDebugMsg, "global input: no X display to open");
    QVERIFY(!XInput2InputSource::open(QByteArrayLiteral(":65000")));
}

void TestGlobalInputX11::lostServerIsNotFatal()
{
    VirtualXServer ending;
    QVERIFY2(ending.start(), "second Xvfb did not start");
    std::unique_ptr<XInput2InputSource> source = XInput2InputSource::open(ending.display());
    QVERIFY(source);
    QVERIFY(source->isConnected());
    QTest::ignoreMessage(QtWarningMsg,
                         "global input: the X server connection was lost; keys and mouse buttons are no longer seen");
    ending.stop();
    QTRY_VERIFY(!source->isConnected());
    source.reset();
    // The capture of the other server goes on.
    QCOMPARE(reportsOf({QStringLiteral("key"), QStringLiteral("a")}), (QStringList{"down 04", "up 04"}));
}

QTEST_MAIN(TestGlobalInputX11)
#include "tst_global_input_x11.moc"
