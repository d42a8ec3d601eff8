#include "active_window.h"

#include "active_window_x11.h"

#include <QDebug>

ActiveWindowSource::~ActiveWindowSource() = default;

std::unique_ptr<ActiveWindowSource> createActiveWindowSource()
{
    const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
                         || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // On a Wayland session the X server (when there is one) serves only the
    // X11 programs: they are the windows that can be seen.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        if (auto source = X11ActiveWindowSource::open(QByteArray(), wayland))
            return source;
    }
    qDebug("active window: no X server; automatic profiles see no window");
    return std::make_unique<NoActiveWindowSource>(
        wayland ? ActiveWindowSource::Limit::WaylandOnly : ActiveWindowSource::Limit::NoDisplay, wayland);
}
