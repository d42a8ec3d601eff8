// The window while no mouse is connected, in the real scene: what it says
// with no mouse at all and with a mouse this user may not open, in both
// languages; how it gives way once the mouse is accepted; the tray's double
// click; and the command it gives for the udev rule.
//
// With QM_NO_MOUSE_SHOTS=<folder> it also saves the window of each state and
// language there (no-mouse-en.png, no-permission-zh.png, ...), the pictures
// of the README.
#include "scene_fixture.h"
#include "view/no_mouse_state.h"

#include <QQuickItem>

namespace {

const QString kGlobal = QString::fromLatin1(SceneFixture::kGlobal);

// The title of the panel in each language's file, as the user reads it.
QString expectedTitle(const QString &language, bool denied)
{
    if (language == QLatin1String("English"))
        return denied ? QStringLiteral("Mouse found, but it may not be opened") : QStringLiteral("No mouse found");
    return denied ? QStringLiteral("已找到鼠标，但无权打开") : QStringLiteral("未找到鼠标");
}

bool shownOnScreen(QQuickItem *item)
{
    for (QQuickItem *it = item; it; it = it->parentItem()) {
        if (!it->isVisible() || it->opacity() <= 0)
            return false;
    }
    return item && item->width() > 0 && item->height() > 0;
}

} // namespace

class TestNoMouseState : public QObject
{
    Q_OBJECT

private slots:
    void panelSaysWhatToCheckOrThatAccessIsMissing_data();
    void panelSaysWhatToCheckOrThatAccessIsMissing();
    void trayDoubleClickShowsTheWindowWithoutAMouse();
    void trayStartWithoutATrayKeepsTheWindowShown();
    void ruleCommand_data();
    void ruleCommand();
    void ruleFileIsFoundBesideTheProgram();
};

void TestNoMouseState::panelSaysWhatToCheckOrThatAccessIsMissing_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("denied");
    QTest::addColumn<QString>("shot");
    QTest::newRow("English, no mouse") << "English" << false << "no-mouse-en.png";
    QTest::newRow("English, no access") << "English" << true << "no-permission-en.png";
    QTest::newRow("Chinese, no mouse") << "ChineseSimplified" << false << "no-mouse-zh.png";
    QTest::newRow("Chinese, no access") << "ChineseSimplified" << true << "no-permission-zh.png";
}

void TestNoMouseState::panelSaysWhatToCheckOrThatAccessIsMissing()
{
    QFETCH(QString, language);
    QFETCH(bool, denied);
    QFETCH(QString, shot);
    SceneFixture fx;
    QVERIFY(fx.isValid());
    fx.setValue(kGlobal, QStringLiteral("common/language"), language);
    std::shared_ptr<VirtualMouse> mouse = fx.plugMouse(QStringLiteral("553"));
    QVERIFY(mouse);
    if (denied)
        mouse->setFault({VirtualFault::DenyOpen, -1, 0});
    else
        fx.backend()->unplug(mouse);

    QVERIFY(!fx.boot());
    fx.widget()->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(fx.widget()));
    QTRY_VERIFY(fx.quickItem("waitingItem") && shownOnScreen(fx.quickItem("waitingItem")));

    // The search told the view why: a mouse that is there but refused.
    QCOMPARE(fx.view()->noMouse().permissionDenied(), denied);
    QCOMPARE(fx.view()->noMouse().deniedPath(), denied ? QString::fromLatin1(mouse->commandPath()) : QString());

    QQuickItem *title = fx.item("noMouseTitle");
    QQuickItem *lead = fx.item("noMouseLead");
    QQuickItem *checks = fx.item("noMouseChecks");
    QQuickItem *command = fx.item("ruleCommand");
    QQuickItem *bugReport = fx.item("noMouseBugReport");
    QVERIFY(title && lead && checks && command && bugReport);
    QCOMPARE(title->property("text").toString(), expectedTitle(language, denied));
    QVERIFY(shownOnScreen(title));
    QVERIFY(shownOnScreen(lead));
    // What to check, or the cause with the node that was refused.
    QCOMPARE(shownOnScreen(checks), !denied);
    QCOMPARE(lead->property("text").toString().contains(QString::fromLatin1(mouse->commandPath())), denied);
    QVERIFY(!lead->property("text").toString().contains(QLatin1String("%1")));
    // The rule's command and the option for bug reports, in either state.
    QVERIFY(shownOnScreen(command));
    const QString commandText = command->property("text").toString();
    QVERIFY2(commandText.contains(QLatin1String("udevadm control --reload-rules")), qPrintable(commandText));
    QVERIFY(shownOnScreen(bugReport));
    QVERIFY(bugReport->property("text").toString().contains(QLatin1String("--log-traffic")));
    // Drawn inside the window.
    QQuickItem *box = fx.item("noMouseBox");
    QVERIFY(box);
    const QRectF area = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    QVERIFY2(QRectF(0, 0, 1024, 640).contains(area), qPrintable(QStringLiteral("panel at %1,%2 %3x%4")
                                                                   .arg(area.x()).arg(area.y())
                                                                   .arg(area.width()).arg(area.height())));

    if (qEnvironmentVariableIsSet("QM_NO_MOUSE_SHOTS")) {
        const QString folder = qEnvironmentVariable("QM_NO_MOUSE_SHOTS");
        QVERIFY(fx.view()->grabFramebuffer().save(folder + QLatin1Char('/') + shot));
    }

    // The mouse comes (or may be opened now): the panel gives way to the
    // settings, and a later check that finds none again leaves no stale cause.
    if (denied)
        mouse->clearFault();
    else
        fx.backend()->plug(mouse);
    QSignalSpy checked(fx.widget(), &Widget::deviceChecked);
    fx.widget()->checkDevice();
    QCOMPARE(checked.count(), 1);
    QVERIFY(checked.at(0).at(0).toBool());
    QVERIFY(fx.waitForReveal());
    QVERIFY(!fx.quickItem("waitingItem")->isVisible());
    QVERIFY(!fx.view()->noMouse().permissionDenied());
}

