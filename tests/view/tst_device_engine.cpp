// The device engine's sequences on a view without a scene, against the
// virtual mouse: what a switch refuses, what a "560" mouse whose profile
// images were never read still gets, what a deleted macro changes in the
// profiles that are not active, when a closed gun editor uploads, and the
// stored texts read the way the scene reads them.

#include "view_fixture.h"

#include "device_engine.h"
#include "gun_slots.h"
#include "pointer_slots.h"
#include "script_number.h"

#include <QtTest>

namespace {

// Desktop pointer settings that keep the last pointer speed they were given.
class KeptPointerSettings final : public PointerSettings
{
public:
    // The caller owns the optional, which must outlive this object; pointerSpeed reads back
    // whatever the last setPointerSpeed wrote.
    explicit KeptPointerSettings(std::optional<int> *speed) : m_speed(speed) {}
    bool setPointerSpeed(int speed) override { *m_speed = speed; return true; }
    std::optional<int> pointerSpeed() const override { return *m_speed; }
    // The other setters report success and their getters report no value, so only the pointer
    // speed is observed.
    bool setDoubleClickTime(int) override { return true; }
    std::optional<int> doubleClickTime() const override { return std::nullopt; }
    bool setWheelScroll(const WheelScroll &) override { return true; }
    std::optional<WheelScroll> wheelScroll() const override { return std::nullopt; }

private:
    std::optional<int> *m_speed;
};

// The definitions of the active profile as the button list shows them.
QVariantList shownCodes(myQQuickView &view)
{
    // Reads buttons 0 to 15 of whichever profile is current, in button order, as macroDeleted and
    // gunEditorClosed receive them.
    QVariantList codes;
    for (int button = 0; button < 16; ++button)
        codes << view.deviceEngine().storedKeyDefinition(button, false);
    return codes;
}

// Switches to profile only to read its key matrix and then restores the active one; isRecovery
// true reads the factory definition that bound buttons are restored to.
QStringList storedDefinition(myQQuickView &view, int profile, int button, bool isRecovery = false)
{
    const int active = view.store().currentProfile();
    view.setCurrentProfile(profile);
    QStringList texts;
    for (const QVariant &code : view.store().getDataList(QStringLiteral("mouseKeyMatrix/%1").arg(button), isRecovery))
        texts << code.toString().trimmed();
    view.setCurrentProfile(active);
    return texts;
}

// Binds `button` of `profile` to macro `name` in its own slot.
void bindMacro(myQQuickView &view, int profile, int button, const QString &name)
{
    const int active = view.store().currentProfile();
    view.setCurrentProfile(profile);
    view.setDataList(QStringLiteral("mouseKeyMatrix/%1").arg(button), {4, 0, button, 0});
    view.setData(QStringLiteral("mouseMacroKey/%1").arg(button), name);
    view.setCurrentProfile(active);
}

// Counts commands with code 0x12 whose second parameter is 1, the key matrix uploads; the bool
// adds 0 or 1.
int keyMatrixUploads(const QList<ReceivedCommand> &sent)
{
    int count = 0;
    for (const ReceivedCommand &c : sent)
        count += c.code() == 0x12 && c.param(1) == 1;
    return count;
}

QVariant globalValue(const QString &key)
{
    // The relative path is read against the process's current folder, so this sees the global file
    // only after syncAll has written it.
    return QSettings(QStringLiteral("modules/setting/apConfig.bin"), QSettings::IniFormat).value(key);
}

} // namespace

class TestDeviceEngine : public QObject
{
    Q_OBJECT

private slots:
    void refusedSwitchesStoreAndSendNothing_data();
    void refusedSwitchesStoreAndSendNothing();
    void switchOfA560WithoutProfileImages_data();
    void switchOfA560WithoutProfileImages();
    void storedKeyDefinitions_data();
    void storedKeyDefinitions();
    void deletedMacroUnbindsEveryProfile_data();
    void deletedMacroUnbindsEveryProfile();
    void closedGunEditorUploadsOnlyAfterAnEdit_data();
    void closedGunEditorUploadsOnlyAfterAnEdit();
    void gunSlotRowsOfDamagedSelections_data();
    void gunSlotRowsOfDamagedSelections();
    void storedTextsReadAsTheSceneReadsThem_data();
    void storedTextsReadAsTheSceneReadsThem();
};

void TestDeviceEngine::refusedSwitchesStoreAndSendNothing_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("profile");
    QTest::newRow("553, the active profile") << QStringLiteral("553") << 0;
    QTest::newRow("560, the active profile") << QStringLiteral("560") << 0;
    // Rows below 0 and above the last profile are refused like a switch to the profile already
    // active.
    QTest::newRow("below the profiles") << QStringLiteral("553") << -1;
    QTest::newRow("above the profiles") << QStringLiteral("560") << 10;
}

