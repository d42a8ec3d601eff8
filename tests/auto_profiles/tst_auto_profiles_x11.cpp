// Automatic profiles on a virtual X server: real X11 windows of two programs
// made by the test, the root window's _NET_ACTIVE_WINDOW set as a window
// manager sets it, the program's own watcher on its own connection, the
// real scene and engine against the virtual mouse. The hold time is a timer
// the test fires. What the mouse receives for an automatic switch is the
// golden log of the scene's profile switch; the return sends what the
// user's own switch back sends; a quick switch between windows, a pause
// and a switch held back by unsaved edits send nothing until they may.
// With QM_AUTO_PROFILE_SHOTS=<folder> it saves the binding panel in both
// languages (auto-profiles-programs-en.png, -zh.png) and the Profile page
// with its Programs buttons (auto-profiles-page-en.png, -zh.png).
#include "../golden/golden_log.h"
#include "../input/virtual_x_server.h"
#include "../scene/scene_fixture.h"
#include "fired_hold_timer.h"
#include "x11_test_windows.h"

#include "device_check_timer.h"
#include "platform/active_window_x11.h"
#include "store/program_bindings.h"
#include "view/automatic_profiles.h"
#include "view/unsaved_edits_guard.h"

#include <QAction>

namespace {

class IdleCheckTimer final : public DeviceCheckTimer
{
public:
    void restart() override {}
    bool isActive() const override { return false; }
};

QStringList goldenLog(const QString &config, const QString &name)
{
    QFile file(QStringLiteral(QM_SOURCE_DIR "/tests/golden/logs/") + config + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// The macro "Burst" that profile 1 binds to row 4, as in the golden run.
const QByteArray kBurstMacro = "[config]\nindex=0\ntotal=2\nrepeat=1\ndid=-1\n\n[macro]\n0=\"1,A\"\n1=\"2,A\"\n";

} // namespace

class TestAutoProfilesX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void watcherReportsTheActiveWindow();
    void switchReturnAndQuickSwitchOnTheMouse();
    void unsavedEditsHoldTheSwitchBack();
    void trayPausesAndResumes();
    void profilePageBindsPrograms();
    void pageSaysWhenNoWindowsCanBeSeen();
    void screenshots_data();
    void screenshots();

private:
    AutomaticProfiles &automatic() { return m_fx->view()->automaticProfiles(); }
    int activeProfile() { return m_fx->view()->store().currentProfile(); }
    QStringList traffic() { return golden::render(m_fx->mouse()->traffic(), m_fx->mouse()->config()); }
    // The window manager makes `window` active, and the program has seen it.
    bool activate(unsigned long window, const QString &windowClass);
    // Lets the hold time pass; whatever the switch queued runs.
    void holdPasses();
    // A new scene as the golden run has it, in the language.
    bool bootScene(const QString &language);

    VirtualXServer m_x;
    std::unique_ptr<X11TestWindows> m_windows;
    std::unique_ptr<SceneFixture> m_fx;
    FiredHoldTimer *m_timer = nullptr;
    unsigned long m_game = 0;
    unsigned long m_editor = 0;
    QStringList m_switchLog;
};

void TestAutoProfilesX11::initTestCase()
{
    if (!VirtualXServer::toolsPresent())
        QSKIP("Xvfb is not installed");
    QVERIFY(m_x.start());
    // The program's watcher opens $DISPLAY; the scene stays offscreen.
    qputenv("DISPLAY", m_x.display());
    m_windows = std::make_unique<X11TestWindows>(m_x.display());
    QVERIFY(m_windows->isOpen());
    m_game = m_windows->make("GameClass", "game", "Game - level 1");
    m_editor = m_windows->make("EditorClass", "editor", "notes.txt - Editor");
    m_windows->listClients();

    QVERIFY(bootScene(QString()));
    m_switchLog = goldenLog(QStringLiteral("553-r32-plain-nogun"), QStringLiteral("16-profile_switch.log"));
    QVERIFY(!m_switchLog.isEmpty());
}

bool TestAutoProfilesX11::bootScene(const QString &language)
{
    // The golden run's plain 553 mouse with 32-byte reports and no gun;
    // profile 1 with 500 Hz and the macro "Burst" on row 4.
    m_fx.reset();
    m_fx = std::make_unique<SceneFixture>();
    if (!m_fx->isValid())
        return false;
    if (!language.isEmpty())
        m_fx->setValue(SceneFixture::kGlobal, QStringLiteral("common/language"), language);
    m_fx->setValue(SceneFixture::kGlobal, QStringLiteral("0/reportLength"), 32);
    m_fx->setValue(SceneFixture::kGlobal, QStringLiteral("0/isEncode"), false);
    m_fx->setValue(SceneFixture::profileFile(1), QStringLiteral("mouse/reportRate"), 2);
    m_fx->setValue(SceneFixture::profileFile(1), QStringLiteral("mouseKeyMatrix/3"), QStringList{"4", "0", "3", "0"});
    m_fx->setValue(SceneFixture::profileFile(1), QStringLiteral("mouseMacroKey/3"), QStringLiteral("Burst"));
    m_fx->setValue(QStringLiteral("modules/setting/name.bin"), QStringLiteral("profile/profileName"),
                   QStringList{"Standard0", "profile_11"});
    if (!QDir().mkpath(m_fx->path(QStringLiteral("modules/macro")))
        || !m_fx->write(QStringLiteral("modules/macro/Burst.bin"), kBurstMacro)
        || !m_fx->start(QStringLiteral("553"), MouseFlags{true, false, false}))
        return false;
    m_fx->widget()->setDeviceCheckTimer(std::make_unique<IdleCheckTimer>());

    auto timer = std::make_unique<FiredHoldTimer>();
    m_timer = timer.get();
    automatic().setHoldTimer(std::move(timer));
    return automatic().isAvailable() && automatic().limitName().isEmpty() && activeProfile() == 0;
}

void TestAutoProfilesX11::cleanupTestCase()
{
    m_fx.reset();
    m_windows.reset();
    m_x.stop();
}

bool TestAutoProfilesX11::activate(unsigned long window, const QString &windowClass)
{
    m_windows->activate(window);
    return QTest::qWaitFor([&] { return automatic().windowSource().activeWindow().windowClass == windowClass; }, 10000);
}

void TestAutoProfilesX11::holdPasses()
{
    QVERIFY(m_timer->isActive());
    QCOMPARE(m_timer->lastMs, AutomaticProfileSwitcher::kHoldMs);
    m_timer->fire();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void TestAutoProfilesX11::watcherReportsTheActiveWindow()
{
    ActiveWindowSource &source = automatic().windowSource();
    QVERIFY(source.isAvailable());
    QVERIFY(source.activeWindow().isNone());

    QVERIFY(activate(m_editor, QStringLiteral("EditorClass")));
    DesktopWindow window = source.activeWindow();
    QCOMPARE(window.instance, QStringLiteral("editor"));
    QCOMPARE(window.title, QStringLiteral("notes.txt - Editor"));
    QVERIFY(!window.ownProcess);
    // The active window's title is followed.
    m_windows->setTitle(m_editor, "draft.txt - Editor");
    QTRY_COMPARE(source.activeWindow().title, QStringLiteral("draft.txt - Editor"));

    QVERIFY(activate(m_game, QStringLiteral("GameClass")));
    QCOMPARE(source.activeWindow().instance, QStringLiteral("game"));
    QVERIFY(activate(0, QString()));
    QVERIFY(source.activeWindow().isNone());

    QStringList classes;
    for (const QVariant &open : automatic().openWindows())
        classes << open.toMap().value(QStringLiteral("windowClass")).toString();
    QCOMPARE(classes, (QStringList{"GameClass", "EditorClass"}));
    // Nothing is bound yet: nothing was sent.
    QVERIFY(m_fx->commands().isEmpty());
}

void TestAutoProfilesX11::switchReturnAndQuickSwitchOnTheMouse()
{
    const QVariant chosen = m_fx->value(SceneFixture::kGlobal, QStringLiteral("mouse/profileNo"));
    QVERIFY(automatic().bind(1, QStringLiteral("GameClass")));
    m_fx->mouse()->clearTraffic();

    // The game comes to the front: after the hold, its profile goes to the
    // mouse exactly as the scene's own switch sends it.
    QVERIFY(activate(m_game, QStringLiteral("GameClass")));
    QVERIFY(m_fx->commands().isEmpty());
    holdPasses();
    QCOMPARE(activeProfile(), 1);
    QCOMPARE(traffic(), m_switchLog);
    QCOMPARE(automatic().automaticProfile(), 1);
    QCOMPARE(m_fx->pageValue("profileMain", "profileNo").toInt(), 1);
    QQuickItem *mark = m_fx->item("autoProfileMark");
    QVERIFY(mark);
    QVERIFY(mark->isVisible());
    // Not the user's choice: the next start begins with the profile before.
    QCOMPARE(m_fx->value(SceneFixture::kGlobal, QStringLiteral("mouse/profileNo")), chosen);

    // A quick look at another window and back: nothing is sent.
    m_fx->mouse()->clearTraffic();
    QVERIFY(activate(m_editor, QStringLiteral("EditorClass")));
    QVERIFY(m_timer->isActive());
    QVERIFY(activate(m_game, QStringLiteral("GameClass")));
    holdPasses();
    QCOMPARE(traffic(), QStringList());
    QCOMPARE(activeProfile(), 1);

    // The game is left: the profile from before comes back.
    QVERIFY(activate(m_editor, QStringLiteral("EditorClass")));
    holdPasses();
    QCOMPARE(activeProfile(), 0);
    QCOMPARE(automatic().automaticProfile(), -1);
    QVERIFY(!mark->isVisible());
    const QStringList returned = traffic();
    QVERIFY(!returned.isEmpty());
    QCOMPARE(m_fx->value(SceneFixture::kGlobal, QStringLiteral("mouse/profileNo")), chosen);

    // It is the same traffic as the user's own switch back.
    QVERIFY(activate(0, QString()));
    m_fx->call(m_fx->root(), "switchProfile", {1});
    m_fx->mouse()->clearTraffic();
    m_fx->call(m_fx->root(), "switchProfile", {0});
    QCOMPARE(returned, traffic());
    QVERIFY(!m_timer->isActive());
    m_fx->mouse()->clearTraffic();
}

// Unsaved edits in the window hold the switch back; once they are thrown
// away it is carried out.
void TestAutoProfilesX11::unsavedEditsHoldTheSwitchBack()
{
    QCOMPARE(activeProfile(), 0);
    QObject *buttons = m_fx->find("keyMatrixMain");
    QVERIFY(buttons);
    buttons->setProperty("isSave", true);
    QTRY_VERIFY(m_fx->view()->unsavedEdits().pageEdits());

    QVERIFY(activate(m_game, QStringLiteral("GameClass")));
    holdPasses();
    QVERIFY(automatic().isWaiting());
    QCOMPARE(activeProfile(), 0);
    QVERIFY(m_fx->commands().isEmpty());

    buttons->setProperty("isSave", false);
    QTRY_COMPARE(activeProfile(), 1);
    QVERIFY(!automatic().isWaiting());
    QCOMPARE(traffic(), m_switchLog);

    QVERIFY(activate(0, QString()));
    holdPasses();
    QCOMPARE(activeProfile(), 0);
    m_fx->mouse()->clearTraffic();
}

void TestAutoProfilesX11::trayPausesAndResumes()
{
    auto *pause = m_fx->widget()->findChild<QAction *>(QStringLiteral("trayPauseAutomatic"));
    QVERIFY(pause);
    QVERIFY(pause->isCheckable());
    QCOMPARE(pause->text(), m_fx->text("autoProfile", "trayPause"));
    QVERIFY(!pause->text().isEmpty());

    pause->trigger();
    QVERIFY(automatic().isPaused());
    QVERIFY(pause->isChecked());
    QCOMPARE(m_fx->value(QStringLiteral("modules/setting/programBindings.ini"), QStringLiteral("automatic/paused")).toString(),
             QStringLiteral("true"));
    QVERIFY(activate(m_game, QStringLiteral("GameClass")));
    QVERIFY(!m_timer->isActive());
    QCOMPARE(activeProfile(), 0);

    // Resumed, the window in front counts again.
    pause->trigger();
    QVERIFY(!automatic().isPaused());
    QVERIFY(!pause->isChecked());
    holdPasses();
    QCOMPARE(activeProfile(), 1);
    QVERIFY(activate(0, QString()));
    holdPasses();
    QCOMPARE(activeProfile(), 0);
    m_fx->mouse()->clearTraffic();
}

void TestAutoProfilesX11::profilePageBindsPrograms()
{
    m_fx->widget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fx->widget()));
    m_fx->click(m_fx->item("configButton"));
    QTRY_VERIFY(m_fx->item("profileRow1"));
    QQuickItem *programs = m_fx->item("profilePrograms1");
    QVERIFY(programs);
    QVERIFY(programs->isVisible()); // profile 1 has a program
    QCOMPARE(programs->property("text").toString(), m_fx->text("autoProfile", "programs") + QStringLiteral(" (1)"));
    m_fx->click(m_fx->item("profilePrograms1"));
    QQuickItem *panel = nullptr;
    QTRY_VERIFY((panel = m_fx->item("programBindings")) && panel->isVisible());
    QCOMPARE(panel->property("profileNo").toInt(), 1);
    QCOMPARE(m_fx->pageValue("profileMain", "selectedRow").toInt(), 1);
    QTRY_VERIFY(m_fx->item("boundProgram0"));
    QCOMPARE(panel->property("bound").toStringList(), QStringList{"GameClass"});

