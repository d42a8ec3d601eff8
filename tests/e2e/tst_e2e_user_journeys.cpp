// The built program in a real X window, driven only as a user drives it:
// synthetic pointer and key input, the virtual mouse's control pipe for what
// happens on the mouse, and as evidence the reports it sent (its report log),
// the files it stored and what the screen shows.
#include "e2e_desktop.h"
#include "e2e_program.h"
#include "traffic_log.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Where things are in the scene (window at 0,0, no window manager).
constexpr QPoint kButtonRow4{140, 218};          // "button 4" in the button list
constexpr QRect kButtonRow4Area{32, 206, 216, 24};
constexpr QPoint kCombinationField{415, 403};    // assignment page: key combination
constexpr QPoint kCombinationConfirm{588, 403};
constexpr QPoint kAssignmentClose{768, 120};
constexpr QRect kAssignmentTitle{236, 104, 552, 32}; // clear of the picture's leader lines
constexpr QPoint kDpiStage1Slider{803, 200};     // upper part of stage 1's slider
constexpr int kDpiStageDotY = 312;
constexpr int kDpiStageDotX[] = {803, 857, 911, 965};
constexpr QPoint kLightingMode{925, 361};
constexpr QPoint kLightingBreathing{925, 408};   // second entry of the mode list
constexpr QPoint kProfileList{830, 23};
constexpr int kProfileEntryY[] = {47, 71};
constexpr QPoint kConfigButton{807, 619};
constexpr QPoint kNewProfile{441, 434};
constexpr QPoint kProfileManagerClose{697, 196};
constexpr QPoint kResetButton{887, 619};
constexpr QPoint kResetOk{669, 347};
constexpr QPoint kSaveButton{967, 619};
constexpr QPoint kWindowClose{991, 23};
constexpr QRect kNoticeArea{1024, 0, 256, 200};  // the tray (200 x 32) and its notices below
// Macro editor, opened from the "Macro Editor" entry below the button list.
constexpr QPoint kMacroEditorEntry{75, 401};
constexpr QPoint kNewMacro{250, 503};
constexpr QPoint kRecordButton{464, 503};   // "Start Record", then "Stop Record"
constexpr QPoint kRecordingMark{412, 496};  // clear of the button's text
constexpr QPoint kThirdAction{500, 233};   // third row of the action list
constexpr QPoint kMenuInsertDelay{40, 37};  // second entry of the action menu, from where it opened
constexpr QPoint kMacroEditorClose{809, 116};
// Assignment page: the macro chooser, and its first name once the list is open
// (the page scrolls a little so that the list shows whole).
constexpr QPoint kMacroChooser{661, 490};
constexpr QPoint kMacroChooserFirst{661, 510};
constexpr QPoint kMacroChooserFirstMark{585, 504}; // clear of the name

constexpr int kControlKeyCode = 37; // X key codes
constexpr int kAKeyCode = 38;
constexpr int kBKeyCode = 56;
constexpr int kOneKeyCode = 10, kTwoKeyCode = 11, kZeroKeyCode = 19, kReturnKeyCode = 36;

// Commands of the "553" controllers in the report log.
constexpr int kSetReportRate = 0x01, kSetCurrentKeyMatrix = 0x02, kSetCurrentDpi = 0x0B,
              kSetRgbLedEffect = 0x0D, kSetLed8StageColor = 0x10, kSetDpiSet = 0x11, kSetKeyMatrix = 0x12;

bool isAccent(QRgb c)
{
    return qRed(c) > 180 && qGreen(c) < 150 && qBlue(c) < 90;
}

// A drop-down list's row: its grey, or the accent of the current or hovered
// entry. The page behind a closed list is black.
bool isListRow(QRgb c)
{
    return isAccent(c) || (qRed(c) == 0x1a && qGreen(c) == 0x1a && qBlue(c) == 0x1a);
}

// The tray's notices pop up below the tray, right of the main window.
QImage noticeArea(const QImage &screen)
{
    return screen.copy(kNoticeArea);
}

QByteArray matrixEntry(const ReceivedCommand &c, int button)
{
    return c.block.mid(button * 4, 4);
}

} // namespace

