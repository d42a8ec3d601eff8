// Desktop pointer settings: the slider position to speed table of the system
// settings page applied through the view's slots and read back from a private
// GSettings store (memory backend) and from a stand-in for the X server's
// pointer acceleration; wheel scroll lines and one screen; the failure texts;
// the value mappings; and the stored positions brought into range.
// Nothing here reaches the machine's settings: GSettings keeps values in
// memory (GSETTINGS_BACKEND=memory) and no X display is opened.

#include "application_wheel_scroll.h"
#include "my_qquick_view.h"
#include "platform/pointer_settings_linux.h"
#include "platform/pointer_settings_mapping.h"
#include "pointer_settings_state.h"
#include "pointer_slots.h"

#include "../store/data_tree_fixture.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QSettings>
#include <QStyleHints>
#include <QtTest>

#include <cmath>

namespace {

// Stands in for the X server's pointer acceleration over a PointerAccel the test owns, so the test
// reads the result straight from that struct. accel() reports the whole struct. setAccelFactor
// writes only the numerator and denominator, so the threshold keeps whatever the test put there.
class FakeAccel final : public PointerAccelControl
{
public:
    explicit FakeAccel(PointerAccel *state, bool refuse = false) : m_state(state), m_refuse(refuse) {}
    std::optional<PointerAccel> accel() const override { return *m_state; }
    bool setAccelFactor(int numerator, int denominator) override
    {
        // With refuse set, the call fails before anything is written, so failureTexts can check
        // that the factor is still 2/1.
        if (m_refuse)
            return false;
        m_state->numerator = numerator;
        m_state->denominator = denominator;
        return true;
    }

private:
    PointerAccel *m_state;
    bool m_refuse;
};

// Saves each applied scroll into an optional that the caller owns, and never refuses. An optional
// that is still empty afterwards shows that this target was never asked.
class RecordingWheel final : public WheelScrollTarget
{
public:
    explicit RecordingWheel(std::optional<WheelScroll> *state) : m_state(state) {}
    bool setWheelScroll(const WheelScroll &scroll) override
    {
        *m_state = scroll;
        return true;
    }
    std::optional<WheelScroll> wheelScroll() const override { return *m_state; }

private:
    std::optional<WheelScroll> *m_state;
};

// A missing schema gives a null store (see missingSchemaIsNoStore), so tests that need the GNOME
// store can skip instead of failing.
bool gnomeSchemaInstalled()
{
    return GnomeMouseSettings::open() != nullptr;
}

// A view over a private data tree whose pointer settings are one of the
// private targets below.
struct PointerFixture
{
    // The view is only built when the data tree copy succeeded. Otherwise view stays null and each
    // test's QVERIFY(f.view) fails before settings() would dereference it.
    PointerFixture()
    {
        if (tree.isValid())
            view = std::make_unique<myQQuickView>();
    }
    PointerSettings &settings() { return viewPointerSettings(*view); }

    DataTreeFixture tree;
    std::unique_ptr<myQQuickView> view;
};

} // namespace

class TestPointerSettings : public QObject
{
    Q_OBJECT

private:
    // One view for the cases that only swap its pointer settings.
    PointerFixture &shared()
    {
        // Made on first use and kept until cleanupTestCase. Each test installs its own pointer
        // settings on the view before using it, so no target carries over between cases. The
        // memory GSettings store does last for the whole process.
        if (!m_shared)
            m_shared = std::make_unique<PointerFixture>();
        return *m_shared;
    }
    std::unique_ptr<PointerFixture> m_shared;

private slots:
    void initTestCase();
    void cleanupTestCase() { m_shared.reset(); }
    void positionsThroughGSettings_data();
    void positionsThroughGSettings();
    void positionsThroughX11_data();
    void positionsThroughX11();
    void indexBeyondTenNeverWraps();
    void wheelScroll_data();
    void wheelScroll();
    void pagesWheelRangeIsWhatIsApplied();
    void desktopWheelSettingWins();
    void failureTexts_data();
    void failureTexts();
    void stateNamesTargetsAndFailures();
    void speedMapping_data();
    void speedMapping();
    void missingSchemaIsNoStore();
    void x11AccelOnAPrivateServer();
    void desktopSettingsUseTheDesktopStore();
    void storedPositionsInRange_data();
    void storedPositionsInRange();
};

