/*
 * Connects the switching rules of AutomaticProfileSwitcher to the running program. It acts as
 * their host on top of the view's device engine, store and unsaved-edits guard, gives them a
 * QTimer-backed hold timer, and feeds them the active window from an ActiveWindowSource. Until
 * watch or setWindowSource replaces it, the source is a NoActiveWindowSource built with the
 * NoDisplay limit. Binding edits go to ProgramBindings and then through changed, which re-judges
 * the active window. Queued engine, edit-guard and connection signals let a waiting switch run.
 * The switcher holds a reference to the timer, so it is rebuilt whenever the timer is replaced.
 */
#include "automatic_profiles.h"

#include "device_engine.h"
#include "my_qquick_view.h"
#include "unsaved_edits_guard.h"
#include "store/config_store.h"
#include "store/program_bindings.h"

#include <QDebug>
#include <QTimer>

namespace {

// A timeout calls onTimeout only when one is set, so a timer that fires before the switcher
// assigned its callback does nothing.
class QtHoldTimer final : public HoldTimer
{
public:
    QtHoldTimer()
    {
        m_timer.setSingleShot(true);
        // The lambda captures this; the QTimer is a member, so the connection ends with the
        // object.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (onTimeout)
                onTimeout();
        });
    }
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

AutomaticProfiles::AutomaticProfiles(myQQuickView &view)
    : QObject(&view)
    , m_view(view)
    , m_bindings(std::make_unique<ProgramBindings>())
    , m_source(std::make_unique<NoActiveWindowSource>(ActiveWindowSource::Limit::NoDisplay, false))
    , m_timer(std::make_unique<QtHoldTimer>())
{
    setObjectName(QStringLiteral("autoProfiles"));
    // makeSwitcher uses the bindings, the source and the timer, which are all created in the
    // initializer list above.
    makeSwitcher();

    // A waiting switch runs once the engine, the window and the mouse let it
    // (queued: never inside the call that ends the hold).
    DeviceEngine &engine = view.deviceEngine();
    connect(&engine, &DeviceEngine::progressChanged, this, &AutomaticProfiles::mayBeReady, Qt::QueuedConnection);
    connect(&engine, &DeviceEngine::unwrittenChanged, this, &AutomaticProfiles::mayBeReady, Qt::QueuedConnection);
    connect(&engine, &DeviceEngine::sequenceEnded, this, &AutomaticProfiles::mayBeReady, Qt::QueuedConnection);
    // Switches the rules start themselves arrive here with automatic true and are ignored; only
    // the user's own switch ends the automatic round.
    connect(&engine, &DeviceEngine::profileSwitched, this, [this](int, bool automatic) {
        if (!automatic)
            m_switcher->userSwitched();
    });
    UnsavedEditsGuard &edits = view.unsavedEdits();
    connect(&edits, &UnsavedEditsGuard::pageEditsChanged, this, &AutomaticProfiles::mayBeReady, Qt::QueuedConnection);
    connect(&edits, &UnsavedEditsGuard::askingChanged, this, &AutomaticProfiles::mayBeReady, Qt::QueuedConnection);
    connect(&view, &myQQuickView::connectedChanged, this, &AutomaticProfiles::mayBeReady, Qt::QueuedConnection);
}

AutomaticProfiles::~AutomaticProfiles() = default;

void AutomaticProfiles::makeSwitcher()
{
    // The binding is looked up by both the window class and the instance of the window.
    m_switcher = std::make_unique<AutomaticProfileSwitcher>(*this, *m_timer, [this](const DesktopWindow &window) {
        return m_bindings->profileOf(window.windowClass, window.instance);
    });
    m_switcher->onStateChanged = [this] { emit stateChanged(); };
    // The paused state comes from the stored bindings, so a rebuilt switcher keeps it. The window
    // that is active now is judged at once, which starts a hold if it belongs to a bound program.
    m_switcher->setPaused(m_bindings->isPaused());
    m_switcher->activeWindowChanged(m_source->activeWindow());
}

void AutomaticProfiles::watch()
{
    setWindowSource(createActiveWindowSource());
}

void AutomaticProfiles::setWindowSource(std::unique_ptr<ActiveWindowSource> source)
{
    m_source = std::move(source);
    // The old source is destroyed by the assignment above, and its connection goes with it.
    connect(m_source.get(), &ActiveWindowSource::activeWindowChanged, this, [this](const DesktopWindow &window) {
        qDebug().noquote() << "active window:" << (window.isNone() ? QStringLiteral("none")
                                                                   : window.windowClass + QLatin1Char('/') + window.instance);
        m_switcher->activeWindowChanged(window);
    });
    emit sourceChanged();
    // The connection only reports later changes, so the window that is active now is judged here
    // once.
    m_switcher->activeWindowChanged(m_source->activeWindow());
}