    // The open windows: a click binds the editor's program.
    const QVariantList windows = panel->property("windows").toList();
    QCOMPARE(windows.size(), 2);
    const int editorRow = windows.at(0).toMap().value(QStringLiteral("windowClass")) == QLatin1String("EditorClass") ? 0 : 1;
    QQuickItem *row = nullptr;
    QTRY_VERIFY((row = m_fx->item(qPrintable(QStringLiteral("openWindow%1").arg(editorRow)))));
    m_fx->click(row);
    QCOMPARE(automatic().programsOf(1), (QStringList{"GameClass", "EditorClass"}));

    // A class typed in.
    QQuickItem *input = m_fx->item("programInput");
    QVERIFY(input);
    m_fx->click(input);
    QTRY_VERIFY(input->hasActiveFocus());
    QTest::keyClicks(m_fx->view(), QStringLiteral("blender"));
    QCOMPARE(input->property("text").toString(), QStringLiteral("blender"));
    m_fx->click(m_fx->item("addProgram"));
    QCOMPARE(automatic().programsOf(1), (QStringList{"GameClass", "EditorClass", "blender"}));
    QCOMPARE(input->property("text").toString(), QString());
    QCOMPARE(ProgramBindings(QStringLiteral("./modules/setting/programBindings.ini")).programsOf(1),
             (QStringList{"GameClass", "EditorClass", "blender"}));

