#include "key_function.h"

#include "key_catalogue.h"

#include <algorithm>
#include <cstring>

namespace {

// Labels of the mouse functions: a first code 0x00 whose button is none of
// these names the double click.
constexpr std::array<KeyChoice, 6> kMouseChoices{{
    {{0x00, 0x00, 0xF0, 0x00}, "leftKey"}, // left
    {{0x00, 0x00, 0xF2, 0x00}, "middleKey"}, // middle
    {{0x00, 0x00, 0xF1, 0x00}, "rightKey"}, // right
    {{0x00, 0x00, 0xF4, 0x00}, "forwardKey"}, // forward
    {{0x00, 0x00, 0xF3, 0x00}, "backKey"}, // back
    {{0x00, 0xF0, 0x1E, 0x02}, "doubleFire"}, // double click
}};
constexpr const char *kDoubleClickLabel = "doubleFire";

constexpr std::array<KeyChoice, 8> kMediaChoices{{
    {{0x03, 0x00, 0x83, 0x01}, "mediaPlayer"}, // player
    {{0x03, 0x00, 0xB5, 0x00}, "mediaNext"}, // next
    {{0x03, 0x00, 0xB6, 0x00}, "mediaPrevious"}, // previous
    {{0x03, 0x00, 0xB7, 0x00}, "mediaStop"}, // stop
    {{0x03, 0x00, 0xE2, 0x00}, "mediaMute"}, // mute
    {{0x03, 0x00, 0xCD, 0x00}, "mediaPlayPause"}, // play / pause
    {{0x03, 0x00, 0xE9, 0x00}, "volumeUp"}, // volume up
    {{0x03, 0x00, 0xEA, 0x00}, "volumeDown"}, // volume down
}};

constexpr std::array<KeyChoice, 4> kDpiChoices{{
    {{0x05, 0x00, 0x01, 0x00}, "dpiUp"}, // DPI+
    {{0x05, 0x00, 0x02, 0x00}, "dpiDown"}, // DPI-
    {{0x05, 0x00, 0x03, 0x00}, "dpiLoop"}, // DPI loop
    {{0x05, 0x00, 0x04, 0x00}, "sniperKey"}, // sniper
}};

constexpr std::array<KeyChoice, 7> kWindowsChoices{{
    {{0x06, 0x00, 0x94, 0x01}, "myComputer"}, // my computer
    {{0x06, 0x00, 0x23, 0x02}, "homePage"}, // home page
    {{0x06, 0x00, 0x21, 0x02}, "search"}, // search
    {{0x06, 0x04, 0x2C, 0x1B}, "maximise"}, // maximise
    {{0x06, 0x04, 0x2C, 0x11}, "minimise"}, // minimise
    {{0x06, 0x00, 0xE3, 0x07}, "desktop"}, // desktop
    {{0x06, 0x00, 0xE3, 0x15}, "run"}, // run
}};

constexpr std::array<KeyChoice, 10> kShortcutChoices{{
    {{0x07, 0x00, 0xE0, 0x11}, "shortcutNew"}, // Ctrl+N new
    {{0x07, 0x00, 0xE0, 0x1B}, "shortcutCut"}, // Ctrl+X cut
    {{0x07, 0x00, 0xE0, 0x06}, "shortcutCopy"}, // Ctrl+C copy
    {{0x07, 0x00, 0xE0, 0x19}, "shortcutPaste"}, // Ctrl+V paste
    {{0x07, 0x00, 0xE0, 0x16}, "shortcutSave"}, // Ctrl+S save
    {{0x07, 0x00, 0xE0, 0x13}, "shortcutPrint"}, // Ctrl+P print
    {{0x07, 0x00, 0xE0, 0x09}, "shortcutFind"}, // Ctrl+F find
    {{0x07, 0x00, 0xE0, 0x1C}, "shortcutRedo"}, // Ctrl+Y redo
    {{0x07, 0x00, 0xE0, 0x1D}, "shortcutUndo"}, // Ctrl+Z undo
    {{0x07, 0x00, 0xE0, 0x04}, "shortcutSelectAll"}, // Ctrl+A select all
}};

constexpr std::array<KeyChoice, 3> kGunChoices{{
    {{0x08, 0x00, 0x01, 0x00}, "gunOne"},
    {{0x08, 0x00, 0x02, 0x00}, "gunTwo"},
    {{0x08, 0x00, 0x03, 0x00}, "gunThree"},
}};

// The choices whose keys a Linux desktop does nothing with: the mouse would
// send Alt+Space then X or N (the Windows window menu's maximise and
// minimise; Alt+Space opens a window menu or a launcher here, whose entries
// have other keys), Super+D (show the desktop) and Super+R (the run box),
// which GNOME, the desktop the program is made for, leaves unbound. The
// button list still names them on a button that has one.
constexpr std::array<const char *, 4> kNothingOnLinux{"maximise", "minimise", "desktop", "run"};

// The label of the choice whose code 2 (and code 3, where it counts) the
// definition has; null when none has.
const char *labelOf(std::span<const KeyChoice> choices, const std::array<int, 4> &codes, bool matchCode3)
{
    for (const KeyChoice &choice : choices) {
        if (choice.codes[2] == codes[2] && (!matchCode3 || choice.codes[3] == codes[3]))
            return choice.label;
    }
    return nullptr;
}

QString label(const std::function<QString(const char *)> &labels, const char *name)
{
    return name && labels ? labels(name) : QString();
}

} // namespace

