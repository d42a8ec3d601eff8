// Unsaved edits and deletes on the real scene and back end: a profile
// switch or a quit the user asks for while Save is red asks first (Save,
// Discard, Cancel), a quit by signal never does, and every delete asks for
// a confirmation; what each answer leaves on disk, as the active profile
// and on the mouse.
#include "scene_fixture.h"

#include "shell_command.h"
#include "unix_signal_quit.h"
#include "view/unsaved_edits_guard.h"

#include <QAction>
#include <QMenu>

#include <csignal>
#include <unistd.h>

namespace {

const QString nameFile = QStringLiteral("modules/setting/name.bin");
const QString globalFile = QStringLiteral("modules/setting/apConfig.bin");

bool shown(SceneFixture &fx, const char *name)
{
    QQuickItem *item = fx.item(name);
    return item && item->isVisible();
}

// The question box's text and second line.
QString questionText(SceneFixture &fx, const char *loader)
{
    QQuickItem *text = SceneFixture::findItem(fx.quickItem(loader), "questionText");
    return text ? text->property("text").toString() : QStringLiteral("<no question>");
}
QString questionDetail(SceneFixture &fx, const char *loader)
{
    QQuickItem *detail = SceneFixture::findItem(fx.quickItem(loader), "questionDetail");
    return detail && detail->isVisible() ? detail->property("text").toString() : QString();
}

int macroCount(SceneFixture &fx)
{
    QObject *model = qvariant_cast<QObject *>(fx.pageValue("macroEditorMain", "macroModel"));
    return model ? model->property("count").toInt() : -1;
}

} // namespace

class TestUnsavedEdits : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void leavingEditsAsks_data();
    void leavingEditsAsks();
    void withoutEditsNothingAsks();
    void shellSwitchLeavesTheWindowsEdits();
    void signalQuitNeverAsks_data();
    void signalQuitNeverAsks();
    void resetBoxSaysEditsAreLost();
    void deletingAProfileAsks();
    void deletingAMacroAsks_data();
    void deletingAMacroAsks();

private:
    // Boots the "553" mouse with profiles Standard (0) and Game (1), profile
    // 0 active with three DPI stages, and makes an unsaved edit on the DPI
    // page (five stages) as a user would.
    static bool startWithEdit(SceneFixture &fx);
    // The user's way to the action: "switch" (title bar drop-down to Game),
    // "trayQuit" (the tray menu's quit), "closeButton" (quits: no tray here).
    static void ask(SceneFixture &fx, const QString &action);
};

void TestUnsavedEdits::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

bool TestUnsavedEdits::startWithEdit(SceneFixture &fx)
{
    fx.setValue(nameFile, QStringLiteral("profile/profileName"), QStringList{QStringLiteral("Standard0"), QStringLiteral("Game1")});
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouse/currentDpiCount"), 2);
    if (!fx.start(QStringLiteral("553"), {}, {{QStringLiteral("mouse/currentDpiCount"), 3}}))
        return false;
    fx.widget()->show();
    if (!QTest::qWaitForWindowExposed(fx.widget()))
        return false;
    if (!fx.chooseFromList(fx.quickItem("dpiSegment"), 4))
        return false;
    fx.mouse()->clearTraffic();
    return fx.pageValue("dpiSettingMain", "currentDpiCount").toInt() == 5
           && fx.root()->property("hasUnsavedEdits").toBool();
}

void TestUnsavedEdits::ask(SceneFixture &fx, const QString &action)
{
    if (action == QLatin1String("switch")) {
        QVERIFY(fx.chooseFromList(fx.quickItem("profileBtn"), 1));
    } else if (action == QLatin1String("trayQuit")) {
        QMenu *menu = fx.widget()->trayIcon()->contextMenu();
        QAction *quit = fx.widget()->findChild<QAction *>(QStringLiteral("trayQuit"));
        QVERIFY(menu && quit && menu->actions().contains(quit));
        quit->trigger();
    } else {
        QVERIFY(fx.view()->quickWindow() && !fx.widget()->hasTray());
        fx.click(fx.item("closeButton"));
    }
}

void TestUnsavedEdits::leavingEditsAsks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("answer");
    for (const char *action : {"switch", "trayQuit", "closeButton"}) {
        for (const char *answer : {"unsavedSave", "unsavedDiscard", "unsavedCancel"})
            QTest::addRow("%s %s", action, answer) << QString::fromLatin1(action) << QString::fromLatin1(answer);
    }
}