void TestNoMouseState::trayDoubleClickShowsTheWindowWithoutAMouse()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    QVERIFY(fx.bootWithoutMouse());
    fx.widget()->hide();
    fx.widget()->trayIconActivated(QSystemTrayIcon::Trigger);
    QCoreApplication::processEvents();
    QVERIFY(!fx.widget()->isVisible());
    fx.widget()->trayIconActivated(QSystemTrayIcon::DoubleClick);
    QTRY_VERIFY(fx.widget()->isVisible());
    QTRY_VERIFY(shownOnScreen(fx.quickItem("waitingItem")));
}

// Without a system tray (the offscreen platform has none) a start in the
// tray would leave no way to the window: it stays shown and says why.
void TestNoMouseState::trayStartWithoutATrayKeepsTheWindowShown()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    fx.setValue(kGlobal, QStringLiteral("common/deviceCount"), 0);
    Widget widget;
    QVERIFY(!widget.hasTray());
    widget.setStartInTray(true);
    widget.showNormal();
    widget.checkDevice();
    QVERIFY(widget.isVisible());
    QTRY_VERIFY(widget.view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("waitingItem")));
    QTRY_VERIFY(shownOnScreen(widget.view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("waitingItem"))));
    QVERIFY(!widget.view()->noMouse().permissionDenied());
}

void TestNoMouseState::ruleCommand_data()
{
    QTest::addColumn<QString>("ruleFile");
    QTest::addColumn<QString>("command");
    const QString reload = QStringLiteral("sudo udevadm control --reload-rules && sudo udevadm trigger");
    QTest::newRow("installed for udev") << "/usr/lib/udev/rules.d/70-quilla-mouse.rules" << reload;
    QTest::newRow("copied by hand") << "/etc/udev/rules.d/70-quilla-mouse.rules" << reload;
    QTest::newRow("build tree") << "/home/ann/src/build/device/70-quilla-mouse.rules"
                                << "sudo cp /home/ann/src/build/device/70-quilla-mouse.rules /etc/udev/rules.d/ && "
                                       + reload;
    QTest::newRow("other prefix") << "/opt/qm/lib/udev/rules.d/70-quilla-mouse.rules"
                                  << "sudo cp /opt/qm/lib/udev/rules.d/70-quilla-mouse.rules /etc/udev/rules.d/ && "
                                         + reload;
    QTest::newRow("space and quote") << "/home/ann/My Build's/device/70-quilla-mouse.rules"
                                     << "sudo cp '/home/ann/My Build'\\''s/device/70-quilla-mouse.rules' "
                                        "/etc/udev/rules.d/ && "
                                            + reload;
    QTest::newRow("not found") << ""
                               << "sudo cp 70-quilla-mouse.rules /etc/udev/rules.d/ && " + reload;
}

void TestNoMouseState::ruleCommand()
{
    QFETCH(QString, ruleFile);
    QFETCH(QString, command);
    QCOMPARE(NoMouseState::commandFor(ruleFile), command);
}

void TestNoMouseState::ruleFileIsFoundBesideTheProgram()
{
    QTemporaryDir dir;
    auto touch = [](const QString &file) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        return f.open(QIODevice::WriteOnly);
    };
    // The build tree: the rule in device/ beside the program.
    const QString build = dir.filePath(QStringLiteral("build"));
    QVERIFY(touch(build + QStringLiteral("/device/70-quilla-mouse.rules")));
    QCOMPARE(NoMouseState::findRuleFile(build), build + QStringLiteral("/device/70-quilla-mouse.rules"));
    // An installed copy: <prefix>/lib/quilla-mouse/ and <prefix>/lib/udev/rules.d/.
    const QString prefix = dir.filePath(QStringLiteral("prefix"));
    QVERIFY(touch(prefix + QStringLiteral("/lib/udev/rules.d/70-quilla-mouse.rules")));
    QVERIFY(QDir().mkpath(prefix + QStringLiteral("/lib/quilla-mouse")));
    QCOMPARE(NoMouseState::findRuleFile(prefix + QStringLiteral("/lib/quilla-mouse")),
             prefix + QStringLiteral("/lib/udev/rules.d/70-quilla-mouse.rules"));
    // The state built for a program folder gives that file's command.
    NoMouseState state(build, nullptr);
    QCOMPARE(state.ruleCommand(), NoMouseState::commandFor(build + QStringLiteral("/device/70-quilla-mouse.rules")));
    QVERIFY(!state.permissionDenied());
    QSignalSpy changed(&state, &NoMouseState::changed);
    state.setDeniedPath(QStringLiteral("/dev/hidraw3"));
    state.setDeniedPath(QStringLiteral("/dev/hidraw3"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(state.permissionDenied());
}

QTEST_MAIN(TestNoMouseState)
#include "tst_no_mouse_state.moc"
