// The rules of the automatic profile switch against a fake host and a timer
// the test fires: which profile uploads happen for a run of window changes,
// waits for the host, pauses and the user's own switches.
#include "fired_hold_timer.h"
#include "view/automatic_profile_switcher.h"

#include <QHash>
#include <QTest>

namespace {

// Replays runs of window changes against the automatic profile switch and checks which uploads it
// asks for. Each data row lists steps; rules() builds an AutomaticProfileSwitcher on a FakeHost, a
// FiredHoldTimer and a lookup lambda over a hash of bound names, then feeds the steps in order. It
// then compares the host's recorded switches and active profile with the switcher's automatic
// profile and waiting flag. The host stands in for the window: it records every switch and makes
// it active, and its ready flag says whether a switch may run now. holdIsTheDebounceTime checks
// the arming time and when the return profile is taken.
class FakeHost final : public AutomaticSwitchHost
{
public:
    int active = 0;
    // Profile 5 is left out, so the row binding Ghost to 5 finds hasProfile false and must never
    // switch.
    QList<int> profiles{0, 1, 2, 3};
    // The "busy" step clears this; "free" sets it and then calls hostMayBeReady, since the
    // switcher is not told of the change otherwise.
    bool ready = true;
    // The profiles asked for, in order; rows compare this list exactly, so a repeated or extra
    // upload fails.
    QList<int> switches;

    int activeProfile() const override { return active; }
    bool hasProfile(int profile) const override { return profiles.contains(profile); }
    bool canSwitchNow() const override { return ready; }
    // Always succeeds and makes the profile active, so a later return starts from the automatic
    // profile.
    bool switchAutomatically(int profile) override
    {
        switches << profile;
        active = profile;
        return true;
    }
};

// The instance is the lowercased class, so a lookup by either name finds the binding: "GAME" gives
// instance "game".
DesktopWindow windowOf(const QString &windowClass)
{
    DesktopWindow window;
    window.windowClass = windowClass;
    window.instance = windowClass.toLower();
    window.title = windowClass + QStringLiteral(" - title");
    return window;
}

} // namespace

class TestAutomaticProfileSwitcher : public QObject
{
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void holdIsTheDebounceTime();
};

// Steps: "w:Class" a window of that class becomes active ("w:" none),
// "own" one of this program's windows, "hold" the hold time passes, "busy"
// and "free" the host may not / may switch (free tells the rules), "user:N"
// the user switches to profile N, "pause", "resume", "bind:Class:N".
// Bound at the start: Game to profile 2, Editor to 3, Notes to 0, Ghost to
// 5 (a profile the list does not hold). Profile 0 is active.
void TestAutomaticProfileSwitcher::rules_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("switches");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("automatic");
    QTest::addColumn<bool>("waiting");

    QTest::newRow("bound program: its profile") << QStringList{"w:Game", "hold"} << QList<int>{2} << 2 << 2 << false;
    // "bind:game:1" replaces Game's 2 with 1; the lookup lowercases "GAME" to "game" and finds 1.
    QTest::newRow("matched by instance name, any case")
        << QStringList{"bind:game:1", "w:GAME", "hold"} << QList<int>{1} << 1 << 1 << false;
    QTest::newRow("no bound program any more: the profile from before")
        << QStringList{"w:Game", "hold", "w:Term", "hold"} << QList<int>{2, 0} << 0 << -1 << false;
    QTest::newRow("no window at all: the profile from before")
        << QStringList{"w:Game", "hold", "w:", "hold"} << QList<int>{2, 0} << 0 << -1 << false;
    // Term arrives before the hold fires, so the fired hold sees Term, which is unbound, with
    // profile 0 already active.
    QTest::newRow("quick switch through a bound program sends nothing")
        << QStringList{"w:Game", "w:Term", "hold"} << QList<int>{} << 0 << -1 << false;
    QTest::newRow("quick switch away and back sends nothing")
        << QStringList{"w:Game", "hold", "w:Term", "w:Game", "hold"} << QList<int>{2} << 2 << 2 << false;
    QTest::newRow("nothing before the hold is over") << QStringList{"w:Game"} << QList<int>{} << 0 << -1 << false;
    // Notes is bound to 0, which is already active: no upload and no automatic profile.
    QTest::newRow("bound to the active profile: no switch")
        << QStringList{"w:Notes", "hold"} << QList<int>{} << 0 << -1 << false;
    QTest::newRow("from one bound program to another, then back to the first profile")
        << QStringList{"w:Editor", "hold", "w:Game", "hold", "w:Term", "hold"} << QList<int>{3, 2, 0} << 0 << -1
        << false;
    QTest::newRow("a profile not in the list is never switched to")
        << QStringList{"w:Ghost", "hold"} << QList<int>{} << 0 << -1 << false;
    QTest::newRow("busy: the switch waits, then runs")
        << QStringList{"busy", "w:Game", "hold"} << QList<int>{} << 0 << -1 << true;
    QTest::newRow("busy, then free: carried out")
        << QStringList{"busy", "w:Game", "hold", "free"} << QList<int>{2} << 2 << 2 << false;
    QTest::newRow("busy return waits, then runs")
        << QStringList{"w:Game", "hold", "busy", "w:Term", "hold", "free"} << QList<int>{2, 0} << 0 << -1 << false;
    // Term is active when "free" comes, so the waiting switch to 2 is gone and the later hold has
    // nothing to return from.
    QTest::newRow("waiting switch given up when the program is left")
        << QStringList{"busy", "w:Game", "hold", "w:Term", "free", "hold"} << QList<int>{} << 0 << -1 << false;
    QTest::newRow("free without a waiting switch does nothing")
        << QStringList{"w:Term", "free", "hold"} << QList<int>{} << 0 << -1 << false;
    QTest::newRow("paused: nothing") << QStringList{"pause", "w:Game", "hold"} << QList<int>{} << 0 << -1 << false;
    QTest::newRow("paused while waiting: dropped")
        << QStringList{"busy", "w:Game", "hold", "pause", "free"} << QList<int>{} << 0 << -1 << false;
    QTest::newRow("resumed: the active window counts again")
        << QStringList{"pause", "w:Game", "hold", "resume", "hold"} << QList<int>{2} << 2 << 2 << false;
    // "user:1" sets the host's profile directly, so the switch list holds only the automatic 2.
    QTest::newRow("the user's switch ends the round: no return")
        << QStringList{"w:Game", "hold", "user:1", "w:Term", "hold"} << QList<int>{2} << 1 << -1 << false;
    QTest::newRow("this program's own window changes nothing")
        << QStringList{"w:Game", "hold", "own", "hold"} << QList<int>{2} << 2 << 2 << false;
    QTest::newRow("binding the active window's program switches after the hold")
        << QStringList{"w:Term", "hold", "bind:Term:3", "hold"} << QList<int>{3} << 3 << 3 << false;
}

