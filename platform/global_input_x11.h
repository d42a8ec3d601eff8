#pragma once

#include "global_input.h"
#include "global_input_keys.h"

#include <QByteArray>
#include <memory>

class QSocketNotifier;

// System-wide capture on an X server: XInput 2 raw key and button events of
// all master devices, selected on the root window, so keys are seen whichever
// window has the focus. Reads on a display connection of its own, driven by
// the event loop through a socket notifier.
class XInput2InputSource final : public GlobalInputSource
{
    Q_OBJECT
public:
    // Null when the display cannot be opened or lacks XInput 2.2; a debug
    // line says why. An empty name opens the display of $DISPLAY.
    static std::unique_ptr<XInput2InputSource> open(const QByteArray &displayName = QByteArray());
    ~XInput2InputSource() override;

    bool isSystemWide() const override { return true; }
    // False once the server connection was lost (the capture has stopped).
    bool isConnected() const { return !m_lost; }

private:
    XInput2InputSource(void *display, int opcode);
    void readPending();
    void handleRawEvent(int type, int detail);
    static void onConnectionLost(void *source);

    bool m_lost = false;
    void *m_display; // Display*
    int m_opcode;
    HookKeyEventBuilder m_keys;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
