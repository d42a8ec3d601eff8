#pragma once

#include "global_input_events.h"

#include <QtGlobal>
#include <optional>

// Linux key codes (evdev, as the kernel numbers them) to the scan code and
// extended flag a Windows keyboard hook reports for the same physical key.
struct HookScanCode
{
    quint32 scanCode = 0;
    bool extended = false;
};
std::optional<HookScanCode> hookScanCodeForEvdev(int evdevCode);

// Turns a stream of X key codes (evdev code + 8, as X servers and Wayland
// compositors number keys) into hook key events: tracks the Alt keys for the
// Alt flag and gives Print Screen pressed with Alt its own scan code, as the
// hook does.
class HookKeyEventBuilder
{
public:
    // Nothing for keys no keyboard hook would see.
    std::optional<HookKeyEvent> fromXKeyCode(quint32 xKeyCode, bool isDown);

private:
    bool m_leftAltDown = false;
    bool m_rightAltDown = false;
};

// X pointer buttons 1, 2 and 3 (left, middle, right) to the hook's mouse
// message; nothing for the wheel (4 to 7) and the side buttons.
std::optional<quint32> hookMouseMessageForXButton(int button, bool isDown);
