#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// A top-level window of the desktop as the automatic profiles see it: the
// program it belongs to by its window class (WM_CLASS: the class and the
// instance name), its title, and whether it is one of this process's own.
struct DesktopWindow
{
    QString windowClass;
    QString instance;
    QString title;
    bool ownProcess = false;

    bool isNone() const { return windowClass.isEmpty() && instance.isEmpty(); }
    bool operator==(const DesktopWindow &) const = default;
};

// Tells which window is active and which are open. An implementation per
// windowing system; callers see only this.
class ActiveWindowSource : public QObject
{
    Q_OBJECT
public:
    // Why no window can be seen.
    enum class Limit {
        None,        // the windows are seen
        NoDisplay,   // no X server to ask (no display, or an offscreen session)
        WaylandOnly, // a Wayland session without an X server for X11 programs
    };

    using QObject::QObject;
    ~ActiveWindowSource() override;

    virtual bool isAvailable() const = 0;
    virtual Limit limit() const = 0;
    // Whether the session is a Wayland one: then only X11 programs (through
    // the X server the session runs for them) can be seen.
    virtual bool isWaylandSession() const = 0;
    // The active window; isNone() when no window is active or none can be
    // seen.
    virtual DesktopWindow activeWindow() const = 0;
    // The top-level windows open now, as the window manager lists them.
    virtual QList<DesktopWindow> openWindows() const = 0;

signals:
    void activeWindowChanged(const DesktopWindow &window);
};

// The source of this session: the X11 one when an X server can be reached
// (its own connection to $DISPLAY), else one that sees nothing and says why.
std::unique_ptr<ActiveWindowSource> createActiveWindowSource();

// A source that sees no window.
class NoActiveWindowSource final : public ActiveWindowSource
{
    Q_OBJECT
public:
    NoActiveWindowSource(Limit limit, bool waylandSession, QObject *parent = nullptr)
        : ActiveWindowSource(parent)
        , m_limit(limit)
        , m_wayland(waylandSession)
    {
    }
    bool isAvailable() const override { return false; }
    Limit limit() const override { return m_limit; }
    bool isWaylandSession() const override { return m_wayland; }
    DesktopWindow activeWindow() const override { return {}; }
    QList<DesktopWindow> openWindows() const override { return {}; }

private:
    Limit m_limit;
    bool m_wayland;
};