void TestAutomaticProfileSwitcher::rules()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, switches);
    QFETCH(int, active);
    QFETCH(int, automatic);
    QFETCH(bool, waiting);

    FakeHost host;
    FiredHoldTimer timer;
    QHash<QString, int> bound{{"game", 2}, {"editor", 3}, {"notes", 0}, {"ghost", 5}};
    AutomaticProfileSwitcher switcher(host, timer, [&](const DesktopWindow &window) {
        // The class is tried first, then the instance, both lowercased; -1 when neither is bound,
        // as for Term.
        return bound.value(window.windowClass.toLower(), bound.value(window.instance.toLower(), -1));
    });
    int stateChanges = 0;
    // Counted so that any upload or wait is known to have been signalled.
    switcher.onStateChanged = [&] { ++stateChanges; };

    for (const QString &step : std::as_const(steps)) {
        if (step.startsWith(QLatin1String("w:"))) {
            const QString windowClass = step.mid(2);
            switcher.activeWindowChanged(windowClass.isEmpty() ? DesktopWindow{} : windowOf(windowClass));
        } else if (step == QLatin1String("own")) {
            // Its class is unbound; only ownProcess marks it as this program's window.
            DesktopWindow own = windowOf(QStringLiteral("quilla-mouse"));
            own.ownProcess = true;
            switcher.activeWindowChanged(own);
        } else if (step == QLatin1String("hold")) {
            // fire() does nothing when the timer was never armed or was stopped, so a surplus
            // "hold" is harmless.
            timer.fire();
        } else if (step == QLatin1String("busy")) {
            host.ready = false;
        } else if (step == QLatin1String("free")) {
            host.ready = true;
            switcher.hostMayBeReady();
        } else if (step.startsWith(QLatin1String("user:"))) {
            // The host's profile changes before userSwitched, so the switcher can read the new
            // one.
            host.active = step.mid(5).toInt();
            switcher.userSwitched();
        } else if (step == QLatin1String("pause")) {
            switcher.setPaused(true);
        } else if (step == QLatin1String("resume")) {
            switcher.setPaused(false);
        } else if (step.startsWith(QLatin1String("bind:"))) {
            const QStringList parts = step.split(QLatin1Char(':'));
            // The name is lowercased to match the lookup: "bind:Term:3" stores "term" as 3.
            bound.insert(parts.at(1).toLower(), parts.at(2).toInt());
            switcher.bindingsChanged();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
    QCOMPARE(host.switches, switches);
    QCOMPARE(host.active, active);
    QCOMPARE(switcher.automaticProfile(), automatic);
    QCOMPARE(switcher.isWaiting(), waiting);
    // Rows with no upload and no wait may fire no change, so only a lower bound is checked when
    // something happened.
    if (!switches.isEmpty() || waiting)
        QVERIFY(stateChanges > 0);
}

void TestAutomaticProfileSwitcher::holdIsTheDebounceTime()
{
    FakeHost host;
    FiredHoldTimer timer;
    AutomaticProfileSwitcher switcher(host, timer, [](const DesktopWindow &window) {
        return window.windowClass == QLatin1String("Game") ? 2 : -1;
    });
    switcher.activeWindowChanged(windowOf(QStringLiteral("Game")));
    QVERIFY(timer.isActive());
    QCOMPARE(timer.lastMs, AutomaticProfileSwitcher::kHoldMs);
    // A hold of at least a second keeps a brief look at another window from reaching the mouse.
    QVERIFY(AutomaticProfileSwitcher::kHoldMs >= 1000);
    // No return profile exists until the hold passes; then it is 0, the profile active before the
    // switch.
    QCOMPARE(switcher.returnProfile(), -1);
    timer.fire();
    QCOMPARE(switcher.returnProfile(), 0);
}

QTEST_GUILESS_MAIN(TestAutomaticProfileSwitcher)
#include "tst_automatic_profile_switcher.moc"
