import QtQuick

// The key code catalogue: 133 key codes (USB keyboard usages, 0xF0 to 0xF4
// for the five mouse buttons) with their display names, the fixed tables
// behind the media, Windows and shortcut functions, and the display text of
// a key definition (four codes: function type and three parameters).
QtObject {
    id: keyCodeString

    // Catalogue order; entry i of keyCodeStr names entry i of keyCode.
    readonly property var keyCode: [
        0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
        0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B,
        0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,
        0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33,
        0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
        0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B,
        0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57,
        0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x61, 0x62, 0x63,
        0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
        0x70, 0x71, 0x72, 0x73, 0x85, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x90, 0x91,
        0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xF0, 0xF1, 0xF2, 0xF3,
        0xF4
    ]
    // Built-in names, used until the language file's "keyCode" section
    // replaces them (positions it does not supply keep these).
    readonly property var builtInNames: [
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
        "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X",
        "Y", "Z", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
        "Enter", "Esc", "Back", "Tab", "Space", "-", "=", "[", "]", "\\", "\\", ";",
        "'", "`", ",", ".", "/", "Caps", "F1", "F2", "F3", "F4", "F5", "F6",
        "F7", "F8", "F9", "F10", "F11", "F12", "Prt", "Scr", "Pau", "Ins", "Hom", "Pgu",
        "Del", "End", "PgD", "►", "◄", "▼", "▲", "Num", "KP/", "KP*", "KP-", "KP+",
        "KPEnter", "KP1", "KP2", "KP3", "KP4", "KP5", "KP6", "KP7", "KP8", "KP9", "KP0", "KP.",
        "Eur2", "App", "Power", "KP=", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20",
        "F21", "F22", "F23", "F24", "Keypad", "Intl1", "Intl2", "Intl2", "Intl4", "Intl5", "Lang1", "Lang2",
        "LCtrl", "LShift", "LAlt", "LWin", "RCtrl", "RShift", "RAlt", "RWin", "MS-L", "MS-R", "MS-M", "MS-B4",
        "MS-B5"
    ]
    property var keyCodeStr: builtInNames.slice()

    // Media functions (type 0x03): keyCode2, keyCode3 = consumer usage, low
    // byte first. Labels: keyAssigmentLang 27 to 34.
    readonly property var mediaCodes: [[0x83, 0x01], [0xB5, 0x00], [0xB6, 0x00], [0xB7, 0x00],
                                       [0xE2, 0x00], [0xCD, 0x00], [0xE9, 0x00], [0xEA, 0x00]]
    // Windows functions (type 0x06): keyCode1, keyCode2, keyCode3.
    // Labels: keyAssigmentLang 35 to 41.
    readonly property var windowsCodes: [[0x00, 0x94, 0x01], [0x00, 0x23, 0x02], [0x00, 0x21, 0x02],
                                         [0x04, 0x2C, 0x1B], [0x04, 0x2C, 0x11], [0x00, 0xE3, 0x07],
                                         [0x00, 0xE3, 0x15]]
    // Shortcuts (type 0x07, keyCode2 0xE0 = left Ctrl): keyCode3.
    // Labels: keyAssigmentLang 42 to 51.
    readonly property var shortcutCodes: [0x11, 0x1B, 0x06, 0x19, 0x16, 0x13, 0x09, 0x1C, 0x1D, 0x04]

    // The code of the first entry named exactly `name`; 0 when none is.
    function strTokeycode(name) {
        var text = String(name)
        if (text === "")
            return 0
        for (var i = 0; i < keyCodeStr.length; ++i) {
            if (keyCodeStr[i] === text)
                return keyCode[i]
        }
        return 0
    }

    // The name of the first entry with `code`; "" when the code is not listed.
    function keycodeTostr(code) {
        var value = Number(code)
        for (var i = 0; i < keyCode.length; ++i) {
            if (keyCode[i] === value)
                return keyCodeStr[i] === undefined ? "" : String(keyCodeStr[i])
        }
        return ""
    }

    // Replaces the names by a language file's list: position i names code i.
    // Positions the list does not supply, or supplies empty, keep their
    // built-in names (an empty name would resolve the empty text to a code).
    function replaceNames(names) {
        var merged = builtInNames.slice()
        if (names) {
            for (var i = 0; i < merged.length && i < names.length; ++i) {
                if (names[i] !== undefined && String(names[i]) !== "")
                    merged[i] = String(names[i])
            }
        }
        keyCodeStr = merged
    }

    function label(lang, index) {
        return lang && lang[index] !== undefined ? String(lang[index]) : ""
    }

    // Display text of a key definition. `lang` is the assignment page's text
    // list (keyAssigmentLang); `macroName(slot)` gives the name of the macro
    // stored for a macro slot.
    function definitionText(code0, code1, code2, code3, lang, macroName) {
        var c0 = Number(code0), c1 = Number(code1), c2 = Number(code2), c3 = Number(code3)
        var i
        switch (c0) {
        case 0x00:
            switch (c2) {
            case 0xF0: return label(lang, 2)
            case 0xF2: return label(lang, 3)
            case 0xF1: return label(lang, 4)
            case 0xF4: return label(lang, 5)
            case 0xF3: return label(lang, 6)
            default: return label(lang, 7)
            }
        case 0x01:
            return keycodeTostr(c1)
        case 0x02:
            var parts = []
            for (i = 0; i < 8; ++i) {
                if (c1 & (1 << i))
                    parts.push(keycodeTostr(0xE0 + i))
            }
            if (c2 !== 0)
                parts.push(keycodeTostr(c2))
            if (c3 !== 0)
                parts.push(keycodeTostr(c3))
            return parts.join("+")
        case 0x03:
            for (i = 0; i < mediaCodes.length; ++i) {
                if (mediaCodes[i][0] === c2 && mediaCodes[i][1] === c3)
                    return label(lang, 27 + i)
            }
            return ""
        case 0x04:
            var name = macroName ? macroName(c2) : ""
            return name === undefined || name === null ? "" : String(name)
        case 0x05:
            switch (c2) {
            case 1: return label(lang, 22)
            case 2: return label(lang, 23)
            case 3: return label(lang, 24)
            case 4: return label(lang, 56)
            default: return ""
            }
        case 0x06:
            for (i = 0; i < windowsCodes.length; ++i) {
                if (windowsCodes[i][1] === c2 && windowsCodes[i][2] === c3)
                    return label(lang, 35 + i)
            }
            return ""
        case 0x07:
            if (c2 !== 0xE0)
                return ""
            for (i = 0; i < shortcutCodes.length; ++i) {
                if (shortcutCodes[i] === c3)
                    return label(lang, 42 + i)
            }
            return ""
        case 0x08:
            switch (c2) {
            case 1: return label(lang, 53)
            case 2: return label(lang, 54)
            case 3: return label(lang, 55)
            default: return ""
            }
        default:
            return ""
        }
    }
}
