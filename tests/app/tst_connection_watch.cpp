// The connection watch of the main widget against a virtual mouse: the
// acceptance sequence, the profile images of a "560" mouse, the listener
// gating of device-change notices, removal and replug.
#include "device/device_entry.h"
#include "device/hid_backend.h"
#include "device/sleeper.h"
#include "device/virtual_mouse.h"
#include "device/virtual_mouse_backend.h"
#include "view/my_qquick_view.h"
#include "widget.h"
#include "../store/data_tree_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QQuickItem>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stands in for the widget's device-check timer. Nothing runs by itself: a test reads restarts to
// see whether a check was scheduled, and calls fire to run it.
class ManualTimer final : public DeviceCheckTimer
{
public:
    // Counts restart calls. The tests expect 0 while the listener runs, and 1 after a notice once
    // the mouse is gone.
    int restarts = 0;
    bool active = false;
    void restart() override
    {
        ++restarts;
        active = true;
    }
    bool isActive() const override { return active; }
    void fire()
    {
        // Cleared before the callback, so a callback that restarts the timer leaves it active
        // again.
        active = false;
        // onTimeout may be unset; firing then only clears active.
        if (onTimeout)
            onTimeout();
    }
};

// The protocol's pauses are counted, not waited for.
class NoSleep final : public Sleeper
{
public:
    // Returns at once, whatever pause was asked for.
    void sleepMs(int) override {}
};

// Profile numbers of the image reads (command 8CH) the mouse received, in order.
QList<int> profileReads(const VirtualMouse &mouse)
{
    QList<int> reads;
    // Only feature-set records of at least three bytes are looked at, which keeps at(2) in range.
    // Byte 1 is the command and byte 2 the profile: bytes x, 0x8C, 0x02 give 2.
    for (const TrafficRecord &record : mouse.traffic()) {
        if (record.channel == TrafficChannel::FeatureSet && record.bytes.size() >= 3
            && uchar(record.bytes.at(1)) == 0x8C)
            reads << uchar(record.bytes.at(2));
    }
    return reads;
}

// Builds the virtual mouse, installs it as the default HID backend, and makes the widget with a
// no-op sleeper and a manual timer; the destructor undoes the backend.
struct Rig
{
    DataTreeFixture data;
    VirtualMouseBackend backend;
    std::shared_ptr<VirtualMouse> mouse;
    NoSleep noSleep;
    std::unique_ptr<Widget> widget;
    ManualTimer *timer = nullptr;

    Rig(const QString &family, bool isGun)
    {
        {
            // Takes the family and gun flag of the test row. The block's end destroys the
            // QSettings, which writes the values out before the widget below is made.
            QSettings config(QStringLiteral("./modules/setting/apConfig.bin"), QSettings::IniFormat);
            config.setValue(QStringLiteral("mouse/icType"), family);
            config.setValue(QStringLiteral("mouse/isGun"), isGun);
            // Plain reports, so the log reads as sent.
            config.setValue(QStringLiteral("0/isEncode"), false);
            // constFirst needs the table to hold at least one entry.
            const QList<DeviceEntry> table = readDeviceTable(config);
            // Kept as a shared pointer so tests can unplug and plug this mouse and read its
            // traffic.
            mouse = backend.addMouse(VirtualMouseConfig::fromDeviceEntry(table.constFirst(), family));
        }
        // Set before the widget is made, and cleared in ~Rig only after the widget is destroyed.
        setDefaultHidBackend(&backend);
        widget = std::make_unique<Widget>();
        widget->hid().setSleeper(&noSleep);
        auto manual = std::make_unique<ManualTimer>();
        // Non-owning: after the move the widget owns the timer, so this pointer is valid only
        // while widget lives.
        timer = manual.get();
        widget->setDeviceCheckTimer(std::move(manual));
    }
    ~Rig()
    {
        // The widget goes first: before the default backend is cleared, and before noSleep and
        // backend are destroyed as members.
        widget.reset();
        setDefaultHidBackend(nullptr);
    }
};

} // namespace

class TestConnectionWatch : public QObject
{
    Q_OBJECT
private slots:
    void acceptedMouseStartsSceneAndMutesDeviceNotices();
    void profileImagesReadOnAcceptance_data();
    void profileImagesReadOnAcceptance();
    void removalDisablesViewAndReplugIsDetected();
    void secondInstanceBringsWindowBackWhileConnected();
};

