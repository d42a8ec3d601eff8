// The profiles in the tray menu, on the real scene and back end against a
// virtual mouse: the entries follow the profile list and every switch, an
// entry chosen switches the way the title bar's drop-down does (the same
// bytes, the same question about unsaved edits), and the tray notice says
// that the profile is active or, in the words of the window's notice, what
// the mouse did not take. One scene serves every case, in order.
#include "scene_fixture.h"
#include "../golden/golden_log.h"

#include "device_check_timer.h"
#include "shell_command.h"
#include "tray_profile_menu.h"
#include "view/device_engine.h"
#include "view/unsaved_edits_guard.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

// The widget with its tray notices recorded instead of shown.
class RecordingWidget final : public Widget
{
public:
    QStringList notices;
    void showTrayNotice(const QString &title, const QString &text) override { notices << title + QLatin1Char('|') + text; }
};

// A device check timer that never runs out: the test runs each check.
class IdleCheckTimer final : public DeviceCheckTimer
{
public:
    void restart() override {}
    bool isActive() const override { return false; }
};

const QString kConfig = QStringLiteral("553-r32-plain-nogun");

QStringList goldenLog(const QString &file)
{
    QFile log(QStringLiteral(QM_SOURCE_DIR "/tests/golden/logs/") + kConfig + QLatin1Char('/') + file);
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// The operation number (one per report) of the first command report of the
// log with that command byte.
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

} // namespace

class TestTrayProfiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void entriesListTheProfilesWithTheActiveChecked();
    void choosingAnEntrySendsTheSwitchOfTheDropDown();
    void entriesFollowTheListAndSwitchesMadeElsewhere();
    void unsavedEditsAreAskedAboutInTheWindowFirst_data();
    void unsavedEditsAreAskedAboutInTheWindowFirst();
    void noticeSaysWhatTheSwitchDid_data();
    void noticeSaysWhatTheSwitchDid();
    void entriesTakeNoChoiceWithoutTheMouse();

private:
    RecordingWidget *widget() const { return m_widget; }
    QList<QAction *> entries() const { return m_widget->trayProfileMenu()->entries()->actions(); }
    QAction *entry(int number) const;
    // The entries as "name#number", the checked one marked "*".
    QStringList shownEntries() const;
    QStringList traffic() const { return golden::render(m_fx->mouse()->traffic(), m_fx->mouse()->config()); }
    int activeProfile() const { return m_fx->view()->store().currentProfile(); }
    // Back on profile 0 with nothing unsaved, the window hidden, nothing
    // recorded.
    void reset();
    void loadLanguage(const QString &language);
    QString itemText(const char *name) const;

    std::unique_ptr<SceneFixture> m_fx;
    RecordingWidget *m_widget = nullptr;
};

void TestTrayProfiles::initTestCase()
{
    m_fx = std::make_unique<SceneFixture>();
    SceneFixture &fx = *m_fx;
    QVERIFY(fx.isValid());
    // A plain mouse with 32-byte reports, no gun function, its profile 1 as
    // the golden run has it.
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("0/reportLength"), 32);
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("0/isEncode"), false);
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("mouse/isColorful"), true);
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("mouse/is55328"), false);
    fx.setValue(SceneFixture::kGlobal, QStringLiteral("mouse/isGun"), false);
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouse/reportRate"), 2);
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouseKeyMatrix/3"), QStringList{"4", "0", "3", "0"});
    fx.setValue(SceneFixture::profileFile(1), QStringLiteral("mouseMacroKey/3"), QStringLiteral("Burst"));
    fx.setValue(QStringLiteral("modules/setting/name.bin"), QStringLiteral("profile/profileName"),
                QStringList{QStringLiteral("Standard0"), QStringLiteral("profile_11"), QStringLiteral("Far3")});
    QVERIFY(QDir().mkpath(fx.path(QStringLiteral("modules/macro"))));
    QVERIFY(fx.write(QStringLiteral("modules/macro/Burst.bin"), kBurstMacro));
    QVERIFY(fx.plugMouse(QStringLiteral("553")));
    QVERIFY(fx.boot([this] {
        auto made = std::make_unique<RecordingWidget>();
        m_widget = made.get();
        return made;
    }));
    QVERIFY(fx.waitForReveal());
    setViewPointerSettings(*fx.view(), std::make_unique<RecordingPointerSettings>(&fx.pointer));
    fx.widget()->setDeviceCheckTimer(std::make_unique<IdleCheckTimer>());
    QVERIFY(m_widget->trayProfileMenu());
}

