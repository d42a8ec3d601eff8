// Golden traffic logs of the user actions that reach the mouse: for each
// device configuration the real scene is booted once against a virtual mouse
// and a fixed sequence of user actions is replayed through the scene's entry
// points. The complete traffic of each action (every report, both
// directions, in order) must equal its golden log under tests/golden/logs
// byte for byte. With QM_GOLDEN_RECORD=1 the logs are written instead; see
// tests/golden/README.md.
#include "../scene/scene_fixture.h"
#include "golden_log.h"

#include "device_check_timer.h"

#include <QDir>
#include <QFile>
#include <QJSValue>

namespace {

// A device check timer that never runs out.
class IdleCheckTimer final : public DeviceCheckTimer
{
public:
    void restart() override {}
    bool isActive() const override { return false; }
};

const QString kLogRoot = QStringLiteral(QM_SOURCE_DIR "/tests/golden/logs");

bool recording()
{
    return qEnvironmentVariableIntValue("QM_GOLDEN_RECORD") == 1;
}

// One device configuration. A variant differs from its base configuration
// (same family, report length and cipher) in its mouse flags; it keeps its
// own logs only for the actions whose bytes the flags change, and must match
// the base's logs for all the others.
struct GoldenConfig
{
    QString name;
    QString family;
    int reportLength = 32;
    bool isEncode = false;
    MouseFlags flags;
    QString base;       // empty for a base configuration
    QStringList ownLogs; // a variant's actions with logs of their own
};

QString baseName(const QString &family, int reportLength, bool isEncode)
{
    return QStringLiteral("%1-r%2-%3").arg(family).arg(reportLength).arg(isEncode ? "enc" : "plain");
}

QList<GoldenConfig> configurations()
{
    QList<GoldenConfig> list;
    // Base flags as the shipped device table has them: colourful, gun, not 55328.
    for (const QString &family : {QStringLiteral("553"), QStringLiteral("560")}) {
        for (int length : {32, 64}) {
            for (bool encode : {false, true})
                list << GoldenConfig{baseName(family, length, encode), family, length, encode, {}, {}, {}};
        }
    }
    const auto variant = [](const QString &family, const char *suffix, MouseFlags flags, QStringList own) {
        const QString base = baseName(family, 32, false);
        return GoldenConfig{base + QLatin1Char('-') + QLatin1String(suffix), family, 32, false, flags, base, own};
    };
    // Without the gun flag the gun controls are hidden (their actions are not
    // run), so the later key matrices carry no recoil matrices either; a
    // "560" mouse then also reads and sends fewer profile images and sends
    // report rate and stage to every sub-index.
    list << variant(QStringLiteral("553"), "nogun", {true, false, false},
                    {"macro_bind_and_save", "macro_delete_bound", "profile_switch", "factory_reset"});
    list << variant(QStringLiteral("560"), "nogun", {true, false, false},
                    {"connect", "report_rate", "dpi_save", "lighting_save", "macro_bind_and_save",
                     "macro_delete_bound", "profile_switch", "factory_reset"});
    // The lighting flags change the lighting bytes; a "560" mouse keeps them
    // in its profile images, which every later upload of an image repeats.
    const QStringList lighting553{"lighting_save", "profile_switch", "factory_reset"};
    const QStringList lighting560{"lighting_save", "gun_editor_close_edited", "macro_bind_and_save",
                                  "macro_delete_bound", "profile_switch", "factory_reset"};
    for (const QString &family : {QStringLiteral("553"), QStringLiteral("560")}) {
        const QStringList &own = family == QLatin1String("553") ? lighting553 : lighting560;
        list << variant(family, "mono", {false, false, true}, own);
        list << variant(family, "55328", {false, true, true}, own);
        list << variant(family, "colourful-55328", {true, true, true}, own);
    }
    // A "560" mouse that is neither colourful nor a gun mouse has a lighting
    // byte of its own.
    list << variant(QStringLiteral("560"), "mono-nogun", {false, false, false},
                    {"connect", "report_rate", "dpi_save", "lighting_save", "macro_bind_and_save",
                     "macro_delete_bound", "profile_switch", "factory_reset"});
    return list;
}

// The macro "Burst" that profile 1 binds to row 4 of the button list.
const QByteArray kBurstMacro = "[config]\nindex=0\ntotal=2\nrepeat=1\ndid=-1\n\n[macro]\n0=\"1,A\"\n1=\"2,A\"\n";

QObject *page(SceneFixture &fx, const char *name)
{
    return fx.find(name);
}

// Emits a control's signal as a click on it would.
bool emitInt(QObject *control, const char *signal, int value)
{
    return control && QMetaObject::invokeMethod(control, signal, Q_ARG(int, value));
}

bool emitPlain(QObject *control, const char *signal)
{
    return control && QMetaObject::invokeMethod(control, signal);
}

QQuickItem *childOf(QObject *parent, const char *name)
{
    return SceneFixture::findItem(qobject_cast<QQuickItem *>(parent), name);
}

void showModal(SceneFixture &fx, const char *name)
{
    fx.call(fx.root(), "showModal", {QVariant::fromValue(page(fx, name))});
}

void press(SceneFixture &fx, int code)
{
    fx.call(fx.root(), "detectKeyboard", {true, code});
    fx.call(fx.root(), "detectKeyboard", {false, code});
}

// A number field typed into and left.
void enterField(QQuickItem *field, const QString &text)
{
    QVERIFY(field);
    QVERIFY(emitPlain(field, "inputSignal"));
    field->setProperty("textValue", text);
    QVERIFY(emitPlain(field, "endInputSignal"));
}

// The assignment page of a row, a choice made on it, and the page closed.
void assign(SceneFixture &fx, int row, const char *control, int choice)
{
    fx.call(fx.root(), "openKeyAssigment", {row});
    QObject *assignment = page(fx, "keyAssigmentMain");
    QVERIFY(assignment && assignment->property("visible").toBool());
    QVERIFY2(emitInt(childOf(assignment, control), "btnClick", choice), control);
    QVERIFY(emitPlain(assignment, "closeClicked"));
}

void bindMacro(SceneFixture &fx, int row, const QString &name)
{
    fx.call(fx.root(), "openKeyAssigment", {row});
    QObject *assignment = page(fx, "keyAssigmentMain");
    QQuickItem *chooser = childOf(assignment, "macroList");
    QVERIFY(chooser);
    QObject *names = qvariant_cast<QObject *>(chooser->property("mdItems"));
    QVERIFY(names);
    int found = -1;
    for (int i = 0; i < names->property("count").toInt(); ++i) {
        QJSValue entry;
        QVERIFY(QMetaObject::invokeMethod(names, "get", Q_RETURN_ARG(QJSValue, entry), Q_ARG(int, i)));
        if (entry.property(QStringLiteral("textValue")).toString() == name)
            found = i;
    }
    QVERIFY2(found >= 0, qPrintable(name));
    QVERIFY(emitInt(chooser, "valueChange", found));
    QVERIFY(emitPlain(assignment, "closeClicked"));
}

// ---- The user actions, in the order they run -------------------------------

// The report rate box: 500 Hz (the profile has 1000 Hz).
void chooseReportRate(SceneFixture &fx)
{
    QVERIFY(emitInt(fx.find("reportRateList"), "valueChange", 2));
}

// Row 4 becomes the middle button; Save.
void saveButtons(SceneFixture &fx)
{
    assign(fx, 3, "mouseChoice1", 1);
    fx.call(fx.root(), "saveAll");
}

// Row 6 becomes "Two Gun" (only offered on a gun mouse); Save.
void saveGunButton(SceneFixture &fx)
{
    assign(fx, 5, "gunChoice1", 1);
    fx.call(fx.root(), "saveAll");
}

// Five stages in use, stage 2 to the top of its slider; Save.
void saveDpi(SceneFixture &fx)
{
    QVERIFY(emitInt(fx.find("dpiSegment"), "valueChange", 4));
    QQuickItem *slider = childOf(fx.item("dpiStage1"), "dpiSlider");
    QVERIFY(slider);
    QVERIFY(emitInt(slider, "valueChangeDelay", int(slider->property("maxX").toReal())));
    fx.call(fx.root(), "saveAll");
}

// Breath at speed step 2, colour 1 typed in as 18 52 86; Save.
void saveLighting(SceneFixture &fx)
{
    QVERIFY(emitInt(fx.find("lightModel"), "valueChange", 1));
    fx.call(fx.item("lightSpeed"), "setStep", {2});
    QVERIFY(emitInt(fx.item("lightSpeed"), "stepPicked", 2));
    enterField(fx.item("redInput"), QStringLiteral("18"));
    enterField(fx.item("greenInput"), QStringLiteral("52"));
    enterField(fx.item("blueInput"), QStringLiteral("86"));
    fx.call(fx.root(), "saveAll");
}

// Pointer speed and wheel scroll changed, the page closed: the desktop gets
// them (a recording stand-in here), the mouse nothing.
void changeSystemSettings(SceneFixture &fx)
{
    showModal(fx, "systemSettingMain");
    QVERIFY(emitInt(childOf(fx.item("mouseSpeedSection"), "speedSlider"), "valueChangeDelay", 130));
    QVERIFY(emitInt(fx.item("screenChoice"), "btnClick", 0));
    QVERIFY(emitPlain(page(fx, "systemSettingMain"), "closeClicked"));
    QVERIFY(fx.pointer.calls >= 2);
}

// Slot 3 takes gun 5, its recoil y 20 and 5 shots; the editor closes.
void closeEditedGunEditor(SceneFixture &fx)
{
    showModal(fx, "gunControlMain");
    QVERIFY(emitInt(fx.item("slotList"), "valueChange", 2));
    fx.call(page(fx, "gunControlMain"), "pickGun", {4});
    enterField(fx.item("yInput"), QStringLiteral("20"));
    enterField(fx.item("gunTimes"), QStringLiteral("5"));
    QVERIFY(emitPlain(page(fx, "gunControlMain"), "closeClicked"));
}

void closeUnchangedGunEditor(SceneFixture &fx)
{
    showModal(fx, "gunControlMain");
    QVERIFY(emitPlain(page(fx, "gunControlMain"), "closeClicked"));
}

// New macro "Macro_0", A recorded, the editor closed; no button has it yet.
void recordUnboundMacro(SceneFixture &fx)
{
    showModal(fx, "macroEditorMain");
    QObject *editor = page(fx, "macroEditorMain");
    fx.call(editor, "newMacro");
    QCOMPARE(fx.call(editor, "selectedName").toString(), QStringLiteral("Macro_0"));
    fx.call(editor, "startRecord");
    press(fx, 0x04);
    fx.call(editor, "stopRecord");
    QVERIFY(emitPlain(editor, "closeClicked"));
}

// Rows 3 and 5 take "Macro_0" on the assignment page (each uploads it at
// once); Save.
void bindMacroAndSave(SceneFixture &fx)
{
    bindMacro(fx, 2, QStringLiteral("Macro_0"));
    bindMacro(fx, 4, QStringLiteral("Macro_0"));
    fx.call(fx.root(), "saveAll");
}

// The bound macro recorded again (B, C): it goes to both buttons' slots.
void rerecordBoundMacro(SceneFixture &fx)
{
    showModal(fx, "macroEditorMain");
    QObject *editor = page(fx, "macroEditorMain");
    QCOMPARE(fx.call(editor, "selectedName").toString(), QStringLiteral("Macro_0"));
    fx.call(editor, "startRecord");
    press(fx, 0x05);
    press(fx, 0x06);
    fx.call(editor, "stopRecord");
}

// Recording again (D) and the editor closed while it records.
void closeMacroEditorWhileRecording(SceneFixture &fx)
{
    QObject *editor = page(fx, "macroEditorMain");
    fx.call(editor, "startRecord");
    press(fx, 0x07);
    QVERIFY(emitPlain(editor, "closeClicked"));
    QVERIFY(!editor->property("isInputting").toBool());
}

void renameBoundMacro(SceneFixture &fx)
{
    showModal(fx, "macroEditorMain");
    QVERIFY(fx.call(page(fx, "macroEditorMain"), "renameMacro", {0, QStringLiteral("Spray")}).toBool());
}

// Its two buttons get their factory definitions back.
void deleteBoundMacro(SceneFixture &fx)
{
    QObject *editor = page(fx, "macroEditorMain");
    QCOMPARE(fx.call(editor, "selectedName").toString(), QStringLiteral("Spray"));
    fx.call(editor, "deleteSelected");
    QVERIFY(emitPlain(editor, "closeClicked"));
}

// Profile 1 has 500 Hz and "Burst" on row 4.
void switchProfile(SceneFixture &fx)
{
    fx.call(fx.root(), "switchProfile", {1});
}

void factoryReset(SceneFixture &fx)
{
    fx.call(fx.root(), "factoryReset");
}

struct Action
{
    const char *name;
    void (*run)(SceneFixture &);
    bool gunOnly; // reached through controls only a gun mouse shows
};

// The first action, "connect", is the detection and start of the scene.
const QList<Action> &actions()
{
    static const QList<Action> list{
        {"report_rate", chooseReportRate, false},
        {"buttons_save", saveButtons, false},
        {"buttons_save_gun_function", saveGunButton, true},
        {"dpi_save", saveDpi, false},
        {"lighting_save", saveLighting, false},
        {"system_setting_change", changeSystemSettings, false},
        {"gun_editor_close_edited", closeEditedGunEditor, true},
        {"gun_editor_close_unchanged", closeUnchangedGunEditor, true},
        {"macro_record_unbound", recordUnboundMacro, false},
        {"macro_bind_and_save", bindMacroAndSave, false},
        {"macro_rerecord_bound", rerecordBoundMacro, false},
        {"macro_close_while_recording", closeMacroEditorWhileRecording, false},
        {"macro_rename_bound", renameBoundMacro, false},
        {"macro_delete_bound", deleteBoundMacro, false},
        {"profile_switch", switchProfile, false},
        {"factory_reset", factoryReset, false},
    };
    return list;
}

// ---- Golden files --------------------------------------------------------------

QString logPath(const QString &config, const QString &fileName)
{
    return kLogRoot + QLatin1Char('/') + config + QLatin1Char('/') + fileName;
}

std::optional<QStringList> readLog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeLog(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    for (const QString &line : lines)
        file.write(line.toUtf8() + '\n');
    return true;
}

bool hasOwnLog(const GoldenConfig &config, const QString &action)
{
    return config.base.isEmpty() || config.ownLogs.contains(action);
}

// Checks (or records) one action's log; returns a failure text or "".
QString checkAction(const GoldenConfig &config, const QString &action, const QString &fileName,
                    const QStringList &actual)
{
    const bool own = hasOwnLog(config, action);
    const QString path = logPath(own ? config.name : config.base, fileName);
    const std::optional<QStringList> expected = readLog(path);
    if (recording() && own) {
        if (!config.base.isEmpty() && readLog(logPath(config.base, fileName)) == actual)
            qInfo("%s: %s is the same as in %s and needs no log of its own", qPrintable(config.name),
                  qPrintable(action), qPrintable(config.base));
        return writeLog(path, actual) ? QString() : QStringLiteral("cannot write %1").arg(path);
    }

    const QString where = config.name + QStringLiteral(" / ") + action;
    if (!expected)
        return QStringLiteral("%1: no golden log %2 (record it with QM_GOLDEN_RECORD=1)").arg(where, path);
    const std::optional<golden::Difference> difference = golden::firstDifference(*expected, actual);
    if (!difference)
        return {};
    QString text = QStringLiteral("%1: line %2 of %3 differs (%4 lines expected, %5 sent)\n"
                                  "    expected: %6\n    actual:   %7")
                       .arg(where)
                       .arg(difference->line)
                       .arg(path)
                       .arg(expected->size())
                       .arg(actual.size())
                       .arg(difference->expected, difference->actual);
    if (!own)
        text += QStringLiteral("\n    (the log of %1; if the flags change this action, give %2 a log of its own)")
                    .arg(config.base, config.name);
    return text;
}

} // namespace