class TestE2eUserJourneys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startSecondStartAndTrayQuit_data();
    void startSecondStartAndTrayQuit();
    void keyCombinationIsSentStoredAndShownAfterRestart_data();
    void keyCombinationIsSentStoredAndShownAfterRestart();
    void recordedMacroIsBoundSentStoredAndShownAfterRestart_data();
    void recordedMacroIsBoundSentStoredAndShownAfterRestart();
    void dpiLightingProfileSwitchAndFactoryReset();
    void dpiSwitchUnplugAndReplug_data();
    void dpiSwitchUnplugAndReplug();
    void noMouseStartShowsTheWindowTrayStartStaysInTheTray();

private:
    // A fresh installed copy; the command reports of the demo's device
    // entry go in clear so that the log shows them.
    QString install();
    bool startProgram(E2eProgram &program, const QString &family = QStringLiteral("553"));
    QString profileFile(int number, const QString &family = QStringLiteral("553")) const;
    bool waitWindowVisible(qint64 pid, bool visible);
    QImage crop(const QRect &area);
    bool waitForNewNotice(qint64 pid, const QImage &before);
    bool waitForScreen(const std::function<bool(const QImage &)> &shows);
    bool waitStageMarked(int stageIndex);

    std::unique_ptr<E2eDesktop> m_desktop;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_exe;
};

void TestE2eUserJourneys::initTestCase()
{
    const QString missing = E2eDesktop::missingTool();
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("end-to-end suite skipped: %1 is not installed").arg(missing)));
    m_desktop = std::make_unique<E2eDesktop>();
    if (!m_desktop->start())
        QSKIP("end-to-end suite skipped: the virtual X server (Xvfb) did not start");
    if (!m_desktop->xdotool({QStringLiteral("getmouselocation")}))
        QSKIP("end-to-end suite skipped: xdotool cannot reach the virtual X server");
}

void TestE2eUserJourneys::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_exe = install();
    QVERIFY2(!m_exe.isEmpty(), "could not copy the built program and its data tree");
}

void TestE2eUserJourneys::cleanup()
{
    m_desktop->stopTray();
    m_dir.reset();
}

QString TestE2eUserJourneys::install()
{
    const QString exe = installCopy(m_dir->path());
    if (exe.isEmpty())
        return {};
    QSettings config(m_dir->path() + QStringLiteral("/modules/setting/apConfig.bin"), QSettings::IniFormat);
    config.setValue(QStringLiteral("0/isEncode"), false);
    config.sync();
    const QString runtime = m_dir->path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return config.status() == QSettings::NoError ? exe : QString();
}

bool TestE2eUserJourneys::startProgram(E2eProgram &program, const QString &family)
{
    program.start(*m_desktop, m_exe, family, m_dir->path() + QStringLiteral("/runtime"));
    if (!program.waitFor("Device Connect") || !program.waitFor("full scene:")) {
        qWarning().noquote() << "the program did not show its scene:" << program.errorString();
        return false;
    }
    program.waitQuiet();
    return true;
}

QString TestE2eUserJourneys::profileFile(int number, const QString &family) const
{
    return m_dir->path() + QStringLiteral("/demo-%1/modules/setting/p%2.bin").arg(family).arg(number);
}

bool TestE2eUserJourneys::waitWindowVisible(qint64 pid, bool visible)
{
    for (int i = 0; i < 50; ++i) {
        bool shown = false;
        for (const QRect &w : m_desktop->visibleWindows(pid))
            shown = shown || (w.topLeft() == QPoint(0, 0) && w.width() >= 1000);
        if (shown == visible)
            return true;
        QTest::qWait(100);
    }
    return false;
}

QImage TestE2eUserJourneys::crop(const QRect &area)
{
    m_desktop->movePointerAway();
    QTest::qWait(400);
    // QM_E2E_SHOTS=<folder> keeps every compared screen for a look later.
    static int n = 0;
    const QImage full = m_desktop->screenshot();
    if (qEnvironmentVariableIsSet("QM_E2E_SHOTS"))
        full.save(qEnvironmentVariable("QM_E2E_SHOTS") + QStringLiteral("/shot%1.png").arg(++n));
    return full.copy(area);
}

// Waits until a notice window of the program shows and the notice area
// differs from `before` (a new notice, not the one already shown).
bool TestE2eUserJourneys::waitForNewNotice(qint64 pid, const QImage &before)
{
    for (int i = 0; i < 40; ++i) {
        bool shown = false;
        for (const QRect &w : m_desktop->visibleWindows(pid))
            shown = shown || (w.left() >= kNoticeArea.left() && w.height() > 32);
        if (shown && noticeArea(m_desktop->screenshot()) != before)
            return true;
        QTest::qWait(100);
    }
    return false;
}