    // Remove.
    m_fx->click(m_fx->item("unbindProgram0"));
    QCOMPARE(automatic().programsOf(1), (QStringList{"EditorClass", "blender"}));
    QTRY_COMPARE(panel->property("bound").toStringList(), (QStringList{"EditorClass", "blender"}));
    QVERIFY(!m_fx->item("bindingNote")->isVisible());
}

// Without an X server (or on a Wayland session without one for X11
// programs) the page says that no windows can be seen.
void TestAutoProfilesX11::pageSaysWhenNoWindowsCanBeSeen()
{
    QQuickItem *panel = m_fx->item("programBindings");
    QVERIFY(panel && panel->isVisible());
    QQuickItem *note = m_fx->item("bindingNote");
    QVERIFY(note);
    struct Case
    {
        ActiveWindowSource::Limit limit;
        bool wayland;
        const char *text;
    };
    for (const Case &c : {Case{ActiveWindowSource::Limit::NoDisplay, false, "noDisplay"},
                          Case{ActiveWindowSource::Limit::WaylandOnly, true, "waylandOnly"}}) {
        automatic().setWindowSource(std::make_unique<NoActiveWindowSource>(c.limit, c.wayland));
        QVERIFY(!automatic().isAvailable());
        QTRY_COMPARE(note->property("text").toString(), m_fx->text("autoProfile", c.text));
        QVERIFY(note->isVisible());
        m_fx->click(m_fx->item("refreshWindows"));
        QCOMPARE(panel->property("windows").toList().size(), 0);
    }
    // The X server the test runs: no note.
    automatic().setWindowSource(X11ActiveWindowSource::open(m_x.display()));
    QVERIFY(automatic().isAvailable());
    QTRY_VERIFY(!note->isVisible());
}