void TestTrayProfiles::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("scene call .* failed|the back end has no slot")));
    reset();
}

void TestTrayProfiles::cleanupTestCase()
{
    m_fx.reset();
}

QAction *TestTrayProfiles::entry(int number) const
{
    for (QAction *action : entries())
        if (action->data().toInt() == number)
            return action;
    return nullptr;
}

QStringList TestTrayProfiles::shownEntries() const
{
    QStringList shown;
    for (const QAction *action : entries())
        shown << action->text() + QLatin1Char('#') + action->data().toString() + (action->isChecked() ? "*" : "");
    return shown;
}

void TestTrayProfiles::reset()
{
    SceneFixture &fx = *m_fx;
    if (!fx.view() || !fx.view()->isConnected())
        return;
    if (fx.view()->unsavedEdits().isAsking())
        fx.view()->unsavedEdits().cancel();
    if (activeProfile() != 0)
        fx.view()->deviceEngine().switchProfile(0);
    // Shows the active profile again: the pages' edits are dropped.
    fx.call(fx.root(), "showActiveProfile", {activeProfile()});
    fx.view()->deviceEngine().dismissWriteNotice();
    m_widget->hide();
    fx.mouse()->clearTraffic();
    m_widget->notices.clear();
}

void TestTrayProfiles::loadLanguage(const QString &language)
{
    myQQuickView *view = m_fx->view();
    for (const QString &section : view->texts().sections())
        view->texts().merge(section, view->getLangStrings(section, language));
}

QString TestTrayProfiles::itemText(const char *name) const
{
    QQuickItem *item = m_fx->item(name);
    return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// One entry per row of the list, in its order, the active one checked; they
// stand at the top, above the pause of the automatic profiles and the quit
// entry, each below a separator.
void TestTrayProfiles::entriesListTheProfilesWithTheActiveChecked()
{
    QCOMPARE(shownEntries(), (QStringList{QStringLiteral("标准#0*"), QStringLiteral("profile_1#1"), QStringLiteral("Far#3")}));
    QVERIFY(m_widget->trayProfileMenu()->entries()->isExclusive());
    for (const QAction *action : entries())
        QVERIFY2(action->isEnabled() && action->isCheckable(), qPrintable(action->text()));

    const QList<QAction *> menu = m_widget->trayIcon()->contextMenu()->actions();
    QCOMPARE(menu.size(), 7);
    QVERIFY(menu.at(3)->isSeparator());
    QCOMPARE(menu.at(4)->objectName(), QStringLiteral("trayPauseAutomatic"));
    QVERIFY(menu.at(5)->isSeparator());
    QCOMPARE(menu.at(6)->objectName(), QStringLiteral("trayQuit"));
    QCOMPARE(menu.mid(0, 3), entries());
}

// With the window in the tray, an entry switches: the mouse gets exactly the
// bytes of the drop-down's switch, the entry is checked, the window stays
// hidden and the notice says the profile is active.
void TestTrayProfiles::choosingAnEntrySendsTheSwitchOfTheDropDown()
{
    SceneFixture &fx = *m_fx;
    const QStringList expected = goldenLog(QStringLiteral("16-profile_switch.log"));
    QVERIFY(!expected.isEmpty());

    entry(1)->trigger();
    QCOMPARE(traffic(), expected);
    QCOMPARE(activeProfile(), 1);
    QCOMPARE(fx.value(SceneFixture::kGlobal, QStringLiteral("mouse/profileNo")).toInt(), 1);
    QCOMPARE(fx.pageValue("profileMain", "profileNo").toInt(), 1);
    QCOMPARE(shownEntries(), (QStringList{QStringLiteral("标准#0"), QStringLiteral("profile_1#1*"), QStringLiteral("Far#3")}));
    QCOMPARE(m_widget->notices, QStringList{QStringLiteral("提示|配置 profile_1 已启用")});
    QCoreApplication::sendPostedEvents(m_widget);
    QVERIFY(!m_widget->isVisible());

    // The active entry chosen again sends nothing and keeps its mark.
    fx.mouse()->clearTraffic();
    m_widget->notices.clear();
    entry(1)->trigger();
    QVERIFY(fx.commands().isEmpty());
    QVERIFY(m_widget->notices.isEmpty());
    QVERIFY(entry(1)->isChecked());
}

// A profile made, renamed and deleted on the Profile page, one imported from
// a shell, a switch from the drop-down and one from a shell: the entries
// follow each, and only a switch chosen in the tray has a tray notice.
void TestTrayProfiles::entriesFollowTheListAndSwitchesMadeElsewhere()
{
    SceneFixture &fx = *m_fx;
    QObject *page = fx.find("profileMain");
    QVERIFY(page);
    const QString standard = QStringLiteral("标准#0*");

    fx.call(page, "newProfile");
    QCOMPARE(shownEntries(), (QStringList{standard, "profile_1#1", "Far#3", "profile_0#2"}));

    fx.call(page, "startEditing", {3});
    fx.call(page, "finishEditing", {QStringLiteral("Race & Rally")});
    QCOMPARE(shownEntries(), (QStringList{standard, "profile_1#1", "Far#3", "Race && Rally#2"}));

    page->setProperty("selectedRow", 3);
    fx.call(page, "deleteSelected");
    QCOMPARE(shownEntries(), (QStringList{standard, "profile_1#1", "Far#3"}));

    const QString file = fx.path(QStringLiteral("imported.pf"));
    QVERIFY(QFile::copy(fx.path(SceneFixture::profileFile(0)), file));
    Shell::Request import;
    import.command = QStringLiteral("import");
    import.args = QStringList{file, QStringLiteral("Imported")};
    QCOMPARE(Shell::run(import, *fx.view(), true).exitCode, int(Shell::Done));
    QCOMPARE(shownEntries(), (QStringList{standard, "profile_1#1", "Far#3", "Imported#2"}));
    // As the command service then has the scene do.
    fx.call(fx.root(), "showProfileList");

    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget));
    QVERIFY(fx.chooseFromList(fx.quickItem("profileBtn"), 2));
    QTRY_COMPARE(activeProfile(), 3);
    QCOMPARE(shownEntries(), (QStringList{"标准#0", "profile_1#1", "Far#3*", "Imported#2"}));

    Shell::Request choose;
    choose.command = QStringLiteral("profile");
    choose.args = QStringList{QStringLiteral("4")};
    QCOMPARE(Shell::run(choose, *fx.view(), true).exitCode, int(Shell::Done));
    QCOMPARE(shownEntries(), (QStringList{"标准#0", "profile_1#1", "Far#3", "Imported#2*"}));
    QVERIFY(m_widget->notices.isEmpty());

    // The imported row goes again (it is not the active one once 0 is).
    fx.view()->deviceEngine().switchProfile(0);
    page->setProperty("selectedRow", 3);
    fx.call(page, "deleteSelected");
    QCOMPARE(shownEntries(), (QStringList{standard, "profile_1#1", "Far#3"}));
}

