#include "key_translation.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kExtended = 1;

// Fills the scan-code table: set-1 scan codes of a PC keyboard to the
// virtual-key codes the system gives them with a US layout. Keys without an
// entry (the right Windows key among them) are never reported.
void fillScanCodes(std::array<quint8, 512> &table)
{
    auto put = [&table](int scan, int extended, int virtualKey) {
        table[std::size_t(scan * 2 + extended)] = quint8(virtualKey);
    };
    auto putRun = [&put](int firstScan, int extended, int firstVirtualKey, int count) {
        for (int i = 0; i < count; ++i)
            put(firstScan + i, extended, firstVirtualKey + i);
    };
    auto putList = [&put](int firstScan, int extended, std::initializer_list<int> virtualKeys) {
        int scan = firstScan;
        for (int virtualKey : virtualKeys)
            put(scan++, extended, virtualKey);
    };
    auto putLetters = [&put](int firstScan, const char *letters) {
        for (int scan = firstScan; *letters; ++letters, ++scan)
            put(scan, 0, *letters);
    };

    put(0x01, 0, 0x1B);                                     // Esc
    putRun(0x02, 0, 0x31, 9);                               // 1 to 9
    putList(0x0B, 0, {0x30, 0xBD, 0xBB, 0x08, 0x09});       // 0 - = Backspace Tab
    putLetters(0x10, "QWERTYUIOP");
    putList(0x1A, 0, {0xDB, 0xDD});                         // [ ]
    put(0x1C, 0, 0x0D);                                     // Enter
    put(0x1C, kExtended, 0x0E);                             // keypad Enter
    put(0x1D, 0, 0xA2);                                     // left Ctrl
    put(0x1D, kExtended, 0xA3);                             // right Ctrl
    putLetters(0x1E, "ASDFGHJKL");
    putList(0x27, 0, {0xBA, 0xDE, 0xC0, 0xA0, 0xDC});       // ; ' ` left Shift backslash
    putLetters(0x2C, "ZXCVBNM");
    putList(0x33, 0, {0xBC, 0xBE});                         // , .
    put(0x35, 0, 0xBF);                                     // /
    put(0x35, kExtended, 0x6F);                             // keypad /
    put(0x36, kExtended, 0xA1);                             // right Shift
    put(0x37, 0, 0x6A);                                     // keypad *
    put(0x37, kExtended, 0x2C);                             // Print Screen
    put(0x38, 0, 0xA4);                                     // left Alt
    put(0x38, kExtended, 0xA5);                             // right Alt
    putList(0x39, 0, {0x20, 0x14});                         // Space, Caps Lock
    putRun(0x3B, 0, 0x70, 10);                              // F1 to F10
    put(0x45, 0, 0x13);                                     // Pause
    put(0x45, kExtended, 0x90);                             // Num Lock
    put(0x46, 0, 0x91);                                     // Scroll Lock
    putList(0x47, 0, {0x67, 0x68, 0x69});                   // keypad 7 8 9
    putList(0x47, kExtended, {0x24, 0x26, 0x21});           // Home Up Page Up
    put(0x4A, 0, 0x6D);                                     // keypad -
    putList(0x4B, 0, {0x64, 0x65, 0x66});                   // keypad 4 5 6
    put(0x4B, kExtended, 0x25);                             // Left
    put(0x4D, kExtended, 0x27);                             // Right
    put(0x4E, 0, 0x6B);                                     // keypad +
    putList(0x4F, 0, {0x61, 0x62, 0x63});                   // keypad 1 2 3
    putList(0x4F, kExtended, {0x23, 0x28, 0x22});           // End Down Page Down
    putList(0x52, 0, {0x60, 0x6E});                         // keypad 0 .
    putList(0x52, kExtended, {0x2D, 0x2E});                 // Insert Delete
    putList(0x56, 0, {0xE2, 0x7A, 0x7B});                   // 102nd key, F11, F12
    put(0x5B, kExtended, 0x5B);                             // left Windows
    put(0x5D, kExtended, 0x5D);                             // Menu
    put(0x6E, 0, 0x86);                                     // F23
}