void AutomaticProfiles::setHoldTimer(std::unique_ptr<HoldTimer> timer)
{
    // The old switcher refers to the timer being replaced. It is rebuilt at once, its state starts
    // fresh, and so stateChanged tells the scene.
    m_timer = std::move(timer);
    makeSwitcher();
    emit stateChanged();
}

bool AutomaticProfiles::isAvailable() const
{
    return m_source->isAvailable();
}

QString AutomaticProfiles::limitName() const
{
    switch (m_source->limit()) {
    case ActiveWindowSource::Limit::None: return {};
    case ActiveWindowSource::Limit::NoDisplay: return QStringLiteral("noDisplay");
    case ActiveWindowSource::Limit::WaylandOnly: return QStringLiteral("waylandOnly");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

bool AutomaticProfiles::isWaylandSession() const
{
    return m_source->isWaylandSession();
}

bool AutomaticProfiles::isPaused() const
{
    return m_switcher->isPaused();
}

void AutomaticProfiles::setPaused(bool paused)
{
    // The early return keeps a call that changes nothing from writing the stored pause again.
    if (paused == isPaused())
        return;
    m_bindings->setPaused(paused);
    m_switcher->setPaused(paused);
}

QStringList AutomaticProfiles::programsOf(int profile) const
{
    return m_bindings->programsOf(profile);
}

bool AutomaticProfiles::bind(int profile, const QString &program)
{
    // A profile that is not in the profile list cannot be bound, and nothing is stored for it.
    if (!hasProfile(profile) || !m_bindings->bind(profile, program))
        return false;
    changed();
    return true;
}

bool AutomaticProfiles::unbind(int profile, const QString &program)
{
    if (!m_bindings->unbind(profile, program))
        return false;
    changed();
    return true;
}

void AutomaticProfiles::forgetProfile(int profile)
{
    // With nothing bound, changed is skipped, so the revision moves only on a real change.
    if (m_bindings->programsOf(profile).isEmpty())
        return;
    m_bindings->clearProfile(profile);
    changed();
}

void AutomaticProfiles::changed()
{
    // The revision is raised before bindingsChanged, so a scene that reads revision in its handler
    // already sees the new value; the switcher then judges the active window against the new
    // bindings.
    ++m_revision;
    emit bindingsChanged();
    m_switcher->bindingsChanged();
}

QVariantList AutomaticProfiles::openWindows() const
{
    QVariantList windows;
    for (const DesktopWindow &window : m_source->openWindows()) {
        // The program's own windows are left out, matching the switcher, which ignores them.
        if (window.ownProcess)
            continue;
        windows << QVariantMap{{QStringLiteral("windowClass"), window.windowClass},
                               {QStringLiteral("instance"), window.instance},
                               {QStringLiteral("title"), window.title},
                               {QStringLiteral("profile"), m_bindings->profileOf(window.windowClass, window.instance)}};
    }
    return windows;
}

void AutomaticProfiles::mayBeReady()
{
    m_switcher->hostMayBeReady();
}

int AutomaticProfiles::activeProfile() const
{
    return m_view.store().currentProfile();
}

bool AutomaticProfiles::hasProfile(int profile) const
{
    // An entry counts when it ends with the profile's number and is not the one excluded literal.
    // An empty list is taken to hold only profile 0.
    if (!ProgramBindings::isValidProfile(profile))
        return false;
    // The profile list: each entry the name followed by the profile's digit.
    const QVariantList names = m_view.getNameList(2);
    if (names.isEmpty())
        return profile == 0;
    for (const QVariant &entry : names) {
        const QString text = entry.toString();
        if (text != QLatin1String("loaderzevrit") && text.endsWith(QString::number(profile)) && !text.isEmpty())
            return true;
    }
    return false;
}

bool AutomaticProfiles::canSwitchNow() const
{
    const UnsavedEditsGuard &edits = m_view.unsavedEdits();
    // All five conditions must hold: a mouse is served, the scene exists, no upload runs, and the
    // edits guard neither holds unsaved edits nor asks about them.
    return m_view.isConnected() && m_view.rootObject() && !m_view.deviceEngine().isBusy()
           && !edits.hasUnsavedEdits() && !edits.isAsking();
}

bool AutomaticProfiles::switchAutomatically(int profile)
{
    qDebug() << "automatic profiles: switching to profile" << profile;
    // The engine's automatic path leaves the stored "mouse/profileNo" unchanged, so the next start
    // still begins with the user's choice.
    return m_view.deviceEngine().switchProfileAutomatically(profile);
}
