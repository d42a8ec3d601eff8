#pragma once

#include <QtGlobal>

// Captured input in the form of the Windows low-level hooks: a key event is
// a set-1 scan code with flags, a mouse event a window message identifier.
// Every capture source delivers this form, so one translation serves all.

// Bits of a key event's flags.
namespace HookKeyFlag {
constexpr quint32 Extended = 0x01; // the key sends an extended (E0) scan code
constexpr quint32 AltDown = 0x20;  // an Alt key is held
} // namespace HookKeyFlag

// Mouse message identifiers.
namespace HookMouseMessage {
constexpr quint32 LeftDown = 0x0201;
constexpr quint32 LeftUp = 0x0202;
constexpr quint32 LeftDoubleClick = 0x0203;
constexpr quint32 RightDown = 0x0204;
constexpr quint32 RightUp = 0x0205;
constexpr quint32 RightDoubleClick = 0x0206;
constexpr quint32 MiddleDown = 0x0207;
constexpr quint32 MiddleUp = 0x0208;
} // namespace HookMouseMessage

struct HookKeyEvent
{
    quint32 scanCode = 0;
    quint32 flags = 0;
    bool isDown = false;
};