// The binding panel over the Profile page while the game's profile is the
// automatic one (the title bar marks it), in a scene started in each
// language: taken only when QM_AUTO_PROFILE_SHOTS names a folder.
void TestAutoProfilesX11::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::newRow("en") << QStringLiteral("English") << QStringLiteral("auto-profiles-programs-en.png");
    QTest::newRow("zh") << QStringLiteral("ChineseSimplified") << QStringLiteral("auto-profiles-programs-zh.png");
}

void TestAutoProfilesX11::screenshots()
{
    if (!qEnvironmentVariableIsSet("QM_AUTO_PROFILE_SHOTS"))
        QSKIP("QM_AUTO_PROFILE_SHOTS names no folder");
    QFETCH(QString, language);
    QFETCH(QString, file);
    QVERIFY(activate(0, QString()));
    QVERIFY(bootScene(language));
    QVERIFY(automatic().bind(1, QStringLiteral("GameClass")));
    QVERIFY(automatic().bind(1, QStringLiteral("blender")));
    QVERIFY(activate(m_game, QStringLiteral("GameClass")));
    holdPasses();
    QCOMPARE(activeProfile(), 1);
    m_fx->widget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fx->widget()));
    m_fx->click(m_fx->item("configButton"));
    QTRY_VERIFY(m_fx->item("profileRow1"));
    // The Profile page with each row's Programs button, then the panel.
    const QString folder = qEnvironmentVariable("QM_AUTO_PROFILE_SHOTS");
    QVERIFY(m_fx->view()->grabFramebuffer().save(folder + QLatin1Char('/')
                                                 + QString(file).replace(QLatin1String("programs"), QLatin1String("page"))));
    m_fx->click(m_fx->item("profilePrograms1"));
    QTRY_VERIFY(m_fx->item("programBindings") && m_fx->item("programBindings")->isVisible());
    QTRY_VERIFY(m_fx->item("openWindow1"));
    QVERIFY(m_fx->view()->grabFramebuffer().save(folder + QLatin1Char('/') + file));
}

QTEST_MAIN(TestAutoProfilesX11)
#include "tst_auto_profiles_x11.moc"
