// Writes the mouse does not take, in the real scene against a virtual mouse
// whose fault injection fails or unplugs it in the middle of a Save, a
// profile switch and a factory reset: the engine's result names the part
// that failed and why, the scene's notice names it in the scene's language,
// Save stays red, and Retry or the mouse plugged in again sends exactly the
// bytes of the whole sequence that the golden log of that action holds.
#include "../scene/scene_fixture.h"
#include "golden_log.h"

#include "device_check_timer.h"
#include "view/device_engine.h"

#include <QDir>
#include <QFile>

namespace {

// A device check timer that never runs out: the test runs each check.
class IdleCheckTimer final : public DeviceCheckTimer
{
public:
    void restart() override {}
    bool isActive() const override { return false; }
};

QStringList goldenLog(const QString &config, const QString &file)
{
    QFile log(QStringLiteral(QM_SOURCE_DIR "/tests/golden/logs/") + config + QLatin1Char('/') + file);
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// The operation number (counted from 0, one per report) of the first command
// report of a plain log that starts with those bytes ("10", "0c 00").
int operationOf(const QStringList &log, const QString &command)
{
    const QString head = QStringLiteral("out feature 00 ") + command + QLatin1Char(' ');
    for (int i = 0; i < log.size(); ++i)
        if (log.at(i).startsWith(head))
            return i;
    return -1;
}

// The macro "Burst" that profile 1 binds to row 4 of the button list, as the
// golden run has it.
const QByteArray kBurstMacro = "[config]\nindex=0\ntotal=2\nrepeat=1\ndid=-1\n\n[macro]\n0=\"1,A\"\n1=\"2,A\"\n";

// A plain mouse with 32-byte reports set up as the golden run sets it up.
bool start(SceneFixture &fx, const MouseFlags &flags, const QString &language,
           const QString &family = QStringLiteral("553"))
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
    if (!fx.start(family, flags))
        return false;
    fx.widget()->setDeviceCheckTimer(std::make_unique<IdleCheckTimer>());
    return true;
}

QStringList traffic(const SceneFixture &fx)
{
    return golden::render(fx.mouse()->traffic(), fx.mouse()->config());
}

QString text(SceneFixture &fx, const char *name)
{
    QQuickItem *item = fx.item(name);
    return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

bool saveIsRed(SceneFixture &fx)
{
    QQuickItem *save = fx.item("saveButton");
    return save && save->property("restColor").value<QColor>() == QColor(QStringLiteral("#ff3030"));
}

bool noticeShown(SceneFixture &fx)
{
    QQuickItem *notice = fx.item("writeFailureNotice");
    return notice && notice->isVisible();
}

DeviceEngine &engine(SceneFixture &fx)
{
    return fx.view()->deviceEngine();
}

bool click(SceneFixture &fx, const char *name)
{
    QQuickItem *button = fx.item(name);
    return button && button->isVisible() && QMetaObject::invokeMethod(button, "clicked");
}

// The golden run's edits: five DPI stages in use, stage 2 at the top of its
// slider; Breath at speed step 2, colour 1 typed in as 18 52 86.
void editDpiAndLighting(SceneFixture &fx)
{
    QVERIFY(QMetaObject::invokeMethod(fx.find("dpiSegment"), "valueChange", Q_ARG(int, 4)));
    QQuickItem *slider = SceneFixture::findItem(fx.item("dpiStage1"), "dpiSlider");
    QVERIFY(slider);
    QVERIFY(QMetaObject::invokeMethod(slider, "valueChangeDelay", Q_ARG(int, int(slider->property("maxX").toReal()))));
    QVERIFY(QMetaObject::invokeMethod(fx.find("lightModel"), "valueChange", Q_ARG(int, 1)));
    fx.call(fx.item("lightSpeed"), "setStep", {2});
    QVERIFY(QMetaObject::invokeMethod(fx.item("lightSpeed"), "stepPicked", Q_ARG(int, 2)));
    const QList<std::pair<const char *, const char *>> fields{
        {"redInput", "18"}, {"greenInput", "52"}, {"blueInput", "86"}};
    for (const auto &[name, value] : fields) {
        QQuickItem *field = fx.item(name);
        QVERIFY(field);
        QVERIFY(QMetaObject::invokeMethod(field, "inputSignal"));
        field->setProperty("textValue", QString::fromLatin1(value));
        QVERIFY(QMetaObject::invokeMethod(field, "endInputSignal"));
    }
}

} // namespace

class TestWriteFailure : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void saveUnpluggedMidwayIsSentOnReplug();
    void replugSendsOverImagesReadAnew();
    void sequenceFailingPartWayIsRetriedWhole_data();
    void sequenceFailingPartWayIsRetriedWhole();
};

