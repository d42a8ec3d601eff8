#include "global_input_keys.h"

#include <linux/input-event-codes.h>

#include <array>

namespace {

struct EvdevScanCode
{
    int evdevCode;
    quint8 scanCode;
    bool extended;
};

// Keys whose Linux code differs from their set-1 scan code. Codes 1 to 88
// (Esc to F12, apart from the right Shift) are the scan code itself.
constexpr std::array kSpecialKeys{
    // The hook reports the right Shift with the extended flag set.
    EvdevScanCode{KEY_RIGHTSHIFT, 0x36, true},
    EvdevScanCode{KEY_KPENTER, 0x1C, true},
    EvdevScanCode{KEY_RIGHTCTRL, 0x1D, true},
    EvdevScanCode{KEY_KPSLASH, 0x35, true},
    EvdevScanCode{KEY_SYSRQ, 0x37, true}, // Print Screen
    EvdevScanCode{KEY_RIGHTALT, 0x38, true},
    EvdevScanCode{KEY_HOME, 0x47, true},
    EvdevScanCode{KEY_UP, 0x48, true},
    EvdevScanCode{KEY_PAGEUP, 0x49, true},
    EvdevScanCode{KEY_LEFT, 0x4B, true},
    EvdevScanCode{KEY_RIGHT, 0x4D, true},
    EvdevScanCode{KEY_END, 0x4F, true},
    EvdevScanCode{KEY_DOWN, 0x50, true},
    EvdevScanCode{KEY_PAGEDOWN, 0x51, true},
    EvdevScanCode{KEY_INSERT, 0x52, true},
    EvdevScanCode{KEY_DELETE, 0x53, true},
    EvdevScanCode{KEY_NUMLOCK, 0x45, true},
    EvdevScanCode{KEY_PAUSE, 0x45, false},
    EvdevScanCode{KEY_BREAK, 0x46, true}, // Ctrl+Pause
    EvdevScanCode{KEY_LEFTMETA, 0x5B, true},
    EvdevScanCode{KEY_RIGHTMETA, 0x5C, true},
    EvdevScanCode{KEY_COMPOSE, 0x5D, true}, // Menu
    EvdevScanCode{KEY_POWER, 0x5E, true},
    EvdevScanCode{KEY_SLEEP, 0x5F, true},
    EvdevScanCode{KEY_WAKEUP, 0x63, true},
    EvdevScanCode{KEY_KPEQUAL, 0x59, false},
    EvdevScanCode{KEY_RO, 0x73, false},
    EvdevScanCode{KEY_KATAKANAHIRAGANA, 0x70, false},
    EvdevScanCode{KEY_HENKAN, 0x79, false},
    EvdevScanCode{KEY_MUHENKAN, 0x7B, false},
    EvdevScanCode{KEY_YEN, 0x7D, false},
    EvdevScanCode{KEY_KPCOMMA, 0x7E, false},
    EvdevScanCode{KEY_F13, 0x64, false},
    EvdevScanCode{KEY_F14, 0x65, false},
    EvdevScanCode{KEY_F15, 0x66, false},
    EvdevScanCode{KEY_F16, 0x67, false},
    EvdevScanCode{KEY_F17, 0x68, false},
    EvdevScanCode{KEY_F18, 0x69, false},
    EvdevScanCode{KEY_F19, 0x6A, false},
    EvdevScanCode{KEY_F20, 0x6B, false},
    EvdevScanCode{KEY_F21, 0x6C, false},
    EvdevScanCode{KEY_F22, 0x6D, false},
    EvdevScanCode{KEY_F23, 0x6E, false},
    EvdevScanCode{KEY_F24, 0x76, false},
    // Media and application keys.
    EvdevScanCode{KEY_PREVIOUSSONG, 0x10, true},
    EvdevScanCode{KEY_NEXTSONG, 0x19, true},
    EvdevScanCode{KEY_MUTE, 0x20, true},
    EvdevScanCode{KEY_CALC, 0x21, true},
    EvdevScanCode{KEY_PLAYPAUSE, 0x22, true},
    EvdevScanCode{KEY_STOPCD, 0x24, true},
    EvdevScanCode{KEY_VOLUMEDOWN, 0x2E, true},
    EvdevScanCode{KEY_VOLUMEUP, 0x30, true},
    EvdevScanCode{KEY_HOMEPAGE, 0x32, true},
    EvdevScanCode{KEY_SEARCH, 0x65, true},
    EvdevScanCode{KEY_BOOKMARKS, 0x66, true},
    EvdevScanCode{KEY_REFRESH, 0x67, true},
    EvdevScanCode{KEY_STOP, 0x68, true},
    EvdevScanCode{KEY_FORWARD, 0x69, true},
    EvdevScanCode{KEY_BACK, 0x6A, true},
    EvdevScanCode{KEY_COMPUTER, 0x6B, true},
    EvdevScanCode{KEY_MAIL, 0x6C, true},
    EvdevScanCode{KEY_MEDIA, 0x6D, true},
};

// Linux numbers X key codes from 8.
constexpr quint32 kXKeyCodeOffset = 8;
// Print Screen pressed while Alt is held (SysRq).
constexpr quint32 kAltPrintScreenScanCode = 0x54;

} // namespace

std::optional<HookScanCode> hookScanCodeForEvdev(int evdevCode)
{
    for (const EvdevScanCode &key : kSpecialKeys) {
        if (key.evdevCode == evdevCode)
            return HookScanCode{key.scanCode, key.extended};
    }
    // 84 has no key; 85 (Zenkaku/Hankaku) sends scan code 0x29, taken by `.
    if (evdevCode >= KEY_ESC && evdevCode <= KEY_F12 && evdevCode != 84 && evdevCode != KEY_ZENKAKUHANKAKU)
        return HookScanCode{quint32(evdevCode), false};
    return std::nullopt;
}

std::optional<HookKeyEvent> HookKeyEventBuilder::fromXKeyCode(quint32 xKeyCode, bool isDown)
{
    if (xKeyCode < kXKeyCodeOffset)
        return std::nullopt;
    const int evdevCode = int(xKeyCode - kXKeyCodeOffset);
    if (evdevCode == KEY_LEFTALT)
        m_leftAltDown = isDown;
    else if (evdevCode == KEY_RIGHTALT)
        m_rightAltDown = isDown;

    const std::optional<HookScanCode> scan = hookScanCodeForEvdev(evdevCode);
    if (!scan)
        return std::nullopt;
    HookKeyEvent event{scan->scanCode, scan->extended ? HookKeyFlag::Extended : 0, isDown};
    // As for the hook, an Alt key's own press carries the flag, its release
    // does not.
    const bool altHeld = m_leftAltDown || m_rightAltDown;
    if (altHeld)
        event.flags |= HookKeyFlag::AltDown;
    if (evdevCode == KEY_SYSRQ && altHeld)
        event = HookKeyEvent{kAltPrintScreenScanCode, HookKeyFlag::AltDown, isDown};
    return event;
}

std::optional<quint32> hookMouseMessageForXButton(int button, bool isDown)
{
    using namespace HookMouseMessage;
    switch (button) {
    case 1: return isDown ? LeftDown : LeftUp;
    case 2: return isDown ? MiddleDown : MiddleUp;
    case 3: return isDown ? RightDown : RightUp;
    default: return std::nullopt;
    }
}