// Waits until the screen, with the pointer away, passes `shows`.
bool TestE2eUserJourneys::waitForScreen(const std::function<bool(const QImage &)> &shows)
{
    m_desktop->movePointerAway();
    for (int i = 0; i < 40; ++i) {
        if (shows(m_desktop->screenshot()))
            return true;
        QTest::qWait(100);
    }
    return false;
}

// Waits until the DPI page marks this stage (and no longer the first one).
bool TestE2eUserJourneys::waitStageMarked(int stageIndex)
{
    return waitForScreen([stageIndex](const QImage &screen) {
        return isAccent(screen.pixel(kDpiStageDotX[stageIndex], kDpiStageDotY))
            && !isAccent(screen.pixel(kDpiStageDotX[0], kDpiStageDotY));
    });
}

void TestE2eUserJourneys::startSecondStartAndTrayQuit_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("553") << QStringLiteral("553");
    QTest::newRow("560") << QStringLiteral("560");
}

void TestE2eUserJourneys::startSecondStartAndTrayQuit()
{
    QFETCH(QString, family);
    QVERIFY(m_desktop->startTray());

    E2eProgram program;
    QVERIFY2(startProgram(program, family), program.output().constData());
    QVERIFY2(waitWindowVisible(program.pid(), true), "the scene's window is not shown");
    // "Detect Device": the tray's notice pops up beside the tray.
    bool notice = false;
    for (int i = 0; i < 30 && !notice; ++i) {
        for (const QRect &w : m_desktop->visibleWindows(program.pid()))
            notice = notice || (w.left() >= 1024 && w.height() > 32);
        if (!notice)
            QTest::qWait(100);
    }
    QVERIFY2(notice, "no tray notice after the mouse was detected");

    // Closing the window leaves the program in the tray.
    QVERIFY(m_desktop->click(kWindowClose.x(), kWindowClose.y()));
    QVERIFY2(waitWindowVisible(program.pid(), false), "the window stays shown after close");
    QVERIFY(program.running());

    // A second start hands over to the first one, which shows its window.
    QProcess second;
    QProcessEnvironment env = m_desktop->environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->path() + QStringLiteral("/runtime"));
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(QDir::tempPath());
    second.start(m_exe, {QStringLiteral("--demo=") + family});
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    QVERIFY2(waitWindowVisible(program.pid(), true), "the second start did not raise the window");

    // Tray menu: right click on the icon, then its first entry, "Quit (&Q)"
    // (the pause of the automatic profiles follows below a separator).
    QRect icon;
    for (const QRect &w : m_desktop->visibleWindows(program.pid())) {
        if (w.top() < 32 && w.left() >= 1280 - 200 && w.height() <= 32)
            icon = w;
    }
    QVERIFY2(icon.isValid(), "no tray icon in the tray");
    const QList<QRect> before = m_desktop->visibleWindows(program.pid());
    QVERIFY(m_desktop->click(icon.center().x(), icon.center().y(), 3));
    QRect menu;
    for (int i = 0; i < 30 && !menu.isValid(); ++i) {
        QTest::qWait(100);
        for (const QRect &w : m_desktop->visibleWindows(program.pid())) {
            if (!before.contains(w) && w.height() < 100)
                menu = w;
        }
    }
    QVERIFY2(menu.isValid(), "the tray menu did not open");
    // The first entry: one pixel of border, then a row 22 pixels high.
    QVERIFY(m_desktop->click(menu.center().x(), menu.top() + 12));
    QCOMPARE(program.waitForExit(), 0);
}

void TestE2eUserJourneys::keyCombinationIsSentStoredAndShownAfterRestart_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("matrixCommand");
    QTest::addColumn<int>("blockLength");
    QTest::newRow("553") << QStringLiteral("553") << kSetKeyMatrix << 64;
    QTest::newRow("560") << QStringLiteral("560") << 0x0D << 128;
}