// Both checks must hold before anything runs: settings stay in memory and no X display can be
// opened. If either fails, initTestCase fails and Qt runs none of the test functions.
void TestPointerSettings::initTestCase()
{
    QCOMPARE(qgetenv("GSETTINGS_BACKEND"), QByteArray("memory"));
    QVERIFY(qEnvironmentVariableIsEmpty("DISPLAY"));
}

namespace {

// Shared by the GSettings and X11 tests, so both paths are held to one table. The slider positions
// 3..337 fall into eleven bands of about 33 positions, giving indexes 0..10. Speed is 2 × index,
// except index 0, which gives 1. The double-click time is 900 − 70 × index ms. Example: position
// 104 is in band 104..137, so index 4, speed 8 and 900 − 280 = 620 ms. Numeric text such as "205"
// is read as its number.
void addPositionRows()
{
    QTest::addColumn<QVariant>("position");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("doubleClickMs");
    struct Row { const char *name; QVariant position; int index; int speed; int ms; };
    const QList<Row> rows = {
        {"3", 3, 0, 1, 900},       {"4", 4, 1, 2, 830},       {"36", 36, 1, 2, 830},
        {"37", 37, 2, 4, 760},     {"69", 69, 2, 4, 760},     {"70", 70, 3, 6, 690},
        {"103", 103, 3, 6, 690},   {"104", 104, 4, 8, 620},   {"120", 120, 4, 8, 620},
        {"137", 137, 4, 8, 620},   {"138", 138, 5, 10, 550},  {"171", 171, 5, 10, 550},
        {"172", 172, 6, 12, 480},  {"204", 204, 6, 12, 480},  {"205", 205, 7, 14, 410},
        {"238", 238, 7, 14, 410},  {"239", 239, 8, 16, 340},  {"271", 271, 8, 16, 340},
        {"272", 272, 9, 18, 270},  {"304", 304, 9, 18, 270},  {"305", 305, 10, 20, 200},
        {"337", 337, 10, 20, 200},
        // Outside the slider: the nearest end.
        {"2", 2, 0, 1, 900},       {"0", 0, 0, 1, 900},       {"-40", -40, 0, 1, 900},
        {"338", 338, 10, 20, 200}, {"5000", 5000, 10, 20, 200},
        // Missing or damaged: the factory position 154.
        {"missing", QVariant(), 5, 10, 550}, {"text", QVariant("fast"), 5, 10, 550},
        {"as text", QVariant("205"), 7, 14, 410},
    };
    // Each row is named after its position so a failure points at the exact slider value.
    for (const Row &row : rows)
        QTest::newRow(row.name) << row.position << row.index << row.speed << row.ms;
}

} // namespace

void TestPointerSettings::positionsThroughGSettings_data()
{
    addPositionRows();
}

// The position goes through the view to an index. That index drives both slots, and the result is
// checked twice: through the PointerSettings getters and directly in the GNOME store.
void TestPointerSettings::positionsThroughGSettings()
{
    QFETCH(QVariant, position);
    QFETCH(int, index);
    QFETCH(int, speed);
    QFETCH(int, doubleClickMs);
    if (!gnomeSchemaInstalled())
        QSKIP("the GSettings schema org.gnome.desktop.peripherals.mouse is not installed");
    PointerFixture &f = shared();
    QVERIFY(f.view);
    // Only the GNOME store is given; the acceleration and both wheel targets are null.
    setViewPointerSettings(*f.view, std::make_unique<LinuxPointerSettings>(GnomeMouseSettings::open(), nullptr,
                                                                           nullptr, nullptr));

    QCOMPARE(f.view->pointerSpeedIndex(position), index);
    f.view->mouseSetCursorSpeed(uint(index));
    f.view->mouseSetDoubleClickSpeed(uint(index));

    QCOMPARE(f.settings().pointerSpeed(), std::optional<int>(speed));
    QCOMPARE(f.settings().doubleClickTime(), std::optional<int>(doubleClickMs));
    // The desktop's own values: speed (-1..1) and milliseconds.
    const std::unique_ptr<GnomeMouseSettings> gnome = GnomeMouseSettings::open();
    // The store holds speed as (speed − 10) / 10. For example, speed 4 gives −0.6 and speed 20
    // gives 1.0. It is compared within 1e-9 because it is a double.
    QVERIFY(std::abs(*gnome->speed() - (speed - 10) / 10.0) < 1e-9);
    QCOMPARE(gnome->doubleClick(), std::optional<int>(doubleClickMs));
}