void TestDeviceEngine::refusedSwitchesStoreAndSendNothing()
{
    QFETCH(QString, family);
    QFETCH(int, profile);
    ViewFixture f(family);
    QVERIFY(f.isValid());
    f.view->setCurrentProfile(0);
    QVERIFY(f.view->store().syncAll());
    const QMap<QString, QByteArray> before = f.tree.settingSnapshot();

    QVERIFY(!f.view->deviceEngine().switchProfile(profile));
    QVERIFY(f.link.mouse->traffic().isEmpty());
    QCOMPARE(f.view->store().currentProfile(), 0);
    QVERIFY(f.view->store().syncAll());
    QCOMPARE(f.tree.settingSnapshot(), before);
}

void TestDeviceEngine::switchOfA560WithoutProfileImages_data()
{
    QTest::addColumn<bool>("isGun");
    QTest::addColumn<QList<int>>("codes");
    // Key matrix 1, the report rate (to each of the four sub-indices without
    // the gun flag); the DPI stages and the lighting live in the images and
    // are not sent. A gun mouse then selects matrix 1 and sends the base
    // matrix as matrices 2 to 4.
    QTest::newRow("gun mouse") << true << QList<int>{0x0D, 0x03, 0x02, 0x0D, 0x0D, 0x0D};
    // Without a gun, key matrix 1 and then the report rate to each of the four sub-indices; the
    // gun mouse sends one 0x03 with the gun flag as 0x02 and then three base matrices.
    QTest::newRow("no gun") << false << QList<int>{0x0D, 0x03, 0x03, 0x03, 0x03};
}

void TestDeviceEngine::switchOfA560WithoutProfileImages()
{
    QFETCH(bool, isGun);
    QFETCH(QList<int>, codes);
    ViewFixture f(QStringLiteral("560"), isGun);
    QVERIFY(f.isValid());
    std::optional<int> pointerSpeed;
    setViewPointerSettings(*f.view, std::make_unique<KeptPointerSettings>(&pointerSpeed));
    // Profile 1: 500 Hz and the fastest pointer; profile 0 is active.
    f.view->setCurrentProfile(1);
    f.view->setData(QStringLiteral("mouse/reportRate"), 2);
    f.view->setData(QStringLiteral("mouse/mouseRate"), 337);
    f.view->setCurrentProfile(0);

    QVERIFY(f.view->deviceEngine().switchProfile(1));

    const QList<ReceivedCommand> sent = f.sent();
    QCOMPARE(commandCodes(sent), codes);
    QCOMPARE(f.link.mouse->reportRate(1), 2);
    QCOMPARE(pointerSpeed, std::optional<int>(20));
    QCOMPARE(f.view->store().currentProfile(), 1);
    QVERIFY(f.view->store().syncAll());
    // The new active profile is also stored globally, which this reads back after syncing.
    QCOMPARE(globalValue(QStringLiteral("mouse/profileNo")).toInt(), 1);
    // The DPI page's values are stored in the new profile as sent.
    QCOMPARE(f.view->store().getDataList(QStringLiteral("mouse/dpiValueArray"), false).size(), 8);
}

void TestDeviceEngine::storedKeyDefinitions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QList<int>>("codes");
    // Stored texts become bytes: "0x1F" gives 31, "-1" wraps to 255 and "x" gives 0; in the next
    // row "300" gives 44 and "256" gives 0. Lists of three, none or five codes are not used as
    // stored, and the expected codes depend on the entry.
    QTest::newRow("decimal, hex, negative, text")
        << 3 << QStringList{"4", "0x1F", "-1", "x"} << QList<int>{4, 31, 255, 0};
    QTest::newRow("above a byte") << 5 << QStringList{"300", "0", "256", " 7 "} << QList<int>{44, 0, 0, 7};
    QTest::newRow("three codes, entry 14") << 14 << QStringList{"1", "2", "3"} << QList<int>{0xFF, 0, 1, 0};
    QTest::newRow("none, entry 15") << 15 << QStringList{} << QList<int>{0xFF, 0, 2, 0};
    QTest::newRow("five codes, entry 2") << 2 << QStringList{"1", "2", "3", "4", "5"} << QList<int>{0, 0, 0, 0};
}