// Fills the usage table: virtual-key code to HID usage (page Keyboard/Keypad).
void fillUsages(std::array<quint8, 256> &table, bool layoutFlag)
{
    auto putRun = [&table](int firstVirtualKey, int firstUsage, int count) {
        for (int i = 0; i < count; ++i)
            table[std::size_t(firstVirtualKey + i)] = quint8(firstUsage + i);
    };
    auto putPairs = [&table](std::initializer_list<int> virtualKeys, int firstUsage) {
        int usage = firstUsage;
        for (int virtualKey : virtualKeys)
            table[std::size_t(virtualKey)] = quint8(usage++);
    };

    putRun(0x41, 0x04, 26);                                 // A to Z
    putRun(0x31, 0x1E, 9);                                  // 1 to 9
    putPairs({0x30}, 0x27);                                 // 0
    putPairs({0x0D, 0x1B, 0x08, 0x09, 0x20}, 0x28);         // Enter Esc Backspace Tab Space
    putPairs({0xBD, 0xBB, 0xDB, 0xDD}, 0x2D);               // - = [ ]
    putPairs({0xDC}, layoutFlag ? 0x32 : 0x31);             // backslash or non-US #
    putPairs({0xBA, 0xDE, 0xC0, 0xBC, 0xBE, 0xBF}, 0x33);   // ; ' ` , . /
    putPairs({0x14}, 0x39);                                 // Caps Lock
    putRun(0x70, 0x3A, 12);                                 // F1 to F12
    putPairs({0x2C, 0x91, 0x13}, 0x46);                     // Print Screen, Scroll Lock, Pause
    putPairs({0x2D, 0x24, 0x21, 0x2E, 0x23, 0x22}, 0x49);   // Insert Home PgUp Delete End PgDn
    putPairs({0x27, 0x25, 0x28, 0x26}, 0x4F);               // Right Left Down Up
    putPairs({0x90, 0x6F, 0x6A, 0x6D, 0x6B, 0x0E}, 0x53);   // Num Lock, keypad / * - + Enter
    putRun(0x61, 0x59, 9);                                  // keypad 1 to 9
    putPairs({0x60, 0x6E}, 0x62);                           // keypad 0 .
    putPairs({0xE2, 0x5D, 0xFF}, 0x64);                     // 102nd key, Menu, power
    putRun(0x7C, 0x68, 12);                                 // F13 to F24
    putPairs({0xC2}, 0x85);                                 // keypad comma
    putPairs({0xC1}, 0x87);                                 // international 1
    putPairs({0xEB}, 0x8B);                                 // international 5
    putPairs({0xA2, 0xA0, 0xA4, 0x5B}, 0xE0);               // left Ctrl Shift Alt GUI
    putPairs({0xA3, 0xA1, 0xA5, 0x5C}, 0xE4);               // right Ctrl Shift Alt GUI
}

int countSet(const auto &table)
{
    return int(std::count_if(table.begin(), table.end(), [](quint8 value) { return value != 0; }));
}

} // namespace

KeyTranslator::KeyTranslator(bool layoutFlag)
{
    fillScanCodes(m_virtualKeys);
    fillUsages(m_usages, layoutFlag);
}

quint8 KeyTranslator::virtualKey(quint32 scanCode, quint32 flags) const
{
    const quint32 scan = scanCode <= 0xFF ? scanCode : 0;
    const bool extended = flags & HookKeyFlag::Extended;
    // Break (Ctrl+Pause) arrives as an extended Scroll Lock; Alt+Print
    // Screen as scan code 0x54. Both keep the key they were pressed on.
    if (scan == 0x46 && extended)
        return 0x13;
    if (scan == 0x54 && (flags & HookKeyFlag::AltDown))
        return 0x2C;
    return m_virtualKeys[scan * 2 + (extended ? 1 : 0)];
}

quint8 KeyTranslator::usageOf(quint8 virtualKey) const
{
    return m_usages[virtualKey];
}

quint8 KeyTranslator::usage(quint32 scanCode, quint32 flags) const
{
    const quint8 key = virtualKey(scanCode, flags);
    return key ? usageOf(key) : 0;
}

int KeyTranslator::scanCodeTableSize() const
{
    return countSet(m_virtualKeys);
}

int KeyTranslator::usageTableSize() const
{
    return countSet(m_usages);
}

bool KeyStateTable::update(quint8 usage, bool isDown)
{
    if (m_down[usage] == isDown)
        return false;
    m_down[usage] = isDown;
    return true;
}

std::optional<MouseReport> mouseReportFor(quint32 message)
{
    using namespace HookMouseMessage;
    switch (message) {
    case LeftDown: return MouseReport{0xF0, true};
    case LeftUp: return MouseReport{0xF0, false};
    case RightDown: return MouseReport{0xF1, true};
    case RightUp: return MouseReport{0xF1, false};
    case MiddleDown: return MouseReport{0xF2, true};
    case MiddleUp: return MouseReport{0xF2, false};
    default: return std::nullopt; // double clicks, moves, wheel, side buttons
    }
}