void TestPointerSettings::positionsThroughX11_data()
{
    addPositionRows();
}

// Only the acceleration target is given, starting at factor 2/1 with threshold 4. Position 70 is
// index 3 and speed 6, so the factor becomes 6/10. The threshold must still be 4, and pointerSpeed
// reads 6 back from that factor.
void TestPointerSettings::positionsThroughX11()
{
    QFETCH(QVariant, position);
    QFETCH(int, speed);
    PointerFixture &f = shared();
    QVERIFY(f.view);
    PointerAccel accel{2, 1, 4};
    setViewPointerSettings(*f.view, std::make_unique<LinuxPointerSettings>(
                                        nullptr, std::make_unique<FakeAccel>(&accel), nullptr, nullptr));

    f.view->mouseSetCursorSpeed(uint(f.view->pointerSpeedIndex(position)));
    // Factor speed / 10, threshold kept.
    QCOMPARE(accel.numerator, speed);
    QCOMPARE(accel.denominator, 10);
    QCOMPARE(accel.threshold, 4);
    QCOMPARE(f.settings().pointerSpeed(), std::optional<int>(speed));
}

// Every index above 10, up to the largest uint, must give the top of the range (speed 20, 200 ms).
// Putting the double-click speed back to 0 (900 ms) before the next index means each round has to
// write 200 again, rather than pass on the value left by the round before.
void TestPointerSettings::indexBeyondTenNeverWraps()
{
    if (!gnomeSchemaInstalled())
        QSKIP("the GSettings schema org.gnome.desktop.peripherals.mouse is not installed");
    PointerFixture &f = shared();
    QVERIFY(f.view);
    setViewPointerSettings(*f.view, std::make_unique<LinuxPointerSettings>(GnomeMouseSettings::open(), nullptr,
                                                                           nullptr, nullptr));
    for (uint index : {11u, 13u, 200u, 4294967295u}) {
        f.view->mouseSetCursorSpeed(index);
        f.view->mouseSetDoubleClickSpeed(index);
        QCOMPARE(f.settings().pointerSpeed(), std::optional<int>(20));
        QCOMPARE(f.settings().doubleClickTime(), std::optional<int>(200));
        f.view->mouseSetDoubleClickSpeed(0);
        QCOMPARE(f.settings().doubleClickTime(), std::optional<int>(900));
    }
}

// Up to 100 lines are applied as lines, and 0 becomes one line. Anything above 100 becomes one
// screen per notch; its lines column is 0 and is not checked.
void TestPointerSettings::wheelScroll_data()
{
    QTest::addColumn<uint>("lines");
    QTest::addColumn<bool>("onePage");
    QTest::addColumn<int>("appliedLines");
    QTest::newRow("3 lines") << 3u << false << 3;
    QTest::newRow("1 line") << 1u << false << 1;
    QTest::newRow("100 lines") << 100u << false << 100;
    QTest::newRow("0 is one line") << 0u << false << 1;
    QTest::newRow("one screen (1000)") << 1000u << true << 0;
    QTest::newRow("101 is one screen") << 101u << true << 0;
    QTest::newRow("huge is one screen") << 4294967295u << true << 0;
}