// The definitions the button list shows and a switch uploads.
void TestDeviceEngine::storedKeyDefinitions()
{
    QFETCH(int, index);
    QFETCH(QStringList, stored);
    QFETCH(QList<int>, codes);
    ViewFixture f(QStringLiteral("553"));
    QVERIFY(f.isValid());
    QVariantList list;
    for (const QString &code : stored)
        list << code;
    // The codes are stored as texts, so the engine's own parse of each text is what gets checked.
    f.view->setDataList(QStringLiteral("mouseKeyMatrix/%1").arg(index), list);
    QList<int> read;
    for (const QVariant &code : f.view->deviceEngine().storedKeyDefinition(index, false))
        read << code.toInt();
    QCOMPARE(read, codes);
}

void TestDeviceEngine::deletedMacroUnbindsEveryProfile_data()
{
    QTest::addColumn<QList<int>>("activeButtons"); // bound in profile 0, the active one
    QTest::addColumn<QList<int>>("otherButtons");  // bound in profile 3
    QTest::newRow("active profile, one button") << QList<int>{2} << QList<int>{};
    QTest::newRow("active profile, two buttons") << QList<int>{2, 4} << QList<int>{};
    QTest::newRow("only a profile that is not active") << QList<int>{} << QList<int>{3};
    QTest::newRow("both profiles") << QList<int>{4} << QList<int>{1, 3};
    QTest::newRow("nowhere") << QList<int>{} << QList<int>{};
}

// Only the active profile's bound buttons reach the mouse, the key matrix
// once per button; every profile's bound buttons are stored with their
// factory definitions; a button bound to another macro keeps it.
void TestDeviceEngine::deletedMacroUnbindsEveryProfile()
{
    QFETCH(QList<int>, activeButtons);
    QFETCH(QList<int>, otherButtons);
    ViewFixture f(QStringLiteral("553"));
    QVERIFY(f.isValid());
    f.view->setCurrentProfile(0);
    for (int button : activeButtons)
        bindMacro(*f.view, 0, button, QStringLiteral("Spray"));
    for (int button : otherButtons)
        bindMacro(*f.view, 3, button, QStringLiteral("Spray"));
    bindMacro(*f.view, 0, 5, QStringLiteral("Other"));
    bindMacro(*f.view, 3, 5, QStringLiteral("Other"));
    // Clears the binding traffic so that sent holds only what macroDeleted sends.
    f.clearTraffic();

    // The returned list holds the active profile's restored buttons in order; buttons of profile 3
    // are stored but never sent.
    const QVariantList restored = f.view->deviceEngine().macroDeleted(QStringLiteral("Spray"), shownCodes(*f.view));

    QList<int> restoredButtons;
    for (const QVariant &button : restored)
        restoredButtons << button.toInt();
    QCOMPARE(restoredButtons, activeButtons);
    const QList<ReceivedCommand> sent = f.sent();
    // One key matrix upload for each active bound button, none when only profile 3 bound the
    // macro.
    QCOMPARE(keyMatrixUploads(sent), int(activeButtons.size()));
    for (const ReceivedCommand &c : sent)
        QVERIFY2(c.code() != 0x13, "no macro is uploaded");
    for (int profile : {0, 3}) {
        const QList<int> &bound = profile == 0 ? activeButtons : otherButtons;
        for (int button : bound)
            QCOMPARE(storedDefinition(*f.view, profile, button), storedDefinition(*f.view, profile, button, true));
        QCOMPARE(storedDefinition(*f.view, profile, 5), (QStringList{"4", "0", "5", "0"}));
    }
    // storedDefinition switched profiles while reading; the active profile must be 0 again.
    QCOMPARE(f.view->store().currentProfile(), 0);
}

void TestDeviceEngine::closedGunEditorUploadsOnlyAfterAnEdit_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("uploads");
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("a gun saved") << QStringLiteral("gun") << true;
    QTest::newRow("a slot's gun chosen") << QStringLiteral("slots") << true;
    // A factory reset alone must not make the next close upload.
    QTest::newRow("a factory reset") << QStringLiteral("reset") << false;
}

