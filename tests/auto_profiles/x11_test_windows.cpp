/*
 * Opens a connection to an X server and stands in for both the programs and the window manager
 * that an X11 test would otherwise need. make creates a mapped top-level window with a class hint
 * and both title properties, and records it in m_windows. listClients later publishes that record
 * as the root window's client list, so only windows made before the call appear in it. activate
 * sets the root window's active-window property. Each change ends in XSync, so the server holds it
 * before the test looks. Every method except the destructor assumes the display opened, so check
 * isOpen first.
 */
#include "x11_test_windows.h"

// Xlib last: its macros clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The header keeps the connection as void*, so the Xlib Display type is recovered here.
Display *displayOf(void *display)
{
    return static_cast<Display *>(display);
}

} // namespace

X11TestWindows::X11TestWindows(const QByteArray &display)
    : m_display(XOpenDisplay(display.constData()))
{
}

X11TestWindows::~X11TestWindows()
{
    if (m_display)
        XCloseDisplay(displayOf(m_display));
}

unsigned long X11TestWindows::make(const QByteArray &windowClass, const QByteArray &instance, const QByteArray &title)
{
    Display *d = displayOf(m_display);
    const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 200, 100, 0, 0, 0);
    QByteArray name = instance;
    QByteArray klass = windowClass;
    // XClassHint takes non-const char pointers, so the instance and class are copied into local
    // arrays whose data() is writable.
    XClassHint hint{name.data(), klass.data()};
    XSetClassHint(d, window, &hint);
    setTitle(window, title);
    XMapWindow(d, window);
    XSync(d, False);
    m_windows << window;
    return window;
}

void X11TestWindows::setTitle(unsigned long window, const QByteArray &title)
{
    Display *d = displayOf(m_display);
    XStoreName(d, window, title.constData());
    // The UTF-8 title is stored as 8-bit data, so the element count is the byte size.
    XChangeProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(title.constData()), int(title.size()));
    XSync(d, False);
}

void X11TestWindows::listClients()
{
    Display *d = displayOf(m_display);
    QList<Window> windows;
    for (unsigned long window : std::as_const(m_windows))
        windows << Window(window);
    // Xlib passes format-32 data as an array of long, and Window is an unsigned long, so the
    // list's own array is handed over with one element per window.
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(windows.constData()), int(windows.size()));
    XSync(d, False);
}

void X11TestWindows::activate(unsigned long window)
{
    Display *d = displayOf(m_display);
    // Copied into a Window so that the one format-32 element read through this address is
    // Window-sized.
    const Window active = window;
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&active), 1);
    XSync(d, False);
}
