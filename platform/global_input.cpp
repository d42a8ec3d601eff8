#include "global_input.h"

#include "global_input_window.h"
#include "global_input_x11.h"

#include <QDebug>
#include <QGuiApplication>

#include <utility>

GlobalInputSource::~GlobalInputSource() = default;

std::unique_ptr<GlobalInputSource> createGlobalInputSource()
{
    // Under Wayland an X connection (to Xwayland) would see only the input
    // of X clients.
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (!wayland) {
        if (auto source = XInput2InputSource::open())
            return source;
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        qDebug("global input: no capture of keys and mouse buttons (no X server, no window)");
        return nullptr;
    }
    static bool said = false;
    if (!std::exchange(said, true))
        qDebug("global input: system-wide capture is not possible here; keys and mouse buttons are seen "
               "only while this program's window has the focus");
    return std::make_unique<WindowInputSource>();
}