void TestWriteFailure::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("scene call .* failed|the back end has no slot")));
}

// DPI and lighting edited, Save, and the mouse pulled out while its colours
// go: the DPI is written, the lighting is not. Once plugged in again the
// mouse gets the whole lighting upload after its acceptance reads.
void TestWriteFailure::saveUnpluggedMidwayIsSentOnReplug()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    QVERIFY(start(fx, {}, QStringLiteral("English")));
    const QStringList dpiLog = goldenLog(QStringLiteral("553-r32-plain"), QStringLiteral("05-dpi_save.log"));
    const QStringList lightingLog = goldenLog(QStringLiteral("553-r32-plain"), QStringLiteral("06-lighting_save.log"));
    const int colours = operationOf(lightingLog, QStringLiteral("10"));
    QVERIFY(!dpiLog.isEmpty() && colours > 0);

    editDpiAndLighting(fx);
    QVERIFY(!noticeShown(fx));
    fx.mouse()->setFault({VirtualFault::UnplugAt, int(dpiLog.size()) + colours});
    fx.call(fx.root(), "saveAll");

    const WriteResult &written = engine(fx).lastWrite();
    QCOMPARE(written.failedParts(), QList<DevicePart>{DevicePart::Lighting});
    QCOMPARE(written.failureOf(DevicePart::Lighting), WriteFailure::MouseRemoved);
    QCOMPARE(traffic(fx), dpiLog + lightingLog.mid(0, colours));
    QVERIFY(engine(fx).hasUnwritten());
    QVERIFY(saveIsRed(fx));
    QVERIFY(noticeShown(fx));
    QCOMPARE(text(fx, "writeNoticeTitle"), QStringLiteral("Not written to the mouse"));
    QCOMPARE(text(fx, "writeNoticeParts"), QStringLiteral("Lighting (mouse removed)"));

    // The listener sees the mouse go; nothing is offered to retry then.
    QVERIFY(QTest::qWaitFor([&] { return !fx.view()->isConnected(); }, 5000));
    QVERIFY(text(fx, "writeNoticeDetail").contains(QStringLiteral("plugged in again")));
    QVERIFY(!fx.item("writeRetry") || !fx.item("writeRetry")->isVisible());

    fx.mouse()->clearFault();
    fx.mouse()->plug();
    fx.mouse()->clearTraffic();
    fx.widget()->checkDevice();
    QVERIFY(QTest::qWaitFor([&] { return !engine(fx).hasUnwritten(); }, 5000));
    QCoreApplication::processEvents();
    const QStringList sent = traffic(fx);
    QVERIFY2(sent.size() > lightingLog.size(), qPrintable(sent.join(QLatin1Char('\n'))));
    // The acceptance (handshake, the event bit's read and write, the stage
    // read) comes first, then the lighting whole, and nothing else.
    QCOMPARE(sent.mid(sent.size() - lightingLog.size()), lightingLog);
    const QStringList acceptance = sent.mid(0, sent.size() - lightingLog.size());
    QVERIFY(acceptance.first().contains(QStringLiteral("handshake")));
    for (const QString &line : acceptance) {
        QVERIFY2(!line.startsWith(QStringLiteral("out output")), qPrintable(line));
        if (line.startsWith(QStringLiteral("out feature 00 ")))
            QVERIFY2(QStringList({"83", "03", "8b"}).contains(line.mid(15, 2)), qPrintable(line));
    }
    QVERIFY(!saveIsRed(fx));
    QVERIFY(noticeShown(fx));
    QCOMPARE(text(fx, "writeNoticeTitle"), QStringLiteral("Written to the mouse after it was plugged in again"));
    QCOMPARE(text(fx, "writeNoticeParts"), QStringLiteral("Lighting"));
    QVERIFY(click(fx, "writeClose"));
    QVERIFY(!noticeShown(fx));

    fx.widget()->hid().stopListener();
    fx.mouse()->unplug();
}

