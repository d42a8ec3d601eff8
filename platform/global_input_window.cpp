#include "global_input_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <utility>

namespace {

std::optional<quint32> mouseMessageFor(Qt::MouseButton button, bool isDown)
{
    switch (button) {
    case Qt::LeftButton: return hookMouseMessageForXButton(1, isDown);
    case Qt::MiddleButton: return hookMouseMessageForXButton(2, isDown);
    case Qt::RightButton: return hookMouseMessageForXButton(3, isDown);
    default: return std::nullopt;
    }
}

} // namespace

WindowInputSource::WindowInputSource(QObject *parent)
    : GlobalInputSource(parent)
{
    qApp->installEventFilter(this);
}

WindowInputSource::~WindowInputSource()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool WindowInputSource::eventFilter(QObject *watched, QEvent *event)
{
    // An event reaches the window first, then its widgets and scene items:
    // look at it once, at the window that has it from the system.
    auto *window = qobject_cast<QWindow *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (window && window == QGuiApplication::focusWindow()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool isDown = event->type() == QEvent::KeyPress;
            // Wayland compositors and X servers both number keys as the
            // kernel's key code + 8.
            const quint32 code = key->nativeScanCode();
            if (isDown)
                m_held.insert(code);
            else
                m_held.remove(code);
            if (const auto hookEvent = m_keys.fromXKeyCode(code, isDown))
                emit keyEvent(hookEvent->scanCode, hookEvent->flags, hookEvent->isDown);
        }
        break;
    // A double click comes as a press followed by a double-click event: the
    // latter is not a press of its own.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // Scenes inside widgets get the event again through a window that
        // has no platform window of its own.
        if (window && window->isTopLevel() && window->handle()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const bool isDown = event->type() == QEvent::MouseButtonPress;
            if (const auto message = mouseMessageFor(mouse->button(), isDown)) {
                const QPoint at = mouse->globalPosition().toPoint();
                emit mouseEvent(*message, at.x(), at.y());
            }
        }
        break;
    case QEvent::ApplicationDeactivate:
        // Keys released elsewhere are never seen here: count them released
        // now, or their next press would not be reported.
        releaseHeldKeys();
        break;
    default:
        break;
    }
    return false;
}

void WindowInputSource::releaseHeldKeys()
{
    const QSet<quint32> held = std::exchange(m_held, {});
    for (quint32 code : held) {
        if (const auto hookEvent = m_keys.fromXKeyCode(code, false))
            emit keyEvent(hookEvent->scanCode, hookEvent->flags, hookEvent->isDown);
    }
}
