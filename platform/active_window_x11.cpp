#include "active_window_x11.h"

#include <QDebug>
#include <QSocketNotifier>

#include <algorithm>
#include <vector>

#include <unistd.h>

// Xlib last: its macros clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Display *displayOf(void *display)
{
    return static_cast<Display *>(display);
}

// A window may be gone by the time it is asked about, and the default error
// handlers end the process. Errors and a lost connection on the watcher's own
// connections are taken here; every other connection keeps the handler it had.
std::vector<Display *> g_watchDisplays;
XErrorHandler g_otherErrorHandler = nullptr;
XIOErrorHandler g_otherIoErrorHandler = nullptr;

bool isWatchDisplay(Display *display)
{
    return std::find(g_watchDisplays.begin(), g_watchDisplays.end(), display) != g_watchDisplays.end();
}

int handleError(Display *display, XErrorEvent *event)
{
    if (isWatchDisplay(display))
        return 0;
    return g_otherErrorHandler ? g_otherErrorHandler(display, event) : 0;
}

int handleIoError(Display *display)
{
    if (isWatchDisplay(display))
        return 0;
    return g_otherIoErrorHandler ? g_otherIoErrorHandler(display) : 0;
}

void addWatchDisplay(Display *display)
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        g_otherErrorHandler = XSetErrorHandler(handleError);
        g_otherIoErrorHandler = XSetIOErrorHandler(handleIoError);
    }
    g_watchDisplays.push_back(display);
}

void removeWatchDisplay(Display *display)
{
    g_watchDisplays.erase(std::remove(g_watchDisplays.begin(), g_watchDisplays.end(), display), g_watchDisplays.end());
}

Atom atom(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

// The items of a 32-bit property (windows, cardinals); empty when the window
// or the property is missing.
std::vector<unsigned long> longsOf(Display *display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    std::vector<unsigned long> values;
    const int status = XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format,
                                          &count, &after, &data);
    if (status == Success && data && actualType == type && format == 32) {
        const auto *items = reinterpret_cast<const unsigned long *>(data); // Xlib hands 32-bit items as longs
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

QString utf8Property(Display *display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    QString text;
    const int status = XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format,
                                          &count, &after, &data);
    if (status == Success && data && actualType == type && format == 8)
        text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(count));
    if (data)
        XFree(data);
    return text;
}

} // namespace

std::unique_ptr<X11ActiveWindowSource> X11ActiveWindowSource::open(const QByteArray &displayName, bool waylandSession)
{
    Display *display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display) {
        qDebug("active window: no X display to open");
        return nullptr;
    }
    return std::unique_ptr<X11ActiveWindowSource>(new X11ActiveWindowSource(display, waylandSession));
}

X11ActiveWindowSource::X11ActiveWindowSource(void *display, bool waylandSession)
    : m_display(display)
    , m_wayland(waylandSession)
    , m_notifier(std::make_unique<QSocketNotifier>(ConnectionNumber(displayOf(display)), QSocketNotifier::Read))
{
    Display *d = displayOf(display);
    addWatchDisplay(d);
    // A lost connection (the server ended) stops the watch, not the program.
    XSetIOErrorExitHandler(
        d, [](Display *, void *source) { onConnectionLost(source); }, this);
    XSelectInput(d, DefaultRootWindow(d), PropertyChangeMask);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &X11ActiveWindowSource::readPending);
    refresh();
    readPending();
    qDebug("active window: watching the active window of display %s", DisplayString(d));
}

X11ActiveWindowSource::~X11ActiveWindowSource()
{
    m_notifier.reset();
    XCloseDisplay(displayOf(m_display));
    removeWatchDisplay(displayOf(m_display));
}

void X11ActiveWindowSource::onConnectionLost(void *source)
{
    auto *self = static_cast<X11ActiveWindowSource *>(source);
    if (!self->m_lost)
        qWarning("active window: the X server connection was lost; automatic profiles see no window any more");
    self->m_lost = true;
}

void X11ActiveWindowSource::readPending()
{
    Display *display = displayOf(m_display);
    // Reading the active window waits for replies, and Xlib queues the
    // events that come meanwhile, where the notifier cannot see them: the
    // queue is drained again after every read.
    for (;;) {
        bool changed = false;
        while (!m_lost && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != PropertyNotify)
                continue;
            const Atom property = event.xproperty.atom;
            if (event.xproperty.window == DefaultRootWindow(display))
                changed = changed || property == atom(display, "_NET_ACTIVE_WINDOW");
            else if (event.xproperty.window == m_activeId)
                changed = changed || property == XA_WM_NAME || property == XA_WM_CLASS
                          || property == atom(display, "_NET_WM_NAME");
        }
        if (m_lost) {
            m_notifier->setEnabled(false);
            if (!m_active.isNone()) {
                m_active = {};
                emit activeWindowChanged(m_active);
            }
            return;
        }
        if (!changed)
            return;
        refresh();
    }
}

void X11ActiveWindowSource::refresh()
{
    Display *display = displayOf(m_display);
    const std::vector<unsigned long> active
        = longsOf(display, DefaultRootWindow(display), atom(display, "_NET_ACTIVE_WINDOW"), XA_WINDOW);
    const unsigned long id = active.empty() ? 0 : active.front();
    if (id != m_activeId) {
        // Title changes are watched on the active window only.
        if (m_activeId)
            XSelectInput(display, m_activeId, NoEventMask);
        if (id)
            XSelectInput(display, id, PropertyChangeMask);
        m_activeId = id;
    }
    const DesktopWindow window = id ? describe(id) : DesktopWindow{};
    XFlush(display);
    if (window == m_active)
        return;
    m_active = window;
    emit activeWindowChanged(m_active);
}

DesktopWindow X11ActiveWindowSource::describe(unsigned long window) const
{
    Display *display = displayOf(m_display);
    DesktopWindow described;
    XClassHint hint{nullptr, nullptr};
    if (XGetClassHint(display, window, &hint)) {
        described.instance = QString::fromLocal8Bit(hint.res_name);
        described.windowClass = QString::fromLocal8Bit(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    described.title = utf8Property(display, window, atom(display, "_NET_WM_NAME"), atom(display, "UTF8_STRING"));
    if (described.title.isEmpty()) {
        char *name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            described.title = QString::fromLocal8Bit(name);
            XFree(name);
        }
    }
    const std::vector<unsigned long> pid = longsOf(display, window, atom(display, "_NET_WM_PID"), XA_CARDINAL);
    described.ownProcess = !pid.empty() && pid.front() == static_cast<unsigned long>(::getpid());
    return described;
}

QList<DesktopWindow> X11ActiveWindowSource::openWindows() const
{
    QList<DesktopWindow> windows;
    if (m_lost)
        return windows;
    Display *display = displayOf(m_display);
    const std::vector<unsigned long> clients
        = longsOf(display, DefaultRootWindow(display), atom(display, "_NET_CLIENT_LIST"), XA_WINDOW);
    for (unsigned long client : clients) {
        const DesktopWindow window = describe(client);
        if (!window.isNone())
            windows << window;
    }
    return windows;
}