void TestUnsavedEdits::leavingEditsAsks()
{
    QFETCH(QString, action);
    QFETCH(QString, answer);
    SceneFixture fx;
    QVERIFY(startWithEdit(fx));
    const QByteArray profile0 = fx.bytes(SceneFixture::profileFile(0));
    const QByteArray profile1 = fx.bytes(SceneFixture::profileFile(1));
    UnsavedEditsGuard &guard = fx.view()->unsavedEdits();
    const bool isSwitch = action == QLatin1String("switch");

    // Asked, and nothing has happened yet.
    ask(fx, action);
    QTRY_VERIFY(shown(fx, "unsavedSave") && shown(fx, "unsavedDiscard") && shown(fx, "unsavedCancel"));
    QCOMPARE(questionText(fx, "unsavedEditsPrompt"),
             fx.text("confirm", isSwitch ? "unsavedSwitch" : "unsavedQuit"));
    QCOMPARE(guard.pendingAction(), isSwitch ? UnsavedEditsGuard::Action::SwitchProfile : UnsavedEditsGuard::Action::Quit);
    QCOMPARE(fx.view()->store().currentProfile(), 0);
    QCOMPARE(fx.find("profileBtn")->property("currentSelect").toInt(), 0);
    QVERIFY(!fx.widget()->isExiting());
    QVERIFY(fx.commands().isEmpty());
    QCOMPARE(fx.bytes(SceneFixture::profileFile(0)), profile0);

    fx.click(fx.item(answer.toLatin1().constData()));
    QTRY_VERIFY(!guard.isAsking());
    QTRY_VERIFY(fx.view()->isEnabled() || fx.widget()->isExiting());
    QVERIFY(!fx.item("unsavedSave"));

    if (answer == QLatin1String("unsavedCancel")) {
        // Everything stays: the edit, the active profile, the files, the mouse.
        QCOMPARE(fx.view()->store().currentProfile(), 0);
        QCOMPARE(fx.value(globalFile, QStringLiteral("mouse/profileNo")).toInt(), 0);
        QCOMPARE(fx.find("profileBtn")->property("currentSelect").toInt(), 0);
        QVERIFY(fx.pageValue("dpiSettingMain", "isSave").toBool());
        QCOMPARE(fx.pageValue("dpiSettingMain", "currentDpiCount").toInt(), 5);
        QVERIFY(!fx.widget()->isExiting());
        QCOMPARE(fx.bytes(SceneFixture::profileFile(0)), profile0);
        QCOMPARE(fx.bytes(SceneFixture::profileFile(1)), profile1);
        QVERIFY(fx.commands().isEmpty());
        return;
    }

    const bool saved = answer == QLatin1String("unsavedSave");
    // Save stores the edit in the profile it was made in; Discard leaves
    // the file as it was.
    if (saved)
        QCOMPARE(fx.stored(QStringLiteral("mouse/currentDpiCount"), 0).toInt(), 5);
    else
        QCOMPARE(fx.bytes(SceneFixture::profileFile(0)), profile0);
    QCOMPARE(fx.bytes(SceneFixture::profileFile(1)), profile1);

    // The DPI stages the mouse got: the saved edit (0x11 with five stages),
    // then for a switch the new profile's two.
    QList<int> stageCounts;
    for (const ReceivedCommand &c : fx.commandsOf(0x11))
        stageCounts << c.param(1);
    if (isSwitch) {
        QCOMPARE(fx.view()->store().currentProfile(), 1);
        QCOMPARE(fx.value(globalFile, QStringLiteral("mouse/profileNo")).toInt(), 1);
        QCOMPARE(fx.find("profileBtn")->property("currentSelect").toInt(), 1);
        QCOMPARE(fx.pageValue("dpiSettingMain", "currentDpiCount").toInt(), 2);
        QVERIFY(!fx.root()->property("hasUnsavedEdits").toBool());
        QVERIFY(!fx.widget()->isExiting());
        QCOMPARE(stageCounts, saved ? (QList<int>{5, 2}) : (QList<int>{2}));
    } else {
        QVERIFY(fx.widget()->isExiting());
        QCOMPARE(stageCounts, saved ? (QList<int>{5}) : (QList<int>{}));
        if (!saved)
            QVERIFY(fx.commands().isEmpty());
    }
}

// Without unsaved edits the switch and the quit go at once.
void TestUnsavedEdits::withoutEditsNothingAsks()
{
    SceneFixture fx;
    QVERIFY(startWithEdit(fx));
    QVERIFY(fx.save());
    fx.mouse()->clearTraffic();

    ask(fx, QStringLiteral("switch"));
    QTRY_COMPARE(fx.view()->store().currentProfile(), 1);
    QVERIFY(!fx.view()->unsavedEdits().isAsking());
    QVERIFY(!fx.commands().isEmpty());

    ask(fx, QStringLiteral("trayQuit"));
    QVERIFY(fx.widget()->isExiting());
    QVERIFY(!fx.view()->unsavedEdits().isAsking());
}

