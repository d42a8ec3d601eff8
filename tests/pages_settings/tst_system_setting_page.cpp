// The system settings page in the real scene: each slider release and scroll
// choice is stored in the current profile and applied at once through the
// view's pointer settings (a recording stand-in here, never the machine's
// settings); the restore button applies the factory values; a profile switch
// and a factory reset apply the new profile's values, stored positions out
// of range going to the nearest speed.
#include "../scene/scene_fixture.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

// Each private slot runs as one test and starts its own SceneFixture, so no scene, profile or
// recorded pointer call carries over from one test to the next.
class TestSystemSettingPage : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function, so a warning from any test can fail that test.
    void init();
    void sliderReleaseStoresAndApplies_data();
    void sliderReleaseStoresAndApplies();
    void scrollChoicesStoreAndApply();
    void restoreAppliesTheFactoryValues();
    void profileSwitchApplies_data();
    void profileSwitchApplies();
    void factoryResetApplies();
    void autostartSwitchFollowsTheDesktopEntry();

private:
    // Shared by every test that needs the page: true only when the page is visible within 3000 ms
    // and the mask behind it is visible too.
    static bool open(SceneFixture &fx);
    // Builds the three pointer keys of a profile; QVariant values let a test store out-of-range
    // numbers or text where a number belongs.
    static QMap<QString, QVariant> pointerProfile(const QVariant &mouseRate, const QVariant &doubleRate,
                                                   const QVariant &scrollRate)
    {
        return {{QStringLiteral("mouse/mouseRate"), mouseRate},
                {QStringLiteral("mouse/doubleRate"), doubleRate},
                {QStringLiteral("mouse/scrollRate"), scrollRate}};
    }
};