// The program's own wheel target is the only one, so the result also shows in Qt's process-wide
// style hints.
void TestPointerSettings::wheelScroll()
{
    QFETCH(uint, lines);
    QFETCH(bool, onePage);
    QFETCH(int, appliedLines);
    PointerFixture &f = shared();
    QVERIFY(f.view);
    // No desktop wheel setting: the program's own.
    setViewPointerSettings(*f.view, std::make_unique<LinuxPointerSettings>(
                                        nullptr, nullptr, nullptr, std::make_unique<ApplicationWheelScroll>()));
    f.view->mouseSetVerticalScrollLines(lines);

    const std::optional<WheelScroll> scroll = f.settings().wheelScroll();
    QVERIFY(scroll);
    QCOMPARE(scroll->onePage, onePage);
    const int hinted = QGuiApplication::styleHints()->wheelScrollLines();
    // One screen is shown to Qt as a line count at least as large as kLinesBeyondAnyPage, so the
    // test checks a lower bound, not an exact value.
    if (onePage)
        QVERIFY(hinted >= ApplicationWheelScroll::kLinesBeyondAnyPage);
    else
        QCOMPARE(hinted, appliedLines);
    if (!onePage)
        QCOMPARE(scroll->lines, appliedLines);
}

// The range offered by the page must match what is applied: 100 lines is the last line count, and
// 101 or 1000 is one screen.
void TestPointerSettings::pagesWheelRangeIsWhatIsApplied()
{
    PointerFixture &f = shared();
    QVERIFY(f.view);
    const QVariantMap range = f.view->wheelScrollRange();
    const int maxLines = range.value(QStringLiteral("maxLines")).toInt();
    const int oneScreen = range.value(QStringLiteral("oneScreen")).toInt();
    QCOMPARE(maxLines, 100);
    QCOMPARE(oneScreen, 1000);
    std::optional<WheelScroll> applied;
    std::optional<WheelScroll> own;
    setViewPointerSettings(*f.view, std::make_unique<LinuxPointerSettings>(
                                        nullptr, nullptr, std::make_unique<RecordingWheel>(&applied),
                                        std::make_unique<RecordingWheel>(&own)));
    // The most lines the page offers are applied as lines; one more, or the
    // page's value for one screen, as a screen a notch.
    f.view->mouseSetVerticalScrollLines(uint(maxLines));
    QCOMPARE(applied, std::optional<WheelScroll>(WheelScroll::ofLines(maxLines)));
    f.view->mouseSetVerticalScrollLines(uint(maxLines + 1));
    QCOMPARE(applied, std::optional<WheelScroll>(WheelScroll::page()));
    // Going back to lines first means the 1000 case has to write a screen again, instead of
    // passing on the screen left by 101.
    f.view->mouseSetVerticalScrollLines(uint(maxLines));
    f.view->mouseSetVerticalScrollLines(uint(oneScreen));
    QCOMPARE(applied, std::optional<WheelScroll>(WheelScroll::page()));
}

// With both a desktop and a program wheel target, every value goes to the desktop one. The program
// target is never called, so own stays empty.
void TestPointerSettings::desktopWheelSettingWins()
{
    PointerFixture &f = shared();
    QVERIFY(f.view);
    std::optional<WheelScroll> desktop;
    std::optional<WheelScroll> own;
    setViewPointerSettings(*f.view, std::make_unique<LinuxPointerSettings>(
                                        nullptr, nullptr, std::make_unique<RecordingWheel>(&desktop),
                                        std::make_unique<RecordingWheel>(&own)));
    f.view->mouseSetVerticalScrollLines(1000);
    QCOMPARE(desktop, std::optional<WheelScroll>(WheelScroll::page()));
    QVERIFY(!own);
    f.view->mouseSetVerticalScrollLines(7);
    QCOMPARE(desktop, std::optional<WheelScroll>(WheelScroll::ofLines(7)));
}