// A profile switch from a shell, carried out by the running window while
// its pages hold edits, fails with exit code 1 and a message: the edits,
// the active profile, the files and the mouse stay as they were. Saved, the
// same command switches.
void TestUnsavedEdits::shellSwitchLeavesTheWindowsEdits()
{
    SceneFixture fx;
    QVERIFY(startWithEdit(fx));
    const QByteArray profile0 = fx.bytes(SceneFixture::profileFile(0));
    Shell::Request request;
    request.command = QStringLiteral("profile");
    request.args = {QStringLiteral("2")};

    const Shell::Reply refused = Shell::run(request, *fx.view(), true);
    QCOMPARE(refused.exitCode, int(Shell::Failed));
    QVERIFY2(refused.err.contains(QLatin1String("unsaved changes")), qPrintable(refused.err));
    QCOMPARE(fx.view()->store().currentProfile(), 0);
    QVERIFY(fx.pageValue("dpiSettingMain", "isSave").toBool());
    QCOMPARE(fx.bytes(SceneFixture::profileFile(0)), profile0);
    QVERIFY(fx.commands().isEmpty());

    QVERIFY(fx.save());
    fx.mouse()->clearTraffic();
    const Shell::Reply done = Shell::run(request, *fx.view(), true);
    QCOMPARE(done.exitCode, int(Shell::Done));
    QCOMPARE(fx.view()->store().currentProfile(), 1);
    QVERIFY(!fx.commands().isEmpty());
}

void TestUnsavedEdits::signalQuitNeverAsks_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    // The session manager's end of the session reaches the program as the
    // application's quit event.
    QTest::newRow("session end") << 0;
}

// SIGTERM and SIGINT (through the program's signal path) and the end of the
// desktop session quit with edits unsaved, without a question; the edits
// are not stored.
void TestUnsavedEdits::signalQuitNeverAsks()
{
    QFETCH(int, signal);
    SceneFixture fx;
    QVERIFY(startWithEdit(fx));
    const QByteArray profile0 = fx.bytes(SceneFixture::profileFile(0));
    UnixSignalQuit signalQuit;
    QObject::connect(&signalQuit, &UnixSignalQuit::quitRequested, fx.widget(), &Widget::exitSYS);
    if (signal != 0) {
        QCOMPARE(::kill(::getpid(), signal), 0);
        QTRY_VERIFY(fx.widget()->isExiting());
    } else {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
        QTRY_VERIFY(!fx.widget()->isVisible());
    }
    QTest::qWait(50);
    QVERIFY(!fx.view()->unsavedEdits().isAsking());
    QVERIFY(!fx.item("unsavedSave"));
    QCOMPARE(fx.bytes(SceneFixture::profileFile(0)), profile0);
    QVERIFY(fx.commands().isEmpty());
}

// The reset box says that unsaved edits are lost, only while there are some.
void TestUnsavedEdits::resetBoxSaysEditsAreLost()
{
    SceneFixture fx;
    QVERIFY(startWithEdit(fx));
    QObject *box = fx.find("factorysure");
    fx.click(fx.quickItem("resetButton"));
    QTRY_VERIFY(shown(fx, "resetLosesEdits"));
    QCOMPARE(fx.item("resetLosesEdits")->property("text").toString(), fx.text("confirm", "unsavedLost"));
    QCOMPARE(box->property("height").toInt(), 146);
    fx.click(fx.item("resetCancel"));

    QVERIFY(fx.save());
    fx.click(fx.quickItem("resetButton"));
    QTRY_VERIFY(box->property("visible").toBool());
    QVERIFY(!shown(fx, "resetLosesEdits"));
    QCOMPARE(box->property("height").toInt(), 124);
}

// Delete in the profile list's menu names the profile; Cancel keeps the
// list and its file, Delete removes the entry.
void TestUnsavedEdits::deletingAProfileAsks()
{
    SceneFixture fx;
    fx.setValue(nameFile, QStringLiteral("profile/profileName"),
                QStringList{QStringLiteral("Standard0"), QStringLiteral("Work2"), QStringLiteral("Game3")});
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *page = fx.find("profileMain");
    const QByteArray names = fx.bytes(nameFile);
    const QByteArray profile3 = fx.bytes(SceneFixture::profileFile(3));

    fx.click(fx.quickItem("configButton"));
    const auto deleteRow = [&fx](const char *row) {
        QTRY_VERIFY(fx.item(row));
        fx.click(fx.item(row), QPointF(60, 13), Qt::RightButton);
        QTRY_VERIFY(shown(fx, "deleteEntry"));
        fx.click(fx.item("deleteEntry"));
    };
    deleteRow("profileRow2");
    QTRY_VERIFY(shown(fx, "deleteConfirm"));
    QCOMPARE(questionText(fx, "deleteConfirmation"), fx.text("confirm", "deleteProfile").arg(QStringLiteral("Game")));
    QCOMPARE(questionDetail(fx, "deleteConfirmation"), QString());
    fx.click(fx.item("deleteCancel"));
    QTRY_VERIFY(!fx.item("deleteConfirm"));
    QCOMPARE(fx.bytes(nameFile), names);
    QCOMPARE(qvariant_cast<QObject *>(page->property("profileDataModel0"))->property("count").toInt(), 3);

    deleteRow("profileRow2");
    QTRY_VERIFY(shown(fx, "deleteConfirm"));
    fx.click(fx.item("deleteConfirm"));
    QTRY_COMPARE(qvariant_cast<QObject *>(page->property("profileDataModel0"))->property("count").toInt(), 2);
    QCOMPARE(fx.value(nameFile, QStringLiteral("profile/profileName")).toStringList().last(), QStringLiteral("Work2"));
    QCOMPARE(fx.bytes(SceneFixture::profileFile(3)), profile3);

    // The active profile and row 0 cannot go: nothing is asked.
    deleteRow("profileRow0");
    QVERIFY(!fx.item("deleteConfirm"));
}