// A "560" mouse keeps its settings in profile images. The lighting Save
// loses its colour image to the unplug; meanwhile the image changes on the
// mouse. After the replug the images are read anew first, and the colours
// go in the image as the mouse has it now, never in the old copy.
void TestWriteFailure::replugSendsOverImagesReadAnew()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    QVERIFY(start(fx, {}, QStringLiteral("English"), QStringLiteral("560")));
    const QStringList lightingLog = goldenLog(QStringLiteral("560-r32-plain"), QStringLiteral("06-lighting_save.log"));
    const int colourImage = operationOf(lightingLog, QStringLiteral("0c 00"));
    QVERIFY(colourImage > 0);

    editDpiAndLighting(fx);
    // The DPI page is not the question here: only the lighting is saved.
    QObject *dpiPage = fx.find("dpiSettingMain");
    QVERIFY(dpiPage);
    dpiPage->setProperty("isSave", false);
    fx.mouse()->setFault({VirtualFault::UnplugAt, colourImage});
    fx.call(fx.root(), "saveAll");
    QCOMPARE(engine(fx).lastWrite().failedParts(), QList<DevicePart>{DevicePart::Lighting});
    QVERIFY(fx.sentImage(0).isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !fx.view()->isConnected(); }, 5000));

    QByteArray changed = fx.mouse()->profileImage(0);
    QCOMPARE(changed.size(), 128);
    changed[5] = char(0x5A);
    fx.mouse()->setProfileImage(0, changed);
    fx.mouse()->clearFault();
    fx.mouse()->plug();
    fx.mouse()->clearTraffic();
    fx.widget()->checkDevice();
    QVERIFY(QTest::qWaitFor([&] { return !engine(fx).hasUnwritten(); }, 5000));

    const QList<int> codes = fx.codes();
    QVERIFY(codes.contains(0x8C) && codes.contains(0x0C));
    QVERIFY(codes.lastIndexOf(0x8C) < codes.indexOf(0x0C));
    const QByteArray sent = fx.sentImage(0);
    QCOMPARE(sent.size(), 128);
    QCOMPARE(uchar(sent.at(5)), uchar(0x5A));
    QCOMPARE(sent.mid(24, 3), QByteArray("\x12\x34\x56"));
    QCOMPARE(fx.mouse()->profileImage(0), sent);

    fx.widget()->hid().stopListener();
    fx.mouse()->unplug();
}

