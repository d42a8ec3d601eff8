#pragma once

#include <QByteArray>
#include <QList>

// Top-level windows on an X server, made by the test the way programs make
// them (WM_CLASS, WM_NAME, _NET_WM_NAME), and the root window properties a
// window manager keeps (_NET_CLIENT_LIST, _NET_ACTIVE_WINDOW), set by the
// test in its place.
class X11TestWindows
{
public:
    explicit X11TestWindows(const QByteArray &display);
    ~X11TestWindows();
    X11TestWindows(const X11TestWindows &) = delete;
    X11TestWindows &operator=(const X11TestWindows &) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // A mapped window of that class (res_class) and instance (res_name).
    unsigned long make(const QByteArray &windowClass, const QByteArray &instance, const QByteArray &title);
    // The window manager's list of client windows: every window made.
    void listClients();
    // The window manager makes the window active; 0 for none.
    void activate(unsigned long window);
    void setTitle(unsigned long window, const QByteArray &title);

private:
    void *m_display = nullptr;
    QList<unsigned long> m_windows;
};