void TestUnsavedEdits::deletingAMacroAsks_data()
{
    QTest::addColumn<bool>("bound");
    QTest::newRow("not bound") << false;
    // Two buttons of the active profile and one of profile 1.
    QTest::newRow("bound to buttons") << true;
}

// Delete in the macro editor names the macro and, when buttons use it, says
// that they go back to their default; Cancel leaves the file, the bindings
// and the mouse alone.
void TestUnsavedEdits::deletingAMacroAsks()
{
    QFETCH(bool, bound);
    SceneFixture fx;
    if (bound) {
        fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouseKeyMatrix/5"), QStringList{"4", "0", "5", "0"});
        fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouseMacroKey/5"), QStringLiteral("Macro_0"));
    }
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *editor = fx.find("macroEditorMain");
    fx.click(fx.item("macroEditorEntry"));
    fx.click(fx.item("newMacro"));
    QCOMPARE(fx.call(editor, "selectedName").toString(), QStringLiteral("Macro_0"));
    if (bound) {
        for (int button : {2, 4}) {
            fx.call(fx.root(), "openKeyAssigment", {button});
            QObject *page = fx.find("keyAssigmentMain");
            QQuickItem *chooser = SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "macroList");
            QVERIFY(chooser);
            QVERIFY(QMetaObject::invokeMethod(chooser, "valueChange", Q_ARG(int, 0)));
            QVERIFY(QMetaObject::invokeMethod(page, "closeClicked"));
        }
        fx.call(fx.root(), "saveAll");
        QCOMPARE(fx.view()->getData(QStringLiteral("mouseMacroKey/4")).toString(), QStringLiteral("Macro_0"));
        fx.click(fx.item("macroEditorEntry"));
    }
    const QString macroFile = QStringLiteral("modules/macro/Macro_0.bin");
    const QByteArray profile0 = fx.bytes(SceneFixture::profileFile(0));
    const QByteArray profile1 = fx.bytes(SceneFixture::profileFile(1));
    fx.mouse()->clearTraffic();

    fx.click(fx.item("deleteMacro"));
    QTRY_VERIFY(shown(fx, "deleteConfirm"));
    QCOMPARE(questionText(fx, "deleteConfirmation"), fx.text("confirm", "deleteMacro").arg(QStringLiteral("Macro_0")));
    QCOMPARE(questionDetail(fx, "deleteConfirmation"),
             bound ? fx.text("confirm", "boundButtonsReset").arg(3) : QString());
    fx.click(fx.item("deleteCancel"));
    QTRY_VERIFY(!fx.item("deleteConfirm"));
    QVERIFY(QFile::exists(fx.path(macroFile)));
    QCOMPARE(macroCount(fx), 1);
    QCOMPARE(fx.bytes(SceneFixture::profileFile(0)), profile0);
    QCOMPARE(fx.bytes(SceneFixture::profileFile(1)), profile1);
    QVERIFY(fx.mouse()->traffic().isEmpty());

    fx.click(fx.item("deleteMacro"));
    QTRY_VERIFY(shown(fx, "deleteConfirm"));
    fx.click(fx.item("deleteConfirm"));
    QTRY_COMPARE(macroCount(fx), 0);
    QVERIFY(!QFile::exists(fx.path(macroFile)));
    if (bound) {
        QCOMPARE(fx.stored(QStringLiteral("mouseKeyMatrix/5"), 1).toStringList(),
                 fx.value(QStringLiteral("modules/setting/pD.bin"), QStringLiteral("mouseKeyMatrix/5")).toStringList());
        QVERIFY(!fx.mouse()->traffic().isEmpty());
    }
}

QTEST_MAIN(TestUnsavedEdits)
#include "tst_unsaved_edits.moc"