// What the system settings page shows: where each setting applies with the
// targets present, and which settings the desktop refused (a setting with no
// target at all is "none", not a refusal); a success takes the name off.
void TestPointerSettings::stateNamesTargetsAndFailures()
{
    PointerFixture &f = shared();
    QVERIFY(f.view);
    // Setup: a refusing acceleration target, no GNOME store, no desktop wheel target, and the
    // program's own wheel target.
    PointerAccel accel{2, 1, 4};
    std::optional<WheelScroll> desktop;
    std::optional<WheelScroll> own;
    setViewPointerSettings(*f.view, std::make_unique<LinuxPointerSettings>(
                                        nullptr, std::make_unique<FakeAccel>(&accel, true), nullptr,
                                        std::make_unique<RecordingWheel>(&own)));
    // The same state object is read after each swap below, and it reports the settings installed
    // at that moment.
    const PointerSettingsState &state = viewPointerSettingsState(*f.view);
    QCOMPARE(QStringList({state.speedTarget(), state.doubleClickTarget(), state.wheelTarget()}),
             QStringList({"acceleration", "none", "program"}));
    // Double-click has no target, so its slot also logs a failure, but only the refused speed is
    // listed in notApplied.
    QTest::ignoreMessage(QtDebugMsg, "setCursorSpeed Failed");
    f.view->mouseSetCursorSpeed(5);
    QTest::ignoreMessage(QtDebugMsg, "setDoubleClickSpeed Failed");
    f.view->mouseSetDoubleClickSpeed(5);
    f.view->mouseSetVerticalScrollLines(3);
    QCOMPARE(state.notApplied(), QStringList{"speed"});

    setViewPointerSettings(*f.view, std::make_unique<LinuxPointerSettings>(
                                        nullptr, std::make_unique<FakeAccel>(&accel), std::make_unique<RecordingWheel>(&desktop),
                                        nullptr));
    QCOMPARE(QStringList({state.speedTarget(), state.doubleClickTarget(), state.wheelTarget()}),
             QStringList({"acceleration", "none", "desktop"}));
    // Installing new settings clears the refusal listed before.
    QCOMPARE(state.notApplied(), QStringList());
    f.view->mouseSetCursorSpeed(5);
    QCOMPARE(state.notApplied(), QStringList());
    // The GNOME store covers speed and double-click but no wheel setting, so the wheel target is
    // "none".
    if (gnomeSchemaInstalled()) {
        setViewPointerSettings(*f.view, std::make_unique<LinuxPointerSettings>(GnomeMouseSettings::open(), nullptr,
                                                                               nullptr, nullptr));
        QCOMPARE(QStringList({state.speedTarget(), state.doubleClickTarget(), state.wheelTarget()}),
                 QStringList({"desktop", "desktop", "none"}));
    }
}

void TestPointerSettings::failureTexts_data()
{
    QTest::addColumn<bool>("refusingAccel");
    QTest::newRow("no target") << false;
    QTest::newRow("X server refuses") << true;
}

// Both rows, no acceleration target and a refusing one, must log the same debug text for each
// slot. ignoreMessage fails the test if the expected text is not logged. The factor must still be
// 2/1 afterwards.
void TestPointerSettings::failureTexts()
{
    QFETCH(bool, refusingAccel);
    PointerFixture &f = shared();
    QVERIFY(f.view);
    PointerAccel accel{2, 1, 4};
    std::unique_ptr<PointerAccelControl> control;
    if (refusingAccel)
        control = std::make_unique<FakeAccel>(&accel, true);
    setViewPointerSettings(*f.view,
                           std::make_unique<LinuxPointerSettings>(nullptr, std::move(control), nullptr, nullptr));

    QTest::ignoreMessage(QtDebugMsg, "setCursorSpeed Failed");
    f.view->mouseSetCursorSpeed(5);
    QTest::ignoreMessage(QtDebugMsg, "setDoubleClickSpeed Failed");
    f.view->mouseSetDoubleClickSpeed(5);
    QTest::ignoreMessage(QtDebugMsg, "setVerticalScrollLines Failed");
    f.view->mouseSetVerticalScrollLines(3);
    QCOMPARE(accel.numerator, 2);
    QCOMPARE(accel.denominator, 1);
}