void TestTrayProfiles::unsavedEditsAreAskedAboutInTheWindowFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Save") << QStringLiteral("unsavedSave");
    QTest::newRow("Discard") << QStringLiteral("unsavedDiscard");
    QTest::newRow("Cancel") << QStringLiteral("unsavedCancel");
}

// An entry chosen while Save is red brings the window up with the question
// and sends nothing; Save saves and switches, Discard switches without
// saving, Cancel leaves everything as it was. The notice follows the switch.
void TestTrayProfiles::unsavedEditsAreAskedAboutInTheWindowFirst()
{
    QFETCH(QString, answer);
    SceneFixture &fx = *m_fx;
    const int storedStages = fx.stored(QStringLiteral("mouse/currentDpiCount"), 0).toInt();
    const int editedStages = storedStages == 5 ? 4 : 5;
    QVERIFY(QMetaObject::invokeMethod(fx.find("dpiSegment"), "valueChange", Q_ARG(int, editedStages - 1)));
    QVERIFY(fx.root()->property("hasUnsavedEdits").toBool());
    QVERIFY(!m_widget->isVisible());

    entry(1)->trigger();
    QTRY_VERIFY(m_widget->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(m_widget));
    UnsavedEditsGuard &guard = fx.view()->unsavedEdits();
    QVERIFY(guard.isAsking());
    QCOMPARE(guard.pendingProfile(), 1);
    QTRY_VERIFY(fx.item(answer.toLatin1().constData()) && fx.item(answer.toLatin1().constData())->isVisible());
    QVERIFY(fx.commands().isEmpty());
    QCOMPARE(activeProfile(), 0);
    QVERIFY(entry(0)->isChecked());
    QVERIFY(m_widget->notices.isEmpty());

    fx.click(fx.item(answer.toLatin1().constData()));
    QTRY_VERIFY(!guard.isAsking());
    if (answer == QLatin1String("unsavedCancel")) {
        QVERIFY(fx.commands().isEmpty());
        QCOMPARE(activeProfile(), 0);
        QVERIFY(entry(0)->isChecked() && !entry(1)->isChecked());
        QVERIFY(m_widget->notices.isEmpty());
        QCOMPARE(fx.stored(QStringLiteral("mouse/currentDpiCount"), 0).toInt(), storedStages);
        return;
    }
    QTRY_COMPARE(activeProfile(), 1);
    QVERIFY(!fx.commands().isEmpty());
    QVERIFY(entry(1)->isChecked());
    QCOMPARE(m_widget->notices, QStringList{QStringLiteral("提示|配置 profile_1 已启用")});
    QCOMPARE(fx.stored(QStringLiteral("mouse/currentDpiCount"), 0).toInt(),
             answer == QLatin1String("unsavedSave") ? editedStages : storedStages);
}