void TestE2eUserJourneys::keyCombinationIsSentStoredAndShownAfterRestart()
{
    QFETCH(QString, family);
    QFETCH(int, matrixCommand);
    QFETCH(int, blockLength);
    E2eProgram program;
    QVERIFY2(startProgram(program, family), program.output().constData());
    const QImage rowBefore = crop(kButtonRow4Area);

    // Button 4 gets Ctrl+A on its assignment page, then the whole is saved.
    QVERIFY(m_desktop->click(kButtonRow4.x(), kButtonRow4.y()));
    QTest::qWait(500);
    QVERIFY(m_desktop->click(kCombinationField.x(), kCombinationField.y()));
    QTest::qWait(300);
    QVERIFY(m_desktop->keyCombination(kControlKeyCode, kAKeyCode));
    QTest::qWait(300);
    QVERIFY(m_desktop->click(kCombinationConfirm.x(), kCombinationConfirm.y()));
    QTest::qWait(300);
    QVERIFY(m_desktop->click(kAssignmentClose.x(), kAssignmentClose.y()));
    QTest::qWait(300);
    const qsizetype mark = program.mark();
    QVERIFY(m_desktop->click(kSaveButton.x(), kSaveButton.y()));
    program.waitQuiet();

    const ReceivedCommand matrix = lastCommand(program.commandsSince(mark), matrixCommand);
    QVERIFY2(!matrix.command.isEmpty(), program.since(mark).constData());
    QCOMPARE(matrix.block.size(), blockLength);
    // Key combination entry: type 0, modifier bits (left Ctrl), usage of 'A'.
    QCOMPARE(matrixEntry(matrix, 3), QByteArray::fromHex("00010400"));
    QCOMPARE(matrixEntry(matrix, 0), QByteArray::fromHex("0100f000")); // left button unchanged
    QCOMPARE(matrixEntry(matrix, 4), QByteArray::fromHex("0100f300")); // back button unchanged

    {
        QSettings profile(profileFile(1, family), QSettings::IniFormat);
        QCOMPARE(profile.value(QStringLiteral("mouseKeyMatrix/3")).toStringList(),
                 QStringList({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("0")}));
    }
    const QImage rowAssigned = crop(kButtonRow4Area);
    QVERIFY2(rowAssigned != rowBefore, "the button list does not show the new assignment");
    QCOMPARE(program.stop(), 0);

    E2eProgram again;
    QVERIFY2(startProgram(again, family), again.output().constData());
    // The label rebuilt from the profile is the one shown after the assignment.
    QVERIFY2(crop(kButtonRow4Area) == rowAssigned, "after a restart the list shows another label");
    QCOMPARE(again.stop(), 0);
}

void TestE2eUserJourneys::recordedMacroIsBoundSentStoredAndShownAfterRestart_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QByteArray>("macroReport");
    QTest::addColumn<int>("matrixCommand");
    // Macro slot 3 (button 4) is the mouse's macro number 4, a 128-byte block.
    QTest::newRow("553") << QStringLiteral("553") << QByteArray::fromHex("1304800000000068") << kSetKeyMatrix;
    QTest::newRow("560") << QStringLiteral("560") << QByteArray::fromHex("0f0480000000006c") << 0x0D;
}