// Speeds 1..20 map to GNOME's −0.9..1.0 and to an acceleration factor, and must come back
// unchanged. Speeds outside the range are first clamped (0 to 1, 35 to 20).
void TestPointerSettings::speedMapping_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<double>("gnome");
    QTest::addColumn<int>("gnomeBack");
    QTest::newRow("1") << 1 << -0.9 << 1;
    QTest::newRow("2") << 2 << -0.8 << 2;
    QTest::newRow("10") << 10 << 0.0 << 10;
    QTest::newRow("14") << 14 << 0.4 << 14;
    QTest::newRow("20") << 20 << 1.0 << 20;
    QTest::newRow("0 as 1") << 0 << -0.9 << 1;
    QTest::newRow("35 as 20") << 35 << 1.0 << 20;
}

void TestPointerSettings::speedMapping()
{
    QFETCH(int, speed);
    QFETCH(double, gnome);
    QFETCH(int, gnomeBack);
    QVERIFY(std::abs(PointerMapping::gnomeSpeedOf(speed) - gnome) < 1e-9);
    QCOMPARE(PointerMapping::speedOfGnome(PointerMapping::gnomeSpeedOf(speed)), gnomeBack);
    const PointerMapping::AccelFactor factor = PointerMapping::accelOf(speed);
    QCOMPARE(PointerMapping::speedOfAccel(factor.numerator, factor.denominator), std::optional<int>(gnomeBack));

    // Values set by other programs read back as the nearest speed.
    QCOMPARE(PointerMapping::speedOfGnome(-1.0), 1);
    QCOMPARE(PointerMapping::speedOfGnome(0.33), 13);
    QCOMPARE(PointerMapping::speedOfGnome(std::nan("")), 10);
    QCOMPARE(PointerMapping::speedOfAccel(2, 1), std::optional<int>(20));
    QCOMPARE(PointerMapping::speedOfAccel(1, 1), std::optional<int>(10));
    QCOMPARE(PointerMapping::speedOfAccel(3, 2), std::optional<int>(15));
    QCOMPARE(PointerMapping::speedOfAccel(1, 0), std::nullopt);
}

// With no store and no other target, the setter reports failure and both getters return nothing.
void TestPointerSettings::missingSchemaIsNoStore()
{
    // Looked up first: a missing schema gives no store instead of aborting.
    QVERIFY(!GnomeMouseSettings::open("org.quilla.no.such.schema"));
    LinuxPointerSettings settings(GnomeMouseSettings::open("org.quilla.no.such.schema"), nullptr, nullptr, nullptr);
    QVERIFY(!settings.setPointerSpeed(10));
    QCOMPARE(settings.pointerSpeed(), std::nullopt);
    QCOMPARE(settings.doubleClickTime(), std::nullopt);
}

// The Xlib path against an X server of the test's own (never the user's).
void TestPointerSettings::x11AccelOnAPrivateServer()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        QSKIP("Xvfb is not installed");
    QProcess server;
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                          QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("64x64x24")});
    QVERIFY(server.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine() || server.state() != QProcess::Running, 20000);
    const QByteArray display = ':' + server.readLine().trimmed();
    QVERIFY2(display.size() > 1, "Xvfb gave no display number");

    {
        std::unique_ptr<XlibPointerAccel> control = XlibPointerAccel::open(display.constData());
        QVERIFY(control);
        const int threshold = control->accel()->threshold;
        LinuxPointerSettings settings(nullptr, std::move(control), nullptr, nullptr);
        for (int speed : {1, 6, 10, 14, 20}) {
            QVERIFY(settings.setPointerSpeed(speed));
            QCOMPARE(settings.pointerSpeed(), std::optional<int>(speed));
        }
        // A second connection reads what the server now holds, and shows that setting the speeds
        // left the threshold as it was.
        const std::unique_ptr<XlibPointerAccel> reader = XlibPointerAccel::open(display.constData());
        QCOMPARE(reader->accel()->threshold, threshold);
    }
    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

