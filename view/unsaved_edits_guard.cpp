/*
 * Sits between the scene's Save state and the two actions that could lose edits: requestSwitch and
 * requestQuit either run at once or park the action in m_pending with its profile, and each of the
 * three answers takes it back out through takePending and hands it to run. The scene follows
 * asking and pendingAction through askingChanged, which fires on each change of m_pending.
 */
#include "unsaved_edits_guard.h"

#include "device_engine.h"
#include "my_qquick_view.h"
#include "store/config_store.h"

#include <QDebug>

UnsavedEditsGuard::UnsavedEditsGuard(myQQuickView &view)
    : QObject(&view)
    , m_view(view)
{
    setObjectName(QStringLiteral("unsavedEdits"));
    // A question nobody can answer any more (the mouse is gone and the window
    // takes no input) is dropped: what waited does not happen.
    connect(&view, &myQQuickView::connectedChanged, this, [this](bool connected) {
        if (!connected && isAsking())
            cancel();
    });
}

void UnsavedEditsGuard::setPageEdits(bool edits)
{
    if (edits == m_pageEdits)
        return;
    m_pageEdits = edits;
    emit pageEditsChanged();
}

bool UnsavedEditsGuard::hasUnsavedEdits() const
{
    return m_pageEdits || m_view.deviceEngine().hasUnwritten();
}

QString UnsavedEditsGuard::pendingActionName() const
{
    switch (m_pending) {
    case Action::SwitchProfile: return QStringLiteral("switch");
    case Action::Quit: return QStringLiteral("quit");
    case Action::None: break;
    }
    return {};
}

bool UnsavedEditsGuard::mustAsk() const
{
    // The root object must exist, since the scene is what shows the question; without it the
    // action runs unasked.
    return hasUnsavedEdits() && m_view.isConnected() && m_view.rootObject();
}

void UnsavedEditsGuard::requestSwitch(int profile)
{
    // A second switch while asking is ignored, so the answer concerns the first one.
    if (profile == m_view.store().currentProfile() || isAsking())
        return;
    if (mustAsk())
        ask(Action::SwitchProfile, profile);
    else
        run(Action::SwitchProfile, profile);
}

void UnsavedEditsGuard::requestQuit()
{
    if (mustAsk())
        ask(Action::Quit, -1);
    else
        run(Action::Quit, -1);
}

void UnsavedEditsGuard::ask(Action action, int profile)
{
    m_pending = action;
    m_profile = profile;
    emit askingChanged();
    if (m_showWindow)
        m_showWindow();
}

UnsavedEditsGuard::Action UnsavedEditsGuard::takePending()
{
    // Emits only on a real change, so answering twice finds None and does nothing.
    const Action action = m_pending;
    if (action != Action::None) {
        m_pending = Action::None;
        emit askingChanged();
    }
    return action;
}

void UnsavedEditsGuard::saveAndGoOn()
{
    // Read before the scene's Save runs: a request arriving during the synchronous saveAll can ask
    // again and overwrite m_profile.
    const int profile = m_profile;
    const Action action = takePending();
    if (action == Action::None)
        return;
    // The scene's own Save: stores and sends every page with edits and runs
    // again what the mouse did not take.
    if (!m_view.invokeScene("saveAll", {}, Qt::DirectConnection))
        qWarning() << "unsaved edits: the scene could not save; going on without";
    run(action, profile);
}

void UnsavedEditsGuard::discardAndGoOn()
{
    const int profile = m_profile;
    run(takePending(), profile);
}

void UnsavedEditsGuard::cancel()
{
    if (takePending() != Action::None)
        emit cancelled();
}

void UnsavedEditsGuard::run(Action action, int profile)
{
    switch (action) {
    case Action::SwitchProfile:
        m_view.deviceEngine().switchProfile(profile);
        break;
    case Action::Quit:
        // With no quit action set, a quit does nothing.
        if (m_quit)
            m_quit();
        break;
    case Action::None:
        break;
    }
}