void TestWriteFailure::sequenceFailingPartWayIsRetriedWhole_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("failingCode");
    QTest::addColumn<int>("partNumber");
    QTest::addColumn<QString>("partText");
    QTest::addColumn<QString>("stoppedText");
    // A mouse without the gun function, whose golden switch and reset logs
    // follow from profile 1 and the factory profile alone.
    QTest::newRow("profile switch, DPI stages refused")
        << QStringLiteral("switchProfile") << QStringLiteral("16-profile_switch.log") << 0x11 << int(DevicePart::Dpi) << QStringLiteral("DPI (写入错误)")
        << QStringLiteral("配置切换未完成。");
    QTest::newRow("profile switch, key matrix refused")
        << QStringLiteral("switchProfile") << QStringLiteral("16-profile_switch.log") << 0x12 << int(DevicePart::Buttons) << QStringLiteral("按键 (写入错误)")
        << QStringLiteral("配置切换未完成。");
    QTest::newRow("factory reset, lighting refused")
        << QStringLiteral("factoryReset") << QStringLiteral("17-factory_reset.log") << 0x0D << int(DevicePart::Lighting) << QStringLiteral("灯效 (写入错误)")
        << QStringLiteral("恢复出厂设置未完成。");
    QTest::newRow("factory reset, DPI stage refused")
        << QStringLiteral("factoryReset") << QStringLiteral("17-factory_reset.log") << 0x0B << int(DevicePart::Dpi) << QStringLiteral("DPI (写入错误)")
        << QStringLiteral("恢复出厂设置未完成。");
}

// One report of a profile switch or a factory reset refused: the rest goes
// on, the part is named as not written and the sequence as stopped
// part-way; Retry sends the whole sequence, byte for byte its golden log.
void TestWriteFailure::sequenceFailingPartWayIsRetriedWhole()
{
    QFETCH(QString, action);
    QFETCH(QString, log);
    QFETCH(int, failingCode);
    QFETCH(int, partNumber);
    const auto part = DevicePart(partNumber);
    QFETCH(QString, partText);
    QFETCH(QString, stoppedText);

    SceneFixture fx;
    QVERIFY(fx.isValid());
    QVERIFY(start(fx, {true, false, false}, QStringLiteral("ChineseSimplified")));
    const QString config = QStringLiteral("553-r32-plain-nogun");
    if (action == QLatin1String("factoryReset")) {
        // As in the golden run, the reset follows the switch to profile 1.
        fx.call(fx.root(), "switchProfile", {1});
        QCOMPARE(traffic(fx), goldenLog(config, QStringLiteral("16-profile_switch.log")));
        QVERIFY(!engine(fx).hasUnwritten());
        fx.mouse()->clearTraffic();
    }
    const QStringList golden = goldenLog(config, log);
    const int failing = operationOf(golden, QStringLiteral("%1").arg(failingCode, 2, 16, QLatin1Char('0')));
    QVERIFY2(failing >= 0, qPrintable(log));

    fx.mouse()->setFault({VirtualFault::FailReport, failing});
    if (action == QLatin1String("switchProfile"))
        fx.call(fx.root(), "switchProfile", {1});
    else
        fx.call(fx.root(), "factoryReset");
    fx.mouse()->clearFault();

    const WriteResult &written = engine(fx).lastWrite();
    QCOMPARE(written.failedParts(), QList<DevicePart>{part});
    QCOMPARE(written.failureOf(part), WriteFailure::WriteError);
    QVERIFY(written.writtenParts().size() >= 2);
    QVERIFY(saveIsRed(fx));
    QVERIFY(noticeShown(fx));
    QCOMPARE(text(fx, "writeNoticeTitle"), QStringLiteral("未写入鼠标"));
    QCOMPARE(text(fx, "writeNoticeParts"), partText);
    QVERIFY2(text(fx, "writeNoticeDetail").startsWith(stoppedText), qPrintable(text(fx, "writeNoticeDetail")));

    fx.mouse()->clearTraffic();
    QVERIFY(click(fx, "writeRetry"));
    QCOMPARE(traffic(fx), golden);
    QVERIFY(engine(fx).lastWrite().complete());
    QVERIFY(!engine(fx).hasUnwritten());
    QVERIFY(!saveIsRed(fx));
    QCOMPARE(text(fx, "writeNoticeTitle"), QStringLiteral("已写入鼠标"));
    QVERIFY(fx.view()->isEnabled());

    fx.widget()->hid().stopListener();
    fx.mouse()->unplug();
}

QTEST_MAIN(TestWriteFailure)
#include "tst_write_failure.moc"