void TestTrayProfiles::noticeSaysWhatTheSwitchDid_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("failingCommand"); // "" for none
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("done, Chinese") << QStringLiteral("ChineseSimplified") << QString() << QStringLiteral("提示")
                                   << QStringLiteral("配置 profile_1 已启用");
    QTest::newRow("done, English") << QStringLiteral("English") << QString() << QStringLiteral("Info")
                                   << QStringLiteral("Profile profile_1 active");
    QTest::newRow("DPI stages refused, Chinese")
        << QStringLiteral("ChineseSimplified") << QStringLiteral("11") << QStringLiteral("未写入鼠标")
        << QStringLiteral("DPI (写入错误)\n配置切换未完成。\n写入之前“保存”保持红色。");
    QTest::newRow("key matrix refused, English")
        << QStringLiteral("English") << QStringLiteral("12") << QStringLiteral("Not written to the mouse")
        << QStringLiteral("Buttons (write error)\nThe profile switch stopped part-way.\n"
                          "Save stays red until they are written.");
}

// The notice of a switch chosen in the tray, in the scene's language: that
// the profile is active, or, when the mouse refused a report, what the
// window's notice says: its title, then its parts and lines.
void TestTrayProfiles::noticeSaysWhatTheSwitchDid()
{
    QFETCH(QString, language);
    QFETCH(QString, failingCommand);
    QFETCH(QString, title);
    QFETCH(QString, text);
    SceneFixture &fx = *m_fx;
    loadLanguage(language);

    if (!failingCommand.isEmpty()) {
        const int failing = operationOf(goldenLog(QStringLiteral("16-profile_switch.log")), failingCommand);
        QVERIFY(failing >= 0);
        fx.mouse()->setFault({VirtualFault::FailReport, failing});
    }
    entry(1)->trigger();
    fx.mouse()->clearFault();

    QCOMPARE(activeProfile(), 1);
    QCOMPARE(m_widget->notices, QStringList{title + QLatin1Char('|') + text});
    if (!failingCommand.isEmpty()) {
        QVERIFY(fx.view()->deviceEngine().hasUnwritten());
        QCOMPARE(itemText("writeNoticeTitle"), title);
        QCOMPARE(itemText("writeNoticeParts") + QLatin1Char('\n') + itemText("writeNoticeDetail"), text);
        // Written after all, so the next case starts clean.
        fx.view()->deviceEngine().retryUnwritten();
        QVERIFY(!fx.view()->deviceEngine().hasUnwritten());
    }
    if (language != QLatin1String("ChineseSimplified"))
        loadLanguage(QStringLiteral("ChineseSimplified"));
}

// Without a mouse the entries still show the list, but take no choice.
void TestTrayProfiles::entriesTakeNoChoiceWithoutTheMouse()
{
    SceneFixture &fx = *m_fx;
    fx.mouse()->unplug();
    QTRY_VERIFY(!fx.view()->isConnected());
    m_widget->notices.clear(); // the notice of the mouse gone
    QCOMPARE(shownEntries(), (QStringList{QStringLiteral("标准#0*"), QStringLiteral("profile_1#1"), QStringLiteral("Far#3")}));
    for (const QAction *action : entries())
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    m_widget->trayProfileMenu()->choose(1);
    QCOMPARE(activeProfile(), 0);
    QVERIFY(m_widget->notices.isEmpty());
    QCoreApplication::sendPostedEvents(m_widget);
    QVERIFY(!m_widget->isVisible());
}

QTEST_MAIN(TestTrayProfiles)
#include "tst_tray_profiles.moc"
