// The states of the link the scene shows, in the real scene against a
// virtual mouse: the mouse pulled out while it is served (and plugged in
// again), the progress of a profile switch and a factory reset as the
// device engine counts it, and an import the store refuses.
#include "scene_fixture.h"

#include "device_check_timer.h"
#include "view/device_engine.h"

#include <QFile>

namespace {

// A device check timer that never runs out: the test runs each check.
class IdleCheckTimer final : public DeviceCheckTimer
{
public:
    void restart() override {}
    bool isActive() const override { return false; }
};

// The commands of a golden traffic log: one command report each. The logs
// used here are of gun mice, whose commands sent per sub-index go once.
int commandsInGoldenLog(const QString &config, const QString &file)
{
    QFile log(QStringLiteral(QM_SOURCE_DIR "/tests/golden/logs/") + config + QLatin1Char('/') + file);
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    int commands = 0;
    for (const QByteArray &line : log.readAll().split('\n'))
        if (line.startsWith("out feature"))
            ++commands;
    return commands;
}

// The macro "Burst" that profile 1 binds to row 4 of the button list, as the
// golden run has it.
const QByteArray kBurstMacro = "[config]\nindex=0\ntotal=2\nrepeat=1\ndid=-1\n\n[macro]\n0=\"1,A\"\n1=\"2,A\"\n";

// A plain mouse with 32-byte reports, its profile 1 as the golden run has it.
bool start(SceneFixture &fx, const QString &family, const QString &language)
{
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("0/reportLength"), 32);
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("0/isEncode"), false);
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("common/language"), language);
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouse/reportRate"), 2);
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouseKeyMatrix/3"), QStringList{"4", "0", "3", "0"});
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouseMacroKey/3"), QStringLiteral("Burst"));
    if (!QDir().mkpath(fx.path(QStringLiteral("modules/macro")))
        || !fx.write(QStringLiteral("modules/macro/Burst.bin"), kBurstMacro))
        return false;
    if (!fx.start(family))
        return false;
    fx.widget()->setDeviceCheckTimer(std::make_unique<IdleCheckTimer>());
    return true;
}

QString text(SceneFixture &fx, const char *name)
{
    QQuickItem *item = fx.item(name);
    return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

bool shown(SceneFixture &fx, const char *name)
{
    QQuickItem *item = fx.item(name);
    return item && item->isVisible();
}

// One change of the engine's progress, with what the scene showed then.
struct ProgressStep
{
    QString upload;
    int done = 0;
    int total = 0;
    QString part;
    bool boxShown = false;
    QString stepsText;
    QString partText;
};

// Consecutive repeats dropped.
QStringList runsOf(const QStringList &values)
{
    QStringList runs;
    for (const QString &value : values)
        if (runs.isEmpty() || runs.constLast() != value)
            runs << value;
    return runs;
}

} // namespace

class TestDeviceStates : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void disconnectedStateFollowsUnplugAndReplug_data();
    void disconnectedStateFollowsUnplugAndReplug();
    void startWithoutMouseIsNotTheDisconnectedState();
    void longUploadShowsItsSteps_data();
    void longUploadShowsItsSteps();
    void refusedImportIsShown_data();
    void refusedImportIsShown();
};

void TestDeviceStates::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("scene call .* failed|the back end has no slot")));
}

void TestDeviceStates::disconnectedStateFollowsUnplugAndReplug_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("553, English") << QStringLiteral("553") << QStringLiteral("English") << QStringLiteral("Mouse disconnected");
    QTest::newRow("560, Chinese") << QStringLiteral("560") << QStringLiteral("ChineseSimplified") << QStringLiteral("鼠标已断开");
}

