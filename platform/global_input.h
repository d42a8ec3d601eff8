#pragma once

#include "global_input_events.h"

#include <QObject>
#include <memory>

// A source of key and mouse button events for the input hook module. Events
// come in the hook form (see global_input_events.h) and are never swallowed:
// every other application still receives them.
class GlobalInputSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~GlobalInputSource() override;

    // True when the source sees input meant for every application, false
    // when it sees only the input of this program's own windows.
    virtual bool isSystemWide() const = 0;

signals:
    void keyEvent(quint32 scanCode, quint32 flags, bool isDown);
    // A mouse message with the pointer position in screen coordinates.
    void mouseEvent(quint32 message, int x, int y);
};

// The platform's source, already delivering: system-wide capture on an X
// server with XInput 2; otherwise (Wayland, no X server) the events of the
// application's own windows while one has the focus, said once in a debug
// line. Null when neither is possible (no GUI application).
std::unique_ptr<GlobalInputSource> createGlobalInputSource();
