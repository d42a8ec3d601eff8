#pragma once

#include "active_window.h"

#include <QByteArray>

#include <memory>

class QSocketNotifier;

// The active window of an X server, as the window manager announces it:
// _NET_ACTIVE_WINDOW on the root window, watched through PropertyNotify on
// a display connection of its own that the event loop serves through a
// socket notifier. The active window itself is watched for changes of its
// title and class. The open windows are the window manager's
// _NET_CLIENT_LIST.
class X11ActiveWindowSource final : public ActiveWindowSource
{
    Q_OBJECT
public:
    // Null (with a debug line) when the display cannot be opened. An empty
    // name opens the display of $DISPLAY.
    static std::unique_ptr<X11ActiveWindowSource> open(const QByteArray &displayName = QByteArray(),
                                                       bool waylandSession = false);
    ~X11ActiveWindowSource() override;

    bool isAvailable() const override { return !m_lost; }
    Limit limit() const override { return m_lost ? Limit::NoDisplay : Limit::None; }
    bool isWaylandSession() const override { return m_wayland; }
    DesktopWindow activeWindow() const override { return m_active; }
    QList<DesktopWindow> openWindows() const override;

private:
    X11ActiveWindowSource(void *display, bool waylandSession);
    void readPending();
    // Reads the active window again; announces it when it changed.
    void refresh();
    DesktopWindow describe(unsigned long window) const;
    static void onConnectionLost(void *source);

    void *m_display; // Display*
    bool m_wayland;
    bool m_lost = false;
    unsigned long m_activeId = 0; // the active window watched for title changes
    DesktopWindow m_active;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