// The three slot uploads, then the key matrix; and a second close, with no
// edit in between, sends nothing.
void TestDeviceEngine::closedGunEditorUploadsOnlyAfterAnEdit()
{
    QFETCH(QString, edit);
    QFETCH(bool, uploads);
    ViewFixture f(QStringLiteral("553"));
    QVERIFY(f.isValid());
    f.view->setCurrentProfile(0);
    DeviceEngine &engine = f.view->deviceEngine();
    if (edit == QLatin1String("gun"))
        engine.saveGun(4, GunSlots::storedGun(4));
    else if (edit == QLatin1String("slots"))
        engine.setGunSlotRows({0, 1, 4});
    else if (edit == QLatin1String("reset"))
        engine.factoryReset();
    // Read after the edit, so close passes the guns that now sit in the three slots.
    const std::array<int, 3> rows = GunSlots::slotRows(f.view->store());
    // Each call clears the traffic first, so the second call's result holds only what that close
    // sent.
    const auto close = [&] {
        f.clearTraffic();
        engine.gunEditorClosed(GunSlots::storedGun(rows[0]), GunSlots::storedGun(rows[1]),
                               GunSlots::storedGun(rows[2]), shownCodes(*f.view));
        return f.sent();
    };

    const QList<ReceivedCommand> sent = close();
    QList<int> order;
    // Keeps only slot uploads 0x04 and key matrix uploads, in the order they were sent.
    for (const ReceivedCommand &c : sent)
        if (c.code() == 0x04 || (c.code() == 0x12 && c.param(1) == 1))
            order << c.code();
    QCOMPARE(order, uploads ? (QList<int>{0x04, 0x04, 0x04, 0x12}) : QList<int>{});
    // The second close checks all traffic, not only the uploads.
    QVERIFY(close().isEmpty());
}

void TestDeviceEngine::gunSlotRowsOfDamagedSelections_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("three rows") << QVariant(QStringList{"5", "4", "3"}) << QList<int>{5, 4, 3};
    // A single text fills slot 0; slots 1 and 2 keep rows 1 and 2.
    QTest::newRow("one text") << QVariant(QStringLiteral("4")) << QList<int>{4, 1, 2};
    QTest::newRow("damaged items keep their slot's row")
        << QVariant(QStringList{" 2", "x", "6"}) << QList<int>{2, 1, 2};
    // "-1" falls back to slot 0's row 0, "3rd" reads its leading 3, and "0" is accepted.
    QTest::newRow("negative and trailing text") << QVariant(QStringList{"-1", "3rd", "0"}) << QList<int>{0, 3, 0};
}

void TestDeviceEngine::gunSlotRowsOfDamagedSelections()
{
    QFETCH(QVariant, stored);
    QFETCH(QList<int>, rows);
    ViewFixture f(QStringLiteral("553"));
    QVERIFY(f.isValid());
    f.view->setGlobalData(QStringLiteral("mouse/selectGun"), stored);
    const std::array<int, 3> read = GunSlots::slotRows(f.view->store());
    QCOMPARE(QList<int>(read.begin(), read.end()), rows);
}

void TestDeviceEngine::storedTextsReadAsTheSceneReadsThem_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("radix");
    QTest::addColumn<QString>("expected"); // "" for no number
    QTest::newRow("digits") << QVariant(QStringLiteral("240")) << 0 << "240";
    QTest::newRow("white space, sign") << QVariant(QStringLiteral(" \t-12")) << 10 << "-12";
    QTest::newRow("trailing text") << QVariant(QStringLiteral("90ms")) << 10 << "90";
    // Parsing stops at the first character that is not a digit, so "3.9" gives 3 and "1e3" gives
    // 1.
    QTest::newRow("fraction") << QVariant(QStringLiteral("3.9")) << 10 << "3";
    QTest::newRow("exponent") << QVariant(QStringLiteral("1e3")) << 10 << "1";
    QTest::newRow("hex without radix") << QVariant(QStringLiteral("0x1F")) << 0 << "31";
    // With radix 10 the "x" ends the number after "0"; only radix 0 reads the prefix as hex.
    QTest::newRow("hex with radix 10") << QVariant(QStringLiteral("0x1F")) << 10 << "0";
    QTest::newRow("prefix alone") << QVariant(QStringLiteral("0x")) << 0 << "";
    QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << 10 << "";
    QTest::newRow("empty") << QVariant(QString()) << 0 << "";
    QTest::newRow("missing") << QVariant() << 0 << "";
    QTest::newRow("sign alone") << QVariant(QStringLiteral("+")) << 0 << "";
    QTest::newRow("number") << QVariant(7) << 0 << "7";
    QTest::newRow("list") << QVariant(QStringList{"4", "5"}) << 10 << "4";
    // A text past 2^53 comes back as 9007199254740992, which is 2^53, rather than failing.
    QTest::newRow("huge") << QVariant(QStringLiteral("99999999999999999999")) << 10 << "9007199254740992";
}

void TestDeviceEngine::storedTextsReadAsTheSceneReadsThem()
{
    QFETCH(QVariant, value);
    QFETCH(int, radix);
    QFETCH(QString, expected);
    const std::optional<qint64> number = ScriptNumber::parseInt(value, radix);
    // No number compares as an empty string, matching the rows whose expected value is "".
    QCOMPARE(number ? QString::number(*number) : QString(), expected);
}

QTEST_MAIN(TestDeviceEngine)
#include "tst_device_engine.moc"