void TestSystemSettingPage::init()
{
    // Any warning whose text names a file under qrc:/modules/qml/ and contains one of these words
    // fails the test, so QML binding and loading errors cannot pass unnoticed.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

bool TestSystemSettingPage::open(SceneFixture &fx)
{
    fx.click(fx.item("systemSettingEntry"));
    // The mask is checked only after the page shows, because the page appears over the mask and
    // both must be up for the page to count as open.
    return QTest::qWaitFor([&fx] { return fx.find("systemSettingMain")->property("visible").toBool(); }, 3000)
        && fx.find("mainMask")->property("visible").toBool();
}

void TestSystemSettingPage::sliderReleaseStoresAndApplies_data()
{
    QTest::addColumn<QByteArray>("section");
    // In these rows a click at x lands on position x − 9, held within 3..337: 129 gives 120, 45
    // gives 36, 0 gives 3 and 357 gives 337.
    QTest::addColumn<int>("clickX"); // on the 358-wide track
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("applied"); // pointer speed or milliseconds
    // Each row gives a speed position and the speed applied for it: 3 gives 1, 36 gives 2, 120
    // gives 8 and 337 gives 20.
    QTest::newRow("speed, left end") << QByteArray("mouseSpeedSection") << 0 << 3 << 1;
    QTest::newRow("speed, 120") << QByteArray("mouseSpeedSection") << 129 << 120 << 8;
    QTest::newRow("speed, 36") << QByteArray("mouseSpeedSection") << 45 << 36 << 2;
    QTest::newRow("speed, right end") << QByteArray("mouseSpeedSection") << 357 << 337 << 20;
    // Double-click time falls as the position rises: 3 gives 900 ms, 120 gives 620 ms and 337
    // gives 200 ms.
    QTest::newRow("double click, left end") << QByteArray("doubleClickSection") << 0 << 3 << 900;
    QTest::newRow("double click, 120") << QByteArray("doubleClickSection") << 129 << 120 << 620;
    QTest::newRow("double click, right end") << QByteArray("doubleClickSection") << 357 << 337 << 200;
}

void TestSystemSettingPage::sliderReleaseStoresAndApplies()
{
    QFETCH(QByteArray, section);
    QFETCH(int, clickX);
    QFETCH(int, position);
    QFETCH(int, applied);
    SceneFixture fx;
    // Both rates start at 154, so a change stored under the key that was not moved would show up
    // against this value.
    QVERIFY(fx.start(QStringLiteral("553"), {}, pointerProfile(154, 154, 3)));
    QVERIFY(open(fx));
    QQuickItem *slider = SceneFixture::findItem(fx.item(section.constData()), "speedSlider");
    QVERIFY(slider);
    // The clickX column assumes a 358-wide track; a different width would move every row's
    // position.
    QCOMPARE(slider->width(), 358.0);
    fx.click(slider, QPointF(clickX, 3));
    // Waits for exactly one pointer call, the one made when the slider is released; a second call
    // within the wait would fail here.
    QTRY_COMPARE(fx.pointer.calls, 1);

    const bool isSpeed = section == "mouseSpeedSection";
    QCOMPARE(fx.stored(isSpeed ? QStringLiteral("mouse/mouseRate") : QStringLiteral("mouse/doubleRate")).toInt(),
             position);
    // The key that was not moved keeps the 154 it started with.
    QCOMPARE(fx.stored(isSpeed ? QStringLiteral("mouse/doubleRate") : QStringLiteral("mouse/mouseRate")).toInt(), 154);
    // Only the moved setting is applied.
    QCOMPARE(isSpeed ? fx.pointer.speed : fx.pointer.doubleClickMs, std::optional<int>(applied));
    // An empty optional means that setting was never applied during the test.
    QVERIFY(!(isSpeed ? fx.pointer.doubleClickMs : fx.pointer.speed));
    QVERIFY(!fx.pointer.scroll);
    // Each change is stored at once, so the root is left with no unsaved edits.
    QVERIFY(!fx.root()->property("hasUnsavedEdits").toBool());
}

void TestSystemSettingPage::scrollChoicesStoreAndApply()
{
    SceneFixture fx;
    QVERIFY(fx.start(QStringLiteral("553"), {}, pointerProfile(154, 154, 3)));
    QVERIFY(open(fx));
    QObject *rows = fx.find("rowsChoice");
    QObject *screen = fx.find("screenChoice");
    QQuickItem *input = fx.item("rowsInput");
    QQuickItem *text = SceneFixture::findItem(input, "txtInput");
    // A stored scroll rate of 3 selects the rows choice and puts 3 in the field.
    QVERIFY(rows->property("isSelect").toBool() && !screen->property("isSelect").toBool());
    QCOMPARE(text->property("text").toString(), QStringLiteral("3"));

    // One screen: stored as 1000, applied as a page per notch.
    fx.click(qobject_cast<QQuickItem *>(screen));
    // Choosing one screen stores 1000; that value, rather than a line count, marks the screen
    // choice.
    QTRY_COMPARE(fx.stored(QStringLiteral("mouse/scrollRate")).toInt(), 1000);
    QVERIFY(!rows->property("isSelect").toBool());
    QCOMPARE(fx.pointer.scroll, std::optional<WheelScroll>(WheelScroll::page()));

    // Going back to rows applies the count still in the field, 3.
    fx.click(qobject_cast<QQuickItem *>(rows));
    QTRY_COMPARE(fx.stored(QStringLiteral("mouse/scrollRate")).toInt(), 3);
    QVERIFY(!screen->property("isSelect").toBool());
    QCOMPARE(fx.pointer.scroll, std::optional<WheelScroll>(WheelScroll::ofLines(3)));

    // A cleared field stands for one line.
    fx.click(input);
    QTRY_VERIFY(text->hasActiveFocus());
    // End then Backspace removes the only digit, leaving the field empty before Return.
    QTest::keyClick(fx.view(), Qt::Key_End);
    QTest::keyClick(fx.view(), Qt::Key_Backspace);
    QTest::keyClick(fx.view(), Qt::Key_Return);
    QTRY_COMPARE(text->property("text").toString(), QStringLiteral("1"));
    QCOMPARE(fx.stored(QStringLiteral("mouse/scrollRate")).toInt(), 1);
    QCOMPARE(fx.pointer.scroll, std::optional<WheelScroll>(WheelScroll::ofLines(1)));

    // More than 100 lines cannot be typed, nor more than three digits.
    fx.click(input);
    QTRY_VERIFY(text->hasActiveFocus());
    QTest::keyClick(fx.view(), Qt::Key_End);
    QTest::keyClick(fx.view(), Qt::Key_Backspace);
    // After 2 and 5 are typed, a 0 would make 250 and a 7 would make 257, both above 100, so the
    // text stays at 25.
    QTest::keyClicks(fx.view(), QStringLiteral("2507"));
    QCOMPARE(text->property("text").toString(), QStringLiteral("25"));
    QTest::keyClick(fx.view(), Qt::Key_Return);
    QTRY_COMPARE(fx.stored(QStringLiteral("mouse/scrollRate")).toInt(), 25);
    QCOMPARE(fx.pointer.scroll, std::optional<WheelScroll>(WheelScroll::ofLines(25)));
    // Only the scroll setting was applied in this test.
    QVERIFY(!fx.pointer.speed && !fx.pointer.doubleClickMs);

    // The close mark hides the page and the mask.
    fx.click(SceneFixture::findItem(fx.quickItem("systemSettingMain"), "closeMark"));
    QTRY_VERIFY(!fx.find("systemSettingMain")->property("visible").toBool());
    QVERIFY(!fx.find("mainMask")->property("visible").toBool());
}

void TestSystemSettingPage::restoreAppliesTheFactoryValues()
{
    SceneFixture fx;
    // Speed 3, double-click 337 and one screen all differ from the factory's 154, 154, 3, so each
    // of the three restored values must change.
    QVERIFY(fx.start(QStringLiteral("553"), {}, pointerProfile(3, 337, 1000)));
    QVERIFY(open(fx));
    QVERIFY(fx.find("screenChoice")->property("isSelect").toBool());
    fx.click(fx.item("systemRestore"));
    // One pointer call for each of the three settings.
    QTRY_COMPARE(fx.pointer.calls, 3);
    // The factory values are read from this profile file, so the test follows that file rather
    // than fixed numbers.
    const QString factory = QStringLiteral("modules/setting/pD.bin");
    for (const char *key : {"mouse/mouseRate", "mouse/doubleRate", "mouse/scrollRate"})
        QCOMPARE(fx.stored(QLatin1String(key)), fx.value(factory, QLatin1String(key)));
    // The factory profile's 154, 154, 3: speed index 5.
    QCOMPARE(fx.pointer.speed, std::optional<int>(10));
    // 550 ms is what position 154 gives.
    QCOMPARE(fx.pointer.doubleClickMs, std::optional<int>(550));
    QCOMPARE(fx.pointer.scroll, std::optional<WheelScroll>(WheelScroll::ofLines(3)));
    // The factory scroll rate of 3 lines moves the selection back from screen to rows.
    QVERIFY(fx.find("rowsChoice")->property("isSelect").toBool());
}

void TestSystemSettingPage::profileSwitchApplies_data()
{
    QTest::addColumn<QVariant>("mouseRate");
    QTest::addColumn<QVariant>("doubleRate");
    QTest::addColumn<QVariant>("scrollRate");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("doubleClickMs");
    QTest::addColumn<bool>("oneScreen");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("knobX"); // of the speed slider
    // The page is opened before the switch (it then shows the new values at
    // once) or only after it (it reads them when it is made).
    QTest::addColumn<bool>("pageFirst");
    // Position 3 applies speed 1 and position 337 applies 200 ms; 7 lines applies as is, and the
    // knob sits at x 4, one more than the stored position.
    QTest::newRow("ends, 7 lines") << QVariant(3) << QVariant(337) << QVariant(7) << 1 << 200 << false << 7 << 4
                                   << true;
    // A line count of 101 is over the typing limit of 100 and is taken as one screen.
    QTest::newRow("101 is one screen") << QVariant(120) << QVariant(120) << QVariant(101) << 8 << 620 << true << 0
                                       << 121 << false;
    // 500 is pulled down to 337 (speed 20, knob at 338), −5 is raised to 3 (900 ms), and 1000 is
    // one screen.
    QTest::newRow("beyond the ends") << QVariant(500) << QVariant(-5) << QVariant(1000) << 20 << 900 << true << 0
                                     << 338 << true;
    // Text where numbers belong gives speed 10 and 550 ms, the values position 154 gives in the
    // other tests; a scroll rate of 0 becomes one line.
    QTest::newRow("damaged") << QVariant(QStringLiteral("fast")) << QVariant(QString()) << QVariant(0) << 10 << 550
                             << false << 1 << 155 << false;
}

void TestSystemSettingPage::profileSwitchApplies()
{
    QFETCH(QVariant, mouseRate);
    QFETCH(QVariant, doubleRate);
    QFETCH(QVariant, scrollRate);
    QFETCH(int, speed);
    QFETCH(int, doubleClickMs);
    QFETCH(bool, oneScreen);
    QFETCH(int, lines);
    QFETCH(int, knobX);
    QFETCH(bool, pageFirst);
    SceneFixture fx;
    const QMap<QString, QVariant> second = pointerProfile(mouseRate, doubleRate, scrollRate);
    // The second profile is written before start, so the switch reads it from its file.
    for (auto it = second.begin(); it != second.end(); ++it)
        fx.setValue(SceneFixture::profileFile(1), it.key(), it.value());
    QVERIFY(fx.start(QStringLiteral("553"), {}, pointerProfile(154, 154, 3)));
    if (pageFirst) {
        QVERIFY(open(fx));
        QCOMPARE(fx.find("rowsChoice")->property("isSelect").toBool(), true);
    }
    // Switching to profile 1 triggers the three pointer calls checked below.
    fx.call(fx.root(), "switchProfile", {1});
    // The switch counts as finished once the view is enabled again.
    QTRY_VERIFY(fx.view()->isEnabled());

    // One call per setting, whether or not the page is open.
    QCOMPARE(fx.pointer.calls, 3);
    QCOMPARE(fx.pointer.speed, std::optional<int>(speed));
    QCOMPARE(fx.pointer.doubleClickMs, std::optional<int>(doubleClickMs));
    QCOMPARE(fx.pointer.scroll, std::optional<WheelScroll>(oneScreen ? WheelScroll::page()
                                                                      : WheelScroll::ofLines(lines)));
    if (!pageFirst)
        QVERIFY(open(fx));
    QCOMPARE(fx.find("screenChoice")->property("isSelect").toBool(), oneScreen);
    QQuickItem *knob = SceneFixture::findItem(SceneFixture::findItem(fx.item("mouseSpeedSection"), "speedSlider"), "knob");
    QCOMPARE(qRound(knob->x()), knobX);
    // What was applied is what the profile now holds.
    QCOMPARE(fx.stored(QStringLiteral("mouse/scrollRate"), 1).toInt(), oneScreen ? 1000 : lines);
    // The knob's x is one more than the stored position in each row.
    QCOMPARE(fx.stored(QStringLiteral("mouse/mouseRate"), 1).toInt(), knobX - 1);
}

void TestSystemSettingPage::factoryResetApplies()
{
    SceneFixture fx;
    // Starts from the ends and one screen, so the reset must change every value.
    QVERIFY(fx.start(QStringLiteral("560"), {}, pointerProfile(3, 337, 1000)));
    fx.call(fx.root(), "factoryReset");
    QTRY_VERIFY(fx.view()->isEnabled());
    // The reset applies the same values as the restore button.
    QCOMPARE(fx.pointer.speed, std::optional<int>(10));
    QCOMPARE(fx.pointer.doubleClickMs, std::optional<int>(550));
    QCOMPARE(fx.pointer.scroll, std::optional<WheelScroll>(WheelScroll::ofLines(3)));
    QCOMPARE(fx.stored(QStringLiteral("mouse/mouseRate")).toInt(), 154);
}

// The session switch writes and removes the autostart entry of the user's
// config folder (a private one here), shows an entry made by hand when the
// page opens, and stays off when the entry cannot be written.
void TestSystemSettingPage::autostartSwitchFollowsTheDesktopEntry()
{
    QTemporaryDir config;
    // Read before the change so the guard below can restore it.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // The guard runs on every exit, including an early return from a failed QVERIFY, so later
    // tests see the old value or no value at all.
    const auto restore = qScopeGuard([&savedConfig] {
        if (savedConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig);
    });
    const QString entry = config.path() + QStringLiteral("/autostart/org.quilla.MouseConfig-autostart.desktop");

    SceneFixture fx;
    QVERIFY(fx.start(QStringLiteral("553"), {}, pointerProfile(154, 154, 3)));
    QVERIFY(open(fx));
    QQuickItem *box = fx.item("autostartChoice");
    QVERIFY(box);
    // The private folder starts empty, so there is no entry and the switch is off.
    QVERIFY(!box->property("isSelect").toBool());

    fx.click(box);
    QTRY_VERIFY(box->property("isSelect").toBool());
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The written entry starts this executable with --tray.
    QVERIFY(file.readAll().contains("\nExec=" + QFile::encodeName(QCoreApplication::applicationFilePath())
                                    + " --tray\n"));
    file.close();

    fx.click(box);
    QTRY_VERIFY(!box->property("isSelect").toBool());
    // Turning the switch off deletes the file.
    QVERIFY(!QFile::exists(entry));

    // Turned on by hand while the page was closed.
    fx.click(SceneFixture::findItem(fx.quickItem("systemSettingMain"), "closeMark"));
    QTRY_VERIFY(!fx.find("systemSettingMain")->property("visible").toBool());
    QVERIFY(QDir().mkpath(config.path() + QStringLiteral("/autostart")));
    // A copy of the entry shipped in the source tree stands in for one made by hand.
    QVERIFY(QFile::copy(QStringLiteral(QM_SOURCE_DIR "/dist/org.quilla.MouseConfig-autostart.desktop"), entry));
    QVERIFY(open(fx));
    // The page reads the entry each time it opens, so it shows a file that appeared while it was
    // closed.
    QVERIFY(box->property("isSelect").toBool());
    QVERIFY(QFile::remove(entry));

    // An entry of an earlier version, without --tray: the page's look at it
    // brings it up to date.
    fx.click(SceneFixture::findItem(fx.quickItem("systemSettingMain"), "closeMark"));
    QTRY_VERIFY(!fx.find("systemSettingMain")->property("visible").toBool());
    // file still names the entry path; opening it WriteOnly creates the file again.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nExec=" + QFile::encodeName(QCoreApplication::applicationFilePath())
               + "\nNoDisplay=true\n");
    file.close();
    QVERIFY(open(fx));
    QVERIFY(box->property("isSelect").toBool());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the Exec line gains " --tray"; the other lines are kept in their order.
    QCOMPARE(file.readAll(), "[Desktop Entry]\nType=Application\nExec="
                                 + QFile::encodeName(QCoreApplication::applicationFilePath())
                                 + " --tray\nNoDisplay=true\n");
    file.close();
    QVERIFY(QFile::remove(entry));

    // A file where the autostart folder should be: the switch stays off.
    QVERIFY(QDir(config.path() + QStringLiteral("/autostart")).removeRecursively());
    // An empty file under the folder's name means the entry cannot be written.
    QFile blocker(config.path() + QStringLiteral("/autostart"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    fx.click(SceneFixture::findItem(fx.quickItem("systemSettingMain"), "closeMark"));
    QTRY_VERIFY(!fx.find("systemSettingMain")->property("visible").toBool());
    QVERIFY(open(fx));
    // With no entry there, the switch is off when the page opens.
    QVERIFY(!box->property("isSelect").toBool());
    fx.click(box);
    // A fixed wait is used because the switch is expected not to change, and QTRY would pass at
    // once.
    QTest::qWait(50);
    QVERIFY(!box->property("isSelect").toBool());
}

QTEST_MAIN(TestSystemSettingPage)
#include "tst_system_setting_page.moc"
