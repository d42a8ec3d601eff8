#include "automatic_profile_switcher.h"

#include <QDebug>

AutomaticProfileSwitcher::AutomaticProfileSwitcher(AutomaticSwitchHost &host, HoldTimer &timer,
                                                   std::function<int(const DesktopWindow &)> bindingOf)
    : m_host(host)
    , m_timer(timer)
    , m_bindingOf(std::move(bindingOf))
{
    m_timer.onTimeout = [this] { settle(); };
}

int AutomaticProfileSwitcher::targetOf(const DesktopWindow &window) const
{
    const int bound = window.isNone() ? -1 : m_bindingOf(window);
    if (bound >= 0 && m_host.hasProfile(bound))
        return bound;
    return m_return;
}

void AutomaticProfileSwitcher::activeWindowChanged(const DesktopWindow &window)
{
    // This program's own window (the user looks at the settings) keeps
    // everything as it is.
    if (window.ownProcess)
        return;
    m_window = window;
    if (!m_paused)
        aim(targetOf(window));
}

void AutomaticProfileSwitcher::bindingsChanged()
{
    if (!m_paused)
        aim(targetOf(m_window));
}

void AutomaticProfileSwitcher::aim(int target)
{
    if (target == m_aimed && (m_timer.isActive() || target == m_settled))
        return;
    m_aimed = target;
    m_timer.stop();
    if (target < 0) {
        // Nothing to return to: a waiting switch is not wanted any more.
        m_settled = -1;
        setState(m_automatic, m_return, false);
        return;
    }
    m_timer.start(kHoldMs);
}

void AutomaticProfileSwitcher::settle()
{
    if (m_paused)
        return;
    m_settled = m_aimed;
    apply();
}

void AutomaticProfileSwitcher::hostMayBeReady()
{
    if (m_waiting && !m_paused)
        apply();
}

void AutomaticProfileSwitcher::apply()
{
    const int target = m_settled;
    if (target < 0 || m_switching)
        return;
    if (!m_host.hasProfile(target)) {
        setState(m_automatic, m_return, false);
        return;
    }
    const int active = m_host.activeProfile();
    if (target == active) {
        // Already there (a return to where the user is, or a program bound
        // to the active profile).
        if (target == m_return)
            setState(-1, -1, false);
        else
            setState(m_automatic, m_return, false);
        return;
    }
    if (!m_host.canSwitchNow()) {
        setState(m_automatic, m_return, true);
        return;
    }
    const bool returning = target == m_return;
    const int returnTo = m_return >= 0 ? m_return : active;
    m_switching = true;
    const bool switched = m_host.switchAutomatically(target);
    m_switching = false;
    if (!switched) {
        qDebug() << "automatic profiles: the switch to profile" << target << "did not run";
        setState(m_automatic, m_return, false);
        return;
    }
    if (returning)
        setState(-1, -1, false);
    else
        setState(target, returnTo, false);
}

void AutomaticProfileSwitcher::userSwitched()
{
    if (m_switching)
        return;
    // The user's choice stands: nothing returns to the old profile, and a
    // waiting switch is dropped until another window asks for one.
    m_timer.stop();
    m_aimed = -1;
    m_settled = -1;
    setState(-1, -1, false);
}

void AutomaticProfileSwitcher::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    m_timer.stop();
    m_aimed = -1;
    m_settled = -1;
    // Paused, a waiting switch is dropped; what was switched stays.
    m_waiting = false;
    if (onStateChanged)
        onStateChanged();
    if (!paused)
        aim(targetOf(m_window));
}

void AutomaticProfileSwitcher::setState(int automatic, int returnTo, bool waiting)
{
    if (automatic == m_automatic && returnTo == m_return && waiting == m_waiting)
        return;
    m_automatic = automatic;
    m_return = returnTo;
    m_waiting = waiting;
    if (onStateChanged)
        onStateChanged();
}