// Speed 16 is stored as 0.6. The one-screen wheel setting reaches the program's target passed in
// here. A double-click time of 5000 ms is clamped to the page's upper limit of 900 ms.
void TestPointerSettings::desktopSettingsUseTheDesktopStore()
{
    if (!gnomeSchemaInstalled())
        QSKIP("the GSettings schema org.gnome.desktop.peripherals.mouse is not installed");
    std::optional<WheelScroll> own;
    const std::unique_ptr<PointerSettings> settings =
        createDesktopPointerSettings(std::make_unique<RecordingWheel>(&own));
    QVERIFY(settings->setPointerSpeed(16));
    QVERIFY(settings->setDoubleClickTime(340));
    QVERIFY(settings->setWheelScroll(WheelScroll::page()));
    const std::unique_ptr<GnomeMouseSettings> gnome = GnomeMouseSettings::open();
    QVERIFY(std::abs(*gnome->speed() - 0.6) < 1e-9);
    QCOMPARE(gnome->doubleClick(), std::optional<int>(340));
    QCOMPARE(own, std::optional<WheelScroll>(WheelScroll::page()));
    // Double-click times outside the page's range are brought into it.
    QVERIFY(settings->setDoubleClickTime(5000));
    QCOMPARE(settings->doubleClickTime(), std::optional<int>(900));
}

// Profile keys carry the "mouse/" group. An invalid value removes the key from both p1.bin and the
// factory pD.bin. Valid values are written only into p1.bin. Expected results: defaults of 154 and
// 3 lines; clamping of 400 to 337, −3 to 3 and 0 to 1; and 101 read as one screen (1000).
void TestPointerSettings::storedPositionsInRange_data()
{
    QTest::addColumn<QVariantMap>("profile"); // invalid value: key removed from profile and factory profile
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("shipped") << QVariantMap{}
                             << QVariantMap{{"mouseRate", 154}, {"doubleRate", 154}, {"scrollRate", 3}};
    QTest::newRow("in range") << QVariantMap{{"mouse/mouseRate", 3}, {"mouse/doubleRate", 337}, {"mouse/scrollRate", 100}}
                              << QVariantMap{{"mouseRate", 3}, {"doubleRate", 337}, {"scrollRate", 100}};
    QTest::newRow("outside the sliders") << QVariantMap{{"mouse/mouseRate", 400}, {"mouse/doubleRate", -3},
                                                        {"mouse/scrollRate", 0}}
                                         << QVariantMap{{"mouseRate", 337}, {"doubleRate", 3}, {"scrollRate", 1}};
    QTest::newRow("one screen") << QVariantMap{{"mouse/scrollRate", 1000}}
                                << QVariantMap{{"mouseRate", 154}, {"doubleRate", 154}, {"scrollRate", 1000}};
    QTest::newRow("101 is one screen") << QVariantMap{{"mouse/scrollRate", 101}}
                                       << QVariantMap{{"mouseRate", 154}, {"doubleRate", 154}, {"scrollRate", 1000}};
    QTest::newRow("damaged text") << QVariantMap{{"mouse/mouseRate", "fast"}, {"mouse/scrollRate", "many"}}
                                  << QVariantMap{{"mouseRate", 154}, {"doubleRate", 154}, {"scrollRate", 3}};
    QTest::newRow("missing everywhere")
        << QVariantMap{{"mouse/mouseRate", QVariant()}, {"mouse/doubleRate", QVariant()},
                       {"mouse/scrollRate", QVariant()}}
        << QVariantMap{{"mouseRate", 154}, {"doubleRate", 154}, {"scrollRate", 3}};
}

// Each row gets its own data tree rather than the shared view. The fixture makes the copy the
// working directory, so the relative "modules/setting/..." paths point into it.
void TestPointerSettings::storedPositionsInRange()
{
    QFETCH(QVariantMap, profile);
    QFETCH(QVariantMap, expected);
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    for (const QString &file : {QStringLiteral("p1.bin"), QStringLiteral("pD.bin")}) {
        QSettings settings(DataTreeFixture::setting(file), QSettings::IniFormat);
        for (auto it = profile.begin(); it != profile.end(); ++it) {
            if (!it.value().isValid())
                settings.remove(it.key());
            else if (file == QLatin1String("p1.bin"))
                settings.setValue(it.key(), it.value());
        }
    }
    // The view is created only after both files have been edited.
    myQQuickView view;
    QCOMPARE(view.getPointerSettings(false), expected);
}

QTEST_MAIN(TestPointerSettings)
#include "tst_pointer_settings.moc"