// The served mouse pulled out: the listener sees it go, the disabled view
// shows the disconnected state over the last settings; the mouse accepted
// again takes it away and the view takes input again.
void TestDeviceStates::disconnectedStateFollowsUnplugAndReplug()
{
    QFETCH(QString, family);
    QFETCH(QString, language);
    QFETCH(QString, title);
    SceneFixture fx;
    QVERIFY(fx.isValid());
    QVERIFY(start(fx, family, language));
    QVERIFY(!shown(fx, "disconnectedOverlay"));

    fx.mouse()->unplug();
    QVERIFY(QTest::qWaitFor([&] { return !fx.view()->isConnected(); }, 5000));
    QTRY_VERIFY(shown(fx, "disconnectedOverlay"));
    QCOMPARE(text(fx, "disconnectedTitle"), title);
    QVERIFY(!text(fx, "disconnectedDetail").isEmpty());
    QVERIFY(!fx.view()->isEnabled());
    // The settings stay under it.
    QVERIFY(fx.find("panelleft")->property("visible").toBool());

    fx.mouse()->plug();
    QSignalSpy checked(fx.widget(), &Widget::deviceChecked);
    fx.widget()->checkDevice();
    QCOMPARE(checked.count(), 1);
    QVERIFY(checked.at(0).at(0).toBool());
    QVERIFY(!shown(fx, "disconnectedOverlay"));
    QTRY_VERIFY(fx.view()->isEnabled());

    fx.widget()->hid().stopListener();
    fx.mouse()->unplug();
}

// No mouse at the start: the scene never served one, so it shows no mouse
// as disconnected.
void TestDeviceStates::startWithoutMouseIsNotTheDisconnectedState()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    QVERIFY(fx.bootWithoutMouse());
    QVERIFY(fx.root());
    QVERIFY(!shown(fx, "disconnectedOverlay"));
}

void TestDeviceStates::longUploadShowsItsSteps_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QStringList>("parts");
    const QStringList switchParts{"buttons", "macros", "reportRate", "dpi", "lighting", "recoil"};
    // After the profile, the factory DPI stage and the factory guns.
    const QStringList resetParts = switchParts.mid(0, 1) + switchParts.mid(2) + QStringList{"dpi", "recoil"};
    for (const QString &family : {QStringLiteral("553"), QStringLiteral("560")}) {
        QTest::addRow("%s profile switch", qPrintable(family))
            << family << QStringLiteral("profileSwitch") << QStringLiteral("16-profile_switch.log") << switchParts;
        QTest::addRow("%s factory reset", qPrintable(family))
            << family << QStringLiteral("factoryReset") << QStringLiteral("17-factory_reset.log") << resetParts;
    }
}

// A profile switch and a factory reset count their commands: the total is
// known before the first goes out and equals the commands of the golden
// log of that action (and what the mouse gets); the count moves by one from
// 0 to the total, the part being written follows the order of the upload,
// and the scene shows each step while the upload runs and nothing after.
void TestDeviceStates::longUploadShowsItsSteps()
{
    QFETCH(QString, family);
    QFETCH(QString, action);
    QFETCH(QString, log);
    QFETCH(QStringList, parts);
    SceneFixture fx;
    QVERIFY(fx.isValid());
    QVERIFY(start(fx, family, QStringLiteral("English")));
    DeviceEngine &engine = fx.view()->deviceEngine();
    if (action == QLatin1String("factoryReset")) {
        // As in the golden run, the reset follows the switch to profile 1.
        fx.call(fx.root(), "switchProfile", {1});
        fx.mouse()->clearTraffic();
    }
    const int goldenCommands = commandsInGoldenLog(family + QStringLiteral("-r32-plain"), log);
    QVERIFY(goldenCommands > 0);

    QList<ProgressStep> steps;
    QObject watcher;
    QObject::connect(&engine, &DeviceEngine::progressChanged, &watcher, [&] {
        steps << ProgressStep{engine.upload(), engine.stepsDone(), engine.stepsTotal(), engine.stepPart(),
                              shown(fx, "uploadProgress"), text(fx, "uploadSteps"), text(fx, "uploadPart")};
    });
    if (action == QLatin1String("profileSwitch"))
        fx.call(fx.root(), "switchProfile", {1});
    else
        fx.call(fx.root(), "factoryReset");
    QVERIFY(engine.lastWrite().complete());
    QCOMPARE(fx.commands().size(), goldenCommands);

    QVERIFY(steps.size() >= 2);
    QCOMPARE(steps.first().upload, action);
    QCOMPARE(steps.first().done, 0);
    QCOMPARE(steps.first().total, goldenCommands);
    // The last change ends the upload: nothing shown.
    QCOMPARE(steps.last().upload, QString());
    QCOMPARE(steps.last().total, 0);
    QVERIFY(!steps.last().boxShown);
    QVERIFY(!shown(fx, "uploadProgress"));

    int done = 0;
    QStringList partsSeen;
    for (const ProgressStep &step : steps.mid(0, steps.size() - 1)) {
        QCOMPARE(step.upload, action);
        QCOMPARE(step.total, goldenCommands);
        QVERIFY2(step.done == done || step.done == done + 1, qPrintable(QString::number(step.done)));
        done = step.done;
        QVERIFY(step.boxShown);
        QCOMPARE(step.stepsText, QStringLiteral("%1 of %2").arg(step.done).arg(step.total));
        if (!step.part.isEmpty()) {
            partsSeen << step.part;
            QVERIFY2(step.partText.startsWith(QStringLiteral("Writing: ")), qPrintable(step.partText));
        }
    }
    QCOMPARE(done, goldenCommands);
    QCOMPARE(runsOf(partsSeen), parts);

    fx.widget()->hid().stopListener();
    fx.mouse()->unplug();
}