void TestE2eUserJourneys::recordedMacroIsBoundSentStoredAndShownAfterRestart()
{
    QFETCH(QString, family);
    QFETCH(QByteArray, macroReport);
    QFETCH(int, matrixCommand);
    E2eProgram program;
    QVERIFY2(startProgram(program, family), program.output().constData());
    const QImage rowBefore = crop(kButtonRow4Area);
    const qsizetype editing = program.mark();

    // The editor saves every change at once: each step is awaited in the
    // macro file before the next one.
    const QString macroFile = m_dir->path() + QStringLiteral("/demo-%1/modules/macro/Macro_0.bin").arg(family);
    auto storedActions = [&macroFile] {
        QSettings macro(macroFile, QSettings::IniFormat);
        QStringList actions;
        for (int i = 0; i < macro.value(QStringLiteral("config/total")).toInt(); ++i)
            actions.append(macro.value(QStringLiteral("macro/%1").arg(i)).toString());
        return actions;
    };

    // A new macro ("Macro_0"), recorded from the keyboard: A, then B.
    QVERIFY(m_desktop->click(kMacroEditorEntry.x(), kMacroEditorEntry.y()));
    QTest::qWait(400);
    QVERIFY(m_desktop->click(kNewMacro.x(), kNewMacro.y()));
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(macroFile), "no new macro from the editor", 5000);
    QTest::qWait(300);
    QVERIFY(m_desktop->click(kRecordButton.x(), kRecordButton.y()));
    // The keys come through the system-wide input, not the window: they wait
    // until the button shows the recording (orange).
    QVERIFY2(waitForScreen([](const QImage &screen) { return isAccent(screen.pixel(kRecordingMark)); }),
             "recording did not start");
    QVERIFY(m_desktop->keys({kAKeyCode}));
    QTest::qWait(200);
    QVERIFY(m_desktop->keys({kBKeyCode}));
    QTest::qWait(300);
    QVERIFY(m_desktop->click(kRecordButton.x(), kRecordButton.y()));
    QTRY_COMPARE_WITH_TIMEOUT(storedActions(),
                              QStringList({QStringLiteral("1,A"), QStringLiteral("2,A"), QStringLiteral("1,B"),
                                           QStringLiteral("2,B")}),
                              5000);
    // A pause before B: "Insert Delay" on the press of B (50 ms), then the
    // delay edited in place to 120 ms.
    QVERIFY(m_desktop->click(kThirdAction.x(), kThirdAction.y(), 3));
    QTest::qWait(400);
    QVERIFY(m_desktop->click(kThirdAction.x() + kMenuInsertDelay.x(), kThirdAction.y() + kMenuInsertDelay.y()));
    QTRY_COMPARE_WITH_TIMEOUT(storedActions().value(2), QStringLiteral("0,50"), 5000);
    QVERIFY(m_desktop->doubleClick(kThirdAction.x(), kThirdAction.y()));
    QTest::qWait(400);
    QVERIFY(m_desktop->keys({kOneKeyCode, kTwoKeyCode, kZeroKeyCode, kReturnKeyCode}));
    QTRY_COMPARE_WITH_TIMEOUT(storedActions(),
                              QStringList({QStringLiteral("1,A"), QStringLiteral("2,A"), QStringLiteral("0,120"),
                                           QStringLiteral("1,B"), QStringLiteral("2,B")}),
                              5000);
    QCOMPARE(QSettings(macroFile, QSettings::IniFormat).value(QStringLiteral("config/repeat")).toInt(), 1);
    // A macro bound to no button stays on the computer.
    QVERIFY2(program.commandsSince(editing).isEmpty(), program.since(editing).constData());
    QVERIFY(m_desktop->click(kMacroEditorClose.x(), kMacroEditorClose.y()));
    QTest::qWait(400);

    // Button 4 gets the macro on its assignment page; closing the page sends
    // the macro at once, Save the key matrix that points at it.
    QVERIFY(m_desktop->click(kButtonRow4.x(), kButtonRow4.y()));
    QTest::qWait(500);
    QVERIFY(m_desktop->click(kMacroChooser.x(), kMacroChooser.y()));
    QVERIFY2(waitForScreen([](const QImage &screen) { return isListRow(screen.pixel(kMacroChooserFirstMark)); }),
             "the macro chooser did not open");
    QVERIFY(m_desktop->click(kMacroChooserFirst.x(), kMacroChooserFirst.y()));
    QTest::qWait(300);
    qsizetype mark = program.mark();
    QVERIFY(m_desktop->click(kAssignmentClose.x(), kAssignmentClose.y()));
    program.waitQuiet();
    const QList<ReceivedCommand> onClose = program.commandsSince(mark);
    QVERIFY2(onClose.size() == 1, program.since(mark).constData());
    QCOMPARE(onClose.at(0).command, macroReport);
    // Repeat count 1; A pressed (next event after 10 ms), A released (120 ms),
    // B pressed, B released (the last event), the end mark, zeros.
    QByteArray block = QByteArray::fromHex("0001" "0104" "8c04" "0105" "8105" "0000");
    block.append(QByteArray(128 - block.size(), '\0'));
    QCOMPARE(onClose.at(0).block.toHex(' '), block.toHex(' '));

    mark = program.mark();
    QVERIFY(m_desktop->click(kSaveButton.x(), kSaveButton.y()));
    program.waitQuiet();
    const ReceivedCommand matrix = lastCommand(program.commandsSince(mark), matrixCommand);
    QVERIFY2(!matrix.command.isEmpty(), program.since(mark).constData());
    // Macro entry: type 09, run once (0), macro number 4.
    QCOMPARE(matrixEntry(matrix, 3), QByteArray::fromHex("09000400"));
    QCOMPARE(matrixEntry(matrix, 4), QByteArray::fromHex("0100f300")); // back button unchanged
    {
        QSettings profile(profileFile(1, family), QSettings::IniFormat);
        QCOMPARE(profile.value(QStringLiteral("mouseKeyMatrix/3")).toStringList(),
                 QStringList({QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("0")}));
        QCOMPARE(profile.value(QStringLiteral("mouseMacroKey/3")).toString(), QStringLiteral("Macro_0"));
        QSettings names(m_dir->path() + QStringLiteral("/demo-%1/modules/setting/name.bin").arg(family),
                        QSettings::IniFormat);
        QVERIFY(names.value(QStringLiteral("macro/macroName")).toStringList().contains(QStringLiteral("Macro_0")));
    }
    const QImage rowAssigned = crop(kButtonRow4Area);
    QVERIFY2(rowAssigned != rowBefore, "the button list does not show the macro");
    QCOMPARE(program.stop(), 0);

    // After a restart the row shows the macro's name as before.
    E2eProgram again;
    QVERIFY2(startProgram(again, family), again.output().constData());
    QVERIFY2(crop(kButtonRow4Area) == rowAssigned, "after a restart the list does not show the macro");
    QCOMPARE(again.stop(), 0);
}

