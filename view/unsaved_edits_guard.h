#pragma once

#include <QObject>
#include <QString>

#include <functional>

class myQQuickView;

// Keeps the user's unsaved edits from being thrown away unasked. A profile
// switch or a quit the user asks for while Save is red (a page holds edits,
// or the mouse did not take something) waits for an answer: Save (the
// scene's normal Save, then the action), Discard (the action without
// saving) or Cancel (nothing happens). The scene (context property
// "unsavedEdits") tells it whether its pages hold edits, shows the question
// while "asking" is set and gives the answer; this object decides whether to
// ask and runs what was waiting.
//
// Without unsaved edits, or while no mouse is served (the window then takes
// no input), the action runs at once. Quits that do not come from the user's
// hand (SIGTERM, SIGINT, the end of the desktop session) do not come here
// and never ask.
class UnsavedEditsGuard : public QObject
{
    Q_OBJECT
    // The scene's pages hold edits that are not saved (their Save marks).
    Q_PROPERTY(bool pageEdits READ pageEdits WRITE setPageEdits NOTIFY pageEditsChanged)
    // Waiting for the user's answer.
    Q_PROPERTY(bool asking READ isAsking NOTIFY askingChanged)
    // What waits for the answer: "switch" (a profile switch) or "quit"; ""
    // while nothing waits.
    Q_PROPERTY(QString pendingAction READ pendingActionName NOTIFY askingChanged)
public:
    enum class Action { None, SwitchProfile, Quit };

    explicit UnsavedEditsGuard(myQQuickView &view);

    bool pageEdits() const { return m_pageEdits; }
    void setPageEdits(bool edits);
    // Save is red: page edits, or settings the mouse did not take.
    bool hasUnsavedEdits() const;

    bool isAsking() const { return m_pending != Action::None; }
    Action pendingAction() const { return m_pending; }
    QString pendingActionName() const;
    // The profile a waiting switch goes to; -1 when no switch waits.
    int pendingProfile() const { return m_pending == Action::SwitchProfile ? m_profile : -1; }

    // What ends the program (the tray's quit path) and what brings the
    // window up so the question can be answered.
    void setQuitAction(std::function<void()> quit) { m_quit = std::move(quit); }
    void setShowWindow(std::function<void()> show) { m_showWindow = std::move(show); }

public slots:
    // The user chose profile `profile` (title bar drop-down): switched at
    // once, or asked about first. Nothing for the active profile.
    void requestSwitch(int profile);
    // The user asked to quit (the tray's "Quit (&Q)", or the close button
    // where it quits): quits at once, or asks first. A quit replaces a
    // switch that waits.
    void requestQuit();

    // The answers.
    void saveAndGoOn();
    void discardAndGoOn();
    void cancel();

signals:
    void pageEditsChanged();
    void askingChanged();
    // What waited for the answer will not happen (Cancel, or the mouse went
    // while asking).
    void cancelled();

private:
    bool mustAsk() const;
    void ask(Action action, int profile);
    // Ends the question and returns what waited.
    Action takePending();
    void run(Action action, int profile);

    myQQuickView &m_view;
    bool m_pageEdits = false;
    Action m_pending = Action::None;
    int m_profile = -1;
    std::function<void()> m_quit;
    std::function<void()> m_showWindow;
};
