#pragma once

#include "platform/active_window.h"

#include <functional>

// What the automatic profile switch works on: the profiles and the switch
// itself. The view implements it on the device engine; tests with a fake.
class AutomaticSwitchHost
{
public:
    virtual ~AutomaticSwitchHost() = default;
    virtual int activeProfile() const = 0;
    // Whether the profile list holds the profile.
    virtual bool hasProfile(int profile) const = 0;
    // False while a switch may not start: an upload runs, the window holds
    // unsaved edits or asks about them, no mouse is served.
    virtual bool canSwitchNow() const = 0;
    // Makes the profile active and uploads it, without storing it as the
    // user's choice (the profile the next start begins with).
    virtual bool switchAutomatically(int profile) = 0;
};

// A single-shot timer the rules start and stop; tests fire it themselves.
class HoldTimer
{
public:
    virtual ~HoldTimer() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    std::function<void()> onTimeout;
};

// The rules of the automatic profile switch. When a window of a program
// bound to a profile becomes active, that profile becomes active; when no
// bound program's window is active any more, the profile that was active
// before the first automatic switch comes back. A target must stay the same
// for kHoldMs before anything happens, so switching windows quickly starts
// no upload (a profile upload takes seconds). A switch that may not run now
// waits and runs as soon as the host can switch (hostMayBeReady). A profile
// switch of the user's own ends the automatic round: nothing returns to the
// old profile afterwards. The program's own windows change nothing.
class AutomaticProfileSwitcher
{
public:
    static constexpr int kHoldMs = 1500;

    // bindingOf: the profile a window's program is bound to, -1 for none.
    AutomaticProfileSwitcher(AutomaticSwitchHost &host, HoldTimer &timer,
                             std::function<int(const DesktopWindow &)> bindingOf);

    void activeWindowChanged(const DesktopWindow &window);
    // The host may switch now (an upload ended, edits were saved or thrown
    // away, a mouse came): a waiting switch runs.
    void hostMayBeReady();
    // The active profile changed by the user's hand.
    void userSwitched();
    // Bindings changed: the active window is judged again.
    void bindingsChanged();

    // Paused, the rules do nothing; resumed, the active window is judged
    // again.
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

    // The profile the switch made active, while it is; -1 otherwise.
    int automaticProfile() const { return m_automatic; }
    // The profile that comes back when no bound program is active; -1
    // while no automatic switch is in effect.
    int returnProfile() const { return m_return; }
    // A switch that waits for the host.
    bool isWaiting() const { return m_waiting; }

    // Called whenever automaticProfile, isWaiting or isPaused changed.
    std::function<void()> onStateChanged;

private:
    // The profile the active window asks for: its binding, the return
    // profile, or -1 for no change.
    int targetOf(const DesktopWindow &window) const;
    void aim(int target);
    void settle();
    void apply();
    void setState(int automatic, int returnTo, bool waiting);

    AutomaticSwitchHost &m_host;
    HoldTimer &m_timer;
    std::function<int(const DesktopWindow &)> m_bindingOf;
    DesktopWindow m_window;
    bool m_paused = false;
    int m_aimed = -1;   // target being held
    int m_settled = -1; // target held long enough
    int m_automatic = -1;
    int m_return = -1;
    bool m_waiting = false;
    bool m_switching = false;
};