void TestE2eUserJourneys::dpiLightingProfileSwitchAndFactoryReset()
{
    E2eProgram program;
    QVERIFY2(startProgram(program), program.output().constData());
    const QStringList defaultDpi = QSettings(profileFile(1), QSettings::IniFormat)
                                       .value(QStringLiteral("mouse/dpiValueArray")).toStringList();
    QVERIFY(!defaultDpi.isEmpty());

    // Stage 1 raised on its slider, lighting switched to breathing, saved.
    QVERIFY(m_desktop->click(kDpiStage1Slider.x(), kDpiStage1Slider.y()));
    QTest::qWait(300);
    QVERIFY(m_desktop->click(kLightingMode.x(), kLightingMode.y()));
    QTest::qWait(400);
    QVERIFY(m_desktop->click(kLightingBreathing.x(), kLightingBreathing.y()));
    QTest::qWait(300);
    qsizetype mark = program.mark();
    QVERIFY(m_desktop->click(kSaveButton.x(), kSaveButton.y()));
    program.waitQuiet();
    QList<ReceivedCommand> sent = program.commandsSince(mark);
    QVERIFY2(inOrder(commandCodes(sent), {kSetDpiSet, kSetRgbLedEffect, kSetLed8StageColor}),
             program.since(mark).constData());
    const QByteArray savedDpi = lastCommand(sent, kSetDpiSet).block.left(8);
    const QByteArray savedEffect = lastCommand(sent, kSetRgbLedEffect).command.mid(1, 3);
    QSettings saved(profileFile(1), QSettings::IniFormat);
    const QStringList dpi = saved.value(QStringLiteral("mouse/dpiValueArray")).toStringList();
    QVERIFY(dpi.value(0).toInt() > defaultDpi.value(0).toInt());
    QCOMPARE(dpi.mid(1), defaultDpi.mid(1));
    // The mouse takes a stage as hundreds of DPI, counted from 100.
    QCOMPARE(int(uchar(savedDpi.at(0))), dpi.value(0).toInt() / 100 - 1);
    QCOMPARE(saved.value(QStringLiteral("mouse/lightValue")).toStringList().value(0), QStringLiteral("1"));

    // A new profile, made active from the profile list: its own (default)
    // values go to the mouse; switching back sends the saved ones again.
    QVERIFY(m_desktop->click(kConfigButton.x(), kConfigButton.y()));
    QTest::qWait(400);
    QVERIFY(m_desktop->click(kNewProfile.x(), kNewProfile.y()));
    QTest::qWait(600);
    QVERIFY(m_desktop->click(kProfileManagerClose.x(), kProfileManagerClose.y()));
    QTest::qWait(300);
    const QList<int> profileOrder{kSetKeyMatrix, kSetReportRate, kSetDpiSet, kSetRgbLedEffect,
                                  kSetLed8StageColor, kSetCurrentKeyMatrix};
    for (int entry : {1, 0}) {
        QVERIFY(m_desktop->click(kProfileList.x(), kProfileList.y()));
        QTest::qWait(400);
        mark = program.mark();
        QVERIFY(m_desktop->click(kProfileList.x(), kProfileEntryY[entry]));
        program.waitQuiet();
        sent = program.commandsSince(mark);
        QVERIFY2(inOrder(commandCodes(sent), profileOrder), program.since(mark).constData());
        const ReceivedCommand dpiSet = lastCommand(sent, kSetDpiSet);
        if (entry == 1) {
            QCOMPARE(int(uchar(dpiSet.block.at(0))), defaultDpi.value(0).toInt() / 100 - 1);
            QVERIFY(lastCommand(sent, kSetRgbLedEffect).command.mid(1, 3) != savedEffect);
        } else {
            QCOMPARE(dpiSet.block.left(8), savedDpi);
            QCOMPARE(lastCommand(sent, kSetRgbLedEffect).command.mid(1, 3), savedEffect);
        }
    }

    // Factory reset of the active profile, confirmed.
    QVERIFY(m_desktop->click(kResetButton.x(), kResetButton.y()));
    QTest::qWait(400);
    mark = program.mark();
    QVERIFY(m_desktop->click(kResetOk.x(), kResetOk.y()));
    program.waitQuiet();
    sent = program.commandsSince(mark);
    QVERIFY2(inOrder(commandCodes(sent), profileOrder + QList<int>{kSetCurrentDpi}), program.since(mark).constData());
    QCOMPARE(int(uchar(lastCommand(sent, kSetDpiSet).block.at(0))), defaultDpi.value(0).toInt() / 100 - 1);
    QCOMPARE(uchar(lastCommand(sent, kSetCurrentDpi).command.at(1)), uchar(2));
    QSettings reset(profileFile(1), QSettings::IniFormat);
    QSettings factory(m_dir->path() + QStringLiteral("/demo-553/modules/setting/pD.bin"), QSettings::IniFormat);
    QCOMPARE(reset.value(QStringLiteral("mouse/dpiValueArray")).toStringList(), defaultDpi);
    QCOMPARE(reset.value(QStringLiteral("mouse/lightValue")), factory.value(QStringLiteral("mouse/lightValue")));
    QCOMPARE(reset.value(QStringLiteral("mouseKeyMatrix/3")), factory.value(QStringLiteral("mouseKeyMatrix/3")));
    QCOMPARE(program.stop(), 0);
}

