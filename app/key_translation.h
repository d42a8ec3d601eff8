#pragma once

#include "platform/global_input_events.h"

#include <QtGlobal>
#include <array>
#include <optional>

// Translation of captured keyboard and mouse events into the codes the scene
// takes: USB HID keyboard usages for keys, the mouse button codes 0xF0
// (left), 0xF1 (right) and 0xF2 (middle) for buttons.
//
// Every capture source delivers its events in the form of the Windows
// low-level hooks (scan code with flags, mouse message identifiers), so the
// same tables give the same codes on every platform.

// Scan code (with its extended flag) -> virtual-key code -> HID usage. Both
// tables are built once, at construction, and never change.
class KeyTranslator
{
public:
    // layoutFlag picks the usage of the key left of Enter (virtual-key 0xDC):
    // 0x31 (US backslash) when false, 0x32 (non-US #) when true.
    explicit KeyTranslator(bool layoutFlag);

    // The virtual-key code of a key event, overrides applied; 0 when the key
    // is not reported. Scan codes above 255 count as 0.
    quint8 virtualKey(quint32 scanCode, quint32 flags) const;
    // The usage of a virtual-key code; 0 when it has none.
    quint8 usageOf(quint8 virtualKey) const;
    // Both steps; 0 when the key is not reported.
    quint8 usage(quint32 scanCode, quint32 flags) const;

    int scanCodeTableSize() const;
    int usageTableSize() const;

private:
    // Indexed by scan code * 2 + extended flag.
    std::array<quint8, 512> m_virtualKeys{};
    std::array<quint8, 256> m_usages{};
};

// The last reported state of every usage: only changes are reported, so
// auto-repeat and repeated releases give no further reports.
class KeyStateTable
{
public:
    // Stores the state; true when it differs from the stored one (a report
    // is due).
    bool update(quint8 usage, bool isDown);
    bool isDown(quint8 usage) const { return m_down[usage]; }

private:
    std::array<bool, 256> m_down{};
};

struct MouseReport
{
    quint8 code = 0;
    bool isDown = false;
};

// The report of a mouse message: presses and releases of the left, right and
// middle buttons; nothing for double clicks and every other message.
std::optional<MouseReport> mouseReportFor(quint32 message);