std::span<const KeyChoice> keyChoices(KeyFunction function)
{
    switch (function) {
    case KeyFunction::MouseButton: return kMouseChoices;
    case KeyFunction::Media: return kMediaChoices;
    case KeyFunction::Dpi: return kDpiChoices;
    case KeyFunction::Windows: return kWindowsChoices;
    case KeyFunction::Shortcut: return kShortcutChoices;
    case KeyFunction::Gun: return kGunChoices;
    case KeyFunction::Fire:
    case KeyFunction::Combination:
    case KeyFunction::Macro:
        break;
    }
    return {};
}

bool keyChoiceActsHere(const KeyChoice &choice)
{
    return std::none_of(kNothingOnLinux.begin(), kNothingOnLinux.end(),
                        [&choice](const char *label) { return std::strcmp(label, choice.label) == 0; });
}

QString keyChoiceHex(const KeyChoice &choice)
{
    QString hex;
    for (uchar code : choice.codes)
        hex += QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0'));
    return hex;
}

QString fireRateText(int rate)
{
    return QStringLiteral("%1 ms").arg(rate);
}

QString keyDefinitionText(const std::array<int, 4> &codes, const KeyCatalogue &catalogue,
                          const std::function<QString(const char *)> &labels,
                          const std::function<QString(int)> &macroName)
{
    if (codes[0] < 0 || codes[0] > int(KeyFunction::Gun))
        return {};
    const auto function = KeyFunction(codes[0]);
    switch (function) {
    case KeyFunction::MouseButton: {
        const char *name = labelOf(kMouseChoices, codes, false);
        return label(labels, name ? name : kDoubleClickLabel);
    }
    case KeyFunction::Fire: {
        // Reads as rapid fire in the button list: "Fire Function: A, 10 ms",
        // the rate as the assignment page's rate slider shows it.
        const QString pattern = label(labels, "fireText");
        return (pattern.isEmpty() ? QStringLiteral("%1: %2, %3") : pattern)
            .arg(label(labels, "fireFunction"), catalogue.nameOf(codes[1]), fireRateText(codes[2]));
    }
    case KeyFunction::Combination: {
        // Modifiers in bit order, then the keys, joined as the assignment
        // page shows them while they are typed ("LCtrl + LShift + A"); a key
        // code the catalogue does not list still takes its (empty) place.
        QStringList parts;
        for (int key = kFirstModifierKey; key < kFirstModifierKey + kModifierKeys; ++key) {
            if (codes[1] & modifierBit(key))
                parts << catalogue.nameOf(key);
        }
        for (int key : {codes[2], codes[3]}) {
            if (key != 0)
                parts << catalogue.nameOf(key);
        }
        return parts.join(QStringLiteral(" + "));
    }
    case KeyFunction::Macro:
        return macroName ? macroName(codes[2]) : QString();
    case KeyFunction::Media:
    case KeyFunction::Windows:
    case KeyFunction::Shortcut:
        return label(labels, labelOf(keyChoices(function), codes, true));
    case KeyFunction::Dpi:
    case KeyFunction::Gun:
        return label(labels, labelOf(keyChoices(function), codes, false));
    }
    return {};
}
