#pragma once

#include "automatic_profile_switcher.h"
#include "platform/active_window.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class myQQuickView;
class ProgramBindings;

// Automatic profiles per program, as the scene sees them (context property
// "autoProfiles"): the programs bound to each profile (kept in
// ProgramBindings), the windows that can be seen, pause and resume, and
// which profile the switch made active. It watches the active window
// (ActiveWindowSource) and lets AutomaticProfileSwitcher decide; a switch
// runs through the device engine like the user's own, but is not stored as
// the user's choice.
class AutomaticProfiles : public QObject, public AutomaticSwitchHost
{
    Q_OBJECT
    // Whether windows can be seen at all.
    Q_PROPERTY(bool available READ isAvailable NOTIFY sourceChanged)
    // Why not: "" (they are), "noDisplay", "waylandOnly"; with "wayland"
    // sessions where X11 programs are seen, waylandSession is true.
    Q_PROPERTY(QString limit READ limitName NOTIFY sourceChanged)
    Q_PROPERTY(bool waylandSession READ isWaylandSession NOTIFY sourceChanged)
    Q_PROPERTY(bool paused READ isPaused WRITE setPaused NOTIFY stateChanged)
    // The profile the switch made active, while it is; -1 otherwise.
    Q_PROPERTY(int automaticProfile READ automaticProfile NOTIFY stateChanged)
    // A switch waits (an upload runs, or the window holds unsaved edits).
    Q_PROPERTY(bool waiting READ isWaiting NOTIFY stateChanged)
    // Counts changes of the bindings, so the scene's views of them update.
    Q_PROPERTY(int revision READ revision NOTIFY bindingsChanged)
public:
    explicit AutomaticProfiles(myQQuickView &view);
    ~AutomaticProfiles() override;

    // Starts watching the session's windows (the program does; a view used
    // without a window does not).
    void watch();
    // Replaces what tells the active window, and the timer of the rules.
    void setWindowSource(std::unique_ptr<ActiveWindowSource> source);
    void setHoldTimer(std::unique_ptr<HoldTimer> timer);

    ProgramBindings &bindings() { return *m_bindings; }
    ActiveWindowSource &windowSource() { return *m_source; }

    bool isAvailable() const;
    QString limitName() const;
    bool isWaylandSession() const;
    bool isPaused() const;
    void setPaused(bool paused);
    int automaticProfile() const { return m_switcher->automaticProfile(); }
    bool isWaiting() const { return m_switcher->isWaiting(); }
    int revision() const { return m_revision; }

    Q_INVOKABLE QStringList programsOf(int profile) const;
    // Binds the program (a window class) to the profile; false when the
    // name or the profile cannot be taken.
    Q_INVOKABLE bool bind(int profile, const QString &program);
    Q_INVOKABLE bool unbind(int profile, const QString &program);
    // The profile was deleted: its programs are bound to nothing.
    Q_INVOKABLE void forgetProfile(int profile);
    // The windows open now, for the picker: {"windowClass", "instance",
    // "title", "profile" (bound to, or -1)}; this program's own left out.
    Q_INVOKABLE QVariantList openWindows() const;

signals:
    void sourceChanged();
    void stateChanged();
    void bindingsChanged();

public:
    // The host of the rules.
    int activeProfile() const override;
    bool hasProfile(int profile) const override;
    bool canSwitchNow() const override;
    bool switchAutomatically(int profile) override;

private:
    void makeSwitcher();
    void changed();
    void mayBeReady();

    myQQuickView &m_view;
    std::unique_ptr<ProgramBindings> m_bindings;
    std::unique_ptr<ActiveWindowSource> m_source;
    std::unique_ptr<HoldTimer> m_timer;
    std::unique_ptr<AutomaticProfileSwitcher> m_switcher;
    int m_revision = 0;
};