void TestDeviceStates::refusedImportIsShown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("reason");
    const QByteArray damaged("\x00\x01\xff[[[garbage\x00=\x02", 16);
    QTest::newRow("damaged profile, English")
        << QStringLiteral("profile") << QStringLiteral("English") << damaged << QStringLiteral("Not imported")
        << QStringLiteral("The file is damaged or not a profile file.");
    QTest::newRow("damaged profile, Chinese")
        << QStringLiteral("profile") << QStringLiteral("ChineseSimplified") << damaged << QStringLiteral("未导入")
        << QStringLiteral("文件已损坏或不是配置文件。");
    QTest::newRow("damaged macro, English")
        << QStringLiteral("macro") << QStringLiteral("English") << damaged << QStringLiteral("Not imported")
        << QStringLiteral("The file is damaged or not a macro file.");
    QTest::newRow("damaged macro, Chinese")
        << QStringLiteral("macro") << QStringLiteral("ChineseSimplified") << damaged << QStringLiteral("未导入")
        << QStringLiteral("文件已损坏或不是宏文件。");
    QTest::newRow("profile too large, English")
        << QStringLiteral("profile") << QStringLiteral("English") << QByteArray(1024 * 1024 + 1, 'a')
        << QStringLiteral("Not imported") << QStringLiteral("The file could not be read: ");
}

// The store refuses a damaged or foreign file: the scene shows a box that
// names the file and why, in the scene's language, until it is closed.
void TestDeviceStates::refusedImportIsShown()
{
    QFETCH(QString, kind);
    QFETCH(QString, language);
    QFETCH(QByteArray, content);
    QFETCH(QString, title);
    QFETCH(QString, reason);
    SceneFixture fx;
    QVERIFY(fx.isValid());
    QVERIFY(start(fx, QStringLiteral("553"), language));
    const QString file = kind == QLatin1String("profile") ? QStringLiteral("chosen.pf") : QStringLiteral("chosen.mc");
    QVERIFY(fx.write(file, content));
    fx.fileAnswer = fx.path(file);
    QVERIFY(!shown(fx, "importRefusedNotice"));
    auto macroCount = [&fx] {
        QObject *model = qvariant_cast<QObject *>(fx.pageValue("macroEditorMain", "macroModel"));
        return model ? model->property("count").toInt() : -1;
    };
    const int macrosBefore = macroCount();

    if (kind == QLatin1String("profile")) {
        fx.call(fx.find("profileMain"), "importProfile");
    } else {
        fx.call(fx.find("macroEditorMain"), "importMacro");
    }
    QTRY_VERIFY(shown(fx, "importRefusedNotice"));
    QCOMPARE(text(fx, "importRefusedTitle"), title);
    QCOMPARE(text(fx, "importRefusedFile"), file);
    QVERIFY2(text(fx, "importRefusedReason").startsWith(reason), qPrintable(text(fx, "importRefusedReason")));
    // A refused macro file leaves the list as it was (a cancelled dialog
    // still makes an empty macro to fill by hand).
    QCOMPARE(macroCount(), macrosBefore);

    QQuickItem *close = fx.item("importRefusedClose");
    QVERIFY(close && QMetaObject::invokeMethod(close, "clicked"));
    QVERIFY(!shown(fx, "importRefusedNotice"));

    fx.widget()->hid().stopListener();
    fx.mouse()->unplug();
}

QTEST_MAIN(TestDeviceStates)
#include "tst_device_states.moc"