class TestGoldenTraffic : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void userActions_data();
    void userActions();
};

void TestGoldenTraffic::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("scene call .* failed|the back end has no slot")));
}

void TestGoldenTraffic::userActions_data()
{
    QTest::addColumn<int>("index");
    const QList<GoldenConfig> list = configurations();
    for (int i = 0; i < list.size(); ++i)
        QTest::newRow(qPrintable(list.at(i).name)) << i;
}

void TestGoldenTraffic::userActions()
{
    QFETCH(int, index);
    const GoldenConfig config = configurations().at(index);

    SceneFixture fx;
    QVERIFY(fx.isValid());
    // The device table's first entry speaks as configured; the flags are
    // those of the global configuration.
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("0/reportLength"), config.reportLength);
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("0/isEncode"), config.isEncode);
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("mouse/isColorful"), config.flags.isColorful);
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("mouse/is55328"), config.flags.is55328);
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("mouse/isGun"), config.flags.isGun);
    // Profile 1 differs from profile 0 in its rate and a bound macro.
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouse/reportRate"), 2);
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouseKeyMatrix/3"), QStringList{"4", "0", "3", "0"});
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouseMacroKey/3"), QStringLiteral("Burst"));
    QVERIFY(QDir().mkpath(fx.path(QStringLiteral("modules/macro"))));
    QVERIFY(fx.write(QStringLiteral("modules/macro/Burst.bin"), kBurstMacro));

    QVERIFY(fx.plugMouse(config.family));
    QCOMPARE(fx.mouse()->config().reportLength, config.reportLength);
    QCOMPARE(fx.mouse()->config().isEncode, config.isEncode);
    QVERIFY(fx.boot());
    QVERIFY(fx.waitForReveal());
    // No device check runs again, and the desktop's pointer settings are
    // never touched.
    fx.widget()->setDeviceCheckTimer(std::make_unique<IdleCheckTimer>());
    setViewPointerSettings(*fx.view(), std::make_unique<RecordingPointerSettings>(&fx.pointer));

    QStringList failures;
    QStringList written;
    const auto take = [&](int number, const QString &name) {
        // Whatever the action queued runs before its log is taken.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QString fileName = QStringLiteral("%1-%2.log").arg(number, 2, 10, QLatin1Char('0')).arg(name);
        const QString failure
            = checkAction(config, name, fileName, golden::render(fx.mouse()->traffic(), fx.mouse()->config()));
        if (!failure.isEmpty())
            failures << failure;
        if (hasOwnLog(config, name))
            written << fileName;
        fx.mouse()->clearTraffic();
    };

    take(1, QStringLiteral("connect"));
    int number = 1;
    for (const Action &action : actions()) {
        ++number;
        if (action.gunOnly && !config.flags.isGun)
            continue;
        action.run(fx);
        if (QTest::currentTestFailed()) {
            qWarning("%s: action %s could not be driven", qPrintable(config.name), action.name);
            return;
        }
        take(number, QString::fromLatin1(action.name));
    }

    // A golden log of this configuration that no action wrote is stale.
    const QDir folder(kLogRoot + QLatin1Char('/') + config.name);
    for (const QString &file : folder.entryList({QStringLiteral("*.log")}, QDir::Files)) {
        if (!written.contains(file)) {
            if (recording())
                QFile::remove(folder.filePath(file));
            else
                failures << QStringLiteral("%1: golden log %2 belongs to no action").arg(config.name, file);
        }
    }
    // The event listener's pending read ends now rather than after its pass.
    fx.widget()->hid().stopListener();
    fx.mouse()->unplug();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestGoldenTraffic)
#include "tst_golden_traffic.moc"