void TestE2eUserJourneys::dpiSwitchUnplugAndReplug_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QList<int>>("firstConnect");
    QTest::addColumn<QList<int>>("replug");
    // After the secrecy handshake (00H): the event-report bit read and
    // written back, the 560's five profile images read, the current stage
    // read. Only the first start asks a 560 for its active profile (82H).
    QTest::newRow("553") << QStringLiteral("553") << QList<int>{0x00, 0x83, 0x03, 0x8B}
                         << QList<int>{0x00, 0x83, 0x03, 0x8B};
    QTest::newRow("560") << QStringLiteral("560")
                         << QList<int>{0x00, 0x81, 0x01, 0x8C, 0x8C, 0x8C, 0x8C, 0x8C, 0x82, 0x84}
                         << QList<int>{0x00, 0x81, 0x01, 0x8C, 0x8C, 0x8C, 0x8C, 0x8C, 0x84};
}

void TestE2eUserJourneys::dpiSwitchUnplugAndReplug()
{
    QFETCH(QString, family);
    QFETCH(QList<int>, firstConnect);
    QFETCH(QList<int>, replug);
    QVERIFY(m_desktop->startTray());
    E2eProgram program;
    QVERIFY2(startProgram(program, family), program.output().constData());
    const QList<ReceivedCommand> started = program.commandsSince(0);
    QCOMPARE(commandCodes(started), firstConnect);
    for (qsizetype i = 0; i < started.size(); ++i) {
        if (started.at(i).code() == 0x8C) // profile images 0 to 4, in order
            QCOMPARE(int(uchar(started.at(i).command.at(1))), int(i - firstConnect.indexOf(0x8C)));
    }

    QFile pipe(m_dir->path() + QStringLiteral("/runtime/quilla-mouse-demo"));
    QVERIFY(pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    auto tell = [&pipe](const char *line) { return pipe.write(line) > 0 && pipe.flush(); };

    // The DPI button on the mouse: a notice beside the tray, and the scene
    // marks the third stage.
    QImage screen = m_desktop->screenshot();
    QVERIFY(isAccent(screen.pixel(kDpiStageDotX[0], kDpiStageDotY)));
    QVERIFY(!isAccent(screen.pixel(kDpiStageDotX[2], kDpiStageDotY)));
    QImage notices = noticeArea(screen);
    QVERIFY(tell("dpi 3\n"));
    QVERIFY2(program.waitFor("in  report  06 07 00 03"), program.output().constData());
    QVERIFY2(waitForNewNotice(program.pid(), notices), "no tray notice after the mouse switched its DPI stage");
    QVERIFY2(waitStageMarked(2), "the scene does not show the stage the mouse switched to");

    // Unplugged: the window stays, but the view takes no input.
    QVERIFY(tell("unplug\n"));
    QVERIFY2(program.waitFor("Device removed"), program.output().constData());
    QTest::qWait(300);
    QVERIFY2(waitWindowVisible(program.pid(), true), "the window went away with the mouse");
    const QImage idle = crop(kAssignmentTitle);
    qsizetype mark = program.mark();
    QVERIFY(m_desktop->click(kButtonRow4.x(), kButtonRow4.y()));
    QVERIFY2(crop(kAssignmentTitle) == idle, "the view took a click while the mouse was away");
    QVERIFY(program.commandsSince(mark).isEmpty());

    // Plugged in again: detected (with its notice), the connection's commands
    // repeat, the scene shows the stage the mouse still has and takes input.
    notices = noticeArea(m_desktop->screenshot());
    mark = program.mark();
    QVERIFY(tell("plug\n"));
    QVERIFY2(program.waitFor("Device Connect", 2), program.output().constData());
    program.waitQuiet();
    const QList<ReceivedCommand> replugged = program.commandsSince(mark);
    QCOMPARE(commandCodes(replugged), replug);
    // The same reports as on the first connection; the handshake's bytes are
    // new each time.
    for (qsizetype i = 1, j = 1; i < replugged.size(); ++i, ++j) {
        while (j < started.size() && started.at(j).code() != replugged.at(i).code())
            ++j;
        QVERIFY(j < started.size());
        QCOMPARE(replugged.at(i).command.toHex(' '), started.at(j).command.toHex(' '));
    }
    QVERIFY2(waitForNewNotice(program.pid(), notices), "no tray notice when the mouse came back");
    QVERIFY2(waitStageMarked(2), "after the replug the scene does not show the mouse's stage");
    QVERIFY(m_desktop->click(kButtonRow4.x(), kButtonRow4.y()));
    QVERIFY2(crop(kAssignmentTitle) != idle, "the view takes no input after the mouse came back");
    QCOMPARE(program.stop(), 0);
}

// No mouse at all (the installed table names ids no device has): started by
// the user the window shows its no-mouse state; started in the tray, as the
// session's autostart does, it stays hidden until the tray icon's double
// click shows it.
void TestE2eUserJourneys::noMouseStartShowsTheWindowTrayStartStaysInTheTray()
{
    QVERIFY(m_desktop->startTray());
    const QString runtime = m_dir->path() + QStringLiteral("/runtime");
    {
        E2eProgram program;
        program.startWith(*m_desktop, m_exe, {}, runtime);
        QVERIFY2(program.waitFor("Device DisConnect"), program.output().constData());
        QVERIFY2(waitWindowVisible(program.pid(), true), "a plain start without a mouse shows no window");
        QCOMPARE(program.stop(), 0);
    }

    E2eProgram program;
    program.startWith(*m_desktop, m_exe, {QStringLiteral("--tray")}, runtime);
    QVERIFY2(program.waitFor("Device DisConnect"), program.output().constData());
    QRect icon;
    for (int i = 0; i < 50 && !icon.isValid(); ++i) {
        for (const QRect &w : m_desktop->visibleWindows(program.pid())) {
            if (w.top() < 32 && w.left() >= 1280 - 200 && w.height() <= 32)
                icon = w;
        }
        if (!icon.isValid())
            QTest::qWait(100);
    }
    QVERIFY2(icon.isValid(), "no tray icon in the tray");
    // Hidden, and it stays so.
    for (int i = 0; i < 15; ++i) {
        QVERIFY2(waitWindowVisible(program.pid(), false), "a start in the tray without a mouse shows the window");
        QTest::qWait(100);
    }
    QVERIFY(!program.output().contains("first frame"));
    QVERIFY(m_desktop->doubleClick(icon.center().x(), icon.center().y()));
    QVERIFY2(waitWindowVisible(program.pid(), true), "the tray's double click does not show the window");
    QVERIFY2(program.waitFor("first frame"), program.output().constData());
    QCOMPARE(program.stop(), 0);
}

QTEST_GUILESS_MAIN(TestE2eUserJourneys)
#include "tst_e2e_user_journeys.moc"