void TestConnectionWatch::acceptedMouseStartsSceneAndMutesDeviceNotices()
{
    Rig rig(QStringLiteral("553"), false);
    QSignalSpy checks(rig.widget.get(), &Widget::deviceChecked);
    // ignoreMessage also fails the test if the message is never logged, so this asserts that the
    // connect line appears.
    QTest::ignoreMessage(QtDebugMsg, "Device Connect");
    rig.widget->checkDevice();
    QCOMPARE(checks.count(), 1);
    // One emission, whose argument says the mouse was accepted.
    QCOMPARE(checks.at(0).at(0).toBool(), true);
    QVERIFY(Widget::isConnected());
    QVERIFY(rig.widget->hid().listenerRunning());
    QVERIFY(rig.widget->hid().isReady());
    // initUI, then run: the scene shows itself.
    QTRY_VERIFY(rig.widget->view()->rootObject()->property("visible").toBool());

    // While the listener runs, device-change notices start no check.
    rig.widget->deviceChangeNotice();
    // A second notice as well; neither one restarts the timer.
    rig.widget->deviceChangeNotice();
    QCOMPARE(rig.timer->restarts, 0);
}

void TestConnectionWatch::profileImagesReadOnAcceptance_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("isGun");
    QTest::addColumn<QList<int>>("reads");
    // A 553 reads no image even with guns. A 560 reads profiles 0 and 1, or 0 to 4 with guns.
    QTest::newRow("553") << QStringLiteral("553") << true << QList<int>{};
    QTest::newRow("560 without guns") << QStringLiteral("560") << false << QList<int>{0, 1};
    QTest::newRow("560 with guns") << QStringLiteral("560") << true << QList<int>{0, 1, 2, 3, 4};
}

void TestConnectionWatch::profileImagesReadOnAcceptance()
{
    QFETCH(QString, family);
    QFETCH(bool, isGun);
    QFETCH(QList<int>, reads);
    Rig rig(family, isGun);
    QSignalSpy checks(rig.widget.get(), &Widget::deviceChecked);
    rig.widget->checkDevice();
    QCOMPARE(checks.count(), 1);
    QCOMPARE(checks.at(0).at(0).toBool(), true);
    // Compares the order as well as the numbers.
    QCOMPARE(profileReads(*rig.mouse), reads);
    // Each profile that was read must be held whole in the view's image store.
    for (int n : reads)
        QVERIFY(rig.widget->view()->profileImages().isReadWhole(n));
}

void TestConnectionWatch::removalDisablesViewAndReplugIsDetected()
{
    Rig rig(QStringLiteral("553"), false);
    QSignalSpy checks(rig.widget.get(), &Widget::deviceChecked);
    QSignalSpy connection(rig.widget->view(), &myQQuickView::connectedChanged);
    rig.widget->checkDevice();
    QTRY_VERIFY(rig.widget->view()->isEnabled());
    QVERIFY(rig.widget->view()->isConnected());
    // The first emission comes from the acceptance.
    QCOMPARE(connection.count(), 1);

    rig.backend.unplug(rig.mouse);
    // The listener notices within a pass, disables the view and ends; the
    // view tells the scene that the mouse is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.widget->hid().listenerRunning(), 5000);
    QTRY_VERIFY(!rig.widget->view()->isEnabled());
    QVERIFY(!rig.widget->view()->isConnected());
    QCOMPARE(connection.count(), 2);
    QCOMPARE(connection.at(1).at(0).toBool(), false);

    // A device-change notice now starts the timer; its check finds the mouse again.
    rig.backend.plug(rig.mouse);
    rig.widget->deviceChangeNotice();
    // The listener has ended, so the notice now restarts the timer, once.
    QCOMPARE(rig.timer->restarts, 1);
    // The check runs inside fire, so its results are visible on the very next lines.
    rig.timer->fire();
    QCOMPARE(checks.count(), 2);
    QCOMPARE(checks.at(1).at(0).toBool(), true);
    QVERIFY(rig.widget->hid().listenerRunning());
    QVERIFY(rig.widget->view()->isEnabled());
    QVERIFY(rig.widget->view()->isConnected());
    // Third emission: connected again.
    QCOMPARE(connection.count(), 3);
}

void TestConnectionWatch::secondInstanceBringsWindowBackWhileConnected()
{
    Rig rig(QStringLiteral("553"), false);
    rig.widget->checkDevice();
    QVERIFY(Widget::isConnected());
    // Hidden while connected; receiveMessage must show it again, which is polled because showing
    // may happen later in the event loop.
    rig.widget->hide();
    rig.widget->receiveMessage();
    QTRY_VERIFY(rig.widget->isVisible());
}

QTEST_MAIN(TestConnectionWatch)
#include "tst_connection_watch.moc"
