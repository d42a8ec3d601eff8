#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <span>

class KeyCatalogue;

// The function types of a key definition (its first code), as the scene and
// the key matrices know them. Registered for the scene as "KeyFunction".
namespace KeyFunctions {
Q_NAMESPACE

enum class KeyFunction : uchar {
    MouseButton = 0x00, // code 2: the button (0xF0 to 0xF4), or a double click
    Fire = 0x01,        // code 1: the key, code 2: the rate in ms, code 3: the times
    Combination = 0x02, // code 1: modifier bits (bit i = key 0xE0 + i), codes 2, 3: keys
    Media = 0x03,       // codes 2, 3: consumer usage, low byte first
    Macro = 0x04,       // code 1: run mode, code 2: macro slot
    Dpi = 0x05,         // code 2: 1 up, 2 down, 3 loop, 4 sniper
    Windows = 0x06,     // codes 1 to 3: the desktop command
    Shortcut = 0x07,    // code 2: 0xE0 (left Ctrl), code 3: the key
    Gun = 0x08,         // code 2: the gun slot 1 to 3
};
Q_ENUM_NS(KeyFunction)

} // namespace KeyFunctions

using KeyFunctions::KeyFunction;

// A combination's modifier keys: key code 0xE0 + i is bit i of its code 1.
inline constexpr int kFirstModifierKey = 0xE0;
inline constexpr int kModifierKeys = 8;
// The bit of a modifier key code in a combination's code 1; 0 for any other key.
constexpr int modifierBit(int keyCode)
{
    return keyCode >= kFirstModifierKey && keyCode < kFirstModifierKey + kModifierKeys
               ? 1 << (keyCode - kFirstModifierKey)
               : 0;
}

// One fixed definition the assignment page offers: its four codes and the
// name of its label among the page's texts (texts.keyAssignment, see
// view/scene_texts.cpp).
struct KeyChoice
{
    std::array<uchar, 4> codes;
    const char *label;
};

// The fixed definitions of the types that have them, in the page's order;
// empty for the other types.
std::span<const KeyChoice> keyChoices(KeyFunction function);

// Whether the desktop acts on what the mouse sends for a choice; the
// assignment page offers only those (the button list names every choice).
bool keyChoiceActsHere(const KeyChoice &choice);

// The four codes of a choice as the page writes them: eight lower-case
// hexadecimal digits.
QString keyChoiceHex(const KeyChoice &choice);

// A fire definition's rate (milliseconds between clicks) as every page
// shows it: "10 ms".
QString fireRateText(int rate);

// Display text of a key definition (four codes: function type and three
// parameters). `labels(name)` gives the page's text of that name;
// `macroName(slot)` names the macro stored for a macro slot. Unknown types
// and parameters give "".
QString keyDefinitionText(const std::array<int, 4> &codes, const KeyCatalogue &catalogue,
                          const std::function<QString(const char *)> &labels,
                          const std::function<QString(int)> &macroName);
